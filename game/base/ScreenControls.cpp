// SPDX-License-Identifier: MIT
#include "base/ScreenControls.h"

#include "engine/AudioEngine.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"
#include "engine/Sequence.h"

namespace vandrell {

namespace {

// Builds the controls that screens and popups have in common and ties their actions to menu items,
// keys and timers. Buttons are placed in window coordinates and shown through addMenu. A popup's
// back key goes through onBackKey to a delayed close, and closePopup then takes the popup away
// before telling its owner. Actions are copied into the callbacks, so whatever they capture must
// live as long as the item or listener.
engine::MenuItemImage* button(const char* normal, const char* pressed,
                              const std::function<void()>& action) {
    return engine::MenuItemImage::create(normal, pressed, [action](engine::Ref*) { action(); });
}

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

}  // namespace

engine::MenuItemImage* ScreenControls::backButton(const std::function<void()>& action) {
    engine::MenuItemImage* item = button("icon_back.png", "icon_back_ac.png", action);
    engine::Size size = item->getContentSize();
    // An image of 100 x 80 is placed at (60, H - 48), so the distance from the corner grows with
    // the image.
    item->setPosition(0.6f * size.width, windowSize().height - 0.6f * size.height);
    return item;
}

engine::MenuItemImage* ScreenControls::playButton(const std::function<void()>& action) {
    engine::MenuItemImage* item = button("m_icon_play.png", "m_icon_play_ac.png", action);
    engine::Size size = item->getContentSize();
    item->setPosition(windowSize().width - 0.6f * size.width, 0.6f * size.height);
    return item;
}

void ScreenControls::addMenu(engine::Node* parent, const std::vector<engine::MenuItem*>& items,
                             int z) {
    engine::Menu* menu = engine::Menu::createWithArray(items);
    // The items carry window coordinates, so the menu must add no offset of its own.
    menu->setPosition(0.0f, 0.0f);
    parent->addChild(menu, z);
}

void ScreenControls::onBackKey(engine::Node* node, const std::function<void()>& action) {
    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [action](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::Back) action();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        keys, node);
}

void ScreenControls::backKeyClosesPopup(engine::Node* popup, float delay,
                                        const std::function<void()>& close) {
    onBackKey(popup, [popup, delay, close] {
        playClick();
        // The wait runs as an action of popup, so removing popup with clean-up cancels it. The
        // bare pointer is good for as long as the listener, which goes with popup.
        popup->runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay), engine::CallFunc::create(close)}));
    });
}

void ScreenControls::closePopup(engine::Node* popup, const std::function<void()>& funcClose) {
    // The parent may hold the last reference; this one keeps popup alive to the end of the
    // function.
    engine::RefPtr<engine::Node> keep(popup);
    std::function<void()> onClose = funcClose;  // the popup's own copy may go with it
    popup->removeFromParent(true);
    if (onClose) onClose();
}

void ScreenControls::playEffect(const char* file) {
    engine::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void ScreenControls::playClick() { playEffect("sound/button_1.mp3"); }

}  // namespace vandrell
