// SPDX-License-Identifier: MIT
#include "CoinFixture.h"

#include "engine/Sprite.h"

#include <climits>
#include <cmath>

namespace vandrell {

namespace {

using Rows = std::vector<std::vector<int>>;

// Follows a coin pattern from its text through to the coins it places, pulls and collects. The
// tests turn a short text into a Coin with pattern() and compare the scale and rows read, or call
// show() and compare the area and sprites it leaves. Moving and collecting come after show(),
// which sets the area and makes the sprites both of them work on. The container, the logs and the
// played effects outlive one table case, so a loop clears them or notes their size first where a
// count must belong to a single case.
class CoinFileTest : public CoinFixture {};

TEST_F(CoinFileTest, ReadsScaleAndRowsAsWritten) {
    const struct {
        const char* text;
        float scale;
        Rows rows;
    } cases[] = {
        {"1\n1 0 1\n0 1 0", 1.0f, {{1, 0, 1}, {0, 1, 0}}},
        {"1\n1 0 1\n0 1 0\n", 1.0f, {{1, 0, 1}, {0, 1, 0}}},          // end newline: no row
        {"1\r\n1 0 1 \r\n0 1 0\r\n", 1.0f, {{1, 0, 1}, {0, 1, 0}}},  // CR LF reads like LF
        {"1\n1  1", 1.0f, {{1, 0, 1}}},                              // two spaces: empty cell
        {"1\n1 1\n\n1", 1.0f, {{1, 1}, {}, {1}}},                    // empty line: empty row
        {"0.5\n-2 +3 7abc x \t12", 0.5f, {{-2, 3, 7, 0, 12}}},       // signs, junk, blanks
        {"1\n99999999999 -99999999999", 1.0f, {{INT_MAX, INT_MIN}}},  // saturates
        {"  2.5e1x\n", 25.0f, {}},
        {"+.5\n", 0.5f, {}},
        {"3e\n1", 3.0f, {{1}}},  // an exponent without digits is not read
        {"7.", 7.0f, {}},
    };
    for (const auto& c : cases) {
        // PrintToString escapes the line breaks, so a failing case shows on one line with its CR,
        // LF and tabs visible.
        SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
        auto coin = pattern(c.text);
        EXPECT_FLOAT_EQ(coin->getScale(), c.scale);
        EXPECT_EQ(coin->getRows(), c.rows);
    }
    // The logs are not cleared between cases, so this one count covers the whole table: odd but
    // readable text gives no message.
    EXPECT_EQ(countLogs("coin pattern"), 0);
}

// A scale that is no number above 0 would put every coin on one point, and a huge grid would
// slow every frame: such a file is refused, with a warning naming it, and gives no coins.
TEST_F(CoinFileTest, NoScaleOrAHugeGridIsRefusedWithAWarning) {
    // The row starts with one number and the loop adds kMaxColumns more, which makes it exactly
    // one column too wide.
    std::string wide = "1\n1";
    for (size_t i = 1; i <= Coin::kMaxColumns; ++i) wide += " 1";
    // This 1 is the scale, not a row, so the loop runs from 0 to add kMaxRows + 1 rows.
    std::string tall = "1";
    for (size_t i = 0; i <= Coin::kMaxRows; ++i) tall += "\n1";
    // strtod would accept inf, nan and 0x10, so these cases pin a stricter reading. In "\n1" the
    // first line is empty, and the 1 below it must not be taken as the scale.
    const char* notAScale[] = {"abc\n1", "inf\n1", "0x10\n1", "\n1", "1e999\n1",
                               "0\n1 1",  "-1.5\n1", "nan\n1"};
    std::vector<std::string> refused(std::begin(notAScale), std::end(notAScale));
    refused.push_back(wide);
    refused.push_back(tall);
    for (const std::string& text : refused) {
        SCOPED_TRACE(::testing::PrintToString(text.substr(0, 20)));
        logs_.clear();
        auto coin = pattern(text);
        // The two oversized grids have a valid scale of 1, yet it too must read 0: a refusal keeps
        // nothing of the file.
        EXPECT_FLOAT_EQ(coin->getScale(), 0.0f);
        EXPECT_TRUE(coin->getRows().empty());
        coin->show(true, container_.get(), engine::Vec2(10, 20));
        EXPECT_FALSE(coin->hasSprites());
        EXPECT_EQ(countLogs("warning: coin pattern coin_t is refused"), 1);
    }
    // The largest grid allowed is read.
    wide.erase(wide.size() - 2);
    // Each erase drops the last two characters, a separator and a 1, which takes the grid from one
    // over the limit to exactly on it.
    tall.erase(tall.size() - 2);
    EXPECT_EQ(pattern(wide)->getRows().front().size(), Coin::kMaxColumns);
    EXPECT_EQ(pattern(tall)->getRows().size(), Coin::kMaxRows);
}

// Past its size limit a pattern file is refused before it is read: two million rows, or one
// row of 32 numbers thousands of digits long (which the grid's own limits would let through).
TEST_F(CoinFileTest, AFileOverItsSizeLimitIsRefusedUnread) {
    std::string tall = "1\n";
    for (int i = 0; i < 2000000; ++i) tall += "1\n";
    std::string longNumbers = "1\n";
    for (size_t i = 0; i < Coin::kMaxColumns; ++i) {
        // With 32 columns and 64 KiB each number has 2048 digits. The digits alone fill the limit
        // exactly; the 32 spaces and the scale line push the file 34 bytes over it.
        longNumbers += std::string(Coin::kMaxFileBytes / Coin::kMaxColumns, '7') + " ";
    }
    for (const std::string& text : {tall, longNumbers}) {
        logs_.clear();
        auto coin = pattern(text);
        EXPECT_TRUE(coin->getRows().empty());
        EXPECT_EQ(countLogs("coin_t (it is larger than 64 KiB)"), 1);
        // Besides the reason, an oversized file gives the same error as an empty one, since
        // nothing of it is read.
        EXPECT_EQ(countLogs("error: coin pattern coin_t is empty or unreadable"), 1);
    }
    std::string largest = "1\n1";
    // Padding with digits lengthens the single number in the row, so the file reaches the limit
    // without gaining a row or a column.
    largest.resize(Coin::kMaxFileBytes, '1');
    EXPECT_EQ(pattern(largest)->getRows().size(), 1u) << "a file at the limit is read";
}

TEST_F(CoinFileTest, MissingOrEmptyFileIsAnErrorAndNoCoins) {
    writePattern("coin_empty", "");
    for (const char* name : {"coin_missing", "coin_empty"}) {
        SCOPED_TRACE(name);
        logs_.clear();
        engine::RefPtr<Coin> coin = engine::adopt(Coin::createWithFileName(name));
        // A failed read still yields an object, one without rows, and the calls below must all
        // work on it.
        ASSERT_NE(coin, nullptr);
        EXPECT_TRUE(coin->getRows().empty());
        coin->show(true, container_.get(), engine::Vec2(10, 20));
        EXPECT_FALSE(coin->hasSprites());
        // The area takes the position given to show() even without rows; only its size is zero.
        EXPECT_EQ(coin->getArea(), engine::Rect(10, 20, 0, 0));
        EXPECT_EQ(coin->moveToPoint(engine::Vec2(500, 500)), false);
        EXPECT_EQ(coin->checkWithPoint(engine::Vec2(), engine::Rect(0, 0, 1000, 1000)), 0);
        EXPECT_EQ(countLogs(std::string("error: coin pattern ") + name), 1);
    }
    EXPECT_EQ(container_->getChildrenCount(), 0u);
}

TEST_F(CoinFileTest, LoadDataReplacesWhatWasRead) {
    auto coin = pattern("2\n1 1\n1 1");
    writePattern("coin_b", "1\n1");
    coin->loadData("coin_b");
    EXPECT_FLOAT_EQ(coin->getScale(), 1.0f);
    EXPECT_EQ(coin->getRows(), (Rows{{1}}));
    // A failed load does not fall back on the previous pattern: the scale and rows of coin_b are
    // gone as well.
    coin->loadData("coin_gone");
    EXPECT_FLOAT_EQ(coin->getScale(), 0.0f);
    EXPECT_TRUE(coin->getRows().empty());
}

class CoinShowTest : public CoinFixture {
protected:
    // Keeps the order of the sprite list, which the tests expect to follow the file: row zero
    // first, each row from left to right.
    std::vector<engine::Vec2> positions(const Coin& coin) const {
        std::vector<engine::Vec2> out;
        for (const auto& sprite : coin.getSprites()) out.push_back(sprite->getPosition());
        return out;
    }
};

TEST_F(CoinShowTest, CoinsSitInTheCentreOfTheirCellsRowZeroOnTop) {
    auto coin = pattern("1\n1 0 1\n0 1 0");
    coin->show(true, container_.get(), engine::Vec2(100, 200));
    EXPECT_EQ(coin->getArea(), engine::Rect(100, 200, 132, 88));
    // A cell is 44 points at scale 1 and y grows upwards. Row zero of two therefore lies at 200 +
    // 88 - 22 = 266 and row one at 222, while column 2 lies at 100 + 2 * 44 + 22 = 210. Cells
    // holding 0 get no sprite.
    EXPECT_EQ(positions(*coin), (std::vector<engine::Vec2>{{122, 266}, {210, 266}, {166, 222}}));
    ASSERT_EQ(container_->getChildrenCount(), 3u);
    for (engine::Node* child : container_->getChildren()) {
        EXPECT_EQ(child->getLocalZOrder(), Coin::kCoinZOrder);
        EXPECT_EQ(child->getContentSize(), engine::Size(20, 20));
    }
}

TEST_F(CoinShowTest, HalfScaleGivesTwentyTwoPointCells) {
    auto coin = pattern("0.5\n1 1\n1 1");
    coin->show(true, container_.get(), engine::Vec2(0, 0));
    EXPECT_EQ(coin->getArea(), engine::Rect(0, 0, 44, 44));
    // Cells are 44 * 0.5 = 22 points, so centres lie 11 points from the cell edges and the upper
    // row is at 44 - 11 = 33.
    EXPECT_EQ(positions(*coin),
              (std::vector<engine::Vec2>{{11, 33}, {33, 33}, {11, 11}, {33, 11}}));
}

TEST_F(CoinShowTest, AreaWidthFollowsRowZeroAndSpritesAreMadeOnce) {
    // Row zero has one cell and row one has three, so the area is 44 wide although coins of row
    // one lie beyond it.
    auto coin = pattern("1\n1\n1 1 1\n");
    // With false, show() only sets the area, so it needs no parent.
    coin->show(false, nullptr, engine::Vec2(5, 5));
    EXPECT_EQ(coin->getArea(), engine::Rect(5, 5, 44, 88));
    EXPECT_FALSE(coin->hasSprites());
    coin->show(true, container_.get(), engine::Vec2(0, 0));
    // A second show() moves the area but adds no sprites: the count stays at 1 + 3 = 4.
    coin->show(true, container_.get(), engine::Vec2(1000, 0));
    EXPECT_EQ(coin->getArea(), engine::Rect(1000, 0, 44, 88));
    EXPECT_EQ(coin->getSprites().size(), 4u);
    EXPECT_EQ(container_->getChildrenCount(), 4u);
}

class CoinCollectTest : public CoinFixture {};

// Coins at (22, 22), (66, 22) and (110, 22): boxes 12-32, 56-76 and 100-120 wide, 12-32 high.
TEST_F(CoinCollectTest, CollectsEveryCoinTheRectTouches) {
    // Rects are x, y, width, height, and touching edges count. The first spans x 30 to 60 and so
    // reaches the boxes 12-32 and 56-76; the last spans 77 to 99 and fits between 76 and 100.
    const struct {
        engine::Rect rect;
        int collected;
    } cases[] = {
        {{30, 10, 30, 10}, 2},       // overlaps the first two
        {{32, 32, 10, 10}, 1},       // shares only the first coin's corner
        {{32.5f, 32.5f, 10, 10}, 0},
        {{0, 0, 200, 200}, 3},
        {{77, 0, 22, 100}, 0},       // between the second and the third
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.collected);
        auto coin = pattern("1\n1 1 1");
        coin->show(true, container_.get(), engine::Vec2(0, 0));
        // Effects pile up over the cases, so only those after this index belong to the current
        // one.
        size_t before = effects().size();
        EXPECT_EQ(coin->checkWithPoint(engine::Vec2(), c.rect), c.collected);
        EXPECT_EQ(coin->getSprites().size(), 3u - static_cast<size_t>(c.collected));
        EXPECT_EQ(container_->getChildrenCount(), 3u - static_cast<size_t>(c.collected));
        std::vector<std::string> played = effects();
        ASSERT_EQ(played.size() - before, static_cast<size_t>(c.collected));
        for (size_t i = before; i < played.size(); ++i) EXPECT_TRUE(isCoinSound(played[i]));
        // Coins not collected stay in the shared container and would be added to the next case's
        // child count.
        container_->removeAllChildren();
    }
}

TEST_F(CoinCollectTest, CollectedCoinLeavesItsParentWithCleanup) {
    auto coin = pattern("1\n1 1");
    coin->show(true, container_.get(), engine::Vec2(0, 0));
    // This reference keeps the sprite alive once the pattern and the parent have let go of it, so
    // that its parent can still be read below.
    engine::RefPtr<engine::Sprite> first = coin->getSprites()[0];
    EXPECT_EQ(coin->checkWithPoint(engine::Vec2(), engine::Rect(0, 0, 30, 30)), 1);
    EXPECT_EQ(first->getParent(), nullptr);
    ASSERT_EQ(coin->getSprites().size(), 1u);
    EXPECT_EQ(coin->getSprites()[0]->getPosition(), engine::Vec2(66, 22));
    EXPECT_TRUE(coin->hasSprites());
}

class CoinMagnetTest : public CoinFixture {
protected:
    // One coin at (22, 22) in an area of (0, 0, 44, 44).
    engine::RefPtr<Coin> single() {
        auto coin = pattern("1\n1");
        coin->show(true, container_.get(), engine::Vec2(0, 0));
        return coin;
    }
    // Needs at least one coin left, as it reads the first sprite without a check.
    engine::Vec2 coinAt(const Coin& coin) const { return coin.getSprites()[0]->getPosition(); }
};

TEST_F(CoinMagnetTest, AttractsWithinThreeTimesTheAreaEdgesIncluded) {
    // The area of 44 by 44 grows by its own size on every side, so the pull reaches from -44 to 88
    // on both axes. A target at 88 attracts, one at 88.5 does not.
    const struct {
        engine::Vec2 target;
        bool attracted;
    } cases[] = {
        {{-44, -44}, true}, {{88, 88}, true}, {{88, -44}, true}, {{22, 22}, true},
        {{88.5f, 0}, false}, {{0, -44.5f}, false}, {{300, 300}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.target.x << ", " << c.target.y);
        // Attraction lasts once it has begun, so each case needs a new coin; a reused one would
        // follow targets out of range.
        auto coin = single();
        EXPECT_EQ(coin->moveToPoint(c.target), c.attracted);
        EXPECT_EQ(coin->isAttracted(), c.attracted);
        if (!c.attracted) {
            EXPECT_EQ(coinAt(*coin), engine::Vec2(22, 22));
        }
        container_->removeAllChildren();
    }
}

TEST_F(CoinMagnetTest, StepsFourPointsAlongTheLineAndStaysAttracted) {
    auto coin = single();
    EXPECT_TRUE(coin->moveToPoint(engine::Vec2(62, 22)));
    // The target is 40 points to the right and one call moves the coin 4 of them, from 22 to 26.
    EXPECT_EQ(coinAt(*coin), engine::Vec2(26, 22));
    // Far outside the area now, but still pulled.
    EXPECT_TRUE(coin->moveToPoint(engine::Vec2(-1000, 22)));
    // Each call aims afresh at the target it is given, so the coin turns round and goes back 4
    // points.
    EXPECT_EQ(coinAt(*coin), engine::Vec2(22, 22));
}

TEST_F(CoinMagnetTest, CoinStraightAboveOrBelowMovesVerticallyWithoutPassing) {
    const struct {
        float targetY;
        // With equal x a slope would divide by zero. A target at 24 is only 2 points away, so the
        // coin stops on it instead of going on to 26, and at distance zero it stays put.
        float y;
    } cases[] = {{80, 26}, {-30, 18}, {24, 24}, {22, 22}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.targetY);
        auto coin = single();
        EXPECT_TRUE(coin->moveToPoint(engine::Vec2(22, c.targetY)));
        engine::Vec2 p = coinAt(*coin);
        EXPECT_EQ(p, engine::Vec2(22, c.y));
        EXPECT_TRUE(std::isfinite(p.y));
        container_->removeAllChildren();
    }
}

}  // namespace

}  // namespace vandrell
