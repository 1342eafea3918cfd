// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace vandrell {

// Asks the host for what the game cannot do itself. Each call returns at once; the game never
// learns whether the page opened. Main thread only.
class PlatformHelper {
public:
    PlatformHelper() = delete;

    // The host's "openRate": the page where the game can be rated.
    static void openRate();
    // The host's "openPolicy": the privacy-policy page.
    static void openPolicy();

private:
    // Calls the host method when the host has it; otherwise logs the failure line and does
    // nothing else.
    static void callHost(const std::string& method);
};

}  // namespace vandrell
