// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Node.h"

namespace engine {

// One cell of a TableView. Subclass it for the cell's content; the table positions it and
// sets its index. Anchor (0, 0): the cell's lower-left corner is its position.
class TableViewCell : public Node {
public:
    static constexpr long kInvalidIndex = -1;

    // Empty cell, autoreleased.
    static TableViewCell* create();

    // The index the cell shows, or kInvalidIndex while it waits for reuse.
    long getIdx() const { return idx_; }
    void setIdx(long idx) { idx_ = idx; }
    // Called when the cell leaves the view and is queued for reuse.
    virtual void reset() { idx_ = kInvalidIndex; }

protected:
    TableViewCell() = default;

private:
    long idx_ = kInvalidIndex;
};

}  // namespace engine
