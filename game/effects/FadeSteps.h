// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "engine/RefPtr.h"
#include "engine/Texture2D.h"

namespace vandrell {

// One picture at a few strengths, made ahead of time: a fading sprite swaps among them
// instead of being drawn faded, which on the software renderer costs many times more than
// drawing an unfaded picture. A step either scales every pixel's alpha (a soft glow) or
// dissolves: it keeps that share of the pixels, in an even 4 x 4 pattern, whole, and clears
// the rest (clear and whole pixels are the cheap ones to draw). Made from the image file when
// the run is made. Main thread only.
class FadeSteps {
public:
    static constexpr int kSteps = 8;
    enum class Kind { Alpha, Dissolve };

    // Nothing (every texture null) when the file cannot be read.
    FadeSteps(const std::string& imageFile, Kind kind);

    // The picture at the step nearest strength (0 to 1); null for nothing to draw.
    engine::Texture2D* at(float strength) const;
    bool isEmpty() const { return steps_.empty(); }

private:
    std::vector<engine::RefPtr<engine::Texture2D>> steps_;  // strengths 1/kSteps ... 1
};

}  // namespace vandrell
