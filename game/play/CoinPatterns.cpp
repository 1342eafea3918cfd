// SPDX-License-Identifier: MIT
#include "play/CoinPatterns.h"

#include "base/Common.h"

#include "engine/UserDefault.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

namespace vandrell {

namespace {

// Where the patterns go along the level: x = table x * (110 + 100 r2), y = table y * 110 + 80 r3.
constexpr float kTableX[CoinPatterns::kPlacementCount] = {1, 15, 30, 45, 60, 70,
                                                          80, 90, 100, 17, 35};
constexpr float kTableY[CoinPatterns::kPlacementCount] = {8, 10, 9, 11, 7, 8, 9, 10, 7, 2, 9};
constexpr int kPatternFiles = 6;

// "coin_1" ... "coin_6" for a fraction from 0 to 1. A single-precision fraction can round up
// to exactly 1, which would name a seventh file: it picks the last one instead.
std::string patternFile(float r1) {
    int n = std::clamp(static_cast<int>(1 + kPatternFiles * r1), 1, kPatternFiles);
    return "coin_" + std::to_string(n);
}

// a + b without overflowing an int (a balance read from a tampered store may sit at the top).
int addSaturated(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

engine::Rect headBox(const engine::Node& head) {
    const engine::Vec2& h = head.getPosition();
    const engine::Size& s = head.getContentSize();
    return engine::Rect(h.x - s.width / 2, h.y - s.height / 2, s.width, s.height);
}

}  // namespace

void CoinPatterns::randomCoinInfo(CoinPatternList& patterns, engine::Node* container,
                                  float finishX, const Draw& draw) {
    for (int i = 0; i < kPlacementCount; ++i) {
        engine::RefPtr<Coin> pattern =
            engine::adopt(Coin::createWithFileName(patternFile(draw())));
        patterns.push_back(pattern);
        float x = kTableX[i] * (110 + 100 * draw());
        if (x > finishX) return;
        float y = kTableY[i] * 110 + 80 * draw();
        pattern->show(true, container, engine::Vec2(x, y));
        patterns.push_back(pattern);
    }
}

void CoinPatterns::placeGiven(CoinPatternList& patterns, engine::Node* container,
                              const std::vector<Placed>& placed) {
    for (const Placed& p : placed) {
        const int n = std::clamp(p.pattern, 1, kPatternFiles);
        engine::RefPtr<Coin> pattern =
            engine::adopt(Coin::createWithFileName("coin_" + std::to_string(n)));
        pattern->show(true, container, p.at);
        patterns.push_back(pattern);
        patterns.push_back(pattern);
    }
}

int CoinPatterns::checkCoin(CoinPatternList& patterns, const engine::Node& head, bool magnet,
                            int coinValue, CoinTally& tally,
                            const std::function<void()>& afterEach,
                            const Coin::Collected& collected) {
    int total = 0;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Storing the balance the store already holds changes nothing; most entries pay nothing.
    std::optional<int> stored;
    for (size_t i = patterns.size(); i-- > 0;) {
        Coin& pattern = *patterns[i];
        int n = collect(pattern, head, magnet, collected);
        total += n;
        int value = static_cast<int>(std::min<long long>(
            static_cast<long long>(n) * coinValue, static_cast<long long>(INT_MAX)));
        tally.balance = addSaturated(tally.balance, value);
        tally.runCoins = addSaturated(tally.runCoins, value);
        if (!pattern.hasSprites()) {
            patterns.erase(patterns.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (stored != tally.balance) {
            store->setIntegerForKey(Common::kCoin, tally.balance);
            stored = tally.balance;
        }
        if (afterEach) afterEach();
    }
    return total;
}

// One entry's check: the magnet's pull and grown box, or the plain head box.
int CoinPatterns::collect(Coin& pattern, const engine::Node& head, bool magnet,
                          const Coin::Collected& collected) {
    const engine::Vec2& h = head.getPosition();
    engine::Rect box = headBox(head);
    bool attracted = magnet && pattern.moveToPoint(h);
    if (attracted) {
        const engine::Size& s = box.size;
        engine::Rect grown(box.origin.x - s.width / 2, box.origin.y - s.height / 2,
                           2 * s.width, 2 * s.height);
        return pattern.checkWithPoint(h, grown, collected);
    }
    if (!box.intersectsRect(pattern.getArea())) return 0;
    return pattern.checkWithPoint(h, box, collected);
}

}  // namespace vandrell
