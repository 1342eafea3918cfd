// SPDX-License-Identifier: MIT
// SDL events as the engine hears them: touches in design points (y up) from one source only,
// the back keys, the key table, and focus changes reported once per change.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backend/sdl/SdlInput.h"
#include "backend/sdl/SdlKeyTable.h"
#include "backend/sdl/SdlWindow.h"

using namespace engine;
using Type = InputEvent::Type;

namespace {

// Feeds hand-built SDL events to the input backend and compares the engine events that come out.
// Each test gets a new headless window and an input object built on it, and static helpers fill in
// just the event fields a test cares about. The input object remembers held buttons, live fingers
// and focus between calls, so the order in which a test feeds its events matters. One test goes
// through SDL's real queue and poll() instead of handing events over directly.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_shared<sdl::SdlWindow>();
        BackendOptions options;
        options.headless = true;
        std::string error;
        // A failed ASSERT here ends SetUp, and gtest then skips the test body, so no test runs
        // with input_ still null.
        ASSERT_TRUE(window_->open(options, error)) << error;
        // The expected coordinates in the tests are worked out from this 1136 x 640 design area.
        window_->viewport().setDesignSize(1136, 640);
        input_ = std::make_unique<sdl::SdlInput>(window_);
    }

    // The result holds only what this one event produced, because the list starts empty on each
    // call; anything carried over lives in input_.
    std::vector<InputEvent> feed(const SDL_Event& event) {
        std::vector<InputEvent> out;
        input_->handle(event, out);
        return out;
    }

    // Positions are window pixels with y down. The mouse id 0 stands for an ordinary mouse, while
    // SDL_TOUCH_MOUSEID marks a mouse event SDL made from a touch.
    static SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT,
                            Uint32 mouse = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = which;
        e.button.which = mouse;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 with y down, not as pixels.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    // Declared before input_, so input_ is destroyed first.
    std::shared_ptr<sdl::SdlWindow> window_;
    std::unique_ptr<sdl::SdlInput> input_;
};

}  // namespace

TEST_F(SdlInputTest, LeftButtonIsATouchInDesignPointsWithYUp) {
    // A smaller window: the stretch is undone on the way in.
    window_->viewport().setWindowSize(568, 160);
    // x is 142 / 568 * 1136 = 284. y is 40 / 160 * 640 = 160 from the top, which is 640 - 160 =
    // 480 from the bottom.
    auto began = feed(button(SDL_MOUSEBUTTONDOWN, 142, 40));
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0].type, Type::TouchBegan);
    EXPECT_FLOAT_EQ(began[0].x, 284.0f);
    EXPECT_FLOAT_EQ(began[0].y, 480.0f);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 0;
    motion.motion.y = 160;
    auto moved = feed(motion);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].type, Type::TouchMoved);
    EXPECT_FLOAT_EQ(moved[0].x, 0.0f);
    EXPECT_FLOAT_EQ(moved[0].y, 0.0f);
    // The release must carry the id of the press, so that the engine can pair the two.
    auto ended = feed(button(SDL_MOUSEBUTTONUP, 0, 0));
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].type, Type::TouchEnded);
    EXPECT_EQ(ended[0].touchId, began[0].touchId);
    EXPECT_TRUE(feed(motion).empty()) << "motion without the button held is no touch";
}

TEST_F(SdlInputTest, OtherButtonsAndMouseEventsMadeFromTouchesAreIgnored) {
    EXPECT_TRUE(feed(button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)).empty());
    EXPECT_TRUE(feed(button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID))
                    .empty());
    // This also shows that neither ignored press above was recorded as held, or this release would
    // end a touch.
    EXPECT_TRUE(feed(button(SDL_MOUSEBUTTONUP, 10, 10)).empty()) << "release without press";
}

TEST_F(SdlInputTest, FingersAreTouchesWithTheirOwnIds) {
    // Half of 1136 is 568, and a quarter of the way down leaves 640 * 0.75 = 480 above the bottom.
    auto a = feed(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    auto b = feed(finger(SDL_FINGERDOWN, 78, 0.0f, 1.0f));
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_FLOAT_EQ(a[0].x, 568.0f);
    EXPECT_FLOAT_EQ(a[0].y, 480.0f);
    EXPECT_FLOAT_EQ(b[0].y, 0.0f);
    EXPECT_NE(a[0].touchId, b[0].touchId);
    auto up = feed(finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, Type::TouchEnded);
    EXPECT_EQ(up[0].touchId, a[0].touchId);
    // The first release forgets finger 77, so a second one has no touch to end, even though finger
    // 78 is still down.
    EXPECT_TRUE(feed(finger(SDL_FINGERUP, 77, 0.5f, 0.5f)).empty()) << "ended twice";
    EXPECT_TRUE(feed(finger(SDL_FINGERMOTION, 99, 0.5f, 0.5f)).empty()) << "unknown finger";
}

// SDL_GetHint returns null for a hint that is not set, and EXPECT_STREQ treats null as different
// from "0", so both must have been set explicitly by the time SetUp is done.
TEST_F(SdlInputTest, OneTapIsDeliveredOnceWhateverTheSource) {
    // Both synthesising hints are off, so a tap never arrives as touch and mouse at once.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
}

TEST_F(SdlInputTest, BackKeysAndTheKeyTable) {
    const struct {
        SDL_Keycode sym;
        KeyCode expected;
    } table[] = {
        {SDLK_ESCAPE, KeyCode::Back}, {SDLK_BACKSPACE, KeyCode::Back},
        {SDLK_AC_BACK, KeyCode::Back}, {SDLK_a, KeyCode::A},        {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Num0},      {SDLK_9, KeyCode::Num9},       {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},     {SDLK_RETURN, KeyCode::Enter}, {SDLK_CAPSLOCK, KeyCode::None},
    };
    for (const auto& row : table) {
        EXPECT_EQ(sdl::SdlKeyTable::toKeyCode(row.sym), row.expected) << SDL_GetKeyName(row.sym);
    }
    // No press came before this one: unlike a mouse button, a key's release is reported on its
    // own.
    auto released = feed(key(SDL_KEYUP, SDLK_AC_BACK));
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].type, Type::KeyReleased);
    EXPECT_EQ(released[0].key, KeyCode::Back);
    EXPECT_TRUE(feed(key(SDL_KEYUP, SDLK_CAPSLOCK)).empty());
    EXPECT_TRUE(feed(key(SDL_KEYDOWN, SDLK_F11)).empty()) << "F11 stays in the backend";
    EXPECT_TRUE(feed(key(SDL_KEYUP, SDLK_F11)).empty());
    // Escape maps to Back in the table above, so it is the repeat flag that silences this event,
    // not an unknown key.
    SDL_Event repeat = key(SDL_KEYDOWN, SDLK_ESCAPE);
    repeat.key.repeat = 1;
    EXPECT_TRUE(feed(repeat).empty());
}

// Six window events give four reports: minimising after focus is already lost adds nothing, and
// restoring plus regaining focus counts as one gain. The second minimise and restore show that
// each also works without a focus event beside it.
TEST_F(SdlInputTest, FocusLossAndMinimisingAreReportedOncePerChange) {
    std::vector<Type> seen;
    for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                       SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED,
                       SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
        for (const InputEvent& e : feed(window(what))) seen.push_back(e.type);
    }
    const std::vector<Type> expected = {Type::FocusLost, Type::FocusGained, Type::FocusLost,
                                        Type::FocusGained};
    EXPECT_EQ(seen, expected);
}

TEST_F(SdlInputTest, ATouchHeldWhenFocusGoesIsCancelled) {
    feed(button(SDL_MOUSEBUTTONDOWN, 10, 10));
    // The cancel comes before the focus loss, so the touch is closed before the engine hears that
    // it lost focus. The later button release then finds nothing held.
    auto lost = feed(window(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_EQ(lost.size(), 2u);
    EXPECT_EQ(lost[0].type, Type::TouchCancelled);
    EXPECT_EQ(lost[1].type, Type::FocusLost);
    EXPECT_TRUE(feed(button(SDL_MOUSEBUTTONUP, 10, 10)).empty());
}

TEST_F(SdlInputTest, ClosingTheWindowQuits) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    auto out = feed(quit);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, Type::Quit);
}

// A file dropped on the window is the engine's FileDropped with its name; dropped text is not
// a file. Through SDL's own queue too, which hands the name over to be freed.
TEST_F(SdlInputTest, ADroppedFileIsHeardWithItsName) {
    // A local array, not SDL's memory: handle() must read the name without freeing it.
    char name[] = "/home/someone/My city.plist";
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.file = name;
    auto out = feed(drop);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, Type::FileDropped);
    EXPECT_EQ(out[0].path, name);
    drop.type = SDL_DROPTEXT;
    EXPECT_TRUE(feed(drop).empty());

    SDL_Event pushed{};
    pushed.type = SDL_DROPFILE;
    // Allocated with SDL's own allocator because whoever takes the event off the queue has to
    // release it with SDL_free.
    pushed.drop.file = SDL_strdup("/tmp/pushed.plist");
    ASSERT_EQ(SDL_PushEvent(&pushed), 1) << SDL_GetError();
    std::vector<InputEvent> polled;
    input_->poll(polled);
    // Searched for rather than expected first, since opening the window may have queued events of
    // its own.
    const auto it = std::find_if(polled.begin(), polled.end(),
                                 [](const InputEvent& e) { return e.type == Type::FileDropped; });
    ASSERT_NE(it, polled.end());
    EXPECT_EQ(it->path, "/tmp/pushed.plist");
}
