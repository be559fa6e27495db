#pragma once

#include "shell/ActivityScene.h"

#include "engine/RefList.h"

#include <array>
#include <cstddef>

// Level 11, fishing from a boat. Seven fish swim across the lake from right
// to left, again and again. While the up or down arrow is held the boat's
// net goes up or down; while left or right is held the scenery slides. A
// fish whose position comes inside the front half of the net is caught: it
// flops into the boat with a splash and green fireworks. Next shows once all
// seven lie in the boat.
//
// The layer's own touches do nothing: the level is played with the arrow
// buttons, whose call-back (the frame's `menuNextBack`) does nothing for
// them either. The arrows act through `update`, for as long as they are held.
class FishScene : public Activity<FishScene> {
public:
    static constexpr std::size_t kFishCount = 7;

    bool init() override;
    // Every frame: the held arrows move the net and the scenery by fixed
    // steps, then every fish in the net is caught.
    void update(float deltaTime) override;

protected:
    // The arrow that lowers the net, or raises it once it is at the bottom.
    const engine::Node* hintTarget() override;

private:
    // The bird's wing beat.
    void flapWingsUp();
    void flapWingsDown();

    void addLake();
    void addTrees();
    void addBubbles();
    void addArrowButtons();
    void addBoatWithNet();
    void addFish();
    void addWaterShimmer();
    void addClouds();
    void addBird();

    // The steps of every frame, in this order.
    void raiseNet();
    void lowerNet();
    void slideSceneryLeft();
    void slideSceneryRight();
    void catchFishInTheNet();
    void showNextWhenAllCaught();
    void stopPulsingOnceAnArrowIsHeld();

    void moveNet(float rise, double lineScaleChange);
    void slideScenery(float step);
    void catchFish(std::size_t index);

    engine::Sprite* background = nullptr;
    engine::Sprite* sky = nullptr;
    engine::RefList<engine::Sprite> trees;
    engine::ParticleSystem* bubbles = nullptr;
    engine::MenuItemImage* upButton = nullptr;
    engine::MenuItemImage* downButton = nullptr;
    engine::MenuItemImage* leftButton = nullptr;
    engine::MenuItemImage* rightButton = nullptr;
    engine::Sprite* boat = nullptr;
    // The rope from the boat's crane, hanging from its top end: it grows
    // and shrinks as the net goes down and up.
    engine::Sprite* netLine = nullptr;
    engine::Sprite* netBack = nullptr;
    // Only a fish inside this half's box is caught.
    engine::Sprite* netFront = nullptr;
    // Fish k+1 is fish[k]; a caught one moves into the boat.
    engine::RefList<engine::Sprite> fish;
    engine::Sprite* water = nullptr;
    engine::Sprite* cloud1 = nullptr;
    engine::Sprite* cloud2 = nullptr;
    engine::Sprite* cloud3 = nullptr;
    engine::Sprite* bird = nullptr;
    std::array<bool, kFishCount> caught{};
    bool allCaught = false;
    // Each catch lies in its own place in the boat, in the order caught.
    std::size_t catchesInTheBoat = 0;
    bool arrowPadUsed = false;
    // The star burst, the next and back buttons and the visible size are the frame's.
};
