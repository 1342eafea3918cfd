// SPDX-License-Identifier: MIT
#include "play/TreeSprite.h"

namespace vandrell {

// Loads a tower's picture by its type number: type 13 needs an image at tower/13.png. The number
// is not range-checked here.
TreeSprite* TreeSprite::create(int type) {
    return engine::autoreleased(new TreeSprite(), [&](TreeSprite* sprite) {
        return sprite->initWithFile(fileNameFor(type));
    });
}

TreeSprite::~TreeSprite() = default;

std::string TreeSprite::fileNameFor(int type) {
    return "tower/" + std::to_string(type) + ".png";
}

}  // namespace vandrell
