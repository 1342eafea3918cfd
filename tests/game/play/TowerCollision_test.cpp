// SPDX-License-Identifier: MIT
#include "LevelsTest.h"

#include "play/CollisionImage.h"
#include "play/TowerCollision.h"
#include "play/TreeSprite.h"

#include "engine/Image.h"
#include "engine/IndexedImage.h"
#include "engine/RefPtr.h"

#include <vector>

namespace vandrell {

namespace {

using engine::Color4B;
using engine::Image;
using engine::PixelFormat;
using engine::RefPtr;
using engine::Vec2;

RefPtr<Image> imageOf(const std::vector<uint8_t>& bytes, int w, int h, PixelFormat format) {
    RefPtr<Image> image(Image::create());
    EXPECT_TRUE(image->initWithRawData(bytes.data(), bytes.size(), w, h, format));
    return image;
}

// A w x h RGBA8888 image whose pixels are all opaque black except the listed alphas, given
// row by row from the top.
RefPtr<Image> alphaImage(int w, int h, const std::vector<uint8_t>& alphas) {
    std::vector<uint8_t> bytes;
    for (uint8_t a : alphas) bytes.insert(bytes.end(), {0, 0, 0, a});
    return imageOf(bytes, w, h, PixelFormat::RGBA8888);
}

std::string str(const Color4B& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}

using TowerCollisionTest = LevelsTest;

TEST_F(TowerCollisionTest, EveryPixelFormatDecodes) {
    // 16-bit values are written low byte first, as the machines we build for store them.
    const struct {
        const char* name;
        PixelFormat format;
        std::vector<uint8_t> bytes;
        Color4B expected;
    } cases[] = {
        {"RGBA8888", PixelFormat::RGBA8888, {10, 20, 30, 40}, {10, 20, 30, 40}},
        {"RGBA4444 0xF08A", PixelFormat::RGBA4444, {0x8A, 0xF0}, {255, 0, 136, 170}},
        {"RGBA4444 0x1234", PixelFormat::RGBA4444, {0x34, 0x12}, {17, 34, 51, 68}},
        // r 10101 g 00111 b 11000 a 1
        {"RGB5A1 set", PixelFormat::RGB5A1, {0xF1, 0xA9}, {168, 56, 192, 255}},
        {"RGB5A1 clear", PixelFormat::RGB5A1, {0xF0, 0xA9}, {168, 56, 192, 0}},
        // r 10101 g 101010 b 00111
        {"RGB565", PixelFormat::RGB565, {0x47, 0xAD}, {168, 168, 56, 255}},
        {"RGB565 black", PixelFormat::RGB565, {0x00, 0x00}, {0, 0, 0, 255}},
        {"A8", PixelFormat::A8, {77}, {255, 255, 255, 77}},
        {"A8 clear", PixelFormat::A8, {0}, {255, 255, 255, 0}},
        {"RGB888", PixelFormat::RGB888, {1, 2, 3}, {0, 0, 0, 0}},
        {"I8", PixelFormat::I8, {200}, {0, 0, 0, 0}},
        {"AI88", PixelFormat::AI88, {200, 255}, {0, 0, 0, 0}},
        {"BGRA8888", PixelFormat::BGRA8888, {1, 2, 3, 255}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Two pixels: the one asked for is the second, so the stride counts too.
        std::vector<uint8_t> bytes(c.bytes.size(), 0xFF);
        bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.end());
        RefPtr<Image> image = imageOf(bytes, 2, 1, c.format);
        const Color4B color = TowerCollision::colorAt(image.get(), Vec2(1.5f, 0.5f));
        EXPECT_EQ(color, c.expected) << c.name << ": " << str(color);
    }
}

// The compact form answers every point as the decoded image does, whatever its pixel format
// and however many colours it has, in as few bits a pixel as those colours need.
TEST_F(TowerCollisionTest, TheCompactFormGivesEveryPointTheDecodedImagesColour) {
    const int w = 37, h = 11;
    const PixelFormat formats[] = {PixelFormat::RGBA8888, PixelFormat::RGBA4444,
                                   PixelFormat::RGB5A1,   PixelFormat::RGB565,
                                   PixelFormat::A8,       PixelFormat::RGB888,
                                   PixelFormat::I8,       PixelFormat::AI88,
                                   PixelFormat::BGRA8888};
    // Byte values drawn from this many: 1 gives one colour, 2 at most a few, 256 hundreds.
    const int spreads[] = {1, 2, 3, 256};
    unsigned seed = 5;
    for (PixelFormat format : formats) {
        for (int spread : spreads) {
            std::vector<uint8_t> bytes(size_t(w) * h * engine::bytesPerPixel(format));
            for (uint8_t& b : bytes) {
                seed = seed * 1103515245u + 12345u;
                b = uint8_t((seed >> 16) % unsigned(spread) * 97u);
            }
            RefPtr<Image> image = imageOf(bytes, w, h, format);
            RefPtr<CollisionImage> compact(CollisionImage::create(image.get()));
            const std::string what = std::string(engine::pixelFormatName(format)) + " spread " +
                                     std::to_string(spread);
            int differing = 0;
            for (float y = -1.0f; y <= h + 1.0f; y += 0.5f) {
                for (float x = -1.0f; x <= w + 1.0f; x += 0.5f) {
                    differing += TowerCollision::colorAt(image.get(), Vec2(x, y)) !=
                                 TowerCollision::colorAt(compact.get(), Vec2(x, y));
                }
            }
            EXPECT_EQ(differing, 0) << what;
            EXPECT_LE(compact->getByteSize(), image->getDataLen()) << what;
            if (spread == 1) {
                EXPECT_EQ(compact->getBitsPerPixel(), 0) << what;
            }
        }
    }
    // Two colours, as the towers' images have: one bit a pixel.
    RefPtr<Image> tower = alphaImage(4, 2, {0, 255, 255, 0, 255, 255, 0, 0});
    RefPtr<CollisionImage> compact(CollisionImage::create(tower.get()));
    EXPECT_EQ(compact->getBitsPerPixel(), 1);
    EXPECT_EQ(TowerCollision::colorAt(compact.get(), Vec2(1.5f, 1.5f)), Color4B(0, 0, 0, 255));
    RefPtr<CollisionImage> none(CollisionImage::create(nullptr));
    EXPECT_TRUE(none->isEmpty());
    EXPECT_EQ(TowerCollision::colorAt(none.get(), Vec2(0, 0)), Color4B::TRANSPARENT);
}

// A palette file read as its indices gives the very collision image its RGBA image gives:
// the same colour at every point, as many bits a pixel, as many bytes.
TEST_F(TowerCollisionTest, ThePaletteFormIsTheRgbaImagesCollisionImage) {
    const Color4B clear(9, 9, 9, 0), black(0, 0, 0, 255), red(250, 0, 0, 255);
    std::vector<Color4B> many;
    for (int i = 0; i < 40; ++i) many.push_back(Color4B(uint8_t(i * 6), 1, 2, 255));
    const struct {
        const char* what;
        int w, h;
        std::vector<Color4B> colors;
        unsigned spread;  // pixel i takes entry (i * 7 + i / w) % spread
    } cases[] = {
        {"two colours, as the towers", 37, 29, {clear, black}, 2},
        {"one colour twice in the palette", 37, 29, {black, clear, black, red}, 4},
        {"a single colour", 20, 10, {red}, 1},
        {"forty colours", 37, 29, many, 40},
        {"forty colours in a few pixels", 4, 3, many, 40},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> indices;
        std::vector<uint8_t> rgba;
        for (int i = 0; i < c.w * c.h; ++i) {
            const uint8_t entry = uint8_t(unsigned(i * 7 + i / c.w) % c.spread);
            indices.push_back(entry);
            const Color4B& color = c.colors[entry];
            rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
        }
        RefPtr<engine::IndexedImage> indexed = engine::adopt(new engine::IndexedImage());
        ASSERT_TRUE(indexed->initWithIndices(c.w, c.h, c.colors, indices)) << c.what;
        RefPtr<Image> image = imageOf(rgba, c.w, c.h, PixelFormat::RGBA8888);
        RefPtr<CollisionImage> fromIndices(CollisionImage::createIndexed(indexed.get()));
        RefPtr<CollisionImage> fromRgba(CollisionImage::create(image.get()));
        int differing = 0;
        for (float y = -1.0f; y <= c.h + 1.0f; y += 0.5f) {
            for (float x = -1.0f; x <= c.w + 1.0f; x += 0.5f) {
                differing += TowerCollision::colorAt(fromIndices.get(), Vec2(x, y)) !=
                             TowerCollision::colorAt(fromRgba.get(), Vec2(x, y));
            }
        }
        EXPECT_EQ(differing, 0) << c.what;
        EXPECT_EQ(fromIndices->getBitsPerPixel(), fromRgba->getBitsPerPixel()) << c.what;
        EXPECT_EQ(fromIndices->getByteSize(), fromRgba->getByteSize()) << c.what;
    }
    RefPtr<engine::IndexedImage> empty = engine::adopt(new engine::IndexedImage());
    EXPECT_FALSE(empty->initWithIndices(3, 3, {black}, {0, 0}));
    EXPECT_TRUE(CollisionImage::createIndexed(empty.get())->isEmpty());
}

TEST_F(TowerCollisionTest, RowsCountFromTheTopAndTheRightAndBottomEdgesAreOutside) {
    // 3 x 2:  top row alphas 1 2 3, bottom row 4 5 6.
    RefPtr<Image> image = alphaImage(3, 2, {1, 2, 3, 4, 5, 6});
    const struct {
        Vec2 point;
        uint8_t alpha;
    } cases[] = {
        {{0.5f, 1.5f}, 1}, {{2.5f, 1.5f}, 3}, {{0.5f, 0.5f}, 4}, {{2.9f, 0.1f}, 6},
        {{0, 2}, 1},        // top left corner: row 0, column 0
        {{1, 1}, 5},        // row 2 - 1 = 1, column 1
        {{1.99f, 2}, 2},    // the top edge is the first row
        {{3, 1.5f}, 0},     // right edge: one past the last column
        {{1, 0}, 0},        // bottom edge: one past the last row
        {{-0.5f, 1}, 4},    // truncated toward zero: column 0, row 1
        {{1, 2.5f}, 2},     // row -0.5 truncates to row 0 as well
        {{-1, 1}, 0},       {{1, 3}, 0}, {{100, 1}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TowerCollision::colorAt(image.get(), c.point).a, c.alpha)
            << c.point.x << ", " << c.point.y;
    }
    EXPECT_EQ(TowerCollision::colorAt(static_cast<const Image*>(nullptr), Vec2(0, 0)),
              Color4B::TRANSPARENT);
    RefPtr<Image> empty(Image::create());
    EXPECT_EQ(TowerCollision::colorAt(empty.get(), Vec2(0, 0)), Color4B::TRANSPARENT);
}

TEST_F(TowerCollisionTest, TypesPickTheirImageAndType100TheLast) {
    std::vector<RefPtr<Image>> images;
    for (uint8_t i = 0; i < 10; ++i) images.push_back(alphaImage(1, 1, {uint8_t(i + 1)}));
    const struct {
        int type;
        uint8_t alpha;  // image index + 1, 0 for none
    } cases[] = {{0, 1}, {8, 9}, {9, 10}, {100, 10}, {13, 0}, {10, 0}, {-1, 0}, {99, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(TowerCollision::getColor(images, c.type, Vec2(0.5f, 0.5f)).a, c.alpha)
            << "type " << c.type;
    }
    // Raw pointers work as well as owning ones.
    std::vector<Image*> raw = {images[0].get(), images[1].get()};
    EXPECT_EQ(TowerCollision::getColor(raw, 100, Vec2(0.5f, 0.5f)).a, 2);
    EXPECT_EQ(TowerCollision::getColor(std::vector<Image*>{}, 100, Vec2(0, 0)).a, 0);
}

// Towers in a world container moved like the camera moves it; their sprites are sized by
// hand so that tests do not depend on the art.
class CatchTest : public TowerCollisionTest {
protected:
    void SetUp() override {
        TowerCollisionTest::SetUp();
        container_ = makeContainer();
        container_->setPosition(-1000, -50);
    }

    Tree* addTower(int type, Vec2 bottomCentre, engine::Size size) {
        trees_.push_back(std::make_unique<Tree>());
        Tree* tree = trees_.back().get();
        tree->type = type;
        tree->position = tree->origin = bottomCentre;
        tree->updateSprite(container_, 0, 1136);
        tree->sprite->setContentSize(size);
        tree->update(0, nullptr);
        return tree;
    }

    // Screen point of a point in a tower sprite's own space.
    Vec2 screenOf(const Tree* tree, Vec2 local) const {
        return tree->sprite->convertToWorldSpace(local);
    }

    engine::Node* container_ = nullptr;
    TreeList trees_;
};

TEST_F(CatchTest, TheLaterOfTwoSolidTowersHolds) {
    std::vector<RefPtr<Image>> images = {alphaImage(4, 4, std::vector<uint8_t>(16, 255)),
                                         alphaImage(4, 4, std::vector<uint8_t>(16, 255))};
    Tree* first = addTower(0, {1200, 100}, {4, 4});
    Tree* second = addTower(1, {1201, 101}, {4, 4});
    const Vec2 overlap = screenOf(second, {1.5f, 1.5f});
    EXPECT_EQ(TowerCollision::findCaughtTreeIn(trees_, overlap, images), second);
    EXPECT_EQ(TowerCollision::findCaughtTreeIn(trees_, screenOf(first, {0.5f, 0.5f}), images),
              first);
    EXPECT_EQ(TowerCollision::findCaughtTreeIn(trees_, Vec2(0, 0), images), nullptr);
}

TEST_F(CatchTest, TransparentPixelsLetTheTouchThroughAndAlphaOneHolds) {
    // Tower 1: left column transparent, right column alpha 1. Tower 0 behind it is solid.
    std::vector<RefPtr<Image>> images = {alphaImage(2, 2, {255, 255, 255, 255}),
                                         alphaImage(2, 2, {0, 1, 0, 1})};
    Tree* back = addTower(0, {1500, 100}, {2, 2});
    Tree* front = addTower(1, {1500, 100}, {2, 2});
    EXPECT_EQ(TowerCollision::findCaughtTreeIn(trees_, screenOf(front, {1.5f, 1}), images), front);
    EXPECT_EQ(TowerCollision::findCaughtTreeIn(trees_, screenOf(front, {0.5f, 1}), images), back);
    back->sprite->removeFromParent();
    back->sprite = nullptr;
    EXPECT_EQ(TowerCollision::findCaughtTreeIn(trees_, screenOf(front, {0.5f, 1}), images),
              nullptr);
}

TEST_F(CatchTest, TheFinishAndTowersOffScreenNeverHold) {
    const auto solid = [](int, const Vec2&) { return Color4B(0, 0, 0, 255); };
    Tree* tower = addTower(3, {1300, 100}, {50, 200});
    Tree* finish = addTower(13, {1300, 100}, {50, 200});
    const Vec2 p = screenOf(finish, {25, 100});
    EXPECT_EQ(TowerCollision::findCaughtTree(trees_, p, solid), tower);
    tower->sprite->removeFromParent();
    tower->sprite = nullptr;
    EXPECT_EQ(TowerCollision::findCaughtTree(trees_, p, solid), nullptr);
}

// Records what getColor is asked and answers alpha 1.
struct RecordingLookup {
    std::vector<Vec2>* asked;
    Color4B operator()(int, const Vec2& p) const {
        asked->push_back(p);
        return Color4B(0, 0, 0, 1);
    }
};

TEST_F(CatchTest, TheRectangleIncludesItsEdges) {
    // Bottom centre (1400, 100), 40 x 100: the content's lower left corner is at (1380, 100)
    // in the container, so at (380, 50) on screen.
    addTower(5, {1400, 100}, {40, 100});
    std::vector<Vec2> asked;
    const struct {
        Vec2 local;
        bool inside;
    } cases[] = {{{10, 30}, true},    {{0, 0}, true},        {{40, 100}, true},
                 {{40, 0}, true},     {{0, 100}, true},      {{-0.5f, 50}, false},
                 {{20, 100.5f}, false}, {{40.5f, 50}, false}, {{20, -0.5f}, false}};
    for (const auto& c : cases) {
        asked.clear();
        const Vec2 screen(380 + c.local.x, 50 + c.local.y);
        Tree* caught = TowerCollision::findCaughtTree(trees_, screen, RecordingLookup{&asked});
        EXPECT_EQ(caught != nullptr, c.inside) << c.local.x << ", " << c.local.y;
        ASSERT_EQ(asked.size(), c.inside ? 1u : 0u) << c.local.x << ", " << c.local.y;
        if (c.inside) {
            EXPECT_EQ(asked[0], c.local);
        }
    }
}

TEST_F(CatchTest, ThePointIsTakenIntoTheSpritesScaleAndRotation) {
    Tree* tower = addTower(5, {1400, 100}, {40, 100});
    tower->sprite->setScale(2.0f, 0.5f);
    tower->sprite->setRotation(90);  // clockwise: its x axis points down the screen, y right
    // Scale and rotation pivot on the anchor, the centre (20, 50), which stays at (400, 100)
    // on screen.
    const struct {
        Vec2 screen;
        Vec2 local;
    } cases[] = {
        {{400, 100}, {20, 50}},
        {{410, 100}, {20, 70}},  // 10 right: 20 of its points up its y axis (scale 0.5)
        {{400, 90}, {25, 50}},   // 10 down: 5 of its points along its x axis (scale 2)
        {{375, 140}, {0, 0}},    // its lower left corner
    };
    std::vector<Vec2> asked;
    for (const auto& c : cases) {
        asked.clear();
        EXPECT_EQ(TowerCollision::findCaughtTree(trees_, c.screen, RecordingLookup{&asked}), tower)
            << c.screen.x << ", " << c.screen.y;
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NEAR(asked[0].x, c.local.x, 1e-3f) << c.screen.x << ", " << c.screen.y;
        EXPECT_NEAR(asked[0].y, c.local.y, 1e-3f) << c.screen.x << ", " << c.screen.y;
    }
    // Unrotated, (430, 100) would lie inside; rotated it is 30 / 0.5 = 60 up its y axis.
    asked.clear();
    EXPECT_EQ(TowerCollision::findCaughtTree(trees_, Vec2(430, 100), RecordingLookup{&asked}),
              nullptr);
}

TEST_F(CatchTest, ARealTowerHoldsOnItsBodyAndNotInTheSkyAboveIt) {
    std::vector<RefPtr<Image>> images;
    for (const char* n : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "13"}) {
        RefPtr<Image> image(Image::create());
        ASSERT_TRUE(image->initWithImageFile(std::string("tower/") + n + " copy.png")) << n;
        images.push_back(image);
    }
    trees_.push_back(std::make_unique<Tree>());
    Tree* tower = trees_.back().get();
    tower->type = 3;
    tower->position = tower->origin = {1300, 20};
    tower->updateSprite(container_, 0, 1136);
    tower->update(0, nullptr);
    const engine::Size size = tower->sprite->getContentSize();
    EXPECT_EQ(size.width, images[3]->getWidth());
    EXPECT_EQ(size.height, images[3]->getHeight());

    const Vec2 middle = screenOf(tower, {size.width / 2, size.height / 2});
    EXPECT_EQ(TowerCollision::findCaughtTreeIn(trees_, middle, images), tower);
    const Vec2 topCorner = screenOf(tower, {1, size.height - 1});
    EXPECT_EQ(TowerCollision::findCaughtTreeIn(trees_, topCorner, images), nullptr);
}

}  // namespace

}  // namespace vandrell
