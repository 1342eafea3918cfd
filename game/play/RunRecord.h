// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "base/Assists.h"

namespace vandrell {

// What a won run leaves in the store, apart from the coins. recordBestTime is the one place
// a run's time becomes a level's best: whatever keeps a best run (its taps, to race it again)
// keeps it exactly when recordBestTime says so, and so never keeps an assisted one.
class RunRecord {
public:
    RunRecord() = delete;

    // Stores seconds (truncated) under bestKey (a level's, or a player's city's) when no
    // assist was on and it is strictly shorter than the stored one (none reads as a day).
    // True when it was stored.
    static bool recordBestTime(const std::string& bestKey, float seconds, const Assists& assists);
    // The next level opens (never closes); a win with assists is marked as such for the
    // level select.
    static void recordWin(int level, const Assists& assists);
    // The level was finished, but only ever with assists: no best time, an assisted win.
    static bool finishedOnlyWithAssists(int level);
};

}  // namespace vandrell
