// SPDX-License-Identifier: MIT
#include "screens/AssistScene.h"

#include "base/Common.h"
#include "base/RoundRectNode.h"
#include "base/ScreenControls.h"
#include "engine/Color4F.h"
#include "engine/Director.h"
#include "engine/Label.h"

namespace vandrell {

namespace {

// Lets the player set the aim radius, game speed and practice mode on a panel of chips laid over
// another screen. The stored settings are loaded first, then addChoices lists the options,
// addChoiceItems makes one menu item for each, and showChosen lights those that match the
// settings. The list of choices and the list of items are paired by index, so both must keep the
// same order. A tap runs through choose, which changes the settings, stores them and redraws the
// chips.
constexpr const char* kFont = "icielpanton-light.otf";
// Rows from the top: their labels' right edge and the choices' first centre, as shares of the
// window.
const char* const kRowNames[] = {"Forgiving aim", "Game speed", "Practice"};
constexpr float kRowY[] = {0.66f, 0.48f, 0.30f};
constexpr float kLabelRight = 0.36f;
constexpr float kFirstChoice = 0.44f;
constexpr float kChoiceStep = 0.13f;
const engine::Size kChip(128.0f, 60.0f);
// These index kRowNames and kRowY, so the numbers and the order of both arrays must change
// together.
constexpr int kAimRow = 0, kSpeedRow = 1, kPracticeRow = 2;

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

engine::Color4F rgb(int r, int g, int b) {
    return engine::Color4F(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1.0f);
}

// A chip with text in its middle: lit (the secondary blue) when chosen,
// else a dark plate; pressed is a shade darker.
engine::Node* chip(const std::string& text, bool lit, bool pressed) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(kChip);
    const float shade = pressed ? 0.85f : 1.0f;
    const engine::Color4F fill = lit ? rgb(58, 160, 216) : rgb(42, 29, 61);
    // The shade scales the colour channels only, so a pressed chip keeps its opacity: the lit
    // blue's green channel goes from 160 to 136, while its alpha stays 1.
    const engine::Color4F darker(fill.r * shade, fill.g * shade, fill.b * shade,
                                 lit ? 1.0f : 0.85f);
    RoundRectNode* plate = RoundRectNode::create(kChip, 14.0f, 6, darker, 3.0f,
                                                 lit ? rgb(255, 255, 255) : rgb(138, 143, 163));
    plate->setPosition(0.5f * kChip.width, 0.5f * kChip.height);
    node->addChild(plate);
    engine::Label* label = engine::Label::createWithTTF(text, kFont, 30.0f,
                                                        engine::TextHAlignment::Center);
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->setPosition(0.5f * kChip.width, 0.5f * kChip.height);
    node->addChild(label, 1);
    return node;
}

}  // namespace

AssistScene* AssistScene::create() {
    return engine::autoreleased(new AssistScene(), &AssistScene::init);
}

bool AssistScene::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 170))) return false;
    setCascadeOpacityEnabled(false);  // the alpha dims what lies beneath, not the panel
    // Must come before addDesign, which reads these settings to decide which chips are lit.
    assists = Assists::stored();
    addDesign();
    return true;
}

void AssistScene::addDesign() {
    const engine::Size win = windowSize();
    Common::addOverlayMenu(this);
    Common::addSprite(this, "assist_title.png", engine::Vec2(0.5f * win.width, 0.88f * win.height),
                      kZTitle);
    ScreenControls::addMenu(this, {ScreenControls::backButton([this] { close(); })}, kZBackMenu);
    ScreenControls::backKeyClosesPopup(this, kBackKeyDelay, [this] { close(); });
    addRowLabels();
    addChoices();
    addNote();
}

void AssistScene::addRowLabels() {
    const engine::Size win = windowSize();
    for (int row = 0; row < 3; ++row) {
        engine::Label* label = engine::Label::createWithTTF(kRowNames[row], kFont, 36.0f,
                                                            engine::TextHAlignment::Right);
        label->setTextColor(engine::Color4B(255, 255, 255, 255));
        label->enableOutline(engine::Color4B(42, 29, 61, 255), 2);
        // Anchored at the right middle, so names of different lengths end on one edge, 0.08 of the
        // window's width before the first chip's centre.
        label->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        label->setPosition(kLabelRight * win.width, kRowY[row] * win.height);
        addChild(label, kZChoices);
    }
}

// Choices of one row must be added one after another, because addChoiceItems starts again at the
// first column whenever the row changes. A radius of 0 is shown as "Off".
void AssistScene::addChoices() {
    for (int radius : Assists::kAimRadii) {
        choices.push_back({kAimRow, radius, radius ? std::to_string(radius) + " pt" : "Off"});
    }
    for (int percent : Assists::kSpeeds) {
        choices.push_back({kSpeedRow, percent, std::to_string(percent) + " %"});
    }
    choices.push_back({kPracticeRow, 0, "Off"});
    choices.push_back({kPracticeRow, 1, "On"});
    addChoiceItems();
    // The items were made with unlit pictures; this lights the ones that match the loaded
    // settings.
    showChosen();
}

void AssistScene::addNote() {
    const engine::Size win = windowSize();
    engine::Label* note = engine::Label::createWithTTF(
        "With an assist on, a run opens the next city and earns coins,\n"
        "but keeps no best time. Its timer shows the assist mark.",
        kFont, 26.0f, engine::TextHAlignment::Center);
    note->setTextColor(engine::Color4B(255, 255, 255, 255));
    note->setPosition(0.5f * win.width, 0.13f * win.height);
    addChild(note, kZChoices);
}

// Compares a choice with the current settings. A setting that equals none of the offered values
// leaves its row with no chip lit.
bool AssistScene::isChosen(const Choice& choice) const {
    switch (choice.row) {
        case kAimRow: return assists.aimRadius == choice.value;
        case kSpeedRow: return assists.speedPercent == choice.value;
        default: return assists.practice == (choice.value != 0);
    }
}

// The chips are laid out once; each choice's pictures say whether it is chosen.
void AssistScene::addChoiceItems() {
    const engine::Size win = windowSize();
    std::vector<engine::MenuItem*> items;
    // No row is numbered -1, so the first choice counts as a new row and gets column 0. Choices in
    // rows 0, 0, 1 get columns 0, 1, 0.
    int column = 0, lastRow = -1;
    for (const Choice& choice : choices) {
        column = choice.row == lastRow ? column + 1 : 0;
        lastRow = choice.row;
        engine::MenuItemSprite* item = engine::MenuItemSprite::create(
            chip(choice.text, false, false), chip(choice.text, false, true),
            [this, choice](engine::Ref*) { choose(choice); });
        // A row's first three chips are centred at 0.44, 0.57 and 0.70 of the width. Chips are 128
        // points wide, so neighbours would overlap in a window narrower than about 985 points.
        item->setPosition((kFirstChoice + kChoiceStep * float(column)) * win.width,
                          kRowY[choice.row] * win.height);
        choiceItems.push_back(item);
        items.push_back(item);
    }
    ScreenControls::addMenu(this, items, kZChoices);
}

// Redraws every chip, not just the tapped one, since a new choice also has to unlight the previous
// one in its row. Only the pictures are replaced; the items keep their places and callbacks.
void AssistScene::showChosen() {
    for (size_t i = 0; i < choices.size() && i < choiceItems.size(); ++i) {
        const bool lit = isChosen(choices[i]);
        choiceItems[i]->setNormalImage(chip(choices[i].text, lit, false));
        choiceItems[i]->setSelectedImage(chip(choices[i].text, lit, true));
    }
}

// Stores the settings at once, so closing the panel has nothing left to save. Tapping a chip that
// is already lit stores the same values again.
void AssistScene::choose(const Choice& choice) {
    ScreenControls::playClick();
    switch (choice.row) {
        case kAimRow: assists.aimRadius = choice.value; break;
        case kSpeedRow: assists.speedPercent = choice.value; break;
        default: assists.practice = choice.value != 0; break;
    }
    assists.store();
    showChosen();
}

void AssistScene::close() { ScreenControls::closePopup(this, funcClose); }

}  // namespace vandrell
