// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <random>

#include "engine/Size.h"
#include "engine/Vec2.h"

namespace vandrell {

// The pilot's finger, with a person's limits. A tap (or a drag) is planned when the pilot
// decides on it and lands, through the director's input queue (the path a finger's touch
// takes), no sooner than a reaction time later, never sooner than a tap's gap after the
// previous touch came down, a few points off the aimed point, and always inside the window.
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
    // lateSeconds: each touch comes a random 0 to lateSeconds later than it could, from a
    // generator of its own (0: always as soon as it can).
    explicit PilotHand(uint32_t errorSeed, double lateSeconds = 0.0);

    // Plans a tap at aim (screen point) decided now; false when a touch is already on its
    // way. The aim is pulled inside the window by more than the error, so the finger always
    // lands on screen.
    bool plan(const engine::Vec2& aim, const engine::Size& window);
    // The same for a throw at a world point, aim where it is planned to be on screen: a hand
    // that may come late follows the point on screen as an eye follows a tower, and lands
    // on it wherever it then is.
    bool planAt(const engine::Vec2& aim, const engine::Vec2& world, const engine::Size& window);
    // Plans a drag from one screen point to another, the finger moving at an even pace for
    // seconds (a scroll). Its start obeys the same limits as a tap.
    bool planDrag(const engine::Vec2& from, const engine::Vec2& to, double seconds,
                  const engine::Size& window);
    // A touch is on its way: planned, down, or lifted and not yet delivered (the next frame).
    bool busy() const { return pending_.has_value() || inFlight_; }
    // Seconds from now until a tap decided now could land at the earliest.
    double secondsToEarliestTap() const;

    // One frame of dt seconds has been shown, its world shifted by camera on screen: a touch
    // that is due now goes into the input queue and is delivered at the start of the next
    // frame, before the world moves again.
    void tick(double dt, const engine::Vec2& camera);

    // Touches that came down so far (a drag counts once).
    int tapCount() const { return tapCount_; }
    // The last tap that landed, if any.
    const std::optional<Tap>& lastTap() const { return lastTap_; }

private:
    struct Pending {
        engine::Vec2 from;
        engine::Vec2 to;
        double seconds = 0.0;  // 0 for a tap
        double age = 0.0;      // seconds since it was decided
        bool down = false;     // a drag's finger is on the glass
        double held = 0.0;     // seconds it has been down
        engine::Vec2 error;    // where the finger lands, from where it was aimed
        double late = 0.0;     // seconds it comes after it could
        std::optional<engine::Vec2> world;  // the world point followed, when late
    };
    bool planTouch(const Pending& touch, const engine::Size& window);
    void touchDown(const engine::Vec2& camera);
    void dragOn(double dt);
    engine::Vec2 wobble();
    static void send(int type, const engine::Vec2& at);

    std::optional<Pending> pending_;
    std::optional<Tap> lastTap_;
    bool inFlight_ = false;
    double sinceLastTap_ = kTapGapSeconds;
    int tapCount_ = 0;
    std::mt19937 errors_;
    double lateSeconds_;
    std::mt19937 lateness_;
    engine::Size window_;
};

}  // namespace vandrell
