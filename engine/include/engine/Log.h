// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// Log lines on stderr as "[level] message"; tests install a sink to capture them.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    // Writes one line at level (dropped below the minimum level).
    static void write(LogLevel level, const std::string& message);
    // printf-style shortcuts.
    static void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void error(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Replaces stderr with sink; an empty sink restores stderr.
    static void setSink(Sink sink);
    // Lines below level are dropped (default Debug: everything).
    static void setMinLevel(LogLevel level);
    static LogLevel getMinLevel();
    // "debug", "info", "warning", "error".
    static const char* levelName(LogLevel level);
};

}  // namespace engine
