// SPDX-License-Identifier: MIT
#include "physics/PhysicsWorld.h"
#include "physics/Ragdoll.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_set>
#include <utility>

namespace vandrell {

namespace {

// Checks the wrapper around the Box2D world: tags kept per body, knowledge of which bodies are
// alive, rope joints, and the refusal to change the world during a step. Most tests build a few
// bodies with the helper below, act through the wrapper, and then read the result back from Box2D
// itself. The last test makes its calls from a contact listener, the point where Box2D has the
// world locked. The helper's bodies have no fixture, so they touch nothing until a test adds one.
b2Body* dynamicBody(PhysicsWorld& world, b2Vec2 position) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = position;
    return world.createBody(def);
}

TEST(PhysicsWorldTest, StartsWithTheGameGravityAndContinuousCollision) {
    PhysicsWorld world;
    EXPECT_EQ(world.gravity(), b2Vec2(0.0f, -24.0f));
    EXPECT_TRUE(world.world().GetContinuousPhysics());
}

TEST(PhysicsWorldTest, AReusedBodyAddressNeverInheritsAStaleTag) {
    PhysicsWorld world;
    // Addresses of bodies already destroyed. They are only compared, never followed.
    std::unordered_set<const b2Body*> tagged;
    // Box2D's block allocator hands freed blocks out again; keep going until it does.
    for (int i = 0; i < 1000; ++i) {
        b2Body* body = dynamicBody(world, b2Vec2(0.0f, 0.0f));
        // Checked before the lookup below, so the round in which an address comes back is covered
        // too: its old tag of -1 must be gone.
        ASSERT_EQ(world.bodyTag(body), 0) << "after " << i << " bodies";
        if (tagged.count(body) != 0) {
            SUCCEED();
            return;
        }
        world.setBodyTag(body, -1);
        EXPECT_EQ(world.bodyTag(body), -1);
        tagged.insert(body);
        world.destroyBody(body);
    }
    // Without a reused address the property was not exercised, so the test fails instead of
    // passing silently.
    FAIL() << "no address was ever reused";
}

TEST(PhysicsWorldTest, TagsBelongToOneBodyEach) {
    PhysicsWorld world;
    b2Body* a = dynamicBody(world, b2Vec2(0.0f, 0.0f));
    b2Body* b = dynamicBody(world, b2Vec2(1.0f, 0.0f));
    world.setBodyTag(a, -1);
    EXPECT_EQ(world.bodyTag(a), -1);
    EXPECT_EQ(world.bodyTag(b), 0);
    world.destroyBody(a);
    EXPECT_EQ(world.bodyTag(b), 0);
}

TEST(PhysicsWorldTest, ItKnowsWhichBodiesAreAlive) {
    PhysicsWorld world;
    b2Body* a = dynamicBody(world, b2Vec2(0.0f, 0.0f));
    b2Body* b = dynamicBody(world, b2Vec2(1.0f, 0.0f));
    EXPECT_TRUE(world.owns(a));
    world.destroyBody(a);
    // The pointer now refers to a destroyed body, so the answer has to come from the address
    // alone, without reading the body.
    EXPECT_FALSE(world.owns(a));
    EXPECT_TRUE(world.owns(b));
    b2Body* again = dynamicBody(world, b2Vec2(0.0f, 0.0f));
    EXPECT_TRUE(world.owns(again)) << "a reused address is the new body";
    EXPECT_FALSE(world.owns(nullptr));
}

TEST(PhysicsWorldTest, RopeJointLimitsOnlyTheMaximumDistance) {
    PhysicsWorld world;
    b2BodyDef anchorDef;
    // A kinematic body is moved neither by gravity nor by the joint, so the rope's pull shows only
    // in the weight.
    anchorDef.type = b2_kinematicBody;
    b2Body* anchor = world.createBody(anchorDef);
    b2Body* weight = dynamicBody(world, b2Vec2(0.0f, -1.0f));
    b2PolygonShape box;
    box.SetAsBox(0.1f, 0.1f);
    weight->CreateFixture(&box, 1.0f);

    b2DistanceJoint* rope = world.createRopeJoint(anchor, weight, 2.0f);
    ASSERT_NE(rope, nullptr);
    EXPECT_FLOAT_EQ(rope->GetMaxLength(), 2.0f);
    // A minimum length close to zero lets the ends come together. With a larger one the joint
    // would act as a rod and push them apart.
    EXPECT_LE(rope->GetMinLength(), b2_linearSlop);
    EXPECT_FALSE(rope->GetCollideConnected());

    // Slack rope: the weight falls freely at first, then hangs at the rope's length.
    world.step(1.0f / 60.0f);
    // The weight starts 1 m down on a 2 m rope. One step under a gravity of 24 moves it by about
    // 24 / 3600 = 0.007 m, which a rope pulled tight would not allow.
    EXPECT_LT(weight->GetPosition().y, -1.0f);
    // The metre of slack is used up in about 0.3 s. The rest of the two seconds lets the weight
    // settle.
    for (int i = 0; i < 120; ++i) {
        world.step(1.0f / 60.0f);
    }
    EXPECT_NEAR(b2Distance(anchor->GetPosition(), weight->GetPosition()), 2.0f, 0.05f);
}

TEST(PhysicsWorldTest, RopeJointDefaultsToTheCurrentDistance) {
    PhysicsWorld world;
    b2Body* a = dynamicBody(world, b2Vec2(0.0f, 0.0f));
    b2Body* b = dynamicBody(world, b2Vec2(3.0f, 4.0f));
    b2DistanceJoint* rope = world.createRopeJoint(a, b);
    ASSERT_NE(rope, nullptr);
    // With no length given, the distance between the bodies is used: the square root of 3 * 3 + 4
    // * 4 is 5.
    EXPECT_FLOAT_EQ(rope->GetMaxLength(), 5.0f);
}

TEST(PhysicsWorldTest, JointsNeedTwoDistinctBodies) {
    PhysicsWorld world;
    b2Body* a = dynamicBody(world, b2Vec2(0.0f, 0.0f));
    // A joint from a body to itself is refused with null, as is one with a missing body, and the
    // count below shows that nothing was left behind.
    EXPECT_EQ(world.createRopeJoint(a, a, 1.0f), nullptr);
    EXPECT_EQ(world.createRopeJoint(a, nullptr, 1.0f), nullptr);
    EXPECT_EQ(world.world().GetJointCount(), 0);
}

TEST(PhysicsWorldTest, DestroyingJointsOfABodyLeavesOtherBodiesJointsAlone) {
    PhysicsWorld world;
    b2Body* a = dynamicBody(world, b2Vec2(0.0f, 0.0f));
    b2Body* b = dynamicBody(world, b2Vec2(1.0f, 0.0f));
    b2Body* c = dynamicBody(world, b2Vec2(2.0f, 0.0f));
    b2Body* lonely = dynamicBody(world, b2Vec2(5.0f, 0.0f));
    world.createRopeJoint(a, b);
    // A second joint on the same pair, so that clearing a has to go through more than one entry of
    // its joint list.
    world.createRopeJoint(a, b);
    world.createRopeJoint(b, c);

    world.destroyJointsOf(lonely);
    EXPECT_EQ(world.world().GetJointCount(), 3);

    world.destroyJointsOf(a);
    // Both joints between a and b are gone, 3 - 2 = 1, and the one left is b to c.
    EXPECT_EQ(world.world().GetJointCount(), 1);
    EXPECT_EQ(a->GetJointList(), nullptr);
    ASSERT_NE(c->GetJointList(), nullptr);
    EXPECT_EQ(c->GetJointList()->other, b);
}

// A world whose one contact (a box landing on an edge) makes call from inside the step.
struct MeddlingStep {
    using Call = std::function<void(PhysicsWorld& world, b2Body* box, b2Body* partner)>;
    struct Meddler : b2ContactListener {
        Call call;
        PhysicsWorld* world = nullptr;
        b2Body* box = nullptr;
        b2Body* partner = nullptr;
        // Box2D calls this from within its step, while the world is locked, which is the situation
        // the test needs.
        void BeginContact(b2Contact*) override { call(*world, box, partner); }
    };

    explicit MeddlingStep(Call call) {
        b2Body* ground = world.createBody(b2BodyDef());
        b2EdgeShape edge;
        edge.SetTwoSided(b2Vec2(-5.0f, 0.0f), b2Vec2(5.0f, 0.0f));
        ground->CreateFixture(&edge, 0.0f);
        // The box's half size is 0.1, so at y = 0.05 it already crosses the edge and the very
        // first step begins the contact.
        meddler.box = dynamicBody(world, b2Vec2(0.0f, 0.05f));
        b2PolygonShape shape;
        shape.SetAsBox(0.1f, 0.1f);
        meddler.box->CreateFixture(&shape, 1.0f);
        meddler.partner = dynamicBody(world, b2Vec2(3.0f, 3.0f));
        // Gives the joint-destroying cases something to destroy. The partner hangs far from the
        // edge and has no fixture, so it makes no contact of its own.
        world.createRopeJoint(meddler.box, meddler.partner);
        meddler.call = std::move(call);
        // Points at this object's own member, so a MeddlingStep must stay where it was built: a
        // copy would still act on the first one's world.
        meddler.world = &world;
        world.world().SetContactListener(&meddler);
    }
    // The meddler is destroyed before the world, so it is detached first.
    ~MeddlingStep() { world.world().SetContactListener(nullptr); }

    void step() { world.step(1.0f / 60.0f); }

    PhysicsWorld world;
    Meddler meddler;
};

// Box2D aborts on each of these inside a step. A debug build stops at the faulty call with a
// message naming it; a release build refuses it, logs it and leaves the world as it was.
TEST(PhysicsWorldDeathTest, NothingIsCreatedOrDestroyedWhileTheWorldSteps) {
    // In this style the death test's child process starts the test program anew instead of
    // carrying on from a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* name;
        MeddlingStep::Call call;
    } cases[] = {
        {"PhysicsWorld::createBody", [](PhysicsWorld& w, b2Body*, b2Body*) {
             EXPECT_EQ(w.createBody(b2BodyDef()), nullptr);
         }},
        {"PhysicsWorld::createJoint", [](PhysicsWorld& w, b2Body* box, b2Body* partner) {
             EXPECT_EQ(w.createRopeJoint(box, partner), nullptr);
         }},
        {"PhysicsWorld::destroyJointsOf",
         [](PhysicsWorld& w, b2Body* box, b2Body*) { w.destroyJointsOf(box); }},
        {"PhysicsWorld::destroyJoint",
         [](PhysicsWorld& w, b2Body* box, b2Body*) { w.destroyJoint(box->GetJointList()->joint); }},
        {"PhysicsWorld::destroyBody", [](PhysicsWorld& w, b2Body* box, b2Body*) { w.destroyBody(box); }},
        {"Ragdoll::build", [](PhysicsWorld& w, b2Body*, b2Body*) {
             EXPECT_TRUE(Ragdoll::build(w, b2Vec2(0.0f, 0.0f)).bodies().empty());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MeddlingStep meddling(c.call);
        // In a debug build the step runs in a child process that must die with this message. With
        // NDEBUG defined it simply runs here, and the expectations inside the lambdas take effect.
        EXPECT_DEBUG_DEATH(meddling.step(), std::string(c.name) + " inside the world step");
        // Ground, box and partner, with the one rope joint. In a debug build this world never
        // stepped, and in a release build the refused call must have left it alone.
        EXPECT_EQ(meddling.world.world().GetBodyCount(), 3);
        EXPECT_EQ(meddling.world.world().GetJointCount(), 1);
    }
}

}  // namespace

}  // namespace vandrell
