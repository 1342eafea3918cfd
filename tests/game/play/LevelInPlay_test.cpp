// SPDX-License-Identifier: MIT
// The level file as the gameplay scene lays it out, and levels it refuses to start.

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "play/PlayTest.h"

namespace vandrell {

namespace {

class LevelInPlay : public PlayTest {
protected:
    // level_2 and level_12 can be played; level_3 has no finish; level_11 is missing.
    void useMixedLevels() {
        useLevels({
            {"level_2", {{0, 0, 0}, {1, 5, 0}, {13, 10, 0}}},
            {"level_3", {{0, 0, 0}, {2, 4, 0}}},
            {"level_12", {{4, 3, 0}, {13, 6, 0}}},
        });
    }

    int countLogs(const std::string& prefix, const std::string& needle) {
        int n = 0;
        for (const std::string& line : game().logs()) {
            n += line.rfind(prefix, 0) == 0 && line.find(needle) != std::string::npos;
        }
        return n;
    }

    // Asks for a run of level as the shop's play button does; the scene that runs afterwards.
    engine::Scene* playLevel(int level) {
        game().store()->setIntegerForKey("Level_Select", level);
        engine::Director::getInstance()->replaceScene(GamePlayScene::createScene());
        game().step(1);
        return game().runningScene();
    }
};

TEST_F(LevelInPlay, TheRowIsPlayedTwiceAndEndsWithTheFinish) {
    useMixedLevels();
    ASSERT_TRUE(game().launch());
    GamePlayScene* scene = game().find<GamePlayScene>();
    ASSERT_NE(scene, nullptr);
    std::vector<float> xs;
    std::vector<int> types;
    for (const auto& tree : scene->getTrees()) {
        xs.push_back(tree->position.x);
        types.push_back(tree->type);
        EXPECT_EQ(tree->position.y, 20.0f);
        EXPECT_EQ(tree->origin, tree->position);
    }
    EXPECT_EQ(xs, (std::vector<float>{0, 550, 810, 1360, 1910}));
    EXPECT_EQ(types, (std::vector<int>{0, 1, 0, 1, 13}));
    engine::Sprite* marker = scene->getRedArea();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getPosition(), engine::Vec2(1610.0f, 20.0f));
    EXPECT_EQ(marker->getParent(), scene->getWorldContainer());
    EXPECT_EQ(marker->getLocalZOrder(), 4);
}

TEST_F(LevelInPlay, LevelsElevenAndTwelveBothPlayTheLastRow) {
    useMixedLevels();
    ASSERT_TRUE(game().launch());
    for (int level : {11, 12}) {
        auto* scene = dynamic_cast<GamePlayScene*>(playLevel(level)->getChildren().front());
        ASSERT_NE(scene, nullptr) << level;
        EXPECT_EQ(scene->getLevel(), level);
        ASSERT_EQ(scene->getTrees().size(), 3u);
        EXPECT_EQ(scene->getTrees().front()->type, 4);
        EXPECT_EQ(scene->getTrees().back()->position.x, 2 * 660.0f - 290.0f);
    }
}

// A level the file cannot lay out leaves the player where they were, with everything they
// had: the previous scene keeps running, its music plays on and the bought power-ups stay.
TEST_F(LevelInPlay, ALevelWithoutItsKeyOrItsFinishIsNotStarted) {
    useMixedLevels();
    ASSERT_TRUE(game().launch());
    engine::Scene* running = game().runningScene();
    const size_t musicBefore = game().musicStarted().size();
    const struct {
        int level;
        const char* says;
    } cases[] = {
        {10, "\"level_11\""},  // no such key
        {2, "no finish"},      // level_3's row has no type-13 entry
    };
    for (const auto& c : cases) {
        game().store()->setBoolForKey("IPLANE", true);
        game().store()->setBoolForKey("IREBOUND", true);
        EXPECT_EQ(playLevel(c.level), running) << c.level;
        EXPECT_EQ(countLogs("error:", c.says), 1) << c.level;
        EXPECT_EQ(countLogs("warning:", "level " + std::to_string(c.level) + " cannot be played"),
                  1);
        EXPECT_TRUE(game().store()->getBoolForKey("IPLANE", false));
        EXPECT_TRUE(game().store()->getBoolForKey("IREBOUND", false));
        EXPECT_EQ(game().musicStarted().size(), musicBefore);
    }
    // The running run goes on as before.
    game().step(60);
    EXPECT_EQ(game().runningScene(), running);
    EXPECT_TRUE(game().find<GamePlayScene>()->isStarted());
}

TEST_F(LevelInPlay, AFirstSceneThatCannotBeLaidOutIsNotRun) {
    useLevels({{"level_5", {{0, 0, 0}, {13, 3, 0}}}});
    EXPECT_FALSE(game().launch());  // no scene: the host reports it and ends
    EXPECT_EQ(game().runningScene(), nullptr);
    EXPECT_EQ(countLogs("error:", "\"level_2\""), 1);
    EXPECT_EQ(countLogs("warning:", "level 1 cannot be played; the run is not started"), 1);
    EXPECT_TRUE(game().musicStarted().empty());
}

}  // namespace

}  // namespace vandrell
