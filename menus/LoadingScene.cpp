/*
 * Runs a countdown behind a filling bar, then follows the route that sceneNum selects. init asks
 * the host for a new advertisement and schedules changeTime, which on each tick moves the bar,
 * asks the host to show the advertisement and reads back whether it was closed. onEnter prepares
 * the same route that goToNextScene later follows, so sceneNum must be set before the scene is
 * entered.
 */
#include "LoadingScene.h"

#include "shell/HostBridge.h"
#include "shell/SceneAhead.h"
#include "shell/SceneChain.h"

#include "engine/BasicActions.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Sequence.h"

#include <string>

using namespace engine;

int LoadingScene::sceneNum = 1;
float LoadingScene::currentTime = 12.0f;

bool LoadingScene::init()
{
    if (!initFrame()) {
        return false;
    }
    interstitialClosed = false;
    host_bridge::host().requestNewInterstitial();

    background = Sprite::create("loading scene/bg/" + std::to_string(random(1, 6)) + ".png");
    background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(background, 0);

    title = Sprite::create("main/title.png");
    title->setPosition(477.47f, 347.95f);
    addChild(title, 0);
    title->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(0.5f, 1.0f), ScaleTo::create(0.5f, 0.95f)})));

    barBackground = Sprite::create("loading scene/bar/bgBar.png");
    barBackground->setPosition(visibleSize.width / 2, 131.31f);
    addChild(barBackground, 0);

    // The colour is drawn separately from the background.
    barFill = Sprite::create("loading scene/bar/" + std::to_string(random(1, 6)) + ".png");
    // Anchored at the middle of its left edge, so a growing x scale stretches the bar rightwards
    // from x 274.14 only.
    barFill->setAnchorPoint({0, 0.5f});
    barFill->setPosition(274.14f, 131.31f);
    barFill->setScaleX(0);
    addChild(barFill, 0);

    progress = 0;
    tickInterval = 0.01f;
    loadingDuration = 12.0f;
    // The countdown is static and keeps its value from the previous loading screen, so it has to
    // be refilled here.
    currentTime = loadingDuration;
    schedule(&LoadingScene::changeTime, tickInterval);

    setKeypadEnabled(true);
    return true;
}

// Counted in ticks, not in measured time: each tick takes exactly one
// interval off the countdown. In 32-bit floats that is 1200 ticks, the
// bar's last scale 0.9992; the 1201st tick leaves.
void LoadingScene::changeTime(float)
{
    // The scale is set before progress grows: the first tick draws 0, the second 0.01 / 12, about
    // 0.0008.
    if (currentTime >= 0) {
        barFill->setScaleX(progress);
        progress += tickInterval / loadingDuration;
        currentTime -= tickInterval;
        Host& host = host_bridge::host();
        host.showAdmobInterstitial();
        // The host's answer may be empty; the flag then keeps its last value.
        if (const auto closed = host.isInterstialClosed()) {
            interstitialClosed = *closed;
        }
        if (interstitialClosed) {
            // Unscheduled before leaving, so no later tick can follow the route a second time.
            unscheduleAllCallbacks();
            goToNextScene();
        }
    } else if (!interstitialClosed) {
        unscheduleAllCallbacks();
        goToNextScene();
    }
}

void LoadingScene::goToNextScene() { follow(routeAfterLoading(sceneNum)); }

bool LoadingScene::onTouchBegan(Touch*, Event*)
{
    Director::getInstance()->pause();
    return true;
}

void LoadingScene::onTouchEnded(Touch*, Event*) { Director::getInstance()->resume(); }

void LoadingScene::onTouchCancelled(Touch*, Event*) { Director::getInstance()->resume(); }

void LoadingScene::onEnter()
{
    Activity::onEnter();
    scene_ahead::prepare(routeAfterLoading(sceneNum));
}

void LoadingScene::onExit()
{
    Director::getInstance()->resume();
    Activity::onExit();
}
