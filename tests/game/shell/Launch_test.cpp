// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Common.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "harness/GameTest.h"
#include "play/CollisionImages.h"
#include "play/GamePlayScene.h"
#include "screens/MainMenuScene.h"
#include "shell/AppDelegate.h"

namespace vandrell {

namespace {

// Starts the whole game through the GameTest harness and checks what a launch leaves behind:
// stored defaults, view settings, decoded images, preloaded sounds and the first scene. A test
// prepares its options, resource root or settings file before it calls launch(), then reads the
// store, the scene and the recorded logs, traces and audio calls. Where an earlier launch would
// blur the counts, clearRecords() empties those records first. Other tests cover missing or
// damaged images, edited settings and the loss and return of focus.
class Launch : public GameTest {};

TEST_F(Launch, FreshInstallWritesTheDefaultsAndFlushesOnce) {
    ASSERT_TRUE(game().launch());
    // The fallbacks passed here differ from the expected values, so a key that was not stored
    // fails the test.
    EXPECT_TRUE(game().store()->getBoolForKey("FirstOpenApp", false));
    EXPECT_EQ(game().store()->getIntegerForKey("C_COIN", 0), 100);
    EXPECT_EQ(game().countTraces("store flushed"), 1);
    // Flushed, so already on disk.
    std::string file = game().storeFile();
    EXPECT_NE(file.find("bool FirstOpenApp=true"), std::string::npos) << file;
    EXPECT_NE(file.find("int C_COIN=100"), std::string::npos) << file;
    game().step(60);
    EXPECT_EQ(game().countTraces("store flushed"), 1);
}

TEST_F(Launch, LaterLaunchesKeepTheBalanceAndLostDefaultsComeBack) {
    ASSERT_TRUE(game().launch());
    game().store()->setIntegerForKey("C_COIN", 35);
    // From here the flush count covers the second launch alone; a store that already has its
    // defaults needs no write.
    game().clearRecords();
    ASSERT_TRUE(game().relaunch());
    EXPECT_EQ(game().store()->getIntegerForKey("C_COIN", 0), 35);
    EXPECT_EQ(game().countTraces("store flushed"), 0);

    game().shutdown();
    // Removed only after the shutdown, so a running game cannot write the file back. The next
    // launch then finds no settings and counts as a first one.
    std::filesystem::remove(game().dataDir() / "settings.txt");
    ASSERT_TRUE(game().launch());
    EXPECT_EQ(game().store()->getIntegerForKey("C_COIN", 0), 100);
    EXPECT_TRUE(game().store()->getBoolForKey("FirstOpenApp", false));
}

TEST_F(Launch, ViewAndSearchPaths) {
    ASSERT_TRUE(game().launch());
    engine::Director* director = engine::Director::getInstance();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(director->getVisibleSize().width, 1136.0f);
    EXPECT_EQ(director->getVisibleSize().height, 640.0f);
    // The order is compared as well, not just the three names.
    EXPECT_EQ(director->getFileUtils()->getSearchPaths(),
              (std::vector<std::string>{"res", "fonts", "data"}));
    // The writable path is the one debug line of the launch.
    std::string dir = game().dataDir().string() + "/";
    EXPECT_NE(std::find(game().logs().begin(), game().logs().end(), "debug: " + dir),
              game().logs().end());
}

// Kept in their compact form: every pixel the colour of the decoded file's pixel, in a small
// part of its bytes.
TEST_F(Launch, DecodesTenCollisionImagesTheLastOneTower13s) {
    ASSERT_TRUE(game().launch());
    std::vector<engine::RefPtr<CollisionImage>> images = CollisionImages::get();
    ASSERT_EQ(images.size(), 10u);
    // Shared with the application object, not copied.
    EXPECT_EQ(images[0].get(), game().app()->getImageTrees()[0].get());
    // Positions and tower numbers part at the end: image 9 belongs to tower 13.
    const int towers[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 13};
    for (size_t i = 0; i < images.size(); ++i) {
        engine::Image expected;
        // Decoded afresh through the search paths, which the launch has set up.
        ASSERT_TRUE(expected.initWithImageFile("tower/" + std::to_string(towers[i]) + " copy.png"));
        ASSERT_FALSE(images[i]->isEmpty()) << i;
        EXPECT_EQ(images[i]->getWidth(), expected.getWidth()) << i;
        EXPECT_EQ(images[i]->getHeight(), expected.getHeight()) << i;
        // At most a sixteenth of the decoded size: a picture of 160000 bytes may keep 10000.
        EXPECT_LE(images[i]->getByteSize() * 16, expected.getDataLen()) << i;
        // Counted and checked once, so a wrong image gives one failure instead of one for each
        // pixel.
        int differing = 0;
        for (int y = 0; y < expected.getHeight(); ++y) {
            for (int x = 0; x < expected.getWidth(); ++x) {
                differing += images[i]->colorOfPixel(size_t(x), size_t(y)) !=
                             expected.getPixelColor(x, y);
            }
        }
        EXPECT_EQ(differing, 0) << i;
    }
}

TEST_F(Launch, PreloadsTheTowerAndFinishTextures) {
    ASSERT_TRUE(game().launch());
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    std::vector<std::string> files;
    for (int n = 1; n <= 8; ++n) files.push_back("finish/" + std::to_string(n) + ".png");
    // The tower numbers jump from 8 to 13, like those of the collision images.
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 13}) files.push_back("tower/" + std::to_string(n) + ".png");
    for (const std::string& file : files) {
        engine::Texture2D* texture = cache->getTextureForKey(file);
        ASSERT_NE(texture, nullptr) << file;
        EXPECT_FALSE(texture->isEmpty()) << file;
    }
}

TEST_F(Launch, PreloadsTheEightSoundsInOrder) {
    ASSERT_TRUE(game().launch());
    const char* sounds[] = {"button_1", "coin_collect", "die", "over_loop", "gameplay_loop",
                            "menu_loop", "rope_throw", "win"};
    std::vector<std::string> preloads;
    for (const std::string& call : game().audioCalls()) {
        // Other audio calls are left out, so the order checked is that of the preloads among
        // themselves.
        if (call.rfind("preload ", 0) == 0) preloads.push_back(call);
    }
    ASSERT_EQ(preloads.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        // Only the end of the path is compared, because its start depends on the resource root.
        std::string tail = "/sound/" + std::string(sounds[i]) + ".mp3";
        EXPECT_EQ(preloads[i].substr(preloads[i].size() - tail.size()), tail) << preloads[i];
    }
}

TEST_F(Launch, MissingCollisionImagesStayEmptyAndTheLaunchGoesOn) {
    // Only the level file: without it there is no level to play at all.
    std::filesystem::path empty = game().dataDir() / "no-resources";
    std::filesystem::create_directories(empty / "data");
    std::filesystem::copy_file(std::filesystem::path(VANDRELL_TEST_RESOURCE_ROOT) / "data" /
                                   "level.plist",
                               empty / "data" / "level.plist");
    // Has to come before launch(), which reads the images from this root.
    game().setResourceRoot(empty.string());
    ASSERT_TRUE(game().launch());
    // The ten places remain although nothing could be decoded, so a tower's index still finds its
    // own entry.
    ASSERT_EQ(CollisionImages::get().size(), 10u);
    for (const auto& image : CollisionImages::get()) EXPECT_TRUE(image->isEmpty());
    game().step(60);
    EXPECT_NE(game().find<MainMenuScene>(), nullptr);
    // A run is tried as well, because it has to play on with the empty images.
    engine::Director::getInstance()->replaceScene(GamePlayScene::createScene());
    game().step(60);
    EXPECT_NE(game().find<GamePlayScene>(), nullptr);
}

// The files decoded side by side at launch: a damaged one among them is warned about once,
// by name, in load order, and leaves only its own image or texture empty.
TEST_F(Launch, DamagedFilesAmongThoseDecodedTogetherAreNamedInOrder) {
    namespace fs = std::filesystem;
    const fs::path root = game().dataDir() / "damaged-resources";
    fs::copy(VANDRELL_TEST_RESOURCE_ROOT, root, fs::copy_options::recursive);
    // Two kinds of damage: this file keeps its first 100 bytes and then breaks off, the next one
    // holds 5000 bytes that are no picture at all. Working on a copy keeps the shared resources as
    // they were.
    fs::resize_file(root / "res" / "tower" / "3 copy.png", 100);
    std::ofstream(root / "res" / "finish" / "4.png", std::ios::binary | std::ios::trunc)
        << std::string(5000, '\x42');
    game().setResourceRoot(root.string());
    ASSERT_TRUE(game().launch());

    const auto& images = CollisionImages::get();
    ASSERT_EQ(images.size(), 10u);
    // Position 3 is tower 3, so only that entry may be empty.
    for (size_t i = 0; i < images.size(); ++i) EXPECT_EQ(images[i]->isEmpty(), i == 3) << i;
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    EXPECT_TRUE(cache->getTextureForKey("finish/4.png")->isEmpty());
    EXPECT_FALSE(cache->getTextureForKey("finish/5.png")->isEmpty());
    // Takes one entry for each log line that holds a name, so the final comparison covers number
    // and order together.
    std::vector<std::string> named;
    for (const std::string& line : game().logs()) {
        for (const char* file : {"tower/3 copy.png", "finish/4.png"}) {
            if (line.find(file) != std::string::npos) named.push_back(file);
        }
    }
    EXPECT_EQ(named, (std::vector<std::string>{"tower/3 copy.png", "finish/4.png"}));
}

TEST_F(Launch, BackgroundStopsTheFrameLoopAndTouchesNothingElse) {
    game().setOption("scene", "gameplay");
    ASSERT_TRUE(game().launch());
    game().stepSeconds(1.0f);
    auto* scene = game().find<GamePlayScene>();
    ASSERT_NE(scene, nullptr);
    float before = scene->getElapsedTime();
    size_t audioBefore = game().audioCalls().size();
    // Brings the file up to date first; otherwise the later save could write changes the run
    // itself had made, and they would look like the focus handlers' work.
    game().store()->saveIfDirty();
    const std::string storeBefore = game().storeFile();
    ASSERT_FALSE(storeBefore.empty());

    game().sendFocus(false);
    // Two seconds' worth of steps that must not reach the scene; the single step after the focus
    // returns must.
    game().step(120);
    EXPECT_FLOAT_EQ(scene->getElapsedTime(), before);
    EXPECT_EQ(game().find<GamePlayScene>(), scene);
    game().sendFocus(true);
    game().step(1);
    EXPECT_GT(scene->getElapsedTime(), before);
    // Music and effects were left alone.
    EXPECT_EQ(game().audioCalls().size(), audioBefore);
    // So was the store: whatever the handlers wrote would be on disk after this save.
    game().store()->saveIfDirty();
    EXPECT_EQ(game().storeFile(), storeBefore);
}

TEST_F(Launch, TheMainMenuIsTheFirstScene) {
    ASSERT_TRUE(game().launch());
    EXPECT_NE(game().find<MainMenuScene>(), nullptr);
    EXPECT_EQ(game().find<GamePlayScene>(), nullptr);
    EXPECT_EQ(game().countTraces("scene replaced menu"), 1);
}

TEST_F(Launch, HostOptionsReachTheScene) {
    // Options are given as text and have to be set before launch().
    game().setOption("seed", "7");
    game().setOption("level", "3");
    game().setOption("scene", "gameplay");
    ASSERT_TRUE(game().launch());
    auto* scene = game().find<GamePlayScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getSeed(), 7);
    EXPECT_EQ(scene->getLevel(), 3);
    // --scene: the host runs the scene; the launch builds none of its own.
    EXPECT_EQ(game().countTraces("scene replaced gameplay"), 1);
}

TEST_F(Launch, WithoutSeedARunDrawsOneOfTwenty) {
    game().setOption("scene", "gameplay");
    for (int run = 0; run < 3; ++run) {
        // The first pass launches; the later ones relaunch the game still running from the pass
        // before. A drawn seed is at least 0 and below 20.
        ASSERT_TRUE(run == 0 ? game().launch() : game().relaunch());
        auto* scene = game().find<GamePlayScene>();
        ASSERT_NE(scene, nullptr);
        EXPECT_GE(scene->getSeed(), 0);
        EXPECT_LT(scene->getSeed(), 20);
    }
}

// An edited or damaged file may hold a level or hat the game has not got: the launch plays level
// 1 in hat 1's figure, says so once, and writes nothing back until the player chooses again.
TEST_F(Launch, StoredChoicesWithoutALevelOrArtReadAsTheFirstOnes) {
    const struct {
        int levelSelect, hatSelect;
        int level, hat;
        // One for each stored value the game cannot use: level 0 with hat 9 gives two, level 2
        // with hat -1 gives one.
        int warnings;
    } cases[] = {{0, 9, 1, 1, 2}, {-5, 0, 1, 1, 2}, {13, 5, 13, 5, 0}, {2, -1, 2, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.levelSelect) + ", " + std::to_string(c.hatSelect));
        const std::string stored = "bool FirstOpenApp=true\nint C_COIN=100\nint Level_Select=" +
                                   std::to_string(c.levelSelect) + "\nint hat_select=" +
                                   std::to_string(c.hatSelect) + "\n";
        // Rewritten for each case while no game is running: the one before was shut down at the
        // end of its pass.
        std::ofstream(game().dataDir() / "settings.txt") << stored;
        game().clearRecords();
        game().setOption("scene", "gameplay");
        ASSERT_TRUE(game().launch());
        auto* scene = game().find<GamePlayScene>();
        ASSERT_NE(scene, nullptr) << "the run was refused";
        EXPECT_EQ(scene->getLevel(), c.level);
        EXPECT_EQ(Common::hatSelect(), c.hat);
        // The physics body carries its sprite as an integer, so the cast has to name the type that
        // was stored there.
        const auto* head = reinterpret_cast<engine::Sprite*>(scene->getHead()->GetUserData().pointer);
        EXPECT_GT(head->getContentSize().width, 0.0f) << "the figure has no head";
        int warnings = 0;
        for (const std::string& line : game().logs()) {
            warnings += line.rfind("warning: stored ", 0) == 0;
        }
        EXPECT_EQ(warnings, c.warnings);
        game().step(120);
        // Shut down before the file is read, so it shows what the whole run left. The unusable
        // values must still be there, not the first level and hat played in their place.
        game().shutdown();
        EXPECT_NE(game().storeFile().find("int Level_Select=" + std::to_string(c.levelSelect)),
                  std::string::npos);
        EXPECT_NE(game().storeFile().find("int hat_select=" + std::to_string(c.hatSelect)),
                  std::string::npos);
    }
}

}  // namespace

}  // namespace vandrell
