// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/RefPtr.h"

namespace engine {

// Plays an Animation once on a Sprite: frame i shows from the sum of the delays before it
// until the next; the last frame stays when done. Running it on a node that is not a Sprite
// does nothing.
class Animate : public ActionInterval {
public:
    // Null or empty animation gives null.
    static Animate* create(Animation* animation);

    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animation* getAnimation() const { return animation_.get(); }
    // Index of the frame last shown, -1 before the first.
    int getCurrentFrameIndex() const { return currentFrame_; }

protected:
    Animate() = default;

private:
    RefPtr<Animation> animation_;
    std::vector<double> startTimes_;  // fraction of the duration at which each frame starts
    int currentFrame_ = -1;
    RefPtr<SpriteFrame> originalFrame_;
};

}  // namespace engine
