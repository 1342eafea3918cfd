// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/InputEvent.h"

namespace desktop {

// Writes the touches and back keys the game hears as a script (engine/ScriptedInput.h) that
// --script replays: a touch that begins and ends in one frame at one point is a "tap", any
// other is "down", "move" and "up" lines; a dropped file is a "drop" line (one whose name a
// script line cannot hold as it is, a line break or blanks at its ends in it, is left out). Frames are those in which the game ran (the frame
// loop stopped in the background is not counted), from 1, as a replay counts them. Points
// are written to full float precision. Lines are flushed as they are written, so a session
// that ends abruptly keeps what it recorded.
class InputRecorder {
public:
    InputRecorder() = default;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;
    // Closes the file without a frame count (a session that did not get to run).
    ~InputRecorder();

    // Creates path and writes the header and the launch options a replay needs ("option
    // <name> <value>" lines). False with a message in error when it cannot be written.
    bool open(const std::string& path,
              const std::vector<std::pair<std::string, std::string>>& options,
              std::string& error);
    // One event the game heard in the given frame.
    void record(unsigned long frame, const engine::InputEvent& event);
    // Writes what is held back and "option frames <frames>", the number of frames the
    // session ran (so that a replay ends where it ended), and closes the file.
    void close(unsigned long frames);

private:
    struct Touch {
        unsigned long frame;
        float x;
        float y;
    };
    void line(unsigned long frame, const char* verb, float x, float y);
    void writeHeldDown();

    std::FILE* file_ = nullptr;
    // A touch that began is held back until it is known whether it ends as a tap.
    std::optional<Touch> heldDown_;
};

}  // namespace desktop
