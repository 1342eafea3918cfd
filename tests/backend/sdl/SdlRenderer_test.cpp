// SPDX-License-Identifier: MIT
// Drawing through the SDL backend, read back as pixels: the exact-fit stretch, y up, textures,
// filtering, tint and opacity.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/Backend.h"

using namespace engine;

namespace {

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        BackendOptions options;
        options.headless = true;
        options.title = "test";
        std::string error;
        backend_ = createSdlBackend(options, error);
        ASSERT_TRUE(backend_) << error;
        renderer_ = backend_->renderer.get();
        renderer_->setDesignSize(1136, 640);
    }

    // Two triangles covering the design rectangle (x0, y0)-(x1, y1), whole texture.
    void quad(TextureId texture, float x0, float y0, float x1, float y1, Color4B c) {
        Vertex v[4] = {{x0, y0, 0, 1, c.r, c.g, c.b, c.a}, {x1, y0, 1, 1, c.r, c.g, c.b, c.a},
                       {x1, y1, 1, 0, c.r, c.g, c.b, c.a}, {x0, y1, 0, 0, c.r, c.g, c.b, c.a}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        renderer_->drawTriangles(texture, v, 4, indices, 6);
    }

    // 2 x 2 texels: white, red / green, blue (row 0 at the top), nearest filtering.
    TextureId quadrantTexture() {
        const uint8_t rgba[16] = {255, 255, 255, 255, 255, 0, 0, 255,
                                  0, 255, 0, 255,     0, 0, 255, 255};
        TexParams nearest;
        nearest.minFilter = nearest.magFilter = TextureFilter::Nearest;
        return renderer_->createTexture(2, 2, rgba, nearest);
    }

    PixelBuffer read() {
        PixelBuffer pixels;
        EXPECT_TRUE(renderer_->readPixels(pixels));
        renderer_->endFrame();
        return pixels;
    }

    // Window pixel (column x, row y from the top).
    static Color4B at(const PixelBuffer& p, int x, int y) {
        const uint8_t* px = &p.rgba[(size_t(y) * p.width + x) * 4];
        return Color4B(px[0], px[1], px[2], px[3]);
    }

    std::unique_ptr<Backend> backend_;
    Renderer* renderer_ = nullptr;
};

void expectNear(Color4B actual, Color4B expected, int tolerance, const std::string& where) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
}

}  // namespace

TEST_F(SdlRendererTest, DesignAreaIsStretchedInBothDirectionsWithYUp) {
    EXPECT_EQ(renderer_->getWindowWidth(), 1136);
    EXPECT_EQ(renderer_->getWindowHeight(), 640);
    // A design area of another aspect ratio still fills the window exactly.
    renderer_->setDesignSize(100, 400);
    renderer_->beginFrame(Color4B(0, 0, 0, 255));
    quad(0, 0, 0, 50, 100, Color4B(255, 0, 0, 255));  // bottom-left: left half, lowest quarter
    quad(0, 50, 300, 100, 400, Color4B(0, 0, 255, 255));  // top-right quarter of the height
    PixelBuffer p = read();
    ASSERT_EQ(p.width, 1136);
    ASSERT_EQ(p.height, 640);
    const struct {
        int x, y;
        Color4B expected;
    } table[] = {
        {2, 637, Color4B(255, 0, 0, 255)},    {565, 482, Color4B(255, 0, 0, 255)},
        {571, 482, Color4B(0, 0, 0, 255)},    {565, 477, Color4B(0, 0, 0, 255)},
        {1133, 2, Color4B(0, 0, 255, 255)},   {571, 157, Color4B(0, 0, 255, 255)},
        {565, 157, Color4B(0, 0, 0, 255)},    {571, 163, Color4B(0, 0, 0, 255)},
    };
    for (const auto& row : table) {
        expectNear(at(p, row.x, row.y), row.expected, 0,
                   "pixel " + std::to_string(row.x) + "," + std::to_string(row.y));
    }
}

TEST_F(SdlRendererTest, TexturesAreTintedAndBlendedWithStraightAlpha) {
    TextureId texture = quadrantTexture();
    ASSERT_NE(texture, 0u);
    renderer_->beginFrame(Color4B(0, 0, 0, 255));
    quad(texture, 0, 0, 200, 200, Color4B::WHITE);
    quad(texture, 300, 0, 500, 200, Color4B(255, 255, 0, 128));  // yellow tint, half opacity
    PixelBuffer p = read();
    // Window rows 440..639 hold the design's 0..200 band; texture row 0 is drawn on top.
    const struct {
        int x, y;
        Color4B expected;
        const char* what;
    } table[] = {
        {50, 490, Color4B(255, 255, 255, 255), "white texel"},
        {150, 490, Color4B(255, 0, 0, 255), "red texel"},
        {50, 590, Color4B(0, 255, 0, 255), "green texel"},
        {150, 590, Color4B(0, 0, 255, 255), "blue texel"},
        {350, 490, Color4B(128, 128, 0, 255), "white * yellow at half alpha"},
        {450, 490, Color4B(128, 0, 0, 255), "red * yellow at half alpha"},
        {450, 590, Color4B(0, 0, 0, 255), "blue * yellow is black"},
    };
    for (const auto& row : table) expectNear(at(p, row.x, row.y), row.expected, 2, row.what);
    renderer_->destroyTexture(texture);
}

// SDL's software renderer blits axis-aligned rectangles and fills other triangles; both must
// read the texture the way the vertices say.
TEST_F(SdlRendererTest, TexturesReadRightOnEveryPathOfTheSoftwareRenderer) {
    TextureId texture = quadrantTexture();
    const Color4B W(255, 255, 255, 255), R(255, 0, 0, 255), G(0, 255, 0, 255),
        B(0, 0, 255, 255);
    const struct {
        const char* what;
        float uv[4][2];      // at design corners bottom-left, bottom-right, top-right, top-left
        Color4B seen[4];     // top-left, top-right, bottom-left, bottom-right quadrant
    } table[] = {
        {"upright", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {W, R, G, B}},
        {"mirrored", {{1, 1}, {0, 1}, {0, 0}, {1, 0}}, {R, W, B, G}},
        {"upside down", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {G, B, W, R}},
        {"turned 90 clockwise", {{1, 1}, {1, 0}, {0, 0}, {0, 1}}, {G, W, B, R}},
        {"turned 90 anticlockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {R, B, W, G}},
    };
    for (const auto& row : table) {
        // Two quads: 200 x 200 at design (0, 0), and the same turned by a hair so that it is
        // filled as triangles, never blitted.
        renderer_->beginFrame(Color4B(0, 0, 0, 255));
        for (float slant : {0.0f, 0.5f}) {
            float x = slant > 0 ? 400.0f : 0.0f;
            const float corners[4][2] = {{x, 0}, {x + 200, slant}, {x + 200 - slant, 200},
                                         {x - slant, 200 - slant}};
            Vertex v[4];
            for (int i = 0; i < 4; ++i) {
                v[i] = Vertex{corners[i][0], corners[i][1], row.uv[i][0], row.uv[i][1]};
            }
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            renderer_->drawTriangles(texture, v, 4, indices, 6);
        }
        PixelBuffer p = read();
        for (int x0 : {0, 400}) {
            const int spots[4][2] = {{50, 490}, {150, 490}, {50, 590}, {150, 590}};
            for (int q = 0; q < 4; ++q) {
                expectNear(at(p, x0 + spots[q][0], spots[q][1]), row.seen[q], 0,
                           std::string(row.what) + (x0 ? " (filled)" : " (blitted)") +
                               " quadrant " + std::to_string(q));
            }
        }
    }
    renderer_->destroyTexture(texture);
}

TEST_F(SdlRendererTest, BadTexturesAndUnknownIdsDrawNothing) {
    EXPECT_EQ(renderer_->createTexture(0, 4, nullptr, TexParams()), 0u);
    renderer_->beginFrame(Color4B(10, 20, 30, 255));
    quad(12345, 0, 0, 1136, 640, Color4B::WHITE);  // never created
    renderer_->destroyTexture(12345);
    // Slightly outside 0..1 (rounding in the tiler) must still draw, not fail the call.
    Vertex v[3] = {{0, 0, -0.0001f, 1.0001f, 255, 0, 0, 255},
                   {1136, 0, 1, 1, 255, 0, 0, 255},
                   {0, 640, 0, 0, 255, 0, 0, 255}};
    const uint8_t white[4] = {255, 255, 255, 255};
    TextureId texture = renderer_->createTexture(1, 1, white, TexParams());
    renderer_->drawTriangles(texture, v, 3, nullptr, 0);
    PixelBuffer p = read();
    expectNear(at(p, 1130, 5), Color4B(10, 20, 30, 255), 0, "untouched corner");
    expectNear(at(p, 5, 630), Color4B(255, 0, 0, 255), 0, "triangle");
}
