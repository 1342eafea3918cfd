// SPDX-License-Identifier: MIT
// Per-node updates and timers; reference counting and the per-frame pool.
#include "EngineTest.h"

#include "engine/AutoreleasePool.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Scheduler.h"

using namespace engine;

// Registers callbacks, runs whole frames through the director with a chosen dt and compares what
// the callbacks recorded. Time moves only when a test steps a frame, so each expected frame number
// and sum can be worked out by hand. The fixture keeps one plain node in a running scene for the
// timers, while the reference-counting test uses the same frame step to drain the pool.
class SchedulerTest : public EngineTest {
protected:
    // The node has to be in the running scene before a test schedules on it: timers of a node
    // outside it stay paused.
    void SetUp() override {
        EngineTest::SetUp();
        node_ = Node::create();
        runScene()->addChild(node_);
    }
    Node* node_ = nullptr;
};

namespace {
class Counter : public Node {
public:
    static Counter* create() {
        return engine::autoreleased(new Counter());
    }
    void update(float dt) override { seen.push_back(dt); }
    std::vector<float> seen;
};
}  // namespace

TEST_F(SchedulerTest, UpdateGetsEachFramesDtUntilUnscheduled) {
    Counter* c = Counter::create();
    node_->addChild(c);
    c->scheduleUpdate();
    c->scheduleUpdate();  // twice is once
    director()->mainLoop(0.02f);
    director()->mainLoop(0.03f);
    c->unscheduleUpdate();
    director()->mainLoop(0.04f);
    // Exact float comparison works because dt is handed on unchanged; the missing 0.04 shows that
    // unscheduling took effect before the next frame.
    EXPECT_EQ(c->seen, (std::vector<float>{0.02f, 0.03f}));
}

TEST_F(SchedulerTest, TimersFireOnTheirDelayIntervalAndCount) {
    struct Case {
        float interval;
        int repeat;
        float delay;
        std::vector<int> frames;  // frames (dt 0.1 s) in which the callback runs, within 12
    };
    // A repeat of n gives n + 1 calls, and -1 goes on without end. A delay stands in for the first
    // interval. Overshoot is carried over: at frame 3 the 0.25 timer has 0.3, keeps 0.05 and so
    // fires again at frame 5; starting from zero each time would give 3, 6, 9, 12.
    const Case cases[] = {
        {0.0f, 0, 0.3f, {3}},               // once after 0.3 s
        {0.0f, 2, 0.0f, {1, 2, 3}},         // every frame, three calls
        {0.25f, -1, 0.0f, {3, 5, 8, 10}},   // 0.3, 0.5(.05 left), 0.8, 1.0 ...
        {0.5f, 1, 0.2f, {2, 7}},            // delay, then one more after 0.5 s
    };
    for (const Case& c : cases) {
        std::vector<int> frames;
        int frame = 0;
        node_->schedule([&](float) { frames.push_back(frame); }, c.interval, c.repeat, c.delay, "t");
        for (frame = 1; frame <= 12; ++frame) director()->mainLoop(0.1f);
        // Only trims extra calls of the endless timer; the min keeps a short list short, so a
        // missing call still fails.
        if (c.repeat < 0) frames.resize(std::min<size_t>(frames.size(), 4));
        EXPECT_EQ(frames, c.frames) << "interval " << c.interval << " repeat " << c.repeat;
        // The rows share one node and the key "t", so a timer left running would leak into the
        // next row.
        node_->unscheduleAllCallbacks();
    }
}

TEST_F(SchedulerTest, ScheduleOnceReceivesTheAccumulatedTime) {
    float got = 0.0f;
    node_->scheduleOnce([&](float t) { got = t; }, 0.5f, "once");
    // 0.2 and 0.4 are short of 0.5; the third step reaches 0.6, and the callback gets that whole
    // sum, not the 0.5 asked for.
    step(3, 0.2f);
    EXPECT_NEAR(got, 0.6f, 1e-5f);
    EXPECT_FALSE(node_->isScheduled("once"));
}

TEST_F(SchedulerTest, AutoreleasedObjectsLiveUntilTheEndOfTheFrameUnlessRetained) {
    int destroyed = 0;
    struct Probe : Node {
        explicit Probe(int* d) : d_(d) {}
        ~Probe() override { ++*d_; }
        int* d_;
    };
    auto* loose = new Probe(&destroyed);
    loose->autorelease();
    // The count starts at 1, adopted without a retain. The pool is then owed one release, which
    // the extra retain pays for: 2 before the frame ends, 1 after, and that one belongs to kept.
    RefPtr<Node> kept = adopt<Node>(new Probe(&destroyed));
    kept->autorelease();
    kept->retain();
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(loose));
    step(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept.reset();
    EXPECT_EQ(destroyed, 2);
}

// Callbacks that outlive scenes: every frame after the nodes' updates, in any scene, from
// the frame after they were added; a key names one callback.
TEST_F(SchedulerTest, FrameCallbacksRunAfterUpdatesWhateverSceneRuns) {
    std::vector<std::string> order;
    struct Updater : Node {
        std::vector<std::string>* order = nullptr;
        void update(float) override { order->push_back("update"); }
    };
    auto* updater = new Updater();
    updater->autorelease();
    updater->order = &order;
    node_->addChild(updater);
    updater->scheduleUpdate();
    Scheduler* scheduler = director()->getScheduler();
    scheduler->scheduleFrameCallback("a", [&](float dt) { order.push_back("a " + std::to_string(int(dt * 100))); });
    // The second callback under "a" replaces the first, so no "a 2" may show up in the order.
    scheduler->scheduleFrameCallback("a", [&](float) { order.push_back("a twice"); });
    EXPECT_TRUE(scheduler->isScheduledFrameCallback("a"));
    director()->mainLoop(0.02f);
    director()->replaceScene(Scene::create());  // the updater's scene is gone
    director()->mainLoop(0.03f);
    scheduler->unscheduleFrameCallback("a");
    EXPECT_FALSE(scheduler->isScheduledFrameCallback("a"));
    director()->mainLoop(0.04f);
    EXPECT_EQ(order, (std::vector<std::string>{"update", "a twice", "a twice"}));
}
