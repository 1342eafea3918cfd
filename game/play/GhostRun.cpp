// SPDX-License-Identifier: MIT
#include "play/GhostRun.h"

#include <set>

#include "base/ChosenCity.h"
#include "base/Common.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "physics/BodySync.h"
#include "physics/VRope.h"
#include "play/GamePlayScene.h"
#include "play/GhostFile.h"

namespace vandrell {

namespace {

// Behind the player's figure (6, added later) and in front of the towers and the finish.
constexpr int kZGhost = 6;
// Light blue, given by copyOf to figure and rope copies alike.
const engine::Color3B kTint(170, 215, 255);

// Paths whose ghost failed in create. forRun asks here before loading, which spares a full replay
// that has already failed.
std::set<std::string>& droppedFiles() {
    static std::set<std::string> files;
    return files;
}

// Takes the ghost's run off the engine's lists (its clouds' actions) before it goes.
void endRun(engine::RefPtr<GamePlayScene>& run) {
    if (run) run->cleanup();
    run = nullptr;
}

}  // namespace

// Returns null whenever the run should go without a ghost. Just a failure in create is logged and
// remembered here; a record of another level is passed over silently.
std::unique_ptr<GhostRun> GhostRun::forRun(GamePlayScene& player) {
    if (ChosenCity::isChosen()) return nullptr;  // ghosts are of the twelve cities only
    // At another game speed the ghost's frames would not keep pace with the player's.
    if (player.getAssists().pace() != 1.0f) return nullptr;
    engine::Application* app = engine::Application::getInstance();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const bool given = app && app->hasLaunchOption("ghost");
    std::string path;
    // A path given at launch goes first and skips both the ghost setting and the check that the
    // store is saving.
    if (given) {
        path = app->getLaunchOption("ghost");
    } else if (store->getBoolForKey(Common::kGhostOn, true) && store->isSaving()) {
        path = GhostFile::pathForLevel(player.getLevel());
    }
    if (path.empty() || wasDropped(path)) return nullptr;
    std::optional<GhostRecord> record = GhostFile::load(path);
    if (!record || record->level != player.getLevel()) return nullptr;
    std::string why;
    std::unique_ptr<GhostRun> ghost = create(*record, player.getWorldContainer(), why);
    if (!ghost) {
        droppedFiles().insert(path);
        engine::Log::warning("the ghost in %s is dropped: %s", path.c_str(), why.c_str());
    }
    return ghost;
}

// Plays the record through once in a throwaway scene, then builds a second scene from the start
// for display. The mirror joins the player's world last, so a ghost that fails never appears
// there.
std::unique_ptr<GhostRun> GhostRun::create(const GhostRecord& record, engine::Node* playerWorld,
                                           std::string& why) {
    if (!playerWorld || !replaysToItsFinish(record, why)) return nullptr;
    std::unique_ptr<GhostRun> ghost(new GhostRun(record));
    if (!ghost->build()) {
        why = "its level cannot be laid out";
        return nullptr;
    }
    playerWorld->addChild(ghost->mirror_.get(), kZGhost);
    return ghost;
}

bool GhostRun::replaysToItsFinish(const GhostRecord& record, std::string& why) {
    GameRandom::State random;
    engine::RefPtr<GamePlayScene> run;
    {
        // Creating the scene also seeds the generator, so the scope must cover createGhost as well
        // as the steps. It closes before the checks, giving the player's sequence back.
        GameRandom::Scope scope(random);
        run = GamePlayScene::createGhost(record);
        if (run) {
            while (run->stepGhost(record)) {
            }
        }
    }
    if (!run) {
        why = "its level cannot be laid out";
        return false;
    }
    const bool won = run->hasWon();
    // A reference into the run, so the comparison has to be finished before endRun lets the scene
    // go.
    const GhostRecord& replayed = run->getRecording();
    // Time is compared exactly, with no tolerance; together with the hash this shows the replay
    // ended in the recorded state.
    const bool same = won && replayed.finishHash == record.finishHash && replayed.time == record.time;
    endRun(run);
    if (!won) why = "it no longer reaches the finish (a changed level or build)";
    else if (!same) why = "it no longer replays its run (a changed level or build)";
    return same;
}

bool GhostRun::wasDropped(const std::string& path) { return droppedFiles().count(path) > 0; }

GhostRun::GhostRun(const GhostRecord& record) : record_(record) {}

GhostRun::~GhostRun() {
    // mirror_ is still null when build failed early, as it is made only after the run's scene
    // exists.
    if (mirror_) mirror_->removeFromParent(true);
    endRun(run_);
}

bool GhostRun::build() {
    {
        // When the scope ends, the ghost's place in its sequence is stored in random_. Each follow
        // picks up from there, so the draws run on as if never interrupted.
        GameRandom::Scope scope(random_);
        run_ = GamePlayScene::createGhost(record_);
    }
    if (!run_) return false;
    mirror_ = engine::Node::create();
    mirror_->setOpacity(kOpacity);
    mirror_->setHashed(false);
    for (b2Body* body : run_->getCharacterBodies()) {
        // Bodies without a sprite have nothing to show and get no copy.
        engine::Sprite* source = BodySync::spriteOf(body);
        if (source) parts_.push_back(Part{source, copyOf(*source)});
    }
    // Places the copies at once, so they do not sit at their default position until the first
    // follow.
    mirrorFigure();
    return true;
}

// Sets what is taken over once: texture, anchor, flips, tint and drawing order. Position, rotation
// and scale are refreshed by the mirror methods. mirror_ must exist already, since the copy
// becomes its child.
engine::Sprite* GhostRun::copyOf(const engine::Sprite& source) {
    engine::Sprite* copy = engine::Sprite::createWithTexture(source.getTexture(),
                                                             source.getTextureRect());
    copy->setAnchorPoint(source.getAnchorPoint());
    copy->setFlippedX(source.isFlippedX());
    copy->setFlippedY(source.isFlippedY());
    copy->setColor(kTint);
    mirror_->addChild(copy, source.getLocalZOrder());
    return copy;
}

void GhostRun::follow(unsigned long playerFrames) {
    {
        GameRandom::Scope scope(random_);
        // Catches up by frame count, not by seconds: with the ghost at 100 and the player at 103
        // it takes three steps. Once stepGhost answers false the ghost stays at its last frame.
        while (run_->getFramesRun() < playerFrames && run_->stepGhost(record_)) {
        }
    }
    mirrorFigure();
    mirrorRope();
}

// The figure's parts only, without the rope's copies.
std::vector<engine::Sprite*> GhostRun::getFigureCopies() const {
    std::vector<engine::Sprite*> copies;
    for (const Part& part : parts_) copies.push_back(part.copy);
    return copies;
}

// Needs run_, which create guarantees by handing out only ghosts whose build succeeded.
bool GhostRun::hasFinished() const { return run_->hasWon(); }

// A part the ghost's run took away (it sank out of the world) is hidden.
void GhostRun::mirrorFigure() {
    for (Part& part : parts_) {
        const engine::Sprite& source = *part.source.get();
        part.copy->setVisible(source.getParent() != nullptr && source.isVisible());
        part.copy->setPosition(source.getPosition());
        part.copy->setRotation(source.getRotation());
        part.copy->setScaleX(source.getScaleX());
        part.copy->setScaleY(source.getScaleY());
    }
}

void GhostRun::mirrorRope() {
    const VRope* rope = run_->getRope();
    // Without a rope the count is 0, so the last loop hides every copy.
    const size_t count = rope ? rope->getSegmentSprites().size() : 0;
    for (size_t i = 0; i < count; ++i) {
        const engine::Sprite& source = *rope->getSegmentSprites()[i].get();
        // The copies are a pool that grows by one when a segment has none yet and does not shrink.
        // After a rope of 5 segments, one of 3 reuses copies 0 to 2 and hides 3 and 4.
        if (i == ropeCopies_.size()) ropeCopies_.push_back(copyOf(source));
        engine::Sprite* copy = ropeCopies_[i];
        // A reused copy may still show the piece of texture of an earlier segment.
        copy->setTextureRect(source.getTextureRect());
        copy->setPosition(source.getPosition());
        copy->setRotation(source.getRotation());
        copy->setScaleX(source.getScaleX());
        copy->setScaleY(source.getScaleY());
        copy->setVisible(source.isVisible());
    }
    for (size_t i = count; i < ropeCopies_.size(); ++i) ropeCopies_[i]->setVisible(false);
}

}  // namespace vandrell
