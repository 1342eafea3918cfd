// SPDX-License-Identifier: MIT
// Drawing real game frames on SDL's software renderer (the headless screenshot path and the
// fallback without a GPU), each against a bare SDL loop making exactly the same calls:
// - a gameplay frame in mid-swing: background, towers, clouds, strips, the figure, its rope,
//   coins and the HUD;
// - the game-over popup over the fallen level, with its full-window dimming.
// The bare loop replays the frame's SDL calls as the engine made them (recorded from the
// engine's own renderer: the same renderer, textures, blend modes, vertices and indices),
// between the same clear and present. The ratio is what the engine adds to SDL's own
// rasterising: walking the scene, building the vertices, preparing them for SDL.
// The same frames drawn without the renderer's fast paths (every texture blended, as the
// engine drew before them) give the side-by-side figure: fast : plain.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "RatioReporter.h"
#include "backend/Backend.h"
#include "backend/sdl/SdlRenderer.h"
#include "engine/Director.h"
#include "engine/Log.h"

using namespace vandrell;

namespace {

using bench::BenchGame;

enum class Moment { MidSwing, GameOverPopup };
enum class Drawer { Engine, EngineWithoutFastPaths, BareSdl };

std::unique_ptr<engine::Backend> backendFor(Drawer drawer) {
    std::unique_ptr<engine::Backend> backend = bench::softwareBackend();
    if (backend && drawer == Drawer::EngineWithoutFastPaths) {
        // Before the game makes its first texture.
        static_cast<engine::sdl::SdlRenderer*>(backend->renderer.get())->setFastPaths(false);
    }
    return backend;
}

engine::sdl::SdlRenderer* sdlRenderer() {
    engine::Backend* backend = engine::Director::getInstance()->getBackend();
    return backend->name == "sdl" ? static_cast<engine::sdl::SdlRenderer*>(backend->renderer.get())
                                  : nullptr;
}

// One SDL_RenderGeometry call with everything it was given and the texture's blend mode, or
// one SDL_RenderCopy of a tile (a translucent rectangle's fill).
struct GeometryCall {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool copy = false;
    SDL_Rect source{}, destination{};
};

// The SDL calls of one frame drawn by the engine.
struct RecordedFrame {
    SDL_Renderer* renderer = nullptr;
    SDL_Color clear{0, 0, 0, 255};
    std::vector<GeometryCall> calls;

    // The frame as SDL alone draws it.
    void replay() const {
        SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(renderer);
        for (const GeometryCall& call : calls) {
            if (call.texture) {
                SDL_BlendMode now = SDL_BLENDMODE_NONE;
                SDL_GetTextureBlendMode(call.texture, &now);
                if (now != call.blend) SDL_SetTextureBlendMode(call.texture, call.blend);
            }
            if (call.copy) {
                SDL_RenderCopy(renderer, call.texture, &call.source, &call.destination);
                continue;
            }
            SDL_RenderGeometry(renderer, call.texture, call.vertices.data(),
                               int(call.vertices.size()),
                               call.indices.empty() ? nullptr : call.indices.data(),
                               int(call.indices.size()));
        }
        SDL_RenderPresent(renderer);
    }
};

// Draws the current frame once through the engine and keeps its SDL calls.
RecordedFrame record(engine::sdl::SdlRenderer* renderer) {
    RecordedFrame frame;
    renderer->setGeometryTap([&frame](SDL_Renderer* sdl, SDL_Texture* texture,
                                      const SDL_Vertex* vertices, int vertexCount,
                                      const int* indices, int indexCount) {
        if (frame.calls.empty()) {
            frame.renderer = sdl;
            SDL_GetRenderDrawColor(sdl, &frame.clear.r, &frame.clear.g, &frame.clear.b,
                                   &frame.clear.a);
        }
        GeometryCall call;
        call.texture = texture;
        if (texture) SDL_GetTextureBlendMode(texture, &call.blend);
        call.vertices.assign(vertices, vertices + vertexCount);
        if (indices) call.indices.assign(indices, indices + indexCount);
        frame.calls.push_back(std::move(call));
    });
    renderer->setCopyTap([&frame](SDL_Renderer* sdl, SDL_Texture* texture,
                                  const SDL_Rect& source, const SDL_Rect& destination) {
        if (!frame.renderer) frame.renderer = sdl;  // a frame's first call is a background's
        GeometryCall call;
        call.texture = texture;
        SDL_GetTextureBlendMode(texture, &call.blend);
        call.copy = true;
        call.source = source;
        call.destination = destination;
        frame.calls.push_back(std::move(call));
    });
    engine::Director::getInstance()->drawScene();
    renderer->setGeometryTap(nullptr);
    renderer->setCopyTap(nullptr);
    return frame;
}

void drawFrame(benchmark::State& state, Moment moment, Drawer drawer) {
    BenchGame game(backendFor(drawer));
    engine::sdl::SdlRenderer* renderer = sdlRenderer();
    if (!renderer || !game.scene()) {
        state.SkipWithError("no software renderer or no gameplay scene");
        return;
    }
    if (!(moment == Moment::MidSwing ? game.hang() : game.fall())) {
        state.SkipWithError("the run did not reach the moment to draw");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    if (drawer != Drawer::BareSdl) {
        for (auto _ : state) director->drawScene();
        return;
    }
    const RecordedFrame frame = record(renderer);
    if (frame.calls.empty()) {
        state.SkipWithError("the frame made no SDL call");
        return;
    }
    for (auto _ : state) frame.replay();
}

void BM_GameplayFrame(benchmark::State& state) {
    drawFrame(state, Moment::MidSwing, Drawer::Engine);
}
void BM_BareGameplayFrame(benchmark::State& state) {
    drawFrame(state, Moment::MidSwing, Drawer::BareSdl);
}
void BM_PopupFrame(benchmark::State& state) {
    drawFrame(state, Moment::GameOverPopup, Drawer::Engine);
}
void BM_BarePopupFrame(benchmark::State& state) {
    drawFrame(state, Moment::GameOverPopup, Drawer::BareSdl);
}
void BM_GameplayFramePlain(benchmark::State& state) {
    drawFrame(state, Moment::MidSwing, Drawer::EngineWithoutFastPaths);
}
void BM_PopupFramePlain(benchmark::State& state) {
    drawFrame(state, Moment::GameOverPopup, Drawer::EngineWithoutFastPaths);
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareGameplayFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameplayFramePlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PopupFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarePopupFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PopupFramePlain)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // No sound card is needed to draw.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return runWithRatios(argc, argv,
                         {{"BM_GameplayFrame", "BM_BareGameplayFrame"},
                          {"BM_PopupFrame", "BM_BarePopupFrame"},
                          {"BM_GameplayFrame", "BM_GameplayFramePlain"},
                          {"BM_PopupFrame", "BM_PopupFramePlain"}});
}
