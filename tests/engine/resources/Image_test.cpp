// Images in memory: every pixel format's raw layout, PNG decoding, missing files.
#include "EngineTest.h"

#include <cstring>

#include "backend/Backend.h"
#include "engine/Image.h"

using namespace engine;

using ImageTest = EngineTest;

namespace {
std::vector<uint8_t> bytes16(uint16_t v) {
    std::vector<uint8_t> b(2);
    std::memcpy(b.data(), &v, 2);  // machine order, as Image expects
    return b;
}
}  // namespace

TEST_F(ImageTest, EachPixelFormatDecodesItsChannels) {
    struct Case {
        PixelFormat format;
        std::vector<uint8_t> pixel;
        Color4B expected;
    };
    const Case cases[] = {
        {PixelFormat::RGBA8888, {10, 20, 30, 40}, {10, 20, 30, 40}},
        {PixelFormat::BGRA8888, {10, 20, 30, 40}, {30, 20, 10, 40}},
        {PixelFormat::RGB888, {10, 20, 30}, {10, 20, 30, 255}},
        {PixelFormat::RGBA4444, bytes16(0x1234), {17, 34, 51, 68}},
        {PixelFormat::RGBA4444, bytes16(0xFFF0), {255, 255, 255, 0}},
        {PixelFormat::RGB5A1, bytes16(0xF801), {248, 0, 0, 255}},
        {PixelFormat::RGB5A1, bytes16(0x07FE), {0, 248, 248, 0}},
        {PixelFormat::RGB565, bytes16(0xF800), {248, 0, 0, 255}},
        {PixelFormat::RGB565, bytes16(0x07E0), {0, 252, 0, 255}},
        {PixelFormat::RGB565, bytes16(0x001F), {0, 0, 248, 255}},
        {PixelFormat::A8, {1}, {255, 255, 255, 1}},
        {PixelFormat::I8, {77}, {77, 77, 77, 255}},
        {PixelFormat::AI88, {77, 9}, {77, 77, 77, 9}},
    };
    for (const Case& c : cases) {
        Image image;
        ASSERT_TRUE(image.initWithRawData(c.pixel.data(), c.pixel.size(), 1, 1, c.format))
            << pixelFormatName(c.format);
        EXPECT_EQ(image.getPixelFormat(), c.format);
        EXPECT_EQ(image.getDataLen(), bytesPerPixel(c.format));
        Color4B got = image.getPixelColor(0, 0);
        EXPECT_EQ(got, c.expected) << pixelFormatName(c.format) << " got " << int(got.r) << ","
                                   << int(got.g) << "," << int(got.b) << "," << int(got.a);
    }
}

TEST_F(ImageTest, RowsRunFromTheTopAndOutsideIsTransparent) {
    // 2 x 2 A8: top row 1, 2; bottom row 3, 4.
    const uint8_t alpha[] = {1, 2, 3, 4};
    Image image;
    ASSERT_TRUE(image.initWithRawData(alpha, sizeof alpha, 2, 2, PixelFormat::A8));
    EXPECT_EQ(image.getPixelColor(1, 0).a, 2);
    EXPECT_EQ(image.getPixelColor(0, 1).a, 3);
    EXPECT_EQ(image.getPixelColor(2, 0), Color4B(0, 0, 0, 0));
    EXPECT_EQ(image.getPixelColor(0, -1), Color4B(0, 0, 0, 0));
    std::vector<uint8_t> rgba = image.toRGBA8888();
    ASSERT_EQ(rgba.size(), 16u);
    EXPECT_EQ(rgba[15], 4);
}

TEST_F(ImageTest, RawDataThatIsTooShortIsRefused) {
    const uint8_t data[3] = {};
    Image image;
    EXPECT_FALSE(image.initWithRawData(data, sizeof data, 1, 1, PixelFormat::RGBA8888));
    EXPECT_TRUE(image.isEmpty());
    EXPECT_FALSE(image.initWithRawData(data, sizeof data, 0, 1, PixelFormat::A8));
    EXPECT_FALSE(image.initWithRawData(data, sizeof data, 1, 1, PixelFormat::None));
}

TEST_F(ImageTest, PngFileDecodesToRGBA8888WithTheTopRowFirst) {
    // 3 x 2: top row red, green, blue (opaque); bottom row half-transparent white.
    PixelBuffer pixels;
    pixels.width = 3;
    pixels.height = 2;
    pixels.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                   255, 255, 255, 128, 255, 255, 255, 128, 255, 255, 255, 0};
    std::string error;
    ASSERT_TRUE(director()->getBackend()->imageDecoder->writePng(path("t.png"), pixels, error)) << error;
    files()->setSearchPaths({"res"});
    std::filesystem::create_directories(dir_ / "res" / "tower");
    std::filesystem::rename(path("t.png"), dir_ / "res" / "tower" / "0 copy.png");

    Image image;
    ASSERT_TRUE(image.initWithImageFile("tower/0 copy.png"));
    EXPECT_EQ(image.getWidth(), 3);
    EXPECT_EQ(image.getHeight(), 2);
    EXPECT_EQ(image.getPixelFormat(), PixelFormat::RGBA8888);
    EXPECT_EQ(image.getPixelColor(0, 0), Color4B(255, 0, 0, 255));
    EXPECT_EQ(image.getPixelColor(2, 0), Color4B(0, 0, 255, 255));
    EXPECT_EQ(image.getPixelColor(1, 1), Color4B(255, 255, 255, 128));
    EXPECT_EQ(image.getPixelColor(2, 1).a, 0);
}

TEST_F(ImageTest, MissingOrBrokenFileWarnsOnceAndStaysEmpty) {
    Image missing;
    EXPECT_FALSE(missing.initWithImageFile("tower/9 copy.png"));
    EXPECT_TRUE(missing.isEmpty());
    EXPECT_EQ(countLogs("tower/9 copy.png"), 1);

    writeFile("broken.png", "not a png at all");
    Image broken;
    EXPECT_FALSE(broken.initWithImageFile("broken.png"));
    EXPECT_EQ(broken.getWidth(), 0);
    EXPECT_EQ(countLogs("broken.png"), 1);
}
