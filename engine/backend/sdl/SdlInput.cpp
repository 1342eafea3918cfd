// SPDX-License-Identifier: MIT
#include "backend/sdl/SdlInput.h"

#include <SDL.h>

#include "backend/sdl/SdlKeyTable.h"
#include "backend/sdl/SdlWindow.h"

namespace engine {
namespace sdl {

using Type = InputEvent::Type;

SdlInput::SdlInput(std::shared_ptr<SdlWindow> window) : window_(std::move(window)) {}

// Drains SDL's queue, appending to out without clearing it. One SDL event may give no InputEvent,
// one, or two: a focus loss with the button held gives a cancel and then FocusLost.
void SdlInput::poll(std::vector<InputEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Must run before the free below, since it reads the dropped name.
        handle(event, out);
        // SDL hands the dropped name over to us.
        if (event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT) SDL_free(event.drop.file);
    }
}

void SdlInput::handle(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_QUIT: out.push_back(InputEvent::simple(Type::Quit)); break;
        case SDL_WINDOWEVENT: handleWindow(event, out); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: handleMouse(event, out); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: handleFinger(event, out); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: handleKey(event, out); break;
        case SDL_DROPFILE:
            if (event.drop.file) out.push_back(InputEvent::fileDropped(event.drop.file));
            break;
        // The app-level events set the same flag as a minimised window, so both kinds go through
        // one background state.
        case SDL_APP_WILLENTERBACKGROUND: minimised_ = true; updateBackground(out); break;
        case SDL_APP_DIDENTERFOREGROUND: minimised_ = false; updateBackground(out); break;
        default: break;
    }
}

void SdlInput::handleWindow(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.window.event) {
        // Later pointer positions are converted through the window's viewport, so the new size is
        // taken up at once.
        case SDL_WINDOWEVENT_SIZE_CHANGED: window_->refreshSize(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
        case SDL_WINDOWEVENT_CLOSE: out.push_back(InputEvent::simple(Type::Quit)); return;
        default: return;
    }
    updateBackground(out);
}

// Minimise sends focus-lost as well; report only the change of the combined state.
void SdlInput::updateBackground(std::vector<InputEvent>& out) {
    // Focus lost then minimised reports FocusLost once, as the second event leaves this true. On
    // the way back, a restore alone reports nothing while focused_ is still false; FocusGained
    // waits for both flags.
    bool background = !focused_ || minimised_;
    if (background == background_) return;
    background_ = background;
    // The cancel goes out before FocusLost. It carries no real position, just 0, 0.
    if (background && mouseDown_) {
        mouseDown_ = false;  // the release will go to another window
        out.push_back(InputEvent::touch(Type::TouchCancelled, 0, 0.0f, 0.0f));
    }
    out.push_back(InputEvent::simple(background ? Type::FocusLost : Type::FocusGained));
}

void SdlInput::handleMouse(const SDL_Event& event, std::vector<InputEvent>& out) {
    float x = 0.0f, y = 0.0f;
    if (event.type == SDL_MOUSEMOTION) {
        // Motion counts only as a drag with the left button held. SDL also makes mouse events out
        // of touches, marked SDL_TOUCH_MOUSEID; handleFinger reports those touches already, so
        // taking them here would double them.
        if (!mouseDown_ || event.motion.which == SDL_TOUCH_MOUSEID) return;
        window_->viewport().windowToDesign(float(event.motion.x), float(event.motion.y), x, y);
        out.push_back(InputEvent::touch(Type::TouchMoved, 0, x, y));
        return;
    }
    const SDL_MouseButtonEvent& b = event.button;
    if (b.button != SDL_BUTTON_LEFT || b.which == SDL_TOUCH_MOUSEID) return;
    bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // After a cancel in updateBackground, for instance, mouseDown_ is false, so a late release is
    // dropped and no TouchEnded follows the TouchCancelled.
    if (down == mouseDown_) return;  // a release without a press (or the reverse) is noise
    mouseDown_ = down;
    window_->viewport().windowToDesign(float(b.x), float(b.y), x, y);
    out.push_back(InputEvent::touch(down ? Type::TouchBegan : Type::TouchEnded, 0, x, y));
}

void SdlInput::handleFinger(const SDL_Event& event, std::vector<InputEvent>& out) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    float x = 0.0f, y = 0.0f;
    // SDL gives finger positions as fractions of the window, not in pixels like the mouse, hence
    // the other conversion.
    window_->viewport().normalizedToDesign(f.x, f.y, x, y);
    auto it = fingers_.find(f.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) return;
        // Ids count up and are not reused on release: a finger lifted and put down again gets a
        // new id, even if SDL repeats its fingerId.
        int id = nextFingerId_++;
        fingers_[f.fingerId] = id;
        out.push_back(InputEvent::touch(Type::TouchBegan, id, x, y));
        return;
    }
    if (it == fingers_.end()) return;  // began before we were listening
    if (event.type == SDL_FINGERMOTION) {
        out.push_back(InputEvent::touch(Type::TouchMoved, it->second, x, y));
        return;
    }
    // Only a finger-up gets this far. The id is read from the entry before the erase makes the
    // iterator invalid.
    out.push_back(InputEvent::touch(Type::TouchEnded, it->second, x, y));
    fingers_.erase(it);
}

void SdlInput::handleKey(const SDL_Event& event, std::vector<InputEvent>& out) {
    // A held key gives one KeyPressed, not a stream of them.
    if (event.key.repeat) return;
    SDL_Keycode sym = event.key.keysym.sym;
    if (sym == SDLK_F11) {
        // F11 is kept from the game: the press toggles, and the release is swallowed too, so no
        // KeyReleased comes without its press.
        if (event.type == SDL_KEYDOWN) window_->toggleFullscreen();
        return;
    }
    KeyCode key = SdlKeyTable::toKeyCode(sym);
    if (key == KeyCode::None) return;
    out.push_back(InputEvent::keyEvent(
        event.type == SDL_KEYDOWN ? Type::KeyPressed : Type::KeyReleased, key));
}

}  // namespace sdl
}  // namespace engine
