// SPDX-License-Identifier: MIT
#include "screens/LevelSelectCell.h"

#include <string>

#include "base/Common.h"
#include "play/RunRecord.h"
#include "base/TextPlate.h"
#include "engine/Color4B.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"

namespace vandrell {

namespace {

const char* const kFont = "icielpanton-light.otf";
constexpr float kFontSize = 25.0f;
const engine::Color4B kTextColor(77, 106, 134, 255);
const engine::Color4B kNameOutline(255, 255, 0, 255);
// A light rim, as on the plate beneath it: the old brown one was as dark as the letters.
const engine::Color4B kBestTimeOutline(255, 244, 224, 255);
// Read when the level has never been won.
constexpr int kNoBest = -1;

// The label starts empty; updateDesign supplies the text. It is centred across the tile, at x =
// 140 for a side of 280, and only its height and outline colour vary.
engine::Label* addLabel(engine::Node* parent, const engine::Color4B& outline, float y) {
    engine::Label* label = engine::Label::createWithTTF("", kFont, kFontSize);
    label->setTextColor(kTextColor);
    label->enableOutline(outline, 1);
    label->setPosition(0.5f * LevelSelectCell::kSize, y);
    parent->addChild(label, 0);
    return label;
}

}  // namespace

LevelSelectCell* LevelSelectCell::create(int level) {
    // A lambda is used here because the initialiser needs the level as an argument.
    return engine::autoreleased(new LevelSelectCell(), [&](LevelSelectCell* cell) {
        return cell->initWithLevel(level);
    });
}

bool LevelSelectCell::initWithLevel(int level) {
    if (!engine::TableViewCell::init()) return false;
    setContentSize(engine::Size(kSize, kSize));
    // The children must exist before setLevel, which uses the lock, picture and labels without
    // testing for null.
    addDesign();
    setLevel(level);
    return true;
}

// Equal z-orders draw in the order added: frame over picture, labels over the frame; the lock
// lies over everything.
void LevelSelectCell::addDesign() {
    engine::Vec2 centre(0.5f * kSize, 0.5f * kSize);
    levelImage = Common::addSprite(this, "level_1.png", centre, 0);
    highlight = Common::addSprite(this, "level_select.png", centre, 0);
    highlight->setVisible(false);
    nameLabel = addLabel(this, kNameOutline, 0.75f * kSize);
    bestTimeLabel = addLabel(this, kBestTimeOutline, 0.25f * kSize);
    lock = Common::addSprite(this, "lock.png", centre, 10);
    lock->setVisible(false);
}

void LevelSelectCell::setLevel(int newLevel) {
    level = newLevel;
    int open = engine::UserDefault::getInstance()->getIntegerForKey(Common::kLevelOpen, 1);
    // The highest open level is itself playable: with 3 stored, level 3 has no lock and level 4
    // has one. With nothing stored, only level 1 is open.
    lock->setVisible(open < level);
    updateDesign();
}

void LevelSelectCell::updateDesign() {
    std::string file = "level_" + std::to_string(level) + ".png";
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file);
    levelImage->setSpriteFrame(engine::SpriteFrame::createWithTexture(
        texture, engine::Rect(0.0f, 0.0f, kPictureSize, kPictureSize)));
    nameLabel->setString(Common::levelName(level));
    TextPlate::fit(nameLabel);
    int best = engine::UserDefault::getInstance()->getIntegerForKey(Common::levelBestKey(level),
                                                                    kNoBest);
    bestTimeLabel->setVisible(best != kNoBest);
    if (best != kNoBest) bestTimeLabel->setString("Best Time: " + std::to_string(best));
    showAssistedWin(RunRecord::finishedOnlyWithAssists(level));
    TextPlate::fit(bestTimeLabel);
}

// Made the first time a tile shows such a city, so tiles without one are as they were.
void LevelSelectCell::showAssistedWin(bool on) {
    if (on && !assistMark) {
        assistMark = engine::Sprite::create("assist_mark.png");
        assistMark->setPosition(0.5f * kSize, 0.38f * kSize);
        addChild(assistMark, 0);
    }
    if (assistMark) assistMark->setVisible(on);
    if (!on) return;
    bestTimeLabel->setVisible(true);
    bestTimeLabel->setString("Finished with assists");
}

void LevelSelectCell::select(bool on) { highlight->setVisible(on); }

// The frame's visibility is the only record of the highlight; no separate flag has to be kept in
// step.
bool LevelSelectCell::isSelect() const { return highlight->isVisible(); }

}  // namespace vandrell
