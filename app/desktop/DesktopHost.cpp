#include "DesktopHost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

#include "HostLinks.h"
#include "ResourceRoot.h"
#include "StopSignal.h"
#include "backend/Backend.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SceneRegistry.h"
#include "engine/ScriptedInput.h"
#include "engine/StateHash.h"
#include "engine/Trace.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The longest step a windowed frame may take: after a stall (window dragged, debugger) a
// larger dt would launch the physics into the next city.
constexpr double kMaxWindowedDt = 0.1;
// How often input is polled while the frame loop is stopped (in the background).
constexpr auto kBackgroundPoll = std::chrono::milliseconds(50);
constexpr float kHeadlessDt = 1.0f / 60.0f;

void say(const std::string& message) { std::fprintf(stderr, "vandrell: %s\n", message.c_str()); }

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

std::string knownScenes() {
    std::string list;
    for (const std::string& name : engine::SceneRegistry::names()) {
        list += (list.empty() ? "" : ", ") + name;
    }
    return list.empty() ? "none" : list;
}

}  // namespace

DesktopHost::DesktopHost(const LaunchOptions& options, const std::string& programPath)
    : options_(options), programPath_(programPath) {
    if (options_.monkey) {
        monkey_ = std::make_unique<Monkey>(*options_.monkey,
                                           static_cast<unsigned long>(options_.seed.value_or(1)));
    }
}

int DesktopHost::run(engine::Application& app) {
    StopSignal::install();
    int status = setUp(app);
    if (status != kOk) return finish(status);
    do {
        if (options_.headless) {
            runHeadless();
        } else {
            runWindowed();
        }
    } while (relaunchForMonkey(app, status));
    if (monkey_) std::printf("%s\n", monkey_->summary().c_str());
    return finish(status);
}

// The back key on the menu ends the game; a monkey with actions left starts it again, as a
// player would (headless only: a window closed by its user stays closed).
bool DesktopHost::relaunchForMonkey(engine::Application& app, int& status) {
    engine::Director* director = engine::Director::getInstance();
    if (!monkey_ || monkey_->done() || !options_.headless || !director->isEnded() ||
        framesDone() || StopSignal::requested()) {
        return false;
    }
    engine::Director::reset();
    monkey_->relaunched();
    status = setUp(app);
    return status == kOk;
}

// A stop signal ends the game as a closed window does; a monkey ends once it has sent all.
bool DesktopHost::stopping() {
    engine::Director* director = engine::Director::getInstance();
    if (StopSignal::requested()) director->end();
    return director->isEnded() || framesDone() || (monkey_ && monkey_->done());
}

int DesktopHost::setUp(engine::Application& app) {
    engine::Trace::setEnabled(options_.trace);
    if (!options_.scene.empty() && !engine::SceneRegistry::has(options_.scene)) {
        say("unknown scene '" + options_.scene + "' (known: " + knownScenes() + ")");
        return kBadInput;
    }
    resourceRoot_ = ResourceRoot::resolve(options_.resources,
                                          ResourceRoot::programFolder(programPath_));
    if (!openBackend() || !setUpPaths()) return kFailed;
    engine::Director* director = engine::Director::getInstance();
    HostLinks::install(*director->getHostBridge(), HostLinks::defaultConfigPath());
    if (options_.seed) app.setLaunchOption("seed", std::to_string(*options_.seed));
    if (options_.level) app.setLaunchOption("level", std::to_string(*options_.level));
    if (!options_.scene.empty()) app.setLaunchOption("scene", options_.scene);
    int scriptStatus = setUpScript();
    if (scriptStatus != kOk) return scriptStatus;
    if (!app.applicationDidFinishLaunching()) {
        say("the game could not start");
        return kFailed;
    }
    return startScene() ? kOk : kFailed;
}

bool DesktopHost::openBackend() {
    engine::BackendOptions backendOptions;
    backendOptions.kind = engine::BackendKind::Sdl;
    backendOptions.headless = options_.headless;
    backendOptions.title = "Vandrell";
    // The launcher icon doubles as the window icon (installed as the desktop icon too).
    backendOptions.iconPath = resourceRoot_ + "/res/ic_launcher.png";
    std::string error;
    std::unique_ptr<engine::Backend> backend = engine::createBackend(backendOptions, error);
    if (!backend) {
        say(error);
        return false;
    }
    engine::Director::getInstance()->setBackend(std::move(backend));
    return true;
}

bool DesktopHost::setUpPaths() {
    engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
    files->setResourceRoot(resourceRoot_);
    std::string dataDir = options_.dataDir.empty() ? engine::getUserDataPath("vandrell")
                                                   : options_.dataDir;
    if (!options_.dataDir.empty()) {
        std::error_code ec;
        fs::create_directories(dataDir, ec);
        if (!fs::is_directory(dataDir)) {
            say("cannot use data directory '" + dataDir + "'" +
                (ec ? ": " + ec.message() : std::string()));
            return false;
        }
    }
    if (dataDir.empty()) say("no data directory: settings will not be kept (try --data-dir)");
    std::error_code ec;
    if (!dataDir.empty()) dataDir = fs::absolute(dataDir, ec).string();
    files->setWritablePath(withSlash(dataDir));
    return true;
}

int DesktopHost::setUpScript() {
    if (options_.script.empty()) return kOk;
    auto script = std::make_unique<engine::ScriptedInput>();
    std::string error;
    if (!script->loadFile(options_.script, error)) {
        say(error);
        return kBadInput;
    }
    engine::Director::getInstance()->setScriptedInput(std::move(script));
    return kOk;
}

// --scene replaces whatever the application started with, before the first frame.
bool DesktopHost::startScene() {
    engine::Director* director = engine::Director::getInstance();
    if (!options_.scene.empty()) {
        engine::Scene* scene = engine::SceneRegistry::create(options_.scene);
        if (!scene) {
            say("scene '" + options_.scene + "' could not be created");
            return false;
        }
        director->runWithScene(scene);
    }
    if (!director->getRunningScene()) {
        say("the game started no scene");
        return false;
    }
    return true;
}

// Frames drawn, not loop turns: in the background the loop only polls input.
bool DesktopHost::framesDone() const {
    return options_.frames && framesDrawn_ >= *options_.frames;
}

// The screenshot is of the last frame: frame N of --frames N.
void DesktopHost::beforeFrame() {
    engine::Director* director = engine::Director::getInstance();
    if (monkey_) monkey_->beforeFrame(*director);
    if (options_.screenshot.empty() || !options_.frames || screenshotRequested_) return;
    if (framesDrawn_ + 1 == *options_.frames) {
        std::error_code ec;
        screenshotBefore_ = fs::last_write_time(options_.screenshot, ec);
        if (ec) screenshotBefore_ = fs::file_time_type::min();
        director->requestScreenshot(fs::absolute(options_.screenshot).string());
        screenshotRequested_ = true;
    }
}

// Nobody sees a headless frame: only those with a screenshot due are drawn.
void DesktopHost::runHeadless() {
    engine::Director* director = engine::Director::getInstance();
    director->setDrawPolicy(engine::DrawPolicy::ScreenshotFramesOnly);
    while (!stopping()) {
        beforeFrame();
        director->mainLoop(kHeadlessDt);
        afterFrame();
    }
}

void DesktopHost::afterFrame() {
    engine::Director* director = engine::Director::getInstance();
    if (!director->isAnimationStopped()) ++framesDrawn_;
    if (options_.traceHash) {
        std::printf("hash %lu %s\n", director->getTotalFrames(),
                    engine::StateHash::ofFrame(*director).hex().c_str());
    }
}

void DesktopHost::runWindowed() {
    engine::Director* director = engine::Director::getInstance();
    Clock::time_point last = Clock::now();
    Clock::time_point deadline = last;
    while (!stopping()) {
        Clock::time_point now = Clock::now();
        double dt = std::min(std::chrono::duration<double>(now - last).count(), kMaxWindowedDt);
        last = now;
        beforeFrame();
        director->mainLoop(float(dt));
        afterFrame();
        if (director->isAnimationStopped()) {
            // Only input is polled now; the first frame back must not see the pause as dt.
            std::this_thread::sleep_for(kBackgroundPoll);
            last = deadline = Clock::now();
            continue;
        }
        auto interval = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(director->getAnimationInterval()));
        deadline += interval;
        now = Clock::now();
        if (deadline < now) deadline = now;  // fell behind: don't rush to catch up
        std::this_thread::sleep_until(deadline);
    }
}

int DesktopHost::finish(int status) {
    engine::Director::reset();  // saves the settings store, closes the window
    if (status == kOk && !options_.screenshot.empty()) {
        std::error_code ec;
        fs::file_time_type written = fs::last_write_time(options_.screenshot, ec);
        if (!screenshotRequested_ || ec || written == screenshotBefore_) {
            say(framesDone() ? "the screenshot could not be written to " + options_.screenshot
                             : "no screenshot written to " + options_.screenshot +
                                   " (the program ended before frame " +
                                   std::to_string(*options_.frames) + ")");
            return kFailed;
        }
    }
    return status;
}

}  // namespace desktop
