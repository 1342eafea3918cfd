// SPDX-License-Identifier: MIT
#include "engine/Animation.h"

#include "engine/TextureCache.h"

namespace engine {

// Builds the list of frames that Animate plays. The texture and file variants make a SpriteFrame
// and go through addSpriteFrame, which skips null and gives each frame one delay unit. The
// duration is therefore worked out from units, not from the number of frames.
Animation* Animation::create() {
    return autoreleased(new Animation());
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.push_back(Frame{RefPtr<SpriteFrame>(frame), 1.0f});
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect) {
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

void Animation::addSpriteFrameWithFile(const std::string& fileName) {
    addSpriteFrame(SpriteFrame::create(fileName));
}

// Three frames of one unit at 0.1 per unit last 0.3.
float Animation::getDuration() const {
    float units = 0.0f;
    for (const Frame& frame : frames_) units += frame.delayUnits;
    return units * delayPerUnit_;
}

}  // namespace engine
