// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/MenuItemImage.h"
#include "engine/MenuItemSprite.h"
#include "play/EndGameTest.h"
#include "play/GamePlayScene.h"
#include "popups/GameOverLayer.h"
#include "popups/GameWinLayer.h"
#include "popups/RatePopupLayer.h"

namespace vandrell {

// Runs that end as a player ends them (the hand at the finish, or the figure on the bottom
// strip) and the popups they leave, with taps on the popups' buttons where a player sees them.
class PopupTest : public EndGameTest {
protected:
    // Replays: every run follows the same random sequence.
    void SetUp() override {
        EndGameTest::SetUp();
        game().setOption("seed", "3");
    }
    static engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }
    // The pause button's centre, where a player would tap it: the first image button of the
    // running scene, so found before any popup is added.
    engine::Vec2 pauseButtonAt() {
        engine::MenuItemImage* button = game().find<engine::MenuItemImage>();
        return button ? button->getPosition() : engine::Vec2();
    }
    // The popups' button line, at x as a fraction of the window width.
    static engine::Vec2 buttonLine(float x) {
        return engine::Vec2(x * window().width, 0.25f * window().height);
    }

    // A new run of level in place of the running scene, as the shop's play button starts one;
    // steps until it is under way. Null if that failed.
    GamePlayScene* newRun(int level) {
        game().store()->setIntegerForKey("Level_Select", level);
        engine::Director::getInstance()->replaceScene(GamePlayScene::createScene());
        game().step(1);
        GamePlayScene* scene = game().find<GamePlayScene>();
        for (int i = 0; scene && !scene->isStarted() && i < 60; ++i) game().step(1);
        return scene && scene->isStarted() ? scene : nullptr;
    }

    // Ends the run, won at the finish marker or lost on the bottom strip, and steps until its
    // popup shows. The popup, or null if none came.
    engine::Layer* endRun(GamePlayScene* scene, bool win) {
        if (!scene) return nullptr;
        if (win) {
            placeFigure(scene, scene->getHand(),
                        engine::Vec2(scene->getRedArea()->getPositionX(), 200.0f));
        } else {
            placeFigure(scene, scene->getHead(), engine::Vec2(400.0f, 200.0f), false);
        }
        stepUntil([&] { return endPopup() != nullptr; }, 600);
        return endPopup();
    }

    // The win or game-over popup of the running scene, or null.
    engine::Layer* endPopup() {
        if (GameWinLayer* won = game().find<GameWinLayer>()) return won;
        return game().find<GameOverLayer>();
    }

    // The rate popup laid over popup, or null.
    static RatePopupLayer* ratePopupOf(engine::Node* popup) {
        if (!popup) return nullptr;
        for (engine::Node* child : popup->getChildren()) {
            if (auto* rate = dynamic_cast<RatePopupLayer*>(child)) return rate;
        }
        return nullptr;
    }

    // Every node of type T under root, depth first in draw order.
    template <typename T>
    static std::vector<T*> allIn(engine::Node* root) {
        std::vector<T*> out;
        if (!root) return out;
        if (T* hit = dynamic_cast<T*>(root)) out.push_back(hit);
        for (engine::Node* child : root->getChildren()) {
            for (T* found : allIn<T>(child)) out.push_back(found);
        }
        return out;
    }

    // The label on a rate popup button's picture (normal or pressed), or null.
    static engine::Label* buttonText(engine::Node* picture) {
        std::vector<engine::Label*> labels = allIn<engine::Label>(picture);
        return labels.empty() ? nullptr : labels.front();
    }

    // The rate popup's text button showing text, or null.
    static engine::MenuItemSprite* rateButton(RatePopupLayer* rate, const std::string& text) {
        for (engine::MenuItemSprite* item : allIn<engine::MenuItemSprite>(rate)) {
            engine::Label* label = buttonText(item->getNormalImage());
            if (label && label->getString() == text) return item;
        }
        return nullptr;
    }

    // A tap on the centre of node, where the player sees it.
    void tapCentre(engine::Node* node) {
        game().tap(node->convertToWorldSpace(engine::Vec2(0.5f * node->getContentSize().width,
                                                          0.5f * node->getContentSize().height)));
        game().step(1);
    }
    void tapAt(const engine::Vec2& at) {
        game().tap(at);
        game().step(1);
    }

    template <typename T>
    bool runs() {
        return game().find<T>() != nullptr;
    }
};

}  // namespace vandrell
