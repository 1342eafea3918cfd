// SPDX-License-Identifier: MIT
// The renderer's fast paths (opaque textures unblended and kept in the window's format,
// opaque rectangles filled as rectangles) against drawing everything blended as before: the
// same scenes must give the very same pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/Backend.h"
#include "backend/sdl/SdlRenderer.h"
#include "backend/sdl/SdlSurfaceImage.h"

using namespace engine;

namespace {

constexpr int kSize = 48;

// kSize x kSize texels of varied colours; alpha 255 everywhere, or varied too.
std::vector<uint8_t> texels(bool opaque, unsigned seed) {
    std::vector<uint8_t> rgba(kSize * kSize * 4);
    std::srand(seed);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(std::rand() & 255);
    for (size_t i = 3; i < rgba.size(); i += 4) {
        if (opaque) {
            rgba[i] = 255;
        } else {
            rgba[i] = i % 12 == 3 ? 0 : (i % 12 == 7 ? 255 : rgba[i]);
        }
    }
    return rgba;
}

// A quad over the design rectangle at (x, y), size w x h, turned by `turn` radians about its
// corner: corners bottom-left, bottom-right, top-right, top-left.
void quad(Renderer& r, TextureId texture, float x, float y, float w, float h, Color4B c,
          float turn = 0.0f) {
    const float cs = std::cos(turn), sn = std::sin(turn);
    const float corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = Vertex{x + cs * corners[i][0] - sn * corners[i][1],
                      y + sn * corners[i][0] + cs * corners[i][1], uv[i][0], uv[i][1],
                      c.r, c.g, c.b, c.a};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    r.drawTriangles(texture, v, 4, indices, 6);
}

using Scene = std::function<void(Renderer&)>;

// The scene's pixels with the fast paths on or off, on a fresh software renderer.
PixelBuffer drawn(const Scene& scene, bool fast) {
    BackendOptions options;
    options.headless = true;
    std::string error;
    std::unique_ptr<Backend> backend = createSdlBackend(options, error);
    EXPECT_TRUE(backend) << error;
    PixelBuffer pixels;
    if (!backend) return pixels;
    auto* renderer = static_cast<sdl::SdlRenderer*>(backend->renderer.get());
    renderer->setFastPaths(fast);
    renderer->setDesignSize(1136, 640);
    // Twice: the second frame draws with whatever form the first one left the textures in.
    for (int frame = 0; frame < 2; ++frame) {
        renderer->beginFrame(Color4B(30, 60, 90, 255));
        scene(*renderer);
        pixels = PixelBuffer();
        EXPECT_TRUE(renderer->readPixels(pixels));
        renderer->endFrame();
    }
    return pixels;
}

// Pixels that differ, as "x,y" (at most a few listed).
std::vector<std::string> differences(const PixelBuffer& a, const PixelBuffer& b) {
    std::vector<std::string> out;
    if (a.width != b.width || a.height != b.height) return {"sizes differ"};
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const size_t i = (size_t(y) * size_t(a.width) + size_t(x)) * 4;
            bool same = a.rgba[i] == b.rgba[i] && a.rgba[i + 1] == b.rgba[i + 1] &&
                        a.rgba[i + 2] == b.rgba[i + 2];
            if (!same) out.push_back(std::to_string(x) + "," + std::to_string(y));
        }
    }
    return out;
}

// A decoded file's surface as SDL_image gives them, with the RGBA pixels it stands for.
struct Decoded {
    SDL_Surface* surface = nullptr;
    std::vector<uint8_t> rgba;
};

// A palette of four entries, two of one colour, one translucent or (keyed) the colour key.
Decoded indexedSurface(bool keyed, bool translucent) {
    Decoded d;
    d.surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 8, SDL_PIXELFORMAT_INDEX8);
    const SDL_Color colors[4] = {
        {200, 30, 40, 255}, {10, 220, 90, 255}, {200, 30, 40, 255},
        {0, 0, 250, Uint8(translucent ? 90 : 255)}};
    SDL_SetPaletteColors(d.surface->format->palette, colors, 0, 4);
    if (keyed) SDL_SetColorKey(d.surface, SDL_TRUE, 1);
    for (int y = 0; y < kSize; ++y) {
        auto* row = static_cast<uint8_t*>(d.surface->pixels) + y * d.surface->pitch;
        for (int x = 0; x < kSize; ++x) {
            const int index = (x * 7 + y * 3) % 4;
            row[x] = uint8_t(index);
            const SDL_Color& c = colors[index];
            d.rgba.insert(d.rgba.end(), {c.r, c.g, c.b, Uint8(keyed && index == 1 ? 0 : c.a)});
        }
    }
    return d;
}

// RGBA32 (PNGs with alpha) or RGB24 (JPEGs, alpha 255), rows with a pitch of their own.
Decoded directSurface(uint32_t format, bool opaque) {
    Decoded d;
    d.rgba = texels(opaque || format == SDL_PIXELFORMAT_RGB24, 11);
    d.surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 0, format);
    const int bytes = SDL_BYTESPERPIXEL(format);
    for (int y = 0; y < kSize; ++y) {
        auto* row = static_cast<uint8_t*>(d.surface->pixels) + y * d.surface->pitch;
        for (int x = 0; x < kSize; ++x) {
            std::memcpy(row + x * bytes, &d.rgba[size_t(y * kSize + x) * 4], size_t(bytes));
        }
    }
    return d;
}

// Drawn every way the game draws a texture: unscaled at whole and at fractional points,
// stretched (linear filtering), turned (filled as triangles), tinted and faded (which turns an
// opaque texture into a blended one), and plainly again afterwards.
void drawEveryWay(Renderer& r, TextureId t) {
    quad(r, t, 10, 10, kSize, kSize, Color4B::WHITE);
    quad(r, t, 100.4f, 10.7f, kSize, kSize, Color4B::WHITE);
    quad(r, t, 200, 10, 3.3f * kSize, 2.1f * kSize, Color4B::WHITE);
    quad(r, t, 420, 30, kSize, kSize, Color4B::WHITE, 0.4f);
    quad(r, t, 10, 300, kSize, kSize, Color4B(255, 200, 100, 255));
    quad(r, t, 100, 300, kSize, kSize, Color4B(255, 255, 255, 120));
    quad(r, t, 200, 300, kSize, kSize, Color4B::WHITE);
    quad(r, t, 300, 300, kSize, kSize, Color4B::WHITE, 1.0f);
}

}  // namespace

// A texture made straight from a decoder's surface (its palette expanded, its pixels copied
// or converted into the texture) draws the very pixels of one made from its RGBA pixels.
TEST(SdlTexturesTest, TexturesFromDecodedSurfacesDrawTheirRgbaPixels) {
    const struct {
        const char* what;
        std::function<Decoded()> make;
    } table[] = {
        {"opaque palette", [] { return indexedSurface(false, false); }},
        {"palette with a colour key", [] { return indexedSurface(true, false); }},
        {"palette with a translucent colour", [] { return indexedSurface(false, true); }},
        {"opaque RGBA", [] { return directSurface(SDL_PIXELFORMAT_RGBA32, true); }},
        {"RGBA with alpha", [] { return directSurface(SDL_PIXELFORMAT_RGBA32, false); }},
        {"RGB", [] { return directSurface(SDL_PIXELFORMAT_RGB24, true); }},
    };
    for (const auto& row : table) {
        const Scene fromRgba = [&](Renderer& r) {
            const Decoded d = row.make();
            SDL_FreeSurface(d.surface);
            const TextureId t = r.createTexture(kSize, kSize, d.rgba.data(), TexParams());
            drawEveryWay(r, t);
            r.destroyTexture(t);
        };
        const Scene fromSurface = [&](Renderer& r) {
            sdl::SdlSurfaceImage image(row.make().surface);
            const TextureId t = r.createTextureFrom(image, TexParams());
            EXPECT_NE(t, 0u) << row.what;
            drawEveryWay(r, t);
            r.destroyTexture(t);
        };
        const std::vector<std::string> diff =
            differences(drawn(fromRgba, true), drawn(fromSurface, true));
        EXPECT_TRUE(diff.empty()) << row.what << ": " << diff.size() << " pixels differ, first "
                                  << diff.front();
    }
}

// Each row draws one kind of texture every way the game does.
TEST(SdlTexturesTest, FastPathsDrawTheSamePixelsAsBlendingEverything) {
    const struct {
        const char* what;
        bool opaque;
    } table[] = {{"opaque texture", true}, {"texture with alpha", false}};
    for (const auto& row : table) {
        const std::vector<uint8_t> rgba = texels(row.opaque, 7);
        const Scene scene = [&](Renderer& r) {
            const TextureId t = r.createTexture(kSize, kSize, rgba.data(), TexParams());
            drawEveryWay(r, t);
            r.destroyTexture(t);
        };
        const std::vector<std::string> diff = differences(drawn(scene, true), drawn(scene, false));
        EXPECT_TRUE(diff.empty()) << row.what << ": " << diff.size() << " pixels differ, first "
                                  << diff.front();
    }
}

// A texture whose pixels change between opaque and not takes the form of the new pixels.
TEST(SdlTexturesTest, UpdatedPixelsChooseTheirOwnForm) {
    const std::vector<uint8_t> opaque = texels(true, 3), translucent = texels(false, 4);
    const Scene scene = [&](Renderer& r) {
        const TextureId t = r.createTexture(kSize, kSize, opaque.data(), TexParams());
        quad(r, t, 10, 10, kSize, kSize, Color4B::WHITE);
        r.updateTexture(t, translucent.data());
        quad(r, t, 100, 10, kSize, kSize, Color4B::WHITE);
        r.updateTexture(t, opaque.data());
        quad(r, t, 200, 10, kSize, kSize, Color4B::WHITE);
        r.destroyTexture(t);
    };
    const std::vector<std::string> diff = differences(drawn(scene, true), drawn(scene, false));
    EXPECT_TRUE(diff.empty()) << diff.size() << " pixels differ, first " << diff.front();
}

// One clear texel anywhere in a texture of many pixels (first, inside or at the end of a run
// of them, in the last few, last) keeps the whole texture blended.
TEST(SdlTexturesTest, OneClearTexelAnywhereKeepsATextureBlended) {
    const int w = 61, h = 53;  // the pixel count no multiple of any run length
    const size_t places[] = {0, 255, 256, 1000, size_t(w) * h - 100, size_t(w) * h - 1};
    for (size_t place : places) {
        std::vector<uint8_t> rgba(size_t(w) * h * 4, 255);
        rgba[place * 4 + 3] = 0;
        const Scene scene = [&](Renderer& r) {
            const TextureId t = r.createTexture(w, h, rgba.data(), TexParams());
            quad(r, t, 10, 10, float(w), float(h), Color4B::WHITE);
            r.destroyTexture(t);
        };
        const std::vector<std::string> diff =
            differences(drawn(scene, true), drawn(scene, false));
        EXPECT_TRUE(diff.empty()) << "clear texel " << place << ": " << diff.size()
                                  << " pixels differ";
    }
}

// Rectangles of one colour are filled as rectangles with the very pixels the two triangles
// give: opaque ones by SDL, translucent ones (a dimming, at whole or fractional points, partly
// off the window, one colour after another) tile by tile; turned ones stay triangles.
TEST(SdlTexturesTest, UntexturedRectanglesFillTheSamePixels) {
    const Scene scene = [&](Renderer& r) {
        quad(r, 0, 0, 0, 1136, 640, Color4B(0, 0, 0, 150));
        quad(r, 0, 40, 50, 300, 200, Color4B(200, 30, 60, 255));
        quad(r, 0, 500, 50, 100, 100, Color4B(20, 230, 60, 255), 0.3f);
        quad(r, 0, 700, 50, 100, 100, Color4B(20, 30, 250, 90));
        quad(r, 0, 650.3f, 20.6f, 333.3f, 171.7f, Color4B(250, 250, 10, 200));
        quad(r, 0, -40.5f, 560.2f, 300, 200, Color4B(0, 0, 0, 1));
        quad(r, 0, 900, 300, 600, 600, Color4B(90, 30, 250, 60), 0.2f);
    };
    const std::vector<std::string> diff = differences(drawn(scene, true), drawn(scene, false));
    EXPECT_TRUE(diff.empty()) << diff.size() << " pixels differ, first " << diff.front();
}
