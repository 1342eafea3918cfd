// SPDX-License-Identifier: MIT
#include "play/GameRandom.h"

#include <cstdlib>

namespace vandrell {

// Keeps no state of its own: both calls work on the C library's process-wide generator.
void GameRandom::seed(long value) {
    srand48(value);
}

float GameRandom::fraction() {
    return static_cast<float>(lrand48()) / 2147483648.0f;
}

// seed48 hands back the state it replaces. It also resets the multiplier and the increment,
// which only lcong48 changes, and nothing calls that.
GameRandom::Scope::Scope(State& own) : own_(own) {
    const unsigned short* previous = seed48(own_.x);
    for (int i = 0; i < 3; ++i) saved_[i] = previous[i];
}

GameRandom::Scope::~Scope() {
    const unsigned short* ownNow = seed48(saved_);
    for (int i = 0; i < 3; ++i) own_.x[i] = ownNow[i];
}

}  // namespace vandrell
