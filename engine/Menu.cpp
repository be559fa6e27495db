/*
 * Turns touches into button presses. The menu's listener hands it each touch; a touch that begins
 * on an item makes that item the pressed one, and moves and the lift are then judged against it
 * until the touch ends or is cancelled. The item swaps its two pictures and runs its call-backs
 * when the menu tells it to.
 */
#include "Menu.h"

#include "Director.h"
#include "EventDispatcher.h"
#include "EventListener.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     Callback callback)
{
    auto* item = new MenuItemImage();
    item->callback_ = std::move(callback);
    item->normal_ = Sprite::create(normalImage);
    item->selectedImage_ = Sprite::create(selectedImage);
    // The normal picture alone sets the item's size; showing the selected one does not change it.
    item->setContentSize(item->normal_->getContentSize());
    for (Sprite* picture : {item->normal_, item->selectedImage_}) {
        picture->setAnchorPoint({0, 0});
        item->addChild(picture);
    }
    item->selectedImage_->setVisible(false);
    return autoreleased(item);
}

std::string MenuItemImage::imageName() const
{
    return (selected_ ? selectedImage_ : normal_)->imageName();
}

void MenuItemImage::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (!enabled) {
        unselected();
    }
}

void MenuItemImage::selected()
{
    selected_ = true;
    normal_->setVisible(false);
    selectedImage_->setVisible(true);
}

void MenuItemImage::unselected()
{
    selected_ = false;
    normal_->setVisible(true);
    selectedImage_->setVisible(false);
}

void MenuItemImage::activate()
{
    if (enabled_ && callback_) {
        // The call-back may drop the last other reference to this item, and with it the function
        // being run; this one keeps both until it returns.
        RefPtr<Node> keep(this);
        callback_(this);
    }
}

void MenuItemImage::tellPressed(bool pressed)
{
    if (pressCallback_) {
        RefPtr<Node> keep(this);
        pressCallback_(pressed);
    }
}

Menu* Menu::create(std::initializer_list<MenuItemImage*> items) { return create(std::vector<MenuItemImage*>(items)); }

Menu* Menu::create(const std::vector<MenuItemImage*>& items)
{
    auto* menu = new Menu();
    menu->init();
    for (MenuItemImage* item : items) {
        menu->addChild(item);
    }
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The call-backs hold a bare pointer to the menu, so the listener must not fire once the menu
    // is gone.
    listener->onTouchBegan = [menu](Touch* touch, Event*) { return menu->onTouchBegan(touch); };
    listener->onTouchMoved = [menu](Touch* touch, Event*) { menu->onTouchMoved(touch); };
    listener->onTouchEnded = [menu](Touch* touch, Event*) { menu->onTouchEnded(touch); };
    listener->onTouchCancelled = [menu](Touch*, Event*) { menu->onTouchCancelled(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, menu);
    return autoreleased(menu);
}

bool Menu::isShown() const
{
    // Hiding a parent leaves the menu's own flag set, so the whole chain up to the root is asked.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

MenuItemImage* Menu::itemAt(Vec2 canvasPoint) const
{
    const Vec2 local = convertToNodeSpace(canvasPoint);
    const auto& children = getChildren();
    // Last child first: where two items overlap, the one added later gets the touch.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->getBoundingBox().containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch)
{
    // One press at a time: a second finger is refused while the first holds an item.
    if (pressed_ || !isShown()) {
        return false;
    }
    pressed_ = itemAt(touch->getLocation());
    if (!pressed_) {
        return false;
    }
    pressed_->selected();
    pressed_->tellPressed(true);
    return true;
}

void Menu::onTouchMoved(Touch* touch)
{
    if (!pressed_) {
        return;
    }
    const bool wasOn = pressed_->isSelected();
    // Also false when the pressed item was hidden or disabled during the press, since `itemAt`
    // skips such items.
    const bool isOn = itemAt(touch->getLocation()) == pressed_;
    if (isOn) {
        pressed_->selected();
    } else {
        pressed_->unselected();
    }
    // Told on crossings only: a finger that goes off, stays off and comes back gives one false and
    // one true.
    if (isOn != wasOn) {
        pressed_->tellPressed(isOn);
    }
}

void Menu::onTouchEnded(Touch* touch)
{
    MenuItemImage* item = pressed_;
    // Cleared before any call-back runs, so that the menu no longer points at an item the
    // call-back may remove.
    pressed_ = nullptr;
    if (!item) {
        return;
    }
    // Read before `unselected` clears it. If the finger had already left, false was told then and
    // is not told twice.
    const bool wasOn = item->isSelected();
    item->unselected();
    if (itemAt(touch->getLocation()) == item) {
        item->activate();
    } else if (wasOn) {
        item->tellPressed(false);
    }
}

void Menu::onTouchCancelled()
{
    if (!pressed_) {
        return;
    }
    MenuItemImage* item = pressed_;
    pressed_ = nullptr;
    const bool wasOn = item->isSelected();
    item->unselected();
    if (wasOn) {
        item->tellPressed(false);
    }
}

} // namespace engine
