// SPDX-License-Identifier: MIT
#pragma once

// The game booted as the desktop program boots it (resource root the build wrote, a private
// data directory, level 1 with seed 3, the gameplay scene run by name), on the backend a
// benchmark asks for, brought to the moment the benchmark measures: hanging from a tower in
// mid-swing, or fallen with the game-over popup over the level.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/Backend.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "play/GamePlayScene.h"
#include "play/Tree.h"
#include "play/TreeSprite.h"
#include "popups/GameOverLayer.h"
#include "shell/AppDelegate.h"

namespace bench {

using namespace vandrell;

// SDL's software renderer without a window: the headless screenshot path.
inline std::unique_ptr<engine::Backend> softwareBackend() {
    engine::Log::setSink([](engine::LogLevel, const std::string&) {});
    engine::BackendOptions options;
    options.headless = true;
    std::string error;
    return engine::createSdlBackend(options, error);
}


class BenchGame {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    // Launch options beyond the usual ones (e.g. {"classic", "1"}).
    using Options = std::vector<std::pair<std::string, std::string>>;

    // Boots on backend (null: the null backend). Frames follow policy.
    explicit BenchGame(std::unique_ptr<engine::Backend> backend,
                       engine::DrawPolicy policy = engine::DrawPolicy::ScreenshotFramesOnly,
                       const Options& options = {})
        : dataDir_(std::filesystem::temp_directory_path() /
                   ("vandrell_bench_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dataDir_);
        engine::Log::setSink([](engine::LogLevel, const std::string&) {});
        engine::Director::reset();
        app_ = std::make_unique<AppDelegate>();
        app_->setLaunchOption("seed", "3");
        app_->setLaunchOption("level", "1");
        app_->setLaunchOption("scene", "gameplay");
        for (const auto& [key, value] : options) app_->setLaunchOption(key, value);
        engine::Director* director = engine::Director::getInstance();
        director->setBackend(backend ? std::move(backend) : engine::createNullBackend());
        director->setDrawPolicy(policy);
        director->getFileUtils()->setResourceRoot(VANDRELL_BENCH_RESOURCE_ROOT);
        director->getFileUtils()->setWritablePath(dataDir_.string() + "/");
        if (!app_->applicationDidFinishLaunching()) return;
        director->runWithScene(engine::SceneRegistry::create("gameplay"));
        scene_ = findScene();
    }

    ~BenchGame() {
        engine::Director::reset();
        app_.reset();
        engine::Log::setSink(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    GamePlayScene* scene() const { return scene_; }

    // One frame as the engine runs it.
    void frame() { engine::Director::getInstance()->mainLoop(kFrame); }

    // Throws at the first tower in view and swings for a second. False if no throw held.
    bool hang() {
        if (!scene_) return false;
        for (int frame = 0; frame < 200 && !scene_->isRopeAttached(); ++frame) {
            this->frame();
            if (frame > 40) throwAtATower();
        }
        for (int frame = 0; frame < 60; ++frame) this->frame();  // into the swing
        return scene_->isRopeAttached();
    }

    // Lets the figure fall onto the strip without a throw until the game-over popup shows.
    bool fall() {
        for (int frame = 0; frame < 600 && scene_ && !popup(); ++frame) this->frame();
        for (int frame = 0; frame < 30; ++frame) this->frame();  // the popup settled
        return popup() != nullptr;
    }

    // A scene point on a solid pixel of a tower, or (-1, -1).
    engine::Vec2 solidPoint() const {
        for (const auto& tree : scene_->getTrees()) {
            if (!tree->sprite || tree->type == kTreeFinish) continue;
            const engine::Size size = tree->sprite->getContentSize();
            for (float y = size.height - 10.0f; y > 0.0f; y -= 10.0f) {
                const engine::Vec2 local(size.width / 2.0f, y);
                const engine::Vec2 at = tree->sprite->convertToWorldSpace(local);
                if (at.x < 20.0f || at.x > 1116.0f || at.y < 20.0f || at.y > 620.0f) continue;
                if (scene_->getColor(tree->type, local).a != 0) return at;
            }
        }
        return {-1.0f, -1.0f};
    }

private:
    GamePlayScene* findScene() const {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren()) {
            if (auto* scene = dynamic_cast<GamePlayScene*>(child)) return scene;
        }
        return nullptr;
    }

    GameOverLayer* popup() const {
        for (engine::Node* child : scene_->getChildren()) {
            if (auto* layer = dynamic_cast<GameOverLayer*>(child)) return layer;
        }
        return nullptr;
    }

    // The first tower ahead whose top shows; close to the hand, so the rope stays short.
    void throwAtATower() {
        const engine::Vec2 at = solidPoint();
        if (at.x >= 0.0f) scene_->createRope(at);
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<AppDelegate> app_;
    GamePlayScene* scene_ = nullptr;
};

}  // namespace bench
