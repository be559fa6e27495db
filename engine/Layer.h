#pragma once

#include "Node.h"

namespace engine {

enum class KeyCode : int {
    Unknown = 0,
    Back = 6,
    Menu = 15,
};

class Event;
class EventListenerKeyboard;

// A full-canvas node that a scene is built on. Its origin is the canvas's
// bottom-left corner.
class Layer : public Node {
public:
    static Layer* create();
    const char* typeName() const override { return "Layer"; }

    virtual bool init();
    // Key releases reach `onKeyReleased` while enabled.
    void setKeypadEnabled(bool enabled);
    virtual void onKeyReleased(KeyCode key, Event* event) {}

protected:
    Layer();

private:
    EventListenerKeyboard* keyboardListener_ = nullptr;
};

class Scene : public Node {
public:
    static Scene* create();
    const char* typeName() const override { return "Scene"; }
    // The class of the layer the scene was made for ("MainScene"), for the trace.
    std::string name() const;

protected:
    Scene();
};

} // namespace engine
