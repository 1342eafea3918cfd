// SPDX-License-Identifier: MIT
#pragma once

#include "effects/AnchorMarker.h"
#include "effects/Bursts.h"
#include "effects/CityBackdrop.h"
#include "effects/CityNameCard.h"
#include "effects/FallGlow.h"
#include "effects/LossFlash.h"
#include "effects/PanelPop.h"
#include "effects/ProgressBar.h"
#include "effects/RopeWobble.h"
#include "engine/Vec2.h"
#include "play/RunListener.h"

namespace vandrell {

class GamePlayScene;

// What a run shows on top of itself so that a player sees every catch, miss, coin and fall,
// how far the finish is, which city this is and where a rope that runs off the top is held. It only watches: the scene tells it of a
// catch, a miss and each coin, and once a frame it reads the run through the scene's public
// getters. Nothing here reaches the physics, the timing, the random draws or the store; its
// only sound is the miss's. A run started with the "classic" launch option has none of it.
// Lives as long as its scene, which owns it. Main thread only.
class RunEffects : public RunListener {
public:
    static constexpr const char* kClassicOption = "classic";
    static constexpr const char* kMissSound = "sound/rope_miss.mp3";
    // z-orders: in the world container (above the coins), and in the scene.
    static constexpr int kZWorldBursts = 11;
    static constexpr int kZBackdrop = 0;
    static constexpr int kZGlow = 2;
    static constexpr int kZOverlay = 100;

    // Effects are shown unless the host passed the classic option.
    static bool wanted();

    // Builds the lasting pieces (backdrop, name card, progress bar, glow) into scene, which
    // must have its display, level and character built.
    explicit RunEffects(GamePlayScene& scene);
    RunEffects(const RunEffects&) = delete;
    RunEffects& operator=(const RunEffects&) = delete;

    // --- what the run tells (see RunListener)
    void ropeHeld(const engine::Vec2& anchorAt) override;
    void tapMissed(const engine::Vec2& screenPoint) override;
    void coinCollected(const engine::Vec2& at) override;
    void runLost() override;
    void runWon() override {}
    void frame(float dt) override;
    void runShown() override;
    void runLeft() override;

    // --- read by tests and benchmarks
    const Bursts& getBursts() const { return bursts_; }
    const RopeWobble& getWobble() const { return wobble_; }
    const PanelPop& getPanelPop() const { return pop_; }
    const LossFlash& getLossFlash() const { return flash_; }
    LossFlash& getLossFlash() { return flash_; }
    const FallGlow& getFallGlow() const { return glow_; }
    const ProgressBar& getProgressBar() const { return bar_; }
    const CityBackdrop& getBackdrop() const { return backdrop_; }
    const CityNameCard& getNameCard() const { return card_; }
    const AnchorMarker& getAnchorMarker() const { return anchor_; }

    // The styles of the three kinds of burst.
    static const Bursts::Style kCatchSpark;
    static const Bursts::Style kMissPuff;
    static const Bursts::Style kCoinSparkle;

private:
    float progress() const;
    float tautness() const;
    FallGlow::Watch fallWatch() const;
    AnchorMarker::Watch anchorWatch() const;

    const GamePlayScene& scene_;
    float startX_;
    float finishX_;
    int coinsSeen_ = 0;
    // Declared in drawing order of their own nodes' creation (the backdrop's are made when
    // the run comes on screen); each removes its nodes when it goes.
    CityBackdrop backdrop_;
    Bursts bursts_;
    RopeWobble wobble_;
    PanelPop pop_;
    LossFlash flash_;
    FallGlow glow_;
    ProgressBar bar_;
    CityNameCard card_;
    AnchorMarker anchor_;
};

}  // namespace vandrell
