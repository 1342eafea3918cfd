// SPDX-License-Identifier: MIT
#include "effects/RopeWobble.h"

#include <algorithm>
#include <cmath>

#include "physics/VPoint.h"
#include "physics/VRope.h"
#include "physics/VStick.h"

namespace vandrell {

namespace {

constexpr float kPi = 3.14159265f;
// The wave swings this often a second and dies away with this time constant.
constexpr float kSwingsPerSecond = 7.0f;
constexpr float kDecaySeconds = 0.13f;

// The drawn rope's own convention (VRope): sprites turn by minus the stick's angle.
float rotationOf(const engine::Vec2& a, const engine::Vec2& b) {
    return -std::atan2(a.y - b.y, a.x - b.x) * 180.0f / kPi;
}

}  // namespace

RopeWobble::RopeWobble(engine::Node* container, engine::SpriteBatchNode* ropeBatch, int z) {
    // Without a batch or its texture copies_ stays null; start() then does nothing and the rope is
    // drawn as usual.
    if (!container || !ropeBatch || !ropeBatch->getTexture()) return;
    copies_ = engine::SpriteBatchNode::createWithTexture(ropeBatch->getTexture());
    container->addChild(copies_.get(), z);
}

RopeWobble::~RopeWobble() {
    stop();
    if (copies_) copies_->removeFromParent(true);
}

void RopeWobble::held(const VRope* rope) {
    // Ends a twang still running on the rope before, so its sprites show again before rope_
    // changes.
    stop();
    rope_ = rope;
    armed_ = rope != nullptr;
    waited_ = 0.0f;
}

void RopeWobble::update(const VRope* rope, float tautness, float dt) {
    // The old pointer is only compared, never followed, so a rope already gone does no harm here.
    // Its sprites can still be shown because hidden_ holds references to them.
    if (rope != rope_) {  // let go, or another rope: whatever was hidden shows again
        stop();
        rope_ = nullptr;
        armed_ = false;
        return;
    }
    if (isTwanging()) {
        age_ += dt;
        if (age_ >= kSeconds) {
            stop();
            return;
        }
        draw();
        return;
    }
    if (!armed_) return;
    waited_ += dt;
    // Tested before the wait runs out, so a rope that pulls taut on the last frame still twangs.
    // Disarming first keeps it to one twang for each catch.
    if (tautness >= kTaut) {
        armed_ = false;
        start();
    } else if (waited_ > kWaitSeconds) {
        armed_ = false;
    }
}

void RopeWobble::start() {
    if (!copies_ || !rope_ || rope_->getSegmentSprites().empty()) return;
    // The list is copied because stop() must show exactly these sprites, whatever the rope does
    // with its own list meanwhile.
    hidden_ = rope_->getSegmentSprites();
    for (const auto& sprite : hidden_) sprite->setVisible(false);
    // The pool only grows: a later rope with as many segments or fewer uses the same copies again.
    while (pool_.size() < hidden_.size()) {
        engine::Sprite* copy = engine::Sprite::createWithTexture(copies_->getTexture());
        copies_->addChild(copy);
        pool_.push_back(copy);
    }
    // At age 0 the swing is sin(0) = 0, so the copies first lie straight where the hidden sprites
    // were and the change does not jump.
    age_ = 0.0f;
    draw();
}

// Can be called at any time: with nothing hidden it only hides the pool again and sets the age
// back.
void RopeWobble::stop() {
    for (const auto& sprite : hidden_) sprite->setVisible(true);
    hidden_.clear();
    for (engine::Sprite* copy : pool_) copy->setVisible(false);
    age_ = -1.0f;
}

// Each copy lies on its stick with both ends pushed sideways, across the line from the
// anchor to the hand.
void RopeWobble::draw() {
    const auto& points = rope_->getPoints();
    const auto& sticks = rope_->getSticks();
    if (points.size() < 2) return;
    const engine::Vec2 first(points.front()->x, points.front()->y);
    const engine::Vec2 last(points.back()->x, points.back()->y);
    const engine::Vec2 along = last - first;
    const float length = along.length();
    if (length <= 0.0f) return;
    // The unit vector along the rope turned by a quarter, so an offset in points moves a copy by
    // that many points.
    const engine::Vec2 across(-along.y / length, along.x / length);
    // With 11 points steps is 10 and stick 0 runs from share 0 to 0.1. Stick 1 starts at 0.1 with
    // the same offset, so neighbouring copies meet at their shared point.
    const float steps = float(points.size() - 1);
    const size_t n = std::min({sticks.size(), hidden_.size(), pool_.size()});
    for (size_t i = 0; i < n; ++i) {
        const VPoint& pa = *sticks[i]->getPointA();
        const VPoint& pb = *sticks[i]->getPointB();
        const engine::Vec2 a = engine::Vec2(pa.x, pa.y) + across * offsetAt(float(i) / steps);
        const engine::Vec2 b =
            engine::Vec2(pb.x, pb.y) + across * offsetAt(float(i + 1) / steps);
        engine::Sprite* copy = pool_[i];
        const float width = copy->getContentSize().width;
        copy->setVisible(true);
        copy->setPosition((a + b) * 0.5f);
        copy->setRotation(rotationOf(a, b));
        // Bending changes the distance between the ends, so the length is fitted anew each frame,
        // while the thickness comes from the hidden sprite.
        copy->setScale(width > 0.0f ? a.distance(b) / width : 1.0f, hidden_[i]->getScaleY());
    }
    // Copies left from a longer rope must not stay on screen.
    for (size_t i = n; i < pool_.size(); ++i) pool_[i]->setVisible(false);
}

// The last sine is 0 at the anchor and the hand and 1 in the middle, so the ends stay put. The
// first peak comes at 1/28 s, where the decay is about 0.76 and the middle stands some 4.6 points
// out. At kSeconds less than 0.3 points are left, so the switch back hardly shows.
float RopeWobble::offsetAt(float s) const {
    const float swing = std::sin(2.0f * kPi * kSwingsPerSecond * age_);
    return kAmplitude * std::exp(-age_ / kDecaySeconds) * swing * std::sin(kPi * s);
}

}  // namespace vandrell
