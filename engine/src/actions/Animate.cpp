// SPDX-License-Identifier: MIT
#include "engine/Animate.h"

#include "engine/Sprite.h"

namespace engine {

// Plays an Animation on a Sprite by swapping its sprite frame as the interval progresses. create
// turns the frames' delay units into start fractions of the whole, update picks the last frame
// whose start has been reached, and stop puts back the frame that startWithTarget saved if the
// animation asks for it.
Animate* Animate::create(Animation* animation) {
    if (!animation || animation->getFrames().empty()) return nullptr;
    Animate* animate = new Animate();
    animate->animation_ = animation;
    animate->initWithDuration(animation->getDuration());
    double units = 0.0;
    for (const auto& frame : animation->getFrames()) units += frame.delayUnits;
    double at = 0.0;
    for (const auto& frame : animation->getFrames()) {
        // Units 1, 1 and 2 give starts 0, 0.25 and 0.5. If the units add up to zero, each start is
        // 0 and nothing is divided by zero.
        animate->startTimes_.push_back(units > 0.0 ? at / units : 0.0);
        at += frame.delayUnits;
    }
    return autoreleased(animate);
}

Animate* Animate::clone() const { return Animate::create(animation_.get()); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // -1 matches no index, so the first update after a start sets a frame even if it is frame 0.
    currentFrame_ = -1;
    originalFrame_.reset();
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        if (animation_->getRestoreOriginalFrame() && sprite->getTexture()) {
            originalFrame_ = SpriteFrame::createWithTexture(sprite->getTexture(),
                                                            sprite->getTextureRect());
        }
    }
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) return;
    int index = 0;
    for (size_t i = 0; i < startTimes_.size(); ++i) {
        if (startTimes_[i] <= t + kTimeEpsilon) index = static_cast<int>(i);
    }
    if (t >= 1.0f) index = static_cast<int>(startTimes_.size()) - 1;
    if (index == currentFrame_) return;
    currentFrame_ = index;
    sprite->setSpriteFrame(animation_->getFrames()[index].spriteFrame.get());
}

void Animate::stop() {
    if (originalFrame_) {
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setSpriteFrame(originalFrame_.get());
    }
    originalFrame_.reset();
    ActionInterval::stop();
}

}  // namespace engine
