// SPDX-License-Identifier: MIT
#include "harness/GameHarness.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "backend/Backend.h"
#include "backend/null/NullAudioDevice.h"
#include "backend/null/NullInputSource.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/InputEvent.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "engine/Trace.h"
#include "shell/AppDelegate.h"

namespace vandrell {

namespace fs = std::filesystem;

namespace {
// Touch id of harness taps (one finger).
constexpr int kTouchId = 1;
}  // namespace

// Runs the whole game inside a test, without a window, and records what it logs and traces.
// Options are set first, launch() hands them to a new app on a null or headless SDL backend, and
// step() then drives the main loop by fixed frames. Input is queued and heard in the next step.
// The records and the data folder outlast shutdown(), so a test can read them afterwards or
// relaunch with the same settings; the folder goes with the harness.
GameHarness::GameHarness(const std::string& name) {
    std::string safe = name;
    for (char& c : safe) {
        if (c == '/' || c == ' ') c = '_';
    }
    dataDir_ = fs::temp_directory_path() /
               ("vandrell_game_tests_" + safe + "_" + std::to_string(::getpid()));
    fs::remove_all(dataDir_);
    fs::create_directories(dataDir_);
}

GameHarness::~GameHarness() {
    shutdown();
    // With an error code remove_all() reports a failure instead of throwing, which a destructor
    // must not do.
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
}

bool GameHarness::launch() {
    shutdown();
    // The sinks go in before the app exists, so lines from its start are recorded too. They hold
    // this, so shutdown() has to take them out before the harness is gone.
    engine::Log::setSink([this](engine::LogLevel level, const std::string& line) {
        logs_.push_back(std::string(engine::Log::levelName(level)) + ": " + line);
    });
    engine::Trace::setEnabled(true);
    engine::Trace::setSink([this](const std::string& line) {
        // "trace: music started x" is kept as "music started x"; a line without the prefix is kept
        // whole.
        const std::string prefix = "trace: ";
        traces_.push_back(line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : line);
    });
    app_ = std::make_unique<AppDelegate>();
    for (const auto& [key, value] : options_) app_->setLaunchOption(key, value);
    engine::Director* director = engine::Director::getInstance();
    if (sdl_) {
        engine::BackendOptions options;
        options.headless = true;
        std::string error;
        std::unique_ptr<engine::Backend> backend = engine::createSdlBackend(options, error);
        if (!backend) return false;
        director->setBackend(std::move(backend));
    } else {
        director->setBackend(engine::createNullBackend());
    }
    // Both paths must be set before the app starts, so that it loads from the test's resources and
    // keeps its settings in the test's own folder.
    director->getFileUtils()->setResourceRoot(resourceRoot_);
    director->getFileUtils()->setWritablePath(dataDir_.string() + "/");
    if (!app_->applicationDidFinishLaunching()) return false;
    auto scene = options_.find("scene");
    // Without a "scene" option the app's own first scene stays.
    if (scene != options_.end()) director->runWithScene(engine::SceneRegistry::create(scene->second));
    return director->getRunningScene() != nullptr;
}

// Can be called at any time, also twice or before a launch: it asks for an existing director so as
// not to create one just to reset it. The sinks are removed last, so what the director and the app
// log while closing is still recorded.
void GameHarness::shutdown() {
    if (engine::Director::getInstanceIfCreated()) engine::Director::reset();
    app_.reset();
    engine::Log::setSink(nullptr);
    engine::Trace::setSink(nullptr);
    engine::Trace::setEnabled(false);
}

// Options, data folder and records carry over, as for a player who closes the game and opens it
// again.
bool GameHarness::relaunch() {
    shutdown();
    return launch();
}

void GameHarness::step(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(kFrame);
}

void GameHarness::stepSeconds(float seconds) {
    // Rounds up to whole frames, with 0.999 so that an exact number gets no extra one: with frames
    // of 1/60 s, 0.15 s gives 9 and 0.16 s gives 10.
    int frames = int(seconds / kFrame + 0.999f);
    step(frames);
}

void GameHarness::queue(const engine::InputEvent& event) {
    auto* input = dynamic_cast<engine::null::NullInputSource*>(
        engine::Director::getInstance()->getBackend()->input.get());
    // Only the null backend's input takes queued events; with another input source they are
    // dropped silently.
    if (input) input->push(event);
}

// Down and up are queued together, so both are heard in the same frame.
void GameHarness::tap(float x, float y) {
    using Type = engine::InputEvent::Type;
    queue(engine::InputEvent::touch(Type::TouchBegan, kTouchId, x, y));
    queue(engine::InputEvent::touch(Type::TouchEnded, kTouchId, x, y));
}

// Shares its touch id with touchMove() and touchUp(), so the three make one finger's gesture, with
// steps in between as the test likes.
void GameHarness::touchDown(float x, float y) {
    queue(engine::InputEvent::touch(engine::InputEvent::Type::TouchBegan, kTouchId, x, y));
}

void GameHarness::touchMove(float x, float y) {
    queue(engine::InputEvent::touch(engine::InputEvent::Type::TouchMoved, kTouchId, x, y));
}

void GameHarness::touchUp(float x, float y) {
    queue(engine::InputEvent::touch(engine::InputEvent::Type::TouchEnded, kTouchId, x, y));
}

void GameHarness::dropFile(const std::string& path) {
    queue(engine::InputEvent::fileDropped(path));
}

void GameHarness::pressKey(engine::KeyCode key) {
    using Type = engine::InputEvent::Type;
    queue(engine::InputEvent::keyEvent(Type::KeyPressed, key));
    queue(engine::InputEvent::keyEvent(Type::KeyReleased, key));
}

void GameHarness::sendFocus(bool gained) {
    using Type = engine::InputEvent::Type;
    queue(engine::InputEvent::simple(gained ? Type::FocusGained : Type::FocusLost));
}

engine::Scene* GameHarness::runningScene() const {
    engine::Director* director = engine::Director::getInstanceIfCreated();
    return director ? director->getRunningScene() : nullptr;
}

engine::UserDefault* GameHarness::store() const { return engine::UserDefault::getInstance(); }

// Reads the file on disk, not the settings in memory; a file that does not exist gives an empty
// string.
std::string GameHarness::storeFile() const {
    std::ifstream in(dataDir_ / engine::UserDefault::kFileName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The whole line has to match, written without the "trace: " prefix.
int GameHarness::countTraces(const std::string& line) const {
    int n = 0;
    for (const std::string& t : traces_) n += t == line;
    return n;
}

// Returns only what follows the prefix, in the order traced, repeats included.
std::vector<std::string> GameHarness::tracesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& t : traces_) {
        if (t.rfind(prefix, 0) == 0) out.push_back(t.substr(prefix.size()));
    }
    return out;
}

std::vector<std::string> GameHarness::effectsPlayed() const {
    return tracesStartingWith("effect played ");
}

std::vector<std::string> GameHarness::musicStarted() const {
    return tracesStartingWith("music started ");
}

// Empty when no game is running or when the audio device is not the null one.
std::vector<std::string> GameHarness::audioCalls() const {
    engine::Director* director = engine::Director::getInstanceIfCreated();
    if (!director) return {};
    auto* audio =
        dynamic_cast<engine::null::NullAudioDevice*>(director->getBackend()->audioDevice.get());
    return audio ? audio->getCalls() : std::vector<std::string>();
}

void GameHarness::clearRecords() {
    traces_.clear();
    logs_.clear();
}

}  // namespace vandrell
