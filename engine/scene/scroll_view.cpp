/*
 * Shows a rectangular window onto a container node and lets one finger drag the container behind
 * it. Added children and the content size are handed to the container, and its position is the
 * scroll offset, so no second copy has to be kept in step. Touches arrive between onEnter and
 * onExit: touchBegan claims one, touchMoved shifts the container within its limits, and touchEnded
 * frees the view for the next. Drawing is clipped to the window when clipping is on.
 */
#include "engine/scene/scroll_view.h"

#include <algorithm>

#include "engine/core/director.h"
#include "engine/render/renderer.h"
#include "engine/scene/draw_state.h"

namespace engine {

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    ScrollView* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ScrollView::initWithViewSize(Size viewSize, Node* container) {
    if (!Layer::init()) return false;
    if (!container) {
        // A default container is just the size of the view, so dragging moves nothing until
        // setContentSize makes it larger.
        container = Layer::create();
        container->setContentSize(viewSize);
    }
    container_ = container;
    Node::addChild(container_, 0, kNoTag);
    setViewSize(viewSize);
    return true;
}

void ScrollView::addChild(Node* child, int z, int tag) {
    // The container itself must go to the node, or it would be added to itself.
    if (container_ && child != container_)
        container_->addChild(child, z, tag);
    else
        Node::addChild(child, z, tag);
}

void ScrollView::setViewSize(Size size) {
    viewSize_ = size;
    // The scroll view itself is the size of its window onto the content.
    Node::setContentSize(size);
}

void ScrollView::setContentSize(Size size) {
    if (container_) container_->setContentSize(size);
}

Vec2 ScrollView::contentOffset() const { return container_ ? container_->position() : Vec2{}; }

void ScrollView::setContentOffset(Vec2 offset) {
    // Not clamped here: only dragging enforces the limits, so a caller can place the content
    // outside them.
    if (container_) container_->setPosition(offset);
}

Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return {};
    Size content = container_->contentSize();
    // A view 300 wide over content 1000 wide at scale 1 gives -700. Content only 200 wide would
    // give 100, which min cuts to 0, so it stays put and the lower limit never exceeds the upper
    // one, as std::clamp needs.
    return {std::min(0.0f, viewSize_.width - content.width * container_->scaleX()),
            std::min(0.0f, viewSize_.height - content.height * container_->scaleY())};
}

Vec2 ScrollView::maxContainerOffset() const { return {0, 0}; }

Rect ScrollView::viewRectInWorld() const {
    return nodeToWorldTransform().applyToRect({0, 0, viewSize_.width, viewSize_.height});
}

void ScrollView::onEnter() {
    Layer::onEnter();
    if (!registered_) {
        // Not swallowing: the buttons inside see the same touch.
        Director::instance().touchDispatcher().addTargeted(this, 0, false);
        registered_ = true;
    }
}

void ScrollView::onExit() {
    if (registered_) {
        Director::instance().touchDispatcher().remove(static_cast<TargetedTouchReceiver*>(this));
        registered_ = false;
    }
    // No touchEnded arrives once the view is unregistered. A drag left open would make touchBegan
    // refuse every touch after the view enters again.
    dragging_ = false;
    trackedTouch_ = -1;
    Layer::onExit();
}

bool ScrollView::touchBegan(Touch* touch) {
    // A second finger is refused while the first is dragging.
    if (dragging_ || !isVisibleInTree()) return false;
    if (!viewRectInWorld().containsPoint(touch->location())) return false;
    dragging_ = true;
    trackedTouch_ = touch->id();
    return true;
}

void ScrollView::touchMoved(Touch* touch) {
    if (!dragging_ || touch->id() != trackedTouch_ || !container_) return;
    // Both points are converted to this node's space, where the container's position is measured.
    // In a view scaled by 2, a finger moving 10 world units shifts the content by 5, so it stays
    // under the finger.
    Vec2 delta = convertToNodeSpace(touch->location()) - convertToNodeSpace(touch->previousLocation());
    if (direction_ == Direction::Horizontal) delta.y = 0;
    if (direction_ == Direction::Vertical) delta.x = 0;
    Vec2 low = minContainerOffset(), high = maxContainerOffset();
    Vec2 offset = contentOffset() + delta;
    // Both axes are clamped even when the direction allows just one, so an offset set beyond the
    // limits snaps back on the first move.
    setContentOffset({std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)});
}

void ScrollView::touchEnded(Touch* touch) {
    // Another finger lifting must not end the drag.
    if (touch->id() != trackedTouch_) return;
    dragging_ = false;
    trackedTouch_ = -1;
}

void ScrollView::touchCancelled(Touch* touch) { touchEnded(touch); }

void ScrollView::visit() {
    if (!visible_) return;
    Renderer& renderer = Renderer::instance();
    if (!clipping_ || !renderer.hasTarget()) {
        Layer::visit();
        return;
    }
    // The clip is the view rectangle in this node's own space.
    Affine saved = renderer.currentTransform();
    // Set just for placing the clip. It is put back before Layer::visit, which applies this node's
    // transform itself and would otherwise apply it twice.
    renderer.setCurrentTransform(saved * nodeToParentTransform());
    renderer.pushClipRect({0, 0, viewSize_.width, viewSize_.height});
    renderer.setCurrentTransform(saved);
    Layer::visit();
    // Balances the push above, so that nodes drawn later are not cut to this view.
    renderer.popClip();
}

// The scroll offset is not added here, because it is the placement of the container, a child node.
void ScrollView::hashOwnDrawState(DrawStateHash& hash) const {
    hash.add(viewSize_.width);
    hash.add(viewSize_.height);
    hash.add(clipping_);
}

}  // namespace engine
