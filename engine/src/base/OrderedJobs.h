// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Independent jobs run side by side, their results taken in order: work(i) runs for every i
// in [0, count) on helper threads, and take(i) on the calling thread, for i = 0, 1, ... in
// turn, once work(i) has finished. Whatever take does (logging, caching, making textures)
// thus happens in the same order as a plain loop would do it. At most `ahead` jobs past the
// last one taken are started, which bounds the memory their results hold. work must be safe
// to run for different i at once; take may touch anything. With no helpers (or one job) it
// is that plain loop.
class OrderedJobs {
public:
    // Helper threads a run starts at most: with the calling thread (which takes), four cores.
    static constexpr unsigned kMaxHelpers = 3;

    static void run(size_t count, size_t ahead, unsigned helpers,
                    const std::function<void(size_t)>& work,
                    const std::function<void(size_t)>& take);

    // Helpers worth starting on this machine (0 on a single core), at most kMaxHelpers.
    static unsigned helpersForMachine();
};

}  // namespace engine
