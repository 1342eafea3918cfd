// SPDX-License-Identifier: MIT
#include "engine/Director.h"

#include <algorithm>

#include "backend/Backend.h"
#include "engine/ActionManager.h"
#include "engine/Application.h"
#include "engine/AutoreleasePool.h"
#include "engine/DrawContext.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/ScriptedInput.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/Trace.h"
#include "engine/UserDefault.h"

namespace engine {

namespace {
// Owns the engine's services and drives them frame by frame: mainLoop calls runFrame, which
// gathers and handles input, advances timers and then actions, draws if wanted, and ends by
// freeing autoreleased objects. While the animation is stopped or the director has ended, updating
// and drawing are skipped, but input is still gathered and the end-of-frame cleanup still runs. A
// scene change takes effect at once, yet the old scene is held until the frame is over. The single
// director is made on first use and torn down by reset.
Director* g_director = nullptr;
// Unique across directors, so a texture can tell whether its backend still exists.
unsigned long g_backendGeneration = 0;

// Prefers the scene's own name, then that of its first child, so an unnamed scene wrapping a named
// layer still shows up usefully in the trace.
std::string sceneName(const Scene* scene) {
    if (!scene->getName().empty()) return scene->getName();
    const auto& children = scene->getChildren();
    if (!children.empty() && !children.front()->getName().empty()) {
        return children.front()->getName();
    }
    return "unnamed";
}

bool isTouch(InputEvent::Type type) {
    return type == InputEvent::Type::TouchBegan || type == InputEvent::Type::TouchMoved ||
           type == InputEvent::Type::TouchEnded || type == InputEvent::Type::TouchCancelled;
}
}  // namespace

Director::Director()
    : fileUtils_(new FileUtils()),
      textureCache_(new TextureCache()),
      scheduler_(new Scheduler()),
      actionManager_(new ActionManager()),
      eventDispatcher_(new EventDispatcher()),
      userDefault_(new UserDefault()),
      hostBridge_(new HostBridge()) {}

Director::~Director() {
    // Objects freed below must not find a half-destroyed director.
    if (g_director == this) g_director = nullptr;
}

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

// Null before first use and while reset deletes the old director, so teardown code can ask here
// without creating a new one, as getInstance would.
Director* Director::getInstanceIfCreated() { return g_director; }

void Director::reset() {
    if (!g_director) {
        AutoreleasePool::getInstance().drain();  // objects made before any director existed
        return;
    }
    // Runs while the global pointer is still set: onExit, cleanup and destructors called from here
    // reach this same director through getInstance. The pointer is cleared only just before the
    // delete.
    g_director->shutdown();
    Director* old = g_director;
    g_director = nullptr;
    delete old;
}

void Director::shutdown() {
    userDefault_->saveIfDirty();
    if (runningScene_) {
        runningScene_->onExit();
        runningScene_->cleanup();
    }
    runningScene_.reset();
    replacedScenes_.clear();
    touches_.clear();
    // Drained twice: here for what the scene and touches left behind, and again below for whatever
    // dropping the actions and timers put in the pool.
    AutoreleasePool::getInstance().drain();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    AutoreleasePool::getInstance().drain();
    eventDispatcher_->removeAllEventListeners();
    // Textures go while the backend that made them still exists; the backend itself is the last to
    // be freed.
    textureCache_->removeAllTextures();
    script_.reset();
    backend_.reset();
}

void Director::setBackend(std::unique_ptr<Backend> backend) {
    // Cached textures belong to the outgoing backend, so they are dropped before the assignment
    // below destroys it.
    if (backend_) textureCache_->removeAllTextures();
    backend_ = std::move(backend);
    backendGeneration_ = ++g_backendGeneration;
    // A design size chosen before this backend came is passed on to its renderer; a width of 0
    // means none has been set.
    if (backend_ && backend_->renderer && designSize_.width > 0.0f) {
        backend_->renderer->setDesignSize(designSize_.width, designSize_.height);
    }
}

Backend* Director::getBackend() {
    if (!backend_) setBackend(createNullBackend());
    return backend_.get();
}

void Director::runWithScene(Scene* scene) {
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    if (!scene) return;
    // Set before onEnter, so code run from there already sees this scene as the running one.
    runningScene_ = scene;
    scene->onEnter();
    Trace::emit("scene replaced " + sceneName(scene));
}

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == runningScene_.get()) return;
    if (!runningScene_) {
        runWithScene(scene);
        return;
    }
    // The old scene is still the running one during its onExit and cleanup; the pointer switches
    // only after both. This reference keeps it alive across the switch.
    RefPtr<Scene> old = runningScene_;
    old->onExit();
    old->cleanup();
    replacedScenes_.push_back(old);  // released after this frame
    runningScene_ = scene;
    scene->onEnter();
    // Comes after onEnter: if onEnter replaces the scene again, the inner change is traced before
    // this one.
    Trace::emit("scene replaced " + sceneName(scene));
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    // A refused size leaves the former one in place, so designSize_ is either unset or positive in
    // both directions.
    if (width <= 0.0f || height <= 0.0f) {
        Log::warning("design resolution %gx%g ignored", width, height);
        return;
    }
    designSize_ = Size(width, height);
    if (Renderer* renderer = getBackend()->renderer.get()) renderer->setDesignSize(width, height);
}

Size Director::getVisibleSize() const {
    if (designSize_.width > 0.0f) return designSize_;
    // Before any design size, the window is the visible area (creating the null backend if
    // none was installed, as every other use does).
    Renderer* renderer = const_cast<Director*>(this)->getBackend()->renderer.get();
    if (!renderer) return Size();
    return Size(float(renderer->getWindowWidth()), float(renderer->getWindowHeight()));
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0.0) animationInterval_ = seconds;
}

void Director::stopAnimation() { animationStopped_ = true; }
void Director::startAnimation() { animationStopped_ = false; }

void Director::end() {
    if (ended_) return;
    ended_ = true;
    userDefault_->saveIfDirty();
}

void Director::queueInput(const InputEvent& event) { queuedInput_.push_back(event); }

void Director::setScriptedInput(std::unique_ptr<ScriptedInput> script) {
    script_ = std::move(script);
}

// Only noted here; the next drawn frame writes the file, and a waiting request makes runFrame draw
// even where it would otherwise skip drawing.
void Director::requestScreenshot(const std::string& path) { screenshotRequests_.push_back(path); }

void Director::setFastForward(int frames, float step) {
    // One frame or fewer, or a step that is not positive, turns fast-forward off. With 10 frames
    // and a step of 0.5, each mainLoop call runs ten frames and advances the game by 5 seconds,
    // whatever dt the host passes.
    fastForwardFrames_ = frames > 1 && step > 0.0f ? frames : 0;
    fastForwardStep_ = step;
}

void Director::mainLoop(float dt) {
    if (fastForwardFrames_ == 0) {
        runFrame(dt, true);
        return;
    }
    // A frame may end the fast-forward: the rest of this loop turn goes at the host's pace.
    for (int i = 0; i < fastForwardFrames_ && !ended_; ++i) {
        // Only the last frame of the batch may draw: of 10, the one with i = 9.
        runFrame(fastForwardStep_, i + 1 == fastForwardFrames_);
    }
}

void Director::runFrame(float dt, bool mayDraw) {
    ++frames_;
    // Reaching frame 2 means the first frame has run to its end, so the audio device is told
    // exactly then.
    if (frames_ == 2) {
        if (AudioDevice* audio = getBackend()->audioDevice.get()) audio->firstFrameOver();
    }
    deltaTime_ = dt;
    scheduler_->beginFrame(frames_);
    actionManager_->beginFrame(frames_);
    std::vector<InputEvent> events;
    collectInput(events);
    for (const InputEvent& event : events) handleInput(event);
    // Tested after the input, so a quit or a loss of focus heard in this frame already keeps it
    // from updating and drawing.
    if (!animationStopped_ && !ended_) {
        // Timers run before actions, and both before drawing, so an action sees what a timer
        // changed in the same frame and the picture shows both.
        scheduler_->update(dt, frames_);
        actionManager_->update(dt, frames_);
        const bool wanted = (mayDraw && drawPolicy_ == DrawPolicy::EveryFrame);
        if (wanted || !screenshotRequests_.empty()) drawScene();
        userDefault_->advance(dt);
    }
    // Reached while stopped too, so autoreleased objects and replaced scenes do not pile up.
    endOfFrame();
}

void Director::collectInput(std::vector<InputEvent>& events) {
    if (InputSource* input = getBackend()->input.get()) input->poll(events);
    if (script_) {
        script_->eventsForFrame(frames_, events);
        for (const std::string& file : script_->screenshotsForFrame(frames_)) {
            screenshotRequests_.push_back(file);
        }
    }
    // Queued events come after those of the backend and the script. One queued while this batch is
    // being handled waits for the next frame.
    events.insert(events.end(), queuedInput_.begin(), queuedInput_.end());
    queuedInput_.clear();
}

void Director::handleInput(const InputEvent& event) {
    Application* app = Application::getInstance();
    switch (event.type) {
        case InputEvent::Type::Quit:
            end();
            return;
        case InputEvent::Type::FocusLost:
            userDefault_->saveIfDirty();
            // With an application its override decides what going to the background means; the
            // base version stops the animation just as the branch without one does.
            if (app) app->applicationDidEnterBackground(); else stopAnimation();
            return;
        case InputEvent::Type::FocusGained:
            if (app) app->applicationWillEnterForeground(); else startAnimation();
            return;
        case InputEvent::Type::FileDropped:
            // Heard while stopped too: a file dragged from another window comes unfocused.
            if (ended_) return;
            if (inputObserver_) inputObserver_(event);
            if (app) app->applicationDidDropFile(event.path);
            return;
        default:
            break;
    }
    if (animationStopped_ || ended_) return;  // a frozen game hears nothing
    if (inputObserver_) inputObserver_(event);
    // Quit, focus and file events have returned by now. What is not a touch is treated as a key,
    // pressed or else released.
    if (isTouch(event.type)) {
        dispatchTouch(event);
    } else {
        eventDispatcher_->dispatchKey(event.key, event.type == InputEvent::Type::KeyPressed);
    }
}

void Director::setInputObserver(std::function<void(const InputEvent&)> observer) {
    inputObserver_ = std::move(observer);
}

void Director::dispatchTouch(const InputEvent& event) {
    Vec2 at(event.x, event.y);
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const RefPtr<Touch>& t) { return t->getId() == event.touchId; });
    if (event.type == InputEvent::Type::TouchBegan) {
        if (it != touches_.end()) touches_.erase(it);  // a lost "ended": start afresh
        // This local reference keeps the touch alive through the callbacks even if they lead to
        // touches_ being cleared.
        RefPtr<Touch> touch = adopt(new Touch(event.touchId, at));
        touches_.push_back(touch);
        eventDispatcher_->dispatchTouches(EventDispatcher::TouchPhase::Began, {touch.get()});
        return;
    }
    if (it == touches_.end()) return;  // moved/ended of a touch we never saw begin
    RefPtr<Touch> touch = *it;
    touch->setLocation(at);
    if (event.type == InputEvent::Type::TouchMoved) {
        eventDispatcher_->dispatchTouches(EventDispatcher::TouchPhase::Moved, {touch.get()});
        return;
    }
    // Forgotten before the listeners run, since a callback may change touches_ and leave the
    // iterator dangling; the copy above still holds the touch.
    touches_.erase(it);
    auto phase = event.type == InputEvent::Type::TouchEnded ? EventDispatcher::TouchPhase::Ended
                                                            : EventDispatcher::TouchPhase::Cancelled;
    eventDispatcher_->dispatchTouches(phase, {touch.get()});
}

void Director::drawScene() {
    Renderer* renderer = getBackend()->renderer.get();
    if (!renderer) return;
    renderer->beginFrame(clearColor_);
    {
        DrawContext context(renderer);
        if (runningScene_) {
            runningScene_->visit(context, AffineTransform::IDENTITY, Color4B::WHITE);
        }
        // Sends what is still batched, so the draw call count below and the pixels read for
        // screenshots cover the whole scene.
        context.flush();
        lastDrawCalls_ = context.getDrawCallCount();
    }
    takeScreenshots();
    renderer->endFrame();
}

void Director::takeScreenshots() {
    if (screenshotRequests_.empty()) return;
    std::vector<std::string> paths;
    // Taken off the list before reading, so requests that fail are dropped with a warning and do
    // not force a draw in every later frame.
    paths.swap(screenshotRequests_);
    Backend* backend = getBackend();
    PixelBuffer pixels;
    if (!backend->renderer->readPixels(pixels)) {
        Log::warning("screenshot: the %s backend cannot read pixels back", backend->name.c_str());
        return;
    }
    for (const std::string& path : paths) {
        std::string error;
        // One readback serves all the paths, and a file that cannot be written does not hold up
        // the others.
        if (backend->imageDecoder && backend->imageDecoder->writePng(path, pixels, error)) {
            Trace::emit("screenshot " + path);
        } else {
            Log::warning("screenshot %s not written: %s", path.c_str(),
                         backend->imageDecoder ? error.c_str() : "no image writer");
        }
    }
}

void Director::endOfFrame() {
    textureCache_->releaseUndrawn(frames_);
    AutoreleasePool::getInstance().drain();
    // Freeing the old scenes can autorelease further objects, which the second drain then releases
    // within the same frame.
    replacedScenes_.clear();
    AutoreleasePool::getInstance().drain();
}

}  // namespace engine
