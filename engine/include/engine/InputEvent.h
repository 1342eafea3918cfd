// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <utility>

#include "engine/KeyCode.h"

namespace engine {

// One input event as a backend (or ScriptedInput) delivers it to the director. Touch
// positions are in design points, origin bottom-left, y up.
struct InputEvent {
    enum class Type {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        KeyPressed,
        KeyReleased,
        FocusLost,    // window hidden, minimised or app sent to the background
        FocusGained,  // back again
        Quit,         // window closed: the director ends
        FileDropped,  // a file dropped on the window: path
    };

    Type type = Type::Quit;
    int touchId = 0;  // touches: stable id from began to ended/cancelled
    float x = 0.0f;   // touches: design points
    float y = 0.0f;
    KeyCode key = KeyCode::None;  // keys
    std::string path;             // a dropped file's full path, as the desktop gave it

    static InputEvent touch(Type type, int id, float x, float y) {
        InputEvent e;
        e.type = type;
        e.touchId = id;
        e.x = x;
        e.y = y;
        return e;
    }
    static InputEvent keyEvent(Type type, KeyCode key) {
        InputEvent e;
        e.type = type;
        e.key = key;
        return e;
    }
    static InputEvent fileDropped(std::string path) {
        InputEvent e;
        e.type = Type::FileDropped;
        e.path = std::move(path);
        return e;
    }
    static InputEvent simple(Type type) {
        InputEvent e;
        e.type = type;
        return e;
    }
};

}  // namespace engine
