// SPDX-License-Identifier: MIT
#pragma once

namespace desktop {

// SIGTERM (a session ending, `kill`) and SIGINT (Ctrl+C) as a request to stop: the host ends
// the game at the next frame as closing the window does, settings saved. A second signal
// ends the program at once, in case something never reaches the next frame. A signal the
// program was started with ignored (nohup, a background job) stays ignored.
class StopSignal {
public:
    StopSignal() = delete;

    // Installs the handlers (before the backend, so SDL installs none of its own).
    static void install();
    // True once a stop was requested.
    static bool requested();
};

}  // namespace desktop
