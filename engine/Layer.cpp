/*
 * Builds layers and scenes that take the director's visible size once, at construction, and hooks
 * a layer up to key releases through a keyboard listener.
 */
#include "Layer.h"

#include "Director.h"
#include "EventDispatcher.h"

#include "ClassName.h"

namespace engine {

Layer::Layer()
{
    setContentSize(Director::getInstance()->getVisibleSize());
}

Layer* Layer::create()
{
    auto* layer = new Layer();
    layer->init();
    return autoreleased(layer);
}

bool Layer::init() { return true; }

void Layer::setKeypadEnabled(bool enabled)
{
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // keyboardListener_ doubles as the on/off state, so repeating a call with the same value
    // neither adds a second listener nor removes one twice.
    if (enabled && !keyboardListener_) {
        keyboardListener_ = EventListenerKeyboard::create();
        // The closure holds a bare pointer to the layer, so it must not run once the layer is
        // gone.
        keyboardListener_->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
        dispatcher->addEventListenerWithSceneGraphPriority(keyboardListener_, this);
    } else if (!enabled && keyboardListener_) {
        dispatcher->removeEventListener(keyboardListener_);
        keyboardListener_ = nullptr;
    }
}

Scene::Scene()
{
    setContentSize(Director::getInstance()->getVisibleSize());
}

Scene* Scene::create() { return autoreleased(new Scene()); }

std::string Scene::name() const
{
    // Only the first child is looked at; a scene without children reports its own class.
    // Dereferencing makes typeid give the object's runtime class instead of Node.
    const Node* content = getChildren().empty() ? static_cast<const Node*>(this) : getChildren().front();
    return className(typeid(*content));
}

} // namespace engine
