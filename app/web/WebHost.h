// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "CommandLine.h"

namespace engine {
class Application;
}

namespace web {

// The browser's host: the page's frame callback drives the engine's loop, one frame per call,
// on the SDL backend (WebGL, else SDL's software renderer on a 2D canvas). Launch options come
// from the page's address as `vandrell`'s command line would give them; --headless there
// means fast: frames of 1/60 s back to back, drawn only for screenshots (tests, benchmarks),
// and --frames N ends the game after frame N. The settings store
// lives in IndexedDB (WebSaves); the game starts once it has been read. The only place a clock
// is read.
class WebHost {
public:
    explicit WebHost(engine::Application& app);
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;
    ~WebHost();

    // Parses the options and asks for the saves; the game starts in savesReady. False (with
    // a message on the console) when the options are bad.
    bool begin(const std::vector<std::string>& args);
    // The saves were read (persisted) or cannot be kept in this browser (!persisted).
    void savesReady(bool persisted);
    // One frame of the page's frame callback.
    void frame();
    // The page is hidden or closing: what is pending is saved now.
    void pageHidden();
    // The browser's back gesture: the game's back key.
    void back();
    // Tests: no frame runs past `frame` (0: none held) until it is moved on.
    void holdAfter(long frame);
    long framesRun() const;

private:
    bool launch();
    bool setUpScript();
    void takeScriptOptions();
    void passLaunchOptions();
    bool startScene();
    void step(float dt);
    void end();

    engine::Application& app_;
    desktop::LaunchOptions options_;
    double lastTime_ = 0.0;
    bool running_ = false;
    long holdAfter_ = 0;
    double logicMs_ = 0.0;  // in the frames' mainLoop, with frametimes in the address
};

}  // namespace web
