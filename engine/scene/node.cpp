/*
 * Keeps a tree of reference-counted nodes, turns each node's placement into an affine matrix, and
 * walks the tree to start, stop, draw or hash it. A parent holds one reference to each child and
 * keeps its children in drawing order, which the draw walk depends on. Entering the running scene
 * resumes a node's timers and actions, leaving it pauses them, and cleanup cancels them. Those
 * timers and actions live in the director's scheduler and action manager, keyed by the node's
 * address, and are looked up only once the node has handed one over.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/action.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/render/renderer.h"
#include "engine/scene/draw_state.h"

namespace engine {

Node::Node() = default;

Node* Node::create() {
    Node* node = new Node();
    node->init();
    node->autorelease();
    return node;
}

bool Node::init() { return true; }

Node::~Node() {
    for (Node* child : children_) {
        // A child that someone else still retains outlives this node, so its parent link is
        // cleared before the release.
        child->parent_ = nullptr;
        child->release();
    }
    // A node that dies without cleanup (never added, or released by its last
    // owner) must not leave timers or actions pointing at it.
    if (handedToDirector_) {
        Director::instance().actionManager().removeAllActionsFromTarget(this);
        Director::instance().scheduler().unscheduleAllForTarget(this);
    }
}

// ---- hierarchy ----

void Node::addChild(Node* child) {
    if (child) addChild(child, child->zOrder_, child->tag_);
}

void Node::addChild(Node* child, int z) {
    if (child) addChild(child, z, child->tag_);
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child || child == this) return;
    if (child->parent_) {
        log("addChild: the node already has a parent");
        return;
    }
    child->retain();
    child->parent_ = this;
    // The z must be set before insertChild, whose search reads it to find the slot.
    child->zOrder_ = z;
    child->tag_ = tag;
    insertChild(child);
    // Entering comes last, so the child's onEnter already sees its parent, z, tag and place in the
    // list.
    if (running_) child->onEnter();
}

// Children stay sorted by z, equal z in arrival order: after every sibling
// whose z is not greater.
void Node::insertChild(Node* child) {
    child->arrival_ = nextArrival_++;
    // With siblings at z -1, 0, 0 and 2, a new child at z 0 goes in at index 3, just before the 2.
    auto at = std::upper_bound(children_.begin(), children_.end(), child->zOrder_,
                               [](int z, const Node* other) { return z < other->zOrder_; });
    children_.insert(at, child);
}

void Node::sortChildrenIfNeeded() {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* x, const Node* y) {
        return x->zOrder_ != y->zOrder_ ? x->zOrder_ < y->zOrder_ : x->arrival_ < y->arrival_;
    });
    childrenDirty_ = false;
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    // A reordered child counts as the newest arrival at its new z.
    child->zOrder_ = z;
    child->arrival_ = nextArrival_++;
    childrenDirty_ = true;
    sortChildrenIfNeeded();
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    auto found = std::find(children_.begin(), children_.end(), child);
    if (found == children_.end()) return;
    // Exit runs before cleanup, and both run while the child is still linked to this parent and
    // retained by it.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit or cleanup may have changed the list.
    found = std::find(children_.begin(), children_.end(), child);
    // If a nested call has already taken the child out, its reference is gone too, and going on
    // would release it twice.
    if (found == children_.end()) return;
    children_.erase(found);
    child->parent_ = nullptr;
    // The release comes last because it may destroy the child.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = childByTag(tag)) removeChild(child, cleanup);
}

// Looks at direct children only; where several share a tag, the first in drawing order wins.
Node* Node::childByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

// ---- placement ----

void Node::setPosition(Vec2 position) { position_ = position; }
void Node::setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
void Node::setIgnoresAnchorForPosition(bool ignore) { ignoreAnchor_ = ignore; }
// Goes through the two-value overload, so a subclass that overrides that one sees uniform scales
// as well.
void Node::setScale(float scale) { setScale(scale, scale); }
void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}
void Node::setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
void Node::setRotation(float degrees) { rotation_ = degrees; }
void Node::setContentSize(Size size) { contentSize_ = size; }

Affine Node::nodeToParentTransform() const {
    double cosine = 1, sine = 0;
    // An unturned node keeps an exact cosine of 1 and sine of 0 and skips the trigonometry.
    if (rotation_ != 0) {
        double radians = rotation_ * std::numbers::pi / 180.0;
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    // Scale, then rotate clockwise (y points up), about the anchor.
    Affine m{scaleX_ * cosine, -scaleX_ * sine, scaleY_ * sine, scaleY_ * cosine, 0, 0};
    double ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    double px = position_.x, py = position_.y;
    // Moving the target point by the anchor offset puts the lower-left corner at the position when
    // scale is 1 and rotation 0, while the anchor stays the fixed point of both.
    if (ignoreAnchor_) {
        px += ax;
        py += ay;
    }
    // The translation is chosen so that the anchor lands on (px, py). For a 100 by 50 node at
    // (200, 100), anchor (0.5, 0.5), scale 2, no rotation: ax is 50 and ay 25, so tx = 200 - 100 =
    // 100 and ty = 100 - 50 = 50, and the centre maps back to (200, 100).
    m.tx = px - (m.a * ax + m.c * ay);
    m.ty = py - (m.b * ax + m.d * ay);
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    // Each ancestor multiplies from the left, so a point goes through the node's own transform
    // first and the root's last. Nothing is cached; every call walks up to the root.
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
    return m;
}

Affine Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// ---- life cycle ----

void Node::onEnter() {
    // Set before the children enter: a child added from a sibling's onEnter isn't in the copied
    // list, and addChild enters it only because this flag is already true.
    running_ = true;
    if (handedToDirector_) {
        Director::instance().scheduler().resumeTarget(this);
        Director::instance().actionManager().resumeTarget(this);
    }
    // Copied: a child's onEnter may add or remove siblings.
    std::vector<Node*> entering = children_;
    // The extra reference keeps a child alive if a sibling's onEnter removes it before its turn.
    for (Node* child : entering) child->retain();
    for (Node* child : entering) {
        // Skips children that were removed meanwhile and those that have already entered.
        if (child->parent_ == this && !child->running_) child->onEnter();
        child->release();
    }
}

void Node::onExit() {
    // Cleared first, so a child added during the exit isn't entered, and an action or timer
    // started then begins paused.
    running_ = false;
    if (handedToDirector_) {
        Director::instance().scheduler().pauseTarget(this);
        Director::instance().actionManager().pauseTarget(this);
    }
    std::vector<Node*> leaving = children_;
    for (Node* child : leaving) child->retain();
    for (Node* child : leaving) {
        if (child->parent_ == this && child->running_) child->onExit();
        child->release();
    }
}

void Node::cleanup() {
    // Works on the whole subtree whether or not it is running, and leaves the children attached.
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node*> children = children_;
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        child->cleanup();
        child->release();
    }
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // Never goes back to false, even when everything is stopped, so the destructor still checks
    // with the director. Nodes that never ran an action or timer skip those lookups.
    handedToDirector_ = true;
    // Off the running scene the action waits, paused, until onEnter.
    Director::instance().actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    if (handedToDirector_) Director::instance().actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (handedToDirector_ && action) Director::instance().actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (handedToDirector_) Director::instance().actionManager().removeActionByTag(tag, this);
}

Action* Node::actionByTag(int tag) const {
    if (!handedToDirector_) return nullptr;
    return Director::instance().actionManager().actionByTag(tag, const_cast<Node*>(this));
}

unsigned Node::runningActionCount() const {
    if (!handedToDirector_) return 0;
    return Director::instance().actionManager().runningActionCount(const_cast<Node*>(this));
}

// ---- timers ----

void Node::scheduleCallback(TimerCallback callback, float interval, unsigned repeat, float delay) {
    // Timers are keyed by the node itself, whichever base of a screen class holds it,
    // so pausing, unscheduling and cleanup (all keyed by `this`) find them.
    callback.target = this;
    callback.owner = this;
    handedToDirector_ = true;
    // Like an action, a timer scheduled off the running scene starts paused and is resumed by
    // onEnter.
    Director::instance().scheduler().schedule(std::move(callback), interval, repeat, delay, !running_);
}

void Node::unscheduleKey(const CallbackKey& key) {
    if (handedToDirector_) Director::instance().scheduler().unschedule(this, key);
}

bool Node::isKeyScheduled(const CallbackKey& key) const {
    return handedToDirector_ && Director::instance().scheduler().isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
    if (handedToDirector_) Director::instance().scheduler().unscheduleAllForTarget(this);
}

// ---- drawing ----

void Node::visit() {
    if (!visible_) return;
    Renderer& renderer = Renderer::instance();
    if (!renderer.hasTarget()) return;
    Affine saved = renderer.currentTransform();
    // The node's own transform applies first, then the one inherited from the parent's visit, so
    // children find this product as their current transform.
    renderer.setCurrentTransform(saved * nodeToParentTransform());
    // Negative z under this node's own picture, the rest over it.
    std::size_t i = 0;
    // The list is sorted by z, so the negative ones come first and the second loop can carry on
    // from the same index. With z -2, -1, 0 and 3, two children are drawn before draw() and two
    // after.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit();
    // Only this node's own draw() runs under its name; the previous owner is back in place before
    // the remaining children are visited.
    const void* outer = renderer.swapDrawOwner(this);
    draw();
    renderer.swapDrawOwner(outer);
    for (; i < children_.size(); ++i) children_[i]->visit();
    // Restored so that the next sibling starts from the parent's transform, not this node's.
    renderer.setCurrentTransform(saved);
}

void Node::draw() {}

void Node::hashDrawState(DrawStateHash& hash) const {
    hash.add(visible_);
    if (!visible_) return;
    for (float value : {position_.x, position_.y, anchor_.x, anchor_.y, scaleX_, scaleY_, rotation_,
                        contentSize_.width, contentSize_.height})
        hash.add(value);
    hash.add(ignoreAnchor_);
    hash.add(opacity_);
    for (uint8_t channel : {color_.r, color_.g, color_.b}) hash.add(channel);
    // Subclass state goes in before the children, at a fixed place in the sequence.
    hashOwnDrawState(hash);
    // Drawing order is by z, then by arrival.
    hash.add(children_.size());
    for (const Node* child : children_) {
        hash.add(child->zOrder_);
        // Arrival numbers grow with every insert or reorder, so taking a child out and adding it
        // again changes the hash even if the picture looks the same. That costs one extra frame at
        // most and doesn't hide a change.
        hash.add(child->arrival_);
        child->hashDrawState(hash);
    }
}

}  // namespace engine
