/*
 * Keeps listeners in the order they were added and passes touches and keys to those whose node is
 * running. touchBegan works out the drawing order afresh for each new touch, and a listener that
 * answers true claims the touch's id. Moves, ends and cancellations then follow that claim alone,
 * through forEachClaimant, whatever the drawing order has become. Call-backs run over copied
 * lists, so they may change listeners_.
 */
#include "EventDispatcher.h"

#include "Layer.h"
#include "Node.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

// The listener gets a bare pointer to the node, so removeEventListenersForTarget must be called
// before the node is destroyed.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    listener->setNode(node);
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    std::erase_if(listeners_, [listener](const RefPtr<EventListener>& l) { return l.get() == listener; });
}

void EventDispatcher::removeEventListenersForTarget(Node* node)
{
    for (const RefPtr<EventListener>& listener : listeners_) {
        if (listener->getNode() == node) {
            // Erasing alone would not do: a dispatch under way works on its own copy of the list,
            // and the null node is what makes it pass over this listener.
            listener->setNode(nullptr);
        }
    }
    std::erase_if(listeners_, [](const RefPtr<EventListener>& l) { return l->getNode() == nullptr; });
}

void EventDispatcher::touchBegan(Scene* runningScene, Touch* touch)
{
    if (!runningScene) {
        return;
    }
    std::unordered_map<Node*, int> drawingOrder;
    int position = 0;
    // Later drawn means a higher position. Nodes the walk does not reach get no entry, which keeps
    // their listeners out below.
    runningScene->walkInDrawingOrder([&](Node* node) { drawingOrder[node] = position++; });

    std::vector<std::pair<int, RefPtr<EventListenerTouchOneByOne>>> candidates;
    for (const RefPtr<EventListener>& listener : listeners_) {
        auto* touchListener = dynamic_cast<EventListenerTouchOneByOne*>(listener.get());
        Node* node = listener->getNode();
        if (!touchListener || !node || !node->isRunning()) {
            continue;
        }
        if (auto found = drawingOrder.find(node); found != drawingOrder.end()) {
            candidates.emplace_back(found->second, touchListener);
        }
    }
    // Topmost first; listeners of one node in the order they were added.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });

    Event event(Event::Type::Touch);
    for (auto& [order, listener] : candidates) {
        // Asked again although checked above, because an earlier listener's call-back may have
        // removed or stopped this node.
        if (!listener->getNode() || !listener->getNode()->isRunning() || !listener->onTouchBegan) {
            continue;
        }
        if (listener->onTouchBegan(touch, &event)) {
            // With nodes at positions 2, 5 and 9, the one at 9 is asked first. If it claims and
            // swallows, 5 and 2 are not asked; if it claims without swallowing, they are, so one
            // touch can have several claimants.
            listener->claimTouch(touch->getID());
            if (listener->isSwallowTouches()) {
                break;
            }
        }
    }
}

// Goes through the claimants in the order they were added, not topmost first. Claim and node are
// checked when a listener's turn comes, so one that loses either through an earlier call-back is
// passed over; call can rely on a node that is not null.
template <class Call>
void EventDispatcher::forEachClaimant(Touch* touch, Call call)
{
    // Copied: a call-back may add or remove listeners.
    const std::vector<RefPtr<EventListener>> listeners = listeners_;
    for (const RefPtr<EventListener>& listener : listeners) {
        auto* touchListener = dynamic_cast<EventListenerTouchOneByOne*>(listener.get());
        if (touchListener && touchListener->hasClaimed(touch->getID()) && touchListener->getNode()) {
            call(*touchListener);
        }
    }
}

void EventDispatcher::touchMoved(Touch* touch)
{
    Event event(Event::Type::Touch);
    forEachClaimant(touch, [&](EventListenerTouchOneByOne& listener) {
        if (listener.onTouchMoved && listener.getNode()->isRunning()) {
            listener.onTouchMoved(touch, &event);
        }
    });
}

void EventDispatcher::touchEnded(Touch* touch)
{
    Event event(Event::Type::Touch);
    forEachClaimant(touch, [&](EventListenerTouchOneByOne& listener) {
        // Given up before the call-back, and even if the node is stopped or has no call-back, so a
        // later touch with the same id starts unclaimed.
        listener.releaseTouch(touch->getID());
        if (listener.onTouchEnded && listener.getNode()->isRunning()) {
            listener.onTouchEnded(touch, &event);
        }
    });
}

void EventDispatcher::touchCancelled(Touch* touch)
{
    Event event(Event::Type::Touch);
    forEachClaimant(touch, [&](EventListenerTouchOneByOne& listener) {
        listener.releaseTouch(touch->getID());
        if (listener.onTouchCancelled && listener.getNode()->isRunning()) {
            listener.onTouchCancelled(touch, &event);
        }
    });
}

// Each keyboard listener on a running node hears the key, in the order added; there is no claiming
// or swallowing as with touches.
void EventDispatcher::keyReleased(KeyCode key)
{
    Event event(Event::Type::Keyboard);
    const std::vector<RefPtr<EventListener>> listeners = listeners_;
    for (const RefPtr<EventListener>& listener : listeners) {
        auto* keyboard = dynamic_cast<EventListenerKeyboard*>(listener.get());
        if (keyboard && keyboard->onKeyReleased && keyboard->getNode() && keyboard->getNode()->isRunning()) {
            keyboard->onKeyReleased(key, &event);
        }
    }
}

} // namespace engine
