// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pilot/Pilot.h"

namespace vandrell {

// Proves levels winnable: plays each level of a span once for each seed of a span with the
// pilot, one run after the other in this process, and prints a table of the results. Runs
// on whatever backend the director has (the null one: nothing drawn, nothing heard) and in
// the host's frame loop; when the last run is over it ends the director, with exit status
// kLostStatus if any run was lost.
class LevelProof {
public:
    struct Span {
        int first = 0;
        int last = 0;
        int count() const { return last - first + 1; }
    };
    struct Result {
        int level = 0;
        int seed = 0;
        bool won = false;
        float seconds = 0.0f;  // the run's time (its clock stops at the finish)
        int taps = 0;
        int throws = 0;  // throws the pilot made ...
        int held = 0;    // ... and ropes that held
        int hand = 0;    // which of the seed's hands played (the noisy proof plays several)
    };
    using Print = std::function<void(const std::string& line)>;

    // A run still going after this much game time counts as lost.
    static constexpr float kMaxRunSeconds = 300.0f;
    // Exit status when a seed was lost (the noisy proof: when a city fell below its bar).
    static constexpr int kLostStatus = 3;
    // The noisy proof plays each seed with this many hands of its own ...
    static constexpr int kNoisyHands = 2;
    // ... and a city passes when it wins at least this share of those runs (38 of 40).
    static constexpr double kNoisyBar = 0.95;

    // The seed of the pilot's own aiming errors in the run of level with seed (and hand, for
    // the noisy proof's further hands).
    static uint32_t errorSeedFor(int level, int seed, int hand = 0);

    // "A-B" or "A" (A = B); false for anything else or B < A.
    static bool parseSpan(const std::string& text, Span& span);

    // noisy: the pilot plays with Pilot::Style::noisy, kNoisyHands runs a seed, and a city
    // passes at kNoisyBar.
    LevelProof(Span levels, Span seeds, Print print, bool noisy = false);
    ~LevelProof();
    LevelProof(const LevelProof&) = delete;
    LevelProof& operator=(const LevelProof&) = delete;

    // Prints the table's header, starts the first run and plays on in every frame.
    void start();
    bool isDone() const { return done_; }
    const std::vector<Result>& results() const { return results_; }

    static std::string header();
    // The table's row of one level from its results; withMisses adds the share of throws
    // that held nowhere (the noisy proof's table).
    static std::string row(int level, const std::vector<Result>& results, bool withMisses = false);

private:
    void frame(float dt);
    void beginRun();
    void endRun(bool won, float seconds);
    void finish();
    bool passed() const;

    Span levels_;
    Span seeds_;
    Print print_;
    bool noisy_ = false;
    int level_ = 0;
    int seed_ = 0;
    int hand_ = 0;
    std::unique_ptr<Pilot> pilot_;
    std::vector<Result> results_;
    bool done_ = false;
};

}  // namespace vandrell
