// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Common.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/MenuItemImage.h"
#include "engine/SpriteBatchNode.h"
#include "engine/TextureCache.h"
#include "harness/GamePlayTestAccess.h"
#include "harness/GameTest.h"
#include "physics/BodySync.h"
#include "physics/PhysicsWorld.h"
#include "physics/Ragdoll.h"
#include "play/CoinLayer.h"
#include "play/GamePlayScene.h"

namespace vandrell {

namespace {

// The character's body positions, to tell whether the world moved.
std::vector<b2Vec2> bodyPositions(const GamePlayScene* scene) {
    // Copies each position by value, so the snapshot keeps its numbers when the world later moves
    // the bodies.
    std::vector<b2Vec2> out;
    for (const b2Body* body : scene->getCharacterBodies()) out.push_back(body->GetPosition());
    return out;
}

// Compares the floats exactly, with no tolerance: a world that was not stepped leaves the values
// untouched, so the smallest difference means it moved. The size check comes first because the
// loop indexes b by a's length.
bool samePositions(const std::vector<b2Vec2>& a, const std::vector<b2Vec2>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    }
    return true;
}

// Children of node at z.
int childrenAt(const engine::Node* node, int z) {
    // Counts direct children only; each comparison adds 0 or 1.
    int n = 0;
    for (const engine::Node* child : node->getChildren()) n += child->getLocalZOrder() == z;
    return n;
}

// Gives each case a first scene through start() and further ones through replay(). Whatever a case
// writes to the store between the two is there when the next scene is created, which is how the
// cases choose a level, power-ups, a hat or a balance.
class GamePlay : public GameTest {
protected:
    // Launches and returns the first gameplay scene.
    GamePlayScene* start() {
        // The option has to be set before the launch that reads it. The launch is checked with
        // EXPECT because ASSERT needs a function that returns void; callers check the returned
        // pointer instead.
        game().setOption("scene", "gameplay");
        EXPECT_TRUE(game().launch());
        return game().find<GamePlayScene>();
    }

    // Runs a new gameplay scene in place of the current one (as the shop's play button does).
    GamePlayScene* replay() {
        // One frame is stepped after the request so that the lookup finds the new scene. Pointers
        // into the earlier scene must not be used after this.
        engine::Director::getInstance()->replaceScene(GamePlayScene::createScene());
        game().step(1);
        return game().find<GamePlayScene>();
    }
};

TEST_F(GamePlay, LevelSelectNeverWrittenPlaysLevelOne) {
    GamePlayScene* scene = start();
    ASSERT_NE(scene, nullptr);
    // Playing the default level must not write the key either: it is still absent after the scene
    // has been created.
    EXPECT_FALSE(game().store()->hasKey("Level_Select"));
    EXPECT_EQ(scene->getLevel(), 1);
    game().store()->setIntegerForKey("Level_Select", 4);
    EXPECT_EQ(replay()->getLevel(), 4);
}

TEST_F(GamePlay, CreatingTheSceneSpendsThePowerUps) {
    ASSERT_NE(start(), nullptr);
    const char* keys[] = {"ICOINX2", "IMAGNET", "IREBOUND", "IPLANE"};
    for (const char* key : keys) game().store()->setBoolForKey(key, true);
    GamePlayScene* scene = replay();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(GamePlayTestAccess(scene).getPowerUp().coinX2);
    EXPECT_TRUE(GamePlayTestAccess(scene).getPowerUp().magnet);
    EXPECT_TRUE(GamePlayTestAccess(scene).getPowerUp().rebound);
    EXPECT_TRUE(GamePlayTestAccess(scene).getPowerUp().plane);
    // Owning the rebound and having it in effect are two separate flags; at the start of a run
    // only the first is set.
    EXPECT_FALSE(GamePlayTestAccess(scene).getPowerUp().reboundActive);
    // The fallback is true, so a key that had been removed would fail here too: each must be
    // present and hold false.
    for (const char* key : keys) EXPECT_FALSE(game().store()->getBoolForKey(key, true)) << key;

    // A second run without a visit to the shop has none.
    scene = replay();
    EXPECT_FALSE(GamePlayTestAccess(scene).getPowerUp().coinX2 || GamePlayTestAccess(scene).getPowerUp().magnet ||
                 GamePlayTestAccess(scene).getPowerUp().rebound || GamePlayTestAccess(scene).getPowerUp().plane);
}

TEST_F(GamePlay, TheWorldStaysStillForHalfASecondThenTheFigureFalls) {
    GamePlayScene* scene = start();
    ASSERT_NE(scene, nullptr);
    // Fixes the number of parts before body 0 is read further down.
    ASSERT_EQ(scene->getCharacterBodies().size(), 13u);
    std::vector<b2Vec2> still = bodyPositions(scene);
    EXPECT_FLOAT_EQ(scene->getElapsedTime(), 0.0f);

    game().step(29);  // 0.483 s
    EXPECT_FALSE(scene->isStarted());
    EXPECT_TRUE(samePositions(bodyPositions(scene), still));
    EXPECT_FLOAT_EQ(scene->getElapsedTime(), 0.0f);

    // 31 frames in all, about 0.517 s, which is just past the half second.
    game().step(2);  // the delayed start has run
    EXPECT_TRUE(scene->isStarted());
    game().step(30);
    // Thirty frames after the start make about half a second of running; the bound of 0.4 s on the
    // timer leaves room for the frame in which the start falls.
    EXPECT_LT(scene->getCharacterBodies()[0]->GetPosition().y, still[0].y);
    EXPECT_GT(scene->getElapsedTime(), 0.4f);
    // Under gravity (0, -24) only.
    EXPECT_EQ(scene->getWorld()->gravity(), b2Vec2(0.0f, -24.0f));
}

TEST_F(GamePlay, ContactsReachTheSceneThroughItsListener) {
    GamePlayScene* scene = start();
    ASSERT_NE(scene, nullptr);
    // An edge 200 points under the figure's feet stands in for the bottom strip.
    b2BodyDef def;
    // A default body definition is static, so the edge stays in place when the figure lands on it.
    b2Body* ground = scene->getWorld()->createBody(def);
    b2EdgeShape edge;
    // Box2D works in metres, at 32 points each: 1340 points are 41.875 m, and the edge runs from 0
    // to 40 m, or 1280 points.
    edge.SetTwoSided(b2Vec2(0.0f, 1340.0f / 32.0f), b2Vec2(40.0f, 1340.0f / 32.0f));
    ground->CreateFixture(&edge, 0.0f);
    // Still inside the half second in which the world stands, so nothing can have touched the
    // edge.
    game().stepSeconds(0.4f);
    EXPECT_EQ(GamePlayTestAccess(scene).getGameOverCalls(), 0);
    // 200 points are 6.25 m; falling from rest at 24 m/s² takes sqrt(2 * 6.25 / 24), about 0.72 s,
    // so two seconds cover the rest of the delay and the fall.
    game().stepSeconds(2.0f);
    // A lower bound, since more than one part may land in that time.
    EXPECT_GE(GamePlayTestAccess(scene).getGameOverCalls(), 1);
}

TEST_F(GamePlay, TheCameraLooksAtTheHead) {
    GamePlayScene* scene = start();
    ASSERT_NE(scene, nullptr);
    // Head built at (350 - 4, 1600): 300 points from the left, lifted above mid-height.
    EXPECT_EQ(scene->getWorldContainer()->getPosition(), engine::Vec2(-46.0f, -1280.0f));
    EXPECT_EQ(scene->getWorldContainer()->getLocalZOrder(), GamePlayScene::kZWorld);
}

TEST_F(GamePlay, DisplayLayering) {
    GamePlayScene* scene = start();
    ASSERT_NE(scene, nullptr);
    auto* batch = game().find<engine::SpriteBatchNode>();
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getParent(), scene->getWorldContainer());
    EXPECT_EQ(batch->getLocalZOrder(), 4);
    EXPECT_EQ(batch->getCapacity(), 29u);
    EXPECT_FALSE(batch->getTexture()->isEmpty());

    CoinLayer* panel = scene->getCoinLayer();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), scene);
    EXPECT_EQ(panel->getLocalZOrder(), 500);
    EXPECT_EQ(panel->getContentSize(), engine::Size(165.0f, 55.0f));
    // Placed by its centre at (0.72 W, 0.92 H).
    engine::Rect box = panel->getBoundingBox();
    // The box's middle is checked rather than the node's position, so the result does not depend
    // on the anchor: 0.72 * 1136 = 817.92 across and 0.92 * 640 = 588.8 up.
    EXPECT_FLOAT_EQ(box.getMidX(), 0.72f * 1136.0f);
    EXPECT_FLOAT_EQ(box.getMidY(), 0.92f * 640.0f);
}

TEST_F(GamePlay, TimerReadsZeroUntilTheStartThenCountsWholeSeconds) {
    GamePlayScene* scene = start();
    ASSERT_NE(scene, nullptr);
    engine::Label* label = GamePlayTestAccess(scene).getTimeLabel();
    ASSERT_NE(label, nullptr);
    // The still first frame replaced "Locked".
    EXPECT_EQ(label->getString(), "0s");
    EXPECT_EQ(label->getFontSize(), 32.0f);
    EXPECT_EQ(label->getTextColor(), engine::Color4B(0, 0, 0, 255));
    // Anchored at the middle of its left edge, the text grows to the right as the seconds gain
    // digits.
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
    // On the plate, top right.
    engine::Node* plate = label->getParent();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->getParent(), scene);
    EXPECT_EQ(plate->getLocalZOrder(), 500);
    EXPECT_EQ(plate->getPosition(), engine::Vec2(0.95f * 1136.0f, 0.92f * 640.0f));
    // The label is a child of the plate, so its position is in the plate's own space, as fractions
    // of the plate's size.
    EXPECT_EQ(label->getPosition(), engine::Vec2(0.28f * plate->getContentSize().width,
                                                 0.5f * plate->getContentSize().height));
    game().step(29);
    EXPECT_EQ(label->getString(), "0s");
    game().step(2 + 90);  // 1.5 s of running
    // The cast drops the fraction. Near 1.5 s the reading is far from a whole second on both
    // sides, so a frame more or less cannot change the "1s" expected next.
    EXPECT_EQ(label->getString(), std::to_string(int(scene->getElapsedTime())) + "s");
    EXPECT_EQ(label->getString(), "1s");
}

TEST_F(GamePlay, GameplayMusicLoops) {
    ASSERT_NE(start(), nullptr);
    // Comparing the whole list also proves that no other track was started.
    EXPECT_EQ(game().musicStarted(), std::vector<std::string>{"sound/gameplay_loop.mp3"});
    std::vector<std::string> calls = game().audioCalls();
    // rfind with position 0 tests for a prefix. This one matches looping and single plays alike,
    // so the check below can tell them apart.
    auto music = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
        return call.rfind("music", 0) == 0;
    });
    ASSERT_NE(music, calls.end());
    EXPECT_EQ(music->rfind("music /", 0), 0u) << *music;  // looping, not "music-once"
}

TEST_F(GamePlay, ThePauseButtonWorksBeforeTheStart) {
    GamePlayScene* scene = start();
    ASSERT_NE(scene, nullptr);
    auto* button = game().find<engine::MenuItemImage>();
    ASSERT_NE(button, nullptr);
    engine::Size size = button->getContentSize();
    // With an empty size the expected position below would shrink to (0, 640) and prove nothing
    // about the image.
    ASSERT_GT(size.width, 0.0f);
    EXPECT_EQ(button->getPosition(), engine::Vec2(0.6f * size.width, 640.0f - 0.6f * size.height));
    EXPECT_EQ(button->getParent()->getLocalZOrder(), GamePlayScene::kZPauseMenu);

    game().tap(button->getPosition());
    game().step(1);
    EXPECT_TRUE(scene->isPaused());
    EXPECT_FALSE(scene->isStarted());
    // The back key while paused, and a second tap, add nothing.
    game().pressBack();
    game().step(1);
    game().tap(button->getPosition());
    game().step(1);
    EXPECT_EQ(childrenAt(scene, GamePlayScene::kZPopup), 1);
}

TEST_F(GamePlay, TwoPauseRequestsAddOnePopup) {
    GamePlayScene* scene = start();
    ASSERT_NE(scene, nullptr);
    // Past the half-second delay, so the world is moving and its standing still later can only
    // come from the pause.
    game().stepSeconds(1.0f);
    game().pressBack();
    game().step(1);
    EXPECT_TRUE(scene->isPaused());
    EXPECT_EQ(childrenAt(scene, GamePlayScene::kZPopup), 1);
    float paused = scene->getElapsedTime();
    std::vector<b2Vec2> still = bodyPositions(scene);

    game().pressBack();
    // A whole second of frames: a running loop would have moved both the timer and the figure. The
    // second back key must therefore neither add a popup nor resume the run.
    game().step(60);
    EXPECT_EQ(childrenAt(scene, GamePlayScene::kZPopup), 1);
    // The frame loop does nothing while paused.
    EXPECT_FLOAT_EQ(scene->getElapsedTime(), paused);
    EXPECT_TRUE(samePositions(bodyPositions(scene), still));
}

TEST_F(GamePlay, KeysOtherThanBackDoNothing) {
    GamePlayScene* scene = start();
    ASSERT_NE(scene, nullptr);
    game().stepSeconds(1.0f);
    // The total number of children is compared, so an addition at any z order would show.
    size_t children = scene->getChildrenCount();
    for (engine::KeyCode key : {engine::KeyCode::A, engine::KeyCode::Enter, engine::KeyCode::Menu}) {
        game().pressKey(key);
        game().step(1);
    }
    EXPECT_FALSE(scene->isPaused());
    EXPECT_EQ(scene->getChildrenCount(), children);
}

TEST_F(GamePlay, TheFigureWearsTheWornHat) {
    ASSERT_NE(start(), nullptr);
    // Chosen after the launch and before the replay, because the figure takes its images when its
    // scene is created.
    Common::selectHat(3);
    GamePlayScene* scene = replay();
    ASSERT_NE(scene, nullptr);
    const std::vector<b2Body*>& parts = scene->getCharacterBodies();
    ASSERT_EQ(parts.size(), 13u);
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    // Bodies and part images share one order: index i names the same part in both.
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string file = std::string("hero/3/") + Ragdoll::partImage(i);
        const engine::Sprite* sprite = BodySync::spriteOf(parts[i]);
        ASSERT_NE(sprite, nullptr) << file;
        // Textures are compared by pointer, so the sprite must use the very texture cached under
        // that file name.
        EXPECT_EQ(sprite->getTexture(), cache->getTextureForKey(file)) << file;
        EXPECT_NE(sprite->getTexture(), cache->getTextureForKey(std::string("hero/1/") + Ragdoll::partImage(i)));
    }
}

TEST_F(GamePlay, RunBalanceStartsFromTheStore) {
    ASSERT_NE(start(), nullptr);
    game().store()->setIntegerForKey("C_COIN", 250);
    GamePlayScene* scene = replay();
    EXPECT_EQ(scene->getCoins(), 250);
    // The coins of the run are counted apart from the balance, so a stored 250 leaves them at
    // zero.
    EXPECT_EQ(GamePlayTestAccess(scene).getRunCoins(), 0);
    // The panel shows the stored balance beside the coin icon.
    engine::Label* balance = scene->getCoinLayer()->getBalanceLabel();
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->getString(), "250");
    EXPECT_EQ(balance->getTextColor(), engine::Color4B(40, 40, 40, 255));
    EXPECT_EQ(balance->getFontSize(), 40.0f);
    // The icon must be the panel's first child; the cast gives null for a node of another type,
    // which the next check catches.
    auto* icon = dynamic_cast<engine::Sprite*>(scene->getCoinLayer()->getChildren().front());
    ASSERT_NE(icon, nullptr);
    engine::Size iconSize = icon->getContentSize();
    EXPECT_EQ(icon->getBoundingBox().origin, engine::Vec2(0.0f, 0.0f));
    // 27.5 is half the panel's height of 55, and the text starts 6 points to the right of the
    // icon.
    EXPECT_EQ(balance->getPosition(), engine::Vec2(iconSize.width + 6.0f, 27.5f));

    game().store()->setIntegerForKey("C_COIN", 7);
    // The panel reads the store again and changes the same label, so the pointer taken earlier
    // still shows the result.
    scene->getCoinLayer()->updateCoin();
    EXPECT_EQ(balance->getString(), "7");
}

}  // namespace

}  // namespace vandrell
