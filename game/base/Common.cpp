// SPDX-License-Identifier: MIT
#include "base/Common.h"

#include <algorithm>
#include <climits>

#include "engine/Animation.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"

namespace vandrell {

namespace {

// Gives the screens shared helpers on top of the engine's settings store, texture cache, audio and
// director. The getters for the chosen level and hat correct bad values as they read and leave the
// store alone; warnAboutStoredChoices compares raw and corrected values to report the difference.
// Levels and hats count from 1, so the tables here are indexed by number minus 1.
const char* const kLevelNames[Common::kLevelCount] = {
    "WASHINGTON DC", "TOKYO",  "PARIS",    "LONDON",   "MOSCOW",      "SAO PAULO",
    "MEXICO",        "NEW YORK", "SHANGHAI", "ISTANBULL", "LOS ANGELES", "KARACHI",
};

// Hat 1 is entry 0 and costs nothing; hat 7 is entry 6 and costs 75.
const int kHatPrices[Common::kHatCount] = {
    0, 300, 300, 300, 300, 300, 75, 100, 100, 180, 180, 280, 280, 500, 500, 500,
};

std::string hatKey(int hat) { return "hat_" + std::to_string(hat) + "_unlocked"; }

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

}  // namespace

std::string Common::levelBestKey(int level) { return "Score_" + std::to_string(level); }

std::string Common::levelName(int level) {
    if (level < 1 || level > kLevelCount) return "";
    return kLevelNames[level - 1];
}

void Common::unlockHat(int hat) { store()->setBoolForKey(hatKey(hat), true); }

bool Common::isHatUnlock(int hat) { return store()->getBoolForKey(hatKey(hat), false); }

int Common::hatPrice(int hat) {
    if (hat < 1 || hat > kHatCount) return INT_MAX;
    return kHatPrices[hat - 1];
}

int Common::levelSelect() { return std::max(1, store()->getIntegerForKey(kLevelSelect, 1)); }

// Adding 1 to INT_MAX is undefined for a signed int, so the comparison has to come before the sum.
int Common::nextLevel(int level) { return level < INT_MAX ? level + 1 : level; }

int Common::hatSelect() {
    int hat = store()->getIntegerForKey(kHatSelect, 1);
    // The upper bound is the number of hats with art, not kHatCount: a stored 9 has a price in the
    // table but still reads as hat 1.
    return hat >= 1 && hat <= kHatsWithArt ? hat : 1;
}

void Common::warnAboutStoredChoices() {
    const int level = store()->getIntegerForKey(kLevelSelect, 1);
    // levelSelect reads the same key and raises it to at least 1, so the two differ exactly when
    // the stored value is below 1: a stored -3 is reported as playing level 1. The hat test below
    // works the same way, for values outside 1 to kHatsWithArt.
    if (level != levelSelect()) {
        engine::Log::warning("stored %s %d is not a level; playing level %d", kLevelSelect, level,
                             levelSelect());
    }
    const int hat = store()->getIntegerForKey(kHatSelect, 1);
    if (hat != hatSelect()) {
        engine::Log::warning("stored %s %d is not a hat with art (1 to %d); wearing hat %d",
                             kHatSelect, hat, kHatsWithArt, hatSelect());
    }
}

void Common::selectHat(int hat) { store()->setIntegerForKey(kHatSelect, hat); }

// Stays at the top of the int range there (a count read from a tampered store may sit at it).
int Common::autoCountAndInc(const std::string& key) {
    const int stored = store()->getIntegerForKey(key, 0);
    const int count = stored == INT_MAX ? stored : stored + 1;
    store()->setIntegerForKey(key, count);
    store()->flush();
    return count;
}

engine::Sprite* Common::addSprite(engine::Node* parent, const std::string& file,
                                  const engine::Vec2& position, int z) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

void Common::addOverlayMenu(engine::Node* parent) {
    engine::MenuItemSprite* blocker =
        engine::MenuItemSprite::create(engine::Layer::create(), engine::Layer::create());
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // A menu item is anchored at its middle (MenuItem::initWithCallback), so the window's centre
    // is where a window-sized item covers it from edge to edge. The menu itself must sit at the
    // origin for these coordinates to hold.
    blocker->setPosition(win.width / 2.0f, win.height / 2.0f);
    engine::Menu* menu = engine::Menu::create({blocker});
    menu->setPosition(0.0f, 0.0f);
    parent->addChild(menu, -10);
}

void Common::changeSoundVolumn() {
    float volume = store()->getBoolForKey(kSoundOn, true) ? 1.0f : 0.0f;
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->setEffectsVolume(volume);
    audio->setBackgroundMusicVolume(volume);
}

engine::Animate* Common::animateWithArrayFiles(const std::vector<std::string>& files,
                                               float duration) {
    if (files.empty()) return nullptr;
    engine::Animation* animation = engine::Animation::create();
    for (const std::string& file : files) {
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file);
        engine::Size size = texture->getContentSize();
        animation->addSpriteFrameWithTexture(texture,
                                             engine::Rect(0, 0, size.width, size.height));
    }
    // Three files over 0.6 seconds get 0.2 seconds each. The early return for an empty list also
    // keeps this division away from zero.
    animation->setDelayPerUnit(duration / float(files.size()));
    return engine::Animate::create(animation);
}

std::vector<std::string> Common::split(const std::string& text, const std::string& delimiter) {
    std::vector<std::string> pieces;
    if (delimiter.empty()) {
        // Every text "contains" the empty delimiter: splitting on it would never end.
        if (!text.empty()) pieces.push_back(text);
        return pieces;
    }
    // Each search starts where the last piece ended: linear in the text.
    size_t from = 0;
    // "a,,b" split at "," finds 1 and pushes "a", finds 2 and pushes "", then finds no more and
    // leaves "b" for the tail.
    for (size_t at = text.find(delimiter); at != std::string::npos;
         at = text.find(delimiter, from)) {
        pieces.push_back(text.substr(from, at - from));
        // Moving past the whole delimiter means matches never overlap: "aaa" split at "aa" gives
        // "" and "a".
        from = at + delimiter.size();
    }
    // After "a," from equals the size, so no empty last piece is added; text without a delimiter
    // arrives here with from = 0 and is pushed whole.
    if (from < text.size()) pieces.push_back(text.substr(from));
    return pieces;
}

}  // namespace vandrell
