// SPDX-License-Identifier: MIT
#include "physics/VRope.h"

#include "physics/PhysicsWorld.h"
#include "physics/Units.h"

#include "engine/TexParams.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vandrell {

namespace {

// Roughly one point per 16 points of rope.
constexpr float kSegmentLength = 16.0f;
// Four passes keep the chain taut enough at one update per frame.
constexpr int kContractPasses = 4;
// Half size of a falling piece: tiny, so a piece is a sensor dot under its sprite.
constexpr float kPieceHalfSize = 0.00625f;

engine::Vec2 inPoints(const b2Vec2& metres) {
    return engine::Vec2(metres.x * kPtmRatio, metres.y * kPtmRatio);
}

engine::Vec2 positionOf(const VPoint& point) {
    return engine::Vec2(point.x, point.y);
}

// Sprite rotation (degrees, clockwise) showing the segment from b to a.
float segmentRotation(const VPoint& a, const VPoint& b) {
    return -std::atan2(a.y - b.y, a.x - b.x) * kRadToDeg;
}

engine::Vec2 midpoint(const VPoint& a, const VPoint& b) {
    return engine::Vec2((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
}

}  // namespace

VRope::VRope(b2Body* bodyA, b2Body* bodyB, engine::SpriteBatchNode* batch, PhysicsWorld* world)
    : world_(world), bodyA_(bodyA), bodyB_(bodyB), batch_(batch) {
    createRope(inPoints(bodyA_->GetPosition()), inPoints(bodyB_->GetPosition()));
}

VRope::~VRope() = default;

void VRope::createRope(const engine::Vec2& start, const engine::Vec2& end) {
    dropSprites();
    points_.clear();
    sticks_.clear();

    const engine::Vec2 span = end - start;
    const float d = span.length();
    pointCount_ = std::isfinite(d) ? static_cast<int>(d / kSegmentLength) : 0;
    const engine::Vec2 u = span.getNormalized();
    // A single point has no spacing (d / 0); it sits at the start.
    const float s = pointCount_ > 1 ? d / static_cast<float>(pointCount_ - 1) : 0.0f;
    slackFactor_ = 0.1f;

    for (int i = 0; i < pointCount_; ++i) {
        auto point = engine::adopt(new VPoint());
        point->setWorld(world_);
        const engine::Vec2 at = start + u * (static_cast<float>(i) * s * (1.0f - slackFactor_));
        point->setPos(at.x, at.y);
        points_.push_back(point);
    }
    for (int i = 0; i + 1 < pointCount_; ++i) {
        sticks_.push_back(engine::adopt(new VStick(points_[i].get(), points_[i + 1].get())));
    }
    createSprites(s);
}

void VRope::createSprites(float spacing) {
    engine::Texture2D* texture = batch_ ? batch_->getTexture() : nullptr;
    if (texture == nullptr) {
        return;
    }
    // The rope image tiles along a segment longer than the image.
    engine::TexParams params;
    params.minFilter = engine::TextureFilter::Linear;
    params.magFilter = engine::TextureFilter::Linear;
    params.wrapS = engine::TextureWrap::Repeat;
    params.wrapT = engine::TextureWrap::Repeat;
    const engine::Rect rect(0.0f, 0.0f, spacing, static_cast<float>(texture->getPixelsHigh()));
    for (const auto& stick : sticks_) {
        const VPoint& a = *stick->getPointA();
        const VPoint& b = *stick->getPointB();
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture, rect);
        texture->setTexParameters(params);
        sprite->setPosition(midpoint(a, b));
        sprite->setRotation(segmentRotation(a, b));
        batch_->addChild(sprite);
        segmentSprites_.emplace_back(sprite);
    }
}

void VRope::update(float dt) {
    updateWithPoints(inPoints(bodyA_->GetPosition()), inPoints(bodyB_->GetPosition()), dt);
}

void VRope::updateWithPoints(const engine::Vec2& start, const engine::Vec2& end, float dt) {
    if (points_.empty()) {
        return;
    }
    points_.front()->setPos(start.x, start.y);
    points_.back()->setPos(end.x, end.y);
    for (std::size_t i = 1; i + 1 < points_.size(); ++i) {
        points_[i]->applyGravity(dt);
        points_[i]->update();
    }
    relax();
}

// Pass p relaxes stick i at step i + 2p, two sticks behind the pass before it. The sticks of
// one step share no point, and every point still takes its moves in the order of whole passes
// run one after another, so the result is the same to the bit; only the square roots and
// divisions of different passes no longer wait on one another.
void VRope::relax() {
    const int count = static_cast<int>(sticks_.size());
    for (int step = 0; step < count + 2 * (kContractPasses - 1); ++step) {
        for (int pass = 0; pass < kContractPasses; ++pass) {
            const int i = step - 2 * pass;
            if (i >= 0 && i < count) sticks_[static_cast<std::size_t>(i)]->contract();
        }
    }
}

void VRope::updateSprites() {
    if (!batch_) {
        return;
    }
    const std::size_t n = std::min(sticks_.size(), segmentSprites_.size());
    for (std::size_t i = 0; i < n; ++i) {
        const VPoint& a = *sticks_[i]->getPointA();
        const VPoint& b = *sticks_[i]->getPointB();
        engine::Sprite* sprite = segmentSprites_[i].get();
        sprite->setPosition(midpoint(a, b));
        sprite->setRotation(segmentRotation(a, b));
        const float width = sprite->getContentSize().width;
        if (width > 0.0f) {
            sprite->setScaleX(positionOf(a).distance(positionOf(b)) / width);
        }
    }
}

void VRope::removeSprites() {
    if (world_ && world_->refusedInsideStep("VRope::removeSprites")) return;
    for (const auto& owned : segmentSprites_) {
        engine::Sprite* sprite = owned.get();
        sprite->setTag(PhysicsWorld::kRopePieceTag);
        const float rotation = sprite->getRotation();
        const engine::Vec2 at = sprite->getPosition();
        // Box2D aborts on a body at a non-finite place; such a sprite just stays put.
        if (!std::isfinite(rotation) || !std::isfinite(at.x) || !std::isfinite(at.y) ||
            world_ == nullptr) {
            continue;
        }
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(at.x / kPtmRatio, at.y / kPtmRatio);
        def.angle = -rotation * kDegToRad;
        def.userData.pointer = reinterpret_cast<uintptr_t>(sprite);
        b2Body* body = world_->createBody(def);
        if (body == nullptr) {
            continue;
        }
        b2PolygonShape box;
        box.SetAsBox(kPieceHalfSize, kPieceHalfSize);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.isSensor = true;
        body->CreateFixture(&fixture);
        // Box2D 2.4 leaves a density-0 body massless, and gravity is scaled by mass: the
        // piece would hang in the air. Give it the unit mass that 2.3 gave by default.
        b2MassData mass;
        mass.mass = 1.0f;
        mass.center.SetZero();
        mass.I = 0.0f;
        body->SetMassData(&mass);
        world_->setBodyTag(body, PhysicsWorld::kRopePieceTag);
    }
    segmentSprites_.clear();
}

void VRope::dropSprites() {
    // A rope laid out again must not leave its old segments behind in the batch.
    for (const auto& sprite : segmentSprites_) {
        sprite->removeFromParent(true);
    }
    segmentSprites_.clear();
}

}  // namespace vandrell
