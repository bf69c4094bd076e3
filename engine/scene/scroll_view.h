#pragma once

#include "engine/core/touch_dispatcher.h"
#include "engine/scene/layer.h"

namespace engine {

// A clipped window onto a larger container that a finger drags. It does not
// swallow touches: the buttons inside and the screen's handlers see them too.
class ScrollView : public Layer, public TargetedTouchReceiver {
public:
    enum class Direction { Horizontal, Vertical, Both };

    static ScrollView* create(Size viewSize, Node* container = nullptr);
    bool initWithViewSize(Size viewSize, Node* container);

    Node* container() const { return container_; }
    Size viewSize() const { return viewSize_; }
    void setViewSize(Size size);
    void setContentSize(Size size) override;  // the container's size
    // Children go into the container, so that they scroll with it.
    using Layer::addChild;
    void addChild(Node* child, int z, int tag) override;
    Direction direction() const { return direction_; }
    void setDirection(Direction direction) { direction_ = direction; }
    bool isClipping() const { return clipping_; }
    void setClipping(bool clip) { clipping_ = clip; }
    Vec2 contentOffset() const;
    void setContentOffset(Vec2 offset);
    // Offsets the container may take, kept while dragging.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onEnter() override;
    void onExit() override;
    void visit() override;
    std::string className() const override { return "ScrollView"; }

protected:
    void hashOwnDrawState(DrawStateHash& hash) const override;

private:
    Rect viewRectInWorld() const;
    Node* container_ = nullptr;
    Size viewSize_;
    Direction direction_ = Direction::Horizontal;
    bool clipping_ = true;
    bool dragging_ = false;
    int trackedTouch_ = -1;
    bool registered_ = false;
};

}  // namespace engine
