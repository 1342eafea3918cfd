// SPDX-License-Identifier: MIT
// The words and numbers on pictures as a player reads them: every level tile's city name and
// best time, every hat price and the shops' prices and balances, drawn through the SDL
// backend and read back. Each label is drawn three times (its fill left out, white, black):
// the two fills tell which pixels the letters cover, the first what lies under and around
// them (outline, plate or picture). The letters must stand out from what is around them by
// at least 4.5 : 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "backend/Backend.h"
#include "engine/AffineTransform.h"
#include "engine/Director.h"
#include "engine/DrawContext.h"
#include "engine/Label.h"
#include "engine/MenuItemSprite.h"
#include "engine/TableView.h"
#include "harness/GameTest.h"
#include "play/CoinLayer.h"
#include "screens/HatSelectBox.h"
#include "screens/LevelSelectCell.h"
#include "screens/ShopScene.h"

namespace vandrell {

namespace {

constexpr double kTarget = 4.5;
// Share of the pixels under and round the letters that must reach the target (the rest are
// the soft outer edge of an outline or a plate's rounded corner).
constexpr double kShare = 0.95;
// How far round the letters "around" reaches, in pixels.
constexpr int kAround = 2;

double linear(double channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const uint8_t* rgb) {
    return 0.2126 * linear(rgb[0]) + 0.7152 * linear(rgb[1]) + 0.0722 * linear(rgb[2]);
}

double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool shown(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

template <typename T>
void collect(engine::Node* node, std::vector<T*>& out) {
    if (!node) return;
    if (T* hit = dynamic_cast<T*>(node)) out.push_back(hit);
    for (engine::Node* child : node->getChildren()) collect<T>(child, out);
}

class LabelContrast : public GameTest {
protected:
    // Launches on scene with the settings file holding settings.
    bool open(const std::string& scene, const std::string& settings) {
        std::ofstream(game().dataDir() / engine::UserDefault::kFileName) << settings;
        game().drawWithSdl();
        game().setOption("scene", scene);
        if (!game().launch()) return false;
        game().step(2);
        return true;
    }

    engine::PixelBuffer drawn() {
        engine::Renderer* renderer = engine::Director::getInstance()->getBackend()->renderer.get();
        renderer->beginFrame(engine::Color4B::BLACK);
        {
            engine::DrawContext context(renderer);
            game().runningScene()->visit(context, engine::AffineTransform::IDENTITY,
                                         engine::Color4B::WHITE);
        }
        engine::PixelBuffer pixels;
        EXPECT_TRUE(renderer->readPixels(pixels));
        renderer->endFrame();
        return pixels;
    }

    // The share of the pixels under and round label's letters that stand out from its fill
    // colour by the target; -1 when it covers no pixel of the window.
    double readableShare(engine::Label* label) {
        const engine::Color4B fill = label->getTextColor();
        label->setTextColor(engine::Color4B(0, 0, 0, 0));
        const engine::PixelBuffer under = drawn();
        label->setTextColor(engine::Color4B(255, 255, 255, 255));
        const engine::PixelBuffer white = drawn();
        label->setTextColor(engine::Color4B(0, 0, 0, 255));
        const engine::PixelBuffer black = drawn();
        label->setTextColor(fill);
        const int w = under.width, h = under.height;
        // The label's box in window pixels (rows from the top), and a margin round it.
        const engine::Vec2 a = label->convertToWorldSpace(engine::Vec2());
        const engine::Vec2 b = label->convertToWorldSpace(
            engine::Vec2(label->getContentSize().width, label->getContentSize().height));
        const int x0 = std::max(0, int(std::min(a.x, b.x)) - 2 * kAround);
        const int x1 = std::min(w, int(std::max(a.x, b.x)) + 2 * kAround + 1);
        const int y0 = std::max(0, h - int(std::max(a.y, b.y)) - 2 * kAround);
        const int y1 = std::min(h, h - int(std::min(a.y, b.y)) + 2 * kAround + 1);
        std::vector<bool> letters(size_t(w) * h, false);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const size_t i = size_t(y) * w + x;
                int covered = 0;
                for (int c = 0; c < 3; ++c) covered += white.rgba[i * 4 + c] - black.rgba[i * 4 + c];
                letters[i] = covered >= 3 * 128;
            }
        }
        const uint8_t fillRgb[3] = {fill.r, fill.g, fill.b};
        const double text = luminance(fillRgb);
        int near = 0, readable = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                bool close = false;
                for (int dy = -kAround; dy <= kAround && !close; ++dy) {
                    for (int dx = -kAround; dx <= kAround && !close; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        close = nx >= 0 && ny >= 0 && nx < w && ny < h &&
                                letters[size_t(ny) * w + nx];
                    }
                }
                if (!close) continue;
                ++near;
                readable += contrast(text, luminance(&under.rgba[(size_t(y) * w + x) * 4])) >= kTarget;
            }
        }
        return near == 0 ? -1.0 : double(readable) / near;
    }

    // Every shown label under the nodes of type T.
    template <typename T>
    std::vector<engine::Label*> labelsUnder() {
        std::vector<T*> owners;
        collect<T>(game().runningScene(), owners);
        std::vector<engine::Label*> labels;
        for (T* owner : owners) {
            std::vector<engine::Label*> found;
            collect<engine::Label>(owner, found);
            for (engine::Label* label : found) {
                if (shown(label) && !label->getString().empty()) labels.push_back(label);
            }
        }
        return labels;
    }

    void expectReadable(const std::vector<engine::Label*>& labels, size_t count) {
        EXPECT_EQ(labels.size(), count);
        for (engine::Label* label : labels) {
            const double share = readableShare(label);
            EXPECT_GE(share, kShare) << '"' << label->getString() << "\" at "
                                     << label->convertToWorldSpace(engine::Vec2()).x;
        }
    }
};

// Every city open and won: each tile shows its name and its best time, read with the row
// dragged to show every tile whole.
TEST_F(LabelContrast, EveryLevelTilesNameAndBestTime) {
    std::string settings = "int LevelOpen=13\n";
    for (int level = 1; level <= 12; ++level) {
        settings += "int Score_" + std::to_string(level) + "=" + std::to_string(20 + 7 * level) + "\n";
    }
    if (!open("levels", settings)) GTEST_SKIP() << "no SDL window";
    std::vector<engine::TableView*> tables;
    collect(game().runningScene(), tables);
    ASSERT_EQ(tables.size(), 1u);
    std::vector<int> seen;
    for (float offset : {0.0f, -1120.0f, -2224.0f}) {
        tables[0]->setContentOffset(engine::Vec2(offset, 0.0f));
        game().step(1);
        std::vector<LevelSelectCell*> cells;
        collect(game().runningScene(), cells);
        for (LevelSelectCell* cell : cells) {
            const float left = cell->convertToWorldSpace(engine::Vec2()).x;
            if (!shown(cell) || left < 0.0f || left + LevelSelectCell::kSize > 1136.0f) continue;
            SCOPED_TRACE("level " + std::to_string(cell->getLevel()));
            seen.push_back(cell->getLevel());
            std::vector<engine::Label*> labels;
            collect(static_cast<engine::Node*>(cell), labels);
            labels.erase(std::remove_if(labels.begin(), labels.end(),
                                        [](engine::Label* l) { return !shown(l); }),
                         labels.end());
            expectReadable(labels, 2);
        }
    }
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen.size(), 12u);
}

// A fresh install: four hats for sale at their prices, and the balance.
TEST_F(LabelContrast, EveryHatPriceAndTheBalance) {
    if (!open("hats", "")) GTEST_SKIP() << "no SDL window";
    expectReadable(labelsUnder<HatSelectBox>(), 4);
    expectReadable(labelsUnder<CoinLayer>(), 1);
}

TEST_F(LabelContrast, EveryPowerUpPriceAndTheBalance) {
    if (!open("shop", "")) GTEST_SKIP() << "no SDL window";
    std::vector<engine::Label*> prices;
    for (engine::Label* label : labelsUnder<ShopScene>()) {
        std::vector<CoinLayer*> panel;
        bool inPanel = false;
        for (engine::Node* n = label; n; n = n->getParent()) inPanel = inPanel || dynamic_cast<CoinLayer*>(n);
        if (!inPanel) prices.push_back(label);
    }
    expectReadable(prices, 4);
    expectReadable(labelsUnder<CoinLayer>(), 1);
}

}  // namespace

}  // namespace vandrell
