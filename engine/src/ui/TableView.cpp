// SPDX-License-Identifier: MIT
#include "engine/TableView.h"

#include <algorithm>
#include <cmath>

#include "WidgetTouch.h"
#include "engine/DrawContext.h"
#include "engine/Touch.h"

namespace engine {

namespace {

// Gliding speed kept per 1/60 s after release: about two seconds from a fast flick to rest.
constexpr float kDeceleration = 0.95f;
// Below this speed (points per second) gliding stops.
constexpr float kStopSpeed = 5.0f;
// How fast the content springs back past an end: fraction of the gap closed per second.
constexpr float kSpringRate = 12.0f;
// Past an end the finger drags the content at this fraction of its movement.
constexpr float kOverscrollResistance = 0.5f;
// Weight of the newest frame in the finger's speed estimate.
constexpr float kVelocitySmoothing = 0.6f;
// A finger that rested this long (seconds) before lifting leaves the content where it is.
constexpr float kFlingPause = 0.08f;

}  // namespace

TableView* TableView::create(TableViewDataSource* source, const Size& viewSize) {
    return autoreleased(new TableView(), [&](TableView* table) {
        return table->initWithViewSize(source, viewSize);
    });
}

TableView::~TableView() = default;

bool TableView::initWithViewSize(TableViewDataSource* source, const Size& viewSize) {
    if (!Node::init()) return false;
    dataSource_ = source;
    // The container has to exist before reloadData(), which sets its size and position and fills
    // it with cells.
    container_ = Node::create();
    addChild(container_);
    setViewSize(viewSize);
    reloadData();
    return true;
}

void TableView::setViewSize(const Size& size) {
    viewSize_ = size;
    setContentSize(size);
    if (dataSource_) refreshCells();
}

Vec2 TableView::getContentOffset() const { return container_->getPosition(); }

// The lowest x the container rests at. A view 320 wide over content 1000 wide gives -680; content
// 200 wide gives 0, so a row shorter than the view does not scroll to the left.
float TableView::minContainerOffset() const {
    return std::min(0.0f, viewSize_.width - containerSize_.width);
}

// Ends any glide, so the next update() does not carry the content away from the place set here.
// Only x counts, and it is clamped to the two ends.
void TableView::setContentOffset(const Vec2& offset) {
    gliding_ = false;
    velocity_ = 0.0f;
    moveContainer(std::min(maxContainerOffset(), std::max(minContainerOffset(), offset.x)));
}

// Stores the left edge of each cell plus one last entry for the total width: widths 50, 80 and 60
// give 0, 50, 130, 190. Negative widths count as 0, which keeps the list in rising order for the
// binary search in indexFromOffset(). A negative cell count is treated as an empty table.
void TableView::computeCellPositions() {
    long count = dataSource_ ? std::max(0L, dataSource_->numberOfCellsInTableView(this)) : 0;
    cellPositions_.assign(size_t(count) + 1, 0.0f);
    float height = 0.0f;
    for (long i = 0; i < count; ++i) {
        Size size = dataSource_->tableCellSizeForIndex(this, i);
        cellPositions_[size_t(i) + 1] = cellPositions_[size_t(i)] + std::max(0.0f, size.width);
        height = std::max(height, size.height);
    }
    containerSize_ = Size(cellPositions_.back(), height);
    container_->setContentSize(containerSize_);
}

// Puts the cells in use back in the queue before asking for new sizes, so the data source can
// reuse them. The scroll position is kept, but clamped because the content may have shrunk. It is
// set directly, not through moveContainer(), so the delegate hears of no scroll.
void TableView::reloadData() {
    unhighlightTouched();
    for (TableViewCell* cell : std::vector<TableViewCell*>(cellsUsed_)) queueCell(cell);
    cellsUsed_.clear();
    computeCellPositions();
    float x = container_->getPositionX();
    container_->setPositionX(std::min(maxContainerOffset(), std::max(minContainerOffset(), x)));
    refreshCells();
}

// Gives out the cell that has waited longest, or null if none waits. The extra reference must be
// taken before the erase, which drops the one held by the queue.
TableViewCell* TableView::dequeueCell() {
    if (cellsFreed_.empty()) return nullptr;
    TableViewCell* cell = cellsFreed_.front().get();
    // Hand it out alive but unowned, like a new autoreleased cell.
    cell->retain();
    cell->autorelease();
    cellsFreed_.erase(cellsFreed_.begin());
    return cell;
}

TableViewCell* TableView::cellAtIndex(long idx) const {
    for (TableViewCell* cell : cellsUsed_) {
        if (cell->getIdx() == idx) return cell;
    }
    return nullptr;
}

// Finds the first edge greater than x and steps back one. With edges 0, 50, 130, 190, x = 50 gives
// cell 1. Values outside the row are clamped: -20 gives 0 and 500 gives 2. An empty table gives
// -1.
long TableView::indexFromOffset(float x) const {
    long count = long(cellPositions_.size()) - 1;
    if (count <= 0) return -1;
    auto it = std::upper_bound(cellPositions_.begin(), cellPositions_.end(), x);
    long idx = long(it - cellPositions_.begin()) - 1;
    return std::min(count - 1, std::max(0L, idx));
}

void TableView::queueCell(TableViewCell* cell) {
    if (cell == touchedCell_.get()) unhighlightTouched();
    // The queue takes its reference before the container lets go of the cell; otherwise the
    // removal could destroy it. Taking the cell out of cellsUsed_ is left to the caller.
    cellsFreed_.push_back(cell);
    // Without clean-up: an action the delegate started on the cell resumes when it is reused.
    cell->removeFromParent(false);
    cell->reset();
}

void TableView::placeCell(long idx) {
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
    // A null cell leaves a gap at this index; the next refreshCells() asks for it again while it
    // is in view.
    if (!cell) return;
    cell->setIdx(idx);
    cell->setAnchorPoint(Vec2(0.0f, 0.0f));
    cell->setPosition(Vec2(cellPositions_[size_t(idx)], 0.0f));
    if (cell->getParent() != container_) {
        if (cell->getParent()) cell->removeFromParent(false);
        container_->addChild(cell);
    }
    // The index must already be set on the cell, as the search compares by it and keeps cellsUsed_
    // in index order.
    auto at = std::lower_bound(cellsUsed_.begin(), cellsUsed_.end(), idx,
                               [](TableViewCell* c, long i) { return c->getIdx() < i; });
    cellsUsed_.insert(at, cell);
}

// Cells that left the view are queued before new ones are placed, so the data source can dequeue
// them in the same pass. With edges 0, 50, 130, 190, a container at -60 and a view 100 wide, the
// visible span is 60 to 160, so cells 1 and 2 stay or are created.
void TableView::refreshCells() {
    if (!dataSource_ || cellPositions_.size() < 2) return;
    float left = -container_->getPositionX();
    long first = indexFromOffset(left);
    long last = indexFromOffset(left + viewSize_.width);
    // Walks a copy, because the loop erases from cellsUsed_.
    for (TableViewCell* cell : std::vector<TableViewCell*>(cellsUsed_)) {
        if (cell->getIdx() >= first && cell->getIdx() <= last) continue;
        cellsUsed_.erase(std::find(cellsUsed_.begin(), cellsUsed_.end(), cell));
        queueCell(cell);
    }
    for (long idx = first; idx <= last; ++idx) {
        if (!cellAtIndex(idx)) placeCell(idx);
    }
}

// The cells are brought up to date before the delegate is told, so it finds those of the new
// position. A move to the same x reports nothing.
void TableView::moveContainer(float x) {
    if (x == container_->getPositionX()) return;
    container_->setPositionX(x);
    refreshCells();
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

bool TableView::containsWorldPoint(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0.0f, 0.0f, viewSize_.width, viewSize_.height).containsPoint(local);
}

TableViewCell* TableView::cellUnder(const Vec2& worldPoint) const {
    Vec2 local = container_->convertToNodeSpace(worldPoint);
    // This test has to come first: indexFromOffset() clamps, so a point beyond the end of the row
    // would otherwise hit the last cell.
    if (local.x < 0.0f || local.x >= containerSize_.width) return nullptr;
    TableViewCell* cell = cellAtIndex(indexFromOffset(local.x));
    if (!cell) return nullptr;
    const Size& size = cell->getContentSize();
    // Cells without a size of their own take the row's height.
    float height = size.height > 0.0f ? size.height : containerSize_.height;
    return local.y >= 0.0f && local.y <= height ? cell : nullptr;
}

void TableView::onEnter() {
    Node::onEnter();
    scheduleUpdate();
    WidgetTouch::listen(this, listener_);
}

void TableView::onExit() {
    WidgetTouch::stopListening(listener_);
    unhighlightTouched();
    tracking_ = dragging_ = false;
    unscheduleUpdate();
    Node::onExit();
}

// touchedCell_ is emptied before the delegate is called, so a call back into the table, such as
// reloadData(), does not report the same cell twice. The local reference keeps the cell alive
// during the call.
void TableView::unhighlightTouched() {
    RefPtr<TableViewCell> cell = touchedCell_;
    touchedCell_.reset();
    if (cell && delegate_) delegate_->tableCellUnhighlight(this, cell.get());
}

// A touch inside the view is claimed even with no cell under it, since it may still become a
// scroll. It also halts a glide under way and clears the speed left from it.
bool TableView::onTouchBegan(Touch* touch) {
    if (tracking_ || !touchEnabled_ || !WidgetTouch::isShownInTree(this)) return false;
    if (!containsWorldPoint(touch->getLocation())) return false;
    tracking_ = true;
    dragging_ = false;
    gliding_ = false;
    touchId_ = touch->getId();
    velocity_ = pendingDx_ = stillTime_ = 0.0f;
    touchedCell_ = cellUnder(touch->getLocation());
    if (touchedCell_ && delegate_) delegate_->tableCellHighlight(this, touchedCell_.get());
    return true;
}

// A step that would end beyond an end is halved as a whole: 20 points of finger movement shift the
// content by 10. Without bouncing, the content stops exactly at the end instead.
void TableView::dragBy(float dx) {
    float x = container_->getPositionX();
    bool past = (x + dx > maxContainerOffset()) || (x + dx < minContainerOffset());
    if (past && !bounceable_) {
        moveContainer(std::min(maxContainerOffset(), std::max(minContainerOffset(), x + dx)));
        return;
    }
    moveContainer(x + (past ? dx * kOverscrollResistance : dx));
}

void TableView::onTouchMoved(Touch* touch) {
    if (!tracking_ || touch->getId() != touchId_) return;
    if (!dragging_) {
        // Measured from where the touch began, so many tiny moves add up to a drag as well.
        // Movement within the slop is not made up for later, so the content does not jump when the
        // drag starts.
        if (touch->getLocation().distance(touch->getStartLocation()) <= kTapSlop) return;
        // The finger travelled: this touch scrolls and will not tap the cell.
        dragging_ = true;
        unhighlightTouched();
    }
    // Both points are converted to the table's own space, so the content keeps up with the finger
    // when the table is scaled or rotated.
    float dx = convertToNodeSpace(touch->getLocation()).x -
               convertToNodeSpace(touch->getPreviousLocation()).x;
    // Keeps the finger's full movement, without the resistance applied in dragBy(), for the speed
    // estimate in update().
    pendingDx_ += dx;
    dragBy(dx);
}

void TableView::onTouchEnded(Touch* touch) {
    if (!tracking_ || touch->getId() != touchId_) return;
    tracking_ = false;
    if (dragging_) {
        dragging_ = false;
        // Set even when the speed is zero, because glide() is also what springs the content back
        // from beyond an end.
        gliding_ = true;
        if (stillTime_ >= kFlingPause) velocity_ = 0.0f;
        return;
    }
    // Held locally, since unhighlightTouched() empties touchedCell_. It counts as a tap only if
    // the same cell is still under the finger after the delegate's unhighlight call.
    RefPtr<TableViewCell> cell = touchedCell_;
    unhighlightTouched();
    if (cell && delegate_ && cellUnder(touch->getLocation()) == cell.get()) {
        delegate_->tableCellTouched(this, cell.get());
    }
}

void TableView::onTouchCancelled(Touch* touch) {
    if (!tracking_ || touch->getId() != touchId_) return;
    tracking_ = false;
    unhighlightTouched();
    if (dragging_) {
        dragging_ = false;
        gliding_ = true;
        velocity_ = 0.0f;  // settle where it is (springing back if past an end)
    }
}

void TableView::glide(float dt) {
    float x = container_->getPositionX();
    float target = std::min(maxContainerOffset(), std::max(minContainerOffset(), x));
    if (x != target) {
        // Past an end: spring back; any speed left fights the spring and loses fast.
        velocity_ *= std::pow(0.5f, dt * 60.0f);
        float next = x + velocity_ * dt;
        // At 60 frames per second this closes 12/60 = 0.2 of the gap per frame, so 100 points
        // shrink by 20. The cap of 1 stops a long frame from overshooting the end.
        next += (target - next) * std::min(1.0f, dt * kSpringRate);
        // The spring closes only a part of the gap each time, so the last half point is snapped
        // once the speed is under 50 points per second.
        if (std::fabs(target - next) < 0.5f && std::fabs(velocity_) < kStopSpeed * 10.0f) {
            next = target;
            velocity_ = 0.0f;
        }
        moveContainer(next);
        if (next == target && velocity_ == 0.0f) gliding_ = false;
        return;
    }
    if (std::fabs(velocity_) < kStopSpeed) {
        velocity_ = 0.0f;
        gliding_ = false;
        return;
    }
    float next = x + velocity_ * dt;
    // The exponent makes the slowing independent of the frame rate: one frame of 1/30 s keeps 0.95
    // squared, about 0.90, the same as two frames of 1/60 s.
    velocity_ *= std::pow(kDeceleration, dt * 60.0f);
    if (!bounceable_) {
        float clamped = std::min(maxContainerOffset(), std::max(minContainerOffset(), next));
        // Dropping the speed at an end lets the next update() finish the glide.
        if (clamped != next) velocity_ = 0.0f;
        next = clamped;
    }
    moveContainer(next);
}

// Turns the movement gathered since the last frame into a smoothed speed. From rest, 12 points in
// 1/60 s are 720 points per second, which gives 432, and a second such frame gives about 605.
// Frames without movement add to stillTime_, which onTouchEnded() checks. A zero dt is refused, as
// the speed is divided by it.
void TableView::update(float dt) {
    if (dt <= 0.0f) return;
    if (tracking_ && dragging_ && pendingDx_ != 0.0f) {
        float instant = pendingDx_ / dt;
        velocity_ = kVelocitySmoothing * instant + (1.0f - kVelocitySmoothing) * velocity_;
        stillTime_ = 0.0f;
    } else if (tracking_ && dragging_) {
        stillTime_ += dt;
    }
    pendingDx_ = 0.0f;
    if (gliding_) glide(dt);
}

void TableView::visit(DrawContext& context, const AffineTransform& parentTransform,
                      const Color4B& parentColor) {
    if (!isVisible()) return;
    // Needed for the clip rectangle alone; Node::visit() still gets the parent's transform. The
    // clip must be popped after the children are drawn, or it would also cut what follows.
    AffineTransform world = parentTransform * getNodeToParentTransform();
    context.pushClip(world.apply(Rect(0.0f, 0.0f, viewSize_.width, viewSize_.height)));
    Node::visit(context, parentTransform, parentColor);
    context.popClip();
}

}  // namespace engine
