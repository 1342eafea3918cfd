// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace engine {
class HostBridge;
}

namespace desktop {

// The host calls that open a web page (e.g. "openRate", "openPolicy"). Addresses come from the
// user's own config file; a call that is not configured is not registered, so the game sees
// it fail. Config: one `name = address` per line, '#' starts a comment, http(s) only.
class HostLinks {
public:
    // Default config file: $XDG_CONFIG_HOME/vandrell/links.txt, else ~/.config/vandrell/links.txt.
    static std::string defaultConfigPath();

    // Parses config text into name -> address. Lines that are not `name = http(s)://...`
    // are skipped with one line each in warnings.
    static std::map<std::string, std::string> parse(const std::string& text,
                                                    std::string& warnings);

    // Largest config file read (a few lines are all it needs).
    static constexpr size_t kMaxFileBytes = 64u << 10;

    // Reads configPath (a missing file is no error; one larger than kMaxFileBytes or not a
    // regular file is refused with one line) and registers one bridge method per address;
    // each opens its address with xdg-open and returns at once.
    static void install(engine::HostBridge& bridge, const std::string& configPath);

    // Starts xdg-open on url without waiting for it. False when it could not be started.
    static bool openUrl(const std::string& url);
};

}  // namespace desktop
