// SPDX-License-Identifier: MIT
// The level proof's spans and its table: the median time and taps of the won runs, the worst
// seed (the first one lost, or else the slowest).
#include "pilot/LevelProof.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "harness/DesktopProgram.h"

namespace vandrell {

// A lone number is a span of one, so first and last come out equal. Zero is a legal start, while a
// reversed pair, a missing end or trailing text makes parseSpan return false.
TEST(LevelProof, SpansAreAOrAToB) {
    struct Case {
        const char* text;
        bool ok;
        int first;
        int last;
    };
    const Case cases[] = {{"1-12", true, 1, 12}, {"7", true, 7, 7},  {"0-19", true, 0, 19},
                          {"5-3", false, 0, 0},  {"", false, 0, 0},  {"3-", false, 0, 0},
                          {"-3", false, 0, 0},   {"2-4x", false, 0, 0}, {"a", false, 0, 0}};
    // For refused text only the return value is checked. The zeros in those rows are filler, and
    // what parseSpan leaves in span after a failure is not pinned down here.
    for (const Case& c : cases) {
        LevelProof::Span span;
        EXPECT_EQ(LevelProof::parseSpan(c.text, span), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(span.first, c.first) << c.text;
        EXPECT_EQ(span.last, c.last) << c.text;
    }
}

TEST(LevelProof, ARowGivesTheMediansOfTheWonRunsAndTheWorstSeed) {
    using R = LevelProof::Result;
    // Each entry is level, seed, won, seconds, taps. The times are out of order on purpose to the
    // result: row has to rank them itself.
    const std::vector<R> won = {{4, 0, true, 30.0f, 20}, {4, 1, true, 10.5f, 12},
                                {4, 2, true, 20.0f, 16}, {4, 3, true, 50.0f, 30}};
    // With four wins the median is the mean of the middle two: (20.0 + 30.0) / 2 = 25.0 s and (16
    // + 20) / 2 = 18 taps. With no run lost, the slowest, seed 3, is the worst.
    EXPECT_EQ(LevelProof::row(4, won), "    4   4/4        25.0 s           18     3 (won in 50.0 s)");
    std::vector<R> lost = won;
    lost[1].won = false;
    lost[1].seconds = 3.0f;
    lost.push_back({4, 4, false, 7.0f, 5});
    // Lost runs count in the total but not in the medians: the wins at 20, 30 and 50 s give 30.0
    // s, and 16, 20 and 30 taps give 20. Seed 1 is named although seed 4 lost later in time and
    // seed 3 won more slowly, because the first loss in the list outranks both.
    EXPECT_EQ(LevelProof::row(4, lost), "    4   3/5        30.0 s           20     1 (lost at 3.0 s)");
    EXPECT_EQ(LevelProof::header(), "level  won    median time  median taps  worst seed");
}

TEST(LevelProof, SharesAndResultLinesReadBackExactly) {
    // The index counts from zero and must stay below the count, so 2/3 is the last share of three
    // and 3/3 is refused.
    const std::pair<const char*, bool> shares[] = {{"0/1", true}, {"2/3", true}, {"3/3", false},
                                                   {"-1/2", false}, {"1/0", false}, {"1/2x", false},
                                                   {"", false}};
    for (const auto& [text, ok] : shares) {
        LevelProof::Share share;
        EXPECT_EQ(LevelProof::parseShare(text, share), ok) << text;
    }
    // A time no short decimal gives back to the bit.
    const LevelProof::Result played{11, 7, false, 119.53333f, 76};
    LevelProof::Result read;
    ASSERT_TRUE(LevelProof::parseResult(LevelProof::resultLine(played), read));
    EXPECT_EQ(read.level, 11);
    EXPECT_EQ(read.seed, 7);
    EXPECT_FALSE(read.won);
    // Exact equality, not a tolerance: a time rounded on its way through the text could change a
    // printed median.
    EXPECT_EQ(read.seconds, played.seconds);
    EXPECT_EQ(read.taps, 76);
    // Read in the order of Result's fields, the 3 stands where won belongs, and a flag can't be 3.
    EXPECT_FALSE(LevelProof::parseResult("result 1 2 3 0x1p+0 4", read));
    EXPECT_FALSE(LevelProof::parseResult("level  won", read));
}

#ifdef VANDRELL_EXECUTABLE
// Worker processes make the same table as one process, row for row, whatever the share.
TEST(LevelProof, WorkersPrintTheTableOfOneProcess) {
    // Two levels of five seeds make ten runs, which three jobs cannot split evenly.
    const std::string cases = "--prove --levels 1-2 --seeds 0-4 --resources '" +
                              std::string(VANDRELL_TEST_RESOURCE_ROOT) + "'";
    std::string alone, shared;
    ASSERT_EQ(desktop::runVandrell(cases + " --jobs 1", alone), 0) << alone;
    ASSERT_EQ(desktop::runVandrell(cases + " --jobs 3", shared), 0) << shared;
    EXPECT_EQ(shared, alone);
    // Equality alone would also pass if both outputs lacked the table, so one expected row is
    // looked for.
    EXPECT_NE(alone.find("    2   5/5 "), std::string::npos) << alone;
}

// A city nobody can cross (its second tower far out of reach) fails the proof with the
// status that says so, and its row shows the seeds lost.
TEST(LevelProof, ALostSeedFailsTheProgram) {
    namespace fs = std::filesystem;
    const fs::path root = desktop::freshDir("proof-lost") / "root";
    const fs::path built(VANDRELL_TEST_RESOURCE_ROOT);
    fs::create_directories(root / "data");
    fs::create_directory_symlink(built / "res", root / "res");
    fs::create_directory_symlink(built / "fonts", root / "fonts");
    for (const auto& file : fs::directory_iterator(built / "data")) {
        // The level file must not be linked: the stream below would write through the link and
        // overwrite the built resources.
        if (file.path().filename() != "level.plist") {
            fs::create_symlink(file.path(), root / "data" / file.path().filename());
        }
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the program reads it.
    std::ofstream(root / "data" / "level.plist")
        << "<plist><dict><key>level_2</key><array>"
           "<dict><key>type</key><integer>1</integer><key>posx</key><integer>4</integer>"
           "<key>posy</key><integer>0</integer></dict>"
           "<dict><key>type</key><integer>1</integer><key>posx</key><integer>60</integer>"
           "<key>posy</key><integer>0</integer></dict>"
           "<dict><key>type</key><integer>13</integer><key>posx</key><integer>63</integer>"
           "<key>posy</key><integer>0</integer></dict>"
           "</array></dict></plist>";
    std::string output;
    EXPECT_EQ(desktop::runVandrell("--prove --levels 1 --seeds 0-1 --resources '" +
                                       root.string() + "'",
                                   output),
              LevelProof::kLostStatus)
        << output;
    EXPECT_NE(output.find("    1   0/2 "), std::string::npos) << output;
    // Removes the fresh directory above root as well. The links go, but remove_all does not follow
    // them, so the built resources stay.
    fs::remove_all(root.parent_path());
}
#endif

}  // namespace vandrell
