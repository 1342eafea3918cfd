// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Size.h"

namespace engine {

class TableView;
class TableViewCell;

// What a TableView shows. Indexes run from 0 to numberOfCellsInTableView - 1.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    // Size of the cell at idx; by default cellSizeForTable for every cell.
    virtual Size tableCellSizeForIndex(TableView* table, long idx) {
        (void)idx;
        return cellSizeForTable(table);
    }
    // Size of every cell when they are all equal.
    virtual Size cellSizeForTable(TableView* table) {
        (void)table;
        return Size::ZERO;
    }
    // The cell for idx: take table->dequeueCell() if it gives one, else create a cell. The
    // table adds it as its child (it must not have another parent).
    virtual TableViewCell* tableCellAtIndex(TableView* table, long idx) = 0;
    virtual long numberOfCellsInTableView(TableView* table) = 0;
};

}  // namespace engine
