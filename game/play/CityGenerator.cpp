// SPDX-License-Identifier: MIT
#include "play/CityGenerator.h"

#include <string>

namespace vandrell {

namespace {

// splitmix64: small, fast, and the same everywhere.
class Draws {
public:
    explicit Draws(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // A whole number from low to high, both included.
    int between(int low, int high) { return low + int(next() % uint64_t(high - low + 1)); }
    bool chance(int percent) { return between(1, 100) <= percent; }

private:
    uint64_t state_;
};

constexpr double kFirstX = 4.0;
constexpr double kFinishAfter = 3.0;

}  // namespace

CityRow CityGenerator::generate(uint64_t seed) {
    Draws draws(seed);
    CityRow row;
    const int standing = draws.between(kMinStanding, kMaxStanding);
    double x = kFirstX;
    for (int i = 0; i < standing; ++i) {
        if (i > 0) x += 0.5 * draws.between(4, 10);  // 2 to 5 columns on
        row.towers.push_back(RowTower{draws.between(0, 5), x, 0.0});
        // Moving towers only between standing ones, never at the start or the end.
        if (i >= 2 && i + 2 < standing && draws.chance(18)) {
            const int type = draws.chance(50) ? 7 : 8;
            const double at = x + 0.25 * draws.between(0, 9);
            row.towers.push_back(RowTower{type, at, double(draws.between(8, 10))});
        }
    }
    row.sortTowers();
    double last = 0.0;
    for (const RowTower& tower : row.towers) last = tower.posx > last ? tower.posx : last;
    row.finishX = last + kFinishAfter;
    row.name = "New city";
    return row;
}

}  // namespace vandrell
