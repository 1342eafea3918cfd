// SPDX-License-Identifier: MIT
// Menus: the touch rules a player relies on (select, move off and back, release, cancel),
// swallowing, which item wins, and menus that are hidden.
#include "EngineTest.h"

#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MenuItemSprite.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

using namespace engine;
using Type = InputEvent::Type;

// Tests drive menus through the real input queue, one event per frame. Activations are recorded by
// item name, and a listener beneath everything counts the touches that no menu swallowed.
class MenuTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Touch positions below are in this 1136 x 640 space, and the modal popup test relies on
        // an empty Layer taking this size.
        director()->setDesignResolutionSize(1136, 640);
        scene_ = runScene();
        // Hears what the menus let through.
        auto* below = EventListenerTouchOneByOne::create();
        // Returning false means the listener never claims a touch, so belowHeard_ goes up once per
        // press and ignores moves and releases.
        below->onTouchBegan = [this](Touch*, Event*) {
            ++belowHeard_;
            return false;
        };
        belowNode_ = Node::create();
        // Listeners tied to nodes are asked from the top of the scene down, so z -100 puts this
        // one after the menus.
        scene_->addChild(belowNode_, -100);
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(below,
                                                                                 belowNode_);
    }

    // A 100 x 40 item centred at (x, y) that records its activations under name.
    MenuItemSprite* item(const std::string& name, float x, float y) {
        auto* normal = LayerColor::create(Color4B(200, 0, 0, 255), 100, 40);
        auto* pressed = LayerColor::create(Color4B(0, 200, 0, 255), 100, 40);
        // The name is captured by value because the callback runs long after item() has returned.
        auto* it = MenuItemSprite::create(normal, pressed, [this, name](Ref*) {
            activated_.push_back(name);
        });
        it->setPosition(x, y);
        return it;
    }
    Menu* menuOf(std::initializer_list<MenuItem*> items, Node* parent = nullptr, int z = 0) {
        Menu* menu = Menu::create(items);
        // With the menu at the origin, an item's position in it equals its position on screen,
        // which the tap coordinates depend on.
        menu->setPosition(0, 0);
        (parent ? parent : scene_)->addChild(menu, z);
        return menu;
    }
    void touch(Type type, float x, float y) {
        // Input is only queued here; the step that follows delivers it. Every event uses touch id
        // 1, so a press and its release belong to the same finger.
        director()->queueInput(InputEvent::touch(type, 1, x, y));
        step(1);
    }
    void tap(float x, float y) {
        touch(Type::TouchBegan, x, y);
        touch(Type::TouchEnded, x, y);
    }

    Scene* scene_ = nullptr;
    Node* belowNode_ = nullptr;
    int belowHeard_ = 0;
    std::vector<std::string> activated_;
};

// Each case is a path of touches with the selection expected after every step. The edges of the
// item count as inside, and a touch that began outside can't select it later.
TEST_F(MenuTest, TouchPathsSelectAndActivateAsAPlayerExpects) {
    struct Step {
        Type type;
        float x, y;
        bool selectedAfter;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool activated;
    };
    // The item spans (150..250, 80..120).
    const std::vector<Case> cases = {
        {"tap", {{Type::TouchBegan, 200, 100, true}, {Type::TouchEnded, 200, 100, false}}, true},
        {"tap on the edge", {{Type::TouchBegan, 150, 80, true}, {Type::TouchEnded, 250, 120, false}},
         true},
        {"slide off and release outside",
         {{Type::TouchBegan, 200, 100, true},
          {Type::TouchMoved, 300, 100, false},
          {Type::TouchEnded, 300, 100, false}},
         false},
        {"slide off and back",
         {{Type::TouchBegan, 200, 100, true},
          {Type::TouchMoved, 200, 300, false},
          {Type::TouchMoved, 210, 95, true},
          {Type::TouchEnded, 210, 95, false}},
         true},
        {"cancel on the item",
         {{Type::TouchBegan, 200, 100, true}, {Type::TouchCancelled, 200, 100, false}}, false},
        {"begin outside, slide on",
         {{Type::TouchBegan, 400, 100, false},
          {Type::TouchMoved, 200, 100, false},
          {Type::TouchEnded, 200, 100, false}},
         false},
    };
    // One button serves all the cases, so each path must end with a release or a cancel, or its
    // selection would leak into the next.
    MenuItemSprite* button = item("button", 200, 100);
    menuOf({button});
    for (const Case& c : cases) {
        activated_.clear();
        for (const Step& s : c.steps) {
            touch(s.type, s.x, s.y);
            EXPECT_EQ(button->isSelected(), s.selectedAfter) << c.name;
            // The pressed picture shows exactly while selected.
            EXPECT_EQ(button->getSelectedImage()->isVisible(), s.selectedAfter) << c.name;
            // The normal picture shows exactly when the item is not selected, so the two pictures
            // are never visible together.
            EXPECT_NE(button->getNormalImage()->isVisible(), s.selectedAfter) << c.name;
        }
        // The exact count also catches a callback that runs twice for one release.
        EXPECT_EQ(activated_.size(), c.activated ? 1u : 0u) << c.name;
    }
}

TEST_F(MenuTest, CallbackRunsOnReleaseNotOnPress) {
    menuOf({item("a", 200, 100)});
    touch(Type::TouchBegan, 200, 100);
    EXPECT_TRUE(activated_.empty());
    touch(Type::TouchEnded, 200, 100);
    EXPECT_EQ(activated_, std::vector<std::string>{"a"});
}

TEST_F(MenuTest, ATouchOnAnItemIsSwallowedAndAMissPassesThrough) {
    menuOf({item("a", 200, 100)});
    tap(200, 100);
    // A press on an item is claimed by its menu and stops there; the press at (600, 500) hits no
    // item and goes on to the listener.
    EXPECT_EQ(belowHeard_, 0);
    tap(600, 500);
    EXPECT_EQ(belowHeard_, 1);
    EXPECT_EQ(activated_.size(), 1u);
}

TEST_F(MenuTest, TopMostItemWins) {
    // Overlapping items: the one added last is drawn on top, unless z-order says otherwise.
    menuOf({item("first", 200, 100), item("second", 220, 100)});
    // The items span 150..250 and 170..270, so x = 210 lies in both.
    tap(210, 100);
    EXPECT_EQ(activated_, std::vector<std::string>{"second"});

    activated_.clear();
    MenuItemSprite* raised = item("raised", 500, 300);
    MenuItemSprite* later = item("later", 510, 300);
    Menu* menu = menuOf({raised, later});
    // Raising the z-order must beat the order of adding: (505, 300) lies in both items, and the
    // earlier one now wins.
    menu->reorderChild(raised, 5);
    tap(505, 300);
    EXPECT_EQ(activated_, std::vector<std::string>{"raised"});

    // Between menus, the one drawn on top hears first.
    activated_.clear();
    menuOf({item("under", 800, 300)}, nullptr, 1);
    menuOf({item("over", 800, 300)}, nullptr, 2);
    tap(800, 300);
    EXPECT_EQ(activated_, std::vector<std::string>{"over"});
}

TEST_F(MenuTest, ItemsAreHitTestedInTheirOwnRotatedAndScaledSpace) {
    MenuItemSprite* turned = item("turned", 300, 300);
    // The turned item covers 280..320 by 250..350 and the grown one 600..800 by 260..340, so each
    // tap below tells the transformed box from the plain one.
    turned->setRotation(90);  // now 40 wide and 100 tall
    MenuItemSprite* grown = item("grown", 700, 300);
    grown->setScale(2.0f);    // now 200 x 80
    menuOf({turned, grown});
    tap(340, 300);  // inside the unrotated box only
    tap(300, 345);  // inside the rotated one only
    tap(790, 335);  // inside the scaled box only
    EXPECT_EQ(activated_, (std::vector<std::string>{"turned", "grown"}));
    // Only the first tap, at x = 340, missed everything and fell through.
    EXPECT_EQ(belowHeard_, 1);
}

TEST_F(MenuTest, HiddenMenusAndHiddenAncestorsTakeNoTouches) {
    Menu* hidden = menuOf({item("hidden", 200, 100)});
    hidden->setVisible(false);
    Node* parent = Node::create();
    scene_->addChild(parent);
    menuOf({item("underHiddenParent", 600, 100)}, parent);
    parent->setVisible(false);
    MenuItemSprite* invisibleItem = item("invisibleItem", 900, 100);
    menuOf({invisibleItem});
    invisibleItem->setVisible(false);

    tap(200, 100);
    tap(600, 100);
    tap(900, 100);
    EXPECT_TRUE(activated_.empty());
    // Hiding the menu, its parent or just the item has the same effect: the touch isn't swallowed
    // either, so all three taps reach the listener.
    EXPECT_EQ(belowHeard_, 3);

    // Showing the parent again is enough; the menu need not be added anew.
    parent->setVisible(true);
    tap(600, 100);
    EXPECT_EQ(activated_, std::vector<std::string>{"underHiddenParent"});
}

TEST_F(MenuTest, DisabledItemsAndMenusTakeNoTouches) {
    MenuItemSprite* off = item("off", 200, 100);
    off->setEnabled(false);
    Menu* menu = menuOf({off, item("on", 600, 100)});
    tap(200, 100);
    // The second item is itself enabled, so this tap tests the menu's own switch, where the first
    // tested the item's.
    menu->setEnabled(false);
    tap(600, 100);
    EXPECT_TRUE(activated_.empty());
    EXPECT_EQ(belowHeard_, 2);
}

TEST_F(MenuTest, AFullWindowItemWithoutCallbackTakesEveryTouch) {
    // How a popup goes modal: two empty window-sized layers, no action, under its buttons.
    Layer* popup = Layer::create();
    scene_->addChild(popup, 200);
    // The item takes its size from the normal picture, here an empty Layer as large as the design
    // resolution. With no callback it still swallows touches.
    auto* blocker = MenuItemSprite::create(Layer::create(), Layer::create());
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->getContentSize(), Size(1136, 640));
    blocker->setPosition(568, 320);
    // Inside the popup the blocker lies at -10 and the buttons at 100, so the buttons hear a touch
    // first and the blocker takes the rest.
    menuOf({blocker}, popup, -10);
    menuOf({item("popupButton", 200, 100)}, popup, 100);
    // A button of the scene beneath the popup.
    menuOf({item("beneath", 600, 300)}, nullptr, 0);

    tap(600, 300);
    tap(5, 5);
    // The far corner counts as inside too, so the blocker leaves no open strip along the edges.
    tap(1136, 640);
    tap(200, 100);
    EXPECT_EQ(activated_, std::vector<std::string>{"popupButton"});
    EXPECT_EQ(belowHeard_, 0);
}

TEST_F(MenuTest, ACallbackMayRemoveItsOwnMenu) {
    // This reference keeps the popup alive after its callback has removed it from the scene, so
    // getParent() can still be read below.
    RefPtr<Layer> popup(Layer::create());
    scene_->addChild(popup.get());
    auto* close = MenuItemSprite::create(LayerColor::create(Color4B::WHITE, 50, 50), nullptr,
                                         [layer = popup.get()](Ref*) { layer->removeFromParent(true); });
    close->setPosition(100, 100);
    menuOf({close}, popup.get());
    tap(100, 100);
    EXPECT_EQ(popup->getParent(), nullptr);
    tap(100, 100);  // nothing is left to hear it
    // The second tap reaches the listener, so the removed menu no longer swallows touches.
    EXPECT_EQ(belowHeard_, 1);
}

TEST_F(MenuTest, ImageItemsSwapTheirPicturesAndFollowTheNormalSize) {
    // ASSERT_TRUE returns only from this lambda: a failed write fails the test but doesn't stop
    // it.
    auto png = [this](const std::string& name, int w, int h) {
        PixelBuffer pixels;
        pixels.width = w;
        pixels.height = h;
        pixels.rgba.assign(size_t(w * h * 4), 255);
        std::string error;
        ASSERT_TRUE(director()->getBackend()->imageDecoder->writePng(path(name), pixels, error));
    };
    png("on.png", 60, 30);
    png("on_ac.png", 60, 30);
    png("off.png", 80, 40);
    MenuItemImage* sound = MenuItemImage::create("on.png", "on_ac.png", [this](Ref*) {
        activated_.push_back("sound");
    });
    sound->setPosition(200, 200);
    menuOf({sound});
    EXPECT_EQ(sound->getContentSize(), Size(60, 30));
    sound->setNormalImage("off.png");
    sound->setSelectedImage("missing_ac.png");
    EXPECT_EQ(sound->getContentSize(), Size(80, 40));
    EXPECT_EQ(sound->getChildrenCount(), 2u);  // the old pictures are gone
    // Centred on (200, 200), the new picture spans 160..240 by 180..220; the old one ended at x =
    // 230, so x = 235 hits only if the area followed the swap.
    tap(235, 215);                              // only inside the new, larger picture
    EXPECT_EQ(activated_, std::vector<std::string>{"sound"});

    // An item whose picture is missing has no area and takes nothing.
    MenuItemImage* broken = MenuItemImage::create("nope.png", "nope_ac.png");
    broken->setPosition(600, 300);
    menuOf({broken});
    tap(600, 300);
    // The earlier tap was swallowed by the sound item, so this count comes from the broken one
    // alone.
    EXPECT_EQ(belowHeard_, 1);
}
