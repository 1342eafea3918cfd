// SPDX-License-Identifier: MIT
// Scene graph: transforms and conversions, anchor rules, z-order, removal with clean-up.
#include "EngineTest.h"

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/MoveBy.h"
#include "engine/Node.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

constexpr float kTol = 1e-3f;

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
}

Node* sizedNode(float w, float h) {
    Node* n = Node::create();
    n->setContentSize(Size(w, h));
    return n;
}

}  // namespace

using NodeTransformTest = EngineTest;

TEST_F(NodeTransformTest, AnchorPlacesContentAroundPosition) {
    Node* n = sizedNode(100, 50);
    n->setPosition(200, 100);
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    expectNear(n->convertToWorldSpace(Vec2(0, 0)), Vec2(150, 75));
    expectNear(n->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(200, 100));
    EXPECT_EQ(n->getBoundingBox(), Rect(150, 75, 100, 50));
    n->setIgnoreAnchorPointForPosition(true);
    expectNear(n->convertToWorldSpace(Vec2(0, 0)), Vec2(200, 100));
}

TEST_F(NodeTransformTest, RotationIsClockwiseAboutTheAnchor) {
    Node* n = sizedNode(100, 50);
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(0, 0);
    n->setRotation(90);
    // The right middle of the content (100, 25) is 50 right of the anchor: clockwise
    // it ends up 50 below.
    expectNear(n->convertToWorldSpace(Vec2(100, 25)), Vec2(0, -50));
    Rect box = n->getBoundingBox();
    EXPECT_NEAR(box.size.width, 50, kTol);
    EXPECT_NEAR(box.size.height, 100, kTol);
}

TEST_F(NodeTransformTest, IgnoredAnchorStillPivotsRotationAndScale) {
    Layer* layer = Layer::create();  // window-sized, anchor (0.5, 0.5) ignored
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(layer->getContentSize(), director()->getVisibleSize());
    layer->setScale(0.5f);
    Size s = layer->getContentSize();
    // Scaled about the centre: the centre stays put, the origin moves in by a quarter.
    expectNear(layer->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)),
               Vec2(s.width / 2, s.height / 2));
    expectNear(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(s.width / 4, s.height / 4));
}

TEST_F(NodeTransformTest, ConversionsRunThroughTheWholeParentChain) {
    Scene* scene = runScene();
    Node* outer = sizedNode(200, 200);
    outer->setAnchorPoint(Vec2(0.5f, 0.5f));
    outer->setPosition(400, 300);
    outer->setRotation(90);
    outer->setScale(2.0f, 1.0f);
    Node* inner = sizedNode(20, 10);
    inner->setAnchorPoint(Vec2(0, 0));
    inner->setPosition(150, 100);  // 50 right of outer's anchor
    inner->setScale(3.0f);
    inner->setRotation(-90);
    scene->addChild(outer);
    outer->addChild(inner);

    // outer: 50 right of its anchor, x scaled by 2 -> 100 right, then 90 deg clockwise ->
    // 100 below the anchor.
    expectNear(inner->convertToWorldSpace(Vec2(0, 0)), Vec2(400, 200));
    // inner's x axis, scaled 3 and turned 90 counter-clockwise, points up in outer; outer's
    // y scale is 1 and its clockwise quarter turn makes that point right in the world.
    expectNear(inner->convertToWorldSpace(Vec2(1, 0)), Vec2(403, 200));

    const Vec2 samples[] = {Vec2(0, 0), Vec2(7, -3), Vec2(20, 10), Vec2(-50, 80)};
    for (const Vec2& p : samples) {
        expectNear(inner->convertToNodeSpace(inner->convertToWorldSpace(p)), p);
        expectNear(outer->convertToNodeSpace(outer->convertToWorldSpace(p)), p);
    }
    expectNear(inner->convertToNodeSpaceAR(Vec2(400, 200)), Vec2(0, 0));
}

// The transform is kept between changes: every setter must let it go, also while a parent
// is in the chain. Each row changes one property of a node whose transform was read before.
TEST_F(NodeTransformTest, AKeptTransformFollowsEveryChange) {
    const struct {
        const char* what;
        void (*change)(Node*);
    } table[] = {
        {"position", [](Node* n) { n->setPosition(31, -7); }},
        {"position x", [](Node* n) { n->setPositionX(12); }},
        {"anchor", [](Node* n) { n->setAnchorPoint(Vec2(1, 0.25f)); }},
        {"content size", [](Node* n) { n->setContentSize(Size(70, 20)); }},
        {"ignored anchor", [](Node* n) { n->setIgnoreAnchorPointForPosition(true); }},
        {"scale", [](Node* n) { n->setScale(1.5f); }},
        {"scale y", [](Node* n) { n->setScaleY(-2); }},
        {"rotation", [](Node* n) { n->setRotation(30); }},
        {"rotation back to 0", [](Node* n) { n->setRotation(30), n->getNodeToParentTransform(),
                                              n->setRotation(0); }},
    };
    for (const auto& row : table) {
        Node* parent = sizedNode(10, 10);
        parent->setPosition(5, 6);
        Node* kept = sizedNode(40, 30);
        Node* fresh = sizedNode(40, 30);
        for (Node* n : {kept, fresh}) n->setAnchorPoint(Vec2(0.5f, 0.5f));
        parent->addChild(kept);
        kept->convertToWorldSpace(Vec2(0, 0));
        row.change(kept);
        row.change(fresh);
        const Vec2 p(3, 4);
        const Vec2 expected = fresh->getNodeToParentTransform().apply(p) + Vec2(5, 6);
        expectNear(kept->convertToWorldSpace(p), expected);
        expectNear(kept->convertToNodeSpace(expected), p);
    }
}

// Unturned nodes skip the sine and cosine; the result must be bit for bit the full product's,
// or pixels would move. Positions near scale * pivot make any other rounding show.
TEST_F(NodeTransformTest, UnturnedTransformIsExactlyTheFullProduct) {
    const struct {
        Vec2 position, anchor, scale;
    } table[] = {
        {{19.0f, 4.1f}, {0.3f, 0.7f}, {1.7f, 0.6f}},
        {{123.456f, -78.9f}, {0.5f, 0.5f}, {1.0f, 1.0f}},
        {{6.7f, 2.3f}, {0.5f, 0.25f}, {0.37f, 0.81f}},
    };
    for (const auto& row : table) {
        Node* n = sizedNode(37.3f, 11.9f);
        n->setAnchorPoint(row.anchor);
        n->setPosition(row.position);
        n->setScale(row.scale.x, row.scale.y);
        const Vec2 pivot = n->getAnchorPointInPoints();
        const AffineTransform full = AffineTransform::translation(row.position.x, row.position.y) *
                                     AffineTransform::rotation(-0.0f) *
                                     AffineTransform::scale(row.scale.x, row.scale.y) *
                                     AffineTransform::translation(-pivot.x, -pivot.y);
        const AffineTransform& kept = n->getNodeToParentTransform();
        EXPECT_EQ(kept.a, full.a);
        EXPECT_EQ(kept.d, full.d);
        EXPECT_EQ(kept.tx, full.tx) << row.position.x;
        EXPECT_EQ(kept.ty, full.ty) << row.position.y;
        EXPECT_EQ(kept.b, 0.0f);
        EXPECT_EQ(kept.c, 0.0f);
    }
}

TEST_F(NodeTransformTest, ZeroScaleDoesNotProduceInfinities) {
    Node* n = sizedNode(10, 10);
    n->setScale(0.0f);
    Vec2 p = n->convertToNodeSpace(Vec2(5, 5));
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(NodeTransformTest, RectEdgesCount) {
    Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.containsPoint(Vec2(10, 10)));
    EXPECT_TRUE(r.containsPoint(Vec2(0, 5)));
    EXPECT_FALSE(r.containsPoint(Vec2(10.01f, 5)));
    EXPECT_TRUE(r.intersectsRect(Rect(10, 10, 5, 5)));   // corner touch
    EXPECT_FALSE(r.intersectsRect(Rect(10.5f, 0, 5, 5)));
}

using NodeTreeTest = EngineTest;

TEST_F(NodeTreeTest, ZOrderTiesKeepInsertionOrder) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    parent->addChild(d, -1);
    std::vector<Node*> expected{d, b, a, c};
    EXPECT_EQ(parent->getChildren(), expected);
    parent->reorderChild(a, 1);  // re-sent to the back of its z
    expected = {d, b, c, a};
    EXPECT_EQ(parent->getChildren(), expected);
}

TEST_F(NodeTreeTest, ChildLookupByTagAndName) {
    Node* parent = Node::create();
    Node* a = Node::create();
    parent->addChild(a, 0, 7);
    Node* b = Node::create();
    parent->addChild(b, 0, "hud");
    EXPECT_EQ(parent->getChildByTag(7), a);
    EXPECT_EQ(parent->getChildByName("hud"), b);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST_F(NodeTreeTest, ChildWithAParentIsRefused) {
    Node* p1 = Node::create();
    Node* p2 = Node::create();
    Node* c = Node::create();
    p1->addChild(c);
    p2->addChild(c);
    EXPECT_EQ(c->getParent(), p1);
    EXPECT_EQ(p2->getChildrenCount(), 0u);
    EXPECT_EQ(countLogs("already has a parent"), 1);
}

TEST_F(NodeTreeTest, EnterAndExitFollowTheRunningScene) {
    Scene* scene = runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    parent->removeFromParent(false);
    EXPECT_FALSE(parent->isRunning());
    EXPECT_FALSE(child->isRunning());
}

// Removing with clean-up stops a node's actions, timers, update and listeners, and those of
// its children; removing without clean-up only pauses them.
TEST_F(NodeTreeTest, CleanupStopsEverythingRecursively) {
    Scene* scene = runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int calls = 0;
    for (Node* n : {parent, child}) {
        n->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}));
        n->schedule([&](float) { ++calls; }, 0.0f, "tick");
        auto* listener = EventListenerTouchOneByOne::create();
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, n);
    }
    parent->retain();
    parent->removeFromParent(true);
    EXPECT_EQ(parent->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_EQ(director()->getEventDispatcher()->getListenerCount(), 0u);
    scene->addChild(parent);
    step(30);
    EXPECT_EQ(calls, 0);
    parent->release();
}

TEST_F(NodeTreeTest, RemovalWithoutCleanupPausesUntilReadded) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    n->retain();
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    step(2);
    EXPECT_EQ(ticks, 2);
    n->removeFromParent(false);
    step(2);
    EXPECT_EQ(ticks, 2);
    scene->addChild(n);
    step(1);
    EXPECT_EQ(ticks, 3);
    n->release();
}

TEST_F(NodeTreeTest, OpacityCascadesWhenDrawn) {
    Scene* scene = runScene();
    LayerColor* back = LayerColor::create(Color4B(10, 20, 30, 128), 10, 10);
    LayerColor* front = LayerColor::create(Color4B(200, 100, 50, 255), 5, 5);
    back->addChild(front);
    scene->addChild(back);
    step(1);
    const auto& v = renderer()->getLastFrameVertices();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].a, 128);
    EXPECT_EQ(v[4].a, 128);  // 255 * 128 / 255
    EXPECT_EQ(v[4].r, 200);  // colour does not cascade by default
    EXPECT_EQ(front->getDisplayedOpacity(), 128);
}

// A see-through layer holding opaque pictures: its own alpha stays out of theirs, while the
// alpha its parent passes down still reaches them.
TEST_F(NodeTreeTest, ALayerCanKeepItsOpacityToItself) {
    Scene* scene = runScene();
    LayerColor* fading = LayerColor::create(Color4B(0, 0, 0, 128), 10, 10);
    LayerColor* clear = LayerColor::create(Color4B(255, 0, 0, 0), 10, 10);
    LayerColor* picture = LayerColor::create(Color4B(200, 100, 50, 255), 5, 5);
    clear->setCascadeOpacityEnabled(false);
    clear->addChild(picture);
    fading->addChild(clear);
    scene->addChild(fading);
    step(1);
    const auto& v = renderer()->getLastFrameVertices();
    ASSERT_EQ(v.size(), 8u);  // the clear fill draws nothing
    EXPECT_EQ(v[4].a, 128);   // the picture: 255 * 128 / 255, the clear layer's 0 left out
    EXPECT_EQ(picture->getDisplayedOpacity(), 128);
}
