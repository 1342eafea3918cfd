// SPDX-License-Identifier: MIT
#include "WebHost.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "HostLinks.h"
#include "WebSaves.h"
#include "backend/Backend.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostBridge.h"
#include "engine/InputEvent.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "engine/ScriptedInput.h"
#include "engine/StateHash.h"
#include "engine/Trace.h"
#include "engine/UserDefault.h"

namespace web {
namespace {

// Where the page puts what the build preloads and what the server gives.
constexpr const char* kResourceRoot = "/vandrell";
constexpr const char* kLinksFile = "/links.txt";

// The longest step a frame may take: a tab in the background gets no frames at all, and the
// first one back must not launch the figure into the next city.
constexpr double kMaxDt = 0.1;
constexpr float kFixedDt = 1.0f / 60.0f;
// How long one callback of a fast run may go on stepping frames.
constexpr double kFastBudgetMs = 12.0;

void say(const std::string& message) { std::fprintf(stderr, "vandrell: %s\n", message.c_str()); }

// Links open in a new tab: the defaults the resources hold (data/links.txt), under the
// player's links file when the server gives one. The tap that asked is the user gesture the
// browser wants.
void installLinks(engine::HostBridge& bridge) {
    std::string warnings;
    const std::string defaults = std::string(kResourceRoot) + "/data/links.txt";
    for (const auto& link : desktop::HostLinks::resolve(defaults, kLinksFile, warnings)) {
        const std::string url = link.second;
        bridge.setMethod(link.first, [url] {
            return EM_ASM_INT({ return Module.vandrellOpen(UTF8ToString($0)) ? 1 : 0; },
                              url.c_str()) != 0;
        });
    }
    if (!warnings.empty()) say(warnings);
}

}  // namespace

WebHost::WebHost(engine::Application& app) : app_(app) {}

WebHost::~WebHost() = default;

bool WebHost::begin(const std::vector<std::string>& args) {
    std::string error;
    if (!desktop::CommandLine::parse(args, options_, error)) {
        say(error);
        return false;
    }
    engine::Log::setMinLevel(options_.verbose ? engine::LogLevel::Debug : engine::LogLevel::Info);
    WebSaves::mount();
    return true;
}

void WebHost::savesReady(bool persisted) {
    engine::UserDefault* store = engine::Director::getInstance()->getUserDefault();
    if (persisted) {
        store->setWriteObserver(&WebSaves::sync);
    } else {
        // Said once, on the page too: the game plays, nothing outlives the tab.
        say("this browser keeps no saves here (a private window?): progress is not kept");
        store->keepInMemory();
    }
    if (!launch()) {
        EM_ASM({ Module.vandrellEnded(1); });
        return;
    }
    running_ = true;
    lastTime_ = emscripten_get_now();
}

bool WebHost::launch() {
    engine::Trace::setEnabled(options_.trace);
    if (!setUpScript()) return false;
    if (!options_.scene.empty() && !engine::SceneRegistry::has(options_.scene)) {
        say("unknown scene '" + options_.scene + "'");
        return false;
    }
    engine::BackendOptions backendOptions;
    backendOptions.kind = engine::BackendKind::Sdl;
    backendOptions.title = "Vandrell";
    std::string error;
    std::unique_ptr<engine::Backend> backend = engine::createBackend(backendOptions, error);
    if (!backend) {
        say(error);
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    director->setBackend(std::move(backend));
    engine::FileUtils* files = director->getFileUtils();
    files->setResourceRoot(kResourceRoot);
    files->setWritablePath(std::string(WebSaves::kFolder) + "/");
    installLinks(*director->getHostBridge());
    passLaunchOptions();
    if (!app_.applicationDidFinishLaunching()) {
        say("the game could not start");
        return false;
    }
    return startScene();
}

bool WebHost::setUpScript() {
    if (options_.script.empty()) return true;
    auto script = std::make_unique<engine::ScriptedInput>();
    std::string error;
    if (!script->loadFile(options_.script, error)) {
        say(error);
        return false;
    }
    // What the address gives wins, as on the command line.
    for (const auto& [name, value] : script->getOptions()) {
        char* end = nullptr;
        const long number = std::strtol(value.c_str(), &end, 10);
        const bool whole = !value.empty() && *end == '\0';
        if (name == "seed" && whole && !options_.seed) options_.seed = number;
        if (name == "level" && whole && number >= 1 && !options_.level) options_.level = number;
        if (name == "frames" && whole && number >= 1 && !options_.frames) options_.frames = number;
        if (name == "scene" && options_.scene.empty()) options_.scene = value;
    }
    engine::Director::getInstance()->setScriptedInput(std::move(script));
    return true;
}

void WebHost::passLaunchOptions() {
    if (options_.seed) app_.setLaunchOption("seed", std::to_string(*options_.seed));
    if (options_.level) app_.setLaunchOption("level", std::to_string(*options_.level));
    if (!options_.scene.empty()) app_.setLaunchOption("scene", options_.scene);
    if (options_.classic) app_.setLaunchOption("classic", "1");
    if (options_.autoplay) app_.setLaunchOption("autoplay", "window");
}

bool WebHost::startScene() {
    engine::Director* director = engine::Director::getInstance();
    if (!options_.scene.empty()) {
        engine::Scene* scene = engine::SceneRegistry::create(options_.scene);
        if (!scene) return false;
        director->runWithScene(scene);
    }
    if (!director->getRunningScene()) {
        say("the game started no scene");
        return false;
    }
    return true;
}

void WebHost::frame() {
    if (!running_) return;
    // Held for a test that puts a real touch on the page at a known frame.
    if (holdAfter_ && long(engine::Director::getInstance()->getTotalFrames()) >= holdAfter_) {
        lastTime_ = emscripten_get_now();
        return;
    }
    const double now = emscripten_get_now();
    double dt = std::min((now - lastTime_) / 1000.0, kMaxDt);
    lastTime_ = now;
    // Input by frame number stays in step only with frames of one length.
    if (!options_.script.empty()) dt = kFixedDt;
    if (!options_.headless) return step(float(dt));
    // Fast: as headless on the desktop, frames of 1/60 s as many as fit in the callback, and
    // only those with a screenshot due are drawn (tests and benchmarks).
    engine::Director::getInstance()->setDrawPolicy(engine::DrawPolicy::ScreenshotFramesOnly);
    while (running_ && emscripten_get_now() - now < kFastBudgetMs) step(kFixedDt);
}

void WebHost::step(float dt) {
    engine::Director* director = engine::Director::getInstance();
    if (options_.frameTimes) {
        const double start = emscripten_get_now();
        director->mainLoop(dt);
        logicMs_ += emscripten_get_now() - start;
    } else {
        director->mainLoop(dt);
    }
    if (director->getTotalFrames() == 1) EM_ASM({ Module.vandrellFirstFrame(); });
    if (options_.traceHash) {
        std::printf("hash %lu %s\n", director->getTotalFrames(),
                    engine::StateHash::ofFrame(*director).hex().c_str());
    }
    if (director->isEnded() || (options_.frames && long(director->getTotalFrames()) >= *options_.frames)) {
        // The same line as the desktop host's, for bench/web_figures.mjs.
        if (options_.frameTimes) {
            std::printf("frame-logic %lu %.3f\n", director->getTotalFrames(), logicMs_);
        }
        end();
    }
}

// The back key on the menu ends the game: the store is saved and the page offers a new start.
void WebHost::end() {
    running_ = false;
    emscripten_cancel_main_loop();
    engine::Director::reset();  // saves the store, which copies it out
    EM_ASM({ Module.vandrellEnded(0); });
}

void WebHost::pageHidden() {
    if (!running_) return;
    engine::Director::getInstance()->getUserDefault()->saveIfDirty();
}

void WebHost::holdAfter(long frame) { holdAfter_ = frame; }

long WebHost::framesRun() const {
    return long(engine::Director::getInstance()->getTotalFrames());
}

void WebHost::back() {
    if (!running_) return;
    engine::Director* director = engine::Director::getInstance();
    director->queueInput(engine::InputEvent::keyEvent(engine::InputEvent::Type::KeyPressed,
                                                      engine::KeyCode::Back));
    director->queueInput(engine::InputEvent::keyEvent(engine::InputEvent::Type::KeyReleased,
                                                      engine::KeyCode::Back));
}

}  // namespace web
