// SPDX-License-Identifier: MIT
#include "play/LevelLayout.h"

#include "play/GameRandom.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <cmath>
#include <limits>

namespace vandrell {

namespace {

// Turns one level's row of entries into a finished list of Tree records. load reads the file and
// passes it to build, which finds the row by key and gives it to layRow; layRow places the entries
// and then calls appendSecondCopy and appendFinish itself. That order matters, because the finish
// must stay out of the list while the row is being copied. A failed check returns through failure,
// which logs the message and gives a fresh layout holding just the error.
constexpr float kGroundY = 20.0f;       // standing towers and the finish stand on this line
constexpr float kSecondCopyY = 700.0f;  // moving objects of the second copy fly this high
constexpr float kMarkerLead = 300.0f;   // the marker stands this far left of the finish

// A number of an entry as the file gives it; text is read like strtod, and anything that is
// no number (missing, "abc", nan, inf) reads 0.
double readNumber(const engine::ValueMap& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end()) return 0.0;
    const double value = it->second.asDouble();
    return std::isfinite(value) ? value : 0.0;
}

// The type truncated toward zero, kept inside int's range.
int truncateType(double t) {
    // The limits are tested before the cast because converting a double outside int's range is
    // undefined behaviour.
    if (t >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (t <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

// Type of an entry; about one sinking object in three plays as a drifting one.
double drawType(double t) {
    // The left test comes first, so a random number is drawn only for a sinking entry and other
    // types leave the sequence untouched. A fraction of 0.2 gives 0.6 and the entry drifts; 0.5
    // gives 1.5 and it stays sinking.
    if (t == kTreeSinking && 3.0f * GameRandom::fraction() < 1.0f) return kTreeDrifting;
    return t;
}

std::unique_ptr<Tree> makeTree(float x, float y, int type) {
    auto tree = std::make_unique<Tree>();
    // position moves during the run while origin keeps the starting place, which a released
    // sinking tower climbs back to.
    tree->position = tree->origin = engine::Vec2(x, y);
    tree->type = type;
    return tree;
}

}  // namespace

std::string LevelLayout::keyForLevel(int level) {
    // Levels above 10 share one row: 10 reads "level_11", while 11 and 25 both read "level_12".
    const int n = level > 10 ? 11 : level;
    return "level_" + std::to_string(n + 1);
}

LevelLayout LevelLayout::load(int level) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(kFileName)) {
        return failure(std::string("level file \"") + kFileName + "\" not found");
    }
    const engine::ValueMap levelFile = files->getValueMapFromFile(kFileName);
    if (levelFile.empty()) {
        return failure(std::string("level file \"") + kFileName + "\" is empty or malformed");
    }
    return build(levelFile, level);
}

LevelLayout LevelLayout::build(const engine::ValueMap& levelFile, int level) {
    const std::string key = keyForLevel(level);
    auto it = levelFile.find(key);
    if (it == levelFile.end()) {
        return failure(std::string("level file \"") + kFileName + "\" has no key \"" + key +
                       "\" (level " + std::to_string(level) + ")");
    }
    if (it->second.getType() != engine::Value::Type::Vector) {
        return failure(std::string("level file \"") + kFileName + "\": \"" + key +
                       "\" is not a list of towers");
    }
    LevelLayout layout;
    if (!layout.layRow(it->second.asValueVector(), key)) {
        return failure(std::string("level file \"") + kFileName + "\": \"" + key +
                       "\" has no finish entry (type 13)");
    }
    layout.valid_ = true;
    return layout;
}

engine::Sprite* LevelLayout::addFinishMarker(engine::Node* container) const {
    if (!valid_ || !container) return nullptr;
    engine::Sprite* marker = engine::Sprite::create(kFinishMarkerImage);
    if (!marker) return nullptr;
    marker->setPosition(finishMarker_);
    container->addChild(marker, kFinishMarkerZOrder);
    return marker;
}

LevelLayout LevelLayout::failure(const std::string& message) {
    engine::Log::error("%s", message.c_str());
    LevelLayout layout;
    layout.error_ = message;
    return layout;
}

bool LevelLayout::layRow(const engine::ValueVector& row, const std::string& key) {
    std::unique_ptr<Tree> finish;
    float lastX = 0.0f;
    for (size_t i = 0; i < row.size(); ++i) {
        if (row[i].getType() != engine::Value::Type::Map) {
            engine::Log::warning("level file \"%s\": entry %zu of \"%s\" is not a tower, skipped",
                                 kFileName, i, key.c_str());
            continue;
        }
        const engine::ValueMap& entry = row[i].asValueMap();
        // Drawn once per entry; the second copy reuses the stored type, so a tower and its copy
        // move alike.
        const double t = drawType(readNumber(entry, "type"));
        const float x = static_cast<float>(readNumber(entry, "posx") * kColumnWidth);
        // The finish and types below kTreePlane ignore "posy"; for the others a "posy" of 3 gives
        // a height of 300.
        const bool stands = t < kTreePlane || t == kTreeFinish;
        const float y = stands ? kGroundY : static_cast<float>(readNumber(entry, "posy") * kRowHeight);
        std::unique_ptr<Tree> tree = makeTree(x, y, truncateType(t));
        if (t == kTreeFinish) {
            finish = std::move(tree);  // a later finish replaces an earlier one
        } else {
            trees_.push_back(std::move(tree));
        }
        // Follows file order and includes the finish, so the shift depends on the last entry read,
        // not on the largest x.
        lastX = x;
    }
    if (!finish) {
        trees_.clear();
        return false;
    }
    // With a last "posx" of 30, lastX is 3300 and the shift 3010, so a tower at 550 gets its copy
    // at 3560.
    appendSecondCopy(lastX - kCopyOverlap);
    appendFinish(std::move(finish));
    return true;
}

void LevelLayout::appendSecondCopy(float shift) {
    // The count is fixed before the loop because push_back grows the same list; testing against
    // the live size would never end.
    const size_t count = trees_.size();
    for (size_t i = 0; i < count; ++i) {
        // This refers to the Tree itself, not to its slot in the list, so it stays valid when
        // push_back moves the slots.
        const Tree& first = *trees_[i];
        const float y = first.type >= kTreePlane ? kSecondCopyY : kGroundY;
        trees_.push_back(makeTree(first.position.x + shift, y, first.type));
    }
}

void LevelLayout::appendFinish(std::unique_ptr<Tree> finish) {
    // 2x - 290 is x plus the shift of a row that ends with its finish: 3300 becomes 6310, and the
    // marker then stands at 6010.
    finish->position = engine::Vec2(2.0f * finish->position.x - kCopyOverlap, kGroundY);
    finish->origin = finish->position;
    finishMarker_ = engine::Vec2(finish->position.x - kMarkerLead, kGroundY);
    trees_.push_back(std::move(finish));
}

}  // namespace vandrell
