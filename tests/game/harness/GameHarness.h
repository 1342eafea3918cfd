// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/InputEvent.h"
#include "engine/KeyCode.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/Vec2.h"

namespace vandrell {

class AppDelegate;

// Boots the real game the way the desktop host does, on the null backend: the built resource
// root, a fresh private data directory, then AppDelegate's launch. Frames are stepped at
// 1/60 s; taps and keys go through the backend's input source, the same path real input
// takes. Trace and log lines are captured. A second launch on the same data directory is a
// second start of the same install.
class GameHarness {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Makes an empty data directory named after the test.
    explicit GameHarness(const std::string& name);
    // Shuts the game down (the store saves itself) and removes the data directory.
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Host options as the desktop program passes them ("seed", "level", "scene").
    void setOption(const std::string& key, const std::string& value) { options_[key] = value; }
    // The next launch draws through the SDL backend, headless (dummy video, software
    // renderer), for tests that read pixels; taps and keys then reach nothing. False when
    // SDL cannot open its window.
    void drawWithSdl() { sdl_ = true; }
    // Resource root of the next launch (default: the one the build wrote).
    void setResourceRoot(const std::string& root) { resourceRoot_ = root; }

    // Fresh director and caches, a new application object, launch. With a "scene" option the
    // named scene is run afterwards, as the host does. Returns what the launch returned.
    bool launch();
    // Ends the running game: the director is reset (saving the store) and the application
    // object destroyed. Harmless when nothing runs.
    void shutdown();
    // shutdown() then launch() on the same data directory.
    bool relaunch();

    // Runs n frames of 1/60 s.
    void step(int frames = 1);
    // Runs frames until at least seconds have passed.
    void stepSeconds(float seconds);
    // A touch began and ended at a design point (y up), delivered in the next frame.
    void tap(float x, float y);
    void tap(const engine::Vec2& at) { tap(at.x, at.y); }
    // One finger's touch in three parts, each delivered in the next frame: down, moved to a
    // point, up (a drag is down, several moves over frames, then up).
    void touchDown(float x, float y);
    void touchMove(float x, float y);
    void touchUp(float x, float y);
    // A key pressed and released, delivered in the next frame.
    void pressKey(engine::KeyCode key);
    // A file dropped on the window (full path), delivered in the next frame.
    void dropFile(const std::string& path);
    void pressBack() { pressKey(engine::KeyCode::Back); }
    // The app goes to the background / comes back (next frame).
    void sendFocus(bool gained);

    AppDelegate* app() const { return app_.get(); }
    engine::Scene* runningScene() const;
    // First node of type T in the running scene, depth first in draw order; null if none.
    template <typename T>
    T* find() const {
        std::vector<T*> all = findAll<T>();
        return all.empty() ? nullptr : all.front();
    }
    // Every node of type T in the running scene, depth first in draw order.
    template <typename T>
    std::vector<T*> findAll() const {
        std::vector<T*> out;
        collect<T>(runningScene(), out);
        return out;
    }

    // The running game's settings store.
    engine::UserDefault* store() const;
    // The settings file as it is on disk now ("" when there is none).
    std::string storeFile() const;
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Trace lines ("trace: " dropped) and log lines ("<level>: <message>") since the harness
    // was made, across launches.
    const std::vector<std::string>& traces() const { return traces_; }
    const std::vector<std::string>& logs() const { return logs_; }
    int countTraces(const std::string& line) const;
    // Effects played and music started, by the name the game used, in order.
    std::vector<std::string> effectsPlayed() const;
    std::vector<std::string> musicStarted() const;
    // The null audio device's calls of the current launch ("effect <full path>", ...).
    std::vector<std::string> audioCalls() const;
    void clearRecords();

private:
    template <typename T>
    static void collect(engine::Node* node, std::vector<T*>& out) {
        if (!node) return;
        if (T* hit = dynamic_cast<T*>(node)) out.push_back(hit);
        for (engine::Node* child : node->getChildren()) collect<T>(child, out);
    }
    void queue(const engine::InputEvent& event);
    std::vector<std::string> tracesStartingWith(const std::string& prefix) const;

    std::filesystem::path dataDir_;
    std::map<std::string, std::string> options_;
    std::string resourceRoot_ = VANDRELL_TEST_RESOURCE_ROOT;
    bool sdl_ = false;
    std::unique_ptr<AppDelegate> app_;
    std::vector<std::string> traces_;
    std::vector<std::string> logs_;
};

}  // namespace vandrell
