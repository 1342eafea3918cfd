// SPDX-License-Identifier: MIT
// The editor through its touch path, as a person uses it: a row built with taps and drags,
// a refused placement said on screen, undo and redo, a long press; saved only after the
// pilot's check; the saved file read back by the game's level reader and won by the pilot.
#include "editor/EditorScene.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/ChosenCity.h"
#include "editor/EditorSession.h"
#include "editor/RowCheck.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "harness/GameTest.h"
#include "pilot/Pilot.h"
#include "pilot/PilotEyes.h"
#include "play/CityFile.h"
#include "play/CityLibrary.h"
#include "play/GamePlayScene.h"
#include "play/LevelLayout.h"

namespace vandrell {

namespace {

class EditorSceneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        EditorSession::reset();
        game().setOption("scene", "editor");
        ASSERT_TRUE(game().launch());
        game().step(2);
    }
    EditorScene* editor() { return game().find<EditorScene>(); }
    EditorSession& session() { return EditorSession::get(); }

    void tapAt(const engine::Vec2& at) {
        game().tap(at);
        game().step(2);
    }
    void tapRow(double posx, double posy) { tapAt(editor()->screenPointOf(posx, posy)); }
    void tapButton(const std::string& name) { tapAt(EditorScene::buttonAt(name)); }
    void tapPalette(int type) {
        const auto& types = EditorScene::paletteTypes();
        tapAt(EditorScene::paletteItemAt(int(std::find(types.begin(), types.end(), type) -
                                             types.begin())));
    }
    void drag(const engine::Vec2& from, const engine::Vec2& to) {
        game().touchDown(from.x, from.y);
        game().step(1);
        for (int i = 1; i <= 6; ++i) {
            const engine::Vec2 p = from + (to - from) * (float(i) / 6.0f);
            game().touchMove(p.x, p.y);
            game().step(1);
        }
        game().touchUp(to.x, to.y);
        game().step(2);
    }
    std::vector<double> xs() const {
        std::vector<double> out;
        for (const RowTower& t : EditorSession::get().row().towers) out.push_back(t.posx);
        return out;
    }
};

}  // namespace

// Coin patterns of the row's own: placed from the palette, refused past the finish, tapped to
// select, their pattern and height changed, dragged, undone and deleted.
TEST_F(EditorSceneTest, CoinPatternsArePlacedChangedAndMovedByTouch) {
    ASSERT_NE(editor(), nullptr);
    const auto coins = [this] { return session().row().coins; };
    tapPalette(EditorScene::kCoinsItem);
    tapRow(5, 7);
    tapRow(11.5, 12.5);  // above the finish, which a tap would grab
    EXPECT_NE(editor()->message().find("lie at or past the finish"), std::string::npos)
        << editor()->message();
    tapPalette(EditorScene::kCoinsItem);
    ASSERT_EQ(coins(), (std::vector<RowCoins>{{1, 5, 7}}));
    tapRow(5.1, 7.1);
    EXPECT_EQ(session().selectedCoins, 0);
    tapButton("Path");
    tapButton("Up");
    EXPECT_EQ(coins(), (std::vector<RowCoins>{{2, 5, 7.5}}));
    drag(editor()->screenPointOf(5.1, 7.6), editor()->screenPointOf(7.1, 7.6));
    EXPECT_EQ(coins(), (std::vector<RowCoins>{{2, 7, 7.5}})) << editor()->message();
    tapButton("Undo");
    EXPECT_EQ(coins(), (std::vector<RowCoins>{{2, 5, 7.5}}));
    tapRow(5.1, 7.6);
    tapButton("Delete");
    EXPECT_TRUE(coins().empty());
    EXPECT_EQ(xs(), (std::vector<double>{4, 6.5, 9}));
}

TEST_F(EditorSceneTest, ARowBuiltByTouchIsCheckedSavedReadBackAndWon) {
    ASSERT_NE(editor(), nullptr);
    ASSERT_EQ(xs(), (std::vector<double>{4, 6.5, 9}));
    drag(editor()->screenPointOf(12, 2), editor()->screenPointOf(17, 2));
    EXPECT_EQ(session().row().finishX, 17);
    tapPalette(3);
    tapRow(11.5, 1);
    tapRow(10, 1);  // too close to the tower at 9
    EXPECT_NE(editor()->message().find("too close to tower"), std::string::npos)
        << editor()->message();
    tapRow(14, 1);
    tapPalette(3);  // put down
    EXPECT_EQ(xs(), (std::vector<double>{4, 6.5, 9, 11.5, 14}));
    drag(editor()->screenPointOf(14, 1), editor()->screenPointOf(14.5, 1));
    EXPECT_EQ(xs().back(), 14.5);
    tapButton("Undo");
    EXPECT_EQ(xs().back(), 14);
    tapButton("Redo");
    EXPECT_EQ(xs().back(), 14.5);
    // A long press removes the tower under the finger; undo brings it back.
    const engine::Vec2 press = editor()->screenPointOf(11.5, 1);
    game().touchDown(press.x, press.y);
    game().stepSeconds(EditorScene::kLongPressSeconds + 0.1f);
    game().touchUp(press.x, press.y);
    game().step(2);
    EXPECT_EQ(xs(), (std::vector<double>{4, 6.5, 9, 14.5}));
    tapButton("Undo");
    EXPECT_EQ(xs(), (std::vector<double>{4, 6.5, 9, 11.5, 14.5}));

    tapButton("Save");
    EXPECT_NE(editor()->message().find("check the row first"), std::string::npos);
    EXPECT_TRUE(CityLibrary::list().empty());
    tapButton("Check");
    for (int i = 0; i < 60 * 60 && (session().isChecking() || !editor()); ++i) game().step(1);
    ASSERT_NE(editor(), nullptr);
    const RowCheck::Summary* check = session().checkOfRow();
    ASSERT_NE(check, nullptr);
    EXPECT_GE(check->won, CityLibrary::kMinWins) << check->text();
    tapButton("Save");
    const std::vector<SavedCity> saved = CityLibrary::list();
    ASSERT_EQ(saved.size(), 1u) << editor()->message();

    // The game's level reader takes the saved file as it takes level.plist.
    const engine::ValueMap file = engine::FileUtils::getInstance()->getValueMapFromFile(saved[0].path);
    ASSERT_TRUE(LevelLayout::build(file, 1).isValid());
    CityRow back;
    ASSERT_FALSE(CityFile::fromLevelFile(file, back));
    EXPECT_EQ(back, session().row());
    ChosenCity::choose(file, saved[0].bestKey, back.name);
    engine::Application::getInstance()->setLaunchOption("seed", "0");
    engine::Director::getInstance()->replaceScene(GamePlayScene::createScene());
    Pilot pilot(RowCheck::errorSeedFor(back, 0));
    GamePlayScene* run = nullptr;
    for (int i = 0; i < 60 * 120; ++i) {
        run = PilotEyes::runOnScreen();
        if (!run || run->hasWon() || run->hasLost()) break;
        pilot.play(PilotEyes::look(*run), GameHarness::kFrame);
        game().step(1);
    }
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->hasWon());
}

}  // namespace vandrell
