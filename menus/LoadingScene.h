#pragma once

#include "shell/ActivityScene.h"

// A short wait with a filling bar, while the host shows its full-screen
// advertisement. It leaves when the host says the advertisement has been
// closed, or when its twelve-second countdown runs out, for the scene that
// `sceneNum` names.
class LoadingScene : public Activity<LoadingScene> {
public:
    // Where the loading screen leads: 1 the level map, 2 fishing, 3 the sing-along.
    static int sceneNum;
    // The countdown, in seconds; every loading screen starts it afresh.
    static float currentTime;

    bool init() override;
    void changeTime(float tickTime);
    void goToNextScene();

    // A finger down freezes everything; any finger lifted, or taken away by
    // the system, lets it go on.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    // What the screen leads to is prepared while it shows.
    void onEnter() override;
    // A finger that went down as the screen left is lifted in the next
    // scene, which never hears of it: leaving lets everything go on.
    void onExit() override;

private:
    engine::Sprite* background = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* barBackground = nullptr;
    engine::Sprite* barFill = nullptr;
    bool interstitialClosed = false;
    float progress = 0;
    float tickInterval = 0.01f;
    float loadingDuration = 12.0f;
};
