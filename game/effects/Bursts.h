// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/Vec2.h"

namespace vandrell {

// Short-lived pictures where something happened in the run: each grows, drifts and fades out
// over its style's time, then goes. They age only with the run's frames, so they freeze with
// a paused or ended run. Main thread only.
class Bursts {
public:
    struct Style {
        const char* image;
        float seconds;
        float scaleFrom, scaleTo;
        uint8_t opacity;     // at the start; it falls to nothing by the end
        engine::Vec2 drift;  // points per second
        float spin;          // degrees per second
    };
    // More at once than this and the oldest goes early: a pattern collected in one frame
    // cannot flood the frame.
    static constexpr size_t kMaxLive = 24;

    // parent (not owned) must outlive the bursts; they are added to it at z.
    Bursts(engine::Node* parent, int z) : parent_(parent), z_(z) {}
    ~Bursts();
    Bursts(const Bursts&) = delete;
    Bursts& operator=(const Bursts&) = delete;

    // A burst of style centred at at (the parent's coordinates), turned by rotation degrees.
    // Nothing when the image cannot be loaded.
    void play(const Style& style, const engine::Vec2& at, float rotation = 0.0f);
    void update(float dt);
    size_t live() const { return live_.size(); }
    engine::Sprite* sprite(size_t i) const { return live_[i].sprite.get(); }

private:
    struct Live {
        engine::RefPtr<engine::Sprite> sprite;
        const Style* style;
        engine::Vec2 from;
        float rotation;
        float age;
    };
    static void show(const Live& burst);
    void removeOldest();

    engine::Node* parent_;
    int z_;
    std::vector<Live> live_;
};

}  // namespace vandrell
