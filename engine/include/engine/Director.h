// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color4B.h"
#include "engine/InputEvent.h"
#include "engine/RefPtr.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

namespace engine {

class ActionManager;
class Backend;
class EventDispatcher;
class FileUtils;
class HostBridge;
class Scene;
class Scheduler;
class ScriptedInput;
class TextureCache;
class Touch;
class UserDefault;

// Which frames mainLoop draws.
enum class DrawPolicy {
    EveryFrame,           // a window someone looks at
    ScreenshotFramesOnly, // headless: only frames with a screenshot due; the rest are never seen
};

enum class ResolutionPolicy {
    ExactFit,  // the design area fills the window in both directions; aspect not kept
};

// The frame loop and owner of the engine's shared services (backend, scheduler, actions,
// events, texture cache, file utility, settings store, host bridge). One per process;
// reset() destroys it (tests). The host owns the real loop: it calls mainLoop(dt) once per
// frame with the frame's duration and stops when isEnded(). No clock is read in here.
class Director {
public:
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;
    ~Director();

    // The director, created on first use (with a null backend until setBackend is called).
    static Director* getInstance();
    // The director if one exists, else null (never creates one).
    static Director* getInstanceIfCreated();
    // Ends the running scene, persists the settings store, frees caches and the backend and
    // drains the autorelease pool (that one even when no director exists). The next
    // getInstance() starts afresh.
    static void reset();

    // Installs the backend (before the first scene; replacing it later drops the texture
    // cache).
    void setBackend(std::unique_ptr<Backend> backend);
    // Never null (a null backend is created if none was set).
    Backend* getBackend();

    // Shows scene first (retained). If a scene already runs this is replaceScene.
    void runWithScene(Scene* scene);
    // Shows scene at once: the old scene exits and is cleaned up now and released after the
    // current frame. Traces "scene replaced <name>".
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }

    // Design resolution (points); the backend stretches it over the window.
    void setDesignResolutionSize(float width, float height,
                                 ResolutionPolicy policy = ResolutionPolicy::ExactFit);
    // Visible area in design points (the design size; the window size before one is set).
    Size getVisibleSize() const;
    // Lower-left corner of the visible area: (0, 0) with exact fit.
    Vec2 getVisibleOrigin() const { return Vec2(); }
    Size getWinSize() const { return getVisibleSize(); }

    // Frame interval (seconds) the host should aim for.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    // While stopped, mainLoop still polls input (focus, quit) but updates and draws nothing.
    void stopAnimation();
    void startAnimation();
    bool isAnimationStopped() const { return animationStopped_; }
    // Asks the host to end: persists the settings store now; isEnded() turns true.
    void end();
    bool isEnded() const { return ended_; }

    // One frame of dt seconds: polls the backend's input, injects scripted input for this
    // frame and queued input, handles focus (background/foreground hooks of the Application)
    // and quit, dispatches touches and keys, runs the scheduler, the actions, draws through the
    // renderer (taking requested screenshots), lets the settings store save itself, drains the
    // autorelease pool and releases replaced scenes. Drawing follows the draw policy.
    void mainLoop(float dt);
    // Fast-forward: each mainLoop runs frames whole frames of step seconds each (the host's dt
    // unused), drawing only the last; frames <= 1 ends it. For work the player watches go by
    // faster than real time (a simulated run), with the same fixed steps a headless run takes.
    void setFastForward(int frames, float step);
    int getFastForwardFrames() const { return fastForwardFrames_; }
    // Number of frames so far (the current frame's number while inside it; frames
    // count from 1).
    unsigned long getTotalFrames() const { return frames_; }
    // dt of the current or last frame.
    float getDeltaTime() const { return deltaTime_; }

    // Queues an input event for the next dispatch (same path as backend input).
    void queueInput(const InputEvent& event);
    // Called with every touch and key event the director dispatches, in order, while the
    // game hears input (not while the frame loop is stopped), and with every dropped file:
    // for recording a run. An empty function removes it.
    void setInputObserver(std::function<void(const InputEvent&)> observer);
    // Installs a script of input by frame number (ScriptedInput.h); null removes it.
    void setScriptedInput(std::unique_ptr<ScriptedInput> script);
    // Writes a PNG of the next frame drawn to path (full path). Traces "screenshot <path>".
    void requestScreenshot(const std::string& path);
    // Colour the frame is cleared to before drawing.
    void setClearColor(const Color4B& color) { clearColor_ = color; }
    // Renderer calls of the last drawn frame.
    int getLastDrawCallCount() const { return lastDrawCalls_; }
    // EveryFrame by default. Nothing but the pixels depends on drawing (no node changes state
    // while it is drawn), so a run is the same under either policy.
    void setDrawPolicy(DrawPolicy policy) { drawPolicy_ = policy; }
    DrawPolicy getDrawPolicy() const { return drawPolicy_; }
    // Draws the running scene now and writes the screenshots due. mainLoop calls it; a
    // benchmark may call it to time drawing alone.
    void drawScene();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    TextureCache* getTextureCache() const { return textureCache_.get(); }
    FileUtils* getFileUtils() const { return fileUtils_.get(); }
    UserDefault* getUserDefault() const { return userDefault_.get(); }
    HostBridge* getHostBridge() const { return hostBridge_.get(); }
    // Changes each time a backend is installed (textures from an older one are stale).
    unsigned long getBackendGeneration() const { return backendGeneration_; }

private:
    Director();
    void runFrame(float dt, bool mayDraw);
    void collectInput(std::vector<InputEvent>& events);
    void handleInput(const InputEvent& event);
    void dispatchTouch(const InputEvent& event);
    void takeScreenshots();
    void endOfFrame();
    void shutdown();

    std::unique_ptr<Backend> backend_;
    unsigned long backendGeneration_ = 0;
    std::unique_ptr<FileUtils> fileUtils_;
    std::unique_ptr<TextureCache> textureCache_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<UserDefault> userDefault_;
    std::unique_ptr<HostBridge> hostBridge_;
    std::unique_ptr<ScriptedInput> script_;
    std::function<void(const InputEvent&)> inputObserver_;

    RefPtr<Scene> runningScene_;
    std::vector<RefPtr<Scene>> replacedScenes_;
    std::vector<InputEvent> queuedInput_;
    std::vector<RefPtr<Touch>> touches_;
    std::vector<std::string> screenshotRequests_;

    Size designSize_;
    double animationInterval_ = 1.0 / 60.0;
    bool animationStopped_ = false;
    bool ended_ = false;
    unsigned long frames_ = 0;
    float deltaTime_ = 0.0f;
    int fastForwardFrames_ = 0;
    float fastForwardStep_ = 0.0f;
    Color4B clearColor_{0, 0, 0, 255};
    int lastDrawCalls_ = 0;
    DrawPolicy drawPolicy_ = DrawPolicy::EveryFrame;
};

}  // namespace engine
