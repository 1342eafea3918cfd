// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

// Horizontal placement of the lines of a multi-line label inside its width.
enum class TextHAlignment { Left, Center, Right };

}  // namespace engine
