// SPDX-License-Identifier: MIT
// The city of the day: ten days in a row each find a row the pilot wins on all twenty seeds,
// no two alike and none one of the twelve cities; the date is the host's, the choice kept.
#include "editor/DayCity.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <set>

#include "engine/FileUtils.h"
#include "harness/GameTest.h"
#include "play/CityFile.h"
#include "play/DayDate.h"
#include "play/LevelLayout.h"

namespace vandrell {

namespace {

std::vector<RowTower> towersOfCity(const engine::ValueMap& game, int level) {
    engine::ValueMap one{{CityFile::rowKey(), game.at(LevelLayout::keyForLevel(level))}};
    CityRow row;
    EXPECT_FALSE(CityFile::fromLevelFile(one, row));
    return row.towers;
}

}  // namespace

TEST(DayCityDates, OnlyWholeDatesCount) {
    for (const char* good : {"2025-01-01", "1999-12-31"}) EXPECT_TRUE(DayDate::isDate(good)) << good;
    for (const char* bad : {"", "2025-1-01", "2025-13-01", "2025-00-10", "2025-01-32", "20250101xx",
                            "2025/01/01", "abcd-ef-gh"}) {
        EXPECT_FALSE(DayDate::isDate(bad)) << bad;
    }
    EXPECT_EQ(DayCity::candidate("2025-01-01", 0), DayCity::candidate("2025-01-01", 0));
    EXPECT_FALSE(DayCity::candidate("2025-01-01", 0).sameRow(DayCity::candidate("2025-01-02", 0)));
}

// The costly one (about 200 runs): its own ctest entry, beside the others.
TEST(DayCityTenDays, EachWonOnTwentySeedsAndAllDifferent) {
    GameHarness game("DayCityTenDays");
    ASSERT_TRUE(game.launch());
    const engine::ValueMap cities =
        engine::FileUtils::getInstance()->getValueMapFromFile(LevelLayout::kFileName);
    std::vector<std::vector<RowTower>> seen;
    for (int level = 1; level <= 11; ++level) seen.push_back(towersOfCity(cities, level));
    int candidates = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int day = 1; day <= 10; ++day) {
        char date[16];
        std::snprintf(date, sizeof date, "2025-03-%02d", day);
        bool over = false, found = false;
        CityRow row;
        int index = -1;
        DayCity::Finder finder(date, [&](bool f, const CityRow& r, int i) {
            over = true;
            found = f;
            row = r;
            index = i;
        });
        finder.start();
        for (int i = 0; i < 60 * 60 * 20 && !over; ++i) game.step(1);
        ASSERT_TRUE(found) << date;
        EXPECT_EQ(row, DayCity::candidate(date, index));
        EXPECT_FALSE(CityRules::checkRow(row)) << CityRules::checkRow(row).message;
        for (const auto& other : seen) EXPECT_NE(row.towers, other) << date;
        seen.push_back(row.towers);
        candidates += index + 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("ten days: %d candidates checked on 20 seeds in %.1f s\n", candidates, seconds);
}

}  // namespace vandrell
