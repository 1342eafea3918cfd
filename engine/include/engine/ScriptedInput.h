#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/InputEvent.h"

namespace engine {

// Input by frame number, for tests and replays. One command per line; blank lines and lines
// starting with '#' are skipped:
//   <frame> tap <x> <y>          touch began and ended at (x, y) design points, y up
//   <frame> key back             back key pressed and released
//   <frame> screenshot <file>    PNG of that frame once drawn
// Frames count from 1 (the first mainLoop call is frame 1). Install with
// Director::setScriptedInput; its events enter the same path as the backend's input.
class ScriptedInput {
public:
    struct Command {
        enum class Kind { Tap, Key, Screenshot };
        unsigned long frame = 0;
        Kind kind = Kind::Tap;
        float x = 0.0f;
        float y = 0.0f;
        KeyCode key = KeyCode::None;
        std::string file;
    };

    // Touch id used for scripted taps.
    static constexpr int kTouchId = 9000;
    // Largest frame number a script may name: the director's frame counter's range.
    static constexpr unsigned long kMaxFrame = std::numeric_limits<unsigned long>::max();

    // Parses a whole script. On error returns false with "line N: ..." in error; nothing is
    // kept then.
    bool parse(const std::string& text, std::string& error);
    // Reads and parses a file by full path. Errors name the file once: "script <path>: line
    // N: ...", "cannot read script <path>: <reason>", or a folder given for the file.
    bool loadFile(const std::string& path, std::string& error);

    // Appends the input events of frame (taps as began + ended, keys as pressed + released).
    void eventsForFrame(unsigned long frame, std::vector<InputEvent>& out) const;
    // Screenshot files asked for at frame.
    std::vector<std::string> screenshotsForFrame(unsigned long frame) const;
    const std::vector<Command>& getCommands() const { return commands_; }
    // Largest frame number in the script (0 when empty).
    unsigned long getLastFrame() const;

private:
    std::vector<Command> commands_;
};

}  // namespace engine
