// SPDX-License-Identifier: MIT
#include "physics/BodySync.h"

#include "physics/PhysicsWorld.h"
#include "physics/Ragdoll.h"
#include "physics/Units.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vandrell {

namespace {

// Checks how body positions reach sprites and how bodies that leave the view are removed. Each
// test puts bodies in a physics world, ties sprites in one shared container to them, and runs a
// sync pass. It then compares the sprites, the returned list and the counts left in the world and
// the container. The second fixture loads real images through the director instead of a small
// blank texture, and so has to reset the director when it ends.
constexpr float kWindowWidth = 1136.0f;
constexpr float kWindowHeight = 640.0f;

// A world container with bodies that each show a sprite of a small texture.
class BodySyncTest : public ::testing::Test {
protected:
    BodySyncTest() {
        container = engine::Node::create();
        // Four by four pixels of four bytes each, 64 bytes in all. The value 255 makes every pixel
        // opaque white.
        std::vector<uint8_t> pixels(4 * 4 * 4, 255);
        texture = engine::adopt(new engine::Texture2D());
        texture->initWithRGBA(pixels.data(), 4, 4);
    }
    ~BodySyncTest() override {
        // Members are destroyed only after this body has run, so the container is let go by hand
        // here, ahead of the drain.
        container = nullptr;
        engine::AutoreleasePool::getInstance().drain();
    }

    // A dynamic body at (x, y) points shown by a sprite with the given tag.
    b2Body* shown(float x, float y, int tag = -1) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        // Callers think in points while Box2D works in metres, so the position is divided on the
        // way in. The sprite below gets the same point undivided.
        def.position.Set(x / kPtmRatio, y / kPtmRatio);
        b2Body* body = physics.createBody(def);
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture.get());
        sprite->setTag(tag);
        sprite->setPosition(x, y);
        container->addChild(sprite, 6);
        BodySync::setSprite(body, sprite);
        return body;
    }

    PhysicsWorld physics;
    engine::RefPtr<engine::Node> container;
    engine::RefPtr<engine::Texture2D> texture;
};

TEST_F(BodySyncTest, SpritesFollowTheirBodies) {
    b2Body* body = shown(0.0f, 0.0f);
    // At 32 points to the metre, (3, 2) becomes (96, 64). Box2D angles are radians
    // counter-clockwise and sprite rotation is degrees clockwise, so 0.5 rad is expected as about
    // -28.65.
    body->SetTransform(b2Vec2(3.0f, 2.0f), 0.5f);
    const auto dropped = BodySync::syncAndDropBelow(physics, kWindowHeight);
    EXPECT_TRUE(dropped.empty());
    engine::Sprite* sprite = BodySync::spriteOf(body);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 96.0f);
    EXPECT_FLOAT_EQ(sprite->getPositionY(), 64.0f);
    EXPECT_NEAR(sprite->getRotation(), -0.5f * 57.29578f, 1e-4f);
}

TEST_F(BodySyncTest, ATagOneSpriteStaysWhereItWasPlaced) {
    b2Body* body = shown(10.0f, 20.0f, BodySync::kStillTag);
    body->SetTransform(b2Vec2(0.0f, -100.0f), 1.0f);  // far below the window
    // The body keeps falling between passes, so a sync that ignored the tag even once would move
    // the sprite or drop the body.
    for (int i = 0; i < 3; ++i) {
        physics.step(1.0f / 60.0f);
        EXPECT_TRUE(BodySync::syncAndDropBelow(physics, kWindowHeight).empty());
    }
    engine::Sprite* sprite = BodySync::spriteOf(body);
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(10.0f, 20.0f));
    EXPECT_EQ(sprite->getRotation(), 0.0f);
    EXPECT_EQ(physics.world().GetBodyCount(), 1);
}

TEST_F(BodySyncTest, BodiesBelowMinusTheWindowHeightGoWithTheirSprites) {
    // One point below the limit of -640. Together with the next body, exactly on it, this pins the
    // comparison as strict: -641 goes, -640 stays.
    b2Body* low = shown(0.0f, -kWindowHeight - 1.0f);
    b2Body* edge = shown(0.0f, -kWindowHeight);  // exactly at the line: kept
    b2BodyDef bare;
    bare.position.Set(0.0f, -1000.0f);  // no sprite (like the rope's anchor): never touched
    physics.createBody(bare);
    ASSERT_EQ(container->getChildrenCount(), 2u);

    const auto dropped = BodySync::syncAndDropBelow(physics, kWindowHeight);
    ASSERT_EQ(dropped.size(), 1u);
    // The body is already destroyed by now, so its pointer may only be compared, not followed.
    EXPECT_EQ(dropped[0], low);
    // The edge body and the bare one remain. The bare one is far below the line and survives only
    // because it has no sprite.
    EXPECT_EQ(physics.world().GetBodyCount(), 2);
    ASSERT_EQ(container->getChildrenCount(), 1u);
    EXPECT_EQ(container->getChildren()[0], BodySync::spriteOf(edge));
}

TEST_F(BodySyncTest, TheMenuKeepsAWindowAroundTheWindow) {
    // The rectangle reaches one whole window beyond each side: x from -1136 to 2272 and y from
    // -640 to 1280. The cases probe its corners and one point past each side.
    const engine::Rect keep = BodySync::menuKeepRect(engine::Size(kWindowWidth, kWindowHeight));
    const struct {
        float x, y;
        int tag;
        bool kept;
    } cases[] = {
        {500.0f, 300.0f, -1, true},
        {-1136.0f, -640.0f, -1, true},  // corners count as inside
        {2272.0f, 1280.0f, -1, true},
        {-1137.0f, 0.0f, -1, false},
        {2273.0f, 0.0f, -1, false},
        {0.0f, -641.0f, -1, false},
        {0.0f, 1281.0f, -1, false},
        {0.0f, -641.0f, BodySync::kStillTag, false},  // whatever its tag
    };
    // Holds only addresses, since the sync destroys these bodies. Equal sizes plus a lookup of
    // each one prove the two sets match without fixing an order.
    std::vector<const b2Body*> expected;
    for (const auto& c : cases) {
        b2Body* body = shown(c.x, c.y, c.tag);
        if (!c.kept) {
            expected.push_back(body);
        }
    }
    const auto dropped = BodySync::syncAndDropOutside(physics, keep);
    EXPECT_EQ(dropped.size(), expected.size());
    for (const b2Body* body : expected) {
        EXPECT_NE(std::find(dropped.begin(), dropped.end(), body), dropped.end());
    }
    EXPECT_EQ(physics.world().GetBodyCount(), 3);
    EXPECT_EQ(container->getChildrenCount(), 3u);
}

TEST_F(BodySyncTest, APartDroppedByTheSyncCanBeForgottenByTheFigure) {
    // All thirteen parts start far below the line, but only the hand is given a sprite, so the
    // pass drops the hand alone.
    Ragdoll figure = Ragdoll::build(physics, b2Vec2(0.0f, -2000.0f));
    BodySync::setSprite(figure.hand(), engine::Sprite::createWithTexture(texture.get()));
    container->addChild(BodySync::spriteOf(figure.hand()));
    for (const b2Body* body : BodySync::syncAndDropBelow(physics, kWindowHeight)) {
        // The figure still lists a body that no longer exists, so it must be told before anything
        // walks its parts again.
        figure.forget(body);
    }
    EXPECT_EQ(figure.hand(), nullptr);
    EXPECT_EQ(figure.bodies().size(), 12u);
    // The two lost joints are the hinge and the rope between forearm and hand. Box2D destroys a
    // body's joints along with the body.
    EXPECT_EQ(physics.world().GetJointCount(), 26 - 2) << "the hand's joints went with it";
}

// Character sprites come from the worn hat's folder of the built resources.
class PartSpriteTest : public ::testing::Test {
protected:
    PartSpriteTest() {
        engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
        files->setResourceRoot(VANDRELL_TEST_RESOURCE_ROOT);
        files->setSearchPaths({"res", "fonts", "data"});
        container = engine::Node::create();
    }
    ~PartSpriteTest() override {
        // Sprites go first and the director last, because the director hands out the texture cache
        // that their images came from.
        container = nullptr;
        engine::AutoreleasePool::getInstance().drain();
        engine::Director::reset();
    }

    PhysicsWorld physics;
    engine::RefPtr<engine::Node> container;
};

TEST_F(PartSpriteTest, EveryPartShowsItsImageFromTheHatFolder) {
    Ragdoll figure = Ragdoll::build(physics, b2Vec2(350.0f, 1600.0f));
    for (std::size_t i = 0; i < figure.bodies().size(); ++i) {
        // The loop index picks both the body and its image, so the two lists must keep the same
        // order. The 3 is the hat, which selects the folder "hero/3/".
        BodySync::addPartSprite(figure.bodies()[i], 3, container.get(), Ragdoll::partImage(i),
                                engine::Vec2(0.5f, 0.5f));
    }
    ASSERT_EQ(container->getChildrenCount(), 13u);
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    const struct {
        Ragdoll::Part part;
        const char* file;
    } cases[] = {
        {Ragdoll::kHead, "hero/3/head.png"},
        {Ragdoll::kHand, "hero/3/arm_3.png"},
        {Ragdoll::kFirstFoot, "hero/3/leg_3.png"},
        {Ragdoll::kSecondFoot, "hero/3/leg_3.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(engine::Director::getInstance()->getFileUtils()->isFileExist(c.file));
        engine::Sprite* sprite = BodySync::spriteOf(figure.part(c.part));
        ASSERT_NE(sprite, nullptr);
        // Compares texture pointers, so the sprite must share the cache's own texture for that
        // path and not hold a second copy.
        EXPECT_EQ(sprite->getTexture(), cache->addImage(c.file));
        // Without this, a file that failed to load could still pass the pointer comparison above.
        EXPECT_FALSE(sprite->getTexture()->isEmpty());
        EXPECT_EQ(sprite->getParent(), container.get());
        EXPECT_EQ(sprite->getLocalZOrder(), 6);
        EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        const b2Vec2 p = figure.part(c.part)->GetPosition();
        EXPECT_EQ(sprite->getPosition(), engine::Vec2(p.x * kPtmRatio, p.y * kPtmRatio));
    }
}

}  // namespace

}  // namespace vandrell
