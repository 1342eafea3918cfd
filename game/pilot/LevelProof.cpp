// SPDX-License-Identifier: MIT
#include "pilot/LevelProof.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "base/Common.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"
#include "pilot/Median.h"
#include "pilot/PilotEyes.h"
#include "play/GamePlayScene.h"
#include "play/LevelLayout.h"

namespace vandrell {

namespace {

// Plays the levels and seeds of two spans as one run after another and prints a table row per
// level. After start prints the header and begins the first run, frame lets the pilot play until
// the run is won, lost or out of time. Then endRun stores the result and moves to the next seed,
// the next level or finish. The current run is always named by level_ and seed_, which beginRun
// and endRun both read.
constexpr const char* kFrameKey = "level proof";

engine::Director* director() { return engine::Director::getInstance(); }

}  // namespace

// Differs from run to run, but is the same for a row and seed each time the proof is made:
// two levels that play the same row (11 and 12) play the same runs.
uint32_t LevelProof::errorSeedFor(int level, int seed, int hand) {
    uint32_t row = 0;
    for (char c : LevelLayout::keyForLevel(level)) row = row * 31u + uint32_t(c);
    return row * 7919u + uint32_t(seed) + uint32_t(hand) * 104729u;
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
    const int jobs =
        int(std::min<long long>(jobs_, levels_.count() * seeds_.count() * hands()));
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
            if (static_cast<long long>(ofLevel.size()) < seeds_.count() * hands()) break;
            std::sort(ofLevel.begin(), ofLevel.end(), [](const Result& a, const Result& b) {
                return a.seed != b.seed ? a.seed < b.seed : a.hand < b.hand;
            });
            print_(row(next, ofLevel, noisy_));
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

// Cases count level by level, seed by seed, hand by hand.
bool LevelProof::mine() const {
    const long long index =
        ((level_ - levels_.first) * seeds_.count() + (seed_ - seeds_.first)) * hands() + hand_;
    return index % share_.count == share_.index;
}

bool LevelProof::nextCase() {
    do {
        if (++hand_ < hands()) continue;
        hand_ = 0;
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
    pilot_ = std::make_unique<Pilot>(errorSeedFor(level_, seed_, hand_),
                                     noisy_ ? Pilot::Style::noisy() : Pilot::Style::steady());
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
    // A stray tap on the pause button would hold the run still for good: it counts as lost.
    if (run->hasWon() || run->hasLost() || run->isPaused() ||
        run->getElapsedTime() > kMaxRunSeconds) {
        endRun(run->hasWon(), run->getElapsedTime());
        return;
    }
    pilot_->play(PilotEyes::look(*run), dt);
}

void LevelProof::endRun(bool won, float seconds) {
    Result result{level_, seed_, won, seconds};
    result.hand = hand_;
    if (pilot_) {
        result.taps = pilot_->hand().tapCount();
        result.throws = pilot_->throws();
        result.held = pilot_->ropes();
    }
    results_.push_back(result);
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
    print_(row(level_, ofLevel, noisy_));
}

void LevelProof::finish(bool failed) {
    done_ = true;
    if (engine::Application* app = engine::Application::getInstance()) {
        app->setExitStatus(failed ? kFailedStatus : passed() ? 0 : kLostStatus);
    }
    director()->end();
}

// Every run won; for the noisy proof, every level at its bar. A worker plays a share, so it
// judges only the runs it played; the table's process judges them all.
bool LevelProof::passed() const {
    if (!noisy_) {
        return std::all_of(results_.begin(), results_.end(),
                           [](const Result& r) { return r.won; });
    }
    if (!tabling()) return true;
    std::map<int, std::pair<int, int>> byLevel;  // runs, won
    for (const Result& r : results_) {
        ++byLevel[r.level].first;
        byLevel[r.level].second += r.won;
    }
    return std::all_of(byLevel.begin(), byLevel.end(), [](const auto& level) {
        return level.second.second >= kNoisyBar * level.second.first - 1e-9;
    });
}

std::string LevelProof::header() {
    return "level  won    median time  median taps  worst seed";
}

// The time in hexadecimal floating point: a median of the times read back is the same to the
// bit as one of the times played.
std::string LevelProof::resultLine(const Result& r) {
    char line[128];
    std::snprintf(line, sizeof line, "result %d %d %d %a %d %d %d %d", r.level, r.seed,
                  r.won ? 1 : 0, double(r.seconds), r.taps, r.throws, r.held, r.hand);
    return line;
}

bool LevelProof::parseResult(const std::string& line, Result& r) {
    int won = 0, used = 0;
    double seconds = 0.0;
    if (std::sscanf(line.c_str(), "result %d %d %d %la %d %d %d %d%n", &r.level, &r.seed, &won,
                    &seconds, &r.taps, &r.throws, &r.held, &r.hand, &used) != 8 ||
        used != int(line.size()) || (won != 0 && won != 1)) {
        return false;
    }
    r.won = won == 1;
    r.seconds = float(seconds);
    return true;
}

// The worst seed is the first one lost, or else the slowest.
std::string LevelProof::row(int level, const std::vector<Result>& results, bool withMisses) {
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
    if (!withMisses) return line;
    int throws = 0, held = 0;
    for (const Result& r : results) {
        throws += r.throws;
        held += std::min(r.held, r.throws);
    }
    char misses[48];
    std::snprintf(misses, sizeof misses, "  %4.1f %% of %d throws held nowhere",
                  throws ? 100.0 * (throws - held) / throws : 0.0, throws);
    return line + std::string(misses);
}

}  // namespace vandrell
