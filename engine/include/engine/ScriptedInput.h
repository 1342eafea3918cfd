#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/InputEvent.h"

namespace engine {

// Input by frame number, for tests and replays. One command per line; blank lines and lines
// starting with '#' are skipped:
//   <frame> tap <x> <y>          touch began and ended at (x, y) design points, y up
//   <frame> down <x> <y>         touch began (a touch held over several frames ...)
//   <frame> move <x> <y>         ... moved ...
//   <frame> up <x> <y>           ... and ended)
//   <frame> key back             back key pressed and released
//   <frame> screenshot <file>    PNG of that frame once drawn
//   option <name> <value>        a launch option for the host (e.g. "option seed 7"), so a
//                                recorded run carries what it needs to replay
// Frames count from 1 (the first mainLoop call is frame 1). Install with
// Director::setScriptedInput; its events enter the same path as the backend's input.
class ScriptedInput {
public:
    struct Command {
        enum class Kind { Tap, Down, Move, Up, Key, Screenshot };
        unsigned long frame = 0;
        Kind kind = Kind::Tap;
        float x = 0.0f;
        float y = 0.0f;
        KeyCode key = KeyCode::None;
        std::string file;
    };

    // Touch id used for scripted taps.
    static constexpr int kTouchId = 9000;

    // Parses a whole script. On error returns false with "line N: ..." in error; nothing is
    // kept then.
    bool parse(const std::string& text, std::string& error);
    // Reads and parses a file by full path.
    bool loadFile(const std::string& path, std::string& error);

    // Appends the input events of frame (taps as began + ended, keys as pressed + released).
    void eventsForFrame(unsigned long frame, std::vector<InputEvent>& out) const;
    // Screenshot files asked for at frame.
    std::vector<std::string> screenshotsForFrame(unsigned long frame) const;
    const std::vector<Command>& getCommands() const { return commands_; }
    // The option lines, by name, in the order given (a later line of a name wins).
    const std::vector<std::pair<std::string, std::string>>& getOptions() const {
        return options_;
    }
    // Largest frame number in the script (0 when empty).
    unsigned long getLastFrame() const;

private:
    std::vector<Command> commands_;
    std::vector<std::pair<std::string, std::string>> options_;
};

}  // namespace engine
