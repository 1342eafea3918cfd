// SPDX-License-Identifier: MIT
#include "CoinFixture.h"
#include "play/CoinPatterns.h"

#include "engine/UserDefault.h"

#include <algorithm>
#include <limits>

namespace vandrell {

namespace {

// Fractions handed out in order; counts how many were drawn.
class ScriptedDraws {
public:
    // Once the listed values are used up, every further draw gives rest. A test can script the
    // first few draws and leave the others fixed.
    explicit ScriptedDraws(std::vector<float> values, float rest = 0.0f)
        : values_(std::move(values)), rest_(rest) {}
    // The returned function refers to this object, so the object must outlive the placement call
    // that uses it.
    CoinPatterns::Draw draw() {
        // Both branches advance the counter. It serves as the index into the values and, past
        // their end, goes on counting, so drawn() is the total number of draws.
        return [this] { return drawn_ < values_.size() ? values_[drawn_++] : (++drawn_, rest_); };
    }
    size_t drawn() const { return drawn_; }

private:
    std::vector<float> values_;
    float rest_;
    size_t drawn_ = 0;
};

// Half of epsilon is the spacing of floats just under 1, so this is the largest float below 1 and
// the upper end of a fraction that excludes 1.
constexpr float kJustBelowOne = 1.0f - std::numeric_limits<float>::epsilon() / 2;
// Lies beyond the whole placement table, so the finish does not cut the placement short.
constexpr float kFarFinish = 1e9f;

class CoinPlacementTest : public CoinFixture {
protected:
    // coin_n is one coin at scale n, so a pattern's scale names its file.
    void SetUp() override {
        CoinFixture::SetUp();
        for (int n = 1; n <= 6; ++n) {
            // The first line of a pattern file is its scale and the second is a row with one coin.
            // The base SetUp has to run first, since it creates the data folder written to here.
            writePattern("coin_" + std::to_string(n), std::to_string(n) + "\n1");
        }
    }
    CoinPatternList patterns_;
};

TEST_F(CoinPlacementTest, FirstEntryLandsWithinItsRange) {
    const struct {
        float r;
        float x, y;
    } cases[] = {{0.0f, 110, 880}, {kJustBelowOne, 210, 960}, {0.5f, 160, 920}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        patterns_.clear();
        ScriptedDraws draws({c.r, c.r, c.r});
        // Entry 1 lands at 1650 or more: beyond this finish.
        CoinPatterns::randomCoinInfo(patterns_, container_.get(), 1000, draws.draw());
        // The first entry is listed twice, and the entry that stops the placement is listed once,
        // without sprites.
        ASSERT_EQ(patterns_.size(), 3u);
        EXPECT_EQ(patterns_[0], patterns_[1]);
        EXPECT_NEAR(patterns_[0]->getArea().origin.x, c.x, 1e-3);
        EXPECT_NEAR(patterns_[0]->getArea().origin.y, c.y, 1e-3);
        EXPECT_FALSE(patterns_[2]->hasSprites());
        // Three draws place the first entry. The second uses two, for its file and its x, and is
        // then found beyond the finish, so no y is drawn for it.
        EXPECT_EQ(draws.drawn(), 5u);
    }
}

// Three different fractions show which draw feeds which value: 0.5 picks file 4, 0.25 gives x =
// 110 + 100 * 0.25 = 135, and 0.75 gives y = 880 + 80 * 0.75 = 940.
TEST_F(CoinPlacementTest, DrawsFileThenXThenY) {
    ScriptedDraws draws({0.5f, 0.25f, 0.75f});
    CoinPatterns::randomCoinInfo(patterns_, container_.get(), 1000, draws.draw());
    ASSERT_FALSE(patterns_.empty());
    EXPECT_FLOAT_EQ(patterns_[0]->getScale(), 4.0f);  // 1 + 6 * 0.5
    EXPECT_EQ(patterns_[0]->getArea().origin, engine::Vec2(135, 940));
}

// The file number is 1 + 6 * r cut to a whole number. 0.1666 gives 1.9996 and so file 1, while
// 0.1667 gives 2.0002 and so file 2. A fraction of exactly 1 would give 7 and is held at 6.
TEST_F(CoinPlacementTest, FileFractionPicksOneOfSix) {
    const struct {
        float r1;
        float scale;
    } cases[] = {{0.0f, 1}, {0.1666f, 1}, {0.1667f, 2}, {kJustBelowOne, 6}, {1.0f, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r1);
        patterns_.clear();
        ScriptedDraws draws({c.r1});
        CoinPatterns::randomCoinInfo(patterns_, container_.get(), 1000, draws.draw());
        EXPECT_FLOAT_EQ(patterns_[0]->getScale(), c.scale);
    }
    EXPECT_EQ(countLogs("error"), 0);
}

TEST_F(CoinPlacementTest, StopsAtTheFirstEntryBeyondTheFinish) {
    // With r2 = 0 the entries land at x = 110, 1650, 3300, 4950, 6600, ...; entry 9 (1870)
    // would fit again but comes after the stop.
    ScriptedDraws draws({}, 0.0f);
    // The entries at 110, 1650, 3300 and 4950 fit before 5000 and are listed twice each. The one
    // at 6600 stops the placement and adds the ninth item.
    CoinPatterns::randomCoinInfo(patterns_, container_.get(), 5000, draws.draw());
    ASSERT_EQ(patterns_.size(), 9u);
    for (size_t i = 0; i < 8; i += 2) {
        EXPECT_EQ(patterns_[i], patterns_[i + 1]);
        EXPECT_TRUE(patterns_[i]->hasSprites());
    }
    EXPECT_FALSE(patterns_[8]->hasSprites());
    // The list names each placed pattern twice, but its single coin is in the container once.
    EXPECT_EQ(container_->getChildrenCount(), 4u);
    EXPECT_EQ(draws.drawn(), 4u * 3 + 2);
}

TEST_F(CoinPlacementTest, AnEntryExactlyAtTheFinishIsPlaced) {
    ScriptedDraws draws({}, 0.0f);
    CoinPatterns::randomCoinInfo(patterns_, container_.get(), 110, draws.draw());
    // Only an entry strictly beyond the finish stops the placement. The first stands at 110 and is
    // kept, and the third item is the next entry, which stopped it.
    ASSERT_EQ(patterns_.size(), 3u);
    EXPECT_TRUE(patterns_[0]->hasSprites());
}

TEST_F(CoinPlacementTest, WholeTableWithAFarFinish) {
    ScriptedDraws draws({}, 0.5f);
    CoinPatterns::randomCoinInfo(patterns_, container_.get(), kFarFinish, draws.draw());
    // Eleven entries are listed twice each, with three draws per entry. The x draw is multiplied
    // by the table column, 35 * (110 + 50) = 5600, while the y draw only adds to the row, 9 * 110
    // + 40 = 1030.
    EXPECT_EQ(patterns_.size(), 22u);
    EXPECT_EQ(container_->getChildrenCount(), 11u);
    EXPECT_EQ(draws.drawn(), 33u);
    // The last entry: table x 35, table y 9.
    EXPECT_EQ(patterns_.back()->getArea().origin, engine::Vec2(35 * 160, 9 * 110 + 40));
}

TEST_F(CoinPlacementTest, DrawsFromTheGameGeneratorByDefault) {
    GameRandom::seed(7);
    std::vector<float> expected;
    // The sequence is recorded first and the generator is then seeded again, so the placement,
    // called without a draw function, should use up these same 33 fractions.
    for (int i = 0; i < 33; ++i) expected.push_back(GameRandom::fraction());
    GameRandom::seed(7);
    CoinPatterns::randomCoinInfo(patterns_, container_.get(), kFarFinish);
    ASSERT_EQ(patterns_.size(), 22u);
    for (int i = 0; i < CoinPatterns::kPlacementCount; ++i) {
        SCOPED_TRACE(i);
        // Each entry fills two places in the list and takes three fractions, so entry i is found
        // at 2 * i and its file fraction at 3 * i.
        const Coin& placed = *patterns_[static_cast<size_t>(2 * i)];
        EXPECT_FLOAT_EQ(placed.getScale(), std::min(6, static_cast<int>(1 + 6 * expected[3 * i])));
        EXPECT_GE(placed.getArea().origin.x, 110.0f);
    }
    // The first entry: table x 1, table y 8.
    EXPECT_FLOAT_EQ(patterns_[0]->getArea().origin.x, 110 + 100 * expected[1]);
    EXPECT_FLOAT_EQ(patterns_[0]->getArea().origin.y, 8 * 110 + 80 * expected[2]);
    // Nothing else drew: the next fraction is the 34th of the sequence.
    float next = GameRandom::fraction();
    GameRandom::seed(7);
    for (int i = 0; i < 33; ++i) GameRandom::fraction();
    EXPECT_EQ(next, GameRandom::fraction());
}

TEST_F(CoinPlacementTest, MissingPatternFilesGiveNoCoinsAndLeaveAtTheFirstCheck) {
    for (int n = 1; n <= 6; ++n) {
        std::filesystem::remove(dir_ / "data" / ("coin_" + std::to_string(n)));
    }
    // A fraction of 0.5 selects file 4 for each entry, which is why the same error is expected
    // once for each of the eleven entries.
    ScriptedDraws draws({}, 0.5f);
    CoinPatterns::randomCoinInfo(patterns_, container_.get(), kFarFinish, draws.draw());
    EXPECT_EQ(container_->getChildrenCount(), 0u);
    EXPECT_EQ(countLogs("error: coin pattern coin_4"), 11);

    engine::RefPtr<engine::Node> head(engine::Node::create());
    head->setContentSize(engine::Size(40, 40));
    CoinTally tally{7, 0};
    // No refresh function is passed, so this also covers a check without one.
    EXPECT_EQ(CoinPatterns::checkCoin(patterns_, *head, true, 1, tally, nullptr), 0);
    EXPECT_TRUE(patterns_.empty());
    EXPECT_EQ(tally.balance, 7);
}

class CoinCheckTest : public CoinFixture {
protected:
    // The pattern placed at origin and listed twice, as placement leaves it.
    void place(const std::string& content, engine::Vec2 origin = engine::Vec2(0, 0)) {
        auto coin = pattern(content);
        coin->show(true, container_.get(), origin);
        // Both items refer to the same Coin, so one check handles the pattern twice. The refresh
        // counts and the length of the magnet's pull below depend on this.
        patterns_.push_back(coin);
        patterns_.push_back(coin);
    }
    // The head's box is centred on its position: 44 with a size of 40 covers 24 to 64. The fixture
    // holds the node, and check() dereferences it, so this has to be called first.
    engine::Node& headAt(engine::Vec2 position, engine::Size size) {
        head_ = engine::Node::create();
        head_->setPosition(position);
        head_->setContentSize(size);
        return *head_;
    }
    int check(bool magnet, int coinValue = 1) {
        return CoinPatterns::checkCoin(patterns_, *head_, magnet, coinValue, tally_,
                                       [this] { ++refreshes_; });
    }
    int storedBalance() const {
        // The default of -1 tells a balance that was not stored from a stored zero.
        return engine::UserDefault::getInstance()->getIntegerForKey("C_COIN", -1);
    }

    CoinPatternList patterns_;
    engine::RefPtr<engine::Node> head_;
    CoinTally tally_{100, 0};
    int refreshes_ = 0;
};

// Coins at (22, 66), (66, 66), (22, 22) and (66, 22); the head box 24-64 touches them all.
TEST_F(CoinCheckTest, AllCoinsUnderTheHeadGoInOneCallEachWithItsSound) {
    const struct {
        int coinValue;
        int added;
    } cases[] = {{1, 4}, {2, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coinValue);
        patterns_.clear();
        tally_ = CoinTally{100, 0};
        refreshes_ = 0;
        // The audio device keeps its calls across the rounds of this loop, so only the sounds
        // added since this point are counted.
        size_t before = effects().size();
        place("1\n1 1\n1 1");
        headAt(engine::Vec2(44, 44), engine::Size(40, 40));
        EXPECT_EQ(check(false, c.coinValue), 4);
        EXPECT_EQ(tally_.balance, 100 + c.added);
        EXPECT_EQ(tally_.runCoins, c.added);
        EXPECT_EQ(storedBalance(), 100 + c.added);
        EXPECT_TRUE(patterns_.empty());
        // The refresh runs once per list item, so a pattern listed twice gives two, even though
        // its four coins are collected only once.
        EXPECT_EQ(refreshes_, 2);
        std::vector<std::string> played = effects();
        ASSERT_EQ(played.size() - before, 4u);
        for (size_t i = before; i < played.size(); ++i) EXPECT_TRUE(isCoinSound(played[i]));
    }
}

TEST_F(CoinCheckTest, BalanceIsStoredAfterEveryEntryEvenWithNothingCollected) {
    place("1\n1", engine::Vec2(0, 0));
    place("1\n1", engine::Vec2(500, 0));
    headAt(engine::Vec2(1000, 1000), engine::Size(40, 40));
    int seenStored = 0;
    // The stored balance is read inside the refresh function, so a count of 4 proves that it is
    // stored before each refresh, for two patterns listed twice.
    CoinPatterns::checkCoin(patterns_, *head_, false, 1, tally_,
                            [&] { seenStored += storedBalance() == 100; });
    EXPECT_EQ(seenStored, 4);
    EXPECT_EQ(patterns_.size(), 4u);
    EXPECT_TRUE(effects().empty());
}

TEST_F(CoinCheckTest, OnlyPatternsTheHeadBoxOverlapsAreCollected) {
    place("1\n1 1", engine::Vec2(0, 0));     // coins at (22, 22) and (66, 22)
    place("1\n1", engine::Vec2(300, 0));     // coin at (322, 22)
    // The head covers 23 to 33 across. That overlaps the first coin's 12 to 32, but not the
    // second's 56 to 76 or the other pattern's 312 to 332.
    headAt(engine::Vec2(28, 22), engine::Size(10, 10));
    EXPECT_EQ(check(false), 1);
    ASSERT_EQ(patterns_.size(), 4u);
    EXPECT_EQ(patterns_[0]->getSprites().size(), 1u);
    EXPECT_EQ(patterns_[2]->getSprites().size(), 1u);
    EXPECT_EQ(tally_.runCoins, 1);
}

TEST_F(CoinCheckTest, MagnetPullsEightPointsPerFrame) {
    const struct {
        engine::Vec2 head;
        engine::Vec2 coin;
    } cases[] = {
        {{62, 22}, {30, 22}},                // level with the coin
        {{62, 62}, {27.6569f, 27.6569f}},    // on the diagonal
        {{-20, 64}, {16.3431f, 27.6569f}},   // up and to the left
        {{22, 80}, {22, 30}},                // straight above
        {{22, -40}, {22, 14}},               // straight below
        {{23, 88}, {22.1212f, 29.9991f}},    // high above, a point to the side
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.head.x << ", " << c.head.y);
        patterns_.clear();
        place("1\n1");
        // The head is kept small so that even its doubled box does not reach the coin. The eight
        // points are two steps of four, one per list item; on the diagonal that is 8 * 0.7071 =
        // 5.6569 along each axis.
        headAt(c.head, engine::Size(4, 4));
        EXPECT_EQ(check(true), 0);
        ASSERT_EQ(patterns_.size(), 2u);
        EXPECT_TRUE(patterns_[0]->isAttracted());
        engine::Vec2 p = patterns_[0]->getSprites()[0]->getPosition();
        EXPECT_NEAR(p.x, c.coin.x, 1e-3);
        EXPECT_NEAR(p.y, c.coin.y, 1e-3);
        container_->removeAllChildren();
    }
}

TEST_F(CoinCheckTest, AttractedPatternIsCollectedWithTheDoubledHeadBox) {
    // Head box 44-64 misses the coin's 12-32; after the pull (26, 22) the doubled box 34-74
    // takes the coin box 16-36.
    for (bool magnet : {false, true}) {
        SCOPED_TRACE(magnet);
        patterns_.clear();
        tally_ = CoinTally{0, 0};
        place("1\n1");
        headAt(engine::Vec2(54, 22), engine::Size(20, 20));
        // Even after both pulls the coin's box would end at 40, short of the plain head box at 44.
        // Only the doubled box explains the coin collected with the magnet on.
        EXPECT_EQ(check(magnet), magnet ? 1 : 0);
        EXPECT_EQ(patterns_.empty(), magnet);
        container_->removeAllChildren();
    }
}

TEST_F(CoinCheckTest, MagnetOutOfReachLeavesThePatternAlone) {
    place("1\n1");
    // The head is 178 points from the coin. The pattern must be neither marked as attracted nor
    // moved, although the magnet is on.
    headAt(engine::Vec2(200, 22), engine::Size(4, 4));
    EXPECT_EQ(check(true), 0);
    EXPECT_FALSE(patterns_[0]->isAttracted());
    EXPECT_EQ(patterns_[0]->getSprites()[0]->getPosition(), engine::Vec2(22, 22));
}

TEST_F(CoinCheckTest, BalanceDoesNotOverflow) {
    place("1\n1 1");
    headAt(engine::Vec2(44, 22), engine::Size(60, 20));
    // Two coins worth 2 each would take the balance 3 past the largest int. The balance stops at
    // that limit, while the count for the run still gets the full 4.
    tally_ = CoinTally{std::numeric_limits<int>::max() - 1, 0};
    EXPECT_EQ(check(false, 2), 2);
    EXPECT_EQ(tally_.balance, std::numeric_limits<int>::max());
    EXPECT_EQ(tally_.runCoins, 4);
}

}  // namespace

}  // namespace vandrell
