// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/TableViewCell.h"
#include "engine/TableViewDataSource.h"
#include "engine/TableViewDelegate.h"

namespace engine {

class EventListenerTouchOneByOne;

// A horizontally scrolling row of cells inside a view rectangle of viewSize points. Anchor
// (0, 0): its position is the view's lower-left corner; cell 0 starts at the left edge.
//
// Only the cells in view (plus the one partly in view at each edge) exist as children; a cell
// that scrolls out is removed and queued for dequeueCell(), so a data source can reuse it.
// A finger that begins inside the view claims the touch (swallowed) and drags the content;
// after release the content glides on and decelerates, and past an end it springs back
// (bounce). Drawing is clipped to the view rectangle where the renderer supports it.
// The data source and delegate are not owned and must outlive the table (usually they are
// the layer that holds it).
class TableView : public Node {
public:
    enum class Direction { Horizontal };
    // Order of cells along y; a horizontal table lays cells in one row, so this changes
    // nothing there. Kept so callers can say what they mean.
    enum class VerticalFillOrder { TopDown, BottomUp };

    // Table of viewSize showing source's cells, autoreleased. Call reloadData() once the
    // source is ready (create does it once already).
    static TableView* create(TableViewDataSource* source, const Size& viewSize);
    bool initWithViewSize(TableViewDataSource* source, const Size& viewSize);

    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    TableViewDelegate* getDelegate() const { return delegate_; }
    void setDirection(Direction direction) { (void)direction; }
    Direction getDirection() const { return Direction::Horizontal; }
    void setVerticalFillOrder(VerticalFillOrder order) { fillOrder_ = order; }
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Asks the source again for the number and sizes of cells and rebuilds the visible ones
    // (all current cells go to the reuse queue first). Keeps the offset within range.
    void reloadData();
    // A cell that left the view, ready for reuse (the caller gives it content), or null.
    TableViewCell* dequeueCell();
    // The live cell showing idx, or null when it is not in view.
    TableViewCell* cellAtIndex(long idx) const;
    // Cells alive now (children showing an index).
    const std::vector<TableViewCell*>& getVisibleCells() const { return cellsUsed_; }

    // Size of the view rectangle (also the node's content size).
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    // Size of the whole row of cells.
    const Size& getContainerSize() const { return containerSize_; }
    // Position of the row's left end relative to the view's left edge: 0 at the start,
    // negative when scrolled towards later cells.
    Vec2 getContentOffset() const;
    // Moves the row, clamped to the scroll range; stops any gliding.
    void setContentOffset(const Vec2& offset);
    // Scroll range of the offset's x: [minContainerOffset, maxContainerOffset].
    float minContainerOffset() const;
    float maxContainerOffset() const { return 0.0f; }

    // Off: the content never goes past its ends.
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // A finger is on the table and has moved it.
    bool isDragging() const { return dragging_; }
    // The content is still gliding or springing back after release.
    bool isMoving() const { return gliding_; }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void visit(DrawContext& context, const AffineTransform& parentTransform,
               const Color4B& parentColor) override;

    // A touch that moves this far (points) from where it began is a scroll, not a tap.
    static constexpr float kTapSlop = 7.0f;

protected:
    TableView() = default;
    ~TableView() override;

private:
    friend class WidgetTouch;  // hands it the touches

    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    void unhighlightTouched();
    void dragBy(float dx);
    void glide(float dt);
    void moveContainer(float x);
    void refreshCells();
    void computeCellPositions();
    // Index of the cell holding x (container space), clamped to the cells.
    long indexFromOffset(float x) const;
    void placeCell(long idx);
    void queueCell(TableViewCell* cell);
    TableViewCell* cellUnder(const Vec2& worldPoint) const;
    bool containsWorldPoint(const Vec2& worldPoint) const;

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::TopDown;
    Size viewSize_;
    Size containerSize_;
    Node* container_ = nullptr;  // child holding the cells; its x is the offset
    std::vector<float> cellPositions_;  // left edge of each cell, plus the row's end
    std::vector<TableViewCell*> cellsUsed_;  // children of container_, by index
    std::vector<RefPtr<TableViewCell>> cellsFreed_;
    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<TableViewCell> touchedCell_;
    int touchId_ = -1;
    bool tracking_ = false;
    bool dragging_ = false;
    bool gliding_ = false;
    bool bounceable_ = true;
    bool touchEnabled_ = true;
    float velocity_ = 0.0f;  // points per second along x while gliding
    float pendingDx_ = 0.0f;  // finger movement (points) since the last update
    float stillTime_ = 0.0f;  // seconds the dragging finger has not moved
};

}  // namespace engine
