// SPDX-License-Identifier: MIT
#pragma once

#include <SDL_keycode.h>

#include "engine/KeyCode.h"

namespace engine {
namespace sdl {

// The one table from SDL key codes to the engine's keys. Escape, Backspace and the Android
// back key (SDLK_AC_BACK) all become KeyCode::Back; unmapped keys become KeyCode::None.
class SdlKeyTable {
public:
    static KeyCode toKeyCode(SDL_Keycode key);
};

}  // namespace sdl
}  // namespace engine
