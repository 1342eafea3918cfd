// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

namespace engine {

// Notable events, one stable line each on stdout when enabled (the host's --trace), so that
// scripted runs can be checked. Every line is "trace: " followed by one of:
//   scene replaced <name>      the director showed a scene (its name, or "unnamed")
//   music started <file>       background music started (file as the game named it)
//   music stopped
//   effect played <file>
//   store flushed              the settings store was made durable by flush()
//   store saved                the settings store saved pending changes by itself
//   host call <method>         the game called the host (see HostBridge)
//   screenshot <path>          a screenshot was written
// Off by default.
class Trace {
public:
    using Sink = std::function<void(const std::string& line)>;

    static void setEnabled(bool enabled);
    static bool isEnabled();
    // Emits "trace: <event>" if enabled (event without the prefix, e.g. "store flushed").
    static void emit(const std::string& event);
    // Replaces stdout with sink (tests); an empty sink restores stdout.
    static void setSink(Sink sink);
};

}  // namespace engine
