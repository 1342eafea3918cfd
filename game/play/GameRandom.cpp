// SPDX-License-Identifier: MIT
#include "play/GameRandom.h"

#include <cstdlib>

namespace vandrell {

void GameRandom::seed(long value) {
    srand48(value);
}

float GameRandom::fraction() {
    return static_cast<float>(lrand48()) / 2147483648.0f;
}

}  // namespace vandrell
