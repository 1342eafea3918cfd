// SPDX-License-Identifier: MIT
#pragma once

#include "play/Tree.h"

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Value.h"
#include "engine/Vec2.h"

#include <string>

namespace vandrell {

// The towers of one level, laid out from the level file: the file's row of towers, a second
// copy of it to the right, then the finish tower, and the finish marker's centre.
//
// A level that cannot be laid out (no file, no key for the level, a row without a finish)
// gives an invalid layout with no towers and one logged error: the scene must not start a
// run from it. The level's random draws (the 8-to-7 choice) come from GameRandom, so build
// it before anything else of the run draws.
class LevelLayout {
public:
    static constexpr const char* kFileName = "level.plist";
    static constexpr const char* kFinishMarkerImage = "tower/redarea.png";
    static constexpr int kFinishMarkerZOrder = 4;
    static constexpr float kColumnWidth = 110.0f;  // "posx" unit, points
    static constexpr float kRowHeight = 100.0f;    // "posy" unit, points
    static constexpr float kCopyOverlap = 290.0f;  // the second copy starts this far left of the last x

    // Key of a level in the file: "level_" + (n + 1), n = level, or 11 above 10.
    static std::string keyForLevel(int level);

    // Reads kFileName through the engine's file utility and builds the level's layout.
    static LevelLayout load(int level);
    // Builds the layout of level from an already read level file (its root dictionary).
    static LevelLayout build(const engine::ValueMap& levelFile, int level);

    LevelLayout() = default;
    LevelLayout(LevelLayout&&) = default;
    LevelLayout& operator=(LevelLayout&&) = default;

    // False when the level could not be laid out; getError() then says why.
    bool isValid() const { return valid_; }
    const std::string& getError() const { return error_; }

    // The records in level order, the finish last. Empty when invalid.
    const TreeList& getTrees() const { return trees_; }
    // Hands the records over (to the scene's tower list); the layout keeps none.
    TreeList takeTrees() { return std::move(trees_); }
    // Centre of the finish marker in world-container points.
    const engine::Vec2& getFinishMarkerPosition() const { return finishMarker_; }
    // Makes the finish marker sprite, centred on its position, and adds it to container at
    // kFinishMarkerZOrder. Returns it (owned by container), or null when invalid.
    engine::Sprite* addFinishMarker(engine::Node* container) const;

private:
    static LevelLayout failure(const std::string& message);
    // Step one: the file's row in order; returns false (layout failed) without a finish.
    bool layRow(const engine::ValueVector& row, const std::string& key);
    void appendSecondCopy(float shift);
    void appendFinish(std::unique_ptr<Tree> finish);

    TreeList trees_;
    engine::Vec2 finishMarker_;
    bool valid_ = false;
    std::string error_;
};

}  // namespace vandrell
