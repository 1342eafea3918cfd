// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pilot/Pilot.h"
#include "pilot/ProofWorkers.h"

namespace vandrell {

// Proves levels winnable: plays each level of a span once for each seed of a span with the
// pilot, one run after the other in this process, and prints a table of the results. Runs
// on whatever backend the director has (the null one: nothing drawn, nothing heard) and in
// the host's frame loop; when the last run is over it ends the director, with exit status
// kLostStatus if any run was lost. A proof may play one share of the cases (worker k of n
// plays every n-th case from the k-th), printing a result line per run in place of the table,
// so that worker processes can each make a share and one of them print the table.
class LevelProof {
public:
    struct Span {
        int first = 0;
        int last = 0;
        // Wide: 0 to INT_MAX is one more than an int holds.
        long long count() const { return static_cast<long long>(last) - first + 1; }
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
    struct Share {
        int index = 0;  // 0 to count - 1
        int count = 1;  // 1: every case, and the table
    };
    using Print = std::function<void(const std::string& line)>;

    // A run still going after this much game time counts as lost.
    static constexpr float kMaxRunSeconds = 300.0f;
    // Exit status when a seed was lost, and when a worker process failed.
    static constexpr int kLostStatus = 3;
    static constexpr int kFailedStatus = 1;
    // The noisy proof plays each seed with this many hands of its own ...
    static constexpr int kNoisyHands = 2;
    // ... and a city passes when it wins at least this share of those runs (38 of 40).
    static constexpr double kNoisyBar = 0.95;

    // The seed of the pilot's own aiming errors in the run of level with seed (and hand, for
    // the noisy proof's further hands).
    static uint32_t errorSeedFor(int level, int seed, int hand = 0);

    // "A-B" or "A" (A = B); false for anything else or B < A.
    static bool parseSpan(const std::string& text, Span& span);

    // "K/N" (0 <= K < N); false for anything else.
    static bool parseShare(const std::string& text, Share& share);

    LevelProof(Span levels, Span seeds, Print print, Share share);
    LevelProof(Span levels, Span seeds, Print print)
        : LevelProof(levels, seeds, std::move(print), Share{0, 1}) {}
    ~LevelProof();
    LevelProof(const LevelProof&) = delete;
    LevelProof& operator=(const LevelProof&) = delete;

    // Worker processes to share the cases among (1: every run in this process).
    void setJobs(int jobs) { jobs_ = jobs; }
    // The pilot plays with Pilot::Style::noisy, kNoisyHands runs a seed, the rows say how many
    // throws held nowhere, and a city passes at kNoisyBar. Before start.
    void setNoisy(bool noisy) { noisy_ = noisy; }
    // Prints the table's header, starts the first run and plays on in every frame. With
    // jobs, forks the workers instead and prints the table from their results, in order.
    void start();
    bool isDone() const { return done_; }
    const std::vector<Result>& results() const { return results_; }

    static std::string header();
    // One run's result as a share prints it, and read back exactly (the time to the bit).
    static std::string resultLine(const Result& result);
    static bool parseResult(const std::string& line, Result& result);
    // The table's row of one level from its results; withMisses adds the share of throws
    // that held nowhere (the noisy proof's table).
    static std::string row(int level, const std::vector<Result>& results,
                           bool withMisses = false);

private:
    void frame(float dt);
    void beginRun();
    void endRun(bool won, float seconds);
    void printRow();
    // Moves on to the next case of the share, printing rows of the levels passed; false when
    // none is left.
    bool nextCase();
    bool mine() const;
    bool tabling() const { return share_.count == 1; }
    bool startWorkers();
    void collectFromWorkers();
    void finish(bool failed = false);
    bool passed() const;
    int hands() const { return noisy_ ? kNoisyHands : 1; }

    Span levels_;
    Span seeds_;
    Print print_;
    Share share_;
    int jobs_ = 1;
    bool noisy_ = false;
    std::unique_ptr<ProofWorkers> workers_;
    int level_ = 0;
    int seed_ = 0;
    int hand_ = 0;
    std::unique_ptr<Pilot> pilot_;
    std::vector<Result> results_;
    bool done_ = false;
};

}  // namespace vandrell
