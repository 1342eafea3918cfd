// SPDX-License-Identifier: MIT
#include "pilot/PilotEyes.h"

#include <algorithm>
#include <cmath>

#include "base/Common.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "physics/BodySync.h"
#include "physics/VPoint.h"
#include "play/CollisionImages.h"
#include "play/GamePlayScene.h"
#include "play/TowerCollision.h"
#include "play/Tree.h"
#include "play/TreeSprite.h"

namespace vandrell {

namespace {

// Reads one frame of the scene graph into a Sight, which look() builds and returns by value.
// look() fills the window, camera and buttons itself, then passes the same Sight to lookAtFigure
// and lookAtTowers. Those two leave a field as constructed when its node is absent. Figure and
// tower positions are the sprites' own, relative to their parents, while button rectangles are
// converted to screen points, so the camera is kept beside them to relate the two.
bool shown(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// A hidden node or skip ends the descent, so nothing beneath it is listed. A disabled item is left
// out, but its children are still visited.
void collectButtons(const engine::Node* node, const engine::Node* skip,
                    std::vector<engine::Rect>& out) {
    if (!node->isVisible() || node == skip) return;
    const auto* item = dynamic_cast<const engine::MenuItem*>(node);
    if (item && item->isEnabled()) out.push_back(PilotEyes::screenRect(*item));
    for (const engine::Node* child : node->getChildren()) collectButtons(child, skip, out);
}

// The parts' pictures weighted by their area: where the figure's weight is, as it looks.
engine::Vec2 middleOf(const std::vector<b2Body*>& parts) {
    // Two parts with areas 100 and 300 at x 10 and 30 give (1000 + 9000) / 400 = 25. Parts without
    // a sprite carry no weight, and with no area at all the result is a default Vec2 instead of a
    // division by zero.
    engine::Vec2 sum;
    float total = 0.0f;
    for (b2Body* part : parts) {
        const engine::Sprite* sprite = BodySync::spriteOf(part);
        if (!sprite) continue;
        const float area = sprite->getContentSize().width * sprite->getContentSize().height;
        sum = sum + sprite->getPosition() * area;
        total += area;
    }
    return total > 0.0f ? sum * (1.0f / total) : engine::Vec2();
}

}  // namespace

GamePlayScene* PilotEyes::runOnScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        // Only direct children of the running scene are tried, so a run nested deeper is not
        // found.
        if (auto* run = dynamic_cast<GamePlayScene*>(child)) return run;
    }
    return nullptr;
}

Sight PilotEyes::look(const GamePlayScene& scene) {
    Sight sight;
    sight.window = engine::Director::getInstance()->getVisibleSize();
    sight.camera = scene.getWorldContainer()->getPosition();
    sight.pace = scene.getAssists().pace();
    // The world holds no buttons, and most of the scene's nodes.
    sight.buttons = buttonsUnder(&scene, scene.getWorldContainer());
    if (scene.getRedArea()) sight.finishX = scene.getRedArea()->getPositionX();
    lookAtFigure(scene, sight);
    lookAtTowers(scene, sight);
    return sight;
}

// The figure is in play once it moves (the run started) and until it falls apart or the
// finish figure takes its place.
void PilotEyes::lookAtFigure(const GamePlayScene& scene, Sight& sight) {
    const engine::Sprite* hand = scene.getHand() ? BodySync::spriteOf(scene.getHand()) : nullptr;
    const engine::Sprite* head = scene.getHead() ? BodySync::spriteOf(scene.getHead()) : nullptr;
    // Hand and head are needed together: without either one the figure, running and rope fields
    // all stay as constructed.
    if (!hand || !head) return;
    sight.hand = hand->getPosition();
    sight.head = head->getPosition();
    sight.figure = middleOf(scene.getCharacterBodies());
    sight.running = scene.isStarted() && !scene.hasWon() && !scene.hasLost() && !scene.isPaused();
    const VRope* rope = scene.getRope();
    // The empty check must come before front() is read below.
    if (!rope || rope->getPoints().empty()) return;
    sight.roped = true;
    const VPoint& top = *rope->getPoints().front();
    sight.ropeTop = engine::Vec2(top.x, top.y);
    // A rope may exist with no caught tree; the tower type then keeps its initial value.
    if (const Tree* tree = scene.getCaughtTree()) sight.ropeTowerType = tree->type;
}

// The finish tower is left out: a rope never holds on it.
void PilotEyes::lookAtTowers(const GamePlayScene& scene, Sight& sight) {
    const auto images = CollisionImages::get();
    for (const auto& tree : scene.getTrees()) {
        // The whole chain of parents is checked here, because the trees come from a list and not
        // from a walk down visible nodes.
        if (!tree->sprite || tree->type == kTreeFinish || !shown(tree->sprite)) continue;
        TowerSight tower;
        tower.type = tree->type;
        tower.size = tree->sprite->getContentSize();
        // A sprite's position is that of its anchor, so the anchor's share of the size is taken
        // off to reach the lower left corner. A 100 by 200 picture anchored at (0.5, 0) and placed
        // at (300, 50) has its origin at (250, 50).
        tower.origin = tree->sprite->getPosition() -
                       engine::Vec2(tower.size.width * tree->sprite->getAnchorPoint().x,
                                    tower.size.height * tree->sprite->getAnchorPoint().y);
        const int index = TowerCollision::imageIndexFor(tree->type, images.size());
        // A negative index means the type has no picture. The tower only borrows the picture
        // through a bare pointer and does not keep it alive.
        if (index >= 0) tower.image = images[size_t(index)].get();
        sight.towers.push_back(tower);
    }
}

// A null root gives an empty list. Visibility is checked from root downwards, so a hidden parent
// above root goes unnoticed.
std::vector<engine::Rect> PilotEyes::buttonsUnder(const engine::Node* root,
                                                 const engine::Node* skip) {
    std::vector<engine::Rect> out;
    if (root) collectButtons(root, skip, out);
    return out;
}

// Converts two opposite corners, then sorts them, so a mirrored node still gets a positive size:
// corners at x 200 and 150 give a left edge of 150 and a width of 50.
engine::Rect PilotEyes::screenRect(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    const engine::Vec2 a = node.convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
    const engine::Vec2 b = node.convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                        std::abs(b.y - a.y));
}

}  // namespace vandrell
