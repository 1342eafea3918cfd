// SPDX-License-Identifier: MIT
#include "pilot/Autoplay.h"

#include <cstdio>

#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "pilot/PilotEyes.h"
#include "play/GamePlayScene.h"
#include "popups/GameOverLayer.h"
#include "popups/GameWinLayer.h"

namespace vandrell {

namespace {

constexpr const char* kFrameKey = "autoplay";

bool popupShown(const GamePlayScene& run) {
    for (const engine::Node* child : run.getChildren()) {
        if (dynamic_cast<const GameWinLayer*>(child) || dynamic_cast<const GameOverLayer*>(child)) {
            return true;
        }
    }
    return false;
}

}  // namespace

Autoplay::Autoplay(uint32_t errorSeed, int level, bool endAfterRun)
    : pilot_(errorSeed), walker_(level), endAfterRun_(endAfterRun) {}

Autoplay::~Autoplay() {
    // The scheduled callback captures this, so it has to be gone before the members are.
    if (engine::Director* d = engine::Director::getInstanceIfCreated()) {
        d->getScheduler()->unscheduleFrameCallback(kFrameKey);
    }
}

void Autoplay::start() {
    engine::Director::getInstance()->getScheduler()->scheduleFrameCallback(
        kFrameKey, [this](float dt) { frame(dt); });
}

// A run is followed from the frame it shows to the first frame without it (a new run may
// take the old one's place in memory, never its place on screen).
void Autoplay::frame(float dt) {
    const GamePlayScene* run = PilotEyes::runOnScreen();
    if (!run) playing_ = reported_ = nullptr;
    if (run && run != playing_) {
        playing_ = run;
        // The hand's count runs on from run to run, so a run's own taps are a difference: 40 here
        // and 57 at the report print 17.
        tapsBefore_ = pilot_.hand().tapCount();
    }
    if (run && !run->hasWon() && !run->hasLost()) {
        pilot_.play(PilotEyes::look(*run), dt);
        return;
    }
    // Idling still ticks the hand, and drops the rope and the last sight, so the next run's first
    // frame reads no speed from an old position.
    pilot_.idle(dt);
    // A decided run holds the walker back until its popup shows; with endAfterRun_ set, afterRun
    // returns false throughout, so the walker does not move on from it.
    if (run && (run->hasWon() || run->hasLost()) && !afterRun(*run, dt)) return;
    walker_.walk(pilot_.hand(), dt);
}

bool Autoplay::afterRun(const GamePlayScene& run, float dt) {
    // Only direct children of the run are searched for the popup; until one is there, nothing is
    // reported and no time counts.
    if (!popupShown(run)) return false;
    if (reported_ != &run) {
        std::printf("autoplay: level %d seed %ld %s in %.1f s with %d taps\n", run.getLevel(),
                    run.getSeed(), run.hasWon() ? "won" : "lost", double(run.getElapsedTime()),
                    pilot_.hand().tapCount() - tapsBefore_);
        std::fflush(stdout);
        reported_ = &run;
        shownFor_ = 0.0f;
    }
    // The reporting frame counts too: at 0.25 s a frame, kEndDelay is reached in the second frame.
    shownFor_ += dt;
    if (!endAfterRun_) return true;
    if (shownFor_ >= kEndDelay) engine::Director::getInstance()->end();
    return false;
}

}  // namespace vandrell
