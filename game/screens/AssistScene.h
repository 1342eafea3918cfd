// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Assists.h"
#include "engine/LayerColor.h"
#include "engine/MenuItemSprite.h"

namespace vandrell {

// The assist panel, a popup over the main menu: one row for each assist (forgiving aim, game
// speed, practice) with its choices side by side, the chosen one lit, and a line saying what
// a run with assists keeps. A tap on a choice takes it at once and stores it (unflushed). The
// back button (at once, silent) and the back key (with the button sound, 0.1 s after release)
// close it: it removes itself from its parent, then calls the close function.
class AssistScene : public engine::LayerColor {
public:
    static constexpr int kZTitle = 10;
    static constexpr int kZChoices = 20;
    static constexpr int kZBackMenu = 100;
    static constexpr float kBackKeyDelay = 0.1f;

    // The popup, autoreleased, or null when it cannot be initialised.
    static AssistScene* create();

    bool init() override;
    // Called after the popup has removed itself.
    void setFuncClose(std::function<void()> f) { funcClose = std::move(f); }

    // The choices' items, rows in order (aim, speed, practice), each row's choices in order.
    const std::vector<engine::MenuItemSprite*>& getChoiceItems() const { return choiceItems; }
    // The set the panel shows (and has stored).
    const Assists& getAssists() const { return assists; }

protected:
    AssistScene() = default;

private:
    struct Choice {
        int row = 0;
        int value = 0;
        std::string text;
    };
    void addDesign();
    void addRowLabels();
    void addChoices();
    void addChoiceItems();
    void addNote();
    void choose(const Choice& choice);
    bool isChosen(const Choice& choice) const;
    void showChosen();
    void close();

    Assists assists;
    std::vector<Choice> choices;
    std::vector<engine::MenuItemSprite*> choiceItems;  // owned by their menu
    std::function<void()> funcClose;
};

}  // namespace vandrell
