// SPDX-License-Identifier: MIT
// "test": a look at the engine alone. A coloured sky, a tiled strip (a repeated texture), a
// disc spinning by an action and a disc that moves to each tap.
#include <cmath>
#include <cstdint>
#include <vector>

#include "SpinBy.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/Scene.h"
#include "engine/SceneRegistry.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Touch.h"

namespace desktop {
namespace {

using engine::Color4B;

// Straight-alpha RGBA pixels painted by a coverage function, 4 x 4 samples per pixel so the
// edges are smooth.
template <typename Paint>
engine::Texture2D* paintTexture(int size, Paint paint) {
    std::vector<uint8_t> rgba(size_t(size) * size * 4, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int s = 0; s < 16; ++s) {
                Color4B c = paint((x + (s % 4 + 0.5f) / 4) / size, (y + (s / 4 + 0.5f) / 4) / size);
                float a = c.a / 255.0f;
                sum[0] += c.r * a;
                sum[1] += c.g * a;
                sum[2] += c.b * a;
                sum[3] += a;
            }
            uint8_t* p = &rgba[(size_t(y) * size + x) * 4];
            for (int i = 0; i < 3; ++i) p[i] = uint8_t(sum[3] > 0 ? sum[i] / sum[3] : 0);
            p[3] = uint8_t(std::lround(sum[3] / 16 * 255));
        }
    }
    auto* texture = new engine::Texture2D();
    texture->initWithRGBA(rgba.data(), size, size);
    return engine::autoreleased(texture);
}

// A disc with a rim and a white bar from the centre to the right edge (u, v in 0..1, v down).
Color4B disc(float u, float v, Color4B face, Color4B rim) {
    float dx = u - 0.5f, dy = v - 0.5f;
    float r = std::sqrt(dx * dx + dy * dy);
    if (r > 0.47f) return Color4B(0, 0, 0, 0);  // a margin keeps the edge off the border
    if (r > 0.39f) return rim;
    if (dx > 0 && std::fabs(dy) < 0.07f) return Color4B::WHITE;
    return face;
}

// A brick tile, for a strip drawn with the repeat wrap.
Color4B brick(float u, float v) {
    bool mortar = v < 0.08f || (v > 0.5f && v < 0.58f) ||
                  (v < 0.5f ? u < 0.06f : std::fabs(u - 0.5f) < 0.03f);
    return mortar ? Color4B(0x2a, 0x1d, 0x3d, 255) : Color4B(0x9a, 0x52, 0x40, 255);
}

class TestLayer : public engine::Layer {
public:
    static TestLayer* create() {
        return engine::autoreleased(new TestLayer(), &TestLayer::init);
    }

    bool init() override {
        if (!Layer::init()) return false;
        engine::Size size = engine::Director::getInstance()->getVisibleSize();
        addChild(engine::LayerColor::create(Color4B(0x6a, 0x3d, 0x7a, 255)), 0);
        addStrip(size);
        addSpinner(size);
        addFollower(size);
        return true;
    }

private:
    void addStrip(const engine::Size& size) {
        engine::Texture2D* tile = paintTexture(32, brick);
        engine::TexParams params;
        params.wrapS = params.wrapT = engine::TextureWrap::Repeat;
        tile->setTexParameters(params);
        auto* strip = engine::Sprite::createWithTexture(tile, engine::Rect(0, 0, size.width, 64));
        strip->setAnchorPoint(engine::Vec2(0, 0));
        strip->setPosition(0, 0);
        addChild(strip, 1);
    }

    void addSpinner(const engine::Size& size) {
        auto* spinner = engine::Sprite::createWithTexture(paintTexture(128, [](float u, float v) {
            return disc(u, v, Color4B(0xff, 0xc9, 0x33, 255), Color4B(0xe5, 0x9a, 0x00, 255));
        }));
        spinner->setPosition(size.width * 0.25f, size.height * 0.55f);
        spinner->runAction(engine::RepeatForever::create(SpinBy::create(2.0f, 360.0f)));
        addChild(spinner, 2);
    }

    void addFollower(const engine::Size& size) {
        follower_ = engine::Sprite::createWithTexture(paintTexture(64, [](float u, float v) {
            return disc(u, v, Color4B(0xff, 0x7a, 0x45, 255), Color4B(0x3a, 0xa0, 0xd8, 255));
        }));
        follower_->setPosition(size.width * 0.75f, size.height * 0.55f);
        addChild(follower_, 3);

        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            follower_->stopAllActions();
            follower_->runAction(engine::MoveTo::create(0.25f, touch->getLocation()));
            return true;
        };
        engine::Director::getInstance()->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(listener, this);
    }

    engine::Sprite* follower_ = nullptr;  // a child: the node tree keeps it alive
};

engine::Scene* createTestScene() { return engine::Scene::createWith("test", TestLayer::create()); }

const engine::SceneRegistry::Registration registration("test", createTestScene);

}  // namespace
}  // namespace desktop
