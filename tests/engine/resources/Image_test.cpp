// SPDX-License-Identifier: MIT
// Images in memory: every pixel format's raw layout, PNG and JPEG decoding, missing, damaged,
// disguised and oversized files.
#include "EngineTest.h"

#include <algorithm>
#include <cstring>

#include "backend/Backend.h"
#include "backend/ImageFileCheck.h"
#include "engine/Image.h"
#include "engine/RefPtr.h"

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

namespace {

std::string fromHex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

std::string le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// 2 x 1 RGBA with a background colour chunk (bKGD, at byte 33): red, then half-clear blue.
const std::string kPng = fromHex(
    "89504e470d0a1a0a0000000d4948445200000002000000010806000000f4227f8a00000006624b474400000000"
    "0000f943bb7f0000000e4944415478da63f8cfc000420d000f7a037e6a8131e10000000049454e44ae426082");
// 2 x 1 with a palette of red and blue, blue fully transparent (tRNS).
const std::string kPalettePng = fromHex(
    "89504e470d0a1a0a0000000d4948445200000002000000010803000000c3fc8fb800000006504c5445ff000000"
    "00ff6ca1fd8e0000000274524e53ff00e5b7304a0000000b49444154789c636060040000040002bf7a3f4a0000"
    "000049454e44ae426082");
// 2 x 1 RGB, red then blue, with blue as the transparent colour (tRNS).
const std::string kKeyedPng = fromHex(
    "89504e470d0a1a0a0000000d49484452000000020000000108020000007b40e8dd0000000674524e5300000000"
    "00ff43a4e81c0000000d49444154789c63f8cf0004ff01070001ffe2239e590000000049454e44ae426082");
// 8193 x 1, all clear: one pixel wider than an image may be.
const std::string kWidePng = fromHex(
    "89504e470d0a1a0a0000000d494844520000200100000001080600000099894b5e000000364944415478daedc1"
    "010d000000c2a0f74fed660ea000000000000000000000000000000000000000000000000000000000000000801b"
    "80050001ac06f11c0000000049454e44ae426082");
// 8 x 8 grey baseline JPEG.
const std::string kJpeg = fromHex(
    "ffd8ffdb004300100b0c0e0c0a100e0d0e1211101318281a181616183123251d283a333d3c3933383740485c4e"
    "404457453738506d51575f626768673e4d71797064785c656763ffc0000b080008000801011100ffc400140001"
    "00000000000000000000000000000000ffc40014100100000000000000000000000000000000ffda0008010100"
    "003f003fffd9");

// A QOI image (a format SDL_image knows by its first bytes), 64 x 64 of one colour.
std::string qoi() {
    std::string q = "qoif" + be32(64) + be32(64) + "\x04\x00" + std::string(1, '\xfe') + "\x10\x20\x30";
    q += std::string(1, char(0xc0 | 61)) + std::string(1, char(0xc0 | 61));  // runs
    return q + std::string(7, '\0') + "\x01";
}

// A BMP 0 pixels wide and 1 high.
std::string zeroWideBmp() {
    std::string info = le32(40) + le32(0) + le32(1) + "\x01\x00\x20\x00" + le32(0) + le32(0) +
                       le32(2835) + le32(2835) + le32(0) + le32(0);
    return "BM" + le32(14 + 40) + le32(0) + le32(14 + 40) + info;
}

std::string changed(std::string bytes, size_t at, char value) {
    bytes[at] = value;
    return bytes;
}

}  // namespace

TEST_F(ImageTest, TheSmallestPngAndJpegDecode) {
    writeFile("two.png", kPng);
    writeFile("grey.jpg", kJpeg);
    Image png, jpeg;
    ASSERT_TRUE(png.initWithImageFile("two.png"));
    EXPECT_EQ(png.getPixelColor(0, 0), Color4B(255, 0, 0, 255));
    EXPECT_EQ(png.getPixelColor(1, 0), Color4B(0, 0, 255, 128));
    ASSERT_TRUE(jpeg.initWithImageFile("grey.jpg"));
    EXPECT_EQ(jpeg.getWidth(), 8);
    EXPECT_EQ(jpeg.getPixelColor(3, 3).a, 255);
    EXPECT_EQ(countLogs("image"), 0);
}

// Palette images and images with a transparent colour keep their transparency: they go
// through SDL's own conversion, not the straight copy the other images take.
TEST_F(ImageTest, PaletteAndTransparentColourPngsKeepTheirAlpha) {
    writeFile("palette.png", kPalettePng);
    writeFile("keyed.png", kKeyedPng);
    for (const char* file : {"palette.png", "keyed.png"}) {
        Image image;
        ASSERT_TRUE(image.initWithImageFile(file)) << file;
        EXPECT_EQ(image.getPixelColor(0, 0), Color4B(255, 0, 0, 255)) << file;
        EXPECT_EQ(image.getPixelColor(1, 0).a, 0) << file;
    }
}

// Damaged, disguised and oversized files are refused in bounded time, before their pixels
// are allocated, with one warning naming the file and what is wrong.
TEST_F(ImageTest, DamagedDisguisedAndHugeImagesAreRefusedNamingTheFile) {
    struct Case {
        const char* file;
        std::string bytes;
        const char* why;
    };
    const Case cases[] = {
        // One byte of a chunk length: libpng used to loop for ever on it.
        {"length.png", changed(kPng, 34, '\x01'), "damaged PNG: chunk bKGD runs past the end"},
        {"crc.png", changed(kPng, 60, '\x00'), "damaged PNG: chunk IDAT fails its checksum"},
        {"half.png", kPng.substr(0, kPng.size() / 2), "damaged PNG"},
        {"header.png", kPng.substr(0, 33), "damaged PNG: no image data"},
        {"qoi.png", qoi(), "not a PNG file"},
        {"zero.png", zeroWideBmp(), "not a PNG file"},
        {"photo.jpg", kPng, "not a JPEG file"},
        {"cut.jpg", kJpeg.substr(0, kJpeg.size() - 2), "damaged JPEG: it ends before its end marker"},
        {"wide.png", kWidePng, "its size 8193 x 1 is outside 1 x 1 to 8192 x 8192"},
        {"noise.gif", kPng, "not a .png, .jpg or .jpeg file"},
    };
    for (const Case& c : cases) {
        writeFile(c.file, c.bytes);
        Image image;
        logs_.clear();
        EXPECT_FALSE(image.initWithImageFile(c.file)) << c.file;
        EXPECT_TRUE(image.isEmpty()) << c.file;
        ASSERT_EQ(logs_.size(), 1u) << c.file;
        EXPECT_NE(logs_[0].find(path(c.file)), std::string::npos) << logs_[0];
        EXPECT_NE(logs_[0].find(c.why), std::string::npos) << logs_[0];
    }
}

// A whole, valid PNG followed by padding past the size limit: refused on its size before any
// decoding, though it would decode.
TEST_F(ImageTest, AnImageFileOverTheSizeLimitIsRefusedBeforeDecoding) {
    writeFile("padded.png", kPng);
    Image whole;
    ASSERT_TRUE(whole.initWithImageFile("padded.png"));
    std::filesystem::resize_file(path("padded.png"), ImageFileCheck::kMaxFileBytes + 1);
    Image image;
    logs_.clear();
    EXPECT_FALSE(image.initWithImageFile("padded.png"));
    EXPECT_TRUE(image.isEmpty());
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find(path("padded.png")), std::string::npos) << logs_[0];
    EXPECT_NE(logs_[0].find("the file is larger than 64 MiB"), std::string::npos) << logs_[0];
}

namespace {

// A w x h picture whose every pixel tells its file, column and row apart.
PixelBuffer patterned(int w, int h, uint8_t seed) {
    PixelBuffer pixels;
    pixels.width = w;
    pixels.height = h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            pixels.rgba.insert(pixels.rgba.end(),
                               {seed, uint8_t(x), uint8_t(y), uint8_t(255 - (x + y) % 7)});
        }
    }
    return pixels;
}

}  // namespace

// Files decoded side by side come out as one by one: the same pixels, the same warnings in
// the same order, a missing or broken file among them an empty image; an image the caller
// keeps is not reused for a later file.
TEST_F(ImageTest, LoadFilesGivesWhatLoadingOneByOneGives) {
    std::vector<std::string> names;
    for (int n = 0; n < 12; ++n) {
        const std::string name = "file" + std::to_string(n) + ".png";
        std::string error;
        ASSERT_TRUE(director()->getBackend()->imageDecoder->writePng(
            path(name), patterned(40 + 13 * n, 30 + n, uint8_t(n)), error))
            << error;
        names.push_back(name);
    }
    writeFile("broken.png", kPng.substr(0, kPng.size() / 2));
    names.insert(names.begin() + 3, "gone.png");
    names.insert(names.begin() + 7, "broken.png");

    std::vector<RefPtr<Image>> alone;
    for (const std::string& name : names) {
        alone.push_back(adopt(new Image()));
        alone.back()->initWithImageFile(name);
    }
    const std::vector<std::string> aloneLogs = logs_;
    logs_.clear();

    std::vector<RefPtr<Image>> together(names.size());
    std::vector<size_t> order;
    Image::loadFiles(names, [&](size_t i, Image& image) {
        order.push_back(i);
        together[i] = &image;
    });
    EXPECT_EQ(logs_, aloneLogs);
    ASSERT_EQ(aloneLogs.size(), 2u);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(order[i], i);
        ASSERT_TRUE(together[i]) << names[i];
        EXPECT_EQ(together[i]->getWidth(), alone[i]->getWidth()) << names[i];
        EXPECT_EQ(together[i]->getHeight(), alone[i]->getHeight()) << names[i];
        EXPECT_EQ(together[i]->isEmpty(), alone[i]->isEmpty()) << names[i];
        EXPECT_TRUE(std::equal(together[i]->getData(),
                               together[i]->getData() + together[i]->getDataLen(),
                               alone[i]->getData(), alone[i]->getData() + alone[i]->getDataLen()))
            << names[i];
    }
}
