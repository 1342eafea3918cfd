// SPDX-License-Identifier: MIT
#include "effects/RunEffects.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Common.h"
#include "engine/AffineTransform.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/TextureCache.h"
#include "physics/BodySync.h"
#include "physics/Ragdoll.h"
#include "physics/Units.h"
#include "physics/VRope.h"
#include "play/CoinLayer.h"
#include "play/GamePlayScene.h"

namespace vandrell {

namespace {

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

// The height of the strips' edge: the ground a fall ends on.
constexpr float kGroundY = 20.0f;
// Coin sparkles turn by this much one after another, so a row of them does not look stamped.
constexpr float kSparkleTurn = 37.0f;

// The index of a body is also the index of its part image, so the order of the character's bodies
// must match Ragdoll's. Bodies without a sprite are left out without shifting the others.
std::vector<LossFlash::Part> figureParts(const GamePlayScene& scene) {
    std::vector<LossFlash::Part> parts;
    const int hat = Common::hatSelect();
    const std::vector<b2Body*>& bodies = scene.getCharacterBodies();
    for (size_t i = 0; i < bodies.size(); ++i) {
        engine::Sprite* sprite = BodySync::spriteOf(bodies[i]);
        if (sprite) parts.push_back({sprite, LossFlash::flashImageFor(Ragdoll::partImage(i), hat)});
    }
    return parts;
}

engine::Vec2 barPosition() {
    const engine::Size win = windowSize();
    // Rounded to whole points: a window of 800 x 480 gives (96, 449).
    return engine::Vec2(std::round(0.12f * win.width), std::round(0.935f * win.height));
}

engine::Vec2 cardPosition() {
    const engine::Size win = windowSize();
    return engine::Vec2(0.5f * win.width, 0.62f * win.height);
}

// Bodies live in metres, while the nodes and the drawn rope's points use points.
engine::Vec2 points(const b2Vec2& metres) {
    return engine::Vec2(metres.x * kPtmRatio, metres.y * kPtmRatio);
}

std::string riderImage() { return "hero/" + std::to_string(Common::hatSelect()) + "/head.png"; }

}  // namespace

const Bursts::Style RunEffects::kCatchSpark{"fx/spark.png", 0.2f, 0.6f, 1.5f, 255,
                                            engine::Vec2(), 90.0f};
const Bursts::Style RunEffects::kMissPuff{"fx/puff.png", 0.35f, 0.6f, 1.5f, 210,
                                          engine::Vec2(0.0f, 24.0f), 0.0f};
const Bursts::Style RunEffects::kCoinSparkle{"fx/sparkle.png", 0.3f, 0.5f, 1.5f, 255,
                                             engine::Vec2(0.0f, 30.0f), 160.0f};

bool RunEffects::wanted() {
    engine::Application* app = engine::Application::getInstance();
    // Without an application there is no option to read, and the effects are on.
    return !(app && app->hasLaunchOption(kClassicOption));
}

// Most pieces take their nodes and positions from the scene right here, so it must already have
// its world container, rope batch, coin layer and bodies. A missing red area makes finishX_ equal
// startX_, which progress() treats as a run with no measurable length.
RunEffects::RunEffects(GamePlayScene& scene)
    : scene_(scene),
      startX_(GamePlayScene::kStartX),
      finishX_(scene.getRedArea() ? scene.getRedArea()->getPositionX() : GamePlayScene::kStartX),
      backdrop_(&scene, kZBackdrop, scene.getBackground(), scene.getLevel(), windowSize()),
      bursts_(scene.getWorldContainer(), kZWorldBursts),
      wobble_(scene.getWorldContainer(), scene.getRopeBatch(), GamePlayScene::kZRope),
      pop_(scene.getCoinLayer() ? scene.getCoinLayer()->getBalanceLabel() : nullptr),
      flash_(figureParts(scene)),
      glow_(&scene, kZGlow, windowSize().width),
      bar_(&scene, kZOverlay, barPosition(), riderImage()),
      card_(&scene, kZOverlay, cardPosition(), scene.getLevel()),
      anchor_(&scene, kZOverlay, windowSize()) {
    // Loaded now, so that the first catch, miss or coin does not stop to load its picture.
    for (const Bursts::Style* style : {&kCatchSpark, &kMissPuff, &kCoinSparkle}) {
        engine::TextureCache::getInstance()->addImage(style->image);
    }
    engine::AudioEngine::getInstance()->preloadEffect(kMissSound);
}

// The scene must have its new drawn rope in place before it tells of the catch, since the wobble
// takes it from getRope(). A null rope leaves the wobble unarmed.
void RunEffects::ropeHeld(const engine::Vec2& anchorAt) {
    bursts_.play(kCatchSpark, anchorAt);
    wobble_.held(scene_.getRope());
}

void RunEffects::tapMissed(const engine::Vec2& screenPoint) {
    if (engine::Node* world = scene_.getWorldContainer()) {
        // The bursts live in the world container, which can move against the screen, so the tap is
        // turned into its coordinates. The sound plays even without a container.
        bursts_.play(kMissPuff, world->convertToNodeSpace(screenPoint));
    }
    engine::AudioEngine::getInstance()->playEffect(kMissSound, false, 1.0f, 0.0f, 1.0f);
}

void RunEffects::coinCollected(const engine::Vec2& at) {
    // The count goes up after use: the first coin's sparkle is turned by 0 degrees, the second by
    // 37, the third by 74.
    bursts_.play(kCoinSparkle, at, kSparkleTurn * float(coinsSeen_++));
    pop_.pop();
}

// May be told more than once, as LossFlash flashes only the first time.
void RunEffects::runLost() { flash_.flash(); }

void RunEffects::runShown() { backdrop_.show(progress()); }

void RunEffects::runLeft() { backdrop_.hide(); }

void RunEffects::frame(float dt) {
    bursts_.update(dt);
    // The rope is read afresh each frame; once it differs from the one held, the wobble puts the
    // hidden sprites back.
    wobble_.update(scene_.getRope(), tautness(), dt);
    pop_.update(dt);
    flash_.update(dt);
    glow_.update(fallWatch(), dt);
    // Worked out once, before the bar moves, because progress() may fall back on the bar's last
    // value. The bar and the backdrop then agree on the same figure.
    const float p = progress();
    bar_.update(p);
    backdrop_.update(p);
    card_.update(dt);
    anchor_.update(anchorWatch());
}

// After the finish the figure is past it; before, the head says how far it has come.
float RunEffects::progress() const {
    if (scene_.hasWon() || scene_.getFinishHero()) return 1.0f;
    const b2Body* head = scene_.getHead();
    // Without a head or a usable distance the bar keeps its last value. The bar's -1, which means
    // it was never set, becomes 0.
    if (!head || finishX_ <= startX_) return bar_.getProgress() < 0.0f ? 0.0f : bar_.getProgress();
    // With the start at 100 and the finish at 1100, a head at 600 points gives 0.5. The result is
    // not clamped: a head behind the start gives a negative value, which the bar clamps for itself
    // and the backdrop receives as it is.
    return (head->GetPosition().x * kPtmRatio - startX_) / (finishX_ - startX_);
}

float RunEffects::tautness() const {
    const b2Body* hand = scene_.getHand();
    const b2Body* anchor = scene_.getAnchorBody();
    const b2DistanceJoint* joint = scene_.getRopeJoint();
    // Returning 0 keeps the rope slack for the wobble, and the length test also prevents a
    // division by zero.
    if (!hand || !anchor || !joint || joint->GetMaxLength() <= 0.0f) return 0.0f;
    // Both values are in metres, so no conversion is needed. Ends 4.93 m apart on a 5 m rope give
    // 0.986, just over RopeWobble::kTaut.
    return b2Distance(hand->GetPosition(), anchor->GetPosition()) / joint->GetMaxLength();
}

FallGlow::Watch RunEffects::fallWatch() const {
    FallGlow::Watch watch;
    watch.hanging = scene_.isRopeAttached();
    watch.won = scene_.hasWon();
    watch.lost = scene_.hasLost();
    // Without a head the fall speed stays 0, which is below the speed where the glow starts.
    if (const b2Body* head = scene_.getHead()) {
        watch.headHeight = head->GetPosition().y * kPtmRatio - kGroundY;
        // Box2D's y points up, so the sign is turned to make falling positive.
        watch.fallSpeed = -head->GetLinearVelocity().y * kPtmRatio;
    }
    return watch;
}

// The drawn rope's two ends, on screen.
AnchorMarker::Watch RunEffects::anchorWatch() const {
    AnchorMarker::Watch watch;
    const b2Body* hand = scene_.getHand();
    const b2Body* anchor = scene_.getAnchorBody();
    const engine::Node* world = scene_.getWorldContainer();
    // The marker matters only while the rope holds in a run still open. Otherwise the watch goes
    // back with its defaults, before any transform is worked out.
    if (!scene_.isRopeAttached() || scene_.hasWon() || scene_.hasLost() || !hand || !anchor ||
        !world) {
        return watch;
    }
    watch.held = true;
    // The container's transform once for every point, not walked up the tree for each.
    const engine::AffineTransform toScreen = world->getNodeToWorldTransform();
    // The body positions go from metres to points in the container, then to the screen.
    watch.hand = toScreen.apply(points(hand->GetPosition()));
    watch.anchor = toScreen.apply(points(anchor->GetPosition()));
    if (const VRope* rope = scene_.getRope()) {
        watch.rope.reserve(rope->getPoints().size());
        for (const auto& point : rope->getPoints()) {
            // The drawn rope's points are already in the container's points, so they skip the
            // metre conversion the bodies need.
            watch.rope.push_back(toScreen.apply(engine::Vec2(point->x, point->y)));
        }
    }
    return watch;
}

}  // namespace vandrell
