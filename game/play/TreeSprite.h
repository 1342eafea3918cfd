// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Sprite.h"

#include <string>

namespace vandrell {

// The sprite of one tower, made from "tower/" + type + ".png" with the default centred
// anchor. Tree::update places it on the tower's bottom centre.
class TreeSprite : public engine::Sprite {
public:
    // New sprite for a tower type, autoreleased. A missing image gives an empty sprite with
    // the engine's warning (null only if the engine cannot make a sprite at all).
    static TreeSprite* create(int type);
    ~TreeSprite() override;

    // "tower/" + type in decimal + ".png".
    static std::string fileNameFor(int type);

protected:
    TreeSprite() = default;
};

}  // namespace vandrell
