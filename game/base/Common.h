// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "engine/Animate.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/Vec2.h"

namespace vandrell {

// Helpers every screen shares, and the names of the stored keys. Static functions only: no
// instances and no state of its own (the stored values live in the engine's settings store).
// Main thread only, like the store.
class Common {
public:
    Common() = delete;

    // --- stored keys (types and the defaults each reader passes are at the readers)
    static constexpr const char* kFirstOpenApp = "FirstOpenApp";  // bool
    static constexpr const char* kCoin = "C_COIN";                // int, the coin balance
    static constexpr const char* kLevelOpen = "LevelOpen";        // int
    static constexpr const char* kLevelSelect = "Level_Select";   // int
    static constexpr const char* kSoundOn = "SoundOn";            // bool
    static constexpr const char* kHatSelect = "hat_select";       // int
    static constexpr const char* kGameEndCount = "GameEndCount";  // int
    static constexpr const char* kIsRateApp = "IsRateApp";        // bool
    static constexpr const char* kGhostOn = "GhostOn";            // bool, default true
    // One-run power-up tokens, bools, in the shop's order.
    static constexpr const char* kCoinX2 = "ICOINX2";
    static constexpr const char* kMagnet = "IMAGNET";
    static constexpr const char* kRebound = "IREBOUND";
    static constexpr const char* kPlane = "IPLANE";
    static constexpr const char* kPowerUpKeys[4] = {kCoinX2, kMagnet, kRebound, kPlane};

    // Balance a fresh install starts with.
    static constexpr int kFirstLaunchCoins = 100;
    static constexpr int kLevelCount = 12;
    static constexpr int kHatCount = 16;
    // Best time read when a won run decides whether to store its own: one day in seconds.
    static constexpr int kNoBestTime = 86400;

    // --- levels
    // "Score_" + level: the key of the level's best time in whole seconds.
    static std::string levelBestKey(int level);
    // The level to play next: "Level_Select", default 1. A stored value below 1 (an edited or
    // damaged file) reads as 1; 13 and above stay as they are (they play the last row).
    static int levelSelect();
    // level + 1, or level itself at the top of the int range (a tampered store may hold it).
    static int nextLevel(int level);
    // The city of level 1..12 in upper case; "" outside that range.
    static std::string levelName(int level);

    // --- hats (1..16)
    // Writes true to "hat_<n>_unlocked". No flush.
    static void unlockHat(int hat);
    // Reads "hat_<n>_unlocked", default false.
    static bool isHatUnlock(int hat);
    // Price in coins of hat 1..16; outside that range a hat is never affordable (INT_MAX).
    static int hatPrice(int hat);
    // The worn hat: "hat_select", default 1; a hat without art reads as hat 1.
    static int hatSelect();
    // Hats the figure has art for: 1 to kHatsWithArt (the ones the hat shop sells).
    static constexpr int kHatsWithArt = 5;
    // Wears hat n: writes "hat_select". No flush.
    static void selectHat(int hat);

    // --- store
    // Reads the integer key (default 0), adds 1 (staying at INT_MAX there), writes it, flushes
    // and returns the new value.
    static int autoCountAndInc(const std::string& key);
    // One warning for each stored choice that reads as something else ("Level_Select" below 1,
    // "hat_select" without art). Writes nothing: the file keeps the value until the player
    // chooses again. Start-up calls it once.
    static void warnAboutStoredChoices();

    // --- layout
    // New sprite of file, centred at position, added to parent at z; owned by parent.
    static engine::Sprite* addSprite(engine::Node* parent, const std::string& file,
                                     const engine::Vec2& position, int z);
    // Makes parent modal: a menu at z -10 holding one window-sized item without an action, so
    // a touch anywhere that no higher button takes is swallowed there.
    static void addOverlayMenu(engine::Node* parent);
    // Action that shows each file once, in order, duration / files.size() seconds apiece;
    // textures come through the texture cache. Null for an empty list.
    static engine::Animate* animateWithArrayFiles(const std::vector<std::string>& files,
                                                  float duration);

    // --- sound
    // Applies "SoundOn" (default true): effects then music at volume 1, or both at 0.
    static void changeSoundVolumn();

    // --- text
    // Splits text at every occurrence of delimiter (removed whole). An empty piece between two
    // delimiters is kept; a delimiter at the very end adds none; "" gives no pieces. An empty
    // delimiter splits nothing (the text, if any, is the only piece).
    static std::vector<std::string> split(const std::string& text, const std::string& delimiter);
};

}  // namespace vandrell
