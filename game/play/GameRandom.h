// SPDX-License-Identifier: MIT
#pragma once

namespace vandrell {

// The game's one random generator: the C library's 48-bit generator (srand48 / lrand48).
// Every draw of a run comes from it, in the order the draws happen: the level's towers first,
// then the coin patterns, then the clouds frame by frame. Replays depend on that order, so
// nothing else in the game may draw from lrand48 behind its back.
class GameRandom {
public:
    GameRandom() = delete;

    // Restarts the sequence. The gameplay scene seeds once per run with a number 0 to 19.
    static void seed(long value);

    // Next random fraction r with 0 <= r <= 1: the next lrand48 value in single precision
    // divided by 2^31. The float conversion can round the largest values up to exactly 1.
    static float fraction();

    // A sequence of its own (a ghost's run beside the player's): swapped into the generator
    // for the length of a Scope, so the player's sequence neither sees its draws nor its seed.
    struct State {
        unsigned short x[3] = {0x330e, 0, 0};
    };
    class Scope {
    public:
        explicit Scope(State& own);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        State& own_;
        unsigned short saved_[3];
    };
};

}  // namespace vandrell
