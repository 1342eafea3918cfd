// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pilot/LevelProof.h"
#include "pilot/Pilot.h"
#include "play/CityRow.h"

namespace vandrell {

// Plays a row with the pilot once for each seed, as the level proof plays a city: one run
// after the other in the running director, each seed fixed as --seed fixes it, the pilot's
// aim seeded by the row and the seed (so a check of one row always comes out the same), and
// without the player's assists, as the proof plays (the row must be crossable without). The
// runs go by in fast-forward (fixed 1/60 s frames, many to a drawn frame). Nothing of them
// stays in the store: the coin balance and the power-ups bought are as they were, no best
// time is written, no level opens: they play on the store held in memory
// (UserDefault::beginMemoryOnly), so the player's file is not written until the check is over,
// even by a kill in the middle. When the last run is over, done is called (from the frame
// loop; the check may be destroyed in it).
class RowCheck {
public:
    struct Summary {
        int runs = 0;
        int won = 0;
        float medianSeconds = 0.0f;  // of the won runs
        int medianTaps = 0;
        // Row tower (index into CityRow::towers) where most lost runs fell, -1 for none or
        // before the first tower.
        int worstTower = -1;
        int lostThere = 0;
        std::vector<LevelProof::Result> results;
        // "won 18 of 20, median 21.4 s and 17 taps" and the like.
        std::string text() const;
    };
    using Done = std::function<void(const Summary&)>;

    // Frames run for each one drawn while checking.
    static constexpr int kFramesPerDraw = 120;

    static uint32_t errorSeedFor(const CityRow& row, int seed);
    // The row tower a fall at worldX (world-container points) counts against: the last one
    // at or before it, the row being laid out twice.
    static int towerBefore(const CityRow& row, float worldX);
    static Summary summarize(const CityRow& row, const std::vector<LevelProof::Result>& results,
                             const std::vector<float>& fallXs);

    RowCheck(CityRow row, int seeds, Done done);
    ~RowCheck();
    RowCheck(const RowCheck&) = delete;
    RowCheck& operator=(const RowCheck&) = delete;

    // Starts the first run (replacing the running scene) and plays on in every frame.
    void start();
    bool isDone() const { return done_; }
    // True while any check's runs are playing (started, not yet over or destroyed).
    static bool isAnyRunning();

private:
    // The host's launch options the runs replace (--seed, --assist): absent ones empty.
    using Kept = std::map<std::string, std::optional<std::string>>;
    void frame(float dt);
    void beginRun();
    void endRun(bool won, float seconds, float fallX);
    void finish();
    void keepStore();
    void restoreStore();

    CityRow row_;
    int seeds_ = 0;
    Done onDone_;
    std::string frameKey_;  // its own: one check may start the next from its callback
    int seed_ = 0;
    std::unique_ptr<Pilot> pilot_;
    std::vector<LevelProof::Result> results_;
    std::vector<float> fallXs_;
    Kept kept_;
    bool done_ = false;
    bool running_ = false;
};

}  // namespace vandrell
