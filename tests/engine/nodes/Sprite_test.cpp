// SPDX-License-Identifier: MIT
// Sprites, textures and the texture cache, drawn on the null renderer.
#include "EngineTest.h"

#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

using namespace engine;

// Writes small PNG files into the test's own directory, loads them through the texture cache, runs
// a frame and reads back the draw calls, triangles and vertices the renderer recorded. Image sizes
// are small whole numbers, so sizes, corners and tile counts can be checked by hand. Tests that
// draw must first put their sprites into the running scene.
class SpriteTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runScene();
        // With "res" as the search path, the short name "rope.png" finds res/rope.png.
        files()->setSearchPaths({"res"});
        writePng("res/rope.png", 8, 4);
        writePng("res/hat.png", 16, 16);
    }
    // Returns void because ASSERT_TRUE leaves the function with a plain return; a failure ends
    // only this helper, and its caller carries on.
    void writePng(const std::string& name, int w, int h) {
        PixelBuffer pixels;
        pixels.width = w;
        pixels.height = h;
        // Four bytes a pixel, so 8 x 4 takes 128 bytes. Widening w first keeps the product out of
        // int arithmetic.
        pixels.rgba.assign(size_t(w) * h * 4, 200);
        std::filesystem::create_directories((dir_ / name).parent_path());
        std::string error;
        ASSERT_TRUE(director()->getBackend()->imageDecoder->writePng(path(name), pixels, error));
    }
    // Hands out a reference to the renderer's own record, so read it before drawing again.
    const null::NullRenderer::FrameStats& drawOnce() {
        step(1);
        return renderer()->getLastFrame();
    }
    Scene* scene_ = nullptr;
};

TEST_F(SpriteTest, CacheReturnsTheSameTextureForTheSameFile) {
    TextureCache* cache = director()->getTextureCache();
    Texture2D* a = cache->addImage("rope.png");
    Texture2D* b = cache->addImage(path("res/rope.png"));  // full path: same key
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->getPixelsWide(), 8);
    EXPECT_EQ(a->getPixelsHigh(), 4);
    // The lookup resolves the short name the same way as loading does, so either spelling leads to
    // one entry.
    EXPECT_EQ(cache->getTextureForKey("rope.png"), a);
    EXPECT_EQ(Sprite::create("rope.png")->getTexture(), a);
}

TEST_F(SpriteTest, MissingFileGivesOneWarningAndAnEmptySprite) {
    Sprite* s1 = Sprite::create("hero/missing.png");
    // The second request for the same missing file must stay silent, yet still give a usable
    // sprite whose texture is empty, not null.
    Sprite* s2 = Sprite::create("hero/missing.png");
    ASSERT_NE(s1, nullptr);
    ASSERT_NE(s2, nullptr);
    EXPECT_EQ(s1->getContentSize(), Size(0, 0));
    EXPECT_TRUE(s1->getTexture()->isEmpty());
    EXPECT_EQ(countLogs("hero/missing.png"), 1);
    scene_->addChild(s1);
    EXPECT_EQ(drawOnce().drawCalls, 0);
}

TEST_F(SpriteTest, ContentSizeFollowsTheTextureRect) {
    Sprite* s = Sprite::create("hat.png");
    EXPECT_EQ(s->getContentSize(), Size(16, 16));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    s->setTextureRect(Rect(4, 4, 6, 3));
    EXPECT_EQ(s->getContentSize(), Size(6, 3));
    // A new file name also drops the 6 x 3 rect set before and takes the whole image, 8 x 4.
    s->setTexture("rope.png");
    EXPECT_EQ(s->getContentSize(), Size(8, 4));
    SpriteFrame* frame = SpriteFrame::create("hat.png");
    s->setSpriteFrame(frame);
    EXPECT_EQ(s->getTexture(), frame->getTexture());
    EXPECT_EQ(s->getContentSize(), Size(16, 16));
}

TEST_F(SpriteTest, QuadCornersFollowTransformAndTextureRows) {
    Sprite* s = Sprite::create("hat.png", Rect(0, 0, 16, 8));  // top half of the texture
    s->setPosition(100, 50);
    scene_->addChild(s);
    drawOnce();
    const auto& v = renderer()->getLastFrameVertices();
    ASSERT_EQ(v.size(), 4u);
    // The quad spans 92..108 x 46..54; its bottom edge shows the texture's middle row (v 0.5),
    // its top edge the texture's top row (v 0), left edge u 0, right edge u 1.
    for (const Vertex& corner : v) {
        // Exact comparison is fine here: 100 ± 8 and 50 ± 4 are whole numbers a float holds
        // exactly.
        EXPECT_TRUE(corner.x == 92 || corner.x == 108) << corner.x;
        EXPECT_TRUE(corner.y == 46 || corner.y == 54) << corner.y;
        EXPECT_FLOAT_EQ(corner.u, corner.x == 92 ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ(corner.v, corner.y == 46 ? 0.5f : 0.0f);
    }
}

TEST_F(SpriteTest, RepeatedTextureWiderThanTheImageIsDrawnAsTiles) {
    Texture2D* rope = director()->getTextureCache()->addImage("rope.png");
    TexParams params;
    params.wrapS = params.wrapT = TextureWrap::Repeat;
    rope->setTexParameters(params);
    Sprite* s = Sprite::createWithTexture(rope, Rect(0, 0, 20, 4));  // 2.5 tiles
    scene_->addChild(s);
    const auto& stats = drawOnce();
    // 20 / 8 needs three quads, the last one half a tile wide, at two triangles each. Each quad
    // starts again at u 0, so no coordinate leaves 0..1.
    EXPECT_EQ(stats.triangles, 6);
    for (const Vertex& v : renderer()->getLastFrameVertices()) {
        EXPECT_GE(v.u, 0.0f);
        EXPECT_LE(v.u, 1.0f);
    }
    // Clamp: no tiling beyond the image, the edge is stretched over the rest.
    params.wrapS = params.wrapT = TextureWrap::Clamp;
    rope->setTexParameters(params);
    // Two quads: one for the 8 pixels of the image, one for the 12 left over.
    EXPECT_EQ(drawOnce().triangles, 4);
}

TEST_F(SpriteTest, BatchDrawsAllItsSpritesInOneCall) {
    SpriteBatchNode* batch = SpriteBatchNode::create("rope.png", 29);
    EXPECT_EQ(batch->getCapacity(), 29u);
    scene_->addChild(batch);
    for (int i = 0; i < 40; ++i) {
        Sprite* s = Sprite::createWithTexture(batch->getTexture(), Rect(0, 0, 8, 4));
        s->setPosition(float(i * 10), 100);
        // Different turns and positions must not split the batch, so each sprite's transform has
        // to be in its vertices already.
        s->setRotation(float(i));
        batch->addChild(s);
    }
    batch->addChild(Sprite::create("hat.png"));  // other texture: refused
    EXPECT_EQ(batch->getChildrenCount(), 40u);
    // 29 was only the starting capacity; it grows as sprites are added instead of refusing them.
    EXPECT_GE(batch->getCapacity(), 40u);
    Sprite* other = Sprite::create("hat.png");
    scene_->addChild(other);
    const auto& stats = drawOnce();
    // One call for the whole batch and one for the hat sprite; 40 sprites of two triangles make
    // the 80 below.
    EXPECT_EQ(stats.drawCalls, 2);
    EXPECT_EQ(stats.trianglesPerTexture.at(batch->getTexture()->getId()), 80);
}

TEST_F(SpriteTest, InvisibleAndTransparentNodesDrawNothing) {
    Sprite* hidden = Sprite::create("hat.png");
    hidden->setVisible(false);
    // The child is visible in itself, so it stays undrawn only because hiding a node hides its
    // whole subtree.
    hidden->addChild(Sprite::create("rope.png"));
    Sprite* clear = Sprite::create("hat.png");
    clear->setOpacity(0);
    scene_->addChild(hidden);
    scene_->addChild(clear);
    EXPECT_EQ(drawOnce().drawCalls, 0);
}

TEST_F(SpriteTest, TintAndOpacityReachTheVertices) {
    Sprite* s = Sprite::create("hat.png");
    s->setColor(Color3B(255, 128, 0));
    s->setOpacity(51);
    scene_->addChild(s);
    drawOnce();
    const Vertex& v = renderer()->getLastFrameVertices().at(0);
    EXPECT_EQ(v.r, 255);
    EXPECT_EQ(v.g, 128);
    EXPECT_EQ(v.b, 0);
    // Alpha stays separate from colour: red is still 255 at opacity 51, where a premultiplied
    // vertex would hold 51.
    EXPECT_EQ(v.a, 51);
}
