// SPDX-License-Identifier: MIT
#include "editor/RowCheck.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "base/ChosenCity.h"
#include "base/Common.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"
#include "physics/Units.h"
#include "pilot/PilotEyes.h"
#include "pilot/Median.h"
#include "play/CityFile.h"
#include "play/GamePlayScene.h"

namespace vandrell {

namespace {

// Plays one row several times over and sums up the results. start keeps what the runs will change,
// then beginRun builds a scene for the current seed; frame, called by the scheduler, steers it
// until it is won, lost or out of time, and endRun records it and goes on to the next seed or to
// finish. running_ decides whether restoreStore opens another memory-only store or gives the
// player's back, so it must be right before that call. finish clears it, so the destructor does
// not count a finished check down again.
int checksMade = 0;
int checksRunning = 0;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Level file units, as LevelLayout lays a row out.
constexpr float kColumn = 110.0f;
constexpr float kCopyOverlap = 290.0f;

engine::Director* director() { return engine::Director::getInstance(); }
engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

}  // namespace

std::string RowCheck::Summary::text() const {
    char line[96];
    std::snprintf(line, sizeof line, "won %d of %d, median %.1f s and %d taps", won, runs,
                  double(medianSeconds), medianTaps);
    return line;
}

// Folds the 64-bit fingerprint into 32 bits; the arithmetic is unsigned, so overflow simply wraps.
// Seeds 0 and 1 of one row give neighbouring values.
uint32_t RowCheck::errorSeedFor(const CityRow& row, int seed) {
    const uint64_t print = row.fingerprint();
    return uint32_t(print ^ (print >> 32)) * 7919u + uint32_t(seed);
}

int RowCheck::towerBefore(const CityRow& row, float worldX) {
    if (row.towers.empty()) return -1;
    // With finishX 20 the copies lie 20 * 110 - 290 = 1910 units apart. If the first tower has
    // posx 3, a fall at 2500 is past 330 + 1910, so it folds back to 590, and a tower at posx 5
    // (550) counts as before it.
    const float shift = float(row.finishX) * kColumn - kCopyOverlap;
    // The second copy begins where its first tower stands.
    if (worldX >= float(row.towers.front().posx) * kColumn + shift) worldX -= shift;
    int before = -1;
    for (size_t i = 0; i < row.towers.size(); ++i) {
        // The last match wins, so the towers must be listed from left to right.
        if (float(row.towers[i].posx) * kColumn <= worldX) before = int(i);
    }
    return before;
}

RowCheck::Summary RowCheck::summarize(const CityRow& row,
                                      const std::vector<LevelProof::Result>& results,
                                      const std::vector<float>& fallXs) {
    Summary summary;
    summary.results = results;
    summary.runs = int(results.size());
    std::vector<float> times;
    std::vector<int> taps;
    std::map<int, int> losses;
    for (size_t i = 0; i < results.size(); ++i) {
        if (results[i].won) {
            ++summary.won;
            times.push_back(results[i].seconds);
            taps.push_back(results[i].taps);
        } else if (i < fallXs.size()) {
            ++losses[towerBefore(row, fallXs[i])];
        }
    }
    summary.medianSeconds = median(times);
    summary.medianTaps = median(taps);
    for (const auto& [tower, count] : losses) {
        // The map runs in ascending tower order and only a larger count takes the lead, so a tie
        // goes to the lowest index: two losses each at towers 3 and 7 give 3.
        if (count > summary.lostThere) {
            summary.worstTower = tower;
            summary.lostThere = count;
        }
    }
    return summary;
}

// At least one seed, because endRun tests the count only after a run.
RowCheck::RowCheck(CityRow row, int seeds, Done done)
    : row_(std::move(row)),
      seeds_(std::max(1, seeds)),
      onDone_(std::move(done)),
      frameKey_("row check " + std::to_string(++checksMade)) {}

RowCheck::~RowCheck() {
    if (engine::Director* d = engine::Director::getInstanceIfCreated()) {
        d->getScheduler()->unscheduleFrameCallback(frameKey_);
        if (running_) {
            // Cleared before restoreStore, which would otherwise open a new memory-only store.
            running_ = false;
            --checksRunning;
            d->setFastForward(0, 0.0f);
            restoreStore();
            ChosenCity::clear();
        }
    }
}

bool RowCheck::isAnyRunning() { return checksRunning > 0; }

void RowCheck::start() {
    if (running_) return;
    running_ = true;
    ++checksRunning;
    // Must come before beginRun, which overwrites the launch options kept here.
    keepStore();
    // 120 frames of 1/60 s make two seconds of play for each picture drawn.
    director()->setFastForward(kFramesPerDraw, kFrameSeconds);
    director()->getScheduler()->scheduleFrameCallback(frameKey_, [this](float dt) { frame(dt); });
    beginRun();
}

// No best-time key: a check's run keeps no time.
void RowCheck::beginRun() {
    restoreStore();
    ChosenCity::choose(CityFile::toLevelFile(row_), "", row_.name);
    if (engine::Application* app = engine::Application::getInstance()) {
        app->setLaunchOption("seed", std::to_string(seed_));
        app->setLaunchOption("assist", "off");
    }
    pilot_ = std::make_unique<Pilot>(errorSeedFor(row_, seed_));
    engine::Scene* scene = GamePlayScene::createScene();
    if (!scene) {
        // A scene that cannot be made counts as a lost run of no length, so the check still
        // reaches its end.
        endRun(false, 0.0f, 0.0f);
        return;
    }
    director()->replaceScene(scene);
}

void RowCheck::frame(float dt) {
    if (done_) return;
    GamePlayScene* run = PilotEyes::runOnScreen();
    if (!run) return;
    // A run that passes the time limit without winning is recorded as lost, at the place where the
    // head is then.
    if (run->hasWon() || run->hasLost() || run->getElapsedTime() > LevelProof::kMaxRunSeconds) {
        const b2Body* head = run->getHead();
        endRun(run->hasWon(), run->getElapsedTime(),
               head ? head->GetPosition().x * kPtmRatio : 0.0f);
        return;
    }
    pilot_->play(PilotEyes::look(*run), dt);
}

void RowCheck::endRun(bool won, float seconds, float fallX) {
    results_.push_back(LevelProof::Result{0, seed_, won, seconds,
                                          pilot_ ? pilot_->hand().tapCount() : 0});
    // Added for won runs too, since summarize pairs fallXs_ with results_ by index.
    fallXs_.push_back(fallX);
    if (++seed_ < seeds_) {
        beginRun();
        return;
    }
    finish();
}

void RowCheck::finish() {
    done_ = true;
    running_ = false;
    --checksRunning;
    director()->getScheduler()->unscheduleFrameCallback(frameKey_);
    director()->setFastForward(0, 0.0f);
    restoreStore();
    ChosenCity::clear();
    const Summary summary = summarize(row_, results_, fallXs_);
    // A copy: the callback may destroy this check.
    const Done done = onDone_;
    // Nothing that uses a member may follow this call; endRun and frame return straight after it
    // too.
    if (done) done(summary);
}

// The runs play on a copy of the store held in memory: nothing they spend or earn reaches
// the player's file, even if the game is killed in the middle.
void RowCheck::keepStore() {
    store()->beginMemoryOnly();
    kept_.clear();
    if (engine::Application* app = engine::Application::getInstance()) {
        for (const char* name : {"seed", "assist"}) {
            // nullopt marks an option that was absent, so restoreStore removes it instead of
            // leaving the run's value.
            kept_[name] = app->hasLaunchOption(name)
                              ? std::optional<std::string>(app->getLaunchOption(name))
                              : std::nullopt;
        }
    }
}

// Every run starts from the player's store, without power-ups; at the end the store is the
// player's again and saves as before.
void RowCheck::restoreStore() {
    store()->endMemoryOnly();
    if (running_) {
        store()->beginMemoryOnly();
        for (const char* key : Common::kPowerUpKeys) store()->setBoolForKey(key, false);
        return;
    }
    engine::Application* app = engine::Application::getInstance();
    if (!app) return;
    for (const auto& [name, value] : kept_) {
        if (value) {
            app->setLaunchOption(name, *value);
        } else {
            app->removeLaunchOption(name);
        }
    }
}

}  // namespace vandrell
