// SPDX-License-Identifier: MIT
#include "physics/MyListener.h"
#include "physics/PhysicsWorld.h"
#include "physics/Ragdoll.h"
#include "physics/Units.h"
#include "physics/VRope.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vandrell {

namespace {

// Checks which contacts make the listener call the game back. The fixture lays a long static edge
// at y = 0 and installs a listener that keeps two counts: contacts reported by Box2D and callbacks
// that got through. Tests drop character-like boxes or rope pieces, step the world, and compare
// the counts. A callback count of zero means something only when the other count shows that
// contacts did happen.
constexpr float kFrame = 1.0f / 60.0f;

// Counts every contact Box2D reports before the listener decides whether it counts.
class CountingListener : public MyListener {
public:
    using MyListener::MyListener;
    void BeginContact(b2Contact* contact) override {
        // Counted before forwarding, so contacts that the base class ignores are included.
        ++begun;
        MyListener::BeginContact(contact);
    }
    int begun = 0;
};

// A world with a bottom-strip edge along y = 0 and a listener counting its callbacks.
class MyListenerTest : public ::testing::Test {
protected:
    // The listener takes the world in its constructor, so physics has to stay declared before it.
    MyListenerTest() : listener(physics) {
        b2Body* strip = physics.createBody(b2BodyDef());
        b2EdgeShape edge;
        edge.SetTwoSided(b2Vec2(-50.0f, 0.0f), b2Vec2(50.0f, 0.0f));
        strip->CreateFixture(&edge, 0.0f);
        listener.contactCallback = [this] { ++calls; };
        physics.world().SetContactListener(&listener);
    }
    ~MyListenerTest() override {
        // The listener is declared after the world and therefore destroyed before it. Detaching it
        // keeps the world from holding a pointer to a dead object.
        physics.world().SetContactListener(nullptr);
        engine::AutoreleasePool::getInstance().drain();
    }

    // A character-like part: a small box in the characters' negative group.
    b2Body* part(b2Vec2 position) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = position;
        b2Body* body = physics.createBody(def);
        b2PolygonShape box;
        // SetAsBox takes half sizes, so the box is 0.2 m wide. Placed at y = 0.05 its bottom is at
        // -0.05, already across the edge, and the first step reports a contact.
        box.SetAsBox(0.1f, 0.1f);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 2.0f;
        // Fixtures sharing a negative group never collide with each other, whatever their category
        // and mask bits say.
        fixture.filter.groupIndex = -1;
        body->CreateFixture(&fixture);
        return body;
    }

    // The falling pieces of a rope let go between (x0, y) and (x1, y), metres: made by the
    // rope itself, as the game makes them.
    void ropePieces(float x0, float x1, float y) {
        std::vector<uint8_t> pixels(8 * 4 * 4, 255);
        engine::RefPtr<engine::Texture2D> texture = engine::adopt(new engine::Texture2D());
        texture->initWithRGBA(pixels.data(), 8, 4);
        engine::RefPtr<engine::SpriteBatchNode> batch =
            engine::SpriteBatchNode::createWithTexture(texture.get(), 29);
        b2BodyDef def;
        // Kinematic ends are not moved by gravity, so the rope is built between two fixed points.
        def.type = b2_kinematicBody;
        def.position.Set(x0, y);
        b2Body* a = physics.createBody(def);
        def.position.Set(x1, y);
        b2Body* b = physics.createBody(def);
        engine::RefPtr<VRope> rope = engine::adopt(new VRope(a, b, batch.get(), &physics));
        rope->removeSprites();
        // The ends go only after the rope has let go, since the rope was built on these two
        // bodies.
        physics.destroyBody(a);
        physics.destroyBody(b);
        batches.push_back(batch);
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            physics.step(kFrame);
        }
    }

    PhysicsWorld physics;
    CountingListener listener;
    int calls = 0;
    std::vector<engine::RefPtr<engine::SpriteBatchNode>> batches;  // keep the pieces' sprites
};

TEST_F(MyListenerTest, EachNewContactWithTheEdgeCallsOnce) {
    part(b2Vec2(0.0f, 0.05f));
    part(b2Vec2(2.0f, 0.05f));
    physics.step(kFrame);
    EXPECT_EQ(calls, 2) << "two parts touching in one step";

    steps(60);
    EXPECT_EQ(calls, 2) << "a lasting contact is not new";
}

TEST_F(MyListenerTest, APartThatLeavesAndTouchesAgainCallsAgain) {
    b2Body* body = part(b2Vec2(0.0f, 0.05f));
    physics.step(kFrame);
    ASSERT_EQ(calls, 1);
    // Lifting the box ends the first contact. From 2 m up its bottom has 1.9 m to fall, about 0.4
    // s at a gravity of 24, so 60 frames are enough to land again.
    body->SetTransform(b2Vec2(0.0f, 2.0f), 0.0f);
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    steps(60);
    EXPECT_EQ(calls, 2);
}

TEST_F(MyListenerTest, RopePiecesFallingOnTheEdgeNeverCall) {
    ropePieces(-3.0f, 3.0f, 1.0f);       // they fall through the edge (sensors)
    ropePieces(10.0f, 16.0f, 0.0f);      // overlapping the edge from the start
    int pieces = 0;
    for (const b2Body* body = physics.world().GetBodyList(); body; body = body->GetNext()) {
        // The comparison adds 1 for a rope piece and 0 for any other body.
        pieces += physics.bodyTag(body) == PhysicsWorld::kRopePieceTag;
    }
    // Guards against an empty test: with no pieces in the world, the checks below would pass
    // without showing anything.
    ASSERT_GE(pieces, 20);
    // One second of free fall is about 12 m, which takes the upper rope from y = 1 well past the
    // -1 checked below.
    steps(60);
    for (const b2Body* body = physics.world().GetBodyList(); body; body = body->GetNext()) {
        if (physics.bodyTag(body) == PhysicsWorld::kRopePieceTag) {
            EXPECT_LT(body->GetPosition().y, -1.0f) << "a piece that never fell proves nothing";
        }
    }
    EXPECT_GE(listener.begun, pieces) << "every piece met the edge";
    EXPECT_EQ(calls, 0);
}

TEST_F(MyListenerTest, ARopePieceTouchingAPartDoesNotCall) {
    // At 3 m up the part cannot reach the edge in one step, so a contact seen here is between the
    // part and the rope.
    part(b2Vec2(0.0f, 3.0f));
    ropePieces(-0.5f, 0.5f, 3.0f);
    physics.step(kFrame);
    EXPECT_GT(listener.begun, 0);
    EXPECT_EQ(calls, 0);
}

TEST_F(MyListenerTest, WithoutACallbackContactsAreDropped) {
    // Calling an empty std::function throws std::bad_function_call, which is what the
    // EXPECT_NO_THROW below would catch.
    listener.contactCallback = nullptr;
    part(b2Vec2(0.0f, 0.05f));
    EXPECT_NO_THROW(physics.step(kFrame));
    EXPECT_EQ(listener.begun, 1) << "the contact reached the listener";
}

TEST_F(MyListenerTest, CharacterPartsNeverTouchEachOther) {
    // Two figures built into each other, high above the edge: every part overlaps others.
    Ragdoll::build(physics, b2Vec2(350.0f, 1600.0f));
    // The second figure is shifted by only 2 points, less than the size of any part.
    Ragdoll::build(physics, b2Vec2(352.0f, 1598.0f));
    for (int i = 0; i < 30; ++i) {
        physics.step(kFrame);
        // Box2D makes a contact object as soon as two bounding boxes overlap and the filter allows
        // the pair. Zero is therefore stricter than "not touching": the filter refused each pair.
        EXPECT_EQ(physics.world().GetContactCount(), 0) << "frame " << i;
    }
    EXPECT_EQ(calls, 0);
}

}  // namespace

}  // namespace vandrell
