#include "MyListener.h"
#include "PhysicsWorld.h"
#include "Ragdoll.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A world with a bottom-strip edge along y = 0 and a listener counting its callbacks.
class MyListenerTest : public ::testing::Test {
protected:
    MyListenerTest() : listener(physics) {
        b2Body* strip = physics.createBody(b2BodyDef());
        b2EdgeShape edge;
        edge.SetTwoSided(b2Vec2(-50.0f, 0.0f), b2Vec2(50.0f, 0.0f));
        strip->CreateFixture(&edge, 0.0f);
        listener.contactCallback = [this] { ++calls; };
        physics.world().SetContactListener(&listener);
    }
    ~MyListenerTest() override { physics.world().SetContactListener(nullptr); }

    // A character-like part: a small box in the characters' negative group.
    b2Body* part(b2Vec2 position) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = position;
        b2Body* body = physics.createBody(def);
        b2PolygonShape box;
        box.SetAsBox(0.1f, 0.1f);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 2.0f;
        fixture.filter.groupIndex = -1;
        body->CreateFixture(&fixture);
        return body;
    }

    // A falling rope piece: a tiny sensor box tagged -1.
    b2Body* ropePiece(b2Vec2 position) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = position;
        b2Body* body = physics.createBody(def);
        b2PolygonShape box;
        box.SetAsBox(0.00625f, 0.00625f);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.isSensor = true;
        body->CreateFixture(&fixture);
        physics.setBodyTag(body, PhysicsWorld::kRopePieceTag);
        return body;
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            physics.step(kFrame);
        }
    }

    PhysicsWorld physics;
    MyListener listener;
    int calls = 0;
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
    body->SetTransform(b2Vec2(0.0f, 2.0f), 0.0f);
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    steps(60);
    EXPECT_EQ(calls, 2);
}

TEST_F(MyListenerTest, RopePiecesFallingOnTheEdgeNeverCall) {
    for (int i = 0; i < 9; ++i) {
        ropePiece(b2Vec2(0.2f * i, 1.0f + 0.1f * i));
    }
    ropePiece(b2Vec2(5.0f, 0.0f));  // overlapping the edge from the start
    steps(120);
    EXPECT_EQ(calls, 0);
}

TEST_F(MyListenerTest, ARopePieceTouchingAPartDoesNotCall) {
    part(b2Vec2(0.0f, 3.0f));
    ropePiece(b2Vec2(0.0f, 3.0f));
    physics.step(kFrame);
    EXPECT_EQ(calls, 0);
}

TEST_F(MyListenerTest, WithoutACallbackContactsAreDropped) {
    listener.contactCallback = nullptr;
    part(b2Vec2(0.0f, 0.05f));
    physics.step(kFrame);
    EXPECT_EQ(calls, 0);
}

TEST_F(MyListenerTest, CharacterPartsNeverTouchEachOther) {
    // Two figures built into each other, high above the edge: every part overlaps others.
    Ragdoll::build(physics, b2Vec2(350.0f, 1600.0f));
    Ragdoll::build(physics, b2Vec2(352.0f, 1598.0f));
    for (int i = 0; i < 30; ++i) {
        physics.step(kFrame);
        EXPECT_EQ(physics.world().GetContactCount(), 0) << "frame " << i;
    }
    EXPECT_EQ(calls, 0);
}

}  // namespace
