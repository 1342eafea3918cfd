#include "engine/ScriptedInput.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {
bool parseFrame(const std::string& word, unsigned long& frame) {
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos) return false;
    frame = std::stoul(word);
    return frame > 0;
}

bool parseNumber(const std::string& word, float& out) {
    std::istringstream in(word);
    in >> out;
    return in && in.eof();
}

using Kind = ScriptedInput::Command::Kind;

// Verbs that take a point, with the kind of touch event they make.
bool pointVerb(const std::string& verb, Kind& kind) {
    static const std::pair<const char*, Kind> verbs[] = {
        {"tap", Kind::Tap}, {"down", Kind::Down}, {"move", Kind::Move}, {"up", Kind::Up}};
    for (const auto& [name, k] : verbs) {
        if (verb == name) {
            kind = k;
            return true;
        }
    }
    return false;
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
    if (pointVerb(verb, cmd.kind)) {
        in >> a >> b >> extra;
        if (!parseNumber(a, cmd.x) || !parseNumber(b, cmd.y) || !extra.empty()) {
            why = "expected '<frame> " + verb + " <x> <y>'";
            return false;
        }
    } else if (verb == "key") {
        in >> a >> extra;
        if (a != "back" || !extra.empty()) {
            why = "expected '<frame> key back'";
            return false;
        }
        cmd.kind = Kind::Key;
        cmd.key = KeyCode::Back;
    } else if (verb == "screenshot") {
        std::getline(in, a);
        size_t start = a.find_first_not_of(" \t");
        if (start == std::string::npos) {
            why = "expected '<frame> screenshot <file>'";
            return false;
        }
        cmd.file = a.substr(start, a.find_last_not_of(" \t") - start + 1);
        cmd.kind = Kind::Screenshot;
    } else {
        why = "unknown command '" + verb + "' (tap, down, move, up, key, screenshot)";
        return false;
    }
    return true;
}

// "option <name> <value>": one word each.
bool parseOption(const std::string& line, std::pair<std::string, std::string>& option,
                 std::string& why) {
    std::istringstream in(line);
    std::string word, extra;
    in >> word >> option.first >> option.second >> extra;
    if (option.first.empty() || option.second.empty() || !extra.empty()) {
        why = "expected 'option <name> <value>'";
        return false;
    }
    return true;
}
}  // namespace

bool ScriptedInput::parse(const std::string& text, std::string& error) {
    std::vector<Command> commands;
    std::vector<std::pair<std::string, std::string>> options;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        std::string why;
        if (line.compare(start, 7, "option ") == 0) {
            std::pair<std::string, std::string> option;
            if (!parseOption(line, option, why)) {
                error = "line " + std::to_string(number) + ": " + why;
                return false;
            }
            options.push_back(option);
            continue;
        }
        Command cmd;
        if (!parseLine(line, cmd, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        commands.push_back(cmd);
    }
    commands_.swap(commands);
    options_.swap(options);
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
        if (cmd.frame != frame) continue;
        using Type = InputEvent::Type;
        if (cmd.kind == Kind::Tap || cmd.kind == Kind::Down) {
            out.push_back(InputEvent::touch(Type::TouchBegan, kTouchId, cmd.x, cmd.y));
        }
        if (cmd.kind == Kind::Move) {
            out.push_back(InputEvent::touch(Type::TouchMoved, kTouchId, cmd.x, cmd.y));
        }
        if (cmd.kind == Kind::Tap || cmd.kind == Kind::Up) {
            out.push_back(InputEvent::touch(Type::TouchEnded, kTouchId, cmd.x, cmd.y));
        }
        if (cmd.kind == Command::Kind::Key) {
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
    for (const Command& cmd : commands_) last = cmd.frame > last ? cmd.frame : last;
    return last;
}

}  // namespace engine
