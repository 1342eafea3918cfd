// SPDX-License-Identifier: MIT
// What the pilot sees of a run is what the run would do: where a tower looks solid on screen
// the rope holds on that tower, and nowhere else; the figure's middle is where its weight is.
#include "pilot/PilotEyes.h"

#include <gtest/gtest.h>

#include "engine/AutoreleasePool.h"
#include "engine/Image.h"
#include "play/CollisionImage.h"
#include "play/PlayTest.h"

namespace vandrell {

namespace {

class PilotEyesTest : public PlayTest {};

// Where the figure's weight is, from the bodies (which the pilot never reads).
engine::Vec2 centreOfMass(const GamePlayScene* scene) {
    b2Vec2 sum(0.0f, 0.0f);
    float mass = 0.0f;
    for (const b2Body* body : scene->getCharacterBodies()) {
        sum += body->GetMass() * body->GetWorldCenter();
        mass += body->GetMass();
    }
    return engine::Vec2(sum.x / mass, sum.y / mass) * kPtmRatio;
}

}  // namespace

TEST_F(PilotEyesTest, WhatLooksSolidIsWhereTheRopeHolds) {
    GamePlayScene* scene = startRun();
    ASSERT_NE(scene, nullptr);
    game().step(70);  // the towers' tops come into view as the figure falls
    const Sight sight = PilotEyes::look(*scene);
    ASSERT_TRUE(sight.running);
    int solid = 0, checked = 0;
    for (float y = 2.0f; y < 640.0f; y += 6.0f) {
        for (float x = 2.0f; x < 1136.0f; x += 6.0f) {
            const engine::Vec2 screen(x, y);
            const Tree* holds = scene->isCatchFlat(screen);
            const int seen = sight.towerAt(sight.toWorld(screen));
            ++checked;
            ASSERT_EQ(seen >= 0, holds != nullptr) << "at " << x << "," << y;
            if (!holds) continue;
            ++solid;
            EXPECT_EQ(sight.towers[size_t(seen)].type, holds->type) << "at " << x << "," << y;
        }
    }
    EXPECT_GT(solid, checked / 20) << "the view shows towers";
    EXPECT_LT(sight.figure.distance(centreOfMass(scene)), 8.0f);
    EXPECT_FALSE(sight.roped);
    for (const engine::Rect& button : sight.buttons) {
        EXPECT_LT(button.getMaxX(), 200.0f) << "only the pause button, top left";
    }
    EXPECT_EQ(sight.buttons.size(), 1u);
}

TEST_F(PilotEyesTest, TheRopeIsSeenFromTheHandToWhereItHolds) {
    GamePlayScene* scene = startRun();
    ASSERT_NE(scene, nullptr);
    game().step(45);
    const Tree* tower = towerOnScreen(scene, [](int type) { return type <= 5; });
    ASSERT_NE(tower, nullptr);
    game().tap(solidPointOf(*tower));
    game().step(2);
    ASSERT_TRUE(scene->isRopeAttached());
    const Sight sight = PilotEyes::look(*scene);
    ASSERT_TRUE(sight.roped);
    EXPECT_EQ(sight.ropeTowerType, tower->type);
    const b2Vec2 anchor = scene->getAnchorBody()->GetPosition();
    // The drawn rope's end wobbles as it settles, a few points about the anchor.
    EXPECT_LT(sight.ropeTop.distance(engine::Vec2(anchor.x, anchor.y) * kPtmRatio), 30.0f);
}

// Overlapping towers with holes: a point holds on a tower where it is the last one solid there.
TEST_F(PilotEyesTest, APointHoldsOnTheLastTowerSolidThere) {
    std::vector<engine::RefPtr<CollisionImage>> images;
    Sight sight;
    const std::vector<std::vector<uint8_t>> alphas = {
        {255, 255, 255, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 255, 255, 255},
        {0, 255, 0, 255, 255, 0, 255, 0, 0, 255, 0, 255, 255, 0, 255, 0},
        {255, 255, 0, 0, 255, 255, 0, 0, 0, 0, 255, 255, 0, 0, 255, 255}};
    for (size_t i = 0; i < alphas.size(); ++i) {
        std::vector<uint8_t> bytes;
        for (uint8_t a : alphas[i]) bytes.insert(bytes.end(), {0, 0, 0, a});
        engine::RefPtr<engine::Image> image(engine::Image::create());
        ASSERT_TRUE(image->initWithRawData(bytes.data(), bytes.size(), 4, 4,
                                           engine::PixelFormat::RGBA8888));
        images.emplace_back(CollisionImage::create(image.get()));
        sight.towers.push_back(TowerSight{int(i), engine::Vec2(float(i), float(i)),
                                          engine::Size(4, 4), images.back().get()});
    }
    int held = 0;
    for (float y = -0.75f; y < 8.0f; y += 0.5f) {
        for (float x = -0.75f; x < 8.0f; x += 0.5f) {
            const int top = sight.towerAt(engine::Vec2(x, y));
            held += top >= 0;
            for (int i = -1; i <= int(sight.towers.size()); ++i) {
                EXPECT_EQ(sight.holdsOn(engine::Vec2(x, y), i), top == i)
                    << "tower " << i << " at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(held, 0);
    // No run was launched, so no frame drains the images' autoreleased references.
    sight.towers.clear();
    images.clear();
    engine::AutoreleasePool::getInstance().drain();
}

}  // namespace vandrell
