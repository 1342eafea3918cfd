// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// A small seeded generator for the art: the same seed draws the same city on every build.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 1013904223u) {
        if (state_ == 0) state_ = 1;  // xorshift never leaves zero
    }

    // A fraction from 0 up to 1.
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return (state_ & 0xffffff) / double(0x1000000);
    }
    // A number from lo up to hi.
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }
    // An integer from lo to hi, both included.
    int between(int lo, int hi) { return lo + int(next() * (hi - lo + 1)); }
    bool chance(double p) { return next() < p; }

private:
    std::uint32_t state_;
};
