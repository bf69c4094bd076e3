#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/core/scheduler.h"

namespace engine {

class Action;
class DrawStateHash;

// Base of everything in the scene graph.
//
// Placement: position is the anchor point's place in the parent; the anchor
// is a fraction of the content size (a sprite's default (0.5, 0.5) places it
// by its centre). A node that ignores its anchor for placement (layers) puts
// its lower-left corner at the position but still scales and rotates about
// the anchor. Rotation is in degrees, positive clockwise. Children are drawn
// by z; equal z in the order they were added. A hidden node and its subtree
// are neither drawn nor visited. Opacity and colour belong to the node itself
// (not inherited) unless a subclass passes them on.
//
// Life: a node's timers and actions run only while it is in the running scene
// (between onEnter and onExit); they are cancelled by cleanup(), which removal
// runs by default. A node removed inside one of its own callbacks stays alive
// until the callback's caller is done with it.
class Node : public Ref {
public:
    static constexpr int kNoTag = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // Hierarchy. addChild retains the child; removal releases it.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int z);
    virtual void addChild(Node* child, int z, int tag);
    void removeFromParent(bool cleanup = true);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    Node* childByTag(int tag) const;
    const std::vector<Node*>& children() const { return children_; }
    Node* parent() const { return parent_; }
    int zOrder() const { return zOrder_; }
    void reorderChild(Node* child, int z);

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Placement, in the parent's coordinates.
    Vec2 position() const { return position_; }
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    Vec2 anchorPoint() const { return anchor_; }
    virtual void setAnchorPoint(Vec2 anchor);
    bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
    void setIgnoresAnchorForPosition(bool ignore);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The uniform scale; meaningful when x and y agree.
    float scale() const { return scaleX_; }
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    void setScaleY(float scaleY);
    float rotation() const { return rotation_; }
    virtual void setRotation(float degrees);
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size size);

    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    Color3B color() const { return color_; }
    virtual void setColor(Color3B color) { color_ = color; }

    // Axis-aligned box of the transformed content in the parent's
    // coordinates, edges included.
    Rect boundingBox() const;
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // Is this node and every ancestor visible?
    bool isVisibleInTree() const;

    // Life cycle. Subclasses that override call the base.
    virtual void onEnter();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Actions. runAction returns the action for chaining.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* actionByTag(int tag) const;
    unsigned runningActionCount() const;

    // Timers; see Scheduler for the exact timing rules.
    // Member callbacks taking the frame time or nothing, e.g.
    // schedule(&drawing_main::vocal_main, 4.0f, Scheduler::kRepeatForever, 4.0f).
    template <class T, class... Args>
    void schedule(void (T::*member)(Args...), float interval = 0, unsigned repeat = Scheduler::kRepeatForever,
                  float delay = 0) {
        scheduleCallback(makeTimerCallback(static_cast<T*>(this), member), interval, repeat, delay);
    }
    template <class T, class... Args>
    void scheduleOnce(void (T::*member)(Args...), float delay) {
        scheduleCallback(makeTimerCallback(static_cast<T*>(this), member), 0, 1, delay);
    }
    template <class T, class... Args>
    void unschedule(void (T::*member)(Args...)) {
        unscheduleKey(callbackKey(member));
    }
    template <class T, class... Args>
    bool isScheduled(void (T::*member)(Args...)) const {
        return isKeyScheduled(callbackKey(member));
    }
    void unscheduleAllCallbacks();
    void scheduleCallback(TimerCallback callback, float interval, unsigned repeat, float delay);
    void unscheduleKey(const CallbackKey& key);
    bool isKeyScheduled(const CallbackKey& key) const;

    // Drawing: visit() draws this node and its subtree into the current render
    // target (the window, or a render texture between begin and end) with this
    // node's own transform on top of the target's current one.
    virtual void visit();
    // Draws this node's own content in node coordinates; nothing by default.
    virtual void draw();
    // Adds what decides this subtree's picture to the hash: a hidden subtree
    // adds only that it is hidden.
    void hashDrawState(DrawStateHash& hash) const;

    // The class name the headless host prints for the running screen.
    virtual std::string className() const { return "Node"; }

protected:
    Node();
    void sortChildrenIfNeeded();
    // What a subclass draws beyond the placement, opacity and colour every
    // node has; nothing by default.
    virtual void hashOwnDrawState(DrawStateHash&) const {}

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    int zOrder_ = 0;
    unsigned arrival_ = 0;  // insertion order, for stable ties
    unsigned nextArrival_ = 0;
    bool childrenDirty_ = false;
    int tag_ = kNoTag;
    Vec2 position_;
    Vec2 anchor_;
    bool ignoreAnchor_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    Size contentSize_;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_ = kWhite;
    bool running_ = false;

private:
    void insertChild(Node* child);
    bool handedToDirector_ = false;  // ran an action or a timer at least once
};

}  // namespace engine
