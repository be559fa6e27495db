#pragma once

#include "shell/ActivityScene.h"

// The title screen: a lively landscape with the bus, the children, the
// waving teacher, drifting clouds and a bird, and three buttons: play, rate
// us and more games. It starts the game's music.
class MainScene : public Activity<MainScene> {
public:
    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Play leads on as the finger goes down: where it leads is prepared
    // while the title shows.
    void onEnter() override;

private:
    void startMusic();
    void addCharacter();

    engine::Sprite* background = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* rateUsButton = nullptr;
    engine::Sprite* moreGamesButton = nullptr;
    engine::Sprite* bird = nullptr;
    engine::Sprite* title = nullptr;
};
