// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/InputEvent.h"

namespace vandrell {

// Every touch the running game hears, by frame, written as a script that replays them ("tap"
// for a touch down and up in one frame at one point, "down"/"move"/"up" for the rest), to the
// full float precision. Install it after each launch: a new director has no observer.
class TouchLog {
public:
    struct Touch {
        unsigned long frame;
        engine::InputEvent event;
    };

    void install() {
        engine::Director::getInstance()->setInputObserver([this](const engine::InputEvent& e) {
            if (isTouch(e.type)) {
                touches_.push_back({engine::Director::getInstance()->getTotalFrames(), e});
            }
        });
    }

    const std::vector<Touch>& touches() const { return touches_; }

    // Frames of the touches that came down.
    std::vector<unsigned long> downFrames() const {
        std::vector<unsigned long> frames;
        for (const Touch& t : touches_) {
            if (t.event.type == engine::InputEvent::Type::TouchBegan) frames.push_back(t.frame);
        }
        return frames;
    }

    std::string script() const {
        std::string out = "# touches heard\n";
        char line[128];
        for (size_t i = 0; i < touches_.size(); ++i) {
            const Touch& t = touches_[i];
            const Touch* next = i + 1 < touches_.size() ? &touches_[i + 1] : nullptr;
            const char* verb = "move";
            if (t.event.type == engine::InputEvent::Type::TouchBegan) {
                const bool tap = next && next->frame == t.frame &&
                                 next->event.type == engine::InputEvent::Type::TouchEnded &&
                                 next->event.x == t.event.x && next->event.y == t.event.y;
                verb = tap ? "tap" : "down";
                if (tap) ++i;
            } else if (t.event.type != engine::InputEvent::Type::TouchMoved) {
                verb = "up";
            }
            std::snprintf(line, sizeof line, "%lu %s %.9g %.9g\n", t.frame, verb,
                          double(t.event.x), double(t.event.y));
            out += line;
        }
        return out;
    }

private:
    static bool isTouch(engine::InputEvent::Type type) {
        using Type = engine::InputEvent::Type;
        return type == Type::TouchBegan || type == Type::TouchMoved ||
               type == Type::TouchEnded || type == Type::TouchCancelled;
    }

    std::vector<Touch> touches_;
};

}  // namespace vandrell
