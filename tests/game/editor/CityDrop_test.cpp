// SPDX-License-Identifier: MIT
// A city file dropped on the window, through the engine's input path: refused with its
// message over the screen and nothing changed; else checked by the pilot as --import checks,
// listed when won, and shown in the editor with the check either way.
#include "editor/CityDrop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/Notice.h"
#include "editor/EditorScene.h"
#include "editor/EditorSession.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "harness/GameTest.h"
#include "play/CityLibrary.h"
#include "play/GamePlayScene.h"

namespace vandrell {

namespace fs = std::filesystem;

namespace {

std::string rowFile(const std::string& secondX, const std::string& finishX) {
    return "<plist><dict><key>name</key><string>Dropped</string><key>level_2</key><array>"
           "<dict><key>type</key><integer>2</integer><key>posx</key><integer>4</integer></dict>"
           "<dict><key>type</key><integer>1</integer><key>posx</key><integer>" +
           secondX + "</integer></dict><dict><key>type</key><integer>13</integer>"
           "<key>posx</key><integer>" +
           finishX + "</integer></dict></array></dict></plist>";
}

class CityDropTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        EditorSession::reset();
        ASSERT_TRUE(game().launch());
        game().step(2);
        fs::create_directories(in());
        std::ofstream(in() / "bad.plist") << "<plist><dict><key>level_2</key><string>x</string>"
                                             "</dict></plist>";
        std::ofstream(in() / "far.plist") << rowFile("60", "63");
        std::ofstream(in() / "good.plist") << rowFile("7", "10");
    }
    fs::path in() { return game().dataDir() / "in"; }
    std::string notice() const {
        engine::Label* label = Notice::showing();
        return label ? label->getString() : "";
    }
    // Drops the file and plays on until the editor shows (false if it never does).
    bool dropAndWaitForTheEditor(const std::string& name) {
        game().dropFile((in() / name).string());
        for (int i = 0; i < 60 * 60; ++i) {
            game().step(1);
            if (game().find<EditorScene>()) return true;
        }
        return false;
    }
};

}  // namespace

TEST_F(CityDropTest, ARefusedFileSaysWhyOverTheScreenAndChangesNothing) {
    struct Case {
        const char* file;
        bool duringARun;
        std::string says;
    } cases[] = {
        {"bad.plist", false, "not imported: level_2 is not a list of towers"},
        {"missing.plist", false,
         "not imported: " + (in() / "missing.plist").string() + " is not a file that can be read"},
        {"good.plist", true, "not imported: drop it again when the run is over"},
    };
    const uint64_t row = EditorSession::get().row().fingerprint();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.duringARun) {
            engine::Director::getInstance()->replaceScene(GamePlayScene::createScene());
            game().step(2);
        }
        ASSERT_TRUE(game().store()->flush());
        const std::string settings = game().storeFile();
        engine::Scene* scene = game().runningScene();
        game().dropFile((in() / c.file).string());
        game().step(2);
        EXPECT_EQ(notice(), c.says);
        EXPECT_EQ(game().runningScene(), scene);
        EXPECT_FALSE(fs::exists(game().dataDir() / "cities"));
        EXPECT_EQ(EditorSession::get().row().fingerprint(), row);
        EXPECT_EQ(game().storeFile(), settings);
    }
    game().stepSeconds(Notice::kSeconds + 0.5f);
    EXPECT_EQ(Notice::showing(), nullptr);
}

// Won: listed, and the editor shows it with the verdict (undo gives the row before back).
// Lost: shown the same way to be mended, and not listed.
TEST_F(CityDropTest, ACheckedFileOpensInTheEditorAndIsListedOnlyWhenWon) {
    const CityRow before = EditorSession::get().row();
    ASSERT_TRUE(dropAndWaitForTheEditor("good.plist"));
    EditorSession& session = EditorSession::get();
    EXPECT_EQ(session.row().name, "Dropped");
    EXPECT_EQ(session.message.rfind("imported Dropped: pilot won 20 of 20", 0), 0u)
        << session.message;
    ASSERT_NE(session.checkOfRow(), nullptr);
    EXPECT_EQ(session.checkOfRow()->won, 20);
    ASSERT_EQ(CityLibrary::list().size(), 1u);
    EXPECT_EQ(CityLibrary::list()[0].row.fingerprint(), session.row().fingerprint());

    ASSERT_TRUE(dropAndWaitForTheEditor("far.plist"));
    EXPECT_EQ(session.message.rfind("not imported: the pilot won 0 of 20", 0), 0u)
        << session.message;
    ASSERT_NE(session.checkOfRow(), nullptr);
    EXPECT_EQ(session.checkOfRow()->worstTower, 0);
    EXPECT_EQ(CityLibrary::list().size(), 1u);
    EXPECT_TRUE(session.undo());
    EXPECT_TRUE(session.undo());
    EXPECT_EQ(session.row().fingerprint(), before.fingerprint());
}

}  // namespace vandrell
