// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/Vec2.h"

#include <functional>
#include <string>
#include <vector>

namespace vandrell {

// One coin pattern placed in a level (one object per pattern, not per coin): a grid read from a
// pattern file, its area in world-container points and the coin sprites not yet collected.
//
// Pattern file: line 1 is the scale (a cell is 44 x scale points); every later line is one grid
// row, top row first, numbers separated by single spaces; a non-zero number is a coin. A file
// whose scale is no number above 0, or whose grid is larger than kMaxRows x kMaxColumns, is
// refused with a warning naming it: it gives no coins, like a missing file. So is a file larger
// than kMaxFileBytes, before it is read.
//
// Reference counted. Main thread only. The sprites belong to the parent given to show(); the
// pattern keeps a reference to each until it is collected.
class Coin : public engine::Ref {
public:
    // Side of one grid cell at scale 1, in points.
    static constexpr float kCellSize = 44.0f;
    // z-order of the coin sprites in their parent.
    static constexpr int kCoinZOrder = 10;
    // Largest grid a pattern file may hold (the game's own are at most 6 x 7).
    static constexpr size_t kMaxRows = 32;
    static constexpr size_t kMaxColumns = 32;
    // Largest pattern file read: such a grid with long numbers; a larger one is refused unread.
    static constexpr size_t kMaxFileBytes = 64u << 10;

    // A new pattern read from fileName (resolved through the file utility). The caller holds
    // the one reference. Never null: a missing or empty file logs an error naming it and gives
    // a pattern with no rows and no coins.
    static Coin* createWithFileName(const std::string& fileName);

    // Replaces the scale and rows with those read from fileName.
    void loadData(const std::string& fileName);

    // Sets the area's lower left corner to point and its size from the grid. With create true
    // and no sprites yet, adds one "icon_coin_small.png" sprite per coin to parent at z 10,
    // centred in its cell (row 0 at the top). parent may be null only when create is false.
    void show(bool create, engine::Node* parent, const engine::Vec2& point);

    // Collects every coin whose box (position and content size, centred) overlaps rect,
    // touching edges included, from the last sprite to the first: plays
    // "sound/coin_collect.mp3" once per coin and removes its sprite with cleanup. point is
    // unused. Returns the number collected. collected (may be empty) is told where each coin
    // was, in its parent's coordinates, just before it goes.
    using Collected = std::function<void(const engine::Vec2&)>;
    int checkWithPoint(const engine::Vec2& point, const engine::Rect& rect,
                       const Collected& collected = {});

    // Magnet step toward target. Until attracted, tests whether target lies in the area grown
    // by its own width left and right and its own height below and above (edges included);
    // once attracted (it stays so) every coin moves 4 points straight toward target, whatever
    // the direction; a coin nearer than that lands on target. Returns whether the pattern is
    // attracted.
    bool moveToPoint(const engine::Vec2& target);

    const engine::Rect& getArea() const { return area_; }
    bool isAttracted() const { return attracted_; }
    // True while some coin is left to collect.
    bool hasSprites() const { return !sprites_.empty(); }
    float getScale() const { return scale_; }
    // Grid rows as read, row 0 at the top.
    const std::vector<std::vector<int>>& getRows() const { return rows_; }
    // Coins not yet collected, in creation order.
    const std::vector<engine::RefPtr<engine::Sprite>>& getSprites() const { return sprites_; }

protected:
    ~Coin() override = default;

private:
    Coin() = default;
    void createSprites(engine::Node* parent, const engine::Vec2& point, float cell);
    static void stepToward(engine::Sprite* coin, const engine::Vec2& target);
    static void playCollectSound();
    bool readPattern(const std::vector<std::string>& lines, std::string& why);
    static bool readScale(const std::string& line, float& out);
    static int readEntry(const std::string& piece);

    float scale_ = 0.0f;
    std::vector<std::vector<int>> rows_;
    bool attracted_ = false;
    engine::Rect area_;
    std::vector<engine::RefPtr<engine::Sprite>> sprites_;
};

}  // namespace vandrell
