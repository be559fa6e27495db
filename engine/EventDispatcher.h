#pragma once

#include "EventListener.h"
#include "RefPtr.h"

#include <vector>

namespace engine {

class Node;
class Scene;

// Hands touches and keys to the listeners of the running scene. Touch
// listeners are asked topmost first: the node drawn last is asked first.
// Listeners of nodes that are not part of the running scene hear nothing.
class EventDispatcher {
public:
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    std::size_t listenerCount() const { return listeners_.size(); }

    void touchBegan(Scene* runningScene, Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled(Touch* touch);
    void keyReleased(KeyCode key);

private:
    template <class Call>
    void forEachClaimant(Touch* touch, Call call);

    std::vector<RefPtr<EventListener>> listeners_;
};

} // namespace engine
