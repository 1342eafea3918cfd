// SPDX-License-Identifier: MIT
#include "TreeSprite.h"

TreeSprite* TreeSprite::create(int type) {
    auto* sprite = new TreeSprite();
    if (!sprite->initWithFile(fileNameFor(type))) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

TreeSprite::~TreeSprite() = default;

std::string TreeSprite::fileNameFor(int type) {
    return "tower/" + std::to_string(type) + ".png";
}
