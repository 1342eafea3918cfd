// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

#include "engine/LayerColor.h"
#include "engine/TableView.h"
#include "engine/TableViewDataSource.h"
#include "engine/TableViewDelegate.h"
#include "play/CityLibrary.h"

namespace vandrell {

// The level select popup over the main menu: a dimmed window, a back button and a scrolling
// row of twelve city tiles along the bottom edge. Touching an open tile stores its level in
// "Level_Select" and replaces the running scene with the power-up shop. The back button (at
// once, silent) and the back key (with the button sound, 0.1 s after release) close it:
// it removes itself from its parent, then calls the close function.
//
// The popup is the table's data source and delegate; it owns the table as a child.
class LevelSelectScene : public engine::LayerColor,
                         public engine::TableViewDataSource,
                         public engine::TableViewDelegate {
public:
    static constexpr float kTableHeight = 280.0f;
    static constexpr int kZBackMenu = 100;
    // Name of the ghost switch's item (top middle): races against each level's best run on or
    // off (Common::kGhostOn).
    static constexpr const char* kGhostSwitch = "ghostSwitch";
    // Seconds between the back key's release and the close, and between a tile's release (or
    // the scroll that took its touch) and the end of its highlight.
    static constexpr float kBackKeyDelay = 0.1f;
    static constexpr float kUnhighlightDelay = 0.1f;

    // The popup, autoreleased, or null when it cannot be initialised.
    static LevelSelectScene* create();

    bool init() override;
    // Lays out the blocker, the back button, the table and the back key.
    void addDesign();
    // Called after the popup has removed itself (not when a level is chosen: the whole scene
    // goes then).
    void setFuncClose(std::function<void()> f) { funcClose = std::move(f); }

    engine::TableView* getTableView() const { return tableView; }

    // --- table view source and delegate
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, long idx) override;
    long numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;

    // The tiles after the twelve: the city of the day, then the cities saved (from this
    // slot after the twelve on).
    static constexpr int kDayTile = 1;

protected:
    LevelSelectScene() = default;

private:
    void addBackButton();
    void addGhostSwitch();
    void addEditorButton();
    engine::TableViewCell* cityCellAt(engine::TableView* table, long idx);
    void touchCity(class CityCell* tile);
    void addBackKey();
    void close();

    engine::TableView* tableView = nullptr;  // child of the popup
    std::function<void()> funcClose;
    std::vector<SavedCity> cities;  // read once, when the popup is made
};

}  // namespace vandrell
