// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// The settings store under SIGKILL: writer processes flush one generation of values after
// another into one folder and are killed at random moments; after every kill a fresh store
// reads the folder and must find one whole generation, never older than the last one seen,
// and nothing taken for damaged. The writers keep a level's ghost file too, written after each
// flush: it must always read as one whole generation, never older than the last one seen. With two writers, both run at once on the same folder, as two
// copies of the game would.
class StoreKiller {
public:
    struct Report {
        int cycles = 0;
        int kills = 0;
        int flushesSeen = 0;  // sum of the generations gained over all cycles
        int failures = 0;
        std::string firstFailure;
    };

    // folder must exist and be empty; seed fixes the kill moments.
    StoreKiller(std::string folder, unsigned seed);

    // Runs cycles kill cycles with writers (1 or 2) writer processes each.
    Report run(int cycles, int writers);

private:
    int startWriter(int& readyFd) const;
    bool check(int cycle, Report& report);
    void fail(Report& report, const std::string& what) const;

    std::string folder_;
    unsigned seed_;
    int seen_ = 0;
    int seenGhost_ = 0;
};
