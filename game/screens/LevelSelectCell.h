// SPDX-License-Identifier: MIT
#pragma once

#include "engine/TableViewCell.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace vandrell {

// One tile of the level select: the city's picture and name, its best time once the level has
// been won, a lock while the level is not open, and a highlight frame while touched. The
// table view reuses tiles while scrolling; setLevel makes a reused tile show its new level.
class LevelSelectCell : public engine::TableViewCell {
public:
    // Side of the square tile, points.
    static constexpr float kSize = 280.0f;
    // Side of the city picture taken from each "level_<n>.png", pixels.
    static constexpr float kPictureSize = 242.0f;

    // A tile showing level (1..12), autoreleased, or null on failure.
    static LevelSelectCell* create(int level);

    // Shows level: the lock exactly while "LevelOpen" (default 1) is below it, then
    // updateDesign. The highlight is left as it is.
    void setLevel(int level);
    // Picture, name and best time of the stored level; a level finished only with assists
    // shows the assist mark and says so in place of a time.
    void updateDesign();
    int getLevel() const { return level; }
    // Shows or hides the highlight frame.
    void select(bool on);
    bool isSelect() const;

    engine::Label* getNameLabel() const { return nameLabel; }
    engine::Label* getBestTimeLabel() const { return bestTimeLabel; }
    engine::Sprite* getLock() const { return lock; }
    engine::Sprite* getLevelImage() const { return levelImage; }
    // Null until the tile has shown a level finished only with assists.
    engine::Sprite* getAssistMark() const { return assistMark; }

protected:
    LevelSelectCell() = default;
    bool initWithLevel(int level);

private:
    void addDesign();
    void showAssistedWin(bool on);

    // Children of the tile.
    engine::Label* nameLabel = nullptr;
    engine::Label* bestTimeLabel = nullptr;
    engine::Sprite* lock = nullptr;
    engine::Sprite* levelImage = nullptr;
    engine::Sprite* highlight = nullptr;
    engine::Sprite* assistMark = nullptr;
    int level = 1;
};

}  // namespace vandrell
