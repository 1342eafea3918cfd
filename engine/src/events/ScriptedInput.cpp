#include "engine/ScriptedInput.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {
// Up to nine digits: no frame count a script needs comes near that, and stoul cannot overflow.
bool parseFrame(const std::string& word, unsigned long& frame) {
    if (word.empty() || word.size() > 9) return false;
    if (word.find_first_not_of("0123456789") != std::string::npos) return false;
    frame = std::stoul(word);
    return frame > 0;
}

bool parseNumber(const std::string& word, float& out) {
    std::istringstream in(word);
    in >> out;
    return in && in.eof();
}

bool parseDrag(std::istringstream& in, ScriptedInput::Command& cmd) {
    std::string x1, y1, x2, y2, frames, extra;
    in >> x1 >> y1 >> x2 >> y2 >> frames >> extra;
    if (!parseNumber(x1, cmd.x) || !parseNumber(y1, cmd.y) || !parseNumber(x2, cmd.x2) ||
        !parseNumber(y2, cmd.y2) || !parseFrame(frames, cmd.frames) || !extra.empty()) {
        return false;
    }
    cmd.kind = ScriptedInput::Command::Kind::Drag;
    return true;
}

bool parseLine(const std::string& line, ScriptedInput::Command& cmd, std::string& why) {
    std::istringstream in(line);
    std::string frame, verb;
    in >> frame >> verb;
    if (!parseFrame(frame, cmd.frame)) {
        why = "expected a frame number (1 or more), got '" + frame + "'";
        return false;
    }
    std::string a, b, extra;
    if (verb == "tap") {
        in >> a >> b >> extra;
        if (!parseNumber(a, cmd.x) || !parseNumber(b, cmd.y) || !extra.empty()) {
            why = "expected '<frame> tap <x> <y>'";
            return false;
        }
        cmd.kind = ScriptedInput::Command::Kind::Tap;
    } else if (verb == "drag") {
        if (!parseDrag(in, cmd)) {
            why = "expected '<frame> drag <x1> <y1> <x2> <y2> <frames>' (frames 1 or more)";
            return false;
        }
    } else if (verb == "key") {
        in >> a >> extra;
        if (a != "back" || !extra.empty()) {
            why = "expected '<frame> key back'";
            return false;
        }
        cmd.kind = ScriptedInput::Command::Kind::Key;
        cmd.key = KeyCode::Back;
    } else if (verb == "screenshot") {
        std::getline(in, a);
        size_t start = a.find_first_not_of(" \t");
        if (start == std::string::npos) {
            why = "expected '<frame> screenshot <file>'";
            return false;
        }
        cmd.file = a.substr(start, a.find_last_not_of(" \t") - start + 1);
        cmd.kind = ScriptedInput::Command::Kind::Screenshot;
    } else {
        why = "unknown command '" + verb + "' (tap, drag, key, screenshot)";
        return false;
    }
    return true;
}

// The part of a drag that falls on frame: began on its first frame, a move on each later one,
// ended with the last.
void dragEvents(const ScriptedInput::Command& cmd, unsigned long frame,
                std::vector<InputEvent>& out) {
    using Type = InputEvent::Type;
    const int id = ScriptedInput::kDragTouchId;
    if (frame < cmd.frame || frame > cmd.frame + cmd.frames) return;
    if (frame == cmd.frame) {
        out.push_back(InputEvent::touch(Type::TouchBegan, id, cmd.x, cmd.y));
        return;
    }
    float t = float(frame - cmd.frame) / float(cmd.frames);
    float x = cmd.x + (cmd.x2 - cmd.x) * t;
    float y = cmd.y + (cmd.y2 - cmd.y) * t;
    out.push_back(InputEvent::touch(Type::TouchMoved, id, x, y));
    if (frame == cmd.frame + cmd.frames) {
        out.push_back(InputEvent::touch(Type::TouchEnded, id, cmd.x2, cmd.y2));
    }
}
}  // namespace

bool ScriptedInput::parse(const std::string& text, std::string& error) {
    std::vector<Command> commands;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        Command cmd;
        std::string why;
        if (!parseLine(line, cmd, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        commands.push_back(cmd);
    }
    commands_.swap(commands);
    return true;
}

bool ScriptedInput::loadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script " + path;
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (!parse(buffer.str(), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

void ScriptedInput::eventsForFrame(unsigned long frame, std::vector<InputEvent>& out) const {
    for (const Command& cmd : commands_) {
        if (cmd.kind == Command::Kind::Drag) dragEvents(cmd, frame, out);
        if (cmd.frame != frame) continue;
        if (cmd.kind == Command::Kind::Tap) {
            out.push_back(InputEvent::touch(InputEvent::Type::TouchBegan, kTouchId, cmd.x, cmd.y));
            out.push_back(InputEvent::touch(InputEvent::Type::TouchEnded, kTouchId, cmd.x, cmd.y));
        } else if (cmd.kind == Command::Kind::Key) {
            out.push_back(InputEvent::keyEvent(InputEvent::Type::KeyPressed, cmd.key));
            out.push_back(InputEvent::keyEvent(InputEvent::Type::KeyReleased, cmd.key));
        }
    }
}

std::vector<std::string> ScriptedInput::screenshotsForFrame(unsigned long frame) const {
    std::vector<std::string> files;
    for (const Command& cmd : commands_) {
        if (cmd.frame == frame && cmd.kind == Command::Kind::Screenshot) files.push_back(cmd.file);
    }
    return files;
}

unsigned long ScriptedInput::getLastFrame() const {
    unsigned long last = 0;
    for (const Command& cmd : commands_) {
        unsigned long end = cmd.frame + (cmd.kind == Command::Kind::Drag ? cmd.frames : 0);
        last = end > last ? end : last;
    }
    return last;
}

}  // namespace engine
