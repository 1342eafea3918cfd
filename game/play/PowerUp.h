// SPDX-License-Identifier: MIT
#pragma once

namespace vandrell {

// The power-ups a run took over from the shop, plus the rebound in progress. The scene fills
// the first four from the stored tokens when it is created and clears the tokens at once, so a
// purchase serves exactly one run.
struct PowerUp {
    bool coinX2 = false;         // "ICOINX2"
    bool magnet = false;         // "IMAGNET"
    bool rebound = false;        // "IREBOUND": a rebound is still available
    bool plane = false;          // "IPLANE": the run starts hanging from the plane
    bool reboundActive = false;  // the rebound flight is under way
};

}  // namespace vandrell
