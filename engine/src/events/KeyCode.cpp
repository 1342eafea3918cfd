// SPDX-License-Identifier: MIT
#include "engine/KeyCode.h"

namespace engine {

// Turns a key code into a short lower-case name, looking up letters, digits and function keys in
// tables and the other keys in a switch. The names are string literals, so callers may keep the
// pointer and must not free it.
const char* keyCodeName(KeyCode key) {
    static const char* const kLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                           "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                           "s", "t", "u", "v", "w", "x", "y", "z"};
    static const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    static const char* const kFunctions[] = {"f1", "f2", "f3", "f4",  "f5",  "f6",
                                             "f7", "f8", "f9", "f10", "f11", "f12"};
    int k = static_cast<int>(key);
    // The offset from A is the table index: D is 3 past A and gives "d". This needs the codes from
    // A to Z to be consecutive, as with the two ranges below.
    if (key >= KeyCode::A && key <= KeyCode::Z) return kLetters[k - int(KeyCode::A)];
    if (key >= KeyCode::Num0 && key <= KeyCode::Num9) return kDigits[k - int(KeyCode::Num0)];
    if (key >= KeyCode::F1 && key <= KeyCode::F12) return kFunctions[k - int(KeyCode::F1)];
    switch (key) {
        case KeyCode::Back: return "back";
        case KeyCode::Enter: return "enter";
        case KeyCode::Space: return "space";
        case KeyCode::Tab: return "tab";
        case KeyCode::Left: return "left";
        case KeyCode::Right: return "right";
        case KeyCode::Up: return "up";
        case KeyCode::Down: return "down";
        case KeyCode::Menu: return "menu";
        // Any key without a name here ends up as "none".
        default: return "none";
    }
}

}  // namespace engine
