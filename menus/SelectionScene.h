#pragma once

#include "engine/RefList.h"
#include "shell/ActivityScene.h"

#include <vector>

// The map of the day out: a number for each level along a path over the
// hills. A tap on a number starts that level.
class SelectionScene : public Activity<SelectionScene> {
public:
    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    void addSwayingTrees();
    void addLevelNumbers();

    engine::Sprite* background = nullptr;
    engine::Sprite* bird = nullptr;
    // levelNumbers[0] is number 1.
    std::vector<engine::Sprite*> levelNumbers;
    engine::RefList<engine::Sprite> swayingTrees;
};
