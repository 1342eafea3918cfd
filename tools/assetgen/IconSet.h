// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// The app icon at the sizes desktop icon themes look for, each drawn from the same vector
// drawing as the window icon (so the 192 one is the very same pixels), into
// <dir>/<N>x<N>/apps/vandrell.png.
class IconSet {
public:
    static constexpr int kSizes[] = {48, 64, 128, 192, 256, 512};
    // Replaces whatever dir held; throws std::runtime_error on a write error.
    static void write(const std::string& dir);
};
