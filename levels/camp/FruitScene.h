#pragma once

#include "shell/ActivityScene.h"

#include "engine/RefList.h"

#include <array>

// Level 12, fruit picking. Beside an apple tree and a banana tree, five
// apples and five bananas fall from above the screen, each again after
// every miss, each at its own speed. The child drags the boy with his
// basket left and right; a fruit whose middle comes into the basket stays
// there, with a firework and the success star. Next shows once all ten lie
// in the basket; back goes through the loading screen to the fishing.
class FruitScene : public Activity<FruitScene> {
public:
    static constexpr std::size_t kFruitCount = 10;

    bool init() override;
    // Every frame: the fruits fall by their own steps, come back after a
    // miss and are caught by the basket.
    void update(float delta) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    // The boy, until all ten fruits are in his basket.
    const engine::Node* hintTarget() override;

private:
    void addOrchard();
    void addCharacter();
    void addHands();
    void addTrees();
    void addBasket();
    void addFruits();
    void lookAround();

    // Each frame, for each fruit, in this order.
    void fall(std::size_t fruit);
    void fallAgainAfterMiss(std::size_t fruit);
    void catchInBasket(std::size_t fruit);

    engine::Sprite* background = nullptr;
    engine::Sprite* character = nullptr;
    engine::Sprite* eyeBall = nullptr;
    engine::Sprite* eyeLens = nullptr;
    engine::Sprite* smile = nullptr;
    engine::Sprite* closedEyes = nullptr;
    engine::Sprite* hands = nullptr;
    engine::Sprite* appleTree = nullptr;
    engine::Sprite* bananaTree = nullptr;
    engine::Sprite* basketBack = nullptr;
    engine::Sprite* basketFront = nullptr;
    // Held here too, so that a fruit outlives its move into the basket.
    engine::RefList<engine::Sprite> fruits;
    std::array<bool, kFruitCount> caught{};
    // Set by a touch that began on the boy himself, until it ends.
    bool dragging = false;
    // The next and back buttons, the firework and the visible size are the frame's.
};
