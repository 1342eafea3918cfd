// SPDX-License-Identifier: MIT
#include "editor/EditorScene.h"

#include <algorithm>
#include <cmath>

#include "base/Common.h"
#include "base/Navigation.h"
#include "base/RoundRectNode.h"
#include "base/ScreenControls.h"
#include "base/TextPlate.h"
#include "editor/EditorSession.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "play/CityLibrary.h"
#include "play/Coin.h"
#include "play/CityRules.h"

namespace vandrell {

namespace {

// Shows a row of towers, coin patterns and a finish, and lets the player edit it by touch. The
// row, the selection, the scroll and the message live in EditorSession, so they outlast this
// scene; refresh rebuilds the picture from them. onBegan sorts a touch into a Grab, onMoved
// previews a drag by moving nodes alone, and onEnded or press asks the session for the change,
// which it may refuse. Changes to the row must be followed by refresh, because the hit tests match
// sprites to row entries by index.
constexpr float kColumn = 110.0f;  // row points per posx
// Row points per unit of posy, for moving towers and coins: posy 1.5 is 150 points up.
constexpr float kRowHeight = 100.0f;
// Towers that do not move stand at this height, whatever their posy.
constexpr float kStandingY = 20.0f;
// Names the finish's picture and palette item. The finish is not among the row's towers; it has
// its own finishX.
constexpr int kFinishType = 13;
constexpr float kButtonWidth = 88.0f;
constexpr float kButtonHeight = 44.0f;
constexpr float kFirstButtonX = 160.0f;
constexpr float kButtonStep = 97.0f;
constexpr float kPaletteStep = 100.0f;
constexpr float kPaletteSize = 84.0f;
constexpr const char* kFont = "icielpanton-light.otf";
const engine::Color4F kButtonFill(0.23f, 0.63f, 0.85f, 1.0f);
const engine::Color4F kButtonRim(0.18f, 0.5f, 0.68f, 1.0f);

EditorSession& session() { return EditorSession::get(); }

// The nearest multiple of step: 2.37 with step 0.25 is 9.48 steps, rounded to 9, so 2.25. Halfway
// values go away from zero.
double snap(double value, double step) { return std::round(value / step) * step; }

std::string towerImage(int type) { return "tower/" + std::to_string(type) + ".png"; }

engine::Label* makeLabel(const std::string& text, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size,
                                                        engine::TextHAlignment::Center);
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->enableOutline(engine::Color4B(42, 29, 61, 255), 2);
    return label;
}

// w and h are full sizes, and a point on the edge counts as inside.
bool within(const engine::Vec2& p, const engine::Vec2& centre, float w, float h) {
    return std::fabs(p.x - centre.x) <= 0.5f * w && std::fabs(p.y - centre.y) <= 0.5f * h;
}

}  // namespace

engine::Scene* EditorScene::createScene() { return engine::Scene::createWith("editor", create()); }

EditorScene* EditorScene::create() {
    return engine::autoreleased(new EditorScene(), &EditorScene::init);
}

// The order here is the order of the slots on screen. Items must be 0 or more, because onBegan
// uses -1 for nothing armed.
const std::vector<int>& EditorScene::paletteTypes() {
    static const std::vector<int> types = {0, 1, 2, 3, 4, 5, 7, 8, kFinishType, kCoinsItem};
    return types;
}

// Slot 0 is centred at x 70 and slot 9 at 970.
engine::Vec2 EditorScene::paletteItemAt(int slot) {
    return engine::Vec2(70.0f + kPaletteStep * float(slot), kPaletteY);
}

// Each name is at once the text on the button, the key press compares and, by its place in the
// list, the button's position. A renamed button needs the same change in press.
const std::vector<std::string>& EditorScene::buttonNames() {
    static const std::vector<std::string> names = {"Undo", "Redo",  "Delete", "Path", "Up",
                                                   "Down", "Play", "Check",  "Save", "Export"};
    return names;
}

engine::Vec2 EditorScene::buttonAt(const std::string& name) {
    const auto& names = buttonNames();
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return engine::Vec2(0.6f * 72.0f, kButtonY);  // the back button
    // "Path", at index 3, is centred at 160 + 3 * 97 = 451.
    return engine::Vec2(kFirstButtonX + kButtonStep * float(it - names.begin()), kButtonY);
}

bool EditorScene::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    Common::addSprite(this, "m_background.jpg", engine::Vec2(0.5f * win.width, 0.5f * win.height),
                      0);
    view_ = engine::Node::create();
    view_->setScale(kScale);
    addChild(view_, 1);
    marker_ = engine::DrawNode::create();
    // Above the towers, the finish and the coins, which use 1 to 4 in the same node.
    view_->addChild(marker_, 20);
    addPalette();
    addButtons();
    messageLabel_ = makeLabel("", 24);
    messageLabel_->setPosition(0.5f * win.width, 555.0f);
    addChild(messageLabel_, 10);
    checkLabel_ = makeLabel("", 22);
    checkLabel_->setPosition(0.5f * win.width, 522.0f);
    addChild(checkLabel_, 10);
    auto* touches = engine::EventListenerTouchOneByOne::create();
    // A touch taken here does not go on to listeners below the editor.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return onBegan(t); };
    touches->onTouchMoved = [this](engine::Touch* t, engine::Event*) { onMoved(t); };
    touches->onTouchEnded = [this](engine::Touch* t, engine::Event*) { onEnded(t); };
    // A cancelled touch ends like a lifted one; otherwise touching_ would stay set and onBegan
    // would turn down every later touch.
    touches->onTouchCancelled = [this](engine::Touch* t, engine::Event*) { onEnded(t); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
    ScreenControls::onBackKey(this, [] { Navigation::get().openMainMenu(); });
    scheduleUpdate();
    // Comes last, as it uses the labels, the view and the marks made above. It also brings back
    // the session's message and check after a run has replaced the scene.
    refresh();
    return true;
}

// The buttons are plain pictures without touch handling. onBegan tests the same buttonAt
// positions, so picture and touch area move together.
void EditorScene::addButtons() {
    engine::Sprite* back = engine::Sprite::create("icon_back.png");
    back->setPosition(buttonAt("Back"));
    back->setScale(0.75f);
    addChild(back, 10);
    for (const std::string& name : buttonNames()) {
        RoundRectNode* button = RoundRectNode::create(engine::Size(kButtonWidth, kButtonHeight),
                                                      12.0f, 4, kButtonFill, 2.0f, kButtonRim);
        button->setPosition(buttonAt(name));
        addChild(button, 10);
        engine::Label* label = makeLabel(name, 22);
        label->setPosition(buttonAt(name));
        addChild(label, 11);
    }
}

void EditorScene::addPalette() {
    paletteMark_ = engine::DrawNode::create();
    // One below the items, so that the highlight lies behind the armed one.
    addChild(paletteMark_, 9);
    const auto& types = paletteTypes();
    for (size_t i = 0; i < types.size(); ++i) {
        engine::Sprite* item = engine::Sprite::create(
            types[i] == kCoinsItem ? std::string("icon_coin.png") : towerImage(types[i]));
        const engine::Size size = item->getContentSize();
        const float fit = std::max(size.width, size.height);
        // The longer side becomes 84 points: a picture of 168 x 300 is scaled by 0.28 to about 47
        // x 84. A picture without size keeps its scale, which avoids dividing by zero.
        if (fit > 0.0f) item->setScale(kPaletteSize / fit);
        item->setPosition(paletteItemAt(int(i)));
        addChild(item, 10);
    }
}

// The whole view again: few towers, and only on a change.
void EditorScene::refresh() {
    // scroll is in row points, so it is scaled to screen points here; rowPoint undoes the same
    // step.
    view_->setPosition(-session().scroll * kScale, kGroundY);
    showTowers();
    showCoins();
    showMarker();
    paletteMark_->clear();
    const auto& types = paletteTypes();
    // With nothing armed the search finds no slot, and the cleared mark stays empty.
    const auto it = std::find(types.begin(), types.end(), armedType_);
    if (it != types.end()) {
        const engine::Vec2 c = paletteItemAt(int(it - types.begin()));
        // Half of a 94-point square, which leaves 5 points round the 84-point item.
        const float h = 0.5f * (kPaletteSize + 10.0f);
        paletteMark_->drawSolidRect(c - engine::Vec2(h, h), c + engine::Vec2(h, h),
                                    engine::Color4F(1.0f, 0.85f, 0.4f, 0.45f));
    }
    messageLabel_->setString(session().message);
    // Null when the session has no check that goes with the row as it is now.
    const RowCheck::Summary* check = session().checkOfRow();
    checkLabel_->setString(check ? "pilot: " + check->text() : "not checked yet");
    // The lines sit over the row, which scrolls under them: on a plate they read over a tower.
    TextPlate::fit(messageLabel_, TextPlate::kDarkFill, TextPlate::kDarkEdge);
    TextPlate::fit(checkLabel_, TextPlate::kDarkFill, TextPlate::kDarkEdge);
}

void EditorScene::showTowers() {
    // Sprites are made anew in the row's order, so index i here is tower i of the row. towerUnder
    // and the drags depend on that.
    for (engine::Sprite* sprite : towerSprites_) sprite->removeFromParent(true);
    towerSprites_.clear();
    if (finishSprite_) finishSprite_->removeFromParent(true);
    const CityRow& row = session().row();
    for (size_t i = 0; i < row.towers.size(); ++i) {
        const RowTower& t = row.towers[i];
        engine::Sprite* sprite = engine::Sprite::create(towerImage(t.type));
        // The anchor is the middle of the foot, so posx is the tower's centre and y its lower
        // edge.
        sprite->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        const float y = CityRules::isMoving(t.type) ? float(t.posy) * kRowHeight : kStandingY;
        sprite->setPosition(float(t.posx) * kColumn, y);
        if (int(i) == session().selected) sprite->setColor(engine::Color3B(255, 220, 120));
        // Standing towers are at 1, the finish at 2, moving towers at 3 and coins at 4. The hit
        // tests search in the matching order, from the top down.
        view_->addChild(sprite, CityRules::isMoving(t.type) ? 3 : 1);
        towerSprites_.push_back(sprite);
    }
    finishSprite_ = engine::Sprite::create(towerImage(kFinishType));
    finishSprite_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    finishSprite_->setPosition(float(row.finishX) * kColumn, kStandingY);
    view_->addChild(finishSprite_, 2);
}

// Each pattern as a run shows it, in a group of its own at its lower left corner.
void EditorScene::showCoins() {
    for (engine::Node* group : coinGroups_) group->removeFromParent(true);
    coinGroups_.clear();
    const CityRow& row = session().row();
    for (size_t i = 0; i < row.coins.size(); ++i) {
        const RowCoins& c = row.coins[i];
        // The group lets a drag move the whole pattern through one node, and its index is that of
        // the pattern in the row.
        engine::Node* group = engine::Node::create();
        group->setPosition(float(c.posx) * kColumn, float(c.posy) * kRowHeight);
        engine::RefPtr<Coin> pattern =
            engine::adopt(Coin::createWithFileName("coin_" + std::to_string(c.pattern)));
        pattern->show(true, group, engine::Vec2());
        // coinsUnder tests this size, so a touch between two coins of a pattern still hits it.
        group->setContentSize(pattern->getArea().size);
        if (int(i) == session().selectedCoins) {
            for (engine::Node* coin : group->getChildren()) {
                coin->setColor(engine::Color3B(255, 150, 90));
            }
        }
        view_->addChild(group, 4);
        coinGroups_.push_back(group);
    }
}

// A red flag over the tower where most of the checked runs fell.
void EditorScene::showMarker() {
    marker_->clear();
    const RowCheck::Summary* check = session().checkOfRow();
    // Nothing to mark without a check, without a run lost at a tower, or without a worst tower to
    // index.
    if (!check || check->lostThere == 0 || check->worstTower < 0) return;
    const RowTower& t = session().row().towers[size_t(check->worstTower)];
    const float x = float(t.posx) * kColumn;
    const float top = 1300.0f;
    // A triangle pointing down, 80 points wide. For a tower at posx 3 it spans x 290 to 370, with
    // its tip at (330, 1230).
    const engine::Vec2 tip[] = {{x - 40.0f, top}, {x + 40.0f, top}, {x, top - 70.0f}};
    marker_->drawSolidPoly(tip, 3, engine::Color4F(0.81f, 0.15f, 0.21f, 1.0f));
}

// The session keeps the text for the next editor scene. The plate under the label is not refitted
// here; refresh does that.
void EditorScene::say(const std::string& text) {
    session().message = text;
    messageLabel_->setString(text);
}

const std::string& EditorScene::message() const { return session().message; }

// Takes off the ground height and the scale, then adds the scroll: the left edge of the screen is
// at row x = scroll.
engine::Vec2 EditorScene::rowPoint(const engine::Vec2& screen) const {
    return engine::Vec2(screen.x / kScale + session().scroll, (screen.y - kGroundY) / kScale);
}

// The way back from rowPoint, starting from row units: rowPoint of the result is (110 * posx, 100
// * posy).
engine::Vec2 EditorScene::screenPointOf(double posx, double posy) const {
    return engine::Vec2((float(posx) * kColumn - session().scroll) * kScale,
                        kGroundY + float(posy) * kRowHeight * kScale);
}

RowTower EditorScene::towerAt(int type, const engine::Vec2& screen) const {
    const engine::Vec2 p = rowPoint(screen);
    // Row point (260, 130) gives posx 2.36, snapped to 2.25, and for a moving type posy 1.3,
    // snapped to 1.5. Other types keep posy 0.
    RowTower tower{type, snap(p.x / kColumn, 0.25), 0.0};
    if (CityRules::isMoving(type)) tower.posy = snap(p.y / kRowHeight, 0.5);
    return tower;
}

RowCoins EditorScene::coinsAt(int pattern, const engine::Vec2& screen) const {
    const engine::Vec2 p = rowPoint(screen);
    // The same grid as for towers, but the position is the pattern's lower left corner, not its
    // middle.
    return RowCoins{pattern, snap(p.x / kColumn, 0.25), snap(p.y / kRowHeight, 0.5)};
}

// Coins lie over the towers, so they are found before them.
int EditorScene::coinsUnder(const engine::Vec2& screen) const {
    const engine::Vec2 p = rowPoint(screen);
    // From last to first, since of two overlapping patterns the later one is drawn on top. The
    // test before the decrement keeps the unsigned index from wrapping below 0.
    for (size_t i = coinGroups_.size(); i-- > 0;) {
        const engine::Node* g = coinGroups_[i];
        if (engine::Rect(g->getPosition(), g->getContentSize()).containsPoint(p)) return int(i);
    }
    return -1;
}

// Moving towers lie on top, so they are found first.
int EditorScene::towerUnder(const engine::Vec2& screen) const {
    const engine::Vec2 p = rowPoint(screen);
    int found = -1;
    // The first pass looks at moving towers, the second at standing ones, and only when the first
    // found none. Within a pass the last hit wins, being the one drawn on top.
    for (int pass = 0; pass < 2 && found < 0; ++pass) {
        for (size_t i = 0; i < towerSprites_.size(); ++i) {
            const bool moving = CityRules::isMoving(session().row().towers[i].type);
            if (moving == (pass == 0) && towerSprites_[i]->getBoundingBox().containsPoint(p)) {
                found = int(i);
            }
        }
    }
    return found;
}

bool EditorScene::onFinish(const engine::Vec2& screen) const {
    return finishSprite_ && finishSprite_->getBoundingBox().containsPoint(rowPoint(screen));
}

// Tests from the top layer down: buttons, back, palette, coins, towers, finish, then the bare row.
// The first hit decides what the rest of the touch does.
bool EditorScene::onBegan(engine::Touch* touch) {
    if (touching_) return false;  // one finger at a time
    const engine::Vec2 at = touch->getLocation();
    touching_ = true;
    downAt_ = at;
    held_ = 0.0f;
    moved_ = false;
    grab_ = Grab::None;
    for (const std::string& name : buttonNames()) {
        if (within(at, buttonAt(name), kButtonWidth, kButtonHeight)) {
            grab_ = Grab::Button;
            pressedButton_ = name;
            return true;
        }
    }
    // The back button is not in buttonNames, so it has its own test and its own size.
    if (within(at, buttonAt("Back"), 72.0f, 72.0f)) {
        grab_ = Grab::Button;
        pressedButton_ = "Back";
        return true;
    }
    for (size_t i = 0; i < paletteTypes().size(); ++i) {
        // Tested a full step wide, so that neighbouring slots leave no gap between them.
        if (within(at, paletteItemAt(int(i)), kPaletteStep, kPaletteSize)) {
            // A tap on the armed item disarms it.
            armedType_ = armedType_ == paletteTypes()[i] ? -1 : paletteTypes()[i];
            // The touch is used up: moving or lifting the finger does nothing more.
            grab_ = Grab::None;
            refresh();
            return true;
        }
    }
    grabbed_ = coinsUnder(at);
    if (grabbed_ >= 0) {
        grab_ = Grab::Coins;
        return true;
    }
    grabbed_ = towerUnder(at);
    if (grabbed_ >= 0) {
        grab_ = Grab::Tower;
    } else if (onFinish(at)) {
        grab_ = Grab::Finish;
    } else {
        // With an item armed, a touch on the bare row waits to become a tap that places it, or a
        // drag that scrolls.
        grab_ = armedType_ >= 0 ? Grab::Row : Grab::Scroll;
    }
    return true;
}

void EditorScene::onMoved(engine::Touch* touch) {
    const engine::Vec2 at = touch->getLocation();
    // Stays set until the next touch, so a finger that comes back to its start still counts as
    // dragging and can neither select nor long-press.
    if (at.distance(downAt_) > kSlop) moved_ = true;
    if (grab_ == Grab::Row && moved_) grab_ = Grab::Scroll;  // a drag scrolls, a tap places
    if (grab_ == Grab::Scroll) {
        const float span = float(session().row().finishX) * kColumn;
        // The row follows the finger, so a drag to the right lowers scroll. A finish at 20 lies at
        // 2200 points and allows up to 1200; one at 9 or less allows no scroll above 0.
        session().scroll = std::clamp(session().scroll - touch->getDelta().x / kScale,
                                      -200.0f, std::max(0.0f, span - 1000.0f));
        view_->setPosition(-session().scroll * kScale, kGroundY);
    } else if (grab_ == Grab::Tower && moved_) {
        // Only the sprite moves, already snapped to where it would land. The row changes in
        // dropTower, and after a refusal refresh puts the sprite back.
        const RowTower& t = session().row().towers[size_t(grabbed_)];
        const RowTower to = towerAt(t.type, at);
        const float y = CityRules::isMoving(t.type) ? float(to.posy) * kRowHeight : kStandingY;
        towerSprites_[size_t(grabbed_)]->setPosition(float(to.posx) * kColumn, y);
    } else if (grab_ == Grab::Coins && moved_) {
        // The pattern number 1 has no effect here, as just the position is used.
        const RowCoins to = coinsAt(1, at);
        coinGroups_[size_t(grabbed_)]->setPosition(float(to.posx) * kColumn,
                                                   float(to.posy) * kRowHeight);
    } else if (grab_ == Grab::Finish && moved_) {
        finishSprite_->setPositionX(float(snap(rowPoint(at).x / kColumn, 0.25)) * kColumn);
    }
}

void EditorScene::onEnded(engine::Touch* touch) {
    // Skips an end that has no touch begun here.
    if (!touching_) return;
    touching_ = false;
    const engine::Vec2 at = touch->getLocation();
    // Cleared before acting, because the action may rebuild the sprites or open another scene.
    const Grab grab = grab_;
    grab_ = Grab::None;
    if (grab == Grab::Button) {
        // Counts only when the finger is lifted on the button it went down on, with 10 points of
        // grace above and below. Sliding off is the way to change one's mind.
        if (within(at, buttonAt(pressedButton_), kButtonWidth, kButtonHeight + 20.0f)) {
            press(pressedButton_);
        }
    } else if (grab == Grab::Row) {
        // Still Row here means that the finger never passed the slop, so this was a tap.
        place(at);
    } else if (grab == Grab::Tower) {
        if (moved_) {
            dropTower(at);
        } else {
            session().selected = grabbed_;
            // A tower and a coin pattern are never left selected together by a tap; press relies
            // on this to choose what its buttons act on.
            session().selectedCoins = -1;
            refresh();
        }
    } else if (grab == Grab::Coins) {
        if (moved_) {
            dropCoins(at);
        } else {
            session().selectedCoins = grabbed_;
            session().selected = -1;
            refresh();
        }
    } else if (grab == Grab::Finish && moved_) {
        dropFinish(at);
    }
}

// A long press on a tower removes it, while the finger is still down.
void EditorScene::update(float dt) {
    // Time counts only while a tower or a pattern is held still; once moved_ is set, the press is
    // a drag for good.
    if (!touching_ || (grab_ != Grab::Tower && grab_ != Grab::Coins) || moved_) return;
    held_ += dt;
    if (held_ < kLongPressSeconds) return;
    const bool coins = grab_ == Grab::Coins;
    if (coins) {
        session().removeCoins(grabbed_);
    } else {
        session().remove(grabbed_);
    }
    // Ends the grab while the finger is still down. Without it the next frames would remove
    // whatever moved into the same index, and lifting the finger would select it.
    grab_ = Grab::None;
    say(coins ? "coins removed" : "tower removed");
    refresh();
}

void EditorScene::place(const engine::Vec2& screen) {
    if (armedType_ == kFinishType) {
        // The row has one finish, so placing it moves the one there is.
        dropFinish(screen);
        return;
    }
    if (armedType_ == kCoinsItem) {
        // New coins start with pattern 1; the Path button changes it afterwards.
        const RowCoins coins = coinsAt(1, screen);
        const Refusal r = session().addCoins(coins);
        // A Refusal that tests true holds the reason and means the row was not changed as asked.
        say(r ? r.message : "coins placed at " + CityRules::number(coins.posx));
        refresh();
        return;
    }
    const RowTower tower = towerAt(armedType_, screen);
    const Refusal r = session().add(tower);
    say(r ? r.message : "tower placed at " + CityRules::number(tower.posx));
    refresh();
}

void EditorScene::dropTower(const engine::Vec2& screen) {
    const RowTower& t = session().row().towers[size_t(grabbed_)];
    const Refusal r = session().move(grabbed_, towerAt(t.type, screen));
    say(r ? r.message : "tower moved");
    refresh();
}

void EditorScene::dropCoins(const engine::Vec2& screen) {
    const RowCoins& c = session().row().coins[size_t(grabbed_)];
    // The pattern number is passed on, so a drop changes just the position.
    const Refusal r = session().moveCoins(grabbed_, coinsAt(c.pattern, screen));
    say(r ? r.message : "coins moved");
    refresh();
}

// Needs a selected pattern, which press checks before calling. The change is made on a copy and
// handed to the session, which can still refuse it.
void EditorScene::nudgeCoins(double by) {
    const int i = session().selectedCoins;
    RowCoins c = session().row().coins[size_t(i)];
    c.posy += by;
    const Refusal r = session().moveCoins(i, c);
    say(r ? r.message : "coins at height " + CityRules::number(c.posy));
    refresh();
}

// Path on coins: the next of the six patterns.
void EditorScene::nextPattern() {
    const int i = session().selectedCoins;
    RowCoins c = session().row().coins[size_t(i)];
    // Goes round from the last to the first: with six patterns 5 gives 6, and 6 gives 6 % 6 + 1 =
    // 1.
    c.pattern = c.pattern % CityRules::kCoinPatterns + 1;
    const Refusal r = session().moveCoins(i, c);
    say(r ? r.message : "coin pattern " + std::to_string(c.pattern));
    refresh();
}

// Shared by a tap with the finish armed and by the end of a drag.
void EditorScene::dropFinish(const engine::Vec2& screen) {
    const double x = snap(rowPoint(screen).x / kColumn, 0.25);
    const Refusal r = session().moveFinish(x);
    say(r ? r.message : "finish at " + CityRules::number(x));
    refresh();
}

void EditorScene::nudgeHeight(double by) {
    const int i = session().selected;
    // The test for no selection must come first, as -1 cannot index the towers. Standing towers
    // are turned away because their height is not used.
    if (i < 0 || !CityRules::isMoving(session().row().towers[size_t(i)].type)) {
        say("select a drifting or sinking tower first");
        return;
    }
    RowTower t = session().row().towers[size_t(i)];
    t.posy += by;
    const Refusal r = session().move(i, t);
    say(r ? r.message : "height " + CityRules::number(t.posy));
    refresh();
}

void EditorScene::togglePath() {
    const int i = session().selected;
    if (i < 0 || !CityRules::isMoving(session().row().towers[size_t(i)].type)) {
        say("select a drifting or sinking tower first");
        return;
    }
    RowTower t = session().row().towers[size_t(i)];
    // Swaps the two ways of moving and keeps the position: 7 becomes 8, and any other moving type
    // becomes 7.
    t.type = t.type == 7 ? 8 : 7;
    const Refusal r = session().move(i, t);
    say(r ? r.message : t.type == 7 ? "it drifts left and down" : "it sinks while held");
    refresh();
}

// Runs the button's action. Those that hand over to another screen or to the pilot return early;
// the others fall through to one refresh at the end.
void EditorScene::press(const std::string& button) {
    ScreenControls::playClick();
    EditorSession& s = session();
    std::string text;
    if (button == "Back") {
        Navigation::get().openMainMenu();
        return;
    } else if (button == "Undo") {
        say(s.undo() ? "undone" : "nothing to undo");
    } else if (button == "Redo") {
        // Selected coins go first; the next branch handles towers when no pattern is selected.
        say(s.redo() ? "redone" : "nothing to redo");
    } else if (button == "Delete" && s.selectedCoins >= 0) {
        s.removeCoins(s.selectedCoins);
        say("coins removed");
    } else if (button == "Delete") {
        const int i = s.selected;
        // The comma removes the tower and then yields the text, so both happen only with a tower
        // selected.
        say(i >= 0 ? (s.remove(i), "tower removed") : "tap a tower to select it first");
    } else if (button == "Path") {
        if (s.selectedCoins >= 0) {
            nextPattern();
        } else {
            togglePath();
        }
    } else if (button == "Up" || button == "Down") {
        if (s.selectedCoins >= 0) {
            nudgeCoins(button == "Up" ? 0.5 : -0.5);
        } else {
            nudgeHeight(button == "Up" ? 0.5 : -0.5);
        }
    } else if (button == "Play") {
        // The row must be chosen before the run opens, because openRun plays the chosen level.
        CityLibrary::choose(s.row());
        Navigation::get().openRun();
        return;
    } else if (button == "Check") {
        say("the pilot is checking the row");
        // The pilot's runs replace this scene, so the callback captures nothing of it. The verdict
        // goes into the session, and the editor opened next shows it.
        s.check([](const RowCheck::Summary& result) {
            EditorSession::get().message = result.won >= CityLibrary::kMinWins
                                               ? "checked: it can be saved"
                                               : "checked: the pilot must win " +
                                                     std::to_string(CityLibrary::kMinWins) +
                                                     " of 20 before it is saved";
            Navigation::get().openEditor();
        });
        return;
    } else if (button == "Save") {
        // save fills text with the line to show, whether or not the row was saved.
        s.save(text);
        say(text);
    } else if (button == "Export") {
        s.exportRow(text);
        say(text);
    }
    // Also refits the message plate for branches that ended in say alone.
    refresh();
}

}  // namespace vandrell
