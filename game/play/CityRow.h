// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vandrell {

// One tower of a row in the level file's own fields and units: "posx" in columns of 110
// points, "posy" in rows of 100 points (read only for moving towers).
struct RowTower {
    int type = 0;
    double posx = 0.0;
    double posy = 0.0;

    bool operator==(const RowTower& other) const {
        return type == other.type && posx == other.posx && posy == other.posy;
    }
};

// A coin pattern a row places itself: "coin_1" ... "coin_6" (pattern 1 to 6), its lower
// left corner at posx columns of 110 points and posy rows of 100 points, in both copies of
// the row.
struct RowCoins {
    int pattern = 1;
    double posx = 0.0;
    double posy = 0.0;

    bool operator==(const RowCoins& other) const {
        return pattern == other.pattern && posx == other.posx && posy == other.posy;
    }
};

// A city's row as the editor, the generator and the saved files hold it: the towers in the
// order of their posx, and the finish apart (the level file's last entry, type 13). Its coin
// patterns, when it has any, take the place of those a run lays out from its seed.
struct CityRow {
    std::string name;
    std::vector<RowTower> towers;
    double finishX = 0.0;
    std::vector<RowCoins> coins;

    bool operator==(const CityRow& other) const {
        return name == other.name && sameRow(other);
    }
    // The same towers, finish and coins, whatever the name.
    bool sameRow(const CityRow& other) const {
        return towers == other.towers && finishX == other.finishX && coins == other.coins;
    }
    // Stable across runs and machines (FNV-1a over the towers, the finish and the coins, a
    // row without coins as before there were any): names the saved file and the best-time
    // key, and seeds the pilot's aim in a check.
    uint64_t fingerprint() const;
    // Puts the towers in posx order (stable: towers at one x keep their order).
    void sortTowers();
};

}  // namespace vandrell
