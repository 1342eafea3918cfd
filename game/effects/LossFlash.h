// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "engine/Rect.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace vandrell {

// When the run is lost every part of the figure flashes white once: for a moment each part's
// sprite shows the white picture of itself (the same size), then its own again. Nothing is
// added to draw, and only the pictures change, never a part's place. Main thread only.
class LossFlash {
public:
    static constexpr float kSeconds = 0.15f;

    // A part's sprite and the white picture of it.
    struct Part {
        engine::RefPtr<engine::Sprite> sprite;
        std::string flashImage;
    };
    explicit LossFlash(std::vector<Part> parts);
    ~LossFlash();
    LossFlash(const LossFlash&) = delete;
    LossFlash& operator=(const LossFlash&) = delete;

    // The flash starts; a second call does nothing.
    void flash();
    void update(float dt);

    bool isFlashing() const { return white_; }
    // The parts in white (true) or in their own pictures: the flash, or a benchmark's look at
    // the frame without it. Parts already gone are left alone.
    void whiten(bool white);

    // "hero/flash/<part file>", the head's with the hat worn ("hero/flash/head_<hat>.png").
    static std::string flashImageFor(const std::string& partFile, int hat);

private:
    struct Held {
        engine::RefPtr<engine::Sprite> sprite;
        engine::RefPtr<engine::Texture2D> own, white;
        engine::Rect rect;
    };
    std::vector<Held> parts_;
    bool flashed_ = false;
    bool white_ = false;
    float age_ = 0.0f;
};

}  // namespace vandrell
