// SPDX-License-Identifier: MIT
#include "engine/Trace.h"

#include <cstdio>

namespace engine {

namespace {
struct TraceState {
    bool enabled = false;
    Trace::Sink sink;
};
TraceState& state() {
    static TraceState s;
    return s;
}
}  // namespace

void Trace::setEnabled(bool enabled) { state().enabled = enabled; }
bool Trace::isEnabled() { return state().enabled; }

void Trace::emit(const std::string& event) {
    if (!state().enabled) return;
    std::string line = "trace: " + event;
    if (state().sink) {
        state().sink(line);
        return;
    }
    // One line per event, flushed at once so a test reading our stdout sees it in order.
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
}

void Trace::setSink(Sink sink) { state().sink = std::move(sink); }

}  // namespace engine
