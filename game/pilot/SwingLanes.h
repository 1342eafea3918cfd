// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <cstdint>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "pilot/SwingModel.h"

namespace vandrell {

// SwingModel for four swings at once, in vector lanes (GCC and Clang vectors): every lane does
// exactly the scalar model's arithmetic, operation for operation, so each gives the same bits;
// branches become masks. The processor takes the four square roots and divisions of a step
// in one go.
class SwingLanes {
public:
    typedef float Floats __attribute__((vector_size(16)));
    typedef int32_t Masks __attribute__((vector_size(16)));  // all bits set where true
    static constexpr int kCount = 4;

    // Hands and their speeds, lane by lane.
    struct States {
        Floats x, y, vx, vy;
    };

    static Floats splat(float f) { return Floats{f, f, f, f}; }
    static bool any(Masks m) { return (m[0] | m[1] | m[2] | m[3]) != 0; }

    static Floats sqrt(Floats f) {
#if defined(__SSE__)
        return _mm_sqrt_ps(f);
#else
        for (int i = 0; i < kCount; ++i) f[i] = std::sqrt(f[i]);
        return f;
#endif
    }

    // SwingModel::timeToHeight.
    static Floats timeToHeight(const States& s, float y) {
        const float a = 0.5f * SwingModel::kFallGravity;
        const Floats disc = s.vy * s.vy + splat(4.0f * a) * (s.y - splat(y));
        const Floats t = (s.vy + sqrt(disc)) / splat(2.0f * a);
        return disc < splat(0.0f) ? splat(-1.0f) : t;
    }

    // SwingModel::swingStep, each lane on its own anchor and rope.
    static void swingStep(States& s, Floats ax, Floats ay, Floats length, float dt) {
        const Floats step = splat(dt);
        const Masks left = s.x < ax;
        s.vy = s.vy - (left ? splat(SwingModel::kSwingInGravity)
                            : splat(SwingModel::kSwingOutGravity)) * step;
        Floats ox = s.x - ax;
        Floats oy = s.y - ay;
        const Floats r = sqrt(ox * ox + oy * oy);
        const Floats inverse = splat(1.0f) / r;
        const Floats ux = ox * inverse;
        const Floats uy = oy * inverse;
        const Floats stretch = s.vx * ux + s.vy * uy;
        const Masks pulled = (r > splat(0.0f)) & (r >= length) & (stretch > splat(0.0f));
        s.vx = pulled ? s.vx - ux * stretch : s.vx;
        s.vy = pulled ? s.vy - uy * stretch : s.vy;
        s.x = s.x + s.vx * step;
        s.y = s.y + s.vy * step;
        ox = s.x - ax;
        oy = s.y - ay;
        const Floats after = sqrt(ox * ox + oy * oy);
        const Floats back = length / after;
        const Masks over = after > length;
        s.x = over ? ax + ox * back : s.x;
        s.y = over ? ay + oy * back : s.y;
    }
};

}  // namespace vandrell
