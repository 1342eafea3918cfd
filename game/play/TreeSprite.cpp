// SPDX-License-Identifier: MIT
#include "TreeSprite.h"

// Turns a tower type into a sprite: create loads the image named by fileNameFor, so type 7 shows
// tower/7.png.
TreeSprite* TreeSprite::create(int type) {
    return engine::autoreleased(new TreeSprite(), [&](TreeSprite* sprite) {
        return sprite->initWithFile(fileNameFor(type));
    });
}

TreeSprite::~TreeSprite() = default;

std::string TreeSprite::fileNameFor(int type) {
    return "tower/" + std::to_string(type) + ".png";
}
