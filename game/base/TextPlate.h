// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Color4F.h"

namespace engine {
class Label;
}

namespace vandrell {

// A rounded plate under a label's text, so that its letters read on any picture: the
// label's child at z -1 (drawn before the label itself), fitted to its text with a margin.
// Labels that change their text fit it again. Main thread only.
class TextPlate {
public:
    // Points of plate round the text, across and up.
    static constexpr float kMarginX = 8.0f;
    static constexpr float kMarginY = 3.0f;
    static constexpr const char* kName = "plate";

    // The card colour of the shops and its edge, for dark lettering.
    static const engine::Color4F kFill;
    static const engine::Color4F kEdge;
    // The art's outline colour with a white rim, for white lettering.
    static const engine::Color4F kDarkFill;
    static const engine::Color4F kDarkEdge;

    // Lays (or refits) the plate under label's current text; an empty text has none.
    static void fit(engine::Label* label, const engine::Color4F& fill = kFill,
                    const engine::Color4F& edge = kEdge);
};

}  // namespace vandrell
