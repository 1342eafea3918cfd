// SPDX-License-Identifier: MIT
// The camera, the timer, the bottom strips, the clouds and the towers' sprites around the view.

#include <box2d/box2d.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/TextureCache.h"
#include "harness/GamePlayTestAccess.h"
#include "physics/BodySync.h"
#include "play/GameRandom.h"
#include "play/PlayTest.h"

namespace vandrell {

namespace {

constexpr float W = 1136.0f;

class Scenery : public PlayTest {
protected:
    static float screenX(const GamePlayScene* scene, const engine::Vec2& worldPoint) {
        return scene->getWorldContainer()->convertToWorldSpace(worldPoint).x;
    }

    // The strips lie edge to edge on y = 0, cover from half a window left of the screen to
    // one and a half right of it, and none lies beyond two windows; each is a still sprite
    // shown by a static body whose edge is 1473 points long, 20 points up.
    static void expectStripsCoverTheView(const GamePlayScene* scene) {
        const std::vector<b2Body*>& strips = GamePlayTestAccess(scene).getBottomStrips();
        ASSERT_FALSE(strips.empty());
        for (size_t i = 0; i < strips.size(); ++i) {
            b2Body* body = strips[i];
            engine::Sprite* sprite = BodySync::spriteOf(body);
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->getTag(), 1);
            EXPECT_EQ(sprite->getParent(), scene->getWorldContainer());
            EXPECT_EQ(sprite->getLocalZOrder(), 0);
            EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));
            EXPECT_EQ(sprite->getPositionY(), 0.0f);
            EXPECT_EQ(body->GetType(), b2_staticBody);
            EXPECT_FLOAT_EQ(body->GetPosition().x * kPtmRatio, sprite->getPositionX());
            EXPECT_FLOAT_EQ(body->GetPosition().y * kPtmRatio, 20.0f);
            const b2Fixture* fixture = body->GetFixtureList();
            ASSERT_NE(fixture, nullptr);
            EXPECT_EQ(fixture->GetNext(), nullptr);
            ASSERT_EQ(fixture->GetType(), b2Shape::e_edge);
            auto* edge = static_cast<const b2EdgeShape*>(fixture->GetShape());
            EXPECT_EQ(edge->m_vertex1, b2Vec2(0.0f, 0.0f));
            EXPECT_FLOAT_EQ(edge->m_vertex2.x * kPtmRatio, 1473.0f);
            EXPECT_EQ(edge->m_vertex2.y, 0.0f);
            const float x = screenX(scene, sprite->getPosition());
            EXPECT_GE(x, -2.0f * W);
            EXPECT_LE(x, 2.0f * W);
            if (i > 0) {
                engine::Sprite* before = BodySync::spriteOf(strips[i - 1]);
                EXPECT_FLOAT_EQ(sprite->getPositionX(),
                                before->getPositionX() + before->getContentSize().width);
            }
        }
        EXPECT_LE(screenX(scene, BodySync::spriteOf(strips.front())->getPosition()), -0.5f * W);
        engine::Sprite* last = BodySync::spriteOf(strips.back());
        EXPECT_GE(screenX(scene, last->getPosition()) + last->getContentSize().width, 1.5f * W);
    }

    // Every tower has a sprite exactly while its bottom centre is within a window left and
    // two windows right of the screen, standing on the tower at the tower's z-order.
    static void expectSpritesAroundTheView(const GamePlayScene* scene) {
        for (const auto& tree : scene->getTrees()) {
            const float x = screenX(scene, tree->position);
            if (x < -W || x > 2.0f * W) {
                EXPECT_EQ(tree->sprite, nullptr) << "tower at " << tree->position.x;
                continue;
            }
            if (x == -W || x == 2.0f * W) continue;
            ASSERT_NE(tree->sprite, nullptr) << "tower at " << tree->position.x;
            EXPECT_EQ(tree->sprite->getParent(), scene->getWorldContainer());
            EXPECT_EQ(tree->sprite->getLocalZOrder(), Tree::zOrderFor(tree->type));
            EXPECT_EQ(tree->sprite->getPosition(),
                      engine::Vec2(tree->position.x,
                                   tree->position.y + tree->sprite->getContentSize().height / 2));
        }
    }

    static int staticEdgeBodies(GamePlayScene* scene) {
        int n = 0;
        for (b2Body* body = scene->getWorld()->world().GetBodyList(); body; body = body->GetNext()) {
            n += body->GetType() == b2_staticBody && body->GetFixtureList() &&
                 body->GetFixtureList()->GetType() == b2Shape::e_edge;
        }
        return n;
    }
};

TEST_F(Scenery, TheCameraKeepsTheHead300PointsInAndRisesOnlyAboveMidHeight) {
    ASSERT_TRUE(game().launch());
    GamePlayScene* scene = game().find<GamePlayScene>();
    ASSERT_NE(scene, nullptr);
    const struct {
        engine::Vec2 head;
        engine::Vec2 container;
    } cases[] = {
        {{350.0f, 1600.0f}, {-50.0f, -1280.0f}},
        {{1000.0f, 200.0f}, {-700.0f, 0.0f}},
        {{300.0f, 320.0f}, {0.0f, 0.0f}},  // exactly at mid-height: not lifted
        {{-500.0f, 321.0f}, {800.0f, -1.0f}},
    };
    b2Body* head = scene->getHead();
    for (const auto& c : cases) {
        head->SetTransform(b2Vec2(c.head.x / kPtmRatio, c.head.y / kPtmRatio), 0.0f);
        scene->updateContainPosition();
        EXPECT_EQ(scene->getWorldContainer()->getPosition(), c.container) << c.head.x;
    }
}

TEST_F(Scenery, TheTimerShowsWholeSecondsAndStandsStillWhilePaused) {
    ASSERT_TRUE(game().launch());
    GamePlayScene* scene = game().find<GamePlayScene>();
    ASSERT_NE(scene, nullptr);
    scene->updateDistance(59.9f);
    EXPECT_EQ(GamePlayTestAccess(scene).getTimeLabel()->getString(), "59s");
    scene->updateDistance(65.2f);
    EXPECT_EQ(GamePlayTestAccess(scene).getTimeLabel()->getString(), "125s");

    ASSERT_TRUE(game().relaunch());
    scene = game().find<GamePlayScene>();
    game().stepSeconds(2.0f);  // 1.5 s of running
    game().pressBack();
    game().step(1);
    ASSERT_TRUE(scene->isPaused());
    const std::string shown = GamePlayTestAccess(scene).getTimeLabel()->getString();
    const float elapsed = scene->getElapsedTime();
    EXPECT_EQ(shown, "1s");
    game().stepSeconds(10.0f);
    EXPECT_EQ(GamePlayTestAccess(scene).getTimeLabel()->getString(), shown);
    EXPECT_EQ(scene->getElapsedTime(), elapsed);
}

TEST_F(Scenery, BottomStripsFollowTheViewBothWays) {
    ASSERT_TRUE(game().launch());
    GamePlayScene* scene = game().find<GamePlayScene>();
    ASSERT_NE(scene, nullptr);
    // The first picture already has them, laid out from (0, 0).
    expectStripsCoverTheView(scene);
    bool fromOrigin = false;
    for (b2Body* body : GamePlayTestAccess(scene).getBottomStrips()) {
        fromOrigin |= BodySync::spriteOf(body)->getPositionX() == 0.0f;
    }
    EXPECT_TRUE(fromOrigin);
    EXPECT_EQ(staticEdgeBodies(scene), int(GamePlayTestAccess(scene).getBottomStrips().size()));

    game().step(kStartFrames);
    for (float dx : {20000.0f, -45000.0f, 700.0f}) {
        moveFigure(scene, b2Vec2(dx / kPtmRatio, 0.0f));
        scene->updateContainPosition();
        scene->updateObsBotton();
        expectStripsCoverTheView(scene);
        // Pruned strips took their bodies with them.
        EXPECT_EQ(staticEdgeBodies(scene), int(GamePlayTestAccess(scene).getBottomStrips().size()));
    }
}

namespace {
// Counts the strip edges Box2D destroys with their bodies.
struct GoodbyeCounter : b2DestructionListener {
    void SayGoodbye(b2Joint*) override {}
    void SayGoodbye(b2Fixture*) override { ++fixtures; }
    int fixtures = 0;
};
}  // namespace

// Where the next strip to the right would lie beyond two windows, none is laid (it would be
// pruned in the same call, every frame): the strips, their bodies and sprites stay as they are.
TEST_F(Scenery, NoStripIsLaidWhereItWouldBePrunedAtOnce) {
    ASSERT_TRUE(game().launch());
    GamePlayScene* scene = game().find<GamePlayScene>();
    ASSERT_NE(scene, nullptr);
    GoodbyeCounter goodbyes;
    scene->getWorld()->world().SetDestructionListener(&goodbyes);
    engine::Layer* container = scene->getWorldContainer();
    const float lastX = BodySync::spriteOf(GamePlayTestAccess(scene).getBottomStrips().back())->getPositionX();
    container->setPosition(1000.0f - lastX, 0.0f);  // the last strip at screen x 1000
    scene->updateObsBotton();
    expectStripsCoverTheView(scene);
    const std::vector<b2Body*> laid = GamePlayTestAccess(scene).getBottomStrips();
    const size_t children = container->getChildrenCount();
    const int bodies = scene->getWorld()->world().GetBodyCount();
    goodbyes.fixtures = 0;
    for (int i = 0; i < 3; ++i) scene->updateObsBotton();
    EXPECT_EQ(goodbyes.fixtures, 0);
    EXPECT_EQ(GamePlayTestAccess(scene).getBottomStrips(), laid);
    EXPECT_EQ(container->getChildrenCount(), children);
    EXPECT_EQ(scene->getWorld()->world().GetBodyCount(), bodies);
    // A strip that really leaves goes with its body.
    container->setPosition(container->getPositionX() - 2.0f * W, 0.0f);
    scene->updateObsBotton();
    expectStripsCoverTheView(scene);
    EXPECT_GT(goodbyes.fixtures, 0);
    scene->getWorld()->world().SetDestructionListener(nullptr);
}

TEST_F(Scenery, TowersHaveSpritesOnlyAroundTheView) {
    GamePlayScene* scene = startRun();
    ASSERT_NE(scene, nullptr);
    expectSpritesAroundTheView(scene);
    for (float dx : {1500.0f, 2500.0f, 4000.0f, -6000.0f}) {
        moveFigure(scene, b2Vec2(dx / kPtmRatio, 0.0f));
        game().step(1);
        expectSpritesAroundTheView(scene);
    }
}

TEST_F(Scenery, TheSkyFillsOneCloudPerFrameUpToFifteen) {
    ASSERT_TRUE(game().launch());
    GamePlayScene* scene = game().find<GamePlayScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getClouds().size(), 1u);  // the first picture's
    game().step(kStartFrames);
    size_t before = scene->getClouds().size();
    for (int frame = 0; frame < 200; ++frame) {
        game().step(1);
        const std::vector<engine::Sprite*>& clouds = scene->getClouds();
        ASSERT_LE(clouds.size(), 15u);
        EXPECT_LE(clouds.size(), before + 1);
        before = clouds.size();
        // All but the newest have been pruned to the view (then drifted on by a point).
        for (size_t i = 0; i + 1 < clouds.size(); ++i) {
            const float x = screenX(scene, clouds[i]->getPosition());
            EXPECT_GE(x, -W - 1.0f);
            EXPECT_LE(x, 2.0f * W + 1.0f);
            EXPECT_EQ(clouds[i]->getParent(), scene->getWorldContainer());
            EXPECT_EQ(clouds[i]->getLocalZOrder(), 0);
        }
    }
    EXPECT_EQ(scene->getClouds().size(), 15u);
}

TEST_F(Scenery, ACloudComesFromFourDrawsAndDriftsBy1000PointsOrStays) {
    GamePlayScene* scene = startRun();
    ASSERT_NE(scene, nullptr);
    game().pressBack();  // paused: the frame loop adds no clouds, the drift goes on
    game().step(1);
    ASSERT_TRUE(scene->isPaused());

    struct Drawn {
        engine::Sprite* cloud;
        int image;
        engine::Vec2 at;
        int drift;
    };
    std::vector<Drawn> drawn;
    bool seen[3] = {false, false, false};
    for (long seed = 0; seed < 200 && drawn.size() < 3; ++seed) {
        GameRandom::seed(seed);
        const float r1 = GameRandom::fraction();
        const float r2 = GameRandom::fraction();
        const float r3 = GameRandom::fraction();
        const float r4 = GameRandom::fraction();
        const int drift = int(2.0f - 4.0f * r4);
        if (r2 > 0.45f || seen[drift + 1]) continue;  // on screen, one seed per drift
        seen[drift + 1] = true;
        const float atX = float(int(W + 2.0f * W * r2));
        const engine::Vec2 at(
            scene->getWorldContainer()->convertToNodeSpace(engine::Vec2(atX, 0.0f)).x,
            800.0f + 2000.0f * r3);
        // The call first prunes what lies off the view (the last frame's cloud may).
        size_t staying = 0;
        for (engine::Sprite* cloud : scene->getClouds()) {
            const float x = screenX(scene, cloud->getPosition());
            staying += x >= -W && x <= 2.0f * W;
        }
        GameRandom::seed(seed);
        scene->updateCloud();
        ASSERT_EQ(scene->getClouds().size(), staying + 1);
        drawn.push_back({scene->getClouds().back(), int(4.0f * r1 + 1.0f), at, drift});
    }
    ASSERT_EQ(drawn.size(), 3u);
    for (const Drawn& d : drawn) {
        EXPECT_EQ(d.cloud->getTexture(), engine::TextureCache::getInstance()->addImage(
                                             "cloud_" + std::to_string(d.image) + ".png"));
        EXPECT_EQ(d.cloud->getPosition(), d.at);
    }
    game().stepSeconds(20.5f);
    for (const Drawn& d : drawn) {
        EXPECT_NEAR(d.cloud->getPositionX(), d.at.x + 1000.0f * float(d.drift), 0.01f)
            << "drift " << d.drift;
        EXPECT_EQ(d.cloud->getPositionY(), d.at.y);
    }
}

}  // namespace

}  // namespace vandrell
