// SPDX-License-Identifier: MIT
#include "pilot/Sight.h"

#include "play/TowerCollision.h"

namespace vandrell {

// Finds the tower a rope thrown at a world point would hold on by testing solid pixels from the
// last tower in level order back to the first.
bool TowerSight::covers(const engine::Vec2& p) const {
    return p.x >= origin.x && p.y >= origin.y && p.x <= origin.x + size.width &&
           p.y <= origin.y + size.height;
}

// The same pixel test as a throw's, so what looks solid holds.
bool TowerSight::solidAt(const engine::Vec2& p) const {
    return covers(p) && TowerCollision::colorAt(image, p - origin).a != 0;
}

int Sight::towerAt(const engine::Vec2& p) const {
    for (size_t i = towers.size(); i-- > 0;) {
        if (towers[i].solidAt(p)) return int(i);
    }
    return -1;
}

bool Sight::holdsOn(const engine::Vec2& p, int tower) const {
    // A tower of -1 asks whether nothing holds at p.
    if (tower < 0 || size_t(tower) >= towers.size()) return towerAt(p) == tower;
    // With five towers and tower 2, indexes 4 and 3 are tested before the loop stops.
    for (size_t i = towers.size(); --i > size_t(tower);) {
        if (towers[i].solidAt(p)) return false;
    }
    return towers[size_t(tower)].solidAt(p);
}

}  // namespace vandrell
