// SPDX-License-Identifier: MIT
#include "base/Assists.h"

#include <gtest/gtest.h>

#include "harness/GameTest.h"

namespace vandrell {

namespace {

// Checks the Assists settings as text, as a pace and as stored values. The table test parses each
// text and describes the result again; the pace test derives a factor from speedPercent. Both use
// plain objects, while the StoredAssists test launches the game first, because store() and
// stored() work through its settings store.
TEST(Assists, TheLaunchOptionsFormIsReadAndWrittenBack) {
    const struct {
        const char* text;
        bool ok;
        int aim, speed;
        bool practice;
        const char* described;
    } cases[] = {
        {"off", true, 0, 100, false, "off"},
        {"aim=16", true, 16, 100, false, "aim=16"},
        {"speed=70,aim=8", true, 8, 70, false, "aim=8,speed=70"},
        {"practice", true, 0, 100, true, "practice"},
        {"practice=off,aim=0,speed=100", true, 0, 100, false, "off"},
        {"aim=24,speed=85,practice=on", true, 24, 85, true, "aim=24,speed=85,practice"},
        {"aim=12", false, 0, 0, false, ""},
        {"speed=101", false, 0, 0, false, ""},
        {"aim=", false, 0, 0, false, ""},
        {"aim=16,", false, 0, 0, false, ""},
        {"", false, 0, 0, false, ""},
        {"slow", false, 0, 0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Assists set;
        set.aimRadius = 99;  // untouched on failure
        ASSERT_EQ(Assists::parse(c.text, set), c.ok);
        if (!c.ok) {
            // "aim=16," starts with a valid part, so 99 surviving shows that nothing is applied
            // before the whole text is accepted.
            EXPECT_EQ(set.aimRadius, 99);
            continue;
        }
        EXPECT_EQ(set.aimRadius, c.aim);
        EXPECT_EQ(set.speedPercent, c.speed);
        EXPECT_EQ(set.practice, c.practice);
        // The description has a fixed order and leaves out defaults: "speed=70,aim=8" comes back
        // as "aim=8,speed=70", and a set with only defaults as "off".
        EXPECT_EQ(set.describe(), c.described);
    }
}

// Full speed is exactly 1, so an unassisted run's frames are the same floats as before.
TEST(Assists, FullSpeedIsExactlyOne) {
    Assists set;
    EXPECT_EQ(set.pace(), 1.0f);
    EXPECT_FALSE(set.any());
    set.speedPercent = 85;
    EXPECT_FLOAT_EQ(set.pace(), 0.85f);
    EXPECT_TRUE(set.any());
}

class StoredAssists : public GameTest {};

// What the store holds comes back; a value the panel does not offer reads as off.
TEST_F(StoredAssists, AnEditedFileReadsAsOff) {
    ASSERT_TRUE(game().launch());
    EXPECT_FALSE(Assists::stored().any());
    Assists set;
    set.aimRadius = 24;
    set.speedPercent = 70;
    set.practice = true;
    set.store();
    EXPECT_EQ(Assists::stored(), set);
    // These writes bypass store() to plant values it was not given. Each key falls back
    // separately: aim 15 reads as 0 and speed 10 as 100, while practice stays on.
    game().store()->setIntegerForKey(Assists::kAimKey, 15);
    game().store()->setIntegerForKey(Assists::kSpeedKey, 10);
    const Assists read = Assists::stored();
    EXPECT_EQ(read.aimRadius, 0);
    EXPECT_EQ(read.speedPercent, 100);
    EXPECT_TRUE(read.practice);
}

}  // namespace

}  // namespace vandrell
