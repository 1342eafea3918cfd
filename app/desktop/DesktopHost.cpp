// SPDX-License-Identifier: MIT
#include "DesktopHost.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <random>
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
#include "engine/UserDefault.h"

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
// The installed links of the rate and privacy buttons, in the resource root's data folder.
constexpr const char* kLinksFile = "links.txt";
// A recording without --seed draws one of the game's per-run seeds (0 to 19).
constexpr int kRecordedSeeds = 20;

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

// The host reads the clock; the game only ever gets the date it is given.
std::string localDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return std::string();
    char text[16];
    return std::strftime(text, sizeof text, "%Y-%m-%d", &local) ? std::string(text) : std::string();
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
        if (options_.headless || options_.prove || !options_.importFile.empty()) {
            runHeadless();
        } else {
            runWindowed();
        }
    } while (relaunchForMonkey(app, status));
    if (monkey_) std::printf("%s\n", monkey_->summary().c_str());
    // The same line as the web host's, for bench/web_figures.mjs.
    if (options_.frameTimes) {
        std::printf("frame-logic %lu %.3f\n", engine::Director::getInstance()->getTotalFrames(),
                    1000.0 * logicSeconds_);
    }
    if (status == kOk && app.getExitStatus() != 0) status = app.getExitStatus();
    return finish(status);
}

// The back key on the menu ends the game; a monkey with actions left starts it again, as a
// player would (headless only: a window closed by its user stays closed).
bool DesktopHost::relaunchForMonkey(engine::Application& app, int& status) {
    engine::Director* director = engine::Director::getInstance();
    if (!monkey_ || monkey_->done() || !options_.headless || !director->isEnded() ||
        framesDone() || StopSignal::requested() || recorder_) {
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
    // The script is read first: the options it carries count as if given here.
    int status = setUpScript();
    if (status != kOk) return status;
    if (!options_.scene.empty() && !engine::SceneRegistry::has(options_.scene)) {
        say("unknown scene '" + options_.scene + "' (known: " + knownScenes() + ")");
        return kBadInput;
    }
    resourceRoot_ = ResourceRoot::resolve(options_.resources,
                                          ResourceRoot::programFolder(programPath_));
    if (!ResourceRoot::holdsGameFiles(resourceRoot_)) {
        say("no game files in the resource folder " + resourceRoot_ +
            " (it holds none of res/, fonts/, data/; see --resources)");
        return kFailed;
    }
    if (!openBackend() || !setUpPaths()) return kFailed;
    engine::Director* director = engine::Director::getInstance();
    // Nobody sees a headless run: its monkeys and scripts must not open browsers.
    if (!options_.headless && !options_.prove) {
        HostLinks::install(*director->getHostBridge(), resourceRoot_ + "/data/" + kLinksFile,
                           HostLinks::defaultConfigPath());
    }
    status = setUpRecording();
    if (status != kOk) return status;
    passLaunchOptions(app);
    if (!app.applicationDidFinishLaunching()) {
        // A refusal the game explained carries its own status.
        if (app.getExitStatus() != 0) return app.getExitStatus();
        say("the game could not start");
        return kFailed;
    }
    return startScene() ? kOk : kFailed;
}

void DesktopHost::passLaunchOptions(engine::Application& app) {
    if (options_.seed) app.setLaunchOption("seed", std::to_string(*options_.seed));
    if (options_.level) app.setLaunchOption("level", std::to_string(*options_.level));
    if (!options_.scene.empty()) app.setLaunchOption("scene", options_.scene);
    if (options_.classic) app.setLaunchOption("classic", "1");
    if (!options_.ghost.empty()) app.setLaunchOption("ghost", options_.ghost);
    if (!options_.record.empty()) app.setLaunchOption("record-ghost", options_.record + ".ghost");
    app.setLaunchOption("date", options_.date.empty() ? localDate() : options_.date);
    if (!options_.importFile.empty()) {
        std::error_code ec;
        app.setLaunchOption("import", fs::absolute(options_.importFile, ec).string());
    }
    if (options_.autoplay) app.setLaunchOption("autoplay", options_.headless ? "headless" : "window");
    if (options_.prove) {
        app.setLaunchOption("prove", "yes");
        if (!options_.levels.empty()) app.setLaunchOption("prove-levels", options_.levels);
        if (!options_.seeds.empty()) app.setLaunchOption("prove-seeds", options_.seeds);
        if (options_.noisy) app.setLaunchOption("prove-noisy", "yes");
        if (options_.jobs) app.setLaunchOption("prove-jobs", std::to_string(*options_.jobs));
    }
    if (!options_.assist.empty()) app.setLaunchOption("assist", options_.assist);
}

// A recording needs a known seed to replay: without --seed one is drawn here, as the game
// would draw it, and kept for the whole session.
int DesktopHost::setUpRecording() {
    if (options_.record.empty()) return kOk;
    if (!options_.seed) {
        std::random_device source;
        options_.seed = long(std::uniform_int_distribution<int>(0, kRecordedSeeds - 1)(source));
    }
    std::vector<std::pair<std::string, std::string>> replay = {
        {"seed", std::to_string(*options_.seed)}};
    if (options_.level) replay.emplace_back("level", std::to_string(*options_.level));
    if (!options_.scene.empty()) replay.emplace_back("scene", options_.scene);
    recorder_ = std::make_unique<InputRecorder>();
    std::string error;
    if (!recorder_->open(options_.record, replay, error)) {
        say(error);
        return kFailed;
    }
    // Called inside mainLoop: the frame under way is the next one to be counted.
    engine::Director::getInstance()->setInputObserver([this](const engine::InputEvent& event) {
        recorder_->record(static_cast<unsigned long>(framesDrawn_ + 1), event);
    });
    return kOk;
}

bool DesktopHost::openBackend() {
    engine::BackendOptions backendOptions;
    if (options_.prove || !options_.importFile.empty()) {
        // Nothing is drawn or heard: the proof and an import's check need the frame logic alone,
        // and nobody reads what the null devices were asked.
        backendOptions.recordCalls = false;
        engine::Director::getInstance()->setBackend(engine::createNullBackend(backendOptions));
        return true;
    }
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
    if (options_.prove) {
        // The proof's runs must not touch the player's settings: they stay in memory.
        files->setWritablePath("");
        engine::UserDefault::getInstance()->keepInMemory();
        return true;
    }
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
    if (dataDir.empty()) {
        // Said here once, with the way out; the store need not say it again.
        say("no data directory: settings will not be kept (try --data-dir)");
        engine::UserDefault::getInstance()->keepInMemory();
    }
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
    takeScriptOptions(*script);
    engine::Director::getInstance()->setScriptedInput(std::move(script));
    return kOk;
}

// What the command line gives wins; unknown names are ignored (a newer recording).
void DesktopHost::takeScriptOptions(const engine::ScriptedInput& script) {
    for (const auto& [name, value] : script.getOptions()) {
        char* end = nullptr;
        const long number = std::strtol(value.c_str(), &end, 10);
        const bool whole = !value.empty() && *end == '\0';
        if (name == "seed" && whole && !options_.seed) options_.seed = number;
        if (name == "frames" && whole && number >= 1 && !options_.frames) options_.frames = number;
        if (name == "level" && whole && number >= 1 && !options_.level) options_.level = number;
        if (name == "scene" && options_.scene.empty()) options_.scene = value;
    }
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
        if (options_.frameTimes) {
            const Clock::time_point start = Clock::now();
            director->mainLoop(kHeadlessDt);
            logicSeconds_ += std::chrono::duration<double>(Clock::now() - start).count();
        } else {
            director->mainLoop(kHeadlessDt);
        }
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
        // Input by frame number stays in step only with frames of one length.
        if (recorder_ || !options_.script.empty()) dt = kHeadlessDt;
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
    if (engine::Director* director = engine::Director::getInstanceIfCreated()) {
        director->setInputObserver(nullptr);
    }
    if (recorder_) recorder_->close(static_cast<unsigned long>(framesDrawn_));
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
