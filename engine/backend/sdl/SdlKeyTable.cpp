// SPDX-License-Identifier: MIT
#include "SdlKeyTable.h"

#include <unordered_map>

namespace engine {
namespace sdl {
namespace {

// Maps SDL key codes to engine keys through a hash table that is filled on the first lookup and
// only read afterwards. Several SDL keys may share one engine key, so the mapping can't be
// reversed.
std::unordered_map<SDL_Keycode, KeyCode> buildTable() {
    std::unordered_map<SDL_Keycode, KeyCode> table = {
        {SDLK_ESCAPE, KeyCode::Back},   {SDLK_BACKSPACE, KeyCode::Back},
        {SDLK_AC_BACK, KeyCode::Back},  {SDLK_RETURN, KeyCode::Enter},
        {SDLK_KP_ENTER, KeyCode::Enter}, {SDLK_SPACE, KeyCode::Space},
        {SDLK_TAB, KeyCode::Tab},       {SDLK_LEFT, KeyCode::Left},
        {SDLK_RIGHT, KeyCode::Right},   {SDLK_UP, KeyCode::Up},
        {SDLK_DOWN, KeyCode::Down},     {SDLK_MENU, KeyCode::Menu},
        {SDLK_APPLICATION, KeyCode::Menu},
    };
    // Letters, digits and function keys are contiguous in both enumerations.
    for (int i = 0; i < 26; ++i) {
        table[SDLK_a + i] = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i);
    }
    for (int i = 0; i < 10; ++i) {
        table[SDLK_0 + i] = static_cast<KeyCode>(static_cast<int>(KeyCode::Num0) + i);
    }
    for (int i = 0; i < 12; ++i) {
        // The last step maps SDLK_F1 + 11, which is F12. F11 gets an entry too, though
        // SdlInput::handleKey returns before looking it up.
        table[SDLK_F1 + i] = static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i);
    }
    return table;
}

}  // namespace

KeyCode SdlKeyTable::toKeyCode(SDL_Keycode key) {
    // A function-local static is initialised once, even when threads race for the first call.
    static const std::unordered_map<SDL_Keycode, KeyCode> table = buildTable();
    auto it = table.find(key);
    return it == table.end() ? KeyCode::None : it->second;
}

}  // namespace sdl
}  // namespace engine
