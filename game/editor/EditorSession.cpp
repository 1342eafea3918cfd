// SPDX-License-Identifier: MIT
#include "editor/EditorSession.h"

#include "engine/FileUtils.h"
#include "play/CityFile.h"
#include "play/CityLibrary.h"

namespace vandrell {

namespace {

// Holds the edited row together with a history of whole-row snapshots. An edit tests the change
// against CityRules, applies it to a copy of row_ and hands the copy to commit, so a refusal
// leaves both row and history untouched. undo and redo only step at_ through the snapshots. A
// check result is stored with the fingerprint of the row it ran on, and save asks for a result
// whose fingerprint still matches.
CityRow startingRow() {
    CityRow row;
    row.name = "My city";
    row.towers = {{2, 4, 0}, {1, 6.5, 0}, {0, 9, 0}};
    row.finishX = 12;
    return row;
}

// A pointer rather than a static object, so that reset can destroy the session and the next get
// builds a new one.
std::unique_ptr<EditorSession>& session() {
    static std::unique_ptr<EditorSession> one;
    return one;
}

}  // namespace

EditorSession& EditorSession::get() {
    if (!session()) {
        session() = std::make_unique<EditorSession>();
        // The result is dropped, so startingRow has to pass checkRow; a refusal would leave
        // history_ empty.
        session()->load(startingRow());
    }
    return *session();
}

// References obtained from get before this call dangle afterwards.
void EditorSession::reset() { session().reset(); }

Refusal EditorSession::load(const CityRow& row) {
    if (Refusal r = CityRules::checkRow(row)) return r;
    row_ = row;
    // The loaded row is itself the first snapshot, so there is nothing to undo right after a load.
    history_ = {row};
    at_ = 0;
    selected = -1;
    selectedCoins = -1;
    return Refusal::none();
}

Refusal EditorSession::takeImport(const CityRow& row, const RowCheck::Summary& check) {
    if (Refusal r = CityRules::checkRow(row)) return r;
    selected = -1;
    selectedCoins = -1;
    scroll = 0.0f;
    commit(row);
    lastCheck_ = check;
    // Taken from row_ after commit, which may have reordered the towers, and not from the row
    // passed in.
    checkedPrint_ = row_.fingerprint();
    return Refusal::none();
}

// Sorting can give a tower another index, so one held from before the call may now name a
// different tower.
Refusal EditorSession::commit(CityRow next) {
    next.sortTowers();
    row_ = std::move(next);
    // Drops the snapshots that redo could reach: with 5 of them and at_ at 2, 3 stay, the new one
    // becomes the fourth and at_ ends at 3.
    history_.resize(at_ + 1);
    history_.push_back(row_);
    // The current row counts towards the limit, so 200 snapshots allow 199 undo steps.
    if (history_.size() > size_t(kMaxUndo)) history_.erase(history_.begin());
    at_ = history_.size() - 1;
    return Refusal::none();
}

Refusal EditorSession::add(const RowTower& tower) {
    if (row_.towers.size() >= size_t(CityRules::kMaxTowers)) {
        return Refusal{Refusal::Code::TooManyTowers,
                       "the row holds " + std::to_string(CityRules::kMaxTowers) + " towers at most"};
    }
    if (Refusal r = CityRules::checkPlacement(row_, tower, -1)) return r;
    CityRow next = row_;
    next.towers.push_back(tower);
    return commit(next);
}

Refusal EditorSession::move(int index, const RowTower& to) {
    // A stale index changes nothing, adds no undo step and is not reported as a refusal.
    if (index < 0 || size_t(index) >= row_.towers.size()) return Refusal::none();
    if (Refusal r = CityRules::checkPlacement(row_, to, index)) return r;
    CityRow next = row_;
    next.towers[size_t(index)] = to;
    return commit(next);
}

Refusal EditorSession::remove(int index) {
    if (index < 0 || size_t(index) >= row_.towers.size()) return Refusal::none();
    CityRow next = row_;
    next.towers.erase(next.towers.begin() + index);
    // Later towers shift down by one, so the old index would select a neighbour.
    selected = -1;
    return commit(next);
}

Refusal EditorSession::addCoins(const RowCoins& coins) {
    if (row_.coins.size() >= size_t(CityRules::kMaxCoins)) {
        return Refusal{Refusal::Code::TooManyCoins, "the row holds " +
                                                        std::to_string(CityRules::kMaxCoins) +
                                                        " coin patterns at most"};
    }
    if (Refusal r = CityRules::checkCoins(row_, coins, -1)) return r;
    CityRow next = row_;
    next.coins.push_back(coins);
    return commit(next);
}

Refusal EditorSession::moveCoins(int index, const RowCoins& to) {
    if (index < 0 || size_t(index) >= row_.coins.size()) return Refusal::none();
    if (Refusal r = CityRules::checkCoins(row_, to, index)) return r;
    CityRow next = row_;
    next.coins[size_t(index)] = to;
    return commit(next);
}

Refusal EditorSession::removeCoins(int index) {
    if (index < 0 || size_t(index) >= row_.coins.size()) return Refusal::none();
    CityRow next = row_;
    next.coins.erase(next.coins.begin() + index);
    selectedCoins = -1;
    return commit(next);
}

Refusal EditorSession::moveFinish(double finishX) {
    if (Refusal r = CityRules::checkFinish(row_, finishX)) return r;
    CityRow next = row_;
    next.finishX = finishX;
    return commit(next);
}

bool EditorSession::undo() {
    if (!canUndo()) return false;
    // The check result is left alone: undoing back to the checked row makes it count again.
    row_ = history_[--at_];
    selected = -1;
    selectedCoins = -1;
    return true;
}

bool EditorSession::redo() {
    if (!canRedo()) return false;
    row_ = history_[++at_];
    selected = -1;
    selectedCoins = -1;
    return true;
}

void EditorSession::check(RowCheck::Done done) {
    // Keeps the previous check alive, since its own done callback may be what called this;
    // replacing check_ directly would destroy it while it runs.
    finishedCheck_ = std::move(check_);
    checking_ = true;
    // Taken now because the row may be edited before the runs end.
    const uint64_t print = row_.fingerprint();
    check_ = std::make_unique<RowCheck>(row_, CityLibrary::kCheckSeeds,
                                        [this, print, done](const RowCheck::Summary& s) {
                                            // Cleared, and the result stored, before done runs, so
                                            // the callback already sees the finished state.
                                            checking_ = false;
                                            lastCheck_ = s;
                                            checkedPrint_ = print;
                                            if (done) done(s);
                                        });
    check_->start();
}

const RowCheck::Summary* EditorSession::checkOfRow() const {
    if (!lastCheck_ || checkedPrint_ != row_.fingerprint()) return nullptr;
    return &*lastCheck_;
}

bool EditorSession::save(std::string& text) {
    const RowCheck::Summary* proof = checkOfRow();
    if (!proof) {
        text = "check the row first: it is saved once the pilot wins " +
               std::to_string(CityLibrary::kMinWins) + " of " +
               std::to_string(CityLibrary::kCheckSeeds);
        return false;
    }
    // The win count goes along; whether it is enough is not decided here.
    return CityLibrary::save(row_, proof->won, text);
}

bool EditorSession::exportRow(std::string& text) {
    const std::string& data = engine::FileUtils::getInstance()->getWritablePath();
    if (data.empty()) {
        text = "the game keeps no files here (no data directory)";
        return false;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string dir = data + "exports/";
    const std::string path = dir + CityLibrary::fileNameFor(row_);
    std::string error;
    // A failed folder skips the write, so error tells of the step that failed. Unlike save, this
    // needs no check.
    if (!files->createFolder(dir, error) ||
        !files->writeFileAtomically(path, CityFile::write(row_), error)) {
        text = "not exported: " + error;
        return false;
    }
    text = "exported to " + path;
    return true;
}

}  // namespace vandrell
