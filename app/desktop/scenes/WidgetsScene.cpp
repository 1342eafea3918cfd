// SPDX-License-Identifier: MIT
// "widgets": the engine's widgets alone. An outlined title, a button that clicks and counts
// its presses, a rounded card drawn by a draw node, and a scrolling row of 12 cells that
// highlight while pressed and name the last one tapped.
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/SceneRegistry.h"
#include "engine/TableView.h"

namespace desktop {
namespace {

using engine::Color4B;
using engine::Color4F;
using engine::Vec2;

// Builds one layer that exercises labels, a menu button, a draw node and a table view, and
// registers it as a scene under a name. init reads the visible size and then adds each part as a
// child. The layer is also the table's data source and delegate, so the table asks it for cells
// and reports highlights and taps back to it. Button presses and cell taps meet in status_, the
// one label both rewrite.
const char* kFont = "icielpanton-light.otf";
const char* kBoldFont = "icielpanton-black.otf";
const char* kClick = "sound/button_1.mp3";
const Color4B kTextOutline(0x2a, 0x1d, 0x3d, 255);
constexpr float kCellSize = 200.0f;
constexpr int kCells = 12;

// Outline of a w x h rectangle with corners of radius r, counter-clockwise from the bottom
// left, with `segments` straight pieces per corner.
std::vector<Vec2> roundedOutline(float w, float h, float r, int segments) {
    // Ordered bottom right, top right, top left, bottom left, so corner n sweeps 90 degrees from
    // -90 + 90n. For w 420 and r 16 the first arc runs from (404, 0) to (420, 16).
    const Vec2 centres[4] = {{w - r, r}, {w - r, h - r}, {r, h - r}, {r, r}};
    std::vector<Vec2> points;
    for (int corner = 0; corner < 4; ++corner) {
        float start = -90.0f + 90.0f * float(corner);
        // Both ends of the arc are included, giving segments + 1 points a corner: 8 segments make
        // 36 points in total. The straight sides come from joining one arc's last point to the
        // next arc's first.
        for (int i = 0; i <= segments; ++i) {
            float a = (start + 90.0f * float(i) / float(segments)) * 0.017453292f;
            points.push_back(centres[corner] + Vec2(std::cos(a), std::sin(a)) * r);
        }
    }
    return points;
}

engine::DrawNode* roundedCard(float w, float h, const Color4F& fill, const Color4F& border) {
    engine::DrawNode* card = engine::DrawNode::create();
    card->drawPolygon(roundedOutline(w, h, 16.0f, 8), fill, 3.0f, border);
    card->setContentSize(engine::Size(w, h));
    return card;
}

engine::Label* textLabel(const std::string& text, const char* font, float size,
                         const Color4B& colour, int outline) {
    engine::Label* label = engine::Label::createWithTTF(text, font, size);
    label->setTextColor(colour);
    if (outline > 0) label->enableOutline(kTextOutline, outline);
    return label;
}

// A tile of the scrolling row: a rounded square with its number and a highlight frame.
class WidgetCell : public engine::TableViewCell {
public:
    static WidgetCell* create() {
        return engine::autoreleased(new WidgetCell(), &WidgetCell::init);
    }
    bool init() override {
        if (!TableViewCell::init()) return false;
        setContentSize(engine::Size(kCellSize, kCellSize));
        // The margins centre both shapes in the 200-unit cell: 10 + 180 + 10 for the tile and 4 +
        // 192 + 4 for the highlight, which therefore reaches 6 units beyond the tile on each side.
        auto* tile = roundedCard(kCellSize - 20, kCellSize - 20, Color4F(0.29f, 0.37f, 0.5f, 1),
                                 Color4F(0.16f, 0.11f, 0.24f, 1));
        tile->setPosition(10, 10);
        addChild(tile);
        highlight_ = roundedCard(kCellSize - 8, kCellSize - 8, Color4F(1, 0.85f, 0.54f, 0.35f),
                                 Color4F(1, 0.85f, 0.54f, 1));
        highlight_->setPosition(4, 4);
        highlight_->setVisible(false);
        addChild(highlight_);
        number_ = textLabel("", kBoldFont, 64, Color4B::WHITE, 2);
        number_->setPosition(kCellSize / 2, kCellSize / 2);
        addChild(number_);
        return true;
    }
    // Indexes count from 0 and the numbers shown from 1: index 11 reads 12.
    void show(long idx) { number_->setString(std::to_string(idx + 1)); }
    void setHighlighted(bool on) { highlight_->setVisible(on); }

private:
    engine::Label* number_ = nullptr;      // children: the tree keeps them alive
    engine::DrawNode* highlight_ = nullptr;
};

class WidgetsLayer : public engine::Layer,
                     public engine::TableViewDataSource,
                     public engine::TableViewDelegate {
public:
    static WidgetsLayer* create() {
        return engine::autoreleased(new WidgetsLayer(), &WidgetsLayer::init);
    }

    bool init() override {
        if (!Layer::init()) return false;
        // Read first, since the four add methods below place or size their nodes from it.
        size_ = engine::Director::getInstance()->getVisibleSize();
        addChild(engine::LayerColor::create(Color4B(0x6a, 0x3d, 0x7a, 255)));
        addTitle();
        addCard();
        addButton();
        addTable();
        // Loaded ahead so that the first click need not wait for the file.
        engine::AudioEngine::getInstance()->preloadEffect(kClick);
        return true;
    }

    engine::Size cellSizeForTable(engine::TableView*) override {
        return engine::Size(kCellSize, kCellSize);
    }
    // Twelve cells of 200 make 2400 units, more than a view 1136 units wide can show, so the row
    // has to scroll.
    long numberOfCellsInTableView(engine::TableView*) override { return kCells; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, long idx) override {
        // The cast holds because this source hands out WidgetCell objects only. A null result
        // means there is no cell to reuse. A recycled cell still carries its old number, so show()
        // runs for new and reused cells alike.
        auto* cell = static_cast<WidgetCell*>(table->dequeueCell());
        if (!cell) cell = WidgetCell::create();
        cell->show(idx);
        return cell;
    }
    void tableCellHighlight(engine::TableView*, engine::TableViewCell* cell) override {
        static_cast<WidgetCell*>(cell)->setHighlighted(true);
    }
    void tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell) override {
        static_cast<WidgetCell*>(cell)->setHighlighted(false);
    }
    void tableCellTouched(engine::TableView*, engine::TableViewCell* cell) override {
        engine::AudioEngine::getInstance()->playEffect(kClick);
        // Adding 1 makes the message agree with the number show() put on the cell.
        status_->setString("Cell " + std::to_string(cell->getIdx() + 1) + " tapped");
    }

private:
    void addTitle() {
        auto* title = textLabel("Vandrell widgets", kBoldFont, 56, Color4B::WHITE, 3);
        title->setPosition(size_.width / 2, size_.height - 50);
        addChild(title, 1);
        status_ = textLabel("Press the button or drag the row", kFont, 28,
                            Color4B(0xff, 0xd9, 0x8a, 255), 2);
        status_->setPosition(size_.width / 2, size_.height - 105);
        addChild(status_, 1);
    }

    void addCard() {
        auto* card = roundedCard(420, 150, Color4F(1, 1, 1, 1), Color4F(0, 0, 0, 1));
        // Subtracting half the card's 420 width puts its centre at 62% of the view: at width 1000
        // it spans 410 to 830.
        card->setPosition(size_.width * 0.62f - 210, 250);
        addChild(card, 1);
        auto* text = textLabel("A rounded card\ndrawn as one polygon", kFont, 28,
                               Color4B(50, 50, 50, 255), 0);
        text->setHorizontalAlignment(engine::TextHAlignment::Center);
        text->setPosition(210, 75);
        card->addChild(text);
    }

    // A button: a coloured face with its text, a darker one while pressed.
    engine::Node* buttonFace(const Color4B& colour, float textSize) {
        auto* face = engine::LayerColor::create(colour, 260, 90);
        auto* text = textLabel("Click me", kBoldFont, textSize, Color4B::WHITE, 2);
        text->setPosition(130, 45);
        face->addChild(text);
        return face;
    }

    void addButton() {
        // The normal and pressed looks are two separate nodes, each with its own label; the
        // pressed text grows from 36 to 40.
        auto* button = engine::MenuItemSprite::create(
            buttonFace(Color4B(0xff, 0x7a, 0x45, 255), 36),
            buttonFace(Color4B(0xd9, 0x5f, 0x30, 255), 40), [this](engine::Ref*) {
                engine::AudioEngine::getInstance()->playEffect(kClick);
                ++presses_;
                status_->setString("Button pressed " + std::to_string(presses_) +
                                   (presses_ == 1 ? " time" : " times"));
            });
        button->setPosition(size_.width * 0.2f, 325);
        auto* menu = engine::Menu::create(button, nullptr);
        // With the menu at the origin, the button's position reads as layer coordinates.
        menu->setPosition(0, 0);
        addChild(menu, 2);
    }

    void addTable() {
        // One cell high and as wide as the view, so the cells overflow only sideways.
        auto* table = engine::TableView::create(this, engine::Size(size_.width, kCellSize));
        table->setDelegate(this);
        table->setPosition(0, 20);
        addChild(table, 1);
    }

    engine::Size size_;
    engine::Label* status_ = nullptr;  // a child: the tree keeps it alive
    int presses_ = 0;
};

engine::Scene* createWidgetsScene() {
    return engine::Scene::createWith("widgets", WidgetsLayer::create());
}

// Constructed during static initialisation, so the scene is registered without a call from
// elsewhere.
const engine::SceneRegistry::Registration registration("widgets", createWidgetsScene);

}  // namespace
}  // namespace desktop
