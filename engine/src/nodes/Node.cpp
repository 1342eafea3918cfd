// SPDX-License-Identifier: MIT
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/DrawContext.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

namespace engine {

namespace {
// Keeps a tree in which parents retain their children, and passes transforms, colour, enter and
// exit calls and drawing down it. Geometry setters only mark the local transform stale; it is
// rebuilt when next asked for, and the child list is likewise sorted on demand. A child added to a
// running node enters at once; removal exits it, optionally clears its actions, timers and
// listeners, then releases it. Timers and actions are forwarded to the director's scheduler and
// action manager with the node as target.
constexpr float kRadiansPerDegree = 0.017453292519943295f;
// One counter serves all nodes, so a later call gives a higher number whichever parent asks. It
// breaks ties between siblings of equal z order.
unsigned long nextArrival() {
    static unsigned long counter = 0;
    return ++counter;
}
Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actions() { return Director::getInstance()->getActionManager(); }
}  // namespace

Node::Node() = default;

Node* Node::create() {
    return autoreleased(new Node(), &Node::init);
}

Node::~Node() {
    // Actions and timers hold a reference, so none can be left here; listeners do not.
    if (Director* director = Director::getInstanceIfCreated()) {
        if (EventDispatcher* events = director->getEventDispatcher()) {
            events->removeEventListenersForTarget(this);
        }
    }
    for (Node* child : children_) {
        // A child that someone else still retains outlives this node, so its parent pointer must
        // be cleared before the release.
        child->parent_ = nullptr;
        child->release();
    }
}

bool Node::init() { return true; }

// --- geometry

void Node::setPosition(const Vec2& position) {
    position_ = position;
    transformChanged();
}
void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
    transformChanged();
}
Vec2 Node::getAnchorPointInPoints() const {
    // In the node's own unscaled units: anchor (0.5, 0.5) on a 40 x 20 node gives (20, 10).
    return Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    transformChanged();
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformChanged();
}
void Node::setScale(float scale) { setScale(scale, scale); }
void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    transformChanged();
}
void Node::setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
void Node::setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformChanged();
}

// --- appearance

void Node::setOpacity(uint8_t opacity) { opacity_ = opacity; }
void Node::setColor(const Color3B& color) { color_ = color; }

uint8_t Node::getDisplayedOpacity() const {
    unsigned int opacity = opacity_;
    for (const Node* p = parent_; p; p = p->parent_) {
        // A parent that does not cascade is skipped, but the walk goes on, so opacity from farther
        // up still counts. Own opacity 128 under a cascading parent at 128 gives 128 * 128 / 255 =
        // 64.
        if (p->cascadeOpacity_) opacity = opacity * p->opacity_ / 255;
    }
    return static_cast<uint8_t>(opacity);
}

Color3B Node::getDisplayedColor() const {
    unsigned int r = color_.r, g = color_.g, b = color_.b;
    // Unlike opacity, colour stops at the first parent that does not cascade: nothing above it
    // reaches this node. visit does the same by passing white down.
    for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
        r = r * p->color_.r / 255;
        g = g * p->color_.g / 255;
        b = b * p->color_.b / 255;
    }
    return Color3B(uint8_t(r), uint8_t(g), uint8_t(b));
}

// --- tree

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child || child == this) {
        Log::warning("addChild: refusing a null child or the node itself");
        return;
    }
    // A node has one parent at a time; to move it, remove it from the old one first.
    if (child->parent_) {
        Log::warning("addChild: the child already has a parent");
        return;
    }
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the child is added, so an onEnter triggered by the insertion already sees the
    // tag.
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    // This reference belongs to the tree and is given back in detachChild,
    // removeAllChildrenWithCleanup or the destructor.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextArrival();
    children_.push_back(child);
    childrenDirty_ = true;
    // Comes last, so the child's onEnter already finds its parent, z order and place in the list.
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

// The exit and cleanup calls run while the child is still attached, so they can still reach the
// parent.
void Node::detachChild(size_t index, bool cleanup) {
    Node* child = children_[index];
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // The callbacks above may have changed the list: find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Erasing keeps the order of the remaining children, so the list need not be marked for
    // sorting.
    children_.erase(it);
    child->parent_ = nullptr;
    // Must be the last use of child, as this may destroy it.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> old;
    // Emptying the list first means that a removeChild called from onExit finds nothing and
    // returns, so no child is released twice. A child added by such a callback goes into the new
    // list and stays.
    old.swap(children_);
    for (Node* child : old) {
        if (child->running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
    }
    // Released in a second pass, after the callbacks of all the children have run.
    for (Node* child : old) child->release();
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    // With duplicate tags the first in drawing order wins: lowest z order, then earliest arrival.
    for (Node* child : getChildren()) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    // A new arrival number puts the child behind siblings of equal z order, even when its own z
    // order has not changed.
    child->orderOfArrival_ = nextArrival();
    childrenDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        // Goes through the parent so that its list is marked for sorting; setting the field alone
        // would leave the old drawing order.
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

// --- transforms

// translate(position) * rotate * scale * translate(-pivot). Without rotation the product is
// written out: the same sums and products the general one makes, less those by exactly 0 or 1.
const AffineTransform& Node::getNodeToParentTransform() const {
    if (!transformDirty_) return toParent_;
    const Vec2 pivot = getAnchorPointInPoints();
    Vec2 at = position_;
    // Adding the pivot cancels its later subtraction at scale 1, so the position then places the
    // node's (0, 0) corner instead of its anchor. Scaling and turning still happen about the
    // anchor.
    if (ignoreAnchor_) at += pivot;
    if (rotation_ == 0.0f) {
        // With position (100, 50), pivot (20, 10) and scale 2 the offset is 2 * -20 + 100 = 60 and
        // 2 * -10 + 50 = 30. The pivot itself still lands on (100, 50).
        toParent_ = AffineTransform(scaleX_, 0.0f, 0.0f, scaleY_, scaleX_ * -pivot.x + at.x,
                                    scaleY_ * -pivot.y + at.y);
    } else {
        toParent_ = AffineTransform::translation(at.x, at.y) *
                    AffineTransform::rotation(-rotation_ * kRadiansPerDegree) *
                    AffineTransform::scale(scaleX_, scaleY_) *
                    AffineTransform::translation(-pivot.x, -pivot.y);
    }
    const AffineTransform& t = toParent_;
    // Compared exactly, because skipping a matrix that is merely close to identity would shift the
    // result.
    toParentIsIdentity_ = t.a == 1.0f && t.b == 0.0f && t.c == 0.0f && t.d == 1.0f &&
                          t.tx == 0.0f && t.ty == 0.0f;
    transformDirty_ = false;
    return toParent_;
}

// Parents at the origin, unscaled and unturned (scenes, most layers) are skipped: multiplying
// by them changes nothing.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        // Must come before the flag is read: this call refreshes toParentIsIdentity_ when the
        // parent's transform is stale.
        const AffineTransform& up = p->getNodeToParentTransform();
        if (!p->toParentIsIdentity_) t = up * t;
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // The anchor is subtracted after the conversion because it is in node units: node point (25,
    // 10) with the anchor at (20, 10) gives (5, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's coordinates, so scale and rotation count: a 40 x 20 node at scale
    // 2 covers 80 x 40.
    return getNodeToParentTransform().apply(
        Rect(0.0f, 0.0f, contentSize_.width, contentSize_.height));
}

// --- time

void Node::update(float) {}
void Node::scheduleUpdate() { scheduler()->scheduleUpdate(this); }
void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }
bool Node::isScheduledUpdate() const { return scheduler()->isScheduledUpdate(this); }

void Node::schedule(const std::function<void(float)>& callback, float interval, int repeat,
                    float delay, const std::string& key) {
    scheduler()->schedule(callback, this, interval, repeat, delay, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    const std::string& key) {
    scheduler()->schedule(callback, this, interval, -1, 0.0f, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay,
                        const std::string& key) {
    // The wait is passed as the delay, with interval and repeat both 0.
    scheduler()->schedule(callback, this, 0.0f, 0, delay, key);
}

// A timer is looked up by key and node together, so different nodes can use the same key.
void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }
void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

Action* Node::runAction(Action* action) {
    if (action) actions()->addAction(action, this);
    return action;
}

void Node::stopAction(Action* action) { actions()->removeAction(action); }
void Node::stopAllActions() { actions()->removeAllActionsFromTarget(this); }
void Node::stopActionByTag(int tag) { actions()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actions()->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const {
    return actions()->getNumberOfRunningActionsInTarget(this);
}

// --- life

void Node::onEnter() {
    // Set before the children are entered, so a child added by one of their callbacks is entered
    // by insertChild at once.
    running_ = true;
    // Works on a copy because callbacks may change the list, which would break a loop over it.
    std::vector<Node*> snapshot = getChildren();
    for (Node* child : snapshot) {
        // The running_ test keeps a child that insertChild has already entered from entering
        // twice.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    std::vector<Node*> snapshot = getChildren();
    for (Node* child : snapshot) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
    // The reverse of onEnter: children leave first, while this node still counts as running.
    running_ = false;
}

void Node::cleanup() {
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    std::vector<Node*> snapshot = children_;
    // Covers the whole subtree, so descendants lose their actions, timers and listeners as well.
    for (Node* child : snapshot) child->cleanup();
}

// --- drawing

void Node::draw(DrawContext&, const AffineTransform&, const Color4B&) {}

void Node::visit(DrawContext& context, const AffineTransform& parentTransform,
                 const Color4B& parentColor) {
    // Hides the whole subtree, as the children are reached only from here.
    if (!visible_) return;
    AffineTransform transform = parentTransform * getNodeToParentTransform();
    Color4B displayed(uint8_t(color_.r * parentColor.r / 255), uint8_t(color_.g * parentColor.g / 255),
                      uint8_t(color_.b * parentColor.b / 255),
                      uint8_t(opacity_ * parentColor.a / 255));
    // Without colour cascade the children get white, which leaves their own colours unchanged when
    // multiplied.
    Color4B passed = cascadeColor_ ? displayed : Color4B(255, 255, 255, displayed.a);
    // Without opacity cascade the node's own opacity is left out, but what came from above is
    // still handed on, matching getDisplayedOpacity.
    if (!cascadeOpacity_) passed.a = parentColor.a;
    sortChildrenIfNeeded();
    size_t i = 0;
    // Children may not be added or removed while drawing; index access keeps that cheap.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(context, transform, passed);
    }
    // Drawn between the two loops: children with negative z order lie beneath the node, those from
    // 0 up on top of it.
    draw(context, transform, displayed);
    for (; i < children_.size(); ++i) children_[i]->visit(context, transform, passed);
}

void Node::hashState(StateHash& /*hash*/) const {}

void Node::fillVisibleArea() {
    // The centre anchor makes scaling and turning work about the middle, while ignoring it for the
    // position keeps the corner at the origin, so the area is covered without moving the node.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(true);
    setContentSize(Director::getInstance()->getVisibleSize());
}

}  // namespace engine
