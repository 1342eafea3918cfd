// SPDX-License-Identifier: MIT
#pragma once

#include "play/Coin.h"
#include "play/GameRandom.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <functional>
#include <vector>

namespace vandrell {

// The gameplay scene's coin patterns, in list order. A placed pattern stands in it twice, so
// every per-frame step runs twice per frame for it.
using CoinPatternList = std::vector<engine::RefPtr<Coin>>;

// What collecting coins changes on the scene: the player's balance and the run's coins.
struct CoinTally {
    int balance = 0;
    int runCoins = 0;
};

// Placement and collection of a level's coin patterns, kept apart from the scene so that they
// can be driven and tested without one. Static functions only. Main thread only.
class CoinPatterns {
public:
    // Number of entries in the placement table.
    static constexpr int kPlacementCount = 11;
    // A random fraction from 0 to 1; the game's generator unless a test scripts the draws.
    using Draw = std::function<float()>;

    CoinPatterns() = delete;

    // Builds the level's patterns once, after the towers and the finish marker. For each table
    // entry draws three fractions in order: r1 picks "coin_1" ... "coin_6" (the pattern is
    // appended to patterns), r2 gives x; when x lies beyond finishX (the finish marker's x)
    // placement stops there, leaving that pattern in the list unplaced and drawing no more;
    // otherwise r3 gives y, the pattern's coins are added to container and the pattern is
    // appended a second time. container must not be null.
    static void randomCoinInfo(CoinPatternList& patterns, engine::Node* container,
                               float finishX, const Draw& draw = GameRandom::fraction);

    // A pattern a row places itself: "coin_<pattern>" with its lower left corner at `at`.
    struct Placed {
        int pattern = 1;
        engine::Vec2 at;
    };
    // Builds the patterns a row gives in place of the seed's (no random draws), each standing
    // in the list twice as randomCoinInfo's placed ones do. container must not be null.
    static void placeGiven(CoinPatternList& patterns, engine::Node* container,
                           const std::vector<Placed>& placed);

    // One frame of coin collection by the head sprite (its position and content size give the
    // head box), visiting patterns from the last to the first. With magnet on, an attracted
    // pattern pulls its coins and is collected with the head box doubled about its centre;
    // otherwise a pattern is collected with the head box when that overlaps its area. Every
    // coin collected adds coinValue (2 with the coin x2 token, else 1) to both counts of
    // tally. An emptied pattern leaves the list. After each entry the balance is stored under
    // "C_COIN" (no flush) and afterEach (may be empty) runs, e.g. to refresh the coin panel.
    // The caller skips this once the run is won or lost. Returns the coins collected.
    // collected (may be empty) is told where each coin was as it goes.
    static int checkCoin(CoinPatternList& patterns, const engine::Node& head, bool magnet,
                         int coinValue, CoinTally& tally, const std::function<void()>& afterEach,
                         const Coin::Collected& collected = {});

private:
    static int collect(Coin& pattern, const engine::Node& head, bool magnet,
                       const Coin::Collected& collected);
};

}  // namespace vandrell
