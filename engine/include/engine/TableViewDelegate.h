// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

class TableView;
class TableViewCell;

// Hears what a touch does to the cells of a TableView.
// A touch that begins on a cell highlights it. Moving more than a few points turns the touch
// into a scroll: the cell is unhighlighted and never touched. Releasing without scrolling
// unhighlights the cell, then reports it touched. A cancel unhighlights only.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;

    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
    // The content moved (dragging, decelerating or bouncing back).
    virtual void scrollViewDidScroll(TableView* table) { (void)table; }
};

}  // namespace engine
