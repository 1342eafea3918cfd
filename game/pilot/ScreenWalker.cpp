// SPDX-License-Identifier: MIT
#include "pilot/ScreenWalker.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "pilot/PilotEyes.h"
#include "popups/GameOverLayer.h"
#include "popups/GameWinLayer.h"
#include "popups/PauseLayer.h"
#include "popups/RatePopupLayer.h"
#include "screens/HatSelectScene.h"
#include "screens/LevelSelectCell.h"
#include "screens/LevelSelectScene.h"
#include "screens/MainMenuScene.h"
#include "screens/ShopScene.h"
#include "screens/TutorialScene.h"

namespace vandrell {

namespace {

// The pictures and the word below are how a button is recognised. pictured() looks a picture up in
// the texture cache, so a name without a cached texture finds no button and nothing is tapped.
constexpr const char* kPlayButton = "m_icon_play.png";
constexpr const char* kContinueButton = "win_continue.png";
constexpr const char* kReplayButton = "p_icon_replay.png";
constexpr const char* kCloseText = "Close";
// The furthest city there is.
constexpr int kLastLevel = 12;

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }

// A node counts as shown only if it and all its ancestors are visible, since a hidden parent hides
// its children too. Null gives true, so callers test the pointer first.
bool shown(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// Depth first, in draw order.
void visit(engine::Node* node, const std::function<void(engine::Node*)>& each) {
    // A null root visits nothing, so hasLabel() can be handed a button's image without a check.
    if (!node) return;
    each(node);
    for (engine::Node* child : node->getChildren()) visit(child, each);
}

// The first match in visiting order, root included, or null. The visit can't be stopped early, so
// later nodes are skipped by testing found.
template <typename T>
T* findUnder(engine::Node* root) {
    T* found = nullptr;
    visit(root, [&](engine::Node* node) {
        if (!found) found = dynamic_cast<T*>(node);
    });
    return found;
}

// The whole string must match, capitals included.
bool hasLabel(engine::Node* root, const std::string& text) {
    bool found = false;
    visit(root, [&](engine::Node* node) {
        auto* label = dynamic_cast<engine::Label*>(node);
        found = found || (label && label->getString() == text);
    });
    return found;
}

// The first shown, enabled button under root that passes looksRight.
std::optional<engine::Rect> buttonUnder(engine::Node* root,
                                        const std::function<bool(engine::MenuItemSprite&)>& looksRight) {
    std::optional<engine::Rect> found;
    visit(root, [&](engine::Node* node) {
        auto* item = dynamic_cast<engine::MenuItemSprite*>(node);
        // The null test on item has to come before the tests that use it; found keeps a later
        // match from replacing the first.
        if (found || !item || !item->isEnabled() || !shown(item) || !looksRight(*item)) return;
        found = PilotEyes::screenRect(*item);
    });
    return found;
}

// A button known by its picture.
std::optional<engine::Rect> pictured(engine::Node* root, const char* image) {
    const engine::Texture2D* picture = engine::TextureCache::getInstance()->getTextureForKey(image);
    // Without this return, a sprite with no texture would equal the null picture and pass as the
    // button.
    if (!picture) return std::nullopt;
    return buttonUnder(root, [picture](engine::MenuItemSprite& item) {
        auto* sprite = dynamic_cast<engine::Sprite*>(item.getNormalImage());
        return sprite && sprite->getTexture() == picture;
    });
}

// A button known by the word on it.
std::optional<engine::Rect> worded(engine::Node* root, const std::string& text) {
    return buttonUnder(root, [&text](engine::MenuItemSprite& item) {
        return hasLabel(item.getNormalImage(), text);
    });
}

// The popup on top, or else the screen's own layer.
engine::Node* topScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    // The order of these tests is the priority, wherever the layers sit in the tree. With a rate
    // popup and a win popup both present, the rate popup is returned, so it is closed before
    // continue is tapped.
    if (auto* rate = findUnder<RatePopupLayer>(scene)) return rate;
    if (auto* levels = findUnder<LevelSelectScene>(scene)) return levels;
    if (auto* hats = findUnder<HatSelectScene>(scene)) return hats;
    if (auto* pause = findUnder<PauseLayer>(scene)) return pause;
    if (auto* won = findUnder<GameWinLayer>(scene)) return won;
    if (auto* over = findUnder<GameOverLayer>(scene)) return over;
    // With none of the above present, the scene's first child is taken as the screen, and
    // buttonToTap() decides by its type.
    return scene->getChildren().empty() ? scene : scene->getChildren().front();
}

struct Tile {
    int level;
    bool open;
    engine::Rect rect;
};

// The tiles wholly in the window, from the left.
std::vector<Tile> tilesInView(engine::Node* levelSelect) {
    std::vector<Tile> tiles;
    const float width = window().width;
    visit(levelSelect, [&](engine::Node* node) {
        auto* cell = dynamic_cast<LevelSelectCell*>(node);
        if (!cell || !shown(cell)) return;
        const engine::Rect rect = PilotEyes::screenRect(*cell);
        // A tile cut by the left or right edge is dropped: in a window 480 wide, one from 400 to
        // 490 is left out.
        if (rect.getMinX() < 0.0f || rect.getMaxX() > width) return;
        // A lock node that exists but is hidden leaves the tile open.
        const bool locked = cell->getLock() && shown(cell->getLock());
        tiles.push_back(Tile{cell->getLevel(), !locked, rect});
    });
    // tileToTap() relies on this order: front() is the lowest level in view and back() the
    // highest.
    std::sort(tiles.begin(), tiles.end(), [](const Tile& a, const Tile& b) { return a.level < b.level; });
    return tiles;
}

}  // namespace

void ScreenWalker::walk(PilotHand& hand, double dt) {
    engine::Node* top = topScreen();
    if (top != screen_) {
        screen_ = top;
        looked_ = 0.0;
    }
    looked_ += dt;
    if (!top || hand.busy() || looked_ < kLookSeconds) return;
    const std::optional<engine::Rect> button = buttonToTap(top, hand);
    if (button) {
        hand.plan(engine::Vec2(button->getMidX(), button->getMidY()), window());
    }
    // Whatever was done, the screen is looked at again before the next touch.
    if (hand.busy()) looked_ = 0.0;
}

// A paused run and the hat shop were opened by someone watching: they are left alone.
std::optional<engine::Rect> ScreenWalker::buttonToTap(engine::Node* top, PilotHand& hand) {
    if (dynamic_cast<RatePopupLayer*>(top)) return worded(top, kCloseText);
    if (dynamic_cast<LevelSelectScene*>(top)) return tileToTap(top, hand);
    if (dynamic_cast<GameWinLayer*>(top)) return pictured(top, kContinueButton);
    if (dynamic_cast<GameOverLayer*>(top)) return pictured(top, kReplayButton);
    if (dynamic_cast<MainMenuScene*>(top) || dynamic_cast<ShopScene*>(top) ||
        dynamic_cast<TutorialScene*>(top)) {
        return pictured(top, kPlayButton);
    }
    // Pause, hat and unknown screens end here with no tap.
    return std::nullopt;
}

// The wanted city's tile when it shows and is open; else the row is dragged towards it
// while the tiles on that side are open; else the furthest open tile that shows. A row that
// still glides after a drag is watched until it stands: a tile tapped on the move would be
// another one by the time the finger lands.
std::optional<engine::Rect> ScreenWalker::tileToTap(engine::Node* levelSelect, PilotHand& hand) {
    const std::vector<Tile> tiles = tilesInView(levelSelect);
    if (tiles.empty()) return std::nullopt;
    const bool still = tiles.front().level == rowLevel_ &&
                       tiles.front().rect.getMinX() == rowX_;
    rowLevel_ = tiles.front().level;
    rowX_ = tiles.front().rect.getMinX();
    if (!still) return std::nullopt;
    const int wanted = level_ > 0 ? level_ : kLastLevel;
    const Tile* best = nullptr;
    for (const Tile& tile : tiles) {
        if (tile.level == wanted && tile.open) return tile.rect;
        if (tile.open && tile.level < wanted) best = &tile;
    }
    const float y = tiles.front().rect.getMidY();
    const float w = window().width;
    // A short drag when the city is near: the row glides on, and a long one would carry it
    // past the view.
    const int tilesAway = wanted > tiles.back().level ? wanted - tiles.back().level
                                                      : tiles.front().level - wanted;
    const float reach = (tilesAway <= kNearTiles ? 0.125f : 0.25f) * w;
    if (wanted > tiles.back().level && tiles.back().open) {
        hand.planDrag(engine::Vec2(0.5f * w + reach, y), engine::Vec2(0.5f * w - reach, y),
                      kDragSeconds, window());
        return std::nullopt;
    }
    // Open cities come first: with only locked ones in view (the row's end, where the tiles
    // after the twelve take room) they lie just to the left, a short drag away.
    if (!tiles.front().open && wanted >= tiles.front().level) {
        hand.planDrag(engine::Vec2(0.45f * w, y), engine::Vec2(0.55f * w, y), kDragSeconds, window());
        return std::nullopt;
    }
    if (wanted < tiles.front().level) {
        hand.planDrag(engine::Vec2(0.5f * w - reach, y), engine::Vec2(0.5f * w + reach, y),
                      kDragSeconds, window());
        return std::nullopt;
    }
    if (!best || level_ > 0) return std::nullopt;
    return best->rect;
}

}  // namespace vandrell
