// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace engine {
class HostBridge;
}

namespace desktop {

// The host calls that open a web page ("openRate", "openPolicy"). The game's resources hold
// the installed defaults (data/links.txt: the project's page, and the game's own privacy page
// beside it); the player's own config file wins for every name it gives. A call configured
// nowhere is not registered, so the game sees it fail. Both files: one `name = address` per
// line, '#' starts a comment; the player's takes http(s) only, the defaults may also name a
// file in their own folder.
class HostLinks {
public:
    // Default config file: $XDG_CONFIG_HOME/vandrell/links.txt, else ~/.config/vandrell/links.txt.
    static std::string defaultConfigPath();

    // Parses config text into name -> address. Lines that are not `name = http(s)://...`
    // are skipped with one line each in warnings.
    static std::map<std::string, std::string> parse(const std::string& text,
                                                    std::string& warnings);

    // The names every defaults file gives.
    static const char* const kNames[2];
    // Largest links file read (a few lines are all it needs).
    static constexpr size_t kMaxFileBytes = 64u << 10;

    // What each call opens: the defaults (defaultsPath; an address, or a file beside it taken
    // as its full path), then the player's configPath over them (a missing file of the
    // player's is no error). Each problem with a file adds a line naming it to warnings.
    static std::map<std::string, std::string> resolve(const std::string& defaultsPath,
                                                      const std::string& configPath,
                                                      std::string& warnings);

    // Registers one bridge method per resolved link; each opens it with xdg-open and returns
    // at once. Problems are said on standard error.
    static void install(engine::HostBridge& bridge, const std::string& defaultsPath,
                        const std::string& configPath);

    // Starts xdg-open on url (an address or a full path) without waiting for it. False when it could not be started.
    static bool openUrl(const std::string& url);
};

}  // namespace desktop
