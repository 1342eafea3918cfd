// SPDX-License-Identifier: MIT
#include "physics/Ragdoll.h"

#include "physics/PhysicsWorld.h"
#include "physics/Units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

namespace vandrell {

namespace {

// Checks the jointed figure that stands for a character: its parts, shapes, joints, falling and
// breaking apart. The fixture builds one figure at this start point, and the tests compare it with
// tables written in points and degrees, converting Box2D's metres and radians before comparing.
// Table rows follow the order in which parts and joints are created, so a change of that order
// fails here even when the figure looks the same. The later tests step the world or destroy bodies
// and check that the figure's list still agrees with it.
const b2Vec2 kStart(350.0f, 1600.0f);

// Works for positions and for extents alike, as it only scales and adds no offset.
b2Vec2 inPoints(const b2Vec2& metres) {
    return b2Vec2(metres.x * kPtmRatio, metres.y * kPtmRatio);
}

float degrees(float radians) {
    return radians * 180.0f / b2_pi;
}

class RagdollTest : public ::testing::Test {
protected:
    // The figure is built inside physics, which therefore has to stay declared before it. Members
    // are initialised in declaration order, not in the order written here.
    RagdollTest() : figure(Ragdoll::build(physics, kStart)) {}

    // Joints of one kind between parts a and b, in either direction.
    int jointsBetween(Ragdoll::Part a, Ragdoll::Part b, b2JointType type) {
        int count = 0;
        for (b2Joint* j = physics.world().GetJointList(); j != nullptr; j = j->GetNext()) {
            // Which part is body A depends on how the joint was created, so both orders count as a
            // match.
            const bool same = (j->GetBodyA() == figure.part(a) && j->GetBodyB() == figure.part(b)) ||
                              (j->GetBodyA() == figure.part(b) && j->GetBodyB() == figure.part(a));
            count += (same && j->GetType() == type) ? 1 : 0;
        }
        return count;
    }

    PhysicsWorld physics;
    Ragdoll figure;
};

TEST_F(RagdollTest, BuildsThirteenPartsInOrderAtTheirOffsets) {
    struct Row {
        Ragdoll::Part part;
        const char* image;
        b2Vec2 offset;
    };
    // Offsets are points from the start, with y up, so parts below the head have negative values.
    // Both legs have the same offsets and begin exactly on top of each other.
    const Row rows[] = {
        {Ragdoll::kHead, "head.png", {-4, 0}},        {Ragdoll::kUpperTorso, "body_1.png", {0, -9}},
        {Ragdoll::kMiddleTorso, "body_2.png", {0, -18}}, {Ragdoll::kLowerTorso, "body_3.png", {0, -26}},
        {Ragdoll::kUpperArm, "arm_1.png", {5, -12}},  {Ragdoll::kForearm, "arm_2.png", {15, -12}},
        {Ragdoll::kHand, "arm_3.png", {23, -11.5f}},  {Ragdoll::kFirstThigh, "leg_1.png", {0, -36}},
        {Ragdoll::kFirstShin, "leg_2.png", {0, -50}}, {Ragdoll::kFirstFoot, "leg_3.png", {0, -60}},
        {Ragdoll::kSecondThigh, "leg_1.png", {0, -36}}, {Ragdoll::kSecondShin, "leg_2.png", {0, -50}},
        {Ragdoll::kSecondFoot, "leg_3.png", {0, -60}},
    };
    // An ASSERT, because the loop below indexes thirteen bodies and must not run on a shorter
    // list.
    ASSERT_EQ(figure.bodies().size(), 13u);
    EXPECT_EQ(physics.world().GetBodyCount(), 13);
    for (std::size_t i = 0; i < 13; ++i) {
        SCOPED_TRACE(rows[i].image);
        b2Body* body = figure.bodies()[i];
        // Ties the named part to its place in the list. The image is looked up by the same index,
        // so all three have to change together.
        EXPECT_EQ(body, figure.part(rows[i].part));
        EXPECT_STREQ(Ragdoll::partImage(i), rows[i].image);
        const b2Vec2 centre = inPoints(body->GetPosition());
        // The tolerance leaves room for the trip through metres in float arithmetic, where
        // neighbouring values near 1600 are about 0.0001 apart.
        EXPECT_NEAR(centre.x, kStart.x + rows[i].offset.x, 1e-3f);
        EXPECT_NEAR(centre.y, kStart.y + rows[i].offset.y, 1e-3f);
        EXPECT_EQ(body->GetType(), b2_dynamicBody);
        EXPECT_EQ(body->GetAngle(), 0.0f);
        EXPECT_EQ(physics.bodyTag(body), 0);

        const b2Fixture* fixture = body->GetFixtureList();
        ASSERT_NE(fixture, nullptr);
        // Exactly one fixture per part, so the checks that follow cover the part's whole shape.
        EXPECT_EQ(fixture->GetNext(), nullptr);
        EXPECT_EQ(fixture->GetType(), b2Shape::e_polygon);
        EXPECT_FLOAT_EQ(fixture->GetDensity(), 2.0f);
        EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.5f);
        EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.0f);
        EXPECT_FALSE(fixture->IsSensor());
        // The shared negative group keeps parts from colliding with each other. The default
        // category and mask checked next leave them able to touch everything outside the group.
        EXPECT_EQ(fixture->GetFilterData().groupIndex, -1);
        EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0001);
        EXPECT_EQ(fixture->GetFilterData().maskBits, 0xFFFF);
    }
    EXPECT_EQ(figure.head(), figure.bodies()[0]);
    EXPECT_EQ(figure.hand(), figure.bodies()[6]);
}

TEST_F(RagdollTest, TheHandIs23PointsRightAnd11AndAHalfBelowTheStart) {
    const b2Vec2 hand = inPoints(figure.hand()->GetPosition());
    EXPECT_FLOAT_EQ(hand.x - kStart.x, 23.0f);
    EXPECT_FLOAT_EQ(hand.y - kStart.y, -11.5f);
}

TEST_F(RagdollTest, PartShapesMatchTheirSizes) {
    // Axis-aligned extents of each part's polygon, in points (width, height).
    const std::pair<Ragdoll::Part, b2Vec2> sizes[] = {
        {Ragdoll::kHead, {10, 10}},      {Ragdoll::kUpperTorso, {10, 9}}, {Ragdoll::kMiddleTorso, {10, 7}},
        {Ragdoll::kLowerTorso, {11, 6}}, {Ragdoll::kUpperArm, {10, 4}},   {Ragdoll::kForearm, {12, 4}},
        {Ragdoll::kHand, {6, 6}},        {Ragdoll::kFirstThigh, {4, 14}}, {Ragdoll::kSecondShin, {4, 14}},
        {Ragdoll::kFirstFoot, {10, 4}},  {Ragdoll::kSecondFoot, {10, 4}},
    };
    for (const auto& [which, size] : sizes) {
        const auto* shape =
            static_cast<const b2PolygonShape*>(figure.part(which)->GetFixtureList()->GetShape());
        b2AABB box;
        // Measured with no offset and no rotation, so the box gives the polygon's own width and
        // height wherever the part stands.
        shape->ComputeAABB(&box, b2Transform(b2Vec2_zero, b2Rot(0.0f)), 0);
        const b2Vec2 extent = inPoints(box.upperBound - box.lowerBound);
        SCOPED_TRACE(Ragdoll::partImage(which));
        // ComputeAABB pads by the polygon radius on each side.
        EXPECT_NEAR(extent.x, size.x + 2 * b2_polygonRadius * kPtmRatio, 1e-3f);
        // The radius is 0.01 m, so both sides together add 0.02 m or 0.64 points: the 10-point
        // head measures 10.64.
        EXPECT_NEAR(extent.y, size.y + 2 * b2_polygonRadius * kPtmRatio, 1e-3f);
    }
}

TEST_F(RagdollTest, HasTwentySixJointsWithTheElbowDoubled) {
    // Thirteen parts need twelve links to hang together. The elbow is made twice, which gives
    // thirteen, and each link is a hinge plus a rope: 13 * 2 = 26.
    EXPECT_EQ(physics.world().GetJointCount(), 26);
    int revolute = 0;
    int rope = 0;
    for (b2Joint* j = physics.world().GetJointList(); j != nullptr; j = j->GetNext()) {
        revolute += j->GetType() == e_revoluteJoint ? 1 : 0;
        rope += j->GetType() == e_distanceJoint ? 1 : 0;
    }
    EXPECT_EQ(revolute, 13);
    EXPECT_EQ(rope, 13);
    EXPECT_EQ(jointsBetween(Ragdoll::kUpperArm, Ragdoll::kForearm, e_revoluteJoint), 2);
    EXPECT_EQ(jointsBetween(Ragdoll::kUpperArm, Ragdoll::kForearm, e_distanceJoint), 2);
}

TEST_F(RagdollTest, JointsCarryTheirLimitsAnchorsAndRopeLengths) {
    struct Row {
        Ragdoll::Part a, b;
        b2Vec2 anchor;
        float lower, upper, ropePoints;
    };
    // Anchors are offsets from the start in points, limits are degrees, and the last number is the
    // distance between the two part centres. For the first row that is from (-4, 0) to (0, -9):
    // the square root of 16 + 81, about 9.85. The elbow row appears twice because that joint is
    // doubled.
    const Row rows[] = {
        {Ragdoll::kHead, Ragdoll::kUpperTorso, {0, -15}, 10, 3, 9.85f},
        {Ragdoll::kUpperTorso, Ragdoll::kMiddleTorso, {0, -20}, 10, 10, 9},
        {Ragdoll::kMiddleTorso, Ragdoll::kLowerTorso, {0, -23}, 0, 0, 8},
        {Ragdoll::kUpperTorso, Ragdoll::kUpperArm, {2, -12}, -15, 180, 5.83f},
        {Ragdoll::kUpperArm, Ragdoll::kForearm, {10, -12}, 15, 160, 10},
        {Ragdoll::kUpperArm, Ragdoll::kForearm, {10, -12}, 15, 160, 10},
        {Ragdoll::kForearm, Ragdoll::kHand, {22, -11.5f}, -45, 45, 8.02f},
        {Ragdoll::kLowerTorso, Ragdoll::kFirstThigh, {0, -30}, -25, 50, 10},
        {Ragdoll::kLowerTorso, Ragdoll::kSecondThigh, {0, -30}, -25, 50, 10},
        {Ragdoll::kFirstThigh, Ragdoll::kFirstShin, {0, -44}, -110, 0, 14},
        {Ragdoll::kSecondThigh, Ragdoll::kSecondShin, {0, -44}, -110, 0, 14},
        {Ragdoll::kFirstShin, Ragdoll::kFirstFoot, {0, -58}, -20, 30, 10},
        {Ragdoll::kSecondShin, Ragdoll::kSecondFoot, {0, -58}, -20, 30, 10},
    };
    // Box2D keeps its joint list newest first; walk it backwards to get creation order.
    std::vector<b2Joint*> joints;
    for (b2Joint* j = physics.world().GetJointList(); j != nullptr; j = j->GetNext()) {
        // Putting each joint at the front reverses the list, so joints[0] is the first one
        // created.
        joints.insert(joints.begin(), j);
    }
    ASSERT_EQ(joints.size(), 26u);
    for (std::size_t i = 0; i < 13; ++i) {
        SCOPED_TRACE("joint row " + std::to_string(i + 1));
        const Row& row = rows[i];
        // Each row owns two neighbours in the list, the hinge at 2 * i and its rope at 2 * i + 1,
        // so the last row uses 24 and 25. The type is asserted first because the static_cast below
        // does not check it.
        ASSERT_EQ(joints[2 * i]->GetType(), e_revoluteJoint);
        auto* hinge = static_cast<b2RevoluteJoint*>(joints[2 * i]);
        EXPECT_EQ(hinge->GetBodyA(), figure.part(row.a));
        EXPECT_EQ(hinge->GetBodyB(), figure.part(row.b));
        EXPECT_TRUE(hinge->IsLimitEnabled());
        EXPECT_FALSE(hinge->IsMotorEnabled());
        // The hinge alone would let its two parts collide, but Box2D keeps a pair apart if any
        // joint between them says so, and the rope checked below does.
        EXPECT_TRUE(hinge->GetCollideConnected());
        EXPECT_FLOAT_EQ(hinge->GetReferenceAngle(), 0.0f);
        EXPECT_NEAR(degrees(hinge->GetLowerLimit()), row.lower, 1e-4f);
        EXPECT_NEAR(degrees(hinge->GetUpperLimit()), row.upper, 1e-4f);
        // GetAnchorA returns a world position. No step has run yet, so it is still where the
        // figure was built.
        const b2Vec2 anchor = inPoints(hinge->GetAnchorA());
        EXPECT_NEAR(anchor.x, kStart.x + row.anchor.x, 1e-3f);
        EXPECT_NEAR(anchor.y, kStart.y + row.anchor.y, 1e-3f);

        ASSERT_EQ(joints[2 * i + 1]->GetType(), e_distanceJoint);
        auto* rope = static_cast<b2DistanceJoint*>(joints[2 * i + 1]);
        EXPECT_EQ(rope->GetBodyA(), figure.part(row.a));
        EXPECT_EQ(rope->GetBodyB(), figure.part(row.b));
        // Ropes run between the body origins, which is why their lengths equal the distances
        // between part centres.
        EXPECT_EQ(rope->GetLocalAnchorA(), b2Vec2_zero);
        EXPECT_EQ(rope->GetLocalAnchorB(), b2Vec2_zero);
        EXPECT_FALSE(rope->GetCollideConnected());
        // Wider than the other tolerances because the table's lengths are rounded to two decimals.
        EXPECT_NEAR(rope->GetMaxLength() * kPtmRatio, row.ropePoints, 0.01f);
    }
}

TEST_F(RagdollTest, FallsInOnePiece) {
    // Ninety frames are 1.5 s. Free fall at a gravity of 24 covers about 27 m in that time, far
    // more than the 100 points asked for below.
    for (int i = 0; i < 90; ++i) {
        physics.step(1.0f / 60.0f);
    }
    EXPECT_LT(figure.head()->GetPosition().y * kPtmRatio, kStart.y - 100.0f);
    // Every hinge still holds its two anchors together (within a couple of points).
    for (b2Joint* j = physics.world().GetJointList(); j != nullptr; j = j->GetNext()) {
        if (j->GetType() == e_revoluteJoint) {
            // Hinges are solved step by step and may drift a little under load, so the anchors are
            // allowed a small gap instead of having to coincide.
            EXPECT_LT(b2Distance(j->GetAnchorA(), j->GetAnchorB()) * kPtmRatio, 2.0f);
        }
    }
}

TEST_F(RagdollTest, BreakingApartDestroysEveryJointOnce) {
    // Each joint is listed by both of its bodies, so going through the parts meets it twice, yet
    // it may be destroyed only once.
    figure.breakApart(physics);
    EXPECT_EQ(physics.world().GetJointCount(), 0);
    for (b2Body* body : figure.bodies()) {
        EXPECT_EQ(body->GetJointList(), nullptr);
    }
    // Only the joints go. The thirteen bodies stay in the world as loose parts.
    EXPECT_EQ(physics.world().GetBodyCount(), 13);
    figure.breakApart(physics);  // nothing left to destroy
    EXPECT_EQ(physics.world().GetJointCount(), 0);
}

TEST_F(RagdollTest, BreakingApartTakesTheHandsRopeToo) {
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.position = b2Vec2(10.0f, 60.0f);
    b2Body* anchor = physics.createBody(def);
    // This joint was added after the build and its other end is not a part, so breaking apart has
    // to look at what hangs on each body now and not only at the joints the figure made.
    physics.createRopeJoint(anchor, figure.hand());
    figure.breakApart(physics);
    EXPECT_EQ(physics.world().GetJointCount(), 0);
    EXPECT_EQ(anchor->GetJointList(), nullptr);
}

TEST_F(RagdollTest, ForgettingABodyDropsItFromListAndNames) {
    b2Body* hand = figure.hand();
    physics.destroyBody(hand);
    // Destroying the body does not tell the figure, so this call must follow. The pointer is stale
    // by then and serves only to find the entry.
    figure.forget(hand);
    EXPECT_EQ(figure.hand(), nullptr);
    EXPECT_EQ(figure.bodies().size(), 12u);
    // Forgetting one part must leave the other names in place.
    EXPECT_NE(figure.head(), nullptr);
    // Runs over the twelve parts left. Had the hand stayed in the list, this would reach a
    // destroyed body.
    figure.breakApart(physics);
    EXPECT_EQ(physics.world().GetJointCount(), 0);
}

}  // namespace

}  // namespace vandrell
