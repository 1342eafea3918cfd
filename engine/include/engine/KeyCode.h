// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

// The engine's own keys. Backends map their key codes to these through one table; the game
// never sees a platform key code. Back is the system back key (Escape, Backspace and the
// Android back key on the SDL backend).
enum class KeyCode {
    None,
    Back,
    Enter,
    Space,
    Tab,
    Left,
    Right,
    Up,
    Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Menu,
};

// Stable lower-case name of a key ("back", "a", "f11", ...), for traces and scripts.
const char* keyCodeName(KeyCode key);

}  // namespace engine
