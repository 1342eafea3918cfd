// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Texture2D;

// Frames for Animate: each frame is shown for delayUnits * delayPerUnit seconds.
class Animation : public Ref {
public:
    struct Frame {
        RefPtr<SpriteFrame> spriteFrame;
        float delayUnits = 1.0f;
    };

    // Empty animation, autoreleased.
    static Animation* create();
    // Animation of frames with delayPerUnit seconds each.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit);

    // Appends a frame of one delay unit. Null is ignored.
    void addSpriteFrame(SpriteFrame* frame);
    // Appends the texture rectangle (pixels, origin top-left) as a frame.
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);
    // Appends a whole image file (through the texture cache) as a frame.
    void addSpriteFrameWithFile(const std::string& fileName);

    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    const std::vector<Frame>& getFrames() const { return frames_; }
    // Sum of the frames' delays in seconds.
    float getDuration() const;
    // Whether Animate puts back the sprite's frame from before when it ends (default false).
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

protected:
    Animation() = default;

private:
    std::vector<Frame> frames_;
    float delayPerUnit_ = 0.0f;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
