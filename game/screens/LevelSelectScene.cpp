// SPDX-License-Identifier: MIT
#include "screens/LevelSelectScene.h"

#include "base/ChosenCity.h"
#include "base/Common.h"
#include "base/Navigation.h"
#include "base/ScreenControls.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sequence.h"
#include "engine/UserDefault.h"
#include "base/RoundRectNode.h"
#include "engine/Label.h"
#include "engine/MenuItemSprite.h"
#include "play/DayDate.h"
#include "screens/CityCell.h"
#include "screens/LevelSelectCell.h"

namespace vandrell {

namespace {

// Shows the levels, the city of the day and the player's own cities as tiles of one horizontal
// table, and turns a tap into a stored choice and a change of screen. The scene serves the table
// as both data source and delegate: levels come first, then the day tile, then the entries of
// cities. That list is read once while the screen is built, and tiles and taps both index the same
// copy. A tile's highlight decides whether a touch counts as a tap.
const char* const kLockedSound = "sound/click.mp3";

// A switch never touched counts as on.
std::string ghostSwitchText() {
    const bool on = engine::UserDefault::getInstance()->getBoolForKey(Common::kGhostOn, true);
    return on ? "GHOST ON" : "GHOST OFF";
}

// The text is read from the store when the label is made and does not follow later changes, so a
// toggle needs new labels.
engine::Label* ghostSwitchLabel(uint8_t grey) {
    engine::Label* label =
        engine::Label::createWithTTF(ghostSwitchText(), "icielpanton-black.otf", 30.0f);
    label->setColor(engine::Color3B(grey, grey, grey));
    return label;
}

}  // namespace

LevelSelectScene* LevelSelectScene::create() {
    return engine::autoreleased(new LevelSelectScene(), &LevelSelectScene::init);
}

bool LevelSelectScene::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 150))) return false;
    setCascadeOpacityEnabled(false);  // the alpha dims what lies beneath, not the tiles
    addDesign();
    return true;
}

void LevelSelectScene::addDesign() {
    Common::addOverlayMenu(this);
    addBackButton();
    addGhostSwitch();
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    tableView = engine::TableView::create(this, engine::Size(win.width, kTableHeight));
    tableView->setDirection(engine::TableView::Direction::Horizontal);
    tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    tableView->setDelegate(this);
    tableView->setPosition(0.0f, 0.0f);
    addChild(tableView, 0);
    // Must come before reloadData, because the number of cells is counted from this list.
    cities = CityLibrary::list();
    tableView->reloadData();
    addEditorButton();
    addBackKey();
}

void LevelSelectScene::addBackButton() {
    ScreenControls::addMenu(this, {ScreenControls::backButton([this] { close(); })}, kZBackMenu);
}

// Top middle, between the back button and the editor's: nothing else is placed there. The
// text says the state.
void LevelSelectScene::addGhostSwitch() {
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(ghostSwitchLabel(255),
                                                                  ghostSwitchLabel(180));
    // Set after creation because the callback needs the item itself, to swap its pictures.
    item->setCallback([item](engine::Ref*) {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        // The default here has to match the one in ghostSwitchText. With nothing stored the switch
        // reads GHOST ON, and the first tap stores false.
        store->setBoolForKey(Common::kGhostOn, !store->getBoolForKey(Common::kGhostOn, true));
        ScreenControls::playClick();
        // Both pictures are rebuilt, and only after the store has changed, or they would show the
        // old state.
        item->setNormalImage(ghostSwitchLabel(255));
        item->setSelectedImage(ghostSwitchLabel(180));
    });
    item->setName(kGhostSwitch);
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const engine::Size size = item->getContentSize();
    item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Half the item's height plus 24 puts its top edge 24 points below the top of the window.
    item->setPosition(0.5f * win.width, win.height - 0.5f * size.height - 24.0f);
    ScreenControls::addMenu(this, {item}, kZBackMenu);
}

void LevelSelectScene::addBackKey() {
    ScreenControls::backKeyClosesPopup(this, kBackKeyDelay, [this] { close(); });
}

void LevelSelectScene::close() { ScreenControls::closePopup(this, funcClose); }

engine::Size LevelSelectScene::cellSizeForTable(engine::TableView*) {
    return engine::Size(LevelSelectCell::kSize, LevelSelectCell::kSize);
}

long LevelSelectScene::numberOfCellsInTableView(engine::TableView*) {
    return Common::kLevelCount + kDayTile + long(cities.size());
}

// The table hands back reusable cells of either kind. The cast yields null for an empty queue and
// for a CityCell alike, and a new tile is made in both cases. Index 0 is level 1.
engine::TableViewCell* LevelSelectScene::tableCellAtIndex(engine::TableView* table, long idx) {
    if (idx >= Common::kLevelCount) return cityCellAt(table, idx);
    int level = int(idx) + 1;
    auto* cell = dynamic_cast<LevelSelectCell*>(table->dequeueCell());
    if (!cell) cell = LevelSelectCell::create(level);
    // A reused tile still carries its former level until this call.
    if (cell) cell->setLevel(level);
    return cell;
}

// A cell is one kind or the other, so at most one of the two casts succeeds.
void LevelSelectScene::tableCellHighlight(engine::TableView*, engine::TableViewCell* cell) {
    if (auto* tile = dynamic_cast<LevelSelectCell*>(cell)) tile->select(true);
    if (auto* tile = dynamic_cast<CityCell*>(cell)) tile->select(true);
}

void LevelSelectScene::tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell) {
    if (auto* city = dynamic_cast<CityCell*>(cell)) {
        // Hiding the frame right here would make isSelect false by the time the touch handler
        // tests it, and the tap would be dropped.
        city->runAction(engine::Sequence::create({engine::DelayTime::create(kUnhighlightDelay),
                                                  engine::CallFunc::create([city] {
                                                      city->select(false);
                                                  })}));
        return;
    }
    auto* tile = dynamic_cast<LevelSelectCell*>(cell);
    if (!tile) return;
    tile->runAction(engine::Sequence::create({engine::DelayTime::create(kUnhighlightDelay),
                                              engine::CallFunc::create([tile] {
                                                  tile->select(false);
                                              })}));
}

// The highlight is still up here: the table unhighlights first, and the frame goes 0.1 s
// later. A touch that became a scroll never gets here.
void LevelSelectScene::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    if (auto* city = dynamic_cast<CityCell*>(cell)) {
        touchCity(city);
        return;
    }
    auto* tile = dynamic_cast<LevelSelectCell*>(cell);
    if (!tile || !tile->isSelect()) return;
    ScreenControls::playClick();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The stored number is the highest open level: with 3 stored, tile 3 goes on and tile 4 only
    // plays the locked sound. The default of 1 leaves the first level open to a new player.
    if (tile->getLevel() > store->getIntegerForKey(Common::kLevelOpen, 1)) {
        ScreenControls::playEffect(kLockedSound);
        return;
    }
    ScreenControls::playClick();
    // An earlier choice of a city is dropped first, so that the level number stored next is the
    // choice that stands when the shop opens.
    ChosenCity::clear();
    store->setIntegerForKey(Common::kLevelSelect, tile->getLevel());
    Navigation::get().openShop();
}

// Top right: the back button keeps the top left, the tiles the bottom.
void LevelSelectScene::addEditorButton() {
    const engine::Size size(150.0f, 54.0f);
    // Called once for each picture, so the item gets two separate nodes. shade darkens only the
    // fill: at 0.85 its green goes from 0.63 to about 0.54, while the edge colour stays.
    const auto face = [&size](float shade) {
        RoundRectNode* node = RoundRectNode::create(
            size, 14.0f, 4, engine::Color4F(0.23f * shade, 0.63f * shade, 0.85f * shade, 1.0f),
            3.0f, engine::Color4F(0.18f, 0.5f, 0.68f, 1.0f));
        node->setPosition(0.5f * size.width, 0.5f * size.height);
        // The plain holder gives the picture a definite size of 150 x 54, with plate and text
        // centred in it; the text is added last and so lies over the plate.
        engine::Node* holder = engine::Node::create();
        holder->setContentSize(size);
        holder->addChild(node);
        engine::Label* label = engine::Label::createWithTTF("Build a city", "icielpanton-light.otf",
                                                            22.0f, engine::TextHAlignment::Center);
        label->setPosition(0.5f * size.width, 0.5f * size.height);
        holder->addChild(label);
        return holder;
    };
    auto* button = engine::MenuItemSprite::create(face(1.0f), face(0.85f), [](engine::Ref*) {
        ScreenControls::playClick();
        Navigation::get().openEditor();
    });
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // In a window 1000 wide the centre lands at 1000 - 75 - 20 = 905, leaving 20 points to the
    // right edge.
    button->setPosition(win.width - 0.5f * size.width - 20.0f, win.height - 0.5f * size.height - 20.0f);
    button->setName("editor");
    ScreenControls::addMenu(this, {button}, kZBackMenu);
}

// The counterpart for indices past the levels; here a dequeued LevelSelectCell is the one that
// fails the cast. With 12 levels, index 12 becomes slot 0.
engine::TableViewCell* LevelSelectScene::cityCellAt(engine::TableView* table, long idx) {
    auto* cell = dynamic_cast<CityCell*>(table->dequeueCell());
    if (!cell) cell = CityCell::create();
    if (!cell) return nullptr;
    const int slot = int(idx) - Common::kLevelCount;
    // The slot is kept on the tile because touchCity has only the tile to tell which city was
    // meant.
    cell->setSlot(slot);
    // Without a date the tile still appears, with "no date today" and an empty key, so show hides
    // the best time.
    if (slot < kDayTile) {
        const std::string date = DayDate::today();
        cell->show("City of the day", date.empty() ? "no date today" : date,
                   date.empty() ? "" : DayDate::bestKey(date));
    } else {
        // Slots past the day tile count into cities from 0. The index stays in range because the
        // table's cell count came from the same list.
        const SavedCity& city = cities[size_t(slot - kDayTile)];
        cell->show(city.row.name, "your city", city.bestKey);
    }
    return cell;
}

// No open level is checked here: these cities have no lock. The day tile has a route of its own,
// while a player's city is chosen first and then goes through the shop like a level.
void LevelSelectScene::touchCity(CityCell* tile) {
    if (!tile->isSelect()) return;
    ScreenControls::playClick();
    const int slot = tile->getSlot();
    if (slot < kDayTile) {
        Navigation::get().openCityOfTheDay();
        return;
    }
    // Guards the lookup below against a slot with no entry in the list; such a tap does nothing
    // beyond the click.
    if (size_t(slot - kDayTile) >= cities.size()) return;
    CityLibrary::choose(cities[size_t(slot - kDayTile)].row);
    Navigation::get().openShop();
}

}  // namespace vandrell
