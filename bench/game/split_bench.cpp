// SPDX-License-Identifier: MIT
// Splitting text into lines as the coin patterns are read: 100,000 lines by Common::split
// against the same pieces cut by a bare find loop. Linear, the ratio stays near 1 (it grew
// with the text when each piece was erased from the front of the rest).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "RatioReporter.h"
#include "base/Common.h"

using namespace vandrell;

namespace {

const std::string& text() {
    static const std::string lines = [] {
        std::string all;
        for (int i = 0; i < 100000; ++i) all += "1 0 1 0 1\n";
        return all;
    }();
    return lines;
}

void BM_Split(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Common::split(text(), "\n"));
}

void BM_BareFind(benchmark::State& state) {
    const std::string& all = text();
    for (auto _ : state) {
        std::vector<std::string> pieces;
        for (size_t from = 0, at; (at = all.find('\n', from)) != std::string::npos; from = at + 1) {
            pieces.push_back(all.substr(from, at - from));
        }
        benchmark::DoNotOptimize(pieces);
    }
}

}  // namespace

BENCHMARK(BM_Split)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareFind)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runWithRatios(argc, argv, {{"BM_Split", "BM_BareFind"}}); }
