// SPDX-License-Identifier: MIT
// Frame cost of the node tree on the SDL backend's software renderer (the headless
// screenshot path): 200 sprites, each moved and turned in its own update, then the scene
// drawn through SDL_RenderGeometry. The bare loop talks to SDL directly: the same per-sprite
// transform by hand, four corners into one SDL_Vertex array, one SDL_RenderGeometry call,
// clear and present. The ratio is what the engine costs on top of SDL's own rasterising.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "BenchScene.h"
#include "RatioReporter.h"
#include "backend/Backend.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRadiansPerDegree = 0.017453292519943295f;
constexpr int kTextureSize = 32;
constexpr int kWidth = 1136;
constexpr int kHeight = 640;

std::vector<uint8_t> texturePixels() {
    std::vector<uint8_t> rgba(kTextureSize * kTextureSize * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        size_t texel = i / 4;
        bool light = ((texel % kTextureSize) / 8 + (texel / kTextureSize) / 8) % 2 == 0;
        rgba[i] = light ? 240 : 60;
        rgba[i + 1] = 120;
        rgba[i + 2] = light ? 60 : 200;
        rgba[i + 3] = 255;
    }
    return rgba;
}

float scaleOf(int i) { return 0.5f + 0.02f * float(i % 50); }


void NodeTreeSoftware(benchmark::State& state) {
    engine::Director::reset();
    engine::BackendOptions options;
    options.headless = true;
    std::string error;
    std::unique_ptr<engine::Backend> backend = engine::createSdlBackend(options, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    director->setBackend(std::move(backend));
    director->setDesignResolutionSize(kWidth, kHeight);
    auto* texture = engine::autoreleased(new engine::Texture2D());
    std::vector<uint8_t> pixels = texturePixels();
    texture->initWithRGBA(pixels.data(), kTextureSize, kTextureSize);
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < state.range(0); ++i) {
        bench::Spinner* s = bench::Spinner::create(texture, float(i));
        s->setScale(scaleOf(i));
        s->scheduleUpdate();
        scene->addChild(s, i % 3);
    }
    director->runWithScene(scene);
    director->mainLoop(kFrame);
    for (auto _ : state) director->mainLoop(kFrame);
    engine::Director::reset();
}

struct BareSprite {
    float phase, x, y, rotation, scale;
};

// One sprite's quad: translate * rotate (clockwise degrees) * scale * centre, then y flipped
// into window pixels (the design size equals the window here).
void pushQuad(const BareSprite& s, std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    const float h = kTextureSize * 0.5f;
    float radians = -s.rotation * kRadiansPerDegree;
    float c = std::cos(radians) * s.scale, n = std::sin(radians) * s.scale;
    const float corners[4][4] = {{-h, -h, 0, 1}, {h, -h, 1, 1}, {h, h, 1, 0}, {-h, h, 0, 0}};
    int base = int(vertices.size());
    for (const auto& k : corners) {
        float x = s.x + c * k[0] - n * k[1];
        float y = s.y + n * k[0] + c * k[1];
        vertices.push_back(SDL_Vertex{{x, float(kHeight) - y}, {255, 255, 255, 255}, {k[2], k[3]}});
    }
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
}

void BareSdlLoop(benchmark::State& state) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // The texture is opaque: like the engine, keep it in the window's own format (on the
    // dummy driver, 32 bits without alpha) and do not blend it.
    std::vector<uint8_t> pixels = texturePixels();
    const Uint32 format = SDL_GetWindowPixelFormat(window);
    std::vector<uint8_t> converted(pixels.size());
    SDL_ConvertPixels(kTextureSize, kTextureSize, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                      kTextureSize * 4, format, converted.data(), kTextureSize * 4);
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING,
                                             kTextureSize, kTextureSize);
    SDL_UpdateTexture(texture, nullptr, converted.data(), kTextureSize * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);  // the engine's default filter
    std::vector<BareSprite> sprites;
    for (int i = 0; i < state.range(0); ++i) sprites.push_back({float(i), 0, 0, 0, scaleOf(i)});
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        vertices.clear();
        indices.clear();
        for (BareSprite& s : sprites) {
            s.phase += kFrame;
            s.x = 568.0f + 400.0f * std::sin(s.phase);
            s.y = 320.0f + 200.0f * std::cos(s.phase);
            s.rotation += 90.0f * kFrame;
            pushQuad(s, vertices, indices);
        }
        SDL_RenderGeometry(renderer, texture, vertices.data(), int(vertices.size()),
                           indices.data(), int(indices.size()));
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

BENCHMARK(NodeTreeSoftware)->Arg(200)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BareSdlLoop)->Arg(200)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

int main(int argc, char** argv) {
    return runWithRatios(argc, argv, {{"NodeTreeSoftware/200", "BareSdlLoop/200"}});
}
