/*
 * Keeps a tree of elements that are placed, entered, left and drawn through their parents. A
 * parent holds its children sorted by z order, then by arrival, and drawing relies on that order
 * instead of sorting again. Adding a child to a running parent enters it at once, and detaching a
 * running child exits it first, so the running flag follows the tree. Actions, timers and
 * listeners live in the director's managers under the node's address, so they must be gone before
 * the node is.
 */
#include "Node.h"

#include "Action.h"
#include "ActionManager.h"
#include "Director.h"
#include "EventDispatcher.h"
#include "RefPtr.h"
#include "Scheduler.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// One counter serves all parents. A child that is added again gets a new number and so goes last
// among its equals in z.
std::uint64_t nextOrderOfArrival = 0;

// A child's onEnter or onExit may add or remove siblings: the walk goes over
// the list as it was, and holds each child, so that one taken out and let go
// meanwhile is still there to be asked whether it is in the list.
std::vector<RefPtr<Node>> held(const std::vector<Node*>& children) { return {children.begin(), children.end()}; }
} // namespace

Node* Node::create()
{
    auto* node = new Node();
    node->autorelease();
    return node;
}

Node::Node() = default;

Node::~Node()
{
    assert(!running_);
    // A node that is destroyed without a clean-up still leaves nothing behind.
    if (Director* director = Director::getInstanceIfAny()) {
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getScheduler()->unscheduleAll(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    // A child held elsewhere lives on, so its parent pointer is cleared before the release;
    // otherwise it would point at freed memory.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::addChild(Node* child) { addChild(child, child->localZOrder_); }

void Node::addChild(Node* child, int localZOrder, int tag)
{
    child->tag_ = tag;
    addChild(child, localZOrder);
}

// A child that already has a parent is left where it is; reparent moves one. The parent pointer
// and the place in the list are set before onEnter, which may look at them.
void Node::addChild(Node* child, int localZOrder)
{
    assert(child && child != this);
    if (!child || child->parent_) {
        return;
    }
    child->retain();
    child->parent_ = this;
    child->orderOfArrival_ = ++nextOrderOfArrival;
    insertChild(child, localZOrder);
    if (running_) {
        child->onEnter();
    }
}

// Goes in after the last sibling that does not sort behind it: among siblings of z 0, 0 and 5, a
// new child of z 0 lands at index 2. The z is stored first because the comparison reads it from
// the child.
void Node::insertChild(Node* child, int localZOrder)
{
    child->localZOrder_ = localZOrder;
    auto place = std::upper_bound(children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
        return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                                  : a->orderOfArrival_ < b->orderOfArrival_;
    });
    children_.insert(place, child);
}

// Takes the node out and puts it back so that the list stays sorted. The arrival number is kept:
// the first child added, raised to 5, lands before later arrivals already at 5.
void Node::setLocalZOrder(int localZOrder)
{
    if (!parent_) {
        localZOrder_ = localZOrder;
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_->insertChild(this, localZOrder);
}

void Node::detachChild(Node* child, bool cleanup)
{
    auto found = std::find(children_.begin(), children_.end(), child);
    if (found == children_.end()) {
        return;
    }
    if (child->running_) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    children_.erase(found);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) { detachChild(child, cleanup); }

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_) {
        parent_->detachChild(this, cleanup);
    }
}

// The extra reference keeps the node alive while neither parent holds it. A running node still
// goes through onExit, and through onEnter if the new parent is running.
void Node::reparent(Node* newParent, int localZOrder)
{
    retain();
    removeFromParentAndCleanup(false);
    newParent->addChild(this, localZOrder);
    release();
}

// Searches direct children only, in list order. Tags start at -1, so asking for -1 finds the first
// untagged child.
Node* Node::getChildByTag(int tag) const
{
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

AffineTransform Node::getNodeToParentTransform() const
{
    // Clockwise rotation in a y-up space.
    const double radians = rotation_ * std::numbers::pi / 180.0;
    const float cosine = static_cast<float>(std::cos(radians));
    const float sine = static_cast<float>(std::sin(radians));
    const float a = cosine * scaleX_, b = -sine * scaleX_;
    const float c = sine * scaleY_, d = cosine * scaleY_;
    const Vec2 anchorInPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    // The offset makes the anchor land on position_. For an unrotated 100 x 50 node anchored at
    // its centre with scale 2, the anchor is (50, 25), and the origin falls 100 left of and 50
    // below position_.
    return {a, b, c, d, position_.x - (a * anchorInPoints.x + c * anchorInPoints.y),
            position_.y - (b * anchorInPoints.x + d * anchorInPoints.y)};
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform transform = getNodeToParentTransform();
    for (const Node* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        transform = ancestor->getNodeToParentTransform() * transform;
    }
    return transform;
}

Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const
{
    return getNodeToWorldTransform().inverse().apply(worldPoint);
}

Action* Node::runAction(Action* action)
{
    Director::getInstance()->getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }

std::size_t Node::getNumberOfRunningActions() const
{
    return Director::getInstance()->getActionManager()->numberOfActions(this);
}

void Node::scheduleUpdate() { Director::getInstance()->getScheduler()->scheduleUpdate(this); }

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::scheduleTimer(std::function<void(float)> callback, float interval, std::string key)
{
    Director::getInstance()->getScheduler()->schedule(this, std::move(key), std::move(callback), interval);
}

// The bytes of the member pointer are the key, so the same method gives the same key again. The
// size is needed because those bytes may include zeros.
std::string Node::timerKey(const void* method, std::size_t size)
{
    return std::string(static_cast<const char*>(method), size);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(this, key); }

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAll(this); }

// The flag is set first so that addChild enters a child added during the walk. The test in the
// loop skips children already entered or moved elsewhere meanwhile.
void Node::onEnter()
{
    running_ = true;
    for (const RefPtr<Node>& child : held(children_)) {
        if (!child->running_ && child->parent_ == this) {
            child->onEnter();
        }
    }
}

void Node::onExit()
{
    for (const RefPtr<Node>& child : held(children_)) {
        if (child->running_ && child->parent_ == this) {
            child->onExit();
        }
    }
    running_ = false;
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    for (Node* child : children_) {
        child->cleanup();
    }
}

// The second loop goes on from the index where the first stopped. With children of z -2, 0 and 3,
// one is drawn, then the node, then the other two.
void Node::visit(Renderer& renderer, const AffineTransform& parentToCanvas)
{
    if (!visible_) {
        return;
    }
    const AffineTransform toCanvas = parentToCanvas * getNodeToParentTransform();
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(renderer, toCanvas);
    }
    draw(renderer, toCanvas);
    for (; i < children_.size(); ++i) {
        children_[i]->visit(renderer, toCanvas);
    }
}

void Node::walkInDrawingOrder(const std::function<void(Node*)>& visitor)
{
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->walkInDrawingOrder(visitor);
    }
    visitor(this);
    for (; i < children_.size(); ++i) {
        children_[i]->walkInDrawingOrder(visitor);
    }
}

} // namespace engine
