// SPDX-License-Identifier: MIT
// The rate popup as a player sees it over the game-over popup: the desktop program, headless,
// ends its third run with a fall and writes a screenshot; a few pixels of it are read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/RefPtr.h"
#include "harness/DesktopProgram.h"

namespace vandrell {

namespace fs = std::filesystem;

namespace {

#ifdef VANDRELL_EXECUTABLE

constexpr int kHeight = 640;

struct Rgb {
    int r, g, b;
};

class RatePopupPixels : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = desktop::freshDir("ratepixels");
        // Two runs have ended: the fall below is the third.
        std::ofstream(dir_ / "data" / "settings.txt") << "int GameEndCount=2\n";
        std::string output;
        const fs::path shot = dir_ / "shot.png";
        ASSERT_EQ(desktop::runVandrell("--scene gameplay --seed 3 --frames 400 --data-dir '" +
                                           (dir_ / "data").string() + "' --screenshot '" +
                                           shot.string() + "'",
                                       output),
                  0)
            << output;
        image_ = engine::Image::create();
        ASSERT_TRUE(image_->initWithImageFile(shot.string())) << output;
        ASSERT_EQ(image_->getWidth(), 1136);
        ASSERT_EQ(image_->getHeight(), kHeight);
    }
    void TearDown() override {
        image_ = nullptr;
        engine::Director::reset();
        fs::remove_all(dir_);
    }

    // The pixel at design point (x, y), y up.
    Rgb at(int x, int y) const {
        engine::Color4B c = image_->getPixelColor(x, kHeight - 1 - y);
        return Rgb{c.r, c.g, c.b};
    }
    static bool near(const Rgb& a, const Rgb& b, int tolerance = 12) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    // Pixels of the box [x0, x1) x [y0, y1) near colour.
    int countNear(int x0, int y0, int x1, int y1, const Rgb& colour, int tolerance) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) n += near(at(x, y), colour, tolerance);
        }
        return n;
    }

    fs::path dir_;
    engine::RefPtr<engine::Image> image_;
};

// The card is 568 x 192 points, centred: x 284 to 852, y 224 to 416.
TEST_F(RatePopupPixels, WhiteCardBlackBorderRulesAndTexts) {
    const Rgb white{255, 255, 255};
    for (const auto& p : {std::pair<int, int>{300, 240}, {800, 300}, {840, 400}}) {
        EXPECT_TRUE(near(at(p.first, p.second), white)) << p.first << ", " << p.second;
    }
    // The border, one point wide on the outline: black, darker than the twice-dimmed level
    // outside, on every edge.
    auto blackAcross = [&](int x0, int y0, int dx, int dy) {
        for (int i = -2; i <= 2; ++i) {
            if (near(at(x0 + i * dx, y0 + i * dy), Rgb{0, 0, 0}, 2)) return true;
        }
        return false;
    };
    EXPECT_TRUE(blackAcross(284, 320, 1, 0));
    EXPECT_TRUE(blackAcross(284, 400, 1, 0));
    EXPECT_TRUE(blackAcross(851, 320, 1, 0));
    EXPECT_TRUE(blackAcross(400, 224, 0, 1));
    EXPECT_TRUE(blackAcross(568, 415, 0, 1));
    // Blue upper rule at 0.7 of the card (y 358.4), grey lower rule at 0.3 (y 281.6), grey
    // divider between the buttons.
    EXPECT_TRUE(near(at(400, 358), Rgb{51, 181, 228})) << at(400, 358).r;
    EXPECT_TRUE(near(at(700, 281), Rgb{220, 220, 220}));
    EXPECT_TRUE(near(at(568, 250), Rgb{220, 220, 220}));
    // The green title beside the icon, the grey request and the two button texts.
    EXPECT_GT(countNear(426, 375, 700, 400, Rgb{100, 160, 40}, 30), 50);
    EXPECT_GT(countNear(341, 295, 660, 345, Rgb{50, 50, 50}, 40), 50);
    EXPECT_GT(countNear(380, 240, 470, 266, Rgb{50, 50, 50}, 40), 20);
    EXPECT_GT(countNear(670, 240, 750, 266, Rgb{50, 50, 50}, 40), 20);
    // Beneath the card the level and the game-over popup are dimmed twice.
    const Rgb outside = at(100, 320);
    EXPECT_LT(outside.r + outside.g + outside.b, 120);
}

#endif

}  // namespace

}  // namespace vandrell
