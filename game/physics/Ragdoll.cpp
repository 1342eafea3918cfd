// SPDX-License-Identifier: MIT
#include "physics/Ragdoll.h"

#include "physics/PhysicsWorld.h"
#include "physics/Units.h"

#include <algorithm>

namespace vandrell {

namespace {

// A part's shape in points: a box (width, height) centred on the body, or four polygon
// vertices relative to the centre, passed to Box2D in this order.
struct PartRow {
    const char* image;
    b2Vec2 offset;  // centre, from the start point
    bool box;
    b2Vec2 size;  // box only
    b2Vec2 vertices[4];  // polygon only
};

// clang-format off
const PartRow kParts[Ragdoll::kPartCount] = {
    {"head.png",   {-4.0f,   0.0f}, true,  {10, 10}, {}},
    {"body_1.png", { 0.0f,  -9.0f}, false, {},       {{6, -5}, {3, 4}, {-4, 4}, {-4, -5}}},
    {"body_2.png", { 0.0f, -18.0f}, false, {},       {{6, -4}, {6, 3}, {-4, 3}, {-4, -4}}},
    {"body_3.png", { 0.0f, -26.0f}, false, {},       {{5, -3}, {7, 3}, {-4, 3}, {-4, -3}}},
    {"arm_1.png",  { 5.0f, -12.0f}, true,  {10, 4},  {}},
    {"arm_2.png",  {15.0f, -12.0f}, true,  {12, 4},  {}},
    {"arm_3.png",  {23.0f, -11.5f}, true,  {6, 6},   {}},
    {"leg_1.png",  { 0.0f, -36.0f}, true,  {4, 14},  {}},
    {"leg_2.png",  { 0.0f, -50.0f}, true,  {4, 14},  {}},
    {"leg_3.png",  { 0.0f, -60.0f}, false, {},       {{6, -2}, {3, 2}, {-4, 2}, {-4, -2}}},
    {"leg_1.png",  { 0.0f, -36.0f}, true,  {4, 14},  {}},
    {"leg_2.png",  { 0.0f, -50.0f}, true,  {4, 14},  {}},
    {"leg_3.png",  { 0.0f, -60.0f}, false, {},       {{6, -2}, {3, 2}, {-4, 2}, {-4, -2}}},
};
// clang-format on

// A hinge between two parts (limits: angle of B relative to A, degrees), doubled by a rope
// joint between the two centres.
struct JointRow {
    Ragdoll::Part a;
    Ragdoll::Part b;
    b2Vec2 anchor;  // from the start point, points
    float lowerDeg;
    float upperDeg;
};

// The neck's lower limit lies above its upper one on purpose (the solver then holds the head
// near 10 degrees); equal limits lock the torso into one bent piece; the elbow is joined
// twice. Box2D's SetLimits would assert on the neck, so limits go through the def only.
const JointRow kJoints[] = {
    {Ragdoll::kHead, Ragdoll::kUpperTorso, {0, -15}, 10, 3},
    {Ragdoll::kUpperTorso, Ragdoll::kMiddleTorso, {0, -20}, 10, 10},
    {Ragdoll::kMiddleTorso, Ragdoll::kLowerTorso, {0, -23}, 0, 0},
    {Ragdoll::kUpperTorso, Ragdoll::kUpperArm, {2, -12}, -15, 180},
    {Ragdoll::kUpperArm, Ragdoll::kForearm, {10, -12}, 15, 160},
    {Ragdoll::kUpperArm, Ragdoll::kForearm, {10, -12}, 15, 160},
    {Ragdoll::kForearm, Ragdoll::kHand, {22, -11.5f}, -45, 45},
    {Ragdoll::kLowerTorso, Ragdoll::kFirstThigh, {0, -30}, -25, 50},
    {Ragdoll::kLowerTorso, Ragdoll::kSecondThigh, {0, -30}, -25, 50},
    {Ragdoll::kFirstThigh, Ragdoll::kFirstShin, {0, -44}, -110, 0},
    {Ragdoll::kSecondThigh, Ragdoll::kSecondShin, {0, -44}, -110, 0},
    {Ragdoll::kFirstShin, Ragdoll::kFirstFoot, {0, -58}, -20, 30},
    {Ragdoll::kSecondShin, Ragdoll::kSecondFoot, {0, -58}, -20, 30},
};

static_assert(2 * (sizeof(kJoints) / sizeof(kJoints[0])) == Ragdoll::kJointCount,
              "each hinge comes with a rope joint");

// Parts share a negative group so that no two of them ever collide.
constexpr int16 kCharacterGroup = -1;

b2Vec2 toMetres(const b2Vec2& points) {
    return b2Vec2(points.x / kPtmRatio, points.y / kPtmRatio);
}

b2PolygonShape partShape(const PartRow& row) {
    b2PolygonShape shape;
    if (row.box) {
        shape.SetAsBox(row.size.x / 2.0f / kPtmRatio, row.size.y / 2.0f / kPtmRatio);
    } else {
        b2Vec2 vertices[4];
        for (int i = 0; i < 4; ++i) {
            vertices[i] = toMetres(row.vertices[i]);
        }
        shape.Set(vertices, 4);
    }
    return shape;
}

b2Body* createPart(PhysicsWorld& world, const PartRow& row, const b2Vec2& startPoint) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = toMetres(startPoint + row.offset);
    b2Body* body = world.createBody(def);

    const b2PolygonShape shape = partShape(row);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 2.0f;
    fixture.friction = 0.5f;
    fixture.filter.groupIndex = kCharacterGroup;
    body->CreateFixture(&fixture);
    return body;
}

void createHinge(PhysicsWorld& world, b2Body* a, b2Body* b, const JointRow& row,
                 const b2Vec2& startPoint) {
    b2RevoluteJointDef def;
    def.Initialize(a, b, toMetres(startPoint + row.anchor));
    def.enableLimit = true;
    def.lowerAngle = row.lowerDeg * b2_pi / 180.0f;
    def.upperAngle = row.upperDeg * b2_pi / 180.0f;
    def.enableMotor = false;
    def.collideConnected = true;  // the shared group keeps them apart all the same
    world.createJoint(def);
}

}  // namespace

Ragdoll Ragdoll::build(PhysicsWorld& world, const b2Vec2& startPoint) {
    Ragdoll figure;
    if (world.refusedInsideStep("Ragdoll::build")) return figure;
    for (std::size_t i = 0; i < kPartCount; ++i) {
        figure.parts_[i] = createPart(world, kParts[i], startPoint);
        figure.bodies_.push_back(figure.parts_[i]);
    }
    for (const JointRow& row : kJoints) {
        b2Body* a = figure.parts_[row.a];
        b2Body* b = figure.parts_[row.b];
        createHinge(world, a, b, row, startPoint);
        world.createRopeJoint(a, b);
    }
    return figure;
}

const char* Ragdoll::partImage(std::size_t part) {
    return part < kPartCount ? kParts[part].image : "";
}

void Ragdoll::breakApart(PhysicsWorld& world) const {
    if (world.refusedInsideStep("Ragdoll::breakApart")) return;
    for (b2Body* body : bodies_) {
        world.destroyJointsOf(body);
    }
}

void Ragdoll::forget(const b2Body* body) {
    if (body == nullptr) {
        return;
    }
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
    for (b2Body*& named : parts_) {
        if (named == body) {
            named = nullptr;
        }
    }
}

void Ragdoll::clear() {
    bodies_.clear();
    parts_.fill(nullptr);
}

}  // namespace vandrell
