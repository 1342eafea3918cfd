// SPDX-License-Identifier: MIT
#include "GameRandom.h"

#include <cstdlib>

// Keeps no state of its own: both calls work on the C library's process-wide generator.
void GameRandom::seed(long value) {
    srand48(value);
}

float GameRandom::fraction() {
    return static_cast<float>(lrand48()) / 2147483648.0f;
}
