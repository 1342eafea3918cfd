// SPDX-License-Identifier: MIT
#include "InputRecorder.h"

#include <cerrno>
#include <cstring>

namespace desktop {

namespace {

// What a script's "drop" line gives back exactly: one line, no blanks at its ends (trimmed
// on reading), no " #" (a comment).
bool fitsALine(const std::string& path) {
    // A '#' counts only at the start or after a blank: "a#1.png" can be recorded, "a #1.png"
    // cannot.
    return !path.empty() && path.find_first_of("\r\n") == std::string::npos &&
           path.front() != ' ' && path.front() != '\t' && path.back() != ' ' &&
           path.back() != '\t' && path.front() != '#' && path.find(" #") == std::string::npos &&
           path.find("\t#") == std::string::npos;
}

}  // namespace

InputRecorder::~InputRecorder() {
    // A touch still held back is not written here; only close does that.
    if (file_) std::fclose(file_);
}

bool InputRecorder::open(const std::string& path,
                         const std::vector<std::pair<std::string, std::string>>& options,
                         std::string& error) {
    // Opening again drops the earlier recording's file and its held touch, which would otherwise
    // turn up in the new script.
    if (file_) std::fclose(file_);
    heldDown_.reset();
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    std::fputs("# vandrell input, recorded; replay with: vandrell --script <this file>\n"
               "# (from the settings file the recorded session started with)\n",
               file_);
    for (const auto& [name, value] : options) {
        std::fprintf(file_, "option %s %s\n", name.c_str(), value.c_str());
    }
    std::fflush(file_);
    return true;
}

void InputRecorder::record(unsigned long frame, const engine::InputEvent& event) {
    if (!file_) return;
    using Type = engine::InputEvent::Type;
    switch (event.type) {
        case Type::TouchBegan:
            // A touch already held can no longer be written as a tap once another begins, so its
            // "down" goes out first and the new one takes its place.
            writeHeldDown();
            heldDown_ = Touch{frame, event.x, event.y};
            return;
        case Type::TouchEnded:
        case Type::TouchCancelled:
            // Began and ended in frame 5 at 10,20 gives "5 tap 10 20"; ended in frame 6 it gives
            // "5 down 10 20", then "6 up 10 20". After a move nothing is held any more, so the end
            // is always an "up".
            if (heldDown_ && heldDown_->frame == frame && heldDown_->x == event.x &&
                heldDown_->y == event.y) {
                heldDown_.reset();
                line(frame, "tap", event.x, event.y);
                return;
            }
            writeHeldDown();
            line(frame, "up", event.x, event.y);
            return;
        case Type::TouchMoved:
            writeHeldDown();
            line(frame, "move", event.x, event.y);
            return;
        case Type::KeyReleased:
            // The game acts on the release; a replayed "key back" presses and releases.
            if (event.key != engine::KeyCode::Back) return;
            writeHeldDown();
            std::fprintf(file_, "%lu key back\n", frame);
            std::fflush(file_);
            return;
        case Type::FileDropped:
            // Refused before the held touch is written, so a drop left out of the script does not
            // split a tap.
            if (!fitsALine(event.path)) return;
            writeHeldDown();
            std::fprintf(file_, "%lu drop %s\n", frame, event.path.c_str());
            std::fflush(file_);
            return;
        default:
            return;
    }
}

void InputRecorder::close(unsigned long frames) {
    if (!file_) return;
    // Must come before the frame count and the fclose, as it still writes to the file.
    writeHeldDown();
    std::fprintf(file_, "option frames %lu\n", frames);
    std::fclose(file_);
    // Makes a later record or close do nothing and keeps the destructor from closing the file
    // twice.
    file_ = nullptr;
}

void InputRecorder::line(unsigned long frame, const char* verb, float x, float y) {
    // Nine significant digits are enough to read a 32-bit float back exactly: 0.1f is written as
    // 0.100000001.
    std::fprintf(file_, "%lu %s %.9g %.9g\n", frame, verb, double(x), double(y));
    std::fflush(file_);
}

void InputRecorder::writeHeldDown() {
    if (!heldDown_) return;
    // Uses the frame the touch began in, not the current one. Callers run this before writing
    // their own line, which keeps the script in the order the events were heard.
    line(heldDown_->frame, "down", heldDown_->x, heldDown_->y);
    heldDown_.reset();
}

}  // namespace desktop
