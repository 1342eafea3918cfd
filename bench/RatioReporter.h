// SPDX-License-Identifier: MIT
#pragma once

// The one reporter of every benchmark program: the console table, then one line per pair of
// benchmarks giving the measured one's time as a multiple of its baseline's, both measured in
// the same run of the program:
//   ratio NodeTree/200 : BareLoop/200 = 1.84
// With --benchmark_repetitions the ratio is of the two medians (not of the last repetition).
// Benchmarks are named by function and arguments ("NodeTree/200"); min_time, repetitions and
// time settings in the name are ignored, and times in different units are compared in seconds.
// "Name:counter" names a counter of that benchmark holding seconds per iteration: a baseline
// timed inside the very iterations of the measured benchmark.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Pairs of (measured, baseline) names.
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    explicit RatioReporter(Pairs pairs) : pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Iteration) {
                samples_[nameOf(run)].push_back(seconds);
                for (const auto& counter : run.counters) {
                    samples_[nameOf(run) + ":" + counter.first].push_back(counter.second.value);
                }
            } else if (run.aggregate_name == "median") {
                // The only figures when aggregates alone are shown.
                medians_[nameOf(run)] = seconds;
                for (const auto& counter : run.counters) {
                    medians_[nameOf(run) + ":" + counter.first] = counter.second.value;
                }
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& pair : pairs_) {
            const double measured = median(pair.first);
            const double baseline = median(pair.second);
            if (measured <= 0.0 || baseline <= 0.0) continue;  // filtered out or failed
            std::printf("ratio %s : %s = %.2f\n", pair.first.c_str(), pair.second.c_str(),
                        measured / baseline);
        }
        std::fflush(stdout);
    }

private:
    static std::string nameOf(const Run& run) {
        const benchmark::BenchmarkName& name = run.run_name;
        return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
    }

    // Seconds per iteration, the median over repetitions; 0 when the benchmark did not run.
    double median(const std::string& name) const {
        auto given = medians_.find(name);
        if (given != medians_.end()) return given->second;
        auto found = samples_.find(name);
        if (found == samples_.end() || found->second.empty()) return 0.0;
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        const size_t n = times.size();
        return n % 2 == 1 ? times[n / 2] : 0.5 * (times[n / 2 - 1] + times[n / 2]);
    }

    Pairs pairs_;
    std::map<std::string, std::vector<double>> samples_;
    std::map<std::string, double> medians_;
};

// main() of a benchmark program that reports the given ratios.
inline int runWithRatios(int argc, char** argv, RatioReporter::Pairs pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
