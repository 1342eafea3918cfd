// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "play/GameRandom.h"
#include "play/GhostRecord.h"

namespace vandrell {

class GamePlayScene;

// The best run of a level raced beside the player's: a ghost's run (GamePlayScene::createGhost)
// in a world and a random sequence of its own, one frame for each frame of the player's, fed
// its recorded taps. Only its figure and rope show, translucent, as copies in the player's
// world container behind the player's figure; the copies are left out of the state hash, so
// the player's run, its trace and its hash are the same with and without a ghost.
//
// A record is played to its finish before it is shown: one that does not win there with the
// state hash it was stored with (a changed level file, another build) is dropped with one
// warning. Main thread only.
class GhostRun {
public:
    // Opacity of the ghost's figure and rope, and their tint.
    static constexpr uint8_t kOpacity = 110;

    // The ghost of the player's new run: the file the launch option "ghost" names, else the
    // level's own file while the switch (Common::kGhostOn, default on) is on and the settings
    // are saved; null when there is none, it is of another level, refused or dropped.
    static std::unique_ptr<GhostRun> forRun(GamePlayScene& player);
    // The ghost of record beside a run whose world container is playerWorld; null when the
    // record does not replay to its finish (why says how).
    static std::unique_ptr<GhostRun> create(const GhostRecord& record, engine::Node* playerWorld,
                                            std::string& why);
    // Whether the record does replay to a win with its finish hash (a run of its own).
    static bool replaysToItsFinish(const GhostRecord& record, std::string& why);
    // Whether the ghost file at path was dropped by its check in this process.
    static bool wasDropped(const std::string& path);

    ~GhostRun();
    GhostRun(const GhostRun&) = delete;
    GhostRun& operator=(const GhostRun&) = delete;

    // After the player's frame: the ghost runs up to as many frames (it stays where it is
    // once finished) and its figure and rope are copied.
    void follow(unsigned long playerFrames);
    // The ghost reached the finish.
    bool hasFinished() const;
    const GhostRecord& getRecord() const { return record_; }
    // The copies' parent in the player's world container.
    engine::Node* getMirror() const { return mirror_.get(); }
    // The copies of the figure's parts, in the order of the run's part list.
    std::vector<engine::Sprite*> getFigureCopies() const;
    // The ghost's run itself (never on screen).
    GamePlayScene* getRun() const { return run_.get(); }

private:
    explicit GhostRun(const GhostRecord& record);
    bool build();
    void mirrorFigure();
    void mirrorRope();
    engine::Sprite* copyOf(const engine::Sprite& source);

    struct Part {
        engine::RefPtr<engine::Sprite> source;  // the ghost's own part sprite
        engine::Sprite* copy = nullptr;         // owned by mirror_
    };

    GhostRecord record_;
    GameRandom::State random_;
    engine::RefPtr<GamePlayScene> run_;
    engine::RefPtr<engine::Node> mirror_;
    std::vector<Part> parts_;
    std::vector<engine::Sprite*> ropeCopies_;  // owned by mirror_
};

}  // namespace vandrell
