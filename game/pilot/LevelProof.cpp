// SPDX-License-Identifier: MIT
#include "pilot/LevelProof.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/Common.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"
#include "pilot/PilotEyes.h"
#include "play/GamePlayScene.h"
#include "play/LevelLayout.h"

namespace vandrell {

namespace {

constexpr const char* kFrameKey = "level proof";

engine::Director* director() { return engine::Director::getInstance(); }

template <typename T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    if (n == 0) return T();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / T(2);
}

}  // namespace

// Differs from run to run, but is the same for a row and seed each time the proof is made:
// two levels that play the same row (11 and 12) play the same runs.
uint32_t LevelProof::errorSeedFor(int level, int seed) {
    uint32_t row = 0;
    for (char c : LevelLayout::keyForLevel(level)) row = row * 31u + uint32_t(c);
    return row * 7919u + uint32_t(seed);
}

bool LevelProof::parseSpan(const std::string& text, Span& span) {
    char* end = nullptr;
    const long first = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str()) return false;
    long last = first;
    if (*end == '-') {
        const char* from = end + 1;
        last = std::strtol(from, &end, 10);
        if (end == from) return false;
    }
    if (*end != '\0' || last < first || first < 0) return false;
    span = Span{int(first), int(last)};
    return true;
}

LevelProof::LevelProof(Span levels, Span seeds, Print print)
    : levels_(levels), seeds_(seeds), print_(std::move(print)) {}

LevelProof::~LevelProof() {
    if (engine::Director* d = engine::Director::getInstanceIfCreated()) {
        d->getScheduler()->unscheduleFrameCallback(kFrameKey);
    }
}

void LevelProof::start() {
    print_(header());
    level_ = levels_.first;
    seed_ = seeds_.first;
    director()->getScheduler()->scheduleFrameCallback(kFrameKey, [this](float dt) { frame(dt); });
    beginRun();
}

// The level as the level select chooses it, the seed as --seed fixes it.
void LevelProof::beginRun() {
    engine::UserDefault::getInstance()->setIntegerForKey(Common::kLevelSelect, level_);
    if (engine::Application* app = engine::Application::getInstance()) {
        app->setLaunchOption("seed", std::to_string(seed_));
    }
    pilot_ = std::make_unique<Pilot>(errorSeedFor(level_, seed_));
    engine::Scene* scene = GamePlayScene::createScene();
    if (!scene) {
        endRun(false, 0.0f);
        return;
    }
    director()->replaceScene(scene);
}

void LevelProof::frame(float dt) {
    if (done_) return;
    GamePlayScene* run = PilotEyes::runOnScreen();
    if (!run) return;
    if (run->hasWon() || run->hasLost() || run->getElapsedTime() > kMaxRunSeconds) {
        endRun(run->hasWon(), run->getElapsedTime());
        return;
    }
    pilot_->play(PilotEyes::look(*run), dt);
}

void LevelProof::endRun(bool won, float seconds) {
    results_.push_back(Result{level_, seed_, won, seconds, pilot_ ? pilot_->hand().tapCount() : 0});
    if (++seed_ <= seeds_.last) {
        beginRun();
        return;
    }
    std::vector<Result> ofLevel;
    for (const Result& r : results_) {
        if (r.level == level_) ofLevel.push_back(r);
    }
    print_(row(level_, ofLevel));
    seed_ = seeds_.first;
    if (++level_ <= levels_.last) {
        beginRun();
        return;
    }
    finish();
}

void LevelProof::finish() {
    done_ = true;
    const bool allWon =
        std::all_of(results_.begin(), results_.end(), [](const Result& r) { return r.won; });
    if (engine::Application* app = engine::Application::getInstance()) {
        app->setExitStatus(allWon ? 0 : kLostStatus);
    }
    director()->end();
}

std::string LevelProof::header() {
    return "level  won    median time  median taps  worst seed";
}

// The worst seed is the first one lost, or else the slowest.
std::string LevelProof::row(int level, const std::vector<Result>& results) {
    std::vector<float> times;
    std::vector<int> taps;
    int won = 0;
    const Result* worst = nullptr;
    for (const Result& r : results) {
        won += r.won;
        if (r.won) {
            times.push_back(r.seconds);
            taps.push_back(r.taps);
        }
        const bool worse = !worst || (worst->won && (!r.won || r.seconds > worst->seconds));
        if (worse) worst = &r;
    }
    char line[128];
    std::snprintf(line, sizeof line, "%5d  %2d/%-2d  %9.1f s  %11d  %4d (%s %.1f s)", level, won,
                  int(results.size()), double(median(times)), median(taps),
                  worst ? worst->seed : -1, worst && !worst->won ? "lost at" : "won in",
                  worst ? double(worst->seconds) : 0.0);
    return line;
}

}  // namespace vandrell
