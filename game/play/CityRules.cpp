// SPDX-License-Identifier: MIT
#include "play/CityRules.h"

#include <cmath>
#include <cstdio>

namespace vandrell {

namespace {

// Shared by the checks below, which each stop at the first broken rule, so a caller gets one code
// and one message even when several rules are broken.
Refusal refuse(Refusal::Code code, const std::string& message) { return Refusal{code, message}; }

// Messages count towers from 1 while indexes count from 0: index 0 reads "tower 1". A negative
// index stands for a tower not yet in the row.
std::string towerName(int index) {
    return index < 0 ? std::string("the new tower") : "tower " + std::to_string(index + 1);
}

// Both ends count as inside. NaN and the infinities lie outside every range.
bool inside(double value, double low, double high) {
    return std::isfinite(value) && value >= low && value <= high;
}

}  // namespace

// "%g" keeps six significant digits, so 12.3456789 shows as 12.3457, and a value a hair past a
// limit can print as the limit itself.
std::string CityRules::number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The type is tested first because the height and gap rules below depend on it. The row is only
// read; storing an accepted tower is left to the caller.
Refusal CityRules::checkPlacement(const CityRow& row, const RowTower& tower, int index) {
    const std::string who = towerName(index);
    if (!isPlaceable(tower.type)) {
        return refuse(Refusal::Code::UnknownType,
                      who + ": type " + std::to_string(tower.type) +
                          " is not a tower a row holds (0 to 5 standing, 7 drifting, 8 sinking)");
    }
    // This must come before the finish and gap tests: a NaN posx makes both of their comparisons
    // false and would pass them.
    if (!inside(tower.posx, kMinX, kMaxX)) {
        return refuse(Refusal::Code::OutOfRange, who + " at " + number(tower.posx) +
                                                     " is outside the row (" + number(kMinX) +
                                                     " to " + number(kMaxX) + ")");
    }
    if (isMoving(tower.type) && !inside(tower.posy, kMinHeight, kMaxHeight)) {
        return refuse(Refusal::Code::HeightOutOfRange,
                      who + " flies at height " + number(tower.posy) + "; it must fly from " +
                          number(kMinHeight) + " to " + number(kMaxHeight));
    }
    // A standing tower may have any posy from 0 up to the moving towers' ceiling, so the default
    // of 0 passes.
    if (isStanding(tower.type) && !inside(tower.posy, 0.0, kMaxHeight)) {
        return refuse(Refusal::Code::HeightOutOfRange,
                      who + ": posy " + number(tower.posy) + " is no height a row holds");
    }
    // A finishX of 0 means no finish is set yet and skips this test. With the finish at 50, a
    // tower at 49 passes and one at 49.5 is refused.
    if (row.finishX > 0.0 && tower.posx > row.finishX - kFinishClear) {
        return refuse(Refusal::Code::PastFinish, who + " at " + number(tower.posx) +
                                                     " stands at or past the finish (" +
                                                     number(row.finishX) + ")");
    }
    // The gap rule holds only between two standing towers; a moving one may share its posx with
    // any other.
    if (!isStanding(tower.type)) return Refusal::none();
    // Compares against the whole list, so the towers need not be sorted. Skipping index keeps a
    // moved tower from clashing with its own old place.
    for (size_t i = 0; i < row.towers.size(); ++i) {
        const RowTower& other = row.towers[i];
        if (int(i) == index || !isStanding(other.type)) continue;
        // With a gap of 2, towers at 10 and 11.5 clash, while 10 and 12 are accepted.
        if (std::fabs(other.posx - tower.posx) < kMinGap) {
            return refuse(Refusal::Code::TooClose,
                          who + " at " + number(tower.posx) + " is too close to tower " +
                              std::to_string(i + 1) + " at " + number(other.posx) +
                              " (standing towers stand at least " + number(kMinGap) + " apart)");
        }
    }
    return Refusal::none();
}

// Takes the finish as an argument, so a new position can be tried before it is stored in the row.
Refusal CityRules::checkFinish(const CityRow& row, double finishX) {
    // Also refuses a finish of 0, the value checkPlacement takes as none set, and a NaN, which the
    // comparisons below would let through.
    if (!inside(finishX, kMinFinishX, kMaxX)) {
        return refuse(Refusal::Code::OutOfRange, "the finish at " + number(finishX) +
                                                     " is outside the row (" +
                                                     number(kMinFinishX) + " to " +
                                                     number(kMaxX) + ")");
    }
    // The same limit as in checkPlacement, seen from the finish's side; it covers moving towers
    // too.
    for (size_t i = 0; i < row.towers.size(); ++i) {
        if (row.towers[i].posx > finishX - kFinishClear) {
            return refuse(Refusal::Code::PastFinish,
                          "tower " + std::to_string(i + 1) + " at " +
                              number(row.towers[i].posx) + " would stand at or past the finish (" +
                              number(finishX) + ")");
        }
    }
    for (size_t i = 0; i < row.coins.size(); ++i) {
        if (row.coins[i].posx > finishX - kFinishClear) {
            return refuse(Refusal::Code::PastFinish,
                          "coins " + std::to_string(i + 1) + " at " +
                              number(row.coins[i].posx) + " would lie at or past the finish (" +
                              number(finishX) + ")");
        }
    }
    return Refusal::none();
}

// The index only words the message: patterns are not compared with each other, so they may
// overlap.
Refusal CityRules::checkCoins(const CityRow& row, const RowCoins& coins, int index) {
    const std::string who =
        index < 0 ? std::string("the new coins") : "coins " + std::to_string(index + 1);
    if (coins.pattern < 1 || coins.pattern > kCoinPatterns) {
        return refuse(Refusal::Code::NotCoins, who + ": pattern " +
                                                   std::to_string(coins.pattern) +
                                                   " is none of 1 to " +
                                                   std::to_string(kCoinPatterns));
    }
    if (!inside(coins.posx, kMinCoinX, kMaxX)) {
        return refuse(Refusal::Code::OutOfRange, who + " at " + number(coins.posx) +
                                                     " lie outside the row (" +
                                                     number(kMinCoinX) + " to " +
                                                     number(kMaxX) + ")");
    }
    if (!inside(coins.posy, kMinCoinHeight, kMaxCoinHeight)) {
        return refuse(Refusal::Code::HeightOutOfRange,
                      who + " at height " + number(coins.posy) + "; coins lie from " +
                          number(kMinCoinHeight) + " to " + number(kMaxCoinHeight));
    }
    // Only the pattern's left edge is measured against the finish, not its width.
    if (row.finishX > 0.0 && coins.posx > row.finishX - kFinishClear) {
        return refuse(Refusal::Code::PastFinish, who + " at " + number(coins.posx) +
                                                     " lie at or past the finish (" +
                                                     number(row.finishX) + ")");
    }
    return Refusal::none();
}

// Printable text only: a name is shown on screen and written into a file.
Refusal CityRules::checkName(const std::string& name) {
    // The length is counted in bytes, so a letter that UTF-8 encodes in two bytes uses up two of
    // the 24.
    if (name.empty() || name.size() > kMaxNameLength) {
        return refuse(Refusal::Code::BadName, "a city's name has 1 to " +
                                                  std::to_string(kMaxNameLength) + " letters");
    }
    // The unsigned type matters: where char is signed, bytes from 0x80 up would be negative, fall
    // below 0x20 and get every non-ASCII UTF-8 name refused.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) {
            return refuse(Refusal::Code::BadName, "a city's name holds no control characters");
        }
    }
    return Refusal::none();
}

Refusal CityRules::checkRow(const CityRow& row) {
    if (Refusal r = checkName(row.name)) return r;
    // Tested before the loop below, whose pairwise gap test grows with the square of the count.
    if (row.towers.size() > size_t(kMaxTowers)) {
        return refuse(Refusal::Code::TooManyTowers,
                      "the row has " + std::to_string(row.towers.size()) + " towers; at most " +
                          std::to_string(kMaxTowers) + " fit");
    }
    // Each tower first, so that a tower far out of the row is called that, not past the finish.
    CityRow open = row;
    // Switches off the finish test in checkPlacement. With a finish of 5 and a tower at 10, the
    // tower passes and checkFinish then reports the finish as out of range.
    open.finishX = 0.0;
    for (size_t i = 0; i < row.towers.size(); ++i) {
        if (Refusal r = checkPlacement(open, row.towers[i], int(i))) return r;
    }
    // Makes up for the finish test left out above. It looks at the coins as well, so a pattern far
    // beyond the row is reported as past the finish.
    if (Refusal r = checkFinish(row, row.finishX)) return r;
    if (row.coins.size() > size_t(kMaxCoins)) {
        return refuse(Refusal::Code::TooManyCoins,
                      "the row has " + std::to_string(row.coins.size()) +
                          " coin patterns; at most " + std::to_string(kMaxCoins) + " fit");
    }
    // Uses the row itself, since its finish has been accepted by now. A NaN posx, which slips
    // through checkFinish, is caught here.
    for (size_t i = 0; i < row.coins.size(); ++i) {
        if (Refusal r = checkCoins(row, row.coins[i], int(i))) return r;
    }
    return Refusal::none();
}

}  // namespace vandrell
