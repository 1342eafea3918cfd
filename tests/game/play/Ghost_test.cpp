// SPDX-License-Identifier: MIT
// The ghost of a level's best run: its file, the run that records it, its replay beside a
// later run (where it is, how it looks, that the player's run is untouched), its check, and
// what the win popup says of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/Common.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/StateHash.h"
#include "harness/GameTest.h"
#include "physics/BodySync.h"
#include "pilot/Autoplay.h"
#include "play/GamePlayScene.h"
#include "play/GhostFile.h"
#include "play/GhostRun.h"
#include "popups/GameWinLayer.h"
#include "screens/LevelSelectScene.h"

namespace vandrell {

namespace fs = std::filesystem;

namespace {

struct Tap {
    unsigned long frame;  // frames after the launch
    float x, y;
};

// Level 1, seed 3, won by the autoplay pilot's taps (bench/level1.script, counted from the
// launch).
const std::vector<Tap> kWinningTaps = {
    {107, 676.281677f, 180.629486f}, {165, 853.209961f, 328.235138f},
    {180, 873.241211f, 475.365906f}, {266, 847.479492f, 311.950378f},
    {286, 910.594666f, 165.828659f}, {469, 842.270691f, 313.994598f},
    {503, 1057.78394f, 116.347031f}, {656, 852.82251f, 331.502563f}};

// The same taps a little late: another run, which falls after a while.
std::vector<Tap> lateTaps() {
    std::vector<Tap> taps = kWinningTaps;
    for (Tap& tap : taps) tap.frame += 12;
    return taps;
}

// The first tap one frame later.
std::string withFirstTapLater(std::string text) {
    const size_t at = text.find("\ntap ") + 5;
    const size_t end = text.find(' ', at);
    text.replace(at, end - at, std::to_string(std::stoul(text.substr(at, end - at)) + 1));
    return text;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Ghost : public GameTest {
protected:
    // Frame by frame: the figure's part positions (by the run's frame count) and the state
    // hash of the whole frame.
    struct Run {
        std::map<unsigned long, std::vector<engine::Vec2>> figure;
        std::vector<uint64_t> hashes;
    };

    bool launchLevelOne() {
        game().setOption("seed", "3");
        game().setOption("level", "1");
        game().setOption("scene", "gameplay");
        return game().launch();
    }

    GamePlayScene* scene() { return game().find<GamePlayScene>(); }

    fs::path ghostFile() { return game().dataDir() / "ghost-1.txt"; }

    // frames frames of the launched run under taps; visit sees each frame after it ran.
    template <typename Visit>
    void play(const std::vector<Tap>& taps, unsigned long frames, Visit visit) {
        engine::Director* director = engine::Director::getInstance();
        const unsigned long start = director->getTotalFrames();
        size_t next = 0;
        for (unsigned long f = 1; f <= frames; ++f) {
            // A tap is heard in the frame after it is given.
            if (next < taps.size() && taps[next].frame == f) {
                game().tap(taps[next].x, taps[next].y);
                ++next;
            }
            game().step(1);
            ASSERT_EQ(director->getTotalFrames(), start + f);
            visit();
        }
    }

    Run record(const std::vector<Tap>& taps, unsigned long frames) {
        Run run;
        play(taps, frames, [&] {
            GamePlayScene* s = scene();
            run.hashes.push_back(engine::StateHash::ofFrame(*engine::Director::getInstance()).value());
            if (!s || s->getCharacterBodies().empty()) return;
            std::vector<engine::Vec2>& parts = run.figure[s->getFramesRun()];
            parts.clear();  // frames before the start do not run the loop
            for (b2Body* body : s->getCharacterBodies()) {
                parts.push_back(BodySync::spriteOf(body)->getPosition());
            }
        });
        return run;
    }
};

TEST_F(Ghost, AWonRunIsRacedByItsGhostWhereItWasWithThePlayersRunUnchanged) {
    ASSERT_TRUE(launchLevelOne());
    const Run won = record(kWinningTaps, 1000);
    ASSERT_TRUE(scene()->hasWon());
    const GhostRecord kept = scene()->getRecording();
    game().shutdown();
    std::string why;
    std::optional<GhostRecord> stored = GhostFile::parse(readText(ghostFile()), why);
    ASSERT_TRUE(stored) << why;
    EXPECT_EQ(stored->seed, 3);
    EXPECT_EQ(stored->taps.size(), kWinningTaps.size());
    EXPECT_EQ(stored->time, kept.time);
    EXPECT_EQ(stored->finishHash, kept.finishHash);
    const std::string settings = readText(game().dataDir() / "settings.txt");

    // Another run of the level, with its ghost: the ghost's figure is where the won run's was,
    // frame by frame, translucent, behind the player's; then it stays at the finish.
    ASSERT_TRUE(launchLevelOne());
    GhostRun* ghost = scene()->getGhostRun();
    ASSERT_NE(ghost, nullptr);
    engine::Node* mirror = ghost->getMirror();
    ASSERT_EQ(mirror->getParent(), scene()->getWorldContainer());
    EXPECT_EQ(mirror->getOpacity(), GhostRun::kOpacity);
    EXPECT_LT(mirror->getOpacity(), 255);
    const engine::Node* playerPart = BodySync::spriteOf(scene()->getCharacterBodies().front());
    EXPECT_EQ(mirror->getLocalZOrder(), playerPart->getLocalZOrder());
    EXPECT_LT(mirror->getOrderOfArrival(), playerPart->getOrderOfArrival());
    size_t framesCompared = 0;
    Run raced;
    play(lateTaps(), 1000, [&] {
        raced.hashes.push_back(engine::StateHash::ofFrame(*engine::Director::getInstance()).value());
        const std::vector<engine::Sprite*> copies = ghost->getFigureCopies();
        const auto was = won.figure.find(scene()->getFramesRun());
        if (was == won.figure.end()) return;
        ASSERT_GE(copies.size(), was->second.size());
        for (size_t i = 0; i < was->second.size(); ++i) {
            ASSERT_EQ(copies[i]->getPosition(), was->second[i]) << "frame " << was->first;
            ASSERT_TRUE(copies[i]->isVisible());
        }
        ++framesCompared;
    });
    EXPECT_GT(framesCompared, 700u);
    game().shutdown();

    // The same run without a ghost, from the same settings: the same state in every frame.
    fs::remove(ghostFile());
    std::ofstream(game().dataDir() / "settings.txt", std::ios::binary | std::ios::trunc) << settings;
    ASSERT_TRUE(launchLevelOne());
    ASSERT_EQ(scene()->getGhostRun(), nullptr);
    const Run alone = record(lateTaps(), 1000);
    ASSERT_EQ(alone.hashes.size(), raced.hashes.size());
    for (size_t i = 0; i < alone.hashes.size(); ++i) {
        ASSERT_EQ(raced.hashes[i], alone.hashes[i]) << "frame " << i + 1;
    }
}

// A ghost that no longer replays its run is dropped, once, and the next won run replaces
// it; the switch off shows none.
TEST_F(Ghost, AGhostThatDoesNotReplayItsRunIsDroppedAndReplaced) {
    ASSERT_TRUE(launchLevelOne());
    record(kWinningTaps, 1000);
    game().shutdown();
    const std::string good = readText(ghostFile());
    // Each is a whole file still, but not the run that was won.
    const std::string moved = withFirstTapLater(good);
    std::string otherHash = good;
    const size_t hashAt = otherHash.find("hash ") + 5;
    otherHash[hashAt] = otherHash[hashAt] == 'f' ? 'e' : 'f';
    std::string otherTime = good;
    otherTime.insert(otherTime.find("time 0x1.") + 9, "1");
    ASSERT_TRUE(launchLevelOne());
    for (const std::string& bad : {moved, otherHash, otherTime}) {
        std::string why;
        std::optional<GhostRecord> record = GhostFile::parse(bad, why);
        ASSERT_TRUE(record) << why;
        EXPECT_FALSE(GhostRun::replaysToItsFinish(*record, why)) << bad;
    }
    game().shutdown();

    std::ofstream(ghostFile(), std::ios::binary | std::ios::trunc) << moved;
    ASSERT_TRUE(launchLevelOne());
    EXPECT_EQ(scene()->getGhostRun(), nullptr);
    int warnings = 0;
    for (const std::string& line : game().logs()) warnings += line.find("is dropped") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    record(kWinningTaps, 1000);  // just as fast as the file says: still it takes the place
    game().shutdown();
    EXPECT_EQ(readText(ghostFile()), good);

    game().store()->setBoolForKey(Common::kGhostOn, false);
    game().store()->flush();
    ASSERT_TRUE(launchLevelOne());
    EXPECT_EQ(scene()->getGhostRun(), nullptr);
}

// Pilot runs of level 1: the first is the ghost; the second, faster, is told by how much and
// becomes the ghost; the third, as slow as the first, sees that ghost finish and stay there,
// is told nothing and leaves the ghost as it is.
TEST_F(Ghost, AFasterRunIsToldItsLeadAndBecomesTheGhost) {
    const uint32_t errorSeeds[3] = {5, 3, 5};
    float times[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(launchLevelOne());
        GamePlayScene* run = scene();
        GhostRun* ghost = run->getGhostRun();
        EXPECT_EQ(ghost != nullptr, i > 0);
        std::vector<engine::Vec2> atFinish;
        {
            Autoplay pilot(errorSeeds[i], 1, false);
            pilot.start();
            for (int f = 0; f < 3600 && !run->hasWon() && !run->hasLost(); ++f) {
                game().step(1);
                if (!ghost || !ghost->hasFinished()) continue;
                std::vector<engine::Vec2> now;
                for (engine::Sprite* copy : ghost->getFigureCopies()) now.push_back(copy->getPosition());
                if (atFinish.empty()) atFinish = now;
                ASSERT_EQ(now, atFinish) << "the ghost moved after its finish";
            }
        }
        ASSERT_TRUE(run->hasWon()) << "pilot " << errorSeeds[i];
        times[i] = run->getElapsedTime();
        EXPECT_EQ(!atFinish.empty(), i == 2) << "run " << i;
        game().stepSeconds(4.0f);
        GameWinLayer* popup = game().find<GameWinLayer>();
        ASSERT_NE(popup, nullptr);
        auto* lead = dynamic_cast<engine::Label*>(popup->getChildByName(GameWinLayer::kGhostLead));
        if (i == 1) {
            ASSERT_LT(times[1], times[0]) << "pick pilots whose second run is faster";
            ASSERT_NE(lead, nullptr);
            EXPECT_EQ(lead->getString(), GameWinLayer::leadText(times[1] - times[0]));
            EXPECT_EQ(lead->getString().rfind("\u2212", 0), 0u);
        } else {
            EXPECT_EQ(lead, nullptr) << "run " << i;
        }
        game().shutdown();
        std::string why;
        std::optional<GhostRecord> kept = GhostFile::parse(readText(ghostFile()), why);
        ASSERT_TRUE(kept) << why;
        EXPECT_EQ(kept->time, times[i == 2 ? 1 : i]) << "run " << i;
    }
}

TEST(GhostLead, TextHasATrueMinusOneDecimalAndTheUnit) {
    EXPECT_EQ(GameWinLayer::leadText(-1.44f), "\u22121.4 s");
    EXPECT_EQ(GameWinLayer::leadText(-0.96f), "\u22121.0 s");
    EXPECT_EQ(GameWinLayer::leadText(0.3f), "+0.3 s");
    EXPECT_EQ(GameWinLayer::leadText(-0.01f), "0.0 s");
}

// The file: what is written reads back the same; what is not a whole file of this version is
// refused, with one warning per file.
TEST_F(Ghost, TheFileReadsBackAndRefusesWhatIsNotAWholeGhostOfThisVersion) {
    GhostRecord record;
    record.level = 4;
    record.seed = 17;
    record.powerUp.plane = true;
    record.powerUp.magnet = true;
    record.time = 35.2833f;
    record.finishHash = 0x0123456789abcdefull;
    record.frames = {1.0f / 60, 1.0f / 60, 0.0171f, 1.0f / 60};
    record.taps = {{1, 568.5f, 320.25f}, {3, 1000.0f / 3.0f, 12.0f}};
    const std::string text = GhostFile::toText(record);
    std::string why;
    std::optional<GhostRecord> back = GhostFile::parse(text, why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(GhostFile::toText(*back), text);
    EXPECT_EQ(back->frames, record.frames);
    EXPECT_EQ(back->taps[1].x, record.taps[1].x);
    EXPECT_TRUE(back->powerUp.plane && back->powerUp.magnet && !back->powerUp.rebound);
    EXPECT_EQ(back->time, record.time);
    EXPECT_EQ(back->finishHash, record.finishHash);

    const std::string version = "version " + GhostFile::gameVersion() + "\n";
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> refused = {
        {"empty", ""},
        {"foreign", "# settings\nint C_COIN=100\n"},
        {"older", std::string(text).replace(text.find(version), version.size(), "version 0.0.1\n")},
        {"cut off", text.substr(0, text.size() / 2)},
        {"no end", text.substr(0, text.rfind("end\n"))},
        {"after the end", text + "tap 4 1 1\n"},
        {"a bad number", std::string(text).replace(text.find("seed 17"), 7, "seed x7")},
        {"a tap after the last frame", std::string(text).replace(text.find("tap 3 "), 6, "tap 9 ")},
        {"taps out of order", std::string(text).replace(text.find("tap 1 "), 6, "tap 4 ")},
        {"an unknown line", std::string(text).replace(text.find("seed"), 4, "sead")},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(GhostFile::parse(c.text, why)) << c.what;
    }

    ASSERT_TRUE(game().launch());
    const fs::path path = game().dataDir() / "ghost-9.txt";
    EXPECT_FALSE(GhostFile::load(path.string()));
    std::ofstream(path) << refused[3].text;
    EXPECT_FALSE(GhostFile::load(path.string()));
    EXPECT_FALSE(GhostFile::load(path.string()));
    int warnings = 0;
    for (const std::string& line : game().logs()) warnings += line.find("ghost-9.txt") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    ASSERT_TRUE(GhostFile::save(path.string(), record));
    ASSERT_TRUE(GhostFile::load(path.string()));
    EXPECT_EQ(GhostFile::toText(*GhostFile::load(path.string())), text);
}

}  // namespace

}  // namespace vandrell

namespace vandrell {
namespace {

// The switch on the level select: on until a tap turns it off, and the next tap on again.
TEST_F(Ghost, TheLevelSelectSwitchTurnsTheGhostOffAndOn) {
    game().setOption("scene", "levels");
    ASSERT_TRUE(game().launch());
    game().step(2);
    engine::Node* item = nullptr;
    for (LevelSelectScene* select : game().findAll<LevelSelectScene>()) {
        for (engine::Node* menu : select->getChildren()) {
            if (engine::Node* found = menu->getChildByName(LevelSelectScene::kGhostSwitch)) item = found;
        }
    }
    ASSERT_NE(item, nullptr);
    const engine::Size size = item->getContentSize();
    const engine::Vec2 at = item->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    EXPECT_TRUE(game().store()->getBoolForKey(Common::kGhostOn, true));
    for (bool expected : {false, true}) {
        game().tap(at);
        game().step(2);
        EXPECT_EQ(game().store()->getBoolForKey(Common::kGhostOn, true), expected);
    }
}

}  // namespace
}  // namespace vandrell

namespace vandrell {
namespace {

// A run with an assist on keeps no ghost, though it wins (the winning taps all hold, so the
// forgiving aim changes nothing of it).
TEST_F(Ghost, AnAssistedWinLeavesNoGhost) {
    game().setOption("assist", "aim=8");
    ASSERT_TRUE(launchLevelOne());
    ASSERT_TRUE(scene()->getAssists().any());
    record(kWinningTaps, 1000);
    ASSERT_TRUE(scene()->hasWon());
    game().shutdown();
    EXPECT_FALSE(fs::exists(ghostFile()));
}

}  // namespace
}  // namespace vandrell
