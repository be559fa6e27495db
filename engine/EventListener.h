#pragma once

#include "Layer.h"
#include "Ref.h"
#include "Touch.h"

#include <functional>
#include <set>

namespace engine {

class Node;

class EventListener : public Ref {
public:
    Node* getNode() const { return node_; }
    void setNode(Node* node) { node_ = node; }

protected:
    EventListener() = default;

private:
    Node* node_ = nullptr;
};

// Each finger separately: a listener that answers true to a touch's
// beginning gets its moves and its end (or its cancellation). A swallowing
// listener keeps the touches it takes from the listeners below it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create() { return autoreleased(new EventListenerTouchOneByOne()); }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    bool hasClaimed(int touchId) const { return claimed_.contains(touchId); }
    void claimTouch(int touchId) { claimed_.insert(touchId); }
    void releaseTouch(int touchId) { claimed_.erase(touchId); }
    

private:
    EventListenerTouchOneByOne() = default;
    bool swallow_ = false;
    std::set<int> claimed_;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create() { return autoreleased(new EventListenerKeyboard()); }

    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() = default;
};

} // namespace engine
