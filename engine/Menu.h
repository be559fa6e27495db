#pragma once

#include "Layer.h"
#include "Sprite.h"
#include "Touch.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

class EventListenerTouchOneByOne;

// A button made of two pictures: the normal one, and the selected one
// shown while a finger presses it. Its call-back runs when the finger is
// lifted inside it.
class MenuItemImage : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage, Callback callback);

    // Told true when a finger comes down on the item or back onto it, and
    // false when it leaves without a lift there (moved off, lifted
    // elsewhere or cancelled): a tap lasts long enough to get ready for
    // what the item does.
    using PressCallback = std::function<void(bool pressed)>;
    void setPressCallback(PressCallback callback) { pressCallback_ = std::move(callback); }

    const char* typeName() const override { return "MenuItem"; }
    std::string imageName() const override;

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void selected();
    void unselected();
    bool isSelected() const { return selected_; }
    void activate();

private:
    friend class Menu;
    void tellPressed(bool pressed);

    MenuItemImage() { setAnchorPoint({0.5f, 0.5f}); }

    Sprite* normal_ = nullptr;
    Sprite* selectedImage_ = nullptr;
    Callback callback_;
    PressCallback pressCallback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// Holds menu items and takes the touches that land on them before any
// listener below it. A hidden or disabled item never takes a touch.
class Menu : public Layer {
public:
    static Menu* create(std::initializer_list<MenuItemImage*> items);
    static Menu* create(const std::vector<MenuItemImage*>& items);
    const char* typeName() const override { return "Menu"; }

private:
    Menu() = default;
    MenuItemImage* itemAt(Vec2 canvasPoint) const;
    bool isShown() const;

    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled();

    MenuItemImage* pressed_ = nullptr;
};

} // namespace engine
