// SPDX-License-Identifier: MIT
// Preloading many files at once caches what loading them one by one caches.
#include "EngineTest.h"

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

using namespace engine;

using TextureCacheTest = EngineTest;

namespace {

struct Cached {
    std::string name;
    int width;
    int height;
    bool operator==(const Cached& o) const {
        return name == o.name && width == o.width && height == o.height;
    }
};

}  // namespace

// Duplicates, a file cached before, missing and broken files among the others: the same
// textures under the same keys, the same warnings in the same order.
TEST_F(TextureCacheTest, AddImagesCachesWhatAddImageCaches) {
    std::vector<std::string> names;
    for (int n = 0; n < 9; ++n) {
        PixelBuffer pixels;
        pixels.width = 8 + n;
        pixels.height = 5 + 2 * n;
        pixels.rgba.assign(size_t(pixels.width) * size_t(pixels.height) * 4, uint8_t(20 * n));
        std::string error;
        const std::string name = "t" + std::to_string(n) + ".png";
        ASSERT_TRUE(director()->getBackend()->imageDecoder->writePng(path(name), pixels, error));
        names.push_back(name);
    }
    writeFile("broken.png", "\x89PNG but not really");
    names.insert(names.begin() + 2, "missing_a.png");
    names.insert(names.begin() + 5, "broken.png");
    names.insert(names.begin() + 6, "t1.png");
    names.push_back("missing_b.png");
    names.push_back("t4.png");

    TextureCache* cache = TextureCache::getInstance();
    auto cached = [&] {
        std::vector<Cached> out;
        for (const std::string& name : names) {
            Texture2D* texture = cache->getTextureForKey(name);
            out.push_back({name, texture ? texture->getPixelsWide() : -1,
                           texture ? texture->getPixelsHigh() : -1});
        }
        return out;
    };

    cache->addImage("t3.png");
    for (const std::string& name : names) cache->addImage(name);
    const std::vector<Cached> alone = cached();
    const size_t aloneCount = cache->size();
    const std::vector<std::string> aloneLogs = logs_;

    cache->removeAllTextures();
    logs_.clear();
    cache->addImage("t3.png");
    cache->addImages(names);
    EXPECT_EQ(cache->size(), aloneCount);
    EXPECT_TRUE(cached() == alone);
    EXPECT_EQ(logs_, aloneLogs);
    ASSERT_EQ(logs_.size(), 3u);  // two missing, one broken
    EXPECT_NE(logs_[0].find("missing_a.png"), std::string::npos) << logs_[0];
    EXPECT_NE(logs_[2].find("missing_b.png"), std::string::npos) << logs_[2];
}

// A picture kept as its file's bytes: no pixels until a frame draws it, then the very pixels an
// eager load gives, and back to bytes after a frame that did not draw it. A file that fails
// its check is loaded as addImage would, with its warning.
TEST_F(TextureCacheTest, DeferredTexturesDecodeWhenDrawnAndGoBackWhenNot) {
    PixelBuffer pixels;
    pixels.width = 6;
    pixels.height = 4;
    for (int i = 0; i < 24; ++i) {
        const uint8_t v = uint8_t(10 * i);
        pixels.rgba.insert(pixels.rgba.end(), {v, uint8_t(255 - v), uint8_t(i), 255});
    }
    std::string error;
    ASSERT_TRUE(director()->getBackend()->imageDecoder->writePng(path("frame.png"), pixels, error));
    writeFile("broken.png", "\x89PNG but not really");

    TextureCache* cache = TextureCache::getInstance();
    cache->addImagesDeferred({"frame.png", "broken.png"});
    EXPECT_EQ(countLogs("broken.png"), 1);
    Texture2D* texture = cache->getTextureForKey("frame.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isDeferred());
    EXPECT_FALSE(texture->isEmpty());
    EXPECT_FALSE(texture->isResident());
    EXPECT_EQ(texture->getPixelsWide(), 6);
    EXPECT_EQ(texture->getPixelsHigh(), 4);
    const size_t before = renderer()->getTextures().size();

    Scene* scene = runScene();
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(100.0f, 100.0f);
    scene->addChild(sprite);
    step(1);
    ASSERT_TRUE(texture->isResident());
    ASSERT_EQ(renderer()->getTextures().size(), before + 1);
    EXPECT_EQ(renderer()->getTextures().at(texture->getId()).rgba, pixels.rgba);
    EXPECT_EQ(renderer()->getLastFrame().drawCalls, 1);

    sprite->setVisible(false);
    step(1);
    EXPECT_FALSE(texture->isResident());
    EXPECT_EQ(renderer()->getTextures().size(), before);
    sprite->setVisible(true);
    step(1);
    EXPECT_TRUE(texture->isResident());

    // Only the cache holds it once the sprite is gone: dropped, and loaded afresh when asked.
    EXPECT_FALSE(cache->removeTextureIfUnused("frame.png"));
    sprite->removeFromParent(true);
    step(1);
    EXPECT_TRUE(cache->removeTextureIfUnused("frame.png"));
    EXPECT_EQ(cache->getTextureForKey("frame.png"), nullptr);
}
