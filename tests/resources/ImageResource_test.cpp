// SPDX-License-Identifier: MIT
// Images the game measures or reads pixel by pixel: collision images, the strip, the city
// tiles, the figure's parts and the paired button images.
#include <string>

#include "ResourceRootTest.h"

using ImageResourceTest = ResourceRootTest;

namespace {

const int kTowerTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 13};

std::string tower(int n, bool copy) {
    return "tower/" + std::to_string(n) + (copy ? " copy.png" : ".png");
}

}  // namespace

TEST_F(ImageResourceTest, CollisionImagesMatchTheirTowersAndHoldOnlyOnTheBuilding) {
    for (int n : kTowerTypes) {
        SCOPED_TRACE(tower(n, true));
        auto art = image(tower(n, false));
        auto mask = image(tower(n, true));
        ASSERT_FALSE(art->isEmpty());
        ASSERT_FALSE(mask->isEmpty());
        // The rope test maps sprite points to collision pixels one to one.
        ASSERT_EQ(mask->getWidth(), art->getWidth());
        ASSERT_EQ(mask->getHeight(), art->getHeight());
        int solid = 0, clear = 0, solidOnSky = 0;
        for (int y = 0; y < mask->getHeight(); ++y) {
            for (int x = 0; x < mask->getWidth(); ++x) {
                const bool holds = mask->getPixelColor(x, y).a != 0;
                holds ? ++solid : ++clear;
                if (holds && art->getPixelColor(x, y).a == 0) ++solidOnSky;
            }
        }
        EXPECT_GT(solid, 0) << "the rope could never hold";
        EXPECT_GT(clear, 0) << "the rope would hold on the sky around it";
        EXPECT_EQ(solidOnSky, 0) << "holds where nothing is drawn";
    }
}

TEST_F(ImageResourceTest, ThePlaneHoldsAtItsCentre) {
    // The plane start throws the rope at the centre of the plane's image.
    auto mask = image(tower(6, true));
    ASSERT_FALSE(mask->isEmpty());
    EXPECT_NE(mask->getPixelColor(mask->getWidth() / 2, mask->getHeight() / 2).a, 0);
}

TEST_F(ImageResourceTest, StandingTowersAreTallEnoughToSwingAmong) {
    for (int n = 0; n <= 5; ++n) {
        auto art = image(tower(n, false));
        EXPECT_GE(art->getHeight(), 700) << tower(n, false);
        EXPECT_LE(art->getHeight(), 1300) << tower(n, false);
        EXPECT_GE(art->getWidth(), 150) << tower(n, false);
        EXPECT_LE(art->getWidth(), 320) << tower(n, false);
    }
}

TEST_F(ImageResourceTest, ScreenSizedArtAndTheStrip) {
    struct Case {
        const char* name;
        int width, height;  // 0: not fixed
    };
    const Case cases[] = {
        {"m_background.jpg", 1136, 640},
        {"tutorial.jpg", 1136, 640},
        {"bg_back_2.jpg", 1473, 0},  // strips are laid at this width, their edge is 1473 long
        {"ic_launcher.png", 192, 192},  // also installed as the hicolor 192 x 192 desktop icon
    };
    for (const Case& c : cases) {
        auto img = image(c.name);
        EXPECT_EQ(img->getWidth(), c.width) << c.name;
        if (c.height) {
            EXPECT_EQ(img->getHeight(), c.height) << c.name;
        }
    }
}

TEST_F(ImageResourceTest, CityTilesHoldTheTilesPicture) {
    // The level select shows the rectangle (0, 0, 242, 242) of each picture.
    for (int level = 1; level <= 12; ++level) {
        auto img = image("level_" + std::to_string(level) + ".png");
        EXPECT_GE(img->getWidth(), 242) << level;
        EXPECT_GE(img->getHeight(), 242) << level;
        EXPECT_EQ(img->getPixelColor(121, 121).a, 255) << level;
    }
}

TEST_F(ImageResourceTest, FigurePartsAreSlightlyLargerThanTheirBodiesAndCentredOnThem) {
    // Half extents (points) of each part's physics shape about the body's centre.
    struct Part {
        const char* file;
        int halfW, halfH;
    };
    const Part parts[] = {{"head.png", 5, 5},  {"body_1.png", 6, 5}, {"body_2.png", 6, 4},
                          {"body_3.png", 7, 3}, {"arm_1.png", 5, 2},  {"arm_2.png", 6, 2},
                          {"arm_3.png", 3, 3},  {"leg_1.png", 2, 7},  {"leg_2.png", 2, 7},
                          {"leg_3.png", 6, 2}};
    for (int hat = 1; hat <= 5; ++hat) {
        for (const Part& p : parts) {
            const std::string name = "hero/" + std::to_string(hat) + "/" + p.file;
            auto img = image(name);
            ASSERT_FALSE(img->isEmpty()) << name;
            EXPECT_GE(img->getWidth(), 2 * p.halfW + 2) << name;
            EXPECT_GE(img->getHeight(), 2 * p.halfH + 2) << name;
            // Slightly larger: the head has room for its hat, nothing is a poster.
            EXPECT_LE(img->getWidth(), 2 * p.halfW + 20) << name;
            EXPECT_LE(img->getHeight(), 2 * p.halfH + 24) << name;
            // The sprite is centred on the body, so the body's centre is drawn.
            EXPECT_EQ(img->getPixelColor(img->getWidth() / 2, img->getHeight() / 2).a, 255)
                << name;
        }
    }
}

TEST_F(ImageResourceTest, AnimationFramesShareOneSize) {
    auto sameSize = [this](const std::string& first, const std::string& other) {
        auto a = image(first), b = image(other);
        EXPECT_EQ(a->getWidth(), b->getWidth()) << other;
        EXPECT_EQ(a->getHeight(), b->getHeight()) << other;
    };
    for (int i = 2; i <= 8; ++i) sameSize("finish/1.png", "finish/" + std::to_string(i) + ".png");
    for (int hat = 1; hat <= 5; ++hat) {
        const std::string folder = "hero_finish/" + std::to_string(hat) + "/";
        for (int i = 2; i <= 10; ++i) sameSize(folder + "1.png", folder + std::to_string(i) + ".png");
        sameSize("hero_finish/1/1.png", folder + "1.png");
    }
}

TEST_F(ImageResourceTest, PressedButtonsMatchTheirButtonAndDifferFromIt) {
    for (const std::string& name : manifestUnder("res")) {
        if (!endsWith(name, "_ac.png")) continue;
        const std::string normalName = name.substr(0, name.size() - 7) + ".png";
        auto pressed = image(name), normal = image(normalName);
        ASSERT_FALSE(normal->isEmpty()) << normalName;
        EXPECT_EQ(pressed->getWidth(), normal->getWidth()) << name;
        EXPECT_EQ(pressed->getHeight(), normal->getHeight()) << name;
        EXPECT_NE(pressed->toRGBA8888(), normal->toRGBA8888()) << name << " looks unpressed";
    }
}
