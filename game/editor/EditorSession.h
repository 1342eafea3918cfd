// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/RowCheck.h"
#include "play/CityRules.h"

namespace vandrell {

// What the editor is working on; it outlives the editor's screen, which a play or a check
// replaces for a while. Every change goes through here: it is checked against the rules
// (a refused change leaves the row as it was and says why) and kept for undo and redo. A
// check's result counts only for the row it checked. Main thread only.
class EditorSession {
public:
    static constexpr int kMaxUndo = 200;

    // The one session of the process (a new one starts with a short row).
    static EditorSession& get();
    // Back to a new short row and no history (tests, a fresh start).
    static void reset();

    const CityRow& row() const { return row_; }
    // Replaces the whole row (an import, a generated row): no rules but the row's own.
    Refusal load(const CityRow& row);
    // A row imported from a file, with the pilot's check of it: the row from now on, as a
    // change (undo goes back to the row before), its check shown.
    Refusal takeImport(const CityRow& row, const RowCheck::Summary& check);

    Refusal add(const RowTower& tower);
    Refusal move(int index, const RowTower& to);
    Refusal remove(int index);
    Refusal moveFinish(double finishX);
    // Coin patterns of the row's own (index into CityRow::coins), under the same rules.
    Refusal addCoins(const RowCoins& coins);
    Refusal moveCoins(int index, const RowCoins& to);
    Refusal removeCoins(int index);
    bool undo();
    bool redo();
    bool canUndo() const { return at_ > 0; }
    bool canRedo() const { return at_ + 1 < history_.size(); }

    // The pilot's check of the row as it is now: done is called when it is over (the runs
    // replace the running scene; the caller shows the editor again).
    void check(RowCheck::Done done);
    bool isChecking() const { return checking_; }
    // The last check, if it was of the row as it is now.
    const RowCheck::Summary* checkOfRow() const;
    // Saved in the data directory when the check allows; message says what happened.
    bool save(std::string& message);
    // Written to "<data directory>/exports/", which message names.
    bool exportRow(std::string& message);

    float scroll = 0.0f;    // the view's left edge, in row points
    std::string message;    // the line the editor shows
    int selected = -1;      // tower index, or -1
    int selectedCoins = -1; // coin pattern index, or -1 (never both selected)

private:
    Refusal commit(CityRow next);

    CityRow row_;
    std::vector<CityRow> history_;
    size_t at_ = 0;
    std::optional<RowCheck::Summary> lastCheck_;
    uint64_t checkedPrint_ = 0;
    std::unique_ptr<RowCheck> check_;
    std::unique_ptr<RowCheck> finishedCheck_;
    bool checking_ = false;
};

}  // namespace vandrell
