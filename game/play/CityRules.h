// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "play/CityRow.h"

namespace vandrell {

// Why a row, a tower or a file was refused: a code for tests and a line for the player.
struct Refusal {
    enum class Code {
        None,
        Unreadable,     // no such file, or one that cannot be read
        TooLarge,       // the file is larger than a row can be
        NotALevelFile,  // not a property list with a dictionary at its root
        NoRow,          // no row under the key level 1 reads
        NotAList,       // the row is not a list
        TooManyTowers,
        NotATower,      // an entry that is not a dictionary
        MissingField,   // a tower without type or posx
        NotANumber,     // a field that is text, a list, a dictionary or true/false
        OutOfRange,     // posx outside the row's span
        UnknownType,    // a type the row cannot hold (the plane, a type with no picture)
        HeightOutOfRange,
        TooClose,       // two standing towers on one spot
        NoFinish,
        SecondFinish,
        PastFinish,     // a tower at or beyond the finish
        BadName,
        NotCoins,       // the coin list, or an entry of it, is not what a coin pattern is
        TooManyCoins,
    };
    Code code = Code::None;
    std::string message;

    explicit operator bool() const { return code != Code::None; }
    static Refusal none() { return Refusal{}; }
};

// What a row may hold: the ranges the twelve cities use, with some room around them. The
// editor, the importer and the generator all ask here, so a row one of them makes the
// others take.
class CityRules {
public:
    static constexpr int kMaxTowers = 80;        // the longest city has 39
    static constexpr double kMinX = 3.0;         // the figure starts at 3.2 columns
    static constexpr double kMaxX = 200.0;       // the longest city ends at 160
    static constexpr double kMinGap = 2.0;       // between standing towers, as in every city
    static constexpr double kMinHeight = 5.0;    // moving towers fly from 500 points up
    static constexpr double kMaxHeight = 12.0;
    static constexpr double kFinishClear = 1.0;  // towers end at least this far before it
    static constexpr double kMinFinishX = 8.0;
    static constexpr size_t kMaxNameLength = 24;
    // Coin patterns: the files coin_1 to coin_6, as high as the seed's patterns go.
    static constexpr int kCoinPatterns = 6;
    static constexpr int kMaxCoins = 30;         // a run lays out 11 from its seed
    static constexpr double kMinCoinX = 1.0;
    static constexpr double kMinCoinHeight = 2.0;
    static constexpr double kMaxCoinHeight = 13.0;

    static bool isStanding(int type) { return type >= 0 && type <= 5; }
    static bool isMoving(int type) { return type == 7 || type == 8; }
    static bool isPlaceable(int type) { return isStanding(type) || isMoving(type); }

    // Whether tower may stand in row in place of tower index (a move), or as a new one with
    // index -1. The other towers are taken as they are.
    static Refusal checkPlacement(const CityRow& row, const RowTower& tower, int index);
    static Refusal checkFinish(const CityRow& row, double finishX);
    static Refusal checkName(const std::string& name);
    // Whether coins may lie in row in place of pattern index (a move), or as new ones with
    // index -1.
    static Refusal checkCoins(const CityRow& row, const RowCoins& coins, int index);
    // The whole row: every tower, the finish, the coins and the name.
    static Refusal checkRow(const CityRow& row);

    // "%g" of a number, as the messages show it.
    static std::string number(double value);
};

}  // namespace vandrell
