// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Vec2.h"
#include "play/CityRow.h"

namespace vandrell {

// The level editor: the row of towers drawn as in play (smaller, to see more of it), dragged
// sideways to scroll. A tower type tapped in the palette at the bottom is placed by the next
// tap on the row, and so is a coin pattern (the palette's last item; path then changes which
// pattern, up and down its height, as for a moving tower); a tower dragged moves (a moving one also up and down); a long press or the
// delete button removes the selected one; the finish is dragged like a tower. The buttons
// along the top: undo, redo, delete, path (drifting or sinking), up and down (a moving
// tower's height), play, check (the pilot on 20 seeds), save (once the check allows) and
// export. A refused change says why on screen and changes nothing. Everything it edits lives
// in EditorSession, so a play or a check in between loses nothing.
class EditorScene : public engine::Layer {
public:
    // The view: row points to screen points, and where the ground lies on screen.
    static constexpr float kScale = 0.42f;
    static constexpr float kGroundY = 110.0f;
    static constexpr float kLongPressSeconds = 0.6f;
    // A touch that moves less than this (points) is a tap or a press, not a drag.
    static constexpr float kSlop = 10.0f;
    static constexpr float kPaletteY = 50.0f;
    static constexpr float kButtonY = 605.0f;
    // The palette's coin pattern, in place of a tower type.
    static constexpr int kCoinsItem = 100;

    static engine::Scene* createScene();
    static EditorScene* create();

    bool init() override;
    void update(float dt) override;

    // Where things are on screen, for tests that touch them as a person would.
    static const std::vector<int>& paletteTypes();
    static engine::Vec2 paletteItemAt(int slot);
    static const std::vector<std::string>& buttonNames();
    static engine::Vec2 buttonAt(const std::string& name);
    // Screen point of a row point (posx, posy in the level file's units) in this view.
    engine::Vec2 screenPointOf(double posx, double posy) const;
    const std::string& message() const;

protected:
    EditorScene() = default;

private:
    enum class Grab { None, Scroll, Tower, Coins, Finish, Button, Row };

    void addButtons();
    void addPalette();
    void refresh();
    void showTowers();
    void showMarker();
    void showCoins();
    void dropCoins(const engine::Vec2& screen);
    void nudgeCoins(double by);
    void nextPattern();
    int coinsUnder(const engine::Vec2& screen) const;
    RowCoins coinsAt(int pattern, const engine::Vec2& screen) const;
    void say(const std::string& text);
    bool onBegan(engine::Touch* touch);
    void onMoved(engine::Touch* touch);
    void onEnded(engine::Touch* touch);
    void press(const std::string& button);
    void place(const engine::Vec2& screen);
    void dropTower(const engine::Vec2& screen);
    void dropFinish(const engine::Vec2& screen);
    void nudgeHeight(double by);
    void togglePath();
    int towerUnder(const engine::Vec2& screen) const;
    bool onFinish(const engine::Vec2& screen) const;
    RowTower towerAt(int type, const engine::Vec2& screen) const;
    engine::Vec2 rowPoint(const engine::Vec2& screen) const;

    engine::Node* view_ = nullptr;            // the row, scaled and scrolled
    engine::DrawNode* marker_ = nullptr;      // over the tower where most checked runs fell
    engine::DrawNode* paletteMark_ = nullptr;
    engine::Label* messageLabel_ = nullptr;
    engine::Label* checkLabel_ = nullptr;
    std::vector<engine::Sprite*> towerSprites_;  // in row order
    engine::Sprite* finishSprite_ = nullptr;
    std::vector<engine::Node*> coinGroups_;  // in row order
    int armedType_ = -1;  // the palette's choice, placed by the next tap on the row
    Grab grab_ = Grab::None;
    int grabbed_ = -1;
    std::string pressedButton_;
    engine::Vec2 downAt_;
    float held_ = 0.0f;
    bool moved_ = false;
    bool touching_ = false;
};

}  // namespace vandrell
