// SPDX-License-Identifier: MIT
// The three assists in a run, through real taps: forgiving aim, game speed and practice; the
// mark beside the timer, and what an assisted win keeps.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "base/Assists.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "harness/GamePlayTestAccess.h"
#include "play/CoinLayer.h"
#include "play/PlayTest.h"
#include "popups/GameOverLayer.h"
#include "popups/GameWinLayer.h"

namespace vandrell {

namespace {

constexpr const char* kRebound = "sound/use_power_up_rebound.mp3";

class AssistsInPlay : public PlayTest {
protected:
    // A run with the assists of text ("off", "aim=16", ...), started.
    GamePlayScene* assistedRun(const std::string& text) {
        game().setOption("assist", text);
        return startRun();
    }

    Tree* waitForTower(GamePlayScene* scene) {
        for (int frame = 0; frame < 120; ++frame) {
            if (Tree* tower = towerOnScreen(scene)) return tower;
            game().step(1);
        }
        return nullptr;
    }

    // A point in the sky beside a tower on screen, and its distance to the nearest point a
    // rope holds at, measured here on a half-point grid.
    struct Miss {
        engine::Vec2 at;
        float distance = 0.0f;
    };
    static std::optional<Miss> missBeside(const GamePlayScene* scene, const Tree& tower,
                                          float wanted) {
        const engine::Vec2 solid = solidPointOf(tower);
        // Walk left from the solid point to the tower's edge, then out into the sky.
        engine::Vec2 edge = solid;
        while (scene->isCatchFlat(edge - engine::Vec2(1.0f, 0.0f)) && edge.x > 40.0f) {
            edge.x -= 1.0f;
        }
        for (float out = wanted - 2.0f; out <= wanted + 2.0f; out += 0.5f) {
            const engine::Vec2 at = edge - engine::Vec2(out, 0.0f);
            const float d = nearestHoldDistance(scene, at, 30.0f);
            if (d > wanted - 3.0f && d < wanted + 3.0f) return Miss{at, d};
        }
        return std::nullopt;
    }

    static float nearestHoldDistance(const GamePlayScene* scene, const engine::Vec2& at,
                                     float limit) {
        float best = 1e9f;
        for (float y = -limit; y <= limit; y += 0.5f) {
            for (float x = -limit; x <= limit; x += 0.5f) {
                const float d = std::hypot(x, y);
                if (d < best && scene->isCatchFlat(at + engine::Vec2(x, y))) best = d;
            }
        }
        return best;
    }
};

// A tap about 12 points beside a tower holds only with a radius that reaches it, and then at
// the nearest point that holds, as if that point had been touched.
TEST_F(AssistsInPlay, ForgivingAimHoldsAtTheNearestSolidPixelWithinItsRadius) {
    const struct {
        const char* assists;
        bool holds;
    } cases[] = {{"off", false}, {"aim=8", false}, {"aim=16", true}, {"aim=24", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assists);
        GamePlayScene* scene = assistedRun(c.assists);
        ASSERT_NE(scene, nullptr);
        Tree* tower = waitForTower(scene);
        ASSERT_NE(tower, nullptr);
        const std::optional<Miss> miss = missBeside(scene, *tower, 12.0f);
        ASSERT_TRUE(miss);
        ASSERT_EQ(scene->isCatchFlat(miss->at), nullptr);
        // The touch comes before the next frame moves the camera.
        const engine::Vec2 missInWorld = scene->getWorldContainer()->convertToNodeSpace(miss->at);
        game().tap(miss->at);
        game().step(1);
        ASSERT_EQ(scene->isRopeAttached(), c.holds);
        if (!c.holds) {
            EXPECT_EQ(game().countTraces("rope held " + std::to_string(tower->type)), 0);
            game().shutdown();
            continue;
        }
        // Held at the nearest point that holds, as far from the tap as measured here.
        const b2Vec2 a = scene->getAnchorBody()->GetPosition();
        const engine::Vec2 anchor(a.x * kPtmRatio, a.y * kPtmRatio);
        EXPECT_EQ(scene->getCaughtTree(), tower);
        EXPECT_NEAR(anchor.distance(missInWorld), miss->distance, 1.0f);
        game().shutdown();
    }
}

// A tap that misses by more than the radius still misses; a tap on the tower holds where it
// touched, the radius changes nothing there.
TEST_F(AssistsInPlay, ForgivingAimLeavesTapsOnTheTowerAndFarMissesAlone) {
    GamePlayScene* scene = assistedRun("aim=8");
    ASSERT_NE(scene, nullptr);
    Tree* tower = waitForTower(scene);
    ASSERT_NE(tower, nullptr);
    const std::optional<Miss> far = missBeside(scene, *tower, 14.0f);
    ASSERT_TRUE(far);
    game().tap(far->at);
    game().step(1);
    EXPECT_FALSE(scene->isRopeAttached());
    game().step(20);
    const engine::Vec2 on = solidPointOf(*tower);
    const engine::Vec2 worldAt = scene->getWorldContainer()->convertToNodeSpace(on);
    game().tap(on);
    game().step(1);
    ASSERT_TRUE(scene->isRopeAttached());
    // The anchor was put where the tap landed (before the frame's step moved the camera).
    const b2Vec2 a = scene->getAnchorBody()->GetPosition();
    EXPECT_NEAR(a.x * kPtmRatio, worldAt.x, 0.01f);
    EXPECT_NEAR(a.y * kPtmRatio, worldAt.y, 0.01f);
}

// At 70 % the run's clock and its world go at 70 %: the same frames give 0.7 of the time and
// a shorter fall, and the same taps give the same assisted run again.
TEST_F(AssistsInPlay, GameSpeedSlowsTheClockAndTheWorldAlike) {
    struct Seen {
        float elapsed;
        float fell;
        b2Vec2 head;
    };
    const auto play = [this](const char* assists) {
        GamePlayScene* scene = assistedRun(assists);
        EXPECT_NE(scene, nullptr);
        const float elapsed0 = scene->getElapsedTime();
        const float y0 = scene->getHead()->GetPosition().y;
        game().tap(300.0f, 600.0f);  // into the sky: misses
        game().step(30);
        Seen seen{scene->getElapsedTime() - elapsed0, y0 - scene->getHead()->GetPosition().y,
                  scene->getHead()->GetPosition()};
        game().shutdown();
        return seen;
    };
    const Seen full = play("off");
    const Seen slow = play("speed=70");
    const Seen again = play("speed=70");
    EXPECT_NEAR(full.elapsed, 0.5f, 1e-4f);
    EXPECT_NEAR(slow.elapsed, 0.35f, 1e-4f);
    // A free fall covers the square of the time: 0.49 of it, give or take the steps.
    EXPECT_NEAR(slow.fell / full.fell, 0.49f, 0.03f);
    EXPECT_EQ(again.head, slow.head);
}

// A held moving tower carries the anchor at its own speed in the run's time: at 70 % it
// moves 70 % as far in a frame.
TEST_F(AssistsInPlay, GameSpeedSlowsTheMovingTowersToo) {
    Tree plain, slow;
    plain.type = slow.type = kTreeDrifting;
    plain.update(1.0f / 60.0f, nullptr);
    slow.update(0.7f / 60.0f, nullptr, 0.7f);
    EXPECT_FLOAT_EQ(slow.position.x, 0.7f * plain.position.x);
    EXPECT_FLOAT_EQ(slow.position.y, 0.7f * plain.position.y);
}

// Every fall is thrown back up without a rebound bought; a bought one stays unused.
TEST_F(AssistsInPlay, PracticeThrowsTheFigureBackUpAtEveryFall) {
    GamePlayScene* scene = assistedRun("practice");
    ASSERT_NE(scene, nullptr);
    game().tap(300.0f, 600.0f);  // a throw into the sky: the figure falls
    for (int fall = 1; fall <= 2; ++fall) {
        SCOPED_TRACE(fall);
        for (int i = 0; i < 1200 && !GamePlayTestAccess(scene).getPowerUp().reboundActive; ++i) {
            game().step(1);
        }
        ASSERT_TRUE(GamePlayTestAccess(scene).getPowerUp().reboundActive);
        EXPECT_FALSE(scene->hasLost());
        for (int i = 0; i < 600 && GamePlayTestAccess(scene).getPowerUp().reboundActive; ++i) {
            game().step(1);
        }
    }
    EXPECT_FALSE(scene->hasLost());
    EXPECT_EQ(countEffects("sound/die.mp3"), 0);
    EXPECT_GE(countEffects(kRebound), 2);
}

// The mark shows beside the timer, between it and the coin panel, in an assisted run only.
TEST_F(AssistsInPlay, AnAssistedRunShowsItsMarkBesideTheTimer) {
    for (const char* assists : {"off", "aim=8", "speed=85", "practice"}) {
        SCOPED_TRACE(assists);
        GamePlayScene* scene = assistedRun(assists);
        ASSERT_NE(scene, nullptr);
        engine::Label* time = GamePlayTestAccess(scene).getTimeLabel();
        engine::Node* mark = time->getParent()->getChildByName("assist mark");
        if (std::string(assists) == "off") {
            EXPECT_EQ(mark, nullptr);
            game().shutdown();
            continue;
        }
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->isVisible());
        EXPECT_GT(mark->getContentSize().width, 0.0f);
        const engine::Vec2 at = mark->getParent()->convertToWorldSpace(mark->getPosition());
        const engine::Vec2 plate = time->getParent()->convertToWorldSpace(engine::Vec2());
        const float coinRight = scene->getCoinLayer()->getPositionX() +
                                0.5f * scene->getCoinLayer()->getContentSize().width;
        EXPECT_LT(at.x + 0.5f * mark->getContentSize().width, plate.x);
        EXPECT_GT(at.x - 0.5f * mark->getContentSize().width, coinRight);
        game().shutdown();
    }
}

// --classic plays without the player's assists.
TEST_F(AssistsInPlay, AClassicRunPlaysWithoutTheStoredAssists) {
    game().setOption("classic", "1");
    ASSERT_TRUE(game().launch());
    Assists set;
    set.aimRadius = 16;
    set.practice = true;
    set.store();
    engine::Director::getInstance()->replaceScene(GamePlayScene::createScene());
    game().step(1);
    GamePlayScene* scene = game().find<GamePlayScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->getAssists().any());
}

}  // namespace

}  // namespace vandrell
