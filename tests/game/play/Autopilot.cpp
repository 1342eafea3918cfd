// SPDX-License-Identifier: MIT
#include "play/Autopilot.h"

#include <cmath>
#include <cstdio>

#include "Tree.h"
#include "TreeSprite.h"
#include "Units.h"
#include "engine/Director.h"

namespace {

// Frames between two taps, so a throw is never let go by the next frame's decision.
constexpr unsigned long kTapGap = 8;

engine::Vec2 points(const b2Vec2& metres) { return engine::Vec2(metres.x, metres.y) * kPtmRatio; }

unsigned long frameNow() { return engine::Director::getInstance()->getTotalFrames(); }

}  // namespace

bool Autopilot::play(GamePlayScene* scene, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (scene->hasWon() || scene->hasLost()) break;
        if (scene->isStarted()) decide(scene);
        game_.step(1);
    }
    return scene->hasWon();
}

void Autopilot::decide(GamePlayScene* scene) {
    b2Body* hand = scene->getHand();
    if (!hand || frameNow() < lastTapFrame_ + kTapGap) return;
    const b2Vec2 v = hand->GetLinearVelocity();
    if (!scene->isRopeAttached()) {
        if (v.y < 4.0f) throwAhead(scene);
        return;
    }
    b2Body* anchor = scene->getAnchorBody();
    if (!anchor) return;
    const engine::Vec2 h = points(hand->GetPosition());
    const engine::Vec2 a = points(anchor->GetPosition());
    const float angle = std::atan2(h.x - a.x, a.y - h.y);  // 0 straight below, + to the right
    if (angle > 0.7f && v.y > 0.0f && v.x > 0.0f) tap(engine::Vec2(568, 320));
}

// The first tower ahead of the hand with a solid point on screen: the highest one in its
// centre column that the window shows.
bool Autopilot::throwAhead(GamePlayScene* scene) {
    const engine::Vec2 h = points(scene->getHand()->GetPosition());
    engine::Layer* world = scene->getWorldContainer();
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    for (const auto& tree : scene->getTrees()) {
        if (!tree->sprite || tree->type == kTreeFinish || tree->type == kTreePlane) continue;
        const float dx = tree->position.x - h.x;
        if (dx < 150.0f || dx > 700.0f) continue;
        const engine::Size size = tree->sprite->getContentSize();
        for (float y = size.height - 10.0f; y > 0.0f; y -= 10.0f) {
            engine::Vec2 local(size.width / 2.0f, y);
            engine::Vec2 at = world->convertToWorldSpace(
                tree->sprite->getPosition() - engine::Vec2(size.width / 2, size.height / 2) +
                local);
            if (at.y > win.height - 20.0f || at.y < 20.0f || at.x > win.width - 5.0f) continue;
            if (scene->getColor(tree->type, local).a == 0) continue;
            tap(at);
            return true;
        }
    }
    return false;
}

// Whole points, as a script writes them, so a replay gets exactly the same touches.
void Autopilot::tap(const engine::Vec2& at) {
    const engine::Vec2 point(std::round(at.x), std::round(at.y));
    game_.tap(point);
    lastTapFrame_ = frameNow() + 1;  // the harness delivers it in the next frame
    taps_.push_back({lastTapFrame_, point});
}

std::string Autopilot::script() const {
    std::string out = "# the autopilot's taps\n";
    char line[96];
    for (const Tap& t : taps_) {
        std::snprintf(line, sizeof line, "%lu tap %.0f %.0f\n", t.frame, t.at.x, t.at.y);
        out += line;
    }
    return out;
}
