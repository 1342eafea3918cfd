// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "backend/Backend.h"

union SDL_Event;

namespace engine {
namespace sdl {

class SdlWindow;

// Turns SDL events into the engine's input: the left mouse button and fingers as touches in
// design points (y up), Escape/Backspace/Android back as the back key, other keys through
// SdlKeyTable, focus loss or minimising as FocusLost (and back), closing as Quit, a file
// dropped on the window as FileDropped (text drops are not files). F11 toggles full screen
// here and is not passed on.
class SdlInput : public InputSource {
public:
    explicit SdlInput(std::shared_ptr<SdlWindow> window);

    void poll(std::vector<InputEvent>& out) override;
    // Translates one event (exposed so tests can feed synthetic events; a drop's name stays
    // the caller's to free, which poll does for SDL's).
    void handle(const SDL_Event& event, std::vector<InputEvent>& out);

private:
    void handleWindow(const SDL_Event& event, std::vector<InputEvent>& out);
    void handleMouse(const SDL_Event& event, std::vector<InputEvent>& out);
    void handleFinger(const SDL_Event& event, std::vector<InputEvent>& out);
    void handleKey(const SDL_Event& event, std::vector<InputEvent>& out);
    void updateBackground(std::vector<InputEvent>& out);

    std::shared_ptr<SdlWindow> window_;
    bool mouseDown_ = false;
    std::map<int64_t, int> fingers_;  // SDL finger id -> engine touch id
    int nextFingerId_ = 1;            // 0 is the mouse
    bool focused_ = true;
    bool minimised_ = false;
    bool background_ = false;
};

}  // namespace sdl
}  // namespace engine
