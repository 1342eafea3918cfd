// SPDX-License-Identifier: MIT
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {
// Formats printf-style messages and sends them to a sink, or to stderr when none is set. debug,
// info, warning and error turn their arguments into a string and pass it to write, which drops
// levels below the minimum. Sink and level are function-local statics, so they are ready even if
// the constructor of another static object logs.
Log::Sink& sink() {
    static Log::Sink s;
    return s;
}
LogLevel& minLevel() {
    static LogLevel level = LogLevel::Debug;
    return level;
}
std::string format(const char* fmt, va_list args) {
    va_list copy;
    // The measuring call uses up the list it is given, so it gets a copy and args stays fresh for
    // the second call.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return std::string();
    // One extra byte holds the terminating zero: for "abc", n is 3 and the buffer 4.
    std::vector<char> buffer(static_cast<size_t>(n) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
    return std::string(buffer.data(), static_cast<size_t>(n));
}
}  // namespace

void Log::write(LogLevel level, const std::string& message) {
    if (level < minLevel()) return;
    if (sink()) {
        sink()(level, message);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", levelName(level), message.c_str());
}

// A macro and not a function, because va_start has to run inside the variadic function itself.
#define ENGINE_LOG_AT(level)            \
    va_list args;                       \
    va_start(args, fmt);                \
    std::string text = format(fmt, args); \
    va_end(args);                       \
    write(level, text)

void Log::debug(const char* fmt, ...) { ENGINE_LOG_AT(LogLevel::Debug); }
void Log::info(const char* fmt, ...) { ENGINE_LOG_AT(LogLevel::Info); }
void Log::warning(const char* fmt, ...) { ENGINE_LOG_AT(LogLevel::Warning); }
void Log::error(const char* fmt, ...) { ENGINE_LOG_AT(LogLevel::Error); }

#undef ENGINE_LOG_AT

void Log::setSink(Sink s) { sink() = std::move(s); }
void Log::setMinLevel(LogLevel level) { minLevel() = level; }
LogLevel Log::getMinLevel() { return minLevel(); }

const char* Log::levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace engine
