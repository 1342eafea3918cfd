// SPDX-License-Identifier: MIT
// Frame cost of the node tree on the null backend: 200 sprites, each updated every frame
// (moved and turned), then the scene drawn (transform chain, vertices, batching, renderer
// calls). The bare loop does the same arithmetic by hand: the same per-sprite transform, four
// corners into one vertex array, one renderer call per texture. The ratio is the engine's
// overhead for a scene like the game's.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BenchScene.h"
#include "RatioReporter.h"
#include "backend/Backend.h"
#include "backend/null/NullRenderer.h"
#include "engine/AffineTransform.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace {

// Times the same frame of moving sprites twice, once through the engine's scene tree and once as a
// hand-written loop, and hands both names to runWithRatios. Both versions start from a fresh
// null-backend director, give sprite i the phase i and step by the same fixed kFrame, so their
// arithmetic stays comparable. Setup stands outside the timed loops, and each function resets the
// director before it returns.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRadiansPerDegree = 0.017453292519943295f;
constexpr int kTextureSize = 32;


engine::Texture2D* makeTexture() {
    std::vector<uint8_t> rgba(kTextureSize * kTextureSize * 4, 255);
    auto* texture = engine::autoreleased(new engine::Texture2D());
    texture->initWithRGBA(rgba.data(), kTextureSize, kTextureSize);
    return texture;
}


void NodeTree(benchmark::State& state) {
    bench::freshNullDirector();
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    engine::Texture2D* texture = makeTexture();
    for (int i = 0; i < state.range(0); ++i) {
        bench::Spinner* s = bench::Spinner::create(texture, float(i));
        // Scales run from 0.50 to 0.99 and repeat after 50 sprites: sprite 73 gets 0.5 + 0.01 * 23
        // = 0.73. BareLoop must use the same formula.
        s->setScale(0.5f + 0.01f * float(i % 50));
        s->scheduleUpdate();
        scene->addChild(s, i % 3);
    }
    director->runWithScene(scene);
    // One untimed frame first, so that work done only on the first frame stays out of the
    // measurement.
    director->mainLoop(kFrame);
    for (auto _ : state) director->mainLoop(kFrame);
    engine::Director::reset();
}

// Phase is in radians, rotation in clockwise degrees.
struct BareSprite {
    float phase, x, y, rotation, scale;
};

void BareLoop(benchmark::State& state) {
    bench::freshNullDirector();
    engine::Renderer* renderer = engine::Director::getInstance()->getBackend()->renderer.get();
    engine::Texture2D* texture = makeTexture();
    std::vector<BareSprite> sprites;
    for (int i = 0; i < state.range(0); ++i) {
        sprites.push_back({float(i), 0, 0, 0, 0.5f + 0.01f * float(i % 50)});
    }
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
    const float h = kTextureSize * 0.5f;
    for (auto _ : state) {
        renderer->beginFrame(engine::Color4B::BLACK);
        // Clearing keeps the capacity, so later frames fill the arrays without allocating.
        vertices.clear();
        indices.clear();
        for (BareSprite& s : sprites) {
            s.phase += kFrame;
            s.x = 568.0f + 400.0f * std::sin(s.phase);
            s.y = 320.0f + 200.0f * std::cos(s.phase);
            s.rotation += 90.0f * kFrame;
            // The rightmost factor acts first: with h = 16 and scale 0.5, corner (0, 0) goes to
            // (-16, -16), then (-8, -8), and is then turned and moved to the sprite's position.
            engine::AffineTransform t = engine::AffineTransform::translation(s.x, s.y) *
                                        engine::AffineTransform::rotation(-s.rotation * kRadiansPerDegree) *
                                        engine::AffineTransform::scale(s.scale, s.scale) *
                                        engine::AffineTransform::translation(-h, -h);
            // Indices count from the quad's first vertex: the second sprite has base 4 and adds 4,
            // 5, 6, 4, 6, 7.
            int base = int(vertices.size());
            const float corners[4][4] = {{0, 0, 0, 1}, {2 * h, 0, 1, 1}, {2 * h, 2 * h, 1, 0}, {0, 2 * h, 0, 0}};
            for (const auto& c : corners) {
                engine::Vec2 p = t.apply(engine::Vec2(c[0], c[1]));
                vertices.push_back({p.x, p.y, c[2], c[3], 255, 255, 255, 255});
            }
            for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
        }
        // For 200 sprites this one call carries 800 vertices and 1200 indices.
        renderer->drawTriangles(texture->getId(), vertices.data(), int(vertices.size()),
                                indices.data(), int(indices.size()));
        renderer->endFrame();
        benchmark::DoNotOptimize(vertices.data());
    }
    // The texture is autoreleased and its id is used in every frame, so the pool is drained only
    // after the loop, and before the director is reset.
    engine::AutoreleasePool::getInstance().drain();
    engine::Director::reset();
}

}  // namespace

BENCHMARK(NodeTree)->Arg(200);
BENCHMARK(BareLoop)->Arg(200);

int main(int argc, char** argv) {
    // The names must follow the Arg values above; a name that matches no run drops the ratio line
    // without an error.
    return runWithRatios(argc, argv, {{"NodeTree/200", "BareLoop/200"}});
}
