// SPDX-License-Identifier: MIT
#include "physics/BodySync.h"
#include "physics/PhysicsWorld.h"
#include "physics/Ragdoll.h"
#include "physics/Units.h"
#include "physics/VRope.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace vandrell {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRopeImageHeight = 6;

// Two kinematic ends a given distance apart (points) and a rope batch of a small texture.
class VRopeTest : public ::testing::Test {
protected:
    VRopeTest() {
        std::vector<uint8_t> pixels(8 * kRopeImageHeight * 4, 255);
        texture = engine::adopt(new engine::Texture2D());
        texture->initWithRGBA(pixels.data(), 8, kRopeImageHeight);
        batch = engine::SpriteBatchNode::createWithTexture(texture.get(), 29);
    }
    // The rope goes before the batch its sprites belong to, and the pool is drained after both.
    // The members are destroyed only after this body has run, so the physics world still exists
    // during all three steps.
    ~VRopeTest() override {
        rope = nullptr;
        batch = nullptr;
        engine::AutoreleasePool::getInstance().drain();
    }

    // Positions are given in points and divided by kPtmRatio for Box2D. A kinematic body ignores
    // gravity, so an end stays where it is until a test moves it with SetTransform.
    b2Body* end(float xPoints, float yPoints) {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position.Set(xPoints / kPtmRatio, yPoints / kPtmRatio);
        return physics.createBody(def);
    }

    // A rope from (x0, y0) to (x1, y1), points.
    void makeRope(float x0, float y0, float x1, float y1, bool withBatch = true) {
        anchor = end(x0, y0);
        hand = end(x1, y1);
        // A second call in the same test replaces the rope, but the earlier ends stay in the world
        // and the earlier segment sprites stay in the batch. Counts of bodies or children
        // therefore add up over the calls.
        rope = engine::adopt(new VRope(anchor, hand, withBatch ? batch.get() : nullptr, &physics));
    }

    // Declared first so that it is destroyed last. The anchor and hand pointers refer to bodies
    // this world owns, and the fixture never deletes them.
    PhysicsWorld physics;
    engine::RefPtr<engine::Texture2D> texture;
    engine::RefPtr<engine::SpriteBatchNode> batch;
    b2Body* anchor = nullptr;
    b2Body* hand = nullptr;
    engine::RefPtr<VRope> rope;
};

TEST_F(VRopeTest, A160PointRopeHasTenPointsNineSticksAndNineSprites) {
    makeRope(100.0f, 300.0f, 260.0f, 300.0f);
    // One point is made for each full 16 points of distance: 160 / 16 = 10. With a slack of 0.1
    // they cover 144 points, and 144 / 9 sticks gives the rest length of 16.
    EXPECT_EQ(rope->getPointCount(), 10);
    ASSERT_EQ(rope->getPoints().size(), 10u);
    ASSERT_EQ(rope->getSticks().size(), 9u);
    ASSERT_EQ(rope->getSegmentSprites().size(), 9u);
    EXPECT_FLOAT_EQ(rope->getSlackFactor(), 0.1f);
    EXPECT_EQ(batch->getChildrenCount(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        const VStick& stick = *rope->getSticks()[i];
        EXPECT_EQ(stick.getPointA(), rope->getPoints()[i].get());
        EXPECT_EQ(stick.getPointB(), rope->getPoints()[i + 1].get());
        EXPECT_NEAR(stick.getRestLength(), 16.0f, 1e-4f);
        const engine::Sprite& sprite = *rope->getSegmentSprites()[i];
        // The sprite width divides the full distance by the sticks, 160 / 9 = 17.78, so at first
        // it is wider than its stick of 16.
        EXPECT_NEAR(sprite.getContentSize().width, 17.78f, 0.005f);
        EXPECT_EQ(sprite.getTextureRect(), engine::Rect(0, 0, 160.0f / 9.0f, kRopeImageHeight));
        EXPECT_EQ(sprite.getParent(), batch.get());
        EXPECT_NEAR(sprite.getPositionX(), 100.0f + 16.0f * i + 8.0f, 1e-3f);
        EXPECT_NEAR(sprite.getPositionY(), 300.0f, 1e-3f);
        // The segment points from B back to A, so a rope to the right reads 180 degrees.
        EXPECT_NEAR(std::fabs(sprite.getRotation()), 180.0f, 1e-3f);
    }
    // The texture rectangle is 17.78 wide on an image only 8 wide, so sampling runs past the edge
    // and needs the repeat wrap.
    const engine::TexParams& params = texture->getTexParameters();
    EXPECT_EQ(params.minFilter, engine::TextureFilter::Linear);
    EXPECT_EQ(params.magFilter, engine::TextureFilter::Linear);
    EXPECT_EQ(params.wrapS, engine::TextureWrap::Repeat);
    EXPECT_EQ(params.wrapT, engine::TextureWrap::Repeat);
}

TEST_F(VRopeTest, PointsCoverNinetyPercentUntilTheFirstUpdatePinsTheEnds) {
    makeRope(0.0f, 0.0f, 0.0f, -160.0f);
    const VPoint& last = *rope->getPoints().back();
    // Construction spaces the points over 0.9 * 160 = 144, short of the hand. Only update() moves
    // the last point to the body.
    EXPECT_NEAR(last.y, -144.0f, 1e-3f);
    EXPECT_NEAR(last.x, 0.0f, 1e-4f);

    rope->update(kFrame);
    // Pinned to the hand, then pulled back a little by the sticks, which want 16 points each.
    EXPECT_LT(rope->getPoints().back()->y, -145.0f);
    EXPECT_GT(rope->getPoints().back()->y, -160.0f);
}

TEST_F(VRopeTest, UpdateZeroAddsNoGravity) {
    makeRope(0.0f, 0.0f, 160.0f, 0.0f);
    // With dt 0 the ends are still pinned and the sticks still relax, but all of that happens
    // along y = 0. A change in y could only come from gravity.
    rope->update(0.0f);
    for (const auto& point : rope->getPoints()) {
        EXPECT_FLOAT_EQ(point->y, 0.0f);
    }
    rope->update(kFrame);
    // The free points rise against the world's downward gravity.
    for (std::size_t i = 1; i + 1 < rope->getPoints().size(); ++i) {
        EXPECT_GT(rope->getPoints()[i]->y, 0.0f);
    }
}

TEST_F(VRopeTest, EndsArePinnedToTheBodiesThenRelaxedByTheSticks) {
    makeRope(0.0f, 0.0f, 32.0f, 0.0f);  // two points, one stick of rest length 28.8
    ASSERT_EQ(rope->getPointCount(), 2);
    hand->SetTransform(b2Vec2(100.0f / kPtmRatio, 40.0f / kPtmRatio), 0.0f);
    // With two points there is no free point between the ends, and the only stick reaches its rest
    // length of 0.9 * 32 = 28.8 in the first pass. The equal shares keep the middle at (50, 20).
    rope->update(0.0f);
    const VPoint& a = *rope->getPoints()[0];
    const VPoint& b = *rope->getPoints()[1];
    // Both ends moved half the error each, around the middle of the two bodies.
    EXPECT_NEAR((a.x + b.x) / 2.0f, 50.0f, 1e-3f);
    EXPECT_NEAR((a.y + b.y) / 2.0f, 20.0f, 1e-3f);
    EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), 28.8f, 1e-3f);
}

// The rope's update written out plainly, to tell a changed order or pass count apart.
struct RopeModel {
    // The first four arrays share the point's index. rest has one entry fewer: rest[i] belongs to
    // the stick between points i and i + 1.
    std::vector<float> x, y, oldX, oldY, rest;

    // Takes the state of a rope that has not been updated yet, so that model and rope start from
    // the same positions and can be compared frame by frame.
    explicit RopeModel(const VRope& rope) {
        for (const auto& p : rope.getPoints()) {
            x.push_back(p->x);
            y.push_back(p->y);
            oldX.push_back(p->oldX);
            oldY.push_back(p->oldY);
        }
        for (const auto& stick : rope.getSticks()) rest.push_back(stick->getRestLength());
    }

    // Sets the old position as well, as VPoint::setPos() does, so that a jump of the end leaves no
    // velocity behind.
    void pin(std::size_t i, float px, float py) {
        x[i] = oldX[i] = px;
        y[i] = oldY[i] = py;
    }
    // The position before the step is saved first, because it becomes the old position. A push
    // applied before this call is therefore part of the velocity.
    void verlet(std::size_t i) {
        const float lastX = x[i], lastY = y[i];
        x[i] += x[i] - oldX[i];
        y[i] += y[i] - oldY[i];
        oldX[i] = lastX;
        oldY[i] = lastY;
    }
    // push: how far gravity moves a free point up in this step (points).
    void update(const engine::Vec2& start, const engine::Vec2& end, float push, int passes,
                bool gravityFirst) {
        const std::size_t n = x.size();
        pin(0, start.x, start.y);
        pin(n - 1, end.x, end.y);
        for (std::size_t i = 1; i + 1 < n; ++i) {
            // The order shows at once. For a point at rest at y = 0 and a push of 0.4, gravity
            // first gives 0.4 and the step then doubles it to 0.8; gravity last gives only 0.4.
            if (gravityFirst) y[i] += push;
            verlet(i);
            if (!gravityFirst) y[i] += push;
        }
        for (int pass = 0; pass < passes; ++pass) {
            // The sticks are handled from the anchor to the hand, and each one sees the end its
            // predecessor has just moved. Another order would give other positions.
            for (std::size_t i = 0; i + 1 < n; ++i) {
                const float dx = x[i + 1] - x[i], dy = y[i + 1] - y[i];
                const float h = std::hypot(dx, dy);
                // Negative for a stretched stick, which turns the signs below into a pull. With
                // rest 16 and dx = h = 20 it is -0.1, so the left point moves by +2 and the right
                // one by -2.
                const float half = (rest[i] - h) / h * 0.5f;
                x[i] -= dx * half;
                y[i] -= dy * half;
                x[i + 1] += dx * half;
                y[i + 1] += dy * half;
            }
        }
    }
    // Returns the largest distance between points of the same index, so a single point that is off
    // is enough to show a difference.
    float maxDistanceTo(const VRope& rope) const {
        float worst = 0.0f;
        for (std::size_t i = 0; i < x.size(); ++i) {
            const VPoint& p = *rope.getPoints()[i];
            worst = std::max(worst, std::hypot(p.x - x[i], p.y - y[i]));
        }
        return worst;
    }
};

TEST_F(VRopeTest, EachUpdateIsGravityThenAVerletStepThenFourRelaxations) {
    makeRope(0.0f, 0.0f, 60.0f, -80.0f);  // 100 points: six points, five sticks
    ASSERT_EQ(rope->getPointCount(), 6);
    const float push = 24.0f * kFrame;    // the world's gravity (0, -24) pushes points up
    struct Variant {
        const char* name;
        int passes;
        bool gravityFirst;
    } const variants[] = {
        {"as built", 4, true}, {"three passes", 3, true}, {"five passes", 5, true},
        {"Verlet before gravity", 4, false},
    };
    // The models are copied from the rope before its first update; later the copies would already
    // contain a frame's movement.
    std::vector<RopeModel> models(std::size(variants), RopeModel(*rope));
    std::vector<float> apart(std::size(variants), 0.0f);
    for (int frame = 0; frame < 3; ++frame) {
        // The hand moves 7 points further each frame, from x = 60 to 74, which keeps stretching
        // the chain. SetTransform moves it directly, without a physics step.
        hand->SetTransform(b2Vec2((60.0f + 7.0f * frame) / kPtmRatio, -80.0f / kPtmRatio), 0.0f);
        rope->update(kFrame);
        const engine::Vec2 start(0.0f, 0.0f), end(60.0f + 7.0f * frame, -80.0f);
        for (std::size_t v = 0; v < models.size(); ++v) {
            models[v].update(start, end, push, variants[v].passes, variants[v].gravityFirst);
            // Keeps the worst distance over all frames, so a difference that shrinks again later
            // still counts.
            apart[v] = std::max(apart[v], models[v].maxDistanceTo(*rope));
        }
    }
    EXPECT_LT(apart[0], 1e-3f) << variants[0].name;
    // The wrong variants have to end up clearly apart from the rope. Otherwise the small distance
    // of the first variant would say nothing about order or pass count.
    for (std::size_t v = 1; v < models.size(); ++v) {
        EXPECT_GT(apart[v], 0.02f) << variants[v].name << " would go unnoticed";
    }
}

// The passes are interleaved for speed; the rope must still end where the sticks' own
// contract(), run pass after pass, puts it, to the last bit, whatever the rope's length.
TEST_F(VRopeTest, RelaxationIsBitForBitThePassesRunOneAfterAnother) {
    // These lengths give 2, 3, 6 and 20 points, so there are chains with fewer sticks than the
    // four passes and chains with more. The factors 0.6 and 0.8 keep the distance equal to the
    // length.
    for (const float length : {40.0f, 60.0f, 100.0f, 330.0f}) {
        SCOPED_TRACE(length);
        makeRope(0.0f, 0.0f, length * 0.6f, -length * 0.8f);
        std::vector<engine::RefPtr<VPoint>> copies;
        for (const auto& p : rope->getPoints()) {
            copies.push_back(engine::adopt(new VPoint()));
            // Without a world applyGravity() does nothing, and the copies would fall behind the
            // rope in the first frame.
            copies.back()->setWorld(p->getWorld());
            copies.back()->setPos(p->x, p->y);
        }
        std::vector<engine::RefPtr<VStick>> sticks;
        for (std::size_t i = 0; i + 1 < copies.size(); ++i) {
            // A stick takes its rest length from the distance at construction, so the sticks have
            // to be made before the copies are moved.
            sticks.push_back(engine::adopt(new VStick(copies[i].get(), copies[i + 1].get())));
        }
        for (int frame = 0; frame < 20; ++frame) {
            const engine::Vec2 start(3.0f * frame, 0.0f);
            const engine::Vec2 end(length * 0.6f + 11.0f * frame, -length * 0.8f + 5.0f * frame);
            rope->updateWithPoints(start, end, kFrame);
            // The reference order is to pin both ends, then gravity and the Verlet step for each
            // free point, then the four passes. Rounding depends on the order of operations, so
            // any change here can alter the last bit.
            copies.front()->setPos(start.x, start.y);
            copies.back()->setPos(end.x, end.y);
            for (std::size_t i = 1; i + 1 < copies.size(); ++i) {
                copies[i]->applyGravity(kFrame);
                copies[i]->update();
            }
            for (int pass = 0; pass < 4; ++pass) {
                for (const auto& stick : sticks) stick->contract();
            }
        }
        for (std::size_t i = 0; i < copies.size(); ++i) {
            const VPoint& p = *rope->getPoints()[i];
            // Comparing the bytes is stricter than comparing the floats, which would accept 0.0
            // and -0.0 as equal.
            EXPECT_EQ(std::memcmp(&p.x, &copies[i]->x, sizeof(float)), 0) << "point " << i;
            EXPECT_EQ(std::memcmp(&p.y, &copies[i]->y, sizeof(float)), 0) << "point " << i;
        }
    }
}

TEST_F(VRopeTest, SpritesStretchAndTurnWithTheirSticks) {
    makeRope(0.0f, 0.0f, 160.0f, 0.0f);
    VPoint& a = *rope->getPoints()[0];
    VPoint& b = *rope->getPoints()[1];
    a.setPos(0.0f, 0.0f);
    b.setPos(0.0f, 35.56f);  // straight up, twice the sprite's width
    // Called without update(), so the sticks do not pull the points back first. The sprite sits at
    // the middle, 35.56 / 2 = 17.78, and its scale is the length over its width, 35.56 / 17.78 =
    // 2.
    rope->updateSprites();
    const engine::Sprite& sprite = *rope->getSegmentSprites()[0];
    EXPECT_NEAR(sprite.getPositionX(), 0.0f, 1e-4f);
    EXPECT_NEAR(sprite.getPositionY(), 17.78f, 1e-3f);
    EXPECT_NEAR(sprite.getRotation(), 90.0f, 1e-3f);  // -atan2(-35.56, 0) in degrees
    EXPECT_NEAR(sprite.getScaleX(), 2.0f, 1e-3f);
}

TEST_F(VRopeTest, WithoutABatchNothingIsDrawn) {
    makeRope(0.0f, 0.0f, 160.0f, 0.0f, false);
    EXPECT_EQ(rope->getSticks().size(), 9u);
    EXPECT_TRUE(rope->getSegmentSprites().empty());
    rope->update(kFrame);
    rope->updateSprites();
    rope->removeSprites();
    // Only the anchor and the hand are there: without segment sprites, removeSprites() has nothing
    // to turn into pieces.
    EXPECT_EQ(physics.world().GetBodyCount(), 2);
}

TEST_F(VRopeTest, ShortRopesDrawAndUpdateNothingOutsideTheirPoints) {
    const struct {
        float distance;
        int points;
    } cases[] = {{0.0f, 0}, {10.0f, 0}, {15.99f, 0}, {16.0f, 1}, {31.9f, 1}, {32.0f, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        makeRope(0.0f, 0.0f, c.distance, 0.0f);
        EXPECT_EQ(rope->getPointCount(), c.points);
        EXPECT_EQ(rope->getPoints().size(), static_cast<std::size_t>(c.points));
        // The check for more than one point matters for an empty rope, where 0 - 1 would become a
        // huge unsigned number.
        const std::size_t sticks = c.points > 1 ? c.points - 1 : 0;
        EXPECT_EQ(rope->getSticks().size(), sticks);
        EXPECT_EQ(rope->getSegmentSprites().size(), sticks);
        for (const auto& point : rope->getPoints()) {
            EXPECT_TRUE(std::isfinite(point->x) && std::isfinite(point->y));
        }
        rope->update(kFrame);
        rope->updateSprites();
        if (c.points == 1) {
            // The only point is both first and last. It ends at the hand because that end is
            // pinned after the anchor.
            EXPECT_FLOAT_EQ(rope->getPoints()[0]->x, c.distance);  // pinned to the hand
        }
        rope->removeSprites();
        rope = nullptr;
    }
    // The batch is shared by all the cases and keeps its sprites after removeSprites(), so this
    // counts the segments of every rope made above.
    EXPECT_EQ(batch->getChildrenCount(), 1u) << "only the 32-point rope has a segment";
}

TEST_F(VRopeTest, ReleasedSegmentsBecomeFallingSensorPieces) {
    makeRope(100.0f, 300.0f, 260.0f, 300.0f);
    // A copy of the list, because removeSprites() empties the rope's own. Its references also keep
    // the sprites valid for the checks after the rope is gone.
    const std::vector<engine::RefPtr<engine::Sprite>> sprites = rope->getSegmentSprites();
    rope->removeSprites();
    EXPECT_TRUE(rope->getSegmentSprites().empty());
    EXPECT_EQ(physics.world().GetBodyCount(), 2 + 9);

    std::vector<b2Body*> pieces;
    for (b2Body* body = physics.world().GetBodyList(); body; body = body->GetNext()) {
        if (body != anchor && body != hand) {
            pieces.push_back(body);
        }
    }
    ASSERT_EQ(pieces.size(), 9u);
    for (b2Body* piece : pieces) {
        EXPECT_EQ(piece->GetType(), b2_dynamicBody);
        EXPECT_EQ(physics.bodyTag(piece), PhysicsWorld::kRopePieceTag);
        engine::Sprite* sprite = BodySync::spriteOf(piece);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getTag(), -1);
        EXPECT_EQ(sprite->getParent(), batch.get());
        EXPECT_NEAR(piece->GetPosition().x * kPtmRatio, sprite->getPositionX(), 1e-3f);
        // A sprite's rotation is in degrees and clockwise, a body's angle in radians and
        // counterclockwise, hence the minus sign and the factor.
        EXPECT_NEAR(piece->GetAngle(), -sprite->getRotation() * kDegToRad, 1e-5f);
        const b2Fixture* fixture = piece->GetFixtureList();
        ASSERT_NE(fixture, nullptr);
        EXPECT_TRUE(fixture->IsSensor());
        b2AABB box;
        fixture->GetShape()->ComputeAABB(&box, b2Transform(b2Vec2_zero, b2Rot(0)), 0);
        // Box2D adds the polygon's skin radius to the bounding box, so it is taken off to get the
        // half width of the shape itself.
        EXPECT_NEAR(box.upperBound.x - b2_polygonRadius, 0.00625f, 1e-6f);
        EXPECT_FLOAT_EQ(piece->GetMass(), 1.0f);  // unit mass, as a density-0 body had in 2.3
    }

    // Each piece falls with its own body; the sync carries each sprite along.
    rope = nullptr;
    for (int i = 0; i < 30; ++i) {
        // The step moves the bodies and the sync then carries the sprites to them; the other way
        // round the sprites would lag one step behind. Thirty steps make half a second of falling.
        physics.step(kFrame);
        BodySync::syncAndDropBelow(physics, 640.0f);
    }
    for (const auto& sprite : sprites) {
        EXPECT_LT(sprite->getPositionY(), 300.0f - 5.0f);
    }
}

TEST_F(VRopeTest, ASegmentWithoutAFiniteRotationGetsNoBody) {
    makeRope(0.0f, 0.0f, 160.0f, 0.0f);
    rope->getSegmentSprites()[2]->setRotation(std::numeric_limits<float>::quiet_NaN());
    // Fetched before removeSprites() empties the list. The plain pointer stays usable because the
    // batch still holds the sprite.
    engine::Sprite* skipped = rope->getSegmentSprites()[2].get();
    rope->removeSprites();
    // Of the nine segments only the one with NaN is left out; the eight others still become bodies
    // next to the two ends.
    EXPECT_EQ(physics.world().GetBodyCount(), 2 + 8);
    EXPECT_EQ(skipped->getTag(), -1);
    for (b2Body* body = physics.world().GetBodyList(); body; body = body->GetNext()) {
        EXPECT_NE(BodySync::spriteOf(body), skipped);
    }
}

TEST_F(VRopeTest, ReleasingTheRopeReleasesItsPoints) {
    makeRope(0.0f, 0.0f, 160.0f, 0.0f);
    engine::RefPtr<VPoint> kept = rope->getPoints()[4];
    // One reference is the rope's list and the other is kept. The two sticks that meet at this
    // point add none, so a stick must not be used after its points are gone.
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    rope = nullptr;
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(batch->getChildrenCount(), 9u) << "segment sprites stay in the batch";
}

TEST_F(VRopeTest, AFigureSwingingOnTheRopeKeepsItWholeAndFinite) {
    // The menu's swing: the figure at (350, 600) hangs from (568, 448), 15 points of rope.
    Ragdoll figure = Ragdoll::build(physics, b2Vec2(350.0f, 600.0f));
    anchor = end(568.0f, 448.0f);
    b2DistanceJoint* joint = physics.createRopeJoint(anchor, figure.hand());
    rope = engine::adopt(new VRope(anchor, figure.hand(), batch.get(), &physics));
    ASSERT_EQ(rope->getPointCount(), 15);
    for (int frame = 0; frame < 600; ++frame) {
        // The order within a frame matters: the step moves the hand, update() pins the last point
        // to its new place, and updateSprites() reads the relaxed points. The 600 frames cover ten
        // seconds of swinging.
        physics.step(kFrame);
        rope->update(kFrame);
        rope->updateSprites();
    }
    const b2Vec2 hand = figure.hand()->GetPosition();
    // The joint limits the distance between the bodies; the extra 0.1 is in metres and allows for
    // the solver's small overshoot.
    EXPECT_LT(b2Distance(hand, anchor->GetPosition()), joint->GetMaxLength() + 0.1f);
    for (const auto& point : rope->getPoints()) {
        ASSERT_TRUE(std::isfinite(point->x) && std::isfinite(point->y));
    }
    const VPoint& last = *rope->getPoints().back();
    // The last point is not exactly at the hand, since the sticks pull it back after it has been
    // pinned. The tolerance of 20 is in points.
    EXPECT_NEAR(last.x, hand.x * kPtmRatio, 20.0f);
    EXPECT_NEAR(last.y, hand.y * kPtmRatio, 20.0f);
    for (const auto& sprite : rope->getSegmentSprites()) {
        EXPECT_TRUE(std::isfinite(sprite->getRotation()));
        EXPECT_GT(sprite->getScaleX(), 0.0f);
    }
}

}  // namespace

}  // namespace vandrell
