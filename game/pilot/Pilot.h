// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "pilot/PilotHand.h"
#include "pilot/Sight.h"
#include "pilot/SwingModel.h"

namespace vandrell {

// Plays a run as a person would, from what is on screen: in the air it throws the rope at a
// solid part of a tower ahead, when the swing that throw makes looks best; on the rope it
// lets go on the upswing, when the flight that follows looks best. Every decision is made a
// reaction time before the tap lands, so it plans with its feel for the swing (SwingModel,
// applied to the middle of the figure, whose flight is the one that is simple). It taps
// through its PilotHand only.
class Pilot {
public:
    // How the pilot's hand and eye behave.
    struct Style {
        // An aim is kept this far from a tower's edges, the window's edges and buttons.
        float aimSlack;
        // Each touch comes a random 0 to this many seconds after it could.
        double lateSeconds;

        // Aims with room for its finger's error, touches as soon as it can: the autoplay
        // and the level proof.
        static Style steady();
        // Aims at what looks solid, as if its finger were exact, and is often late: a player
        // with less precise hands (the proof's --noisy).
        static Style noisy();
    };

    explicit Pilot(uint32_t errorSeed, Style style = Style::steady());

    // One frame of a run as it is shown now, dt the frame's length in seconds.
    void play(const Sight& sight, double dt);
    // A frame without a run to play (another screen): the hand still finishes its tap.
    void idle(double dt);

    // Throws the pilot made, and ropes it has seen hold (the plane's among them).
    int throws() const { return throws_; }
    int ropes() const { return ropes_; }

    PilotHand& hand() { return hand_; }
    const PilotHand& hand() const { return hand_; }

private:
    struct Throw {
        engine::Vec2 anchor;  // world point aimed at
        float score = 0.0f;
        int towerType = 0;
    };
    // The rope as the pilot knows it: where its finger put it, carried by the tower it stuck
    // to, and as long as it has been seen to stretch.
    struct Rope {
        engine::Vec2 anchor;
        int towerType = -1;
        engine::Vec2 towerOrigin;
        float length = 0.0f;  // hand to anchor
        double age = 0.0;     // seconds
    };

    void observe(const Sight& sight, double dt);
    void followRope(const Sight& sight);
    void whenFree(const Sight& sight);
    void whenRoped(const Sight& sight);
    // Whether the forecast swing from an anchor (carried by drift each frame) could bring the
    // figure's middle down to the floor within the look ahead.
    bool mayReachFloor(const engine::Vec2& anchor, const engine::Vec2& drift, float length,
                       float step) const;
    bool laterBeats(const Sight& sight, SwingModel::State f, engine::Vec2 anchor,
                    const engine::Vec2& drift, float length, float bar) const;
    bool fallsWithin(const Sight& sight, SwingModel::State f, engine::Vec2 anchor,
                     const engine::Vec2& drift, float length,
                     const std::optional<float>& bar) const;
    // Seconds from now to the earliest landing of a tap decided now, in whole frames.
    float horizon() const;
    SwingModel::State figureIn(float t) const;
    engine::Vec2 offsetIn(const engine::Vec2& offset, float t) const;
    engine::Vec2 cameraIn(const Sight& sight, float t) const;
    // A point of a tower in view that a throw may aim at.
    struct Aim {
        engine::Vec2 at;
        int tower = 0;   // index in the sight's towers
        int safe = -1;   // safeToAim's answer once asked: 1 or 0
    };
    // Throws are planned with the figure's middle kept above floor, the view at camera.
    std::vector<Throw> throwsAt(const Sight& sight, float t, const engine::Vec2& camera,
                                float floor, std::vector<Aim>& aims) const;
    std::optional<float> scoreAt(const Sight& sight, float t, const engine::Vec2& camera,
                                 const Throw& th, float floor) const;
    // Each throw's swingScores with the cost of its tower's moving.
    std::vector<std::optional<float>> throwScores(const Sight& sight,
                                                  const SwingModel::State& from,
                                                  const engine::Vec2& hand,
                                                  const std::vector<Throw>& throws,
                                                  float floor) const;
    std::vector<Aim> aimsAt(const Sight& sight, const engine::Vec2& camera) const;
    bool safeToAim(const Sight& sight, const engine::Vec2& world, const engine::Vec2& camera,
                   int tower) const;
    // For each throw, the best let-go over the swing a throw at its anchor would start, the
    // figure's middle at from and the hand at hand, the anchor carried by its tower's drift
    // each frame; nothing when the swing comes too close to the ground first.
    std::vector<std::optional<float>> swingScores(const Sight& sight,
                                                  const SwingModel::State& from,
                                                  const engine::Vec2& hand,
                                                  const std::vector<Throw>& throws,
                                                  float floor) const;
    // How good a let-go with the figure's middle at s is: how far the flight carries before
    // it comes down to a working height.
    float flightScore(const Sight& sight, const SwingModel::State& s) const;
    bool reachesFinish(const Sight& sight, const SwingModel::State& s) const;
    float pastFinish(const Sight& sight, const SwingModel::State& s) const;

    Style style_;
    PilotHand hand_;
    double dt_ = 1.0 / 60.0;      // game seconds a frame (the run may be slowed)
    double shownDt_ = 1.0 / 60.0; // seconds a frame is shown
    bool seen_ = false;
    SwingModel::State figure_;  // the middle of the figure, as last seen
    engine::Vec2 handOffset_;   // from the middle to the hand
    engine::Vec2 headOffset_;   // from the middle to the head
    float spin_ = 0.0f;         // how fast the figure turns, radians per second
    engine::Vec2 head_;
    std::optional<Rope> rope_;
    double sinceRope_ = 1.0;  // seconds since the last rope went
    int throws_ = 0;
    int ropes_ = 0;
};

}  // namespace vandrell
