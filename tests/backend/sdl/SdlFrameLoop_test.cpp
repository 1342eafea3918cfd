// SPDX-License-Identifier: MIT
// SDL events through the whole input path: SDL queue -> SdlInput -> director -> listeners and
// application hooks, on the headless SDL backend.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/Backend.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

using namespace engine;

namespace {

// The engine's default hooks: background stops the frame loop, foreground restarts it.
class HookApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
};

// Runs a scene of one layer whose listeners record what reaches them: where touches began, which
// keys were released and how many updates ran. A test pushes events into SDL's queue, runs a frame
// so that the director takes them in, then reads the records.
class SdlFrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The director is shared by the whole process, so state left by an earlier test has to go
        // before a new backend is set.
        Director::reset();
        BackendOptions options;
        options.headless = true;
        std::string error;
        std::unique_ptr<Backend> backend = createSdlBackend(options, error);
        ASSERT_TRUE(backend) << error;
        Director* director = Director::getInstance();
        director->setBackend(std::move(backend));
        director->setDesignResolutionSize(1136, 640);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own opening events

        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch* touch, Event*) {
            began_.push_back(touch->getLocation());
            return true;
        };
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](KeyCode key, Event*) { released_.push_back(key); };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, layer);
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
        // Interval 0 asks for a call on every frame, which makes the count stand still once the
        // frame loop stops.
        layer->schedule([this](float) { ++updates_; }, 0.0f, "count");
        director->runWithScene(scene);
        // One frame runs before the test body, so the scene is already going when the first event
        // is pushed.
        director->mainLoop(1.0f / 60);
    }
    void TearDown() override { Director::reset(); }

    static void push(const SDL_Event& event) {
        SDL_Event copy = event;
        // SDL_PushEvent takes a non-const pointer, hence the copy, and returns 1 when the event
        // was queued. A failed ASSERT here leaves this helper but not the test that called it.
        ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
    }
    static void pushWindow(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }
    static void frame() { Director::getInstance()->mainLoop(1.0f / 60); }

    HookApp app_;
    std::vector<Vec2> began_;
    std::vector<KeyCode> released_;
    int updates_ = 0;
};

}  // namespace

TEST_F(SdlFrameLoopTest, AClickReachesTheListenerOnceInDesignPoints) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 284;
    e.button.y = 160;
    push(e);
    // Press and release share one event and wait in the queue together, so a single frame must
    // handle both and still report one beginning.
    e.type = SDL_MOUSEBUTTONUP;
    push(e);
    frame();
    ASSERT_EQ(began_.size(), 1u);
    EXPECT_FLOAT_EQ(began_[0].x, 284.0f);
    // SDL counts y down from the top and the engine up from the bottom: 640 - 160 = 480.
    EXPECT_FLOAT_EQ(began_[0].y, 480.0f);
}

TEST_F(SdlFrameLoopTest, EscapeBackspaceAndAndroidBackAreTheBackKey) {
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        push(e);
        // The key symbol set for the press stays in the event, so changing the type is enough to
        // make the matching release.
        e.type = SDL_KEYUP;
        push(e);
    }
    frame();
    EXPECT_EQ(released_, std::vector<KeyCode>(3, KeyCode::Back));
}

TEST_F(SdlFrameLoopTest, FocusLossStopsTheFrameLoopUntilFocusReturns) {
    int before = updates_;
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    frame();
    EXPECT_TRUE(Director::getInstance()->isAnimationStopped());
    int stopped = updates_;
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(updates_, stopped) << "no updates while in the background";
    // The frame that takes in the focus loss may still run one update; after it none may follow.
    EXPECT_LE(stopped - before, 1);

    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    frame();
    EXPECT_FALSE(Director::getInstance()->isAnimationStopped());
    // The frame above brings the focus event in and restarts the loop; a second one gives the
    // layer its chance to update.
    frame();
    EXPECT_GT(updates_, stopped);
}

TEST_F(SdlFrameLoopTest, ClosingTheWindowEndsTheDirector) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    frame();
    EXPECT_TRUE(Director::getInstance()->isEnded());
}
