// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "engine/RefPtr.h"
#include "engine/Sprite.h"

// When the run is lost every part of the figure flashes white once: a white copy of the part
// is laid over it and fades out. The parts themselves are not touched. Main thread only.
class LossFlash {
public:
    static constexpr float kSeconds = 0.35f;
    static constexpr float kHoldSeconds = 0.06f;  // fully white before it fades

    // A part's sprite and the white picture of it.
    struct Part {
        engine::RefPtr<engine::Sprite> sprite;
        std::string flashImage;
    };
    explicit LossFlash(std::vector<Part> parts) : parts_(std::move(parts)) {}
    ~LossFlash();
    LossFlash(const LossFlash&) = delete;
    LossFlash& operator=(const LossFlash&) = delete;

    // The flash starts; a second call does nothing.
    void flash();
    void update(float dt);

    bool isFlashing() const { return !overlays_.empty(); }

    // "hero/flash/<part file>", the head's with the hat worn ("hero/flash/head_<hat>.png").
    static std::string flashImageFor(const std::string& partFile, int hat);

private:
    void clear();

    std::vector<Part> parts_;
    std::vector<engine::RefPtr<engine::Sprite>> overlays_;
    bool flashed_ = false;
    float age_ = 0.0f;
};
