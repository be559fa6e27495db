#pragma once

#include "Geometry.h"
#include "Ref.h"

namespace engine {

// One finger on the screen. View locations are canvas points measured from
// the top-left corner, as the screen reports them; `getLocation` gives
// canvas coordinates (origin bottom-left).
class Touch : public Ref {
public:
    static Touch* create(int id, Vec2 viewLocation) { return autoreleased(new Touch(id, viewLocation)); }

    int getID() const { return id_; }
    Vec2 getLocationInView() const { return location_; }
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    // How far the finger moved since the last event, in canvas coordinates.
    Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }

    void moveTo(Vec2 viewLocation)
    {
        previous_ = location_;
        location_ = viewLocation;
    }

private:
    Touch(int id, Vec2 viewLocation) : id_(id), location_(viewLocation), previous_(viewLocation) {}

    int id_;
    Vec2 location_, previous_;
};

// Passed with every touch and key; the game reads nothing from it.
class Event {
public:
    enum class Type { Touch, Keyboard };
    explicit Event(Type type) : type_(type) {}
    Type getType() const { return type_; }

private:
    Type type_;
};

} // namespace engine
