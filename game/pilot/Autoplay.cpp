// SPDX-License-Identifier: MIT
#include "Autoplay.h"

#include <cstdio>

#include "GameOverLayer.h"
#include "GamePlayScene.h"
#include "GameWinLayer.h"
#include "PilotEyes.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"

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

Autoplay::Autoplay(uint32_t errorSeed, bool endAfterRun)
    : pilot_(errorSeed), endAfterRun_(endAfterRun) {}

Autoplay::~Autoplay() {
    if (engine::Director* d = engine::Director::getInstanceIfCreated()) {
        d->getScheduler()->unscheduleFrameCallback(kFrameKey);
    }
}

void Autoplay::start() {
    engine::Director::getInstance()->getScheduler()->scheduleFrameCallback(
        kFrameKey, [this](float dt) { frame(dt); });
}

void Autoplay::frame(float dt) {
    GamePlayScene* run = PilotEyes::runOnScreen();
    if (!run) {
        pilot_.idle(dt);
        return;
    }
    pilot_.play(PilotEyes::look(*run), dt);
    if (run->hasWon() || run->hasLost()) afterRun(*run, dt);
}

void Autoplay::afterRun(const GamePlayScene& run, float dt) {
    if (!popupShown(run)) return;
    if (!reported_) {
        std::printf("autoplay: level %d seed %ld %s in %.1f s with %d taps\n", run.getLevel(),
                    run.getSeed(), run.hasWon() ? "won" : "lost", double(run.getElapsedTime()),
                    pilot_.hand().tapCount());
        std::fflush(stdout);
        reported_ = true;
    }
    shownFor_ += dt;
    if (endAfterRun_ && shownFor_ >= kEndDelay) engine::Director::getInstance()->end();
}
