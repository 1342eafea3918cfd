// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "InputRecorder.h"
#include "Monkey.h"

namespace engine {
class Application;
class ScriptedInput;
}

namespace desktop {

// Starts the engine on its SDL backend and runs the frame loop: real time in a window, or
// fixed 1/60 s frames as fast as possible when headless (drawing only the frames with a
// screenshot due). The only place a clock is read. A window that records or replays input
// runs fixed 1/60 s frames too (paced to real time), so input by frame number stays in step;
// the level proof runs headless on the null backend.
class DesktopHost {
public:
    // Exit statuses of run().
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;    // no display, launch failed, screenshot not written
    static constexpr int kBadInput = 2;  // unreadable script, unknown scene
    // Any other status is the game's own (Application::setExitStatus), e.g. a failed proof.

    // programPath: argv[0], to find the resource root next to the program.
    DesktopHost(const LaunchOptions& options, const std::string& programPath);
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Sets up the director for app, launches it and loops until the game ends, the window
    // closes or --frames is reached. Messages for the user go to stderr. Tears the director
    // down (saving the settings store) before it returns the exit status.
    int run(engine::Application& app);

private:
    int setUp(engine::Application& app);
    bool openBackend();
    bool setUpPaths();
    int setUpScript();
    void takeScriptOptions(const engine::ScriptedInput& script);
    void passLaunchOptions(engine::Application& app);
    int setUpRecording();
    bool startScene();
    void runHeadless();
    void runWindowed();
    bool framesDone() const;
    bool stopping();
    bool relaunchForMonkey(engine::Application& app, int& status);
    void beforeFrame();
    void afterFrame();
    int finish(int status);

    LaunchOptions options_;
    std::unique_ptr<InputRecorder> recorder_;
    std::string programPath_;
    std::string resourceRoot_;
    std::unique_ptr<Monkey> monkey_;
    long framesDrawn_ = 0;
    bool screenshotRequested_ = false;
    double logicSeconds_ = 0.0;  // in the headless frames' mainLoop, with --frame-times
    std::filesystem::file_time_type screenshotBefore_;
};

}  // namespace desktop
