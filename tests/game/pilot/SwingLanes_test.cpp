// SPDX-License-Identifier: MIT
// The pilot's four-lane forecast must be its scalar forecast to the bit, or the proof's runs
// would take other decisions: every lane, every step, every branch of the swing's rules.
#include "pilot/SwingLanes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "pilot/SwingModel.h"

namespace vandrell {

using engine::Vec2;

namespace {

uint32_t bits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

struct Swing {
    const char* what;
    SwingModel::State s;
    Vec2 anchor;
    float length;
};

// Slack and taut ropes, left and right of the anchor, pulled outward and swinging inward,
// a hand on its anchor, a step that would overshoot the rope.
const std::vector<Swing> kSwings = {
    {"slack, left", {{100.0f, 200.0f}, {300.0f, 50.0f}}, {400.0f, 500.0f}, 600.0f},
    {"taut, pulled out", {{150.0f, 300.0f}, {-200.0f, -400.0f}}, {400.0f, 520.0f}, 330.0f},
    {"taut, swinging in", {{420.0f, 260.0f}, {-90.0f, 700.0f}}, {400.0f, 520.0f}, 260.77f},
    {"right of the anchor", {{610.0f, 330.0f}, {420.0f, 310.0f}}, {500.0f, 560.0f}, 254.9f},
    {"on its anchor", {{400.0f, 520.0f}, {10.0f, -5.0f}}, {400.0f, 520.0f}, 100.0f},
    {"overshooting", {{300.0f, 480.0f}, {2500.0f, -1800.0f}}, {400.0f, 520.0f}, 107.7f},
    {"drifting down fast", {{380.1f, 120.7f}, {800.0f, 0.3f}}, {400.0f, 520.0f}, 399.6f},
    {"straight down", {{400.0f, 200.0f}, {0.0f, 0.0f}}, {400.0f, 520.0f}, 320.0f},
};

}  // namespace

TEST(SwingLanes, EachLaneStepsAsTheScalarModelToTheBit) {
    constexpr float kStep = 1.0f / 60.0f;
    for (size_t first = 0; first < kSwings.size(); first += SwingLanes::kCount) {
        SwingLanes::States lanes{};
        SwingLanes::Floats ax{}, ay{}, length{};
        std::vector<SwingModel::State> scalar;
        for (int i = 0; i < SwingLanes::kCount; ++i) {
            const Swing& w = kSwings[first + size_t(i)];
            lanes.x[i] = w.s.at.x;
            lanes.y[i] = w.s.at.y;
            lanes.vx[i] = w.s.v.x;
            lanes.vy[i] = w.s.v.y;
            ax[i] = w.anchor.x;
            ay[i] = w.anchor.y;
            length[i] = w.length;
            scalar.push_back(w.s);
        }
        for (int step = 1; step <= 150; ++step) {
            SwingLanes::swingStep(lanes, ax, ay, length, kStep);
            for (int i = 0; i < SwingLanes::kCount; ++i) {
                const Swing& w = kSwings[first + size_t(i)];
                SwingModel::State& s = scalar[size_t(i)];
                s = SwingModel::swingStep(s, w.anchor, w.length, kStep);
                ASSERT_EQ(bits(lanes.x[i]), bits(s.at.x)) << w.what << ", step " << step;
                ASSERT_EQ(bits(lanes.y[i]), bits(s.at.y)) << w.what << ", step " << step;
                ASSERT_EQ(bits(lanes.vx[i]), bits(s.v.x)) << w.what << ", step " << step;
                ASSERT_EQ(bits(lanes.vy[i]), bits(s.v.y)) << w.what << ", step " << step;
            }
        }
    }
}

TEST(SwingLanes, TheTimeToAHeightIsTheScalarModelsAndNegativeWhereItIsNeverReached) {
    // Rising, falling, below the height already and still rising to it, never reaching it.
    const SwingModel::State states[SwingLanes::kCount] = {
        {{0.0f, 300.0f}, {200.0f, 400.0f}},
        {{0.0f, 700.0f}, {150.0f, -250.0f}},
        {{0.0f, 100.0f}, {80.0f, 1100.0f}},
        {{0.0f, 200.0f}, {120.0f, 50.0f}},
    };
    SwingLanes::States lanes{};
    for (int i = 0; i < SwingLanes::kCount; ++i) {
        lanes.y[i] = states[i].at.y;
        lanes.vy[i] = states[i].v.y;
    }
    for (float height : {120.0f, 450.0f}) {
        const SwingLanes::Floats t = SwingLanes::timeToHeight(lanes, height);
        for (int i = 0; i < SwingLanes::kCount; ++i) {
            EXPECT_EQ(bits(t[i]), bits(SwingModel::timeToHeight(states[i], height)))
                << "state " << i << ", height " << height;
        }
    }
    EXPECT_EQ(SwingLanes::timeToHeight(lanes, 450.0f)[3], -1.0f);
}

}  // namespace vandrell
