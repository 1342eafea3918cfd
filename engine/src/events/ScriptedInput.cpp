// SPDX-License-Identifier: MIT
#include "engine/ScriptedInput.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "engine/FileReader.h"

namespace engine {

namespace {
// Digits only, 1 up to ScriptedInput::kMaxFrame.
bool parseFrame(const std::string& word, unsigned long& frame, std::string& why) {
    // strtoull alone would skip leading blanks, accept a sign and stop at trailing letters, so the
    // word must be all digits first. A field missing from the line arrives here as an empty word
    // and fails too.
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos) {
        why = "expected a frame number (1 or more), got '" + word + "'";
        return false;
    }
    // strtoull sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // reject a good number.
    errno = 0;
    unsigned long long value = std::strtoull(word.c_str(), nullptr, 10);
    if (errno == ERANGE || value > ScriptedInput::kMaxFrame || value == 0) {
        why = "frame number " + word + " is out of range (1 to " +
              std::to_string(ScriptedInput::kMaxFrame) + ")";
        return false;
    }
    frame = static_cast<unsigned long>(value);
    return true;
}

bool parseNumber(const std::string& word, float& out) {
    std::istringstream in(word);
    in >> out;
    // Reaching the end of the word is part of the test: "12" passes, while "12px" yields 12 with
    // letters left over and is refused. An empty word fails the read itself.
    return in && in.eof();
}

bool parseDrag(std::istringstream& in, ScriptedInput::Command& cmd) {
    std::string x1, y1, x2, y2, frames, extra, why;
    in >> x1 >> y1 >> x2 >> y2 >> frames >> extra;
    // Words missing from the line stay empty and fail their own check; a sixth word lands in
    // extra. The reason from parseFrame is dropped, since parseLine gives one message for the
    // whole drag.
    if (!parseNumber(x1, cmd.x) || !parseNumber(y1, cmd.y) || !parseNumber(x2, cmd.x2) ||
        !parseNumber(y2, cmd.y2) || !parseFrame(frames, cmd.frames, why) || !extra.empty()) {
        return false;
    }
    cmd.kind = ScriptedInput::Command::Kind::Drag;
    return true;
}

using Kind = ScriptedInput::Command::Kind;

// Verbs that take one point, with the kind of command they make.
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

// Reads the frame and the verb, then lets the verb decide how the rest is read. On failure cmd may
// be half filled; parse throws it away with the whole list.
bool parseLine(const std::string& line, ScriptedInput::Command& cmd, std::string& why) {
    std::istringstream in(line);
    std::string frame, verb;
    in >> frame >> verb;
    if (!parseFrame(frame, cmd.frame, why)) return false;
    std::string a, b, extra;
    if (pointVerb(verb, cmd.kind)) {
        in >> a >> b >> extra;
        if (!parseNumber(a, cmd.x) || !parseNumber(b, cmd.y) || !extra.empty()) {
            why = "expected '<frame> " + verb + " <x> <y>'";
            return false;
        }
    } else if (verb == "drag") {
        if (!parseDrag(in, cmd)) {
            why = "expected '<frame> drag <x1> <y1> <x2> <y2> <frames>' (frames 1 or more)";
            return false;
        }
        // Its last frame must still be a frame the counter reaches.
        if (cmd.frames > ScriptedInput::kMaxFrame - cmd.frame) {
            // The test subtracts because parseFrame has already kept cmd.frame at or below
            // kMaxFrame, so the difference cannot wrap. It also bounds the sum cmd.frame +
            // cmd.frames that dragEvents and getLastFrame compute.
            why = "the drag ends beyond the last frame number";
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
    } else if (verb == "screenshot" || verb == "drop") {
        // The rest of the line is taken whole, so a file name may contain blanks.
        std::getline(in, a);
        size_t start = a.find_first_not_of(" \t");
        if (start == std::string::npos) {
            why = "expected '<frame> " + verb + " <file>'";
            return false;
        }
        // Trims both ends: for "  my shot.png " start is 2 and the last non-blank is at 12, giving
        // a length of 12 - 2 + 1 = 11.
        cmd.file = a.substr(start, a.find_last_not_of(" \t") - start + 1);
        cmd.kind = verb == "drop" ? Kind::Drop : Kind::Screenshot;
    } else {
        why = "unknown command '" + verb + "' (tap, drag, down, move, up, key, screenshot, drop)";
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
    // A value of two words is refused: in "option title My Game" the word "Game" lands in extra.
    if (option.first.empty() || option.second.empty() || !extra.empty()) {
        why = "expected 'option <name> <value>'";
        return false;
    }
    return true;
}

// A '#' at the start or after a blank begins a comment that runs to the end of the line; one
// inside a word (a screenshot named "shot#2.png") does not.
std::string withoutComment(const std::string& line) {
    // In "5 screenshot shot#2.png # menu" the first '#' follows a 't' and is passed over; the
    // second follows a blank, so the line is cut there.
    for (size_t at = line.find('#'); at != std::string::npos; at = line.find('#', at + 1)) {
        if (at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t') return line.substr(0, at);
    }
    return line;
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
    // A drag from x 0 to 100 at frame 10 over 4 frames begins at 0 on frame 10, then moves to 25,
    // 50, 75 and 100 on frames 11 to 14. parseFrame refuses 0 frames, so the division is defined.
    float t = float(frame - cmd.frame) / float(cmd.frames);
    float x = cmd.x + (cmd.x2 - cmd.x) * t;
    float y = cmd.y + (cmd.y2 - cmd.y) * t;
    out.push_back(InputEvent::touch(Type::TouchMoved, id, x, y));
    if (frame == cmd.frame + cmd.frames) {
        // The last frame sends both a move and an end. The end uses the scripted point itself, not
        // the interpolated one, so rounding cannot shift it.
        out.push_back(InputEvent::touch(Type::TouchEnded, id, cmd.x2, cmd.y2));
    }
}
}  // namespace

// All or nothing: the lines are collected in local lists and swapped in only when each one has
// parsed. After an error the script loaded before is still in place.
bool ScriptedInput::parse(const std::string& text, std::string& error) {
    std::vector<Command> commands;
    std::vector<std::pair<std::string, std::string>> options;
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in an error matches the line in the
    // file.
    for (int number = 1; std::getline(lines, line); ++number) {
        // getline removes only the '\n'. Left in, the '\r' of a Windows line ending would become
        // part of a file name, as the trimming there knows only blanks and tabs.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line = withoutComment(line);
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        std::string why;
        bool ok = true;
        if (line.compare(start, 7, "option ") == 0) {
            options.emplace_back();
            ok = parseOption(line, options.back(), why);
        } else {
            commands.emplace_back();
            ok = parseLine(line, commands.back(), why);
        }
        if (!ok) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    commands_.swap(commands);
    options_.swap(options);
    // Must follow the swap, because the index is built from commands_ and holds positions in it.
    index();
    return true;
}

bool ScriptedInput::loadFile(const std::string& path, std::string& error) {
    std::error_code ec;
    // With an error code this call does not throw; a missing path simply gives false and is
    // reported by the read below.
    if (std::filesystem::is_directory(path, ec)) {
        error = "script " + path + " is a folder, not a file";
        return false;
    }
    FileReader::Options options;
    options.maxBytes = kMaxFileBytes;
    std::string text, why;
    switch (FileReader::read(path, options, text, why)) {
        case FileReader::Result::Read: break;
        // A missing file gets the system's own text as its reason, then shares the message of a
        // failed read.
        case FileReader::Result::Missing: why = std::strerror(ENOENT); [[fallthrough]];
        case FileReader::Result::Failed:
            error = "cannot read script " + path + ": " + why;
            return false;
        case FileReader::Result::TooLarge:
            error = "script " + path + " is refused: " + why;
            return false;
    }
    if (!parse(text, error)) {
        error = "script " + path + ": " + error;
        return false;
    }
    return true;
}

// commands_ stays in line order; the two lists hold positions in it, sorted by starting frame.
// Drags are kept apart because they last several frames, while the search in atFrame finds only
// commands that start on the frame asked for.
void ScriptedInput::index() {
    byFrame_.clear();
    drags_.clear();
    for (size_t i = 0; i < commands_.size(); ++i) {
        (commands_[i].kind == Kind::Drag ? drags_ : byFrame_).push_back(i);
    }
    auto earlier = [this](size_t a, size_t b) { return commands_[a].frame < commands_[b].frame; };
    // The sort must be stable so that commands on the same frame keep their line order.
    std::stable_sort(byFrame_.begin(), byFrame_.end(), earlier);
    std::stable_sort(drags_.begin(), drags_.end(), earlier);
    // The sweep holds positions from the old lists, which mean nothing once these are rebuilt.
    sweep_ = DragSweep();
}

// Returns a half-open range of positions in byFrame_, not in commands_. With frames 3, 5, 5, 9,
// frame 5 gives {1, 3} and frame 4 gives the empty range {1, 1}.
std::pair<size_t, size_t> ScriptedInput::atFrame(unsigned long frame) const {
    auto before = [this](size_t i, unsigned long f) { return commands_[i].frame < f; };
    auto after = [this](unsigned long f, size_t i) { return f < commands_[i].frame; };
    auto first = std::lower_bound(byFrame_.begin(), byFrame_.end(), frame, before);
    auto last = std::upper_bound(first, byFrame_.end(), frame, after);
    return {size_t(first - byFrame_.begin()), size_t(last - byFrame_.begin())};
}

// Keeps its place between calls, so playing frames in rising order adds each drag once instead of
// searching them all again. The result refers to the shared sweep and changes with the next call.
const std::vector<size_t>& ScriptedInput::dragsAt(unsigned long frame) const {
    if (frame < sweep_.frame) sweep_ = DragSweep();  // asked for an earlier frame: start over
    sweep_.frame = frame;
    while (sweep_.next < drags_.size() && commands_[drags_[sweep_.next]].frame <= frame) {
        sweep_.active.push_back(drags_[sweep_.next++]);
    }
    auto ended = [this, frame](size_t i) {
        // A drag at frame 10 over 4 frames stays through frame 14 (14 - 10 is not above 4) and
        // leaves at 15. The subtraction cannot wrap, as active drags started at or before this
        // frame.
        return frame - commands_[i].frame > commands_[i].frames;
    };
    sweep_.active.erase(std::remove_if(sweep_.active.begin(), sweep_.active.end(), ended),
                        sweep_.active.end());
    return sweep_.active;
}

void ScriptedInput::eventsForFrame(unsigned long frame, std::vector<InputEvent>& out) const {
    const auto [first, last] = atFrame(frame);
    const std::vector<size_t>& drags = dragsAt(frame);
    std::vector<size_t> due(byFrame_.begin() + std::ptrdiff_t(first),
                            byFrame_.begin() + std::ptrdiff_t(last));
    // The slice of byFrame_ is already in line order, so sorting is needed only when drags are
    // mixed in.
    if (!drags.empty()) {
        due.insert(due.end(), drags.begin(), drags.end());
        std::sort(due.begin(), due.end());  // the script's line order
    }
    for (size_t i : due) appendEvents(commands_[i], frame, out);
}

void ScriptedInput::appendEvents(const Command& cmd, unsigned long frame,
                                 std::vector<InputEvent>& out) const {
    using Type = InputEvent::Type;
    switch (cmd.kind) {
        case Kind::Drag: dragEvents(cmd, frame, out); break;
        case Kind::Tap:
            out.push_back(InputEvent::touch(Type::TouchBegan, kTouchId, cmd.x, cmd.y));
            // A tap begins and ends within one frame, at the same point.
            out.push_back(InputEvent::touch(Type::TouchEnded, kTouchId, cmd.x, cmd.y));
            break;
        case Kind::Down:
            out.push_back(InputEvent::touch(Type::TouchBegan, kTouchId, cmd.x, cmd.y));
            break;
        case Kind::Move:
            out.push_back(InputEvent::touch(Type::TouchMoved, kTouchId, cmd.x, cmd.y));
            break;
        case Kind::Up:
            out.push_back(InputEvent::touch(Type::TouchEnded, kTouchId, cmd.x, cmd.y));
            break;
        case Kind::Key:
            out.push_back(InputEvent::keyEvent(Type::KeyPressed, cmd.key));
            out.push_back(InputEvent::keyEvent(Type::KeyReleased, cmd.key));
            break;
        case Kind::Drop: out.push_back(InputEvent::fileDropped(cmd.file)); break;
        // Screenshots make no input event; screenshotsForFrame hands them out separately.
        case Kind::Screenshot: break;
    }
}

std::vector<std::string> ScriptedInput::screenshotsForFrame(unsigned long frame) const {
    std::vector<std::string> files;
    const auto [first, last] = atFrame(frame);
    for (size_t at = first; at < last; ++at) {
        const Command& cmd = commands_[byFrame_[at]];
        if (cmd.kind == Kind::Screenshot) files.push_back(cmd.file);
    }
    return files;
}

unsigned long ScriptedInput::getLastFrame() const {
    unsigned long last = 0;
    for (const Command& cmd : commands_) {
        // Every command is checked because a long drag can outlast commands that start later: one
        // at frame 10 over 4 frames ends at 14. Without commands the result is 0, which no command
        // can use as its frame.
        unsigned long end = cmd.frame + (cmd.kind == Command::Kind::Drag ? cmd.frames : 0);
        last = end > last ? end : last;
    }
    return last;
}

}  // namespace engine
