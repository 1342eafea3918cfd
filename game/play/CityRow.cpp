// SPDX-License-Identifier: MIT
#include "play/CityRow.h"

#include <algorithm>
#include <cstring>

namespace vandrell {

namespace {

// Reduces a row to a 64-bit number by mixing its values in byte by byte, and sorts towers by posx.
constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

void mix(uint64_t& hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kFnvPrime;
}

// Doubles by value, so +0 and -0 (equal rows) hash alike.
void mixNumber(uint64_t& hash, double value) {
    if (value == 0.0) value = 0.0;
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    mix(hash, &bits, sizeof bits);
}

}  // namespace

// File names and best-time keys come from this value, so changing the fields, their order or their
// width would cut saved times off from their rows.
uint64_t CityRow::fingerprint() const {
    uint64_t hash = kFnvOffset;
    for (const RowTower& tower : towers) {
        const int64_t type = tower.type;
        mix(hash, &type, sizeof type);
        mixNumber(hash, tower.posx);
        mixNumber(hash, tower.posy);
    }
    mixNumber(hash, finishX);
    for (const RowCoins& coins : this->coins) {
        const int64_t pattern = coins.pattern;
        mix(hash, &pattern, sizeof pattern);
        mixNumber(hash, coins.posx);
        mixNumber(hash, coins.posy);
    }
    return hash;
}

// Towers at equal posx keep their order, which makes the result, and so the fingerprint,
// repeatable for the same input.
void CityRow::sortTowers() {
    std::stable_sort(towers.begin(), towers.end(),
                     [](const RowTower& a, const RowTower& b) { return a.posx < b.posx; });
}

}  // namespace vandrell
