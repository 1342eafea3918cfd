// SPDX-License-Identifier: MIT
// resource_sweep: every resource file deleted, truncated and replaced by garbage in turn, the
// game run on each (see ResourceSweep.h).
//   resource_sweep --vandrell BIN --resources DIR --manifest FILE --script FILE
//                  [--frames N] [--jobs J] [--sample N] [--rotation R]
// Every deletion runs. --sample N runs N of the truncated and garbage cases, a window that
// moves with --rotation (default: the day number, so each day's CI run covers other files);
// without it all of them run. Prints each failure and a line of figures; exits 1 on a failure.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "ResourceSweep.h"

namespace {

using Case = ResourceSweep::Case;
using Damage = ResourceSweep::Damage;

std::vector<Case> chooseCases(const std::vector<std::string>& files, long sample, long rotation,
                              std::string& note) {
    std::vector<Case> cases;
    std::vector<Case> others;
    for (const std::string& file : files) {
        cases.push_back({Damage::Delete, file});
        others.push_back({Damage::Truncate, file});
        others.push_back({Damage::Garbage, file});
    }
    if (sample < 0 || size_t(sample) >= others.size()) {
        cases.insert(cases.end(), others.begin(), others.end());
        note = "all " + std::to_string(others.size()) + " truncated and garbage copies";
        return cases;
    }
    const size_t first = size_t(rotation * sample) % others.size();
    for (long i = 0; i < sample; ++i) cases.push_back(others[(first + size_t(i)) % others.size()]);
    note = std::to_string(sample) + " of " + std::to_string(others.size()) +
           " truncated and garbage copies (rotation " + std::to_string(rotation) + ")";
    return cases;
}

}  // namespace

int main(int argc, char** argv) {
    ResourceSweep::Options options;
    long sample = -1;
    long rotation = long(std::chrono::duration_cast<std::chrono::hours>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count() /
                         24);
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
    options.vandrell = args["--vandrell"];
    options.resources = args["--resources"];
    options.manifest = args["--manifest"];
    options.script = args["--script"];
    if (args.count("--frames")) options.frames = std::atoi(args["--frames"].c_str());
    if (args.count("--jobs")) options.jobs = std::max(1, std::atoi(args["--jobs"].c_str()));
    if (args.count("--sample")) sample = std::atol(args["--sample"].c_str());
    if (args.count("--rotation")) rotation = std::atol(args["--rotation"].c_str());
    if (options.vandrell.empty() || options.resources.empty() || options.manifest.empty() ||
        options.script.empty() || argc % 2 == 0) {
        std::fprintf(stderr,
                     "usage: resource_sweep --vandrell BIN --resources DIR --manifest FILE "
                     "--script FILE [--frames N] [--jobs J] [--sample N] [--rotation R]\n");
        return 2;
    }
    ResourceSweep sweep(options);
    if (sweep.files().empty() || !sweep.baseline()) return 1;
    std::string note;
    std::vector<Case> cases = chooseCases(sweep.files(), sample, rotation, note);
    int failures = 0;
    int accepted = 0;
    for (const ResourceSweep::Outcome& outcome : sweep.run(cases)) {
        accepted += outcome.accepted;
        if (!outcome.failed) continue;
        ++failures;
        std::printf("FAILED %s %s: %s\n", ResourceSweep::damageName(outcome.what.damage),
                    outcome.what.file.c_str(), outcome.why.c_str());
    }
    size_t opened = 0;
    for (const std::string& file : sweep.files()) opened += sweep.opened().count(file);
    std::printf(
        "resource sweep: %zu files (%zu opened by the scripted run), %zu deletions and %s: "
        "%zu runs, %d failures, %d truncations read as whole files\n",
        sweep.files().size(), opened, sweep.files().size(), note.c_str(), cases.size(), failures,
        accepted);
    return failures > 0 ? 1 : 0;
}
