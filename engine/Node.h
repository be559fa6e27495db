#pragma once

#include "Geometry.h"
#include "Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;

// An element of the scene graph. Positions are in the parent's space; the
// node's own space has its origin at the bottom-left of its content.
// Rotation is in degrees, clockwise. Opacity is the node's own: children
// are not faded with their parent. A hidden node hides its subtree but
// keeps its box.
class Node : public Ref {
public:
    static Node* create();

    // What a dump of the scene calls this node, and the picture it shows.
    virtual const char* typeName() const { return "Node"; }
    virtual std::string imageName() const { return {}; }

    // Children. A parent holds one reference to each child; children of
    // equal z are drawn in the order they were added.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    // Removing with clean-up also stops the child's actions, timers and
    // listeners; without, it can be added elsewhere and carry on.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // Moves this node under another parent, keeping it alive and its actions running.
    void reparent(Node* newParent, int localZOrder);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    Node* getParent() const { return parent_; }

    void setPosition(Vec2 position) { position_ = position; }
    void setPosition(float x, float y) { position_ = Vec2(x, y); }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size size) { contentSize_ = size; }
    Size getContentSize() const { return contentSize_; }

    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScale(float scaleX, float scaleY) { scaleX_ = scaleX; scaleY_ = scaleY; }
    void setScaleX(float scaleX) { scaleX_ = scaleX; }
    void setScaleY(float scaleY) { scaleY_ = scaleY; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }

    // The content rectangle through the node's transform, as an upright box
    // in the parent's space.
    Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;

    // Actions run while the node is part of the running scene.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    std::size_t getNumberOfRunningActions() const;

    // Per-frame `update` and repeating timers, also only while running.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float delta) {}
    template <class T>
    void schedule(void (T::*method)(float), float interval)
    {
        T* self = static_cast<T*>(this);
        scheduleTimer([self, method](float delta) { (self->*method)(delta); }, interval,
                      timerKey(reinterpret_cast<const void*>(&method), sizeof method));
    }
    void schedule(std::function<void(float)> callback, float interval, const std::string& key)
    {
        scheduleTimer(std::move(callback), interval, key);
    }
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();

    // Entering and leaving the running scene.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops the actions, timers and listeners of this node and its subtree.
    virtual void cleanup();

    // Draws the subtree: children below zero, the node itself, the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToCanvas);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToCanvas) {}
    // Calls `visitor` for each node of the subtree in drawing order, hidden ones too.
    void walkInDrawingOrder(const std::function<void(Node*)>& visitor);

protected:
    Node();
    ~Node() override;

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    void scheduleTimer(std::function<void(float)> callback, float interval, std::string key);
    static std::string timerKey(const void* method, std::size_t size);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool running_ = false;
    std::uint8_t opacity_ = 255;
    int tag_ = -1;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;
};

} // namespace engine
