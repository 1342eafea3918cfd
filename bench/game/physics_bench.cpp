// SPDX-License-Identifier: MIT
// One physics frame of the figure hanging from an anchor by its rope, as the menu shows it
// (world step, body sync, drawn rope), against the bare Box2D step of the same world: the
// same 13 bodies and 26 joints hanging on the same rope joint from the same anchor, stepped
// alone. The ratio is what syncing the sprites and drawing the rope add to the physics.

#include "RatioReporter.h"
#include "physics/BodySync.h"
#include "physics/PhysicsWorld.h"
#include "physics/Ragdoll.h"
#include "physics/Units.h"
#include "physics/VRope.h"

#include "engine/AutoreleasePool.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Texture2D.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace vandrell;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kWindowHeight = 640.0f;
// The menu's figure and anchor: about 240 points apart, a rope of 15 points.
const b2Vec2 kStart(350.0f, 600.0f);
const b2Vec2 kAnchor(568.0f, 448.0f);

engine::RefPtr<engine::Texture2D> solidTexture(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 200);
    auto texture = engine::adopt(new engine::Texture2D());
    texture->initWithRGBA(pixels.data(), width, height);
    return texture;
}

// The figure hanging from a kinematic anchor by a rope joint on the hand: all the physics.
struct HangingWorld {
    HangingWorld() {
        figure = Ragdoll::build(physics, kStart);
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position.Set(kAnchor.x / kPtmRatio, kAnchor.y / kPtmRatio);
        anchor = physics.createBody(def);
        physics.createRopeJoint(anchor, figure.hand());
    }

    PhysicsWorld physics;
    Ragdoll figure;
    b2Body* anchor = nullptr;
};

// The same world with the part sprites and the drawn rope.
struct HangingFigure : HangingWorld {
    HangingFigure() {
        container = engine::Node::create();
        partTexture = solidTexture(12, 12);
        batch = engine::SpriteBatchNode::createWithTexture(solidTexture(8, 6).get());
        container->addChild(batch.get(), 4);
        for (b2Body* body : figure.bodies()) {
            engine::Sprite* sprite = engine::Sprite::createWithTexture(partTexture.get());
            BodySync::setSprite(body, sprite);
            container->addChild(sprite, 6);
        }
        rope = engine::adopt(new VRope(anchor, figure.hand(), batch.get(), &physics));
        engine::AutoreleasePool::getInstance().drain();
    }

    void frame() {
        physics.step(kFrame);
        BodySync::syncAndDropBelow(physics, kWindowHeight);
        rope->update(kFrame);
        rope->updateSprites();
    }

    engine::RefPtr<engine::Node> container;
    engine::RefPtr<engine::Texture2D> partTexture;
    engine::RefPtr<engine::SpriteBatchNode> batch;
    engine::RefPtr<VRope> rope;
};

// Still hanging at the end: a figure that fell off would have measured another world.
bool stillHangs(const HangingWorld& world) {
    const b2Vec2 hand = world.figure.hand()->GetPosition();
    return (hand - world.anchor->GetPosition()).Length() < 300.0f / kPtmRatio;
}

void BM_BareWorldStep(benchmark::State& state) {
    HangingWorld hanging;
    for (auto _ : state) hanging.physics.step(kFrame);
    if (!stillHangs(hanging)) state.SkipWithError("the figure does not hang on its rope");
}
BENCHMARK(BM_BareWorldStep);

void BM_HangingFigureFrame(benchmark::State& state) {
    HangingFigure hanging;
    if (hanging.rope->getPointCount() != 15) {
        state.SkipWithError("the rope should have 15 points");
        return;
    }
    for (auto _ : state) hanging.frame();
    if (!stillHangs(hanging)) state.SkipWithError("the figure does not hang on its rope");
}
BENCHMARK(BM_HangingFigureFrame);

}  // namespace

int main(int argc, char** argv) {
    return runWithRatios(argc, argv, {{"BM_HangingFigureFrame", "BM_BareWorldStep"}});
}
