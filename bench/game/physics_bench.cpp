// One physics frame of the hanging figure (world step, body sync, drawn rope) against a bare
// Box2D world holding the same 13 bodies and 26 joints, stepped alone.

#include "BodySync.h"
#include "PhysicsWorld.h"
#include "Ragdoll.h"
#include "Units.h"
#include "VRope.h"

#include "engine/AutoreleasePool.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Texture2D.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kWindowHeight = 640.0f;
// The menu's figure and anchor: about 240 points apart, a rope of 15 points.
const b2Vec2 kStart(350.0f, 600.0f);
const b2Vec2 kAnchor(568.0f, 448.0f);

template <typename T>
engine::RefPtr<T> adopt(T* object) {
    engine::RefPtr<T> owner(object);
    object->release();
    return owner;
}

engine::RefPtr<engine::Texture2D> solidTexture(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 200);
    auto texture = adopt(new engine::Texture2D());
    texture->initWithRGBA(pixels.data(), width, height);
    return texture;
}

// The figure with its sprites, hanging from a kinematic anchor by the hand.
struct HangingFigure {
    HangingFigure() {
        container = engine::Node::create();
        partTexture = solidTexture(12, 12);
        batch = engine::SpriteBatchNode::createWithTexture(solidTexture(8, 6).get());
        container->addChild(batch.get(), 4);
        figure = Ragdoll::build(physics, kStart);
        for (b2Body* body : figure.bodies()) {
            engine::Sprite* sprite = engine::Sprite::createWithTexture(partTexture.get());
            BodySync::setSprite(body, sprite);
            container->addChild(sprite, 6);
        }
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position.Set(kAnchor.x / kPtmRatio, kAnchor.y / kPtmRatio);
        anchor = physics.createBody(def);
        physics.createRopeJoint(anchor, figure.hand());
        rope = adopt(new VRope(anchor, figure.hand(), batch.get(), &physics));
        engine::AutoreleasePool::getInstance().drain();
    }

    void frame() {
        physics.step(kFrame);
        BodySync::syncAndDropBelow(physics, kWindowHeight);
        rope->update(kFrame);
        rope->updateSprites();
    }

    PhysicsWorld physics;
    engine::RefPtr<engine::Node> container;
    engine::RefPtr<engine::Texture2D> partTexture;
    engine::RefPtr<engine::SpriteBatchNode> batch;
    Ragdoll figure;
    b2Body* anchor = nullptr;
    engine::RefPtr<VRope> rope;
};

void BM_BareWorldStep(benchmark::State& state) {
    PhysicsWorld physics;
    Ragdoll::build(physics, kStart);
    b2World& world = physics.world();
    for (auto _ : state) {
        world.Step(kFrame, 8, 1);
    }
    benchmark::DoNotOptimize(world.GetBodyList()->GetPosition());
}
BENCHMARK(BM_BareWorldStep);

void BM_HangingFigureFrame(benchmark::State& state) {
    HangingFigure hanging;
    if (hanging.rope->getPointCount() != 15) {
        state.SkipWithError("the rope should have 15 points");
        return;
    }
    for (auto _ : state) {
        hanging.frame();
    }
    benchmark::DoNotOptimize(hanging.rope->getPoints()[7]->y);
}
BENCHMARK(BM_HangingFigureFrame);

// Console output plus the ratio of each benchmark to the bare step.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred) {
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
    }
    void printRatios() const {
        const auto bare = times_.find("BM_BareWorldStep");
        const auto full = times_.find("BM_HangingFigureFrame");
        if (bare == times_.end() || full == times_.end() || bare->second <= 0.0) {
            return;
        }
        std::printf("ratio hanging figure frame / bare world step: %.2f\n",
                    full->second / bare->second);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
