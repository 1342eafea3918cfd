// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace engine {
class Label;
}

namespace vandrell {

// One line over whatever screen shows, on a dark plate near the top, for a few seconds: what
// happened to something the player did outside the screen's own buttons (a file dropped on
// the window). A new notice takes the place of the one showing. Main thread only.
class Notice {
public:
    static constexpr float kSeconds = 4.0f;
    static constexpr float kY = 380.0f;
    static constexpr const char* kName = "notice";

    // The label shown, or null when no scene runs.
    static engine::Label* show(const std::string& text);
    // The notice on the running scene now, or null.
    static engine::Label* showing();
};

}  // namespace vandrell
