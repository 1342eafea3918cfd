// SPDX-License-Identifier: MIT
#include "LevelsTest.h"

#include "play/GameRandom.h"
#include "play/LevelLayout.h"

#include "engine/Value.h"

#include <cstdlib>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace vandrell {

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// One tower entry as the level file writes it: every value as text.
Value entry(const std::string& type, const std::string& posx, const std::string& posy = "0") {
    // Numbers stay text here, so a test that uses this helper also goes through the conversion
    // from text; a row that needs other value types has to build its own map.
    return Value(ValueMap{{"type", Value(type)}, {"posx", Value(posx)}, {"posy", Value(posy)}});
}

// The result holds a single level row. Level 1 reads "level_2", so passing any other key makes a
// build for level 1 fail for want of its row.
ValueMap fileWith(const std::string& key, const ValueVector& row) {
    return ValueMap{{key, Value(row)}};
}

// Expected tower after layout, in scene coordinates rather than the file's units: posx "5" in the
// file is x = 550 here.
struct Placed {
    float x;
    float y;
    int type;
};

// Compares in order, so expected lists the first copy, then the second, then the finish. The
// ASSERT lines only leave this helper, not the calling test, whose later checks still run; the
// size check keeps the indexing below in range.
void expectTrees(const LevelLayout& layout, const std::vector<Placed>& expected) {
    ASSERT_TRUE(layout.isValid()) << layout.getError();
    ASSERT_EQ(layout.getTrees().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Tree& tree = *layout.getTrees()[i];
        EXPECT_FLOAT_EQ(tree.position.x, expected[i].x) << "tower " << i;
        EXPECT_FLOAT_EQ(tree.position.y, expected[i].y) << "tower " << i;
        EXPECT_EQ(tree.origin, tree.position) << "tower " << i;
        EXPECT_EQ(tree.type, expected[i].type) << "tower " << i;
        // Building a layout yields plain data: no tower has a sprite yet.
        EXPECT_EQ(tree.sprite, nullptr) << "tower " << i;
    }
}

using LevelLayoutTest = LevelsTest;

// Each posx counts 110, so "5" gives 550 and the finish's "10" gives 1100. With S = 1100 - 290 =
// 810 the second tower comes again at 550 + 810 = 1360. The finish is left out of the first copy
// and appears once, at 1100 + 810 = 1910.
TEST_F(LevelLayoutTest, RowIsLaidOutTwiceThenTheFinishAndItsMarker) {
    const LevelLayout layout = LevelLayout::build(
        fileWith("level_2", {entry("0", "0"), entry("1", "5"), entry("13", "10")}), 1);
    // lastX = 1100, so the second copy is shifted by S = 810.
    expectTrees(layout, {{0, 20, 0}, {550, 20, 1}, {810, 20, 0}, {1360, 20, 1}, {1910, 20, 13}});
    // The marker stands 300 before the finish: 1910 - 300 = 1610, at the same ground height.
    EXPECT_EQ(layout.getFinishMarkerPosition(), engine::Vec2(1610, 20));
}

TEST_F(LevelLayoutTest, StandingTowersAndTheFinishStandOnTheGroundMovingOnesFly) {
    // S = 1100 - 290 = 810: the finish is the last entry.
    const LevelLayout layout = LevelLayout::build(
        fileWith("level_2",
                 {entry("3", "0", "5"), entry("7", "10", "4"), entry("6", "2", "1.5"),
                  entry("13", "10", "9")}),
        1);
    // Types 7 and 6 take posy times 100 in the first copy (4 gives 400, 1.5 gives 150), but both
    // fly at 700 in the second. Type 3 and the finish ignore their posy of 5 and 9 and stay at 20.
    expectTrees(layout, {{0, 20, 3},
                         {1100, 400, 7},
                         {220, 150, 6},
                         {810, 20, 3},
                         {1100 + 810, 700, 7},
                         {220 + 810, 700, 6},
                         {1910, 20, 13}});
}

// Text is read up to its first non-numeric character, so "5abc" counts as 5. Values with no usable
// number, "nan" included, become 0 instead of making the layout invalid, and true counts as 1.
TEST_F(LevelLayoutTest, NumbersAreReadAsTextOrAsNumbers) {
    const struct {
        Value posx;
        float x;
    } cases[] = {
        {Value("5"), 550},   {Value(5), 550},       {Value(5.0), 550}, {Value("2.5"), 275},
        {Value("5abc"), 550}, {Value("abc"), 0},    {Value(""), 0},    {Value("nan"), 0},
        {Value(true), 110},  {Value(ValueMap{}), 0}, {Value(), 0},
    };
    for (const auto& c : cases) {
        // The map is built by hand because entry() would turn posx into text. It also has no posy,
        // which must not invalidate the row.
        ValueMap tower{{"type", Value(2)}, {"posx", c.posx}};
        const LevelLayout layout =
            LevelLayout::build(fileWith("level_2", {Value(tower), entry("13", "10")}), 1);
        ASSERT_TRUE(layout.isValid());
        EXPECT_FLOAT_EQ(layout.getTrees()[0]->position.x, c.x) << c.posx.asString();
    }
}

// Level n reads the key numbered n + 1, capped at 12: level 10 reads "level_11", while 11, 12 and
// 40 all share "level_12".
TEST_F(LevelLayoutTest, LevelsMapToTheirKeys) {
    const struct {
        int level;
        const char* key;
    } cases[] = {{1, "level_2"}, {2, "level_3"}, {10, "level_11"}, {11, "level_12"},
                 {12, "level_12"}, {40, "level_12"}};
    ValueMap file;
    for (int n = 2; n <= 12; ++n) {
        // Each row's first tower stands at posx n, so the row read is visible.
        file["level_" + std::to_string(n)] =
            Value(ValueVector{entry("0", std::to_string(n)), entry("13", "20")});
    }
    for (const auto& c : cases) {
        EXPECT_EQ(LevelLayout::keyForLevel(c.level), c.key);
        const LevelLayout layout = LevelLayout::build(file, c.level);
        ASSERT_TRUE(layout.isValid()) << c.level;
        // Skips the six characters of "level_" to get the row number. For level 40 that is 12, so
        // the first tower is expected at 12 * 110 = 1320.
        const int n = std::atoi(c.key + 6);
        EXPECT_FLOAT_EQ(layout.getTrees()[0]->position.x, n * 110.0f) << c.level;
    }
}

TEST_F(LevelLayoutTest, SinkingObjectsDrawInEntryOrderAndBothCopiesKeepTheDraw) {
    const ValueVector row = {entry("8", "1", "2"), entry("0", "2"), entry("8", "3", "2"),
                             entry("8", "4", "2"), entry("8", "5", "2"), entry("8", "6", "2"),
                             entry("8", "7", "2"), entry("13", "10")};
    int drifting = 0;
    int sinking = 0;
    for (long seed = 0; seed < 20; ++seed) {
        // What the C library's generator gives for this seed, one draw per sinking entry.
        srand48(seed);
        std::vector<int> expected;
        for (const Value& v : row) {
            const int type = v.asValueMap().at("type").asInt();
            if (type == 8) {
                // Scales the draw to the range 0 to 1. A draw of 0.2 gives 0.6, below 1, so the
                // entry becomes type 7; a draw of 0.5 gives 1.5 and it stays type 8.
                const float r = static_cast<float>(lrand48()) / 2147483648.0f;
                expected.push_back(3.0f * r < 1.0f ? 7 : 8);
            } else if (type != 13) {
                expected.push_back(type);
            }
        }
        // The draw that follows the six used by the row. It has to be taken before the reseeding
        // below, and is compared after the build.
        const long next = lrand48();

        // Rewinds the generator to the same seed, as the loop above has already used up the draws
        // that build must repeat.
        GameRandom::seed(seed);
        const LevelLayout layout = LevelLayout::build(fileWith("level_2", row), 1);
        ASSERT_TRUE(layout.isValid());
        const TreeList& trees = layout.getTrees();
        // Seven towers in each of two copies, plus one finish.
        ASSERT_EQ(trees.size(), 15u);
        for (size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(trees[i]->type, expected[i]) << "seed " << seed << " entry " << i;
            // The second copy takes over the type chosen for the first. A fresh draw per copy
            // could give a different type here and would also shift the generator's position
            // checked below.
            EXPECT_EQ(trees[i + 7]->type, expected[i]) << "seed " << seed << " copy " << i;
            drifting += expected[i] == 7;
            sinking += expected[i] == 8;
        }
        // Index 9 is entry 2 in the second copy. Its posy of 2 would mean 200, but flying objects
        // in that copy are placed at 700 whether they drift or sink.
        EXPECT_FLOAT_EQ(trees[9]->position.y, 700.0f);
        EXPECT_EQ(lrand48(), next) << "the layout drew more than once per sinking entry";
    }
    // About one in three becomes a drifting object: both outcomes must have come up.
    EXPECT_GT(drifting, 10);
    // 20 seeds with six sinking entries make 120 draws, so roughly 40 drift and 80 sink. Both
    // limits lie well below that, and the fixed seeds keep the counts the same from run to run.
    EXPECT_GT(sinking, 40);
}

TEST_F(LevelLayoutTest, OddRowsStillEndWithOneFinish) {
    // A later finish replaces an earlier one; an entry that is no dictionary is skipped.
    const LevelLayout layout = LevelLayout::build(
        fileWith("level_2",
                 {entry("13", "2"), entry("0", "5"), Value("tower"), entry("13", "10")}),
        1);
    // S comes from the finish at posx 10, giving 810, and the one at posx 2 leaves no tower
    // behind. The skipped text entry still counts in the numbering, which starts at 0, hence
    // "entry 2" in the warning.
    expectTrees(layout, {{550, 20, 0}, {1360, 20, 0}, {1910, 20, 13}});
    EXPECT_EQ(countLogs("warning", "entry 2 of \"level_2\""), 1);
    EXPECT_EQ(countLogs("error", ""), 0);
}

TEST_F(LevelLayoutTest, AFileThatCannotMakeTheLevelGivesAnInvalidLayoutAndOneError) {
    const struct {
        const char* name;
        ValueMap file;
        const char* message;
    } cases[] = {
        {"missing key", fileWith("level_3", {entry("13", "10")}), "no key \"level_2\""},
        {"not a list", ValueMap{{"level_2", Value("towers")}}, "not a list of towers"},
        {"no finish", fileWith("level_2", {entry("0", "0"), entry("1", "5")}), "no finish"},
        {"empty row", fileWith("level_2", {}), "no finish"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, since "no finish" is expected twice and the count must be one per
        // build.
        logs_.clear();
        const LevelLayout layout = LevelLayout::build(c.file, 1);
        EXPECT_FALSE(layout.isValid()) << c.name;
        EXPECT_TRUE(layout.getTrees().empty()) << c.name;
        EXPECT_NE(layout.getError().find(c.message), std::string::npos) << layout.getError();
        EXPECT_EQ(countLogs("error", c.message), 1) << c.name;
        // An invalid layout has no finish to mark, so the call must return null rather than a
        // sprite.
        EXPECT_EQ(layout.addFinishMarker(makeContainer()), nullptr) << c.name;
    }
}

TEST_F(LevelLayoutTest, LoadReportsAMissingOrBrokenLevelFile) {
    // The process id keeps test processes running at the same time from deleting each other's
    // directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("vandrell_levels_tests_load_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    // "data" is one of the search paths set here, so level.plist is looked up inside it. The next
    // test's SetUp restores the built resource root.
    useResourceRoot(dir.string());

    LevelLayout layout = LevelLayout::load(1);
    EXPECT_FALSE(layout.isValid());
    EXPECT_EQ(countLogs("error", "\"level.plist\" not found"), 1);

    // The closing tags are missing on purpose. The temporary stream closes at the end of this
    // statement, so the text is on disk before the load below.
    std::ofstream(dir / "data" / "level.plist") << "<plist><dict><key>level_2</key>";
    layout = LevelLayout::load(1);
    EXPECT_FALSE(layout.isValid());
    EXPECT_EQ(countLogs("error", "empty or malformed"), 1);
    std::filesystem::remove_all(dir);
}

TEST_F(LevelLayoutTest, EveryLevelOfTheShippedFileLaysOut) {
    for (int level = 1; level <= 12; ++level) {
        LevelLayout layout = LevelLayout::load(level);
        ASSERT_TRUE(layout.isValid()) << "level " << level << ": " << layout.getError();
        const TreeList& trees = layout.getTrees();
        // The smallest playable row has one tower, which gives two copies and the finish.
        ASSERT_GE(trees.size(), 3u);
        EXPECT_EQ(trees.back()->type, kTreeFinish) << "level " << level;
        for (size_t i = 0; i + 1 < trees.size(); ++i) {
            EXPECT_NE(trees[i]->type, kTreeFinish) << "level " << level << " tower " << i;
        }
        engine::Node* container = makeContainer();
        engine::Sprite* marker = layout.addFinishMarker(container);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->getParent(), container);
        EXPECT_EQ(marker->getLocalZOrder(), 4);
        EXPECT_EQ(marker->getPosition(), layout.getFinishMarkerPosition());
        EXPECT_GT(marker->getContentSize().width, 0.0f) << "tower/redarea.png";
    }
    EXPECT_EQ(countLogs("warning", ""), 0);
}

}  // namespace

}  // namespace vandrell
