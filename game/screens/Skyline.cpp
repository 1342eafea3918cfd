// SPDX-License-Identifier: MIT
#include "screens/Skyline.h"

#include <algorithm>
#include <string>

#include "engine/Color3B.h"
#include "play/GameRandom.h"

namespace vandrell {

namespace {

// Rows are built until a candidate would stand beyond these fractions of the window width.
constexpr float kTowerAddBound = 1.5f;
constexpr float kCloudAddBound = 1.5f;
constexpr float kStripAddBound = 1.8f;
// Towers and clouds leave once their centre is half a window left of the screen.
constexpr float kLeftBound = -0.5f;

// Gap before the next tower or cloud: 100 to 200 points.
constexpr float kGapMin = 100.0f;
constexpr float kGapRange = 100.0f;

constexpr int kTowerImages = 6;  // tower/0.png .. tower/5.png
constexpr float kTowerSpeed = -1.0f;
constexpr float kTowerScale = 0.6f;

constexpr const char* kStripImage = "bg_back_1.jpg";
constexpr float kStripSpeed = -0.2f;
// Neighbouring strips overlap by a point so no seam shows.
constexpr float kStripOverlap = 1.0f;

constexpr int kCloudImages = 4;  // cloud_1.png .. cloud_4.png
constexpr float kCloudScale = 0.6f;
constexpr float kFarCloudSpeed = -0.5f;
constexpr float kNearCloudSpeed = -1.2f;
const engine::Color3B kFarCloudTint(220, 220, 220);
// Clouds float between these fractions of the window height.
constexpr float kCloudLow = 0.6f;
constexpr float kCloudRange = 0.3f;

// The whole part of count * r, kept below count (r may come out as exactly 1).
int pick(int count, float r) { return std::min(int(float(count) * r), count - 1); }

float halfWidth(const engine::Node* node) { return node->getContentSize().width / 2.0f; }

}  // namespace

Skyline::Skyline(engine::Node* host, const engine::Size& window, StripLeftBound stripLeftBound)
    : host(host), window(window), stripLeftBound(stripLeftBound) {}

void Skyline::update() {
    updateTower();
    updateTowerBack();
    updateCloud();
}

void Skyline::updateTower() {
    float x = towers.empty() ? 0.0f : towers.back()->getPositionX();
    x += kGapMin + kGapRange * GameRandom::fraction();
    if (x < kTowerAddBound * window.width) addTower(x);
    if (!towers.empty() && towers.front()->getPositionX() < kLeftBound * window.width) {
        towers.front()->removeFromParent(true);
        towers.erase(towers.begin());
    }
}

// Spacing uses the unscaled widths, so the drawn towers stand further apart than they are wide.
void Skyline::addTower(float x) {
    const int n = pick(kTowerImages, GameRandom::fraction());
    FlySprite* tower = FlySprite::create("tower/" + std::to_string(n) + ".png", kTowerSpeed, 0.0f);
    if (!tower) return;
    tower->setScale(kTowerScale);
    if (!towers.empty()) x += halfWidth(towers.back()) + halfWidth(tower);
    // Bottom edge on the bottom of the screen.
    tower->setPosition(x, tower->getContentSize().height * 0.5f * kTowerScale);
    host->addChild(tower, kZTower);
    towers.push_back(tower);
}

void Skyline::updateTowerBack() {
    if (backStrips.empty() || backStrips.back()->getPositionX() < kStripAddBound * window.width) {
        addBackStrip();
    }
    for (engine::Sprite* strip : backStrips) {
        strip->setPositionX(strip->getPositionX() + kStripSpeed);
    }
    if (!backStrips.empty() && stripHasLeft(backStrips.front())) {
        backStrips.front()->removeFromParent(true);
        backStrips.erase(backStrips.begin());
    }
}

void Skyline::addBackStrip() {
    engine::Sprite* strip = engine::Sprite::create(kStripImage);
    if (!strip) return;
    float x = 0.5f * window.width;
    if (!backStrips.empty()) {
        const engine::Sprite* last = backStrips.back();
        x = last->getPositionX() + halfWidth(last) + halfWidth(strip) - kStripOverlap;
    }
    strip->setPosition(x, strip->getContentSize().height / 2.0f);
    host->addChild(strip, kZBackStrip);
    backStrips.push_back(strip);
}

bool Skyline::stripHasLeft(const engine::Sprite* strip) const {
    const float bound = stripLeftBound == StripLeftBound::OwnHalfWidth
                            ? -halfWidth(strip)
                            : kLeftBound * window.width;
    return strip->getPositionX() < bound;
}

void Skyline::updateCloud() {
    float rightmost = 0.0f;
    for (const engine::Sprite* cloud : clouds) {
        rightmost = std::max(rightmost, cloud->getPositionX());
    }
    const float x = rightmost + kGapMin + kGapRange * GameRandom::fraction();
    if (x < kCloudAddBound * window.width) addCloud(x);
    driftClouds();
}

// Draws in this order: image, height, depth.
void Skyline::addCloud(float x) {
    const int k = 1 + pick(kCloudImages, GameRandom::fraction());
    engine::Sprite* cloud = engine::Sprite::create("cloud_" + std::to_string(k) + ".png");
    if (!cloud) return;
    cloud->setScale(kCloudScale);
    // Spaced from the newest cloud, which need not be the rightmost one.
    if (!clouds.empty()) x += halfWidth(clouds.back()) + halfWidth(cloud);
    cloud->setPosition(x, (kCloudLow + kCloudRange * GameRandom::fraction()) * window.height);
    if (GameRandom::fraction() > 0.5f) {
        host->addChild(cloud, kZNearCloud);
    } else {
        host->addChild(cloud, kZFarCloud);
        cloud->setColor(kFarCloudTint);
    }
    clouds.push_back(cloud);
}

// A cloud's depth lives only in its z-order. Newest first, so removing is safe on the way.
void Skyline::driftClouds() {
    for (size_t i = clouds.size(); i-- > 0;) {
        engine::Sprite* cloud = clouds[i];
        const float speed =
            cloud->getLocalZOrder() == kZFarCloud ? kFarCloudSpeed : kNearCloudSpeed;
        cloud->setPositionX(cloud->getPositionX() + speed);
        if (cloud->getPositionX() < kLeftBound * window.width) {
            cloud->removeFromParent(true);
            clouds.erase(clouds.begin() + long(i));
        }
    }
}

}  // namespace vandrell
