// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/AffineTransform.h"
#include "engine/Color3B.h"
#include "engine/Color4B.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

namespace engine {

class Action;
class DrawContext;
class StateHash;
class Touch;

// Base of everything in the scene graph.
//
// Geometry: a node's content spans (0, 0)-(content size) in its own space. The anchor point
// (fractions of the content size, default (0, 0) here, (0.5, 0.5) for sprites, layers and
// scenes) is the pivot of scale and rotation and, unless ignoreAnchorPointForPosition is set,
// the point placed at `position` in the parent. With the flag set (layers and scenes), the
// content's lower-left corner sits at `position` and scale/rotation still pivot on the anchor.
// Rotation is in degrees, clockwise.
//
// Tree: children are retained by their parent and drawn (and listed) by local z-order, ties in
// insertion order: children below 0 first, then the node itself, then the rest. Opacity
// cascades to children when drawing (displayed opacity = own * parent's displayed / 255)
// unless a parent turns that off for its own opacity (setCascadeOpacityEnabled).
//
// Life: onEnter runs when the node joins the running scene (after its parent), onExit when it
// leaves. Updates, timers and actions run only while the node is running. cleanup() stops
// its actions, timers, update and event listeners, recursively; removeFromParent(true) and
// replacing a scene call it. Callbacks and actions added during a frame first run in the next
// frame.
class Node : public Ref {
public:
    // New empty node, autoreleased.
    static Node* create();
    ~Node() override;

    // Second-phase initialisation; subclasses chain to it. Returns false on failure.
    virtual bool init();

    // --- geometry
    void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Anchor as fractions of the content size.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    // Anchor in points (anchor * content size).
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    // scaleX (meaningful when both are equal).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // --- appearance
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    // When enabled, children are tinted by this node's (displayed) colour as well.
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // When disabled, this node's own opacity is left out of its children's (they still get
    // what its parents pass down): a colour layer whose alpha is meant for its fill alone.
    // Enabled by default.
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    // Opacity and colour as drawn, after cascading from the parents.
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;
    // An invisible node and its children are not drawn (they still update and hear input).
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // --- identity
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // Opaque pointer for the owner's use; the node never touches it.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // --- tree
    // Adds child (retained). A child that already has a parent is refused with a warning.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Removes child; with cleanup its actions, timers and listeners stop (recursively).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    // Leaves the parent (no-op without one). The node may be deleted by this call if the
    // parent held its last reference.
    void removeFromParent(bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup) { removeFromParent(cleanup); }
    Node* getParent() const { return parent_; }
    // Children in draw order.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    // First child (draw order) with that tag / name, or null. Not recursive.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Changes a child's z-order; it goes after the others of the same z.
    virtual void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    // Order in which the node was last added to a parent (ties of z-order).
    unsigned long getOrderOfArrival() const { return orderOfArrival_; }

    // --- transforms
    // This node's space -> parent's space. Kept until position, anchor, content size, scale
    // or rotation change, so asking again costs nothing; no sine or cosine without rotation.
    const AffineTransform& getNodeToParentTransform() const;
    // This node's space -> world (the scene's space = design points).
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    // World point -> this node's space (origin at the content's lower-left corner).
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // This node's space -> world.
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Like the above with the node space origin moved to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // A touch's location in this node's space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // Content rectangle mapped into the parent's space (axis-aligned box).
    Rect getBoundingBox() const;

    // --- time
    // Called every frame with dt in seconds once scheduleUpdate() was called.
    virtual void update(float dt);
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isScheduledUpdate() const;
    // Calls callback(dt) every `interval` seconds (0: every frame), `repeat` + 1 times
    // (repeat < 0: forever), after an initial `delay`. key names it for unschedule; a key
    // already scheduled is replaced.
    void schedule(const std::function<void(float)>& callback, float interval, int repeat,
                  float delay, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval,
                  const std::string& key);
    // Calls callback once, `delay` seconds from now (the frame in which the accumulated dt
    // reaches delay); it receives that accumulated time.
    void scheduleOnce(const std::function<void(float)>& callback, float delay,
                      const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Stops the update and every timer of this node (not its actions, not its children).
    void unscheduleAllCallbacks();

    // Starts action on this node (the node keeps it until done or stopped). Returns action.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    // Stops the first running action with that tag.
    void stopActionByTag(int tag);
    // Stops every running action with that tag.
    void stopAllActionsByTag(int tag);
    // First running action with that tag, or null.
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- life
    // Joined the running scene. Overrides must call Node::onEnter().
    virtual void onEnter();
    // Left the running scene. Overrides must call Node::onExit().
    virtual void onExit();
    // Stops actions, timers, update and listeners of this node and its descendants.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- drawing
    // Draws this node alone. transform maps its space to the world; color carries the
    // displayed colour and opacity (alpha). The base draws nothing.
    virtual void draw(DrawContext& context, const AffineTransform& transform,
                      const Color4B& color);
    // Draws this node and its children in order (skipped when invisible).
    virtual void visit(DrawContext& context, const AffineTransform& parentTransform,
                       const Color4B& parentColor);

    // --- replays
    // Adds to hash what this node holds beyond the properties every node has (StateHash hashes
    // those itself), e.g. a physics world. The base adds nothing.
    virtual void hashState(StateHash& hash) const;
    // A node that only shows what another run does (a replay's ghost) is left out of the
    // frame's state hash with its children, so the hash stays that of the run itself.
    void setHashed(bool hashed) { hashed_ = hashed; }
    bool isHashed() const { return hashed_; }

protected:
    Node();
    // Sorts children by z, then arrival, when an add or reorder changed them.
    void sortChildrenIfNeeded() const;
    // What a layer and a scene are made as: as large as the visible area, anchored at the
    // middle, the anchor not counting for the position.
    void fillVisibleArea();

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(size_t index, bool cleanup);
    void transformChanged() { transformDirty_ = true; }

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    bool ignoreAnchor_ = false;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    mutable AffineTransform toParent_;
    mutable bool toParentIsIdentity_ = true;
    mutable bool transformDirty_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeColor_ = false;
    bool cascadeOpacity_ = true;
    bool visible_ = true;
    bool hashed_ = true;
    int tag_ = -1;
    std::string name_;
    void* userData_ = nullptr;
    int localZOrder_ = 0;
    unsigned long orderOfArrival_ = 0;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    bool running_ = false;
};

}  // namespace engine
