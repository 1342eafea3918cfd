// SPDX-License-Identifier: MIT
// The hand-authored data: every level row the game can read, laid out so it can be played,
// and the six coin patterns.
#include <cstdlib>
#include <sstream>

#include "ResourceRootTest.h"
#include "engine/Value.h"

using DataResourceTest = ResourceRootTest;

namespace {

constexpr double kPointsPerPosx = 110;  // the game places a tower at "posx" x 110 points
constexpr int kFinish = 13;

struct Entry {
    int type;
    double posx, posy;
};

std::vector<Entry> entries(const engine::ValueVector& row) {
    std::vector<Entry> out;
    for (const engine::Value& v : row) {
        const engine::ValueMap& m = v.asValueMap();
        EXPECT_TRUE(m.count("type") && m.count("posx") && m.count("posy"));
        out.push_back({m.count("type") ? m.at("type").asInt() : -1,
                       m.count("posx") ? m.at("posx").asDouble() : 0,
                       m.count("posy") ? m.at("posy").asDouble() : 0});
    }
    return out;
}

std::vector<double> standingX(const std::vector<Entry>& row) {
    std::vector<double> xs;
    for (const Entry& e : row) {
        if (e.type >= 0 && e.type <= 5) xs.push_back(e.posx);
    }
    return xs;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> pieces(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0, space;
    while ((space = line.find(' ', start)) != std::string::npos) {
        out.push_back(line.substr(start, space - start));
        start = space + 1;
    }
    if (start < line.size()) out.push_back(line.substr(start));
    return out;
}

}  // namespace

TEST_F(DataResourceTest, EveryRowEndsWithItsOneFinishAndUsesKnownTowers) {
    const engine::ValueMap levels = files()->getValueMapFromFile("level.plist");
    ASSERT_FALSE(levels.empty());
    for (int key = 2; key <= 12; ++key) {
        const std::string name = "level_" + std::to_string(key);
        SCOPED_TRACE(name);
        ASSERT_TRUE(levels.count(name));
        const std::vector<Entry> row = entries(levels.at(name).asValueVector());
        ASSERT_GE(row.size(), 2u);
        int finishes = 0;
        for (const Entry& e : row) {
            finishes += e.type == kFinish;
            // Standing, drifting or sinking; the plane comes from the power-up, not the file.
            EXPECT_TRUE((e.type >= 0 && e.type <= 5) || e.type == 7 || e.type == 8 ||
                        e.type == kFinish)
                << "type " << e.type;
            if (e.type == 7 || e.type == 8) {
                EXPECT_GT(e.posy, 0) << "a flier on the ground";
            }
        }
        EXPECT_EQ(finishes, 1);
        EXPECT_EQ(row.back().type, kFinish);
    }
}

TEST_F(DataResourceTest, EveryRowCanBeCrossedTowerByTower) {
    // One throw carries the figure 900 points or more, so standing towers 2 to 5 posx apart
    // (220 to 550 points) always leave the next one in reach; the first is in view of the
    // falling figure (it starts at x 350), and where the row is laid a second time its first
    // tower follows the last.
    const engine::ValueMap levels = files()->getValueMapFromFile("level.plist");
    for (int key = 2; key <= 12; ++key) {
        const std::string name = "level_" + std::to_string(key);
        SCOPED_TRACE(name);
        ASSERT_TRUE(levels.count(name));
        const std::vector<Entry> row = entries(levels.at(name).asValueVector());
        const std::vector<double> xs = standingX(row);
        ASSERT_GE(xs.size(), 4u);
        EXPECT_LE(xs.front() * kPointsPerPosx, 900);
        for (size_t i = 1; i < xs.size(); ++i) {
            EXPECT_GE(xs[i] - xs[i - 1], 2) << "towers " << i - 1 << " and " << i;
            EXPECT_LE(xs[i] - xs[i - 1], 5) << "towers " << i - 1 << " and " << i;
        }
        const double shift = row.back().posx * kPointsPerPosx - 290;
        const double seam = xs.front() * kPointsPerPosx + shift - xs.back() * kPointsPerPosx;
        EXPECT_GE(seam, 220);
        EXPECT_LE(seam, 550);
    }
}

TEST_F(DataResourceTest, RowsGrowHarderFromCityToCity) {
    const engine::ValueMap levels = files()->getValueMapFromFile("level.plist");
    double lastGap = 0;
    int lastMovers = 0;
    for (int key = 2; key <= 12; ++key) {
        const std::string name = "level_" + std::to_string(key);
        ASSERT_TRUE(levels.count(name));
        const std::vector<Entry> row = entries(levels.at(name).asValueVector());
        const std::vector<double> xs = standingX(row);
        ASSERT_GE(xs.size(), 2u);
        const double meanGap = (xs.back() - xs.front()) / (xs.size() - 1);
        int movers = 0;
        for (const Entry& e : row) movers += e.type == 7 || e.type == 8;
        EXPECT_GE(meanGap, lastGap) << name << " has narrower gaps than the city before";
        EXPECT_GE(movers, lastMovers) << name << " has fewer moving objects";
        lastGap = meanGap;
        lastMovers = movers;
    }
    EXPECT_GT(lastGap, 4);
}

TEST_F(DataResourceTest, CoinPatternsParse) {
    for (int n = 1; n <= 6; ++n) {
        const std::string name = "coin_" + std::to_string(n);
        SCOPED_TRACE(name);
        const std::vector<std::string> text = lines(files()->getStringFromFile(name));
        ASSERT_GE(text.size(), 2u) << "a scale line and at least one row";
        EXPECT_GT(std::strtod(text[0].c_str(), nullptr), 0);
        const size_t width = pieces(text[1]).size();
        int coins = 0;
        for (size_t r = 1; r < text.size(); ++r) {
            const std::vector<std::string> row = pieces(text[r]);
            // The pattern's area is as wide as its first row: a longer row would hang
            // coins outside it.
            EXPECT_EQ(row.size(), width) << "row " << r;
            for (const std::string& p : row) {
                char* end = nullptr;
                const long v = std::strtol(p.c_str(), &end, 10);
                EXPECT_TRUE(!p.empty() && *end == '\0') << "row " << r << ": '" << p << "'";
                coins += v != 0;
            }
        }
        EXPECT_GT(coins, 0);
    }
}
