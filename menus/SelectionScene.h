#pragma once

#include "engine/RefList.h"
#include "shell/ActivityScene.h"

#include <array>

// The map of the day out: thirteen numbers along a path over the hills. A
// tap on a number starts that level.
class SelectionScene : public Activity<SelectionScene> {
public:
    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    void addSwayingTrees();
    void addBird();
    void addLevelNumbers();

    engine::Sprite* background = nullptr;
    engine::Sprite* bird = nullptr;
    // levelNumbers[0] is number 1.
    std::array<engine::Sprite*, 13> levelNumbers{};
    engine::RefList<engine::Sprite> swayingTrees;
};
