// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/InputEvent.h"

namespace engine {

// Input by frame number, for tests and replays. One command per line; a '#' at the start of a
// line or after a blank starts a comment, and blank lines are skipped:
//   <frame> tap <x> <y>          touch began and ended at (x, y) design points, y up
//   <frame> drag <x1> <y1> <x2> <y2> <frames>
//                                touch began at (x1, y1) on that frame, moved in equal steps
//                                on each of the next <frames> frames (1 or more) to (x2, y2)
//                                and ended there on the last of them; one drag at a time
//   <frame> down <x> <y>         touch began (a touch held over several frames, as a
//   <frame> move <x> <y>         recording writes a person's: moved ...
//   <frame> up <x> <y>           ... and ended); same finger as taps
//   <frame> key back             back key pressed and released
//   <frame> screenshot <file>    PNG of that frame once drawn
//   <frame> drop <file>          the file dropped on the window (the rest of the line)
//   option <name> <value>        a launch option for the host (e.g. "option seed 7"), so a
//                                recorded run carries what it needs to replay
// Frames count from 1 (the first mainLoop call is frame 1). Install with
// Director::setScriptedInput; its events enter the same path as the backend's input.
class ScriptedInput {
public:
    struct Command {
        enum class Kind { Tap, Drag, Down, Move, Up, Key, Screenshot, Drop };
        unsigned long frame = 0;
        Kind kind = Kind::Tap;
        float x = 0.0f;
        float y = 0.0f;
        // Drags: where the touch ends and over how many frames after the first it moves.
        float x2 = 0.0f;
        float y2 = 0.0f;
        unsigned long frames = 0;
        KeyCode key = KeyCode::None;
        std::string file;
    };

    // Touch ids of scripted taps and drags: a tap during a drag is a second finger.
    static constexpr int kTouchId = 9000;
    static constexpr int kDragTouchId = 9001;
    // Largest frame number a script may name: the director's frame counter's range.
    static constexpr unsigned long kMaxFrame = std::numeric_limits<unsigned long>::max();
    // Largest script file read (some 700,000 commands); a larger one is refused unread.
    static constexpr size_t kMaxFileBytes = 16u << 20;

    // Parses a whole script. On error returns false with "line N: ..." in error; nothing is
    // kept then.
    bool parse(const std::string& text, std::string& error);
    // Reads and parses a file by full path. Errors name the file once: "script <path>: line
    // N: ...", "cannot read script <path>: <reason>", or a folder given for the file.
    bool loadFile(const std::string& path, std::string& error);

    // Appends the input events of frame (taps as began + ended, drags as began, moved, ...,
    // moved + ended, keys as pressed + released), in the order of the script's lines. Costs
    // what the frame's own commands cost, not the whole script's, when frames are asked for
    // in order (the director's way); any order gives the same events. Main thread only.
    void eventsForFrame(unsigned long frame, std::vector<InputEvent>& out) const;
    // Screenshot files asked for at frame.
    std::vector<std::string> screenshotsForFrame(unsigned long frame) const;
    const std::vector<Command>& getCommands() const { return commands_; }
    // The option lines, in the order given.
    const std::vector<std::pair<std::string, std::string>>& getOptions() const {
        return options_;
    }
    // Last frame on which the script does something, a drag's end included (0 when empty).
    unsigned long getLastFrame() const;

private:
    // Drags under way at the frame last asked for, found by a sweep that only moves on while
    // frames go up.
    struct DragSweep {
        unsigned long frame = 0;
        size_t next = 0;  // into drags_
        std::vector<size_t> active;
    };
    void index();
    // Commands other than drags at frame: a range of byFrame_.
    std::pair<size_t, size_t> atFrame(unsigned long frame) const;
    const std::vector<size_t>& dragsAt(unsigned long frame) const;
    void appendEvents(const Command& cmd, unsigned long frame, std::vector<InputEvent>& out) const;

    std::vector<Command> commands_;
    std::vector<std::pair<std::string, std::string>> options_;
    std::vector<size_t> byFrame_;  // commands but drags, by frame, in line order within one
    std::vector<size_t> drags_;    // drags by their first frame, in line order within one
    mutable DragSweep sweep_;
};

}  // namespace engine
