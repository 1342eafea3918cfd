// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop {

// What the player or a test asked for on the command line of `vandrell`.
struct LaunchOptions {
    bool help = false;
    bool version = false;
    std::string resources;   // empty: the root the build wrote
    std::string dataDir;     // empty: the user's data directory
    bool headless = false;
    std::optional<long> frames;
    std::optional<long> seed;
    std::optional<long> level;
    std::string screenshot;
    std::string script;
    bool trace = false;
    bool verbose = false;  // debug lines on standard error too
    bool classic = false;  // runs without the added effects
    std::string scene;
    std::optional<long> monkey;  // random actions to send (see Monkey)
    bool traceHash = false;      // one state hash per frame on standard output
    bool frameTimes = false;     // the frames' logic time, printed at the end (benchmarks)
    bool autoplay = false;   // the pilot plays
    std::string record;      // write the run's input here as a script
    std::string ghost;       // race the ghost in this file
    bool prove = false;      // play levels x seeds with the pilot, print the table
    std::string levels;      // --prove's levels, "A-B" (empty: all)
    std::string seeds;       // --prove's seeds, "A-B" (empty: 0-19)
    bool editor = false;     // start in the level editor
    std::string date;        // the city of the day's date, YYYY-MM-DD (empty: today's)
    std::string importFile;  // a city file to check and add to the player's cities
    std::optional<long> jobs;  // --prove's worker processes (empty: one per core)
    bool noisy = false;      // --prove with a pilot of less precise hands, two runs a seed
    std::string assist;      // the runs' assists, "off" or "aim=R,speed=P,practice" (empty:
                             // the player's; --prove: none)
};

// Parses `vandrell`'s arguments. Pure: reads nothing but the arguments and touches no files.
class CommandLine {
public:
    // Parses args (without the program name). On failure returns false and sets error to one
    // line naming the faulty argument; options then holds what was parsed so far.
    static bool parse(const std::vector<std::string>& args, LaunchOptions& options,
                      std::string& error);

    // The text printed by --help.
    static std::string usage();

private:
    static bool checkProof(const LaunchOptions& options, std::string& error);
};

}  // namespace desktop
