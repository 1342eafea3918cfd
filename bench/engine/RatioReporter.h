#pragma once

// Console output plus one line per measured benchmark giving its time as a multiple of a
// baseline benchmark of the same run, e.g. "ratio NodeTree/200 : BareLoop/200 = 1.84".
// Use: pairs of (measured, baseline) name prefixes, then run with this reporter.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // pairs: measured benchmark name -> its baseline's name (full names, args included).
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs)
        : pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& pair : pairs_) {
            auto measured = times_.find(pair.first);
            auto baseline = times_.find(pair.second);
            if (measured == times_.end() || baseline == times_.end() || baseline->second <= 0) {
                continue;  // filtered out
            }
            std::printf("ratio %s : %s = %.2f\n", pair.first.c_str(), pair.second.c_str(),
                        measured->second / baseline->second);
        }
        std::fflush(stdout);
    }

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
    std::map<std::string, double> times_;
};

// main() for a benchmark program reporting the given ratios.
inline int runWithRatios(int argc, char** argv,
                         std::vector<std::pair<std::string, std::string>> pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
