// SPDX-License-Identifier: MIT
#include "effects/AnchorMarker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Color4B.h"
#include "physics/Units.h"

namespace vandrell {

namespace {

// Draws a tab and a distance label at the window's top edge for a rope held above it. Each update
// works out where the rope crosses the edge and how far up the anchor is, then passes a strength
// to show, which picks the faded picture and places both nodes. edgeX_ and metres_ must therefore
// be set before show is called with a strength above zero.
const char* const kFont = "icielpanton-black.otf";
constexpr float kFontSize = 18.0f;
// The distance is written beside the tab only while the tab is this strong: a faded label
// would cost a blended draw of its own.
constexpr float kLabelShown = 0.5f;
// Points from the tab's centre to the label's left end.
constexpr float kLabelGap = 4.0f;

}  // namespace

AnchorMarker::AnchorMarker(engine::Node* parent, int z, const engine::Size& win)
    : win_(win), fades_(kImage, FadeSteps::Kind::Dissolve) {
    engine::Sprite* tab = parent ? engine::Sprite::create(kImage) : nullptr;
    if (!tab) return;
    tab_ = tab;
    tab->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    tab->setVisible(false);
    parent->addChild(tab, z);
    label_ = engine::Label::createWithTTF("", kFont, kFontSize);
    label_->setTextColor(engine::Color4B(255, 255, 255, 255));
    label_->enableOutline(engine::Color4B(42, 29, 61, 255), 3);
    label_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label_->setVisible(false);
    parent->addChild(label_.get(), z);
}

AnchorMarker::~AnchorMarker() {
    if (tab_) tab_->removeFromParent(true);
    if (label_) label_->removeFromParent(true);
}

void AnchorMarker::update(const Watch& watch) {
    const float above = watch.anchor.y - win_.height;
    // Past this test the hand is below the edge and the anchor above it, so the straight-line
    // division in edgeCrossing is never by zero.
    if (!watch.held || above <= 0.0f || watch.hand.y >= win_.height) {
        show(0.0f);
        return;
    }
    edgeX_ = std::clamp(edgeCrossing(watch), kSideMargin, win_.width - kSideMargin);
    metres_ = int(std::lround(above / kPtmRatio));
    show(std::min(1.0f, above / kFadeSpan));
}

float AnchorMarker::edgeCrossing(const Watch& watch) const {
    const float top = win_.height;
    engine::Vec2 below = watch.hand;
    // The rope is listed from the anchor down, so walking it backwards starts at the hand.
    for (auto it = watch.rope.rbegin(); it != watch.rope.rend(); ++it) {
        if (it->y >= top && below.y < top) {
            const float t = (top - below.y) / (it->y - below.y);
            return below.x + t * (it->x - below.x);
        }
        below = *it;
    }
    // No crossing found in the rope, or no rope given. With the top at 400, a hand at (100, 300)
    // and an anchor at (200, 500), t is 0.5 and x is 150.
    const float t = (top - watch.hand.y) / (watch.anchor.y - watch.hand.y);
    return watch.hand.x + t * (watch.anchor.x - watch.hand.x);
}

void AnchorMarker::show(float strength) {
    strength_ = strength;
    if (!tab_) return;
    // A strength that rounds to step zero also gives null, which hides the tab.
    engine::Texture2D* step = strength > 0.0f ? fades_.at(strength) : nullptr;
    tab_->setVisible(step != nullptr);
    if (!step) {
        label_->setVisible(false);
        return;
    }
    if (step != tab_->getTexture()) tab_->setTexture(step);
    tab_->setPosition(std::round(edgeX_), win_.height);
    const engine::Size size = tab_->getContentSize();
    const bool labelled = strength >= kLabelShown;
    label_->setVisible(labelled);
    if (!labelled) return;
    const std::string text = std::to_string(metres_) + " m";
    // Set before the label's width is read below, as the width depends on the text.
    if (label_->getString() != text) label_->setString(text);
    // Beside the tab on the side with room, so it never leaves the window.
    const bool right = edgeX_ < 0.5f * win_.width;
    const float x = right ? edgeX_ + 0.5f * size.width + kLabelGap
                          : edgeX_ - 0.5f * size.width - kLabelGap - label_->getContentSize().width;
    label_->setPosition(std::round(x), std::round(win_.height - 0.5f * size.height));
}

}  // namespace vandrell
