// SPDX-License-Identifier: MIT
#include "screens/FlySprite.h"

#include <gtest/gtest.h>

#include "backend/Backend.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"

namespace vandrell {

namespace {

// A step per frame, whatever the frame lasted.
TEST(FlySpriteTest, MovesByItsVelocityEveryFrameWhateverTheFramesLength) {
    // The director is a shared instance, so whatever an earlier test left in it is dropped before
    // this one sets its own backend and paths.
    engine::Director::reset();
    engine::Director* director = engine::Director::getInstance();
    director->setBackend(engine::createNullBackend());
    director->getFileUtils()->setResourceRoot(VANDRELL_TEST_RESOURCE_ROOT);
    director->getFileUtils()->setSearchPaths({"res", "fonts", "data"});
    engine::Scene* scene = engine::Scene::create();
    FlySprite* sprite = FlySprite::create("tower/2.png", -1.0f, 0.5f);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(180.0f, 1100.0f));
    sprite->setPosition(100.0f, 50.0f);
    scene->addChild(sprite);
    director->runWithScene(scene);
    // A usual frame, a long one and one of zero length: a move scaled by time would differ in
    // each.
    for (float dt : {1.0f / 60.0f, 0.5f, 0.0f}) director->mainLoop(dt);
    // Three steps of (-1, 0.5) from (100, 50): 100 - 3 = 97 and 50 + 1.5 = 51.5, values a float
    // holds exactly.
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(97.0f, 51.5f));
    engine::Director::reset();
}

}  // namespace

}  // namespace vandrell
