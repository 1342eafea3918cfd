// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "play/CityRow.h"

namespace vandrell {

// Lays out a new row from a seed, within the ranges the twelve cities use: standing towers
// 2 to 5 columns apart, now and then a drifting or sinking one between them at a height of 8
// to 10, the finish 3 columns after the last tower. The same seed gives the same row on every
// machine (its own generator, no library distribution). Whether the row can be crossed is
// the pilot's to say.
class CityGenerator {
public:
    static constexpr int kMinStanding = 12;
    static constexpr int kMaxStanding = 20;

    static CityRow generate(uint64_t seed);
};

}  // namespace vandrell
