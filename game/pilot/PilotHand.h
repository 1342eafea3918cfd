// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "engine/Size.h"
#include "engine/Vec2.h"

// The pilot's finger, with a person's limits. A tap is planned when the pilot decides on it
// and lands, through the director's input queue (the path a finger's touch takes), no sooner
// than a reaction time later, never sooner than a tap's gap after the previous one, a few
// points off the aimed point, and always inside the window.
class PilotHand {
public:
    // Seeing something and touching because of it takes a person at least this long
    // (simple visual reaction times start around 0.15-0.2 s).
    static constexpr double kReactionSeconds = 0.15;
    // No more than four taps a second: a finger needs about a quarter of a second to lift
    // and come down again with intent.
    static constexpr double kTapGapSeconds = 0.25;
    // A fingertip lands up to this many points (design points) from where it was aimed,
    // anywhere in that circle.
    static constexpr float kTapErrorPoints = 12.0f;
    // Touch id of the pilot's finger.
    static constexpr int kTouchId = 7;

    struct Tap {
        engine::Vec2 aimed;   // screen point the pilot aimed at
        engine::Vec2 landed;  // where the finger came down
        engine::Vec2 world;   // the world point under it (world-container points)
    };

    // errorSeed seeds the hand's own generator of aiming errors (never the game's).
    explicit PilotHand(uint32_t errorSeed);

    // Plans a tap at aim (screen point) decided now; false when one is already on its way.
    // The aim is pulled inside the window by more than the error, so the finger always lands
    // on screen.
    bool plan(const engine::Vec2& aim, const engine::Size& window);
    // A tap is on its way: planned, or queued and not yet delivered (the next frame).
    bool busy() const { return pending_.has_value() || inFlight_; }
    // Seconds from now until a tap decided now could land at the earliest.
    double secondsToEarliestTap() const;

    // One frame of dt seconds has been shown, its world shifted by camera on screen: a tap that
    // is due now goes into the input queue and is delivered at the start of the next frame,
    // before the world moves again.
    void tick(double dt, const engine::Vec2& camera);

    int tapCount() const { return tapCount_; }
    // The last tap that landed, if any.
    const std::optional<Tap>& lastTap() const { return lastTap_; }

private:
    engine::Vec2 wobble(const engine::Vec2& aim);

    struct Pending {
        engine::Vec2 aim;
        double age = 0.0;  // seconds since it was decided
    };
    std::optional<Pending> pending_;
    std::optional<Tap> lastTap_;
    bool inFlight_ = false;
    double sinceLastTap_ = kTapGapSeconds;
    int tapCount_ = 0;
    std::mt19937 errors_;
};
