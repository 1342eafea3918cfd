// SPDX-License-Identifier: MIT
#include "base/TextPlate.h"

#include <algorithm>

#include "base/RoundRectNode.h"
#include "engine/Label.h"

namespace vandrell {

namespace {

constexpr float kRadius = 10.0f;
constexpr int kCornerSegments = 6;
constexpr float kEdgeWidth = 1.5f;

}  // namespace

// White, a touch warm: the shops' cards in the art's palette, light enough for the dark
// blue and red lettering the game uses (4.5 : 1 and more).
const engine::Color4F TextPlate::kFill(1.0f, 0.99f, 0.97f, 1.0f);
const engine::Color4F TextPlate::kEdge(232 / 255.0f, 201 / 255.0f, 168 / 255.0f, 1.0f);
const engine::Color4F TextPlate::kDarkFill(42 / 255.0f, 29 / 255.0f, 61 / 255.0f, 0.92f);
const engine::Color4F TextPlate::kDarkEdge(1.0f, 1.0f, 1.0f, 0.9f);

void TextPlate::fit(engine::Label* label, const engine::Color4F& fill,
                    const engine::Color4F& edge) {
    if (!label) return;
    if (engine::Node* old = label->getChildByName(kName)) old->removeFromParent(true);
    const engine::Size text = label->getContentSize();
    if (label->getString().empty() || text.width <= 0.0f) return;
    const engine::Size size(text.width + 2.0f * kMarginX, text.height + 2.0f * kMarginY);
    RoundRectNode* plate = RoundRectNode::create(size, std::min(kRadius, 0.5f * size.height),
                                                 kCornerSegments, fill, kEdgeWidth, edge);
    if (!plate) return;
    plate->setName(kName);
    plate->setPosition(0.5f * text.width, 0.5f * text.height);
    label->addChild(plate, -1);
}

}  // namespace vandrell
