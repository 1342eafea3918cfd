// SPDX-License-Identifier: MIT
// Input: scene-graph priority, claiming and swallowing, keys, removing a target's listeners.
#include "EngineTest.h"

#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchAllAtOnce.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Touch.h"

using namespace engine;

// Builds small node trees, hangs listeners on them, queues made-up input on the director and steps
// one frame to have it delivered. The listeners write to a log in the order they are called, and
// the tests compare that log with the order expected from the tree. Missing entries matter as much
// as present ones: they show who was passed over, removed or never reached.
class EventDispatcherTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runScene();
    }
    EventDispatcher* events() { return director()->getEventDispatcher(); }

    // One-by-one listener on node that logs "<name>:<phase>" and claims when asked.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim,
                                       bool swallow) {
        // The lambdas run long after this call returns, so name and claim are captured by value;
        // heard_ is reached through the fixture. What onTouchBegan returns is the claim, and only
        // a claimer is later told that the touch ended.
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [=](Touch*, Event*) { heard_.push_back(name + ":began"); return claim; };
        l->onTouchEnded = [=](Touch*, Event*) { heard_.push_back(name + ":ended"); };
        events()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    // Both events carry touch id 1, which ties the end to the listeners that claimed the
    // beginning. They are queued together and delivered in that order within one frame. The
    // listeners here do no hit test, so the position does not decide who hears.
    void tap(float x = 10, float y = 10) {
        director()->queueInput(InputEvent::touch(InputEvent::Type::TouchBegan, 1, x, y));
        director()->queueInput(InputEvent::touch(InputEvent::Type::TouchEnded, 1, x, y));
        step(1);
    }
    Node* child(Node* parent, int z) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }

    Scene* scene_ = nullptr;
    std::vector<std::string> heard_;
};

// Drawing goes low, lowKid, behind, high, later; hearing is exactly the reverse. A whole subtree
// counts as one block, so lowKid's own z of 1 does not lift it over high's child at -1.
TEST_F(EventDispatcherTest, NodeDrawnOnTopHearsFirst) {
    Node* low = child(scene_, 0);
    Node* high = child(scene_, 5);
    Node* lowKid = child(low, 1);      // drawn after low, still below high
    Node* behind = child(high, -1);    // drawn before high itself
    Node* sameZLater = child(scene_, 5);
    for (auto [node, name] : {std::pair<Node*, const char*>{low, "low"}, {high, "high"},
                              {lowKid, "lowKid"}, {behind, "behind"}, {sameZLater, "later"}}) {
        // Registered in an order that differs from the expected one, so registration order cannot
        // pass for draw order. Nobody claims, so the touch reaches all five and no "ended" is
        // logged.
        listen(node, name, false, false);
    }
    tap();
    std::vector<std::string> expected{"later:began", "high:began", "behind:began",
                                      "lowKid:began", "low:began"};
    EXPECT_EQ(heard_, expected);
}

TEST_F(EventDispatcherTest, SwallowedTouchStopsAtTheClaimingListener) {
    Node* top = child(scene_, 2);
    Node* middle = child(scene_, 1);
    Node* bottom = child(scene_, 0);
    listen(top, "top", false, true);       // does not claim: swallowing does not apply
    listen(middle, "middle", true, true);  // claims and swallows
    listen(bottom, "bottom", true, false);
    int allAtOnce = 0;
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { ++allAtOnce; };
    // Although this node is the topmost, its listener is still cut off: one-by-one listeners get
    // the touch before all-at-once ones, whatever their z, and a swallowed touch goes no further.
    events()->addEventListenerWithSceneGraphPriority(all, child(scene_, 3));
    tap();
    std::vector<std::string> expected{"top:began", "middle:began", "middle:ended"};
    EXPECT_EQ(heard_, expected);
    EXPECT_EQ(allAtOnce, 0);
}

TEST_F(EventDispatcherTest, ClaimWithoutSwallowLetsOthersHearAndOnlyClaimersGetEnded) {
    listen(child(scene_, 2), "a", true, false);
    listen(child(scene_, 1), "b", false, false);
    std::vector<Vec2> locations;
    auto* all = EventListenerTouchAllAtOnce::create();
    // Stores the location by value instead of keeping the Touch pointer past the callback.
    all->onTouchesBegan = [&](const std::vector<Touch*>& t, Event*) { locations.push_back(t[0]->getLocation()); };
    events()->addEventListenerWithSceneGraphPriority(all, child(scene_, 0));
    tap(30, 40);
    // b hears the beginning because a does not swallow, but gets no end because it did not claim.
    std::vector<std::string> expected{"a:began", "b:began", "a:ended"};
    EXPECT_EQ(heard_, expected);
    ASSERT_EQ(locations.size(), 1u);
    EXPECT_EQ(locations[0], Vec2(30, 40));
}

TEST_F(EventDispatcherTest, RemovingATargetsListenersSparesItsChildren) {
    Node* parent = child(scene_, 0);
    Node* kid = child(parent, 0);
    listen(parent, "parent", false, false);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode, Event*) { heard_.push_back("parent:key"); };
    events()->addEventListenerWithSceneGraphPriority(keys, parent);
    listen(kid, "kid", false, false);
    // Has to drop both kinds of listener on parent, touch and keyboard, which is why a key release
    // is sent after the tap.
    events()->removeEventListenersForTarget(parent);
    tap();
    director()->queueInput(InputEvent::keyEvent(InputEvent::Type::KeyReleased, KeyCode::Back));
    step(1);
    std::vector<std::string> expected{"kid:began"};
    EXPECT_EQ(heard_, expected);
}

TEST_F(EventDispatcherTest, ListenerRemovedDuringDispatchHearsNothingMore) {
    Node* top = child(scene_, 1);
    Node* below = child(scene_, 0);
    // It would claim, so had it been reached the log would show both its beginning and its end.
    EventListenerTouchOneByOne* victim = listen(below, "below", true, false);
    auto* remover = EventListenerTouchOneByOne::create();
    remover->onTouchBegan = [&](Touch*, Event*) {
        heard_.push_back("top:began");
        events()->removeEventListener(victim);
        // Not claiming lets the touch travel on, so only the removal can be what silences the
        // listener below.
        return false;
    };
    events()->addEventListenerWithSceneGraphPriority(remover, top);
    tap();
    std::vector<std::string> expected{"top:began"};
    EXPECT_EQ(heard_, expected);
}

TEST_F(EventDispatcherTest, ListenersOutsideTheRunningSceneHearNothing) {
    Node* loose = Node::create();
    // Claims and swallows, so any delivery would leave a trace; the node is never added to a
    // scene.
    listen(loose, "loose", true, true);
    tap();
    EXPECT_TRUE(heard_.empty());
}

TEST_F(EventDispatcherTest, BackKeyReleaseReachesKeyboardListenersTopFirst) {
    std::vector<std::string> keys;
    for (auto [z, name] : {std::pair<int, const char*>{0, "menu"}, {200, "popup"}}) {
        auto* l = EventListenerKeyboard::create();
        // The init capture gives each listener its own string, since the loop's name is gone by
        // the time the key arrives. keys is a local that outlives the step, so a reference is
        // enough.
        l->onKeyReleased = [&keys, name = std::string(name)](KeyCode key, Event*) {
            keys.push_back(name + ":" + keyCodeName(key));
        };
        events()->addEventListenerWithSceneGraphPriority(l, child(scene_, z));
    }
    director()->queueInput(InputEvent::keyEvent(InputEvent::Type::KeyPressed, KeyCode::Back));
    director()->queueInput(InputEvent::keyEvent(InputEvent::Type::KeyReleased, KeyCode::Back));
    step(1);
    // The press leaves no entry because only onKeyReleased is set; z 200 puts the popup before the
    // menu.
    std::vector<std::string> expected{"popup:back", "menu:back"};
    EXPECT_EQ(keys, expected);
}
