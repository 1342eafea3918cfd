// SPDX-License-Identifier: MIT
#include "pilot/LevelProof.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "base/Common.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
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
    // Beyond the int range a bound would be cut down to another number.
    if (*end != '\0' || last < first || first < 0 || last > INT_MAX) return false;
    span = Span{int(first), int(last)};
    return true;
}

bool LevelProof::parseShare(const std::string& text, Share& share) {
    int index = 0, count = 0, used = 0;
    if (std::sscanf(text.c_str(), "%d/%d%n", &index, &count, &used) != 2 ||
        used != int(text.size()) || count < 1 || index < 0 || index >= count) {
        return false;
    }
    share = Share{index, count};
    return true;
}

LevelProof::LevelProof(Span levels, Span seeds, Print print, Share share)
    : levels_(levels), seeds_(seeds), print_(std::move(print)), share_(share) {}

LevelProof::~LevelProof() {
    if (engine::Director* d = engine::Director::getInstanceIfCreated()) {
        d->getScheduler()->unscheduleFrameCallback(kFrameKey);
    }
}

void LevelProof::start() {
    if (startWorkers()) return;
    if (tabling()) print_(header());
    level_ = levels_.first;
    seed_ = seeds_.first;
    director()->getScheduler()->scheduleFrameCallback(kFrameKey, [this](float dt) { frame(dt); });
    if (mine() || nextCase()) {
        beginRun();
    } else {
        finish();
    }
}

// True in the parent, which reads the workers' results in its first frame; a worker returns
// false with its share set, to play it.
bool LevelProof::startWorkers() {
    const int jobs = int(std::min<long long>(jobs_, levels_.count() * seeds_.count()));
    if (jobs <= 1 || !tabling()) return false;
    workers_ = std::make_unique<ProofWorkers>();
    const int index = workers_->start(jobs);
    if (index == ProofWorkers::kAlone) return false;
    if (index != ProofWorkers::kParent) {
        share_ = Share{index, jobs};
        return false;
    }
    // The host wants a scene running; the first frame reads everything the workers write.
    director()->replaceScene(engine::Scene::create());
    director()->getScheduler()->scheduleFrameCallback(kFrameKey, [this](float) {
        if (!done_) collectFromWorkers();
    });
    return true;
}

// Each level's row is printed as soon as its last result is in, so the rows keep their order.
void LevelProof::collectFromWorkers() {
    print_(header());
    std::vector<std::vector<Result>> byLevel(size_t(levels_.count()));
    int next = levels_.first;
    const auto take = [&](const std::string& line) {
        Result r;
        if (!parseResult(line, r) || r.level < levels_.first || r.level > levels_.last) {
            print_(line);
            return;
        }
        byLevel[size_t(r.level - levels_.first)].push_back(r);
        for (; next <= levels_.last; ++next) {
            std::vector<Result>& ofLevel = byLevel[size_t(next - levels_.first)];
            if (static_cast<long long>(ofLevel.size()) < seeds_.count()) break;
            std::sort(ofLevel.begin(), ofLevel.end(),
                      [](const Result& a, const Result& b) { return a.seed < b.seed; });
            print_(row(next, ofLevel));
            results_.insert(results_.end(), ofLevel.begin(), ofLevel.end());
        }
    };
    const bool ok = workers_->collect(take, {kLostStatus});
    workers_.reset();
    if (next <= levels_.last) {
        engine::Log::error("the proof's workers left level %d unfinished", next);
    }
    finish(!ok || next <= levels_.last);
}

// Cases count level by level, seed by seed.
bool LevelProof::mine() const {
    const long long index =
        (level_ - levels_.first) * seeds_.count() + (seed_ - seeds_.first);
    return index % share_.count == share_.index;
}

bool LevelProof::nextCase() {
    do {
        if (seed_ < seeds_.last) {  // never past the last: it may be the top of the int range
            ++seed_;
        } else {
            if (tabling()) printRow();
            seed_ = seeds_.first;
            if (level_ >= levels_.last) return false;
            ++level_;
        }
    } while (!mine());
    return true;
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
    if (!tabling()) print_(resultLine(results_.back()));
    if (nextCase()) {
        beginRun();
        return;
    }
    finish();
}

void LevelProof::printRow() {
    std::vector<Result> ofLevel;
    for (const Result& r : results_) {
        if (r.level == level_) ofLevel.push_back(r);
    }
    print_(row(level_, ofLevel));
}

void LevelProof::finish(bool failed) {
    done_ = true;
    const bool allWon =
        std::all_of(results_.begin(), results_.end(), [](const Result& r) { return r.won; });
    if (engine::Application* app = engine::Application::getInstance()) {
        app->setExitStatus(failed ? kFailedStatus : allWon ? 0 : kLostStatus);
    }
    director()->end();
}

std::string LevelProof::header() {
    return "level  won    median time  median taps  worst seed";
}

// The time in hexadecimal floating point: a median of the times read back is the same to the
// bit as one of the times played.
std::string LevelProof::resultLine(const Result& r) {
    char line[96];
    std::snprintf(line, sizeof line, "result %d %d %d %a %d", r.level, r.seed, r.won ? 1 : 0,
                  double(r.seconds), r.taps);
    return line;
}

bool LevelProof::parseResult(const std::string& line, Result& r) {
    int won = 0, used = 0;
    double seconds = 0.0;
    if (std::sscanf(line.c_str(), "result %d %d %d %la %d%n", &r.level, &r.seed, &won, &seconds,
                    &r.taps, &used) != 5 ||
        used != int(line.size()) || (won != 0 && won != 1)) {
        return false;
    }
    r.won = won == 1;
    r.seconds = float(seconds);
    return true;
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
