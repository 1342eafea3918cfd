// SPDX-License-Identifier: MIT
// Replaying a script, frame after frame as the director asks: 50,000 taps over 50,000 frames
// against 100 taps over the same frames. Each frame costs what its own commands cost, so the
// ratio stays near 1 (it grew with the script when every frame scanned every command).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "RatioReporter.h"
#include "engine/ScriptedInput.h"

namespace {

constexpr unsigned long kFrames = 50000;

// A tap every frames / taps frames, and one drag across the whole of it.
engine::ScriptedInput script(unsigned long taps) {
    std::string text = "1 drag 10 10 500 500 " + std::to_string(kFrames - 1) + "\n";
    for (unsigned long i = 0; i < taps; ++i) {
        text += std::to_string(1 + i * (kFrames / taps)) + " tap 568 320\n";
    }
    engine::ScriptedInput parsed;
    std::string error;
    parsed.parse(text, error);
    return parsed;
}

void replay(benchmark::State& state, unsigned long taps) {
    const engine::ScriptedInput input = script(taps);
    std::vector<engine::InputEvent> events;
    for (auto _ : state) {
        for (unsigned long frame = 1; frame <= kFrames; ++frame) {
            events.clear();
            input.eventsForFrame(frame, events);
            benchmark::DoNotOptimize(input.screenshotsForFrame(frame));
        }
        benchmark::DoNotOptimize(events.data());
    }
}

void ReplayLong(benchmark::State& state) { replay(state, kFrames); }
void ReplayShort(benchmark::State& state) { replay(state, 100); }

}  // namespace

BENCHMARK(ReplayLong)->Unit(benchmark::kMillisecond);
BENCHMARK(ReplayShort)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runWithRatios(argc, argv, {{"ReplayLong", "ReplayShort"}});
}
