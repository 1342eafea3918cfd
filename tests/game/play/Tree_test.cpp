// SPDX-License-Identifier: MIT
#include "LevelsTest.h"

#include "play/Tree.h"
#include "play/TreeSprite.h"

#include <box2d/box2d.h>

namespace vandrell {

namespace {

using TreeTest = LevelsTest;

// Position and origin start equal, so a type 8 record made here is already at its rest height and
// has nothing to climb back to until a body has held it down.
Tree treeAt(int type, float x, float y) {
    Tree tree;
    tree.type = type;
    tree.position = tree.origin = engine::Vec2(x, y);
    return tree;
}

TEST_F(TreeTest, NewRecordIsEmpty) {
    const Tree tree;
    EXPECT_EQ(tree.sprite, nullptr);
    EXPECT_EQ(tree.position, engine::Vec2(0, 0));
    EXPECT_EQ(tree.origin, engine::Vec2(0, 0));
}

// The table gives points per call, not per second. Ten calls take type 6 from (1000, 400) to
// (1200, 405) and type 7 to (994, 399).
TEST_F(TreeTest, EachTypeMovesAFixedDistancePerCall) {
    const struct {
        int type;
        float dx;
        float dy;
    } cases[] = {{0, 0, 0}, {5, 0, 0}, {13, 0, 0}, {6, 20, 0.5f}, {7, -0.6f, -0.1f},
                 {8, 0, 0}};  // a free sinking object at its start stays put
    for (const auto& c : cases) {
        Tree tree = treeAt(c.type, 1000, 400);
        for (int i = 0; i < 10; ++i) {
            // The distance does not depend on the interval.
            tree.update(i % 2 ? 1.0f / 60.0f : 0.25f, nullptr);
        }
        // A tolerance is needed because steps such as 0.6 and 0.1 have no exact float form and
        // their error adds up over ten calls.
        EXPECT_NEAR(tree.position.x, 1000 + 10 * c.dx, 1e-3f) << "type " << c.type;
        EXPECT_NEAR(tree.position.y, 400 + 10 * c.dy, 1e-3f) << "type " << c.type;
        EXPECT_EQ(tree.origin, engine::Vec2(1000, 400)) << "type " << c.type;
    }
}

// Passing a body to update means the object is held, and nullptr means it is free. Held, it drops
// one point a call, so 30 calls take it from 400 to 370.
TEST_F(TreeTest, HeldSinkingObjectSinksThenClimbsBackExactlyToItsStart) {
    b2World world(b2Vec2(0, -24));
    b2BodyDef def;
    def.type = b2_kinematicBody;
    b2Body* anchor = world.CreateBody(&def);

    Tree tree = treeAt(8, 550, 400);
    for (int i = 0; i < 30; ++i) tree.update(1.0f / 60.0f, anchor);
    EXPECT_EQ(tree.position, engine::Vec2(550, 370));

    for (int i = 1; i <= 30; ++i) {
        tree.update(1.0f / 60.0f, nullptr);
        // Whole numbers this small are exact in a float, so strict equality holds: 371 after the
        // first free call, 400 after the thirtieth.
        ASSERT_EQ(tree.position.y, 370.0f + i) << "call " << i;
    }
    // Further free calls must not carry it above its origin.
    for (int i = 0; i < 5; ++i) tree.update(1.0f / 60.0f, nullptr);
    EXPECT_EQ(tree.position, engine::Vec2(550, 400));
}

TEST_F(TreeTest, AGivenBodyTravelsWithTheTowerOnlyWhenTimePasses) {
    b2World world(b2Vec2(0, -24));
    b2BodyDef def;
    def.type = b2_kinematicBody;
    b2Body* anchor = world.CreateBody(&def);
    // Expected velocities are the points moved per call, divided by 32 points a metre and by dt.
    // Type 6 at 1/60 s gives 20 / 32 * 60 = 37.5 m/s across.
    const struct {
        int type;
        float dt;
        b2Vec2 velocity;
    } cases[] = {
        {6, 1.0f / 60.0f, {20.0f / 32 * 60, 0.5f / 32 * 60}},
        {7, 0.5f, {-0.6f / 32 / 0.5f, -0.1f / 32 / 0.5f}},
        {8, 1.0f / 30.0f, {0, -1.0f / 32 * 30}},
        {6, 0.0f, {1.5f, -2.5f}},   // dt = 0: left as it was
        {8, -0.1f, {1.5f, -2.5f}},
    };
    for (const auto& c : cases) {
        // The body is shared by all cases, so each starts from the same odd velocity, which also
        // tells "left as it was" from "set to zero".
        anchor->SetLinearVelocity(b2Vec2(1.5f, -2.5f));
        Tree tree = treeAt(c.type, 100, 200);
        tree.update(c.dt, anchor);
        EXPECT_FLOAT_EQ(anchor->GetLinearVelocity().x, c.velocity.x) << c.type << " " << c.dt;
        EXPECT_FLOAT_EQ(anchor->GetLinearVelocity().y, c.velocity.y) << c.type << " " << c.dt;
        EXPECT_NE(tree.position, engine::Vec2(100, 200)) << "the tower moves even at dt 0";
    }
    // One step of 1/60 s carries the anchor exactly as far as the plane moved.
    Tree plane = treeAt(6, 100, 200);
    // The body starts where the plane stands, in metres. The update then sets its velocity, so it
    // has to come before the world step that moves it.
    anchor->SetTransform(b2Vec2(100 / 32.0f, 200 / 32.0f), 0);
    plane.update(1.0f / 60.0f, anchor);
    world.Step(1.0f / 60.0f, 8, 1);
    EXPECT_NEAR(anchor->GetPosition().x * 32, plane.position.x, 1e-3f);
    EXPECT_NEAR(anchor->GetPosition().y * 32, plane.position.y, 1e-3f);
}

TEST_F(TreeTest, SpriteComesAndGoesWithTheScreenBand) {
    const float w = 1136;
    engine::Node* container = makeContainer();
    Tree tree = treeAt(3, 0, 20);

    // The steps share one tree, so their order matters. Exactly on a limit, -W or 2 W, the sprite
    // stays as it was: 2 W keeps the one made at 1.5 W, but makes none after 2 W + 1 removed it.
    const struct {
        float screenX;
        bool hasSprite;
    } steps[] = {{2.5f * w, false}, {1.5f * w, true}, {2.0f * w, true},  {2.0f * w + 1, false},
                 {2.0f * w, false}, {-0.5f * w, true}, {-w, true},        {-1.5f * w, false},
                 {-w, false},       {0, true}};
    for (const auto& s : steps) {
        tree.updateSprite(container, s.screenX, w);
        EXPECT_EQ(tree.sprite != nullptr, s.hasSprite) << s.screenX / w << " W";
        // The child count shows that a dropped sprite also left the container and that repeated
        // calls add no second one.
        EXPECT_EQ(container->getChildrenCount(), s.hasSprite ? 1u : 0u) << s.screenX / w << " W";
    }
}

TEST_F(TreeTest, SpriteIsTheTowerImageOnTheBottomCentreAtItsZOrder) {
    const struct {
        int type;
        int z;
    } cases[] = {{0, 1}, {3, 1}, {6, 3}, {7, 1}, {8, 1}, {13, 5}};
    for (const auto& c : cases) {
        engine::Node* container = makeContainer();
        Tree tree = treeAt(c.type, 700, 150);
        tree.updateSprite(container, 500, 1136);
        ASSERT_NE(tree.sprite, nullptr);
        EXPECT_EQ(tree.sprite->getLocalZOrder(), c.z) << c.type;
        EXPECT_EQ(Tree::zOrderFor(c.type), c.z);
        const float h = tree.sprite->getContentSize().height;
        EXPECT_GT(h, 0.0f) << TreeSprite::fileNameFor(c.type);
        EXPECT_EQ(tree.sprite->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        // Types 6, 7 and 8 move even at dt 0, so the sprite is compared with the position after
        // this call. It sits half its height higher because its anchor is its centre while the
        // tower's position is its bottom centre.
        tree.update(0, nullptr);
        EXPECT_EQ(tree.sprite->getPosition(),
                  engine::Vec2(tree.position.x, tree.position.y + h / 2)) << c.type;
    }
    EXPECT_EQ(TreeSprite::fileNameFor(13), "tower/13.png");
    EXPECT_EQ(countLogs("warning", ""), 0);
}

}  // namespace

}  // namespace vandrell
