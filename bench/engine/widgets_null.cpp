// SPDX-License-Identifier: MIT
// Frame cost of widgets on the null backend: 20 labels (half of them outlined, their text set
// again every frame as the game's timer does) and 10 menu items in a menu, against the same
// textures drawn as plain sprites. The ratio is what labels and menus add to drawing their
// pictures: it should stay near 1, since text is rasterised only when it changes.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BenchScene.h"
#include "RatioReporter.h"
#include "backend/Backend.h"
#include "backend/null/NullRenderer.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLabels = 20;
constexpr int kItems = 10;
// The game's light font is a copy of this one (Debian's fonts-league-spartan).
const char* kFont = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Light.otf";


engine::Texture2D* buttonTexture(uint8_t shade) {
    std::vector<uint8_t> rgba(96 * 96 * 4, shade);
    auto* texture = engine::autoreleased(new engine::Texture2D());
    texture->initWithRGBA(rgba.data(), 96, 96);
    return texture;
}

struct Widgets {
    std::vector<engine::Label*> labels;  // children of the scene
    std::vector<std::string> texts;
    engine::Texture2D* normal = nullptr;
    engine::Texture2D* pressed = nullptr;
};

// 20 labels and a menu of 10 items, laid out over the window, added to scene.
Widgets buildWidgets(engine::Scene* scene) {
    Widgets w;
    for (int i = 0; i < kLabels; ++i) {
        w.texts.push_back("Best Time: " + std::to_string(10 + i) + "s");
        engine::Label* label = engine::Label::createWithTTF(w.texts.back(), kFont, 25);
        label->setTextColor(engine::Color4B(77, 106, 134, 255));
        if (i % 2 == 0) label->enableOutline(engine::Color4B(255, 255, 0, 255), 1);
        label->setPosition(120.0f + 220.0f * float(i % 5), 600.0f - 60.0f * float(i / 5));
        scene->addChild(label);
        w.labels.push_back(label);
    }
    w.normal = buttonTexture(220);
    w.pressed = buttonTexture(180);
    std::vector<engine::MenuItem*> items;
    for (int i = 0; i < kItems; ++i) {
        auto* item = engine::MenuItemSprite::create(engine::Sprite::createWithTexture(w.normal),
                                                    engine::Sprite::createWithTexture(w.pressed),
                                                    [](engine::Ref*) {});
        item->setPosition(60.0f + 110.0f * float(i), 120.0f);
        items.push_back(item);
    }
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    scene->addChild(menu);
    return w;
}

void LabelsAndMenu(benchmark::State& state) {
    bench::freshNullDirector();
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    Widgets w = buildWidgets(scene);
    director->runWithScene(scene);
    director->mainLoop(kFrame);
    for (auto _ : state) {
        for (int i = 0; i < kLabels; ++i) w.labels[size_t(i)]->setString(w.texts[size_t(i)]);
        director->mainLoop(kFrame);
    }
    engine::Director::reset();
}

// The same pictures as sprites: each label's outline and fill textures and each item's
// normal picture, at the same places.
void PlainSprites(benchmark::State& state) {
    bench::freshNullDirector();
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* widgetsScene = engine::Scene::create();
    widgetsScene->retain();
    Widgets w = buildWidgets(widgetsScene);
    engine::Scene* scene = engine::Scene::create();
    for (engine::Label* label : w.labels) {
        for (engine::Texture2D* texture : {label->getOutlineTexture(), label->getTexture()}) {
            if (!texture) continue;
            engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
            sprite->setPosition(label->getPosition());
            scene->addChild(sprite);
        }
    }
    for (int i = 0; i < kItems; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(w.normal);
        sprite->setPosition(60.0f + 110.0f * float(i), 120.0f);
        scene->addChild(sprite);
    }
    director->runWithScene(scene);
    director->mainLoop(kFrame);
    for (auto _ : state) director->mainLoop(kFrame);
    widgetsScene->release();
    engine::Director::reset();
}

}  // namespace

BENCHMARK(LabelsAndMenu);
BENCHMARK(PlainSprites);

int main(int argc, char** argv) {
    if (!std::filesystem::exists(kFont)) {
        std::fprintf(stderr, "no font at %s (fonts-league-spartan)\n", kFont);
        return 1;
    }
    return runWithRatios(argc, argv, {{"LabelsAndMenu", "PlainSprites"}});
}
