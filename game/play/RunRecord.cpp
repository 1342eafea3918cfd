// SPDX-License-Identifier: MIT
#include "play/RunRecord.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Common.h"
#include "engine/UserDefault.h"

namespace vandrell {

namespace {

// Reads and updates the stored results of won runs, where assists keep a time from being recorded
// and mark the win instead.
engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// Truncated toward zero; 0 for what is no finite number.
int wholeSeconds(float value) {
    if (!std::isfinite(value)) return 0;
    // Clamping first keeps the cast inside int's range.
    return int(std::max(-1e9f, std::min(1e9f, value)));
}

}  // namespace

bool RunRecord::recordBestTime(const std::string& key, float seconds, const Assists& assists) {
    if (assists.any()) return false;
    const int best = store()->getIntegerForKey(key, Common::kNoBestTime);
    // Whole seconds are compared, so 59.9 counts as 59 and does not replace a stored 59.
    if (wholeSeconds(seconds) >= best) return false;
    store()->setIntegerForKey(key, wholeSeconds(seconds));
    return true;
}

void RunRecord::recordWin(int level, const Assists& assists) {
    const int next = Common::nextLevel(level);
    // A stored level beyond next is left alone: with 7 stored and next 4, nothing is written.
    if (store()->getIntegerForKey(Common::kLevelOpen, level) <= next) {
        store()->setIntegerForKey(Common::kLevelOpen, next);
    }
    if (assists.any()) store()->setBoolForKey(Assists::assistedWinKey(level), true);
}

bool RunRecord::finishedOnlyWithAssists(int level) {
    return store()->getIntegerForKey(Common::levelBestKey(level), -1) == -1 &&
           store()->getBoolForKey(Assists::assistedWinKey(level), false);
}

}  // namespace vandrell
