#include "CarWashScene.h"

#include "levels/common/Sounds.h"

#include "engine/BasicActions.h"
#include "engine/Sequence.h"

#include <algorithm>
#include <array>
#include <cstdint>

using namespace engine;

namespace {

// Where the level puts its tools.
constexpr Vec2 kHammerHome{150.25f, 206};
constexpr Vec2 kHammerOffCanvas{-50.25f, 206};
constexpr Vec2 kHammerExit{-50.03f, 207};
constexpr Vec2 kPipeRest{265.35f, -174};
// The pipe hangs below and left of the finger, its nozzle at the fingertip.
constexpr Vec2 kPipeBelowFinger{-50, -300};
// The nozzle end of the pipe's picture, in its own points: it stays within
// reach while the hose trails off the bottom of the canvas.
constexpr Rect kNozzle{300, 500, 140, 120};

constexpr std::array<Vec2, CarWashScene::kDirtCount> kDirtPlaces{{
    {103.1f, 257}, {194.37f, 342}, {283.94f, 272}, {448.73f, 283}, {521.41f, 176}, {341.41f, 137},
}};

struct Dent {
    const char* image;
    Vec2 place;
    // Where the hammer's grip stands while its head knocks the dent.
    Vec2 blowAt;
};

constexpr std::array<Dent, CarWashScene::kDentCount> kDents{{
    {"wash/dent/-.png", {256.06f, 129}, {186.03f, 114}},
    {"wash/dent/1.png", {433.52f, 129}, {362.65f, 127}},
    {"wash/dent/3.png", {274.65f, 361}, {213.92f, 341}},
}};

// The gauge needle turns for five seconds; the new tyre shows for one more.
constexpr float kPumpSeconds = 5;
constexpr float kNeedleDegrees = 70;
constexpr float kTyreShownSeconds = 1;

// Each move under the spray takes this much opacity off a patch.
constexpr float kWashPerMove = 7.3f;
// A patch under a tenth of its full opacity can no longer be seen on the
// bus: it counts as washed off, and fades out of itself.
constexpr float kUnseenOpacity = 255 / 10.0f;
constexpr float kWashedOffFadeSeconds = 0.5f;

constexpr const char* kGoodTyre = "wash/tire.png";

// Scale up to 1.1 and back over two seconds, for ever: this job is next.
Action* jobPulsing()
{
    return RepeatForever::create(Sequence::create({ScaleTo::create(1, 1.1f), ScaleTo::create(1, 1)}));
}

// A tapped job button stops pulsing and takes no more taps.
void lockAfterTap(MenuItemImage* button)
{
    button->setEnabled(false);
    button->stopAllActions();
    button->setScale(1);
}

} // namespace

bool CarWashScene::init()
{
    if (!initFrame()) {
        return false;
    }
    addYard();
    addBus();
    addJobButtons();
    addDirt();
    addDents();
    addTools();
    createNextBackMenu();
    createHiddenFirework();
    return true;
}

void CarWashScene::addYard()
{
    background = addSprite(this, "wash/bg.png", 2, {visibleSize.width / 2, visibleSize.height / 2});
    sky = addSprite(this, "wash/sky.png", 0, {visibleSize.width / 2, 368});
    // Between the sky and the yard, so that they pass behind the skyline.
    cloud1 = addSprite(this, "wash/cloud-1.png", 1, {782.54f, 578});
    cloud1->runAction(drifting(30, {-100, 588}, 30, {1000, 588}));
    cloud2 = addSprite(this, "wash/cloud-2.png", 1, {100.54f, 578});
    cloud2->runAction(drifting(40, {1100, 578}, 40, {-100, 578}));
}

void CarWashScene::addBus()
{
    bus = addSprite(this, "wash/car.png", 5, {334.65f, 229});
    flatTyre = addSprite(bus, "wash/1 tire.png", 6, {103.1f, 16});
    secondTyre = addSprite(bus, kGoodTyre, 6, {507.89f, 16});
}

void CarWashScene::addJobButtons()
{
    auto pressed = [this](Ref* sender) { menuHandleButton(sender); };
    airButton = MenuItemImage::create("wash/button/button for air.png", "wash/button/button for air.png", pressed);
    airButton->setPosition(906.34f, 372);
    airButton->runAction(jobPulsing());
    showerButton = MenuItemImage::create("wash/button/shower.png", "wash/button/shower.png", pressed);
    showerButton->setPosition(906.65f, 260);
    showerButton->setEnabled(false);
    dentButton = MenuItemImage::create("wash/button/button for dent.png", "wash/button/button for dent.png", pressed);
    dentButton->setPosition(906.96f, 144);
    dentButton->setEnabled(false);

    Menu* menu = Menu::create({airButton, showerButton, dentButton});
    menu->setPosition(0, 0);
    addChild(menu, 5);
}

void CarWashScene::addDirt()
{
    for (std::size_t k = 0; k < kDirtCount; ++k) {
        dirt[k] = addSprite(this, "wash/dirt-2.png", 7, kDirtPlaces[k]);
    }
}

void CarWashScene::addDents()
{
    for (std::size_t k = 0; k < kDentCount; ++k) {
        dents[k] = addSprite(this, kDents[k].image, 6, kDents[k].place);
    }
}

void CarWashScene::addTools()
{
    // Drawn with its hose going right; mirrored, the hose reaches the flat tyre.
    airPump = addSprite(this, "wash/tool/air pump.png", 10, {336.34f, 115});
    airPump->setFlippedX(true);
    airPump->setVisible(false);
    // Turns about its foot, in the middle of the gauge.
    pumpPin = addSprite(this, "wash/tool/pin.png", 11, {425.92f, 167});
    pumpPin->setAnchorPoint({0.5f, 0.15f});
    pumpPin->setVisible(false);
    waterPipe = addSprite(this, "wash/tool/ater pipe.png", 10, kPipeRest);
    waterPipe->setVisible(false);
    // Held at its grip; it waits left of the canvas until the dent job.
    hammer = addSprite(this, "wash/tool/hamer.png", 10, kHammerOffCanvas);
    hammer->setAnchorPoint({0.2f, 0.2f});
}

bool CarWashScene::onTouchBegan(Touch* touch, Event*)
{
    const Vec2 location = touchLocation(touch);
    grabPipe(location);
    grabHammer(location);
    return true;
}

void CarWashScene::onTouchMoved(Touch* touch, Event*)
{
    const Vec2 location = touchLocation(touch);
    washWithPipe(location);
    hammerDents(location);
}

void CarWashScene::onTouchEnded(Touch*, Event*)
{
    putPipeBack();
    endShower();
    putHammerBack();
    endDents();
}

void CarWashScene::menuHandleButton(Ref* sender)
{
    playTapSound();
    if (sender == airButton) {
        startPumping();
    } else if (sender == showerButton) {
        startShower();
    } else if (sender == dentButton) {
        startDents();
    }
}

void CarWashScene::startPumping()
{
    lockAfterTap(airButton);
    airPump->setVisible(true);
    pumpPin->setVisible(true);
    pumpPin->runAction(Sequence::create({RotateTo::create(kPumpSeconds, kNeedleDegrees),
                                         CallFunc::create(this, &CarWashScene::replaceFlatTyre),
                                         DelayTime::create(kTyreShownSeconds),
                                         CallFunc::create(this, &CarWashScene::finishPumping)}));
}

void CarWashScene::replaceFlatTyre() { changetexture(flatTyre, kGoodTyre); }

void CarWashScene::finishPumping()
{
    airPump->setVisible(false);
    pumpPin->setVisible(false);
    showerButton->setEnabled(true);
    celebrateJob();
    showerButton->runAction(jobPulsing());
}

void CarWashScene::startShower()
{
    lockAfterTap(showerButton);
    waterPipe->setVisible(true);
}

// A second finger on the pipe starts the spray and the sound afresh, so that
// there is only ever one of each to stop when the pipe goes back.
void CarWashScene::grabPipe(Vec2 location)
{
    if (!hitToTake(waterPipe, location) || showerDone || !waterPipe->isVisible()) {
        return;
    }
    playTapSound();
    stopShowerSound();
    showerSoundId = playEffect(kShowerSound, true);
    ShowerParticle();
    showerSpray->resetSystem();
    showering = true;
}

void CarWashScene::ShowerParticle()
{
    removeSpray();
    showerSpray = ParticleSystem::create("particals/showerParticle.plist");
    // Out of the nozzle, behind the pipe's picture.
    showerSpray->setPosition(430, 610);
    waterPipe->addChild(showerSpray, -3);
    showerSpray->setScaleX(0.8f);
    showerSpray->setRotation(290);
    showerSpray->stopSystem();
}

// Each move under the pipe takes a little off every patch it covers; a
// patch too faint to be seen is washed off for good.
void CarWashScene::washWithPipe(Vec2 location)
{
    if (!showering || showerDone) {
        return;
    }
    followFinger(waterPipe, location + kPipeBelowFinger, kNozzle);
    for (std::size_t k = 0; k < kDirtCount; ++k) {
        Sprite* patch = dirt[k];
        if (dirtClean[k] || !boxesOverlap(patch, waterPipe)) {
            continue;
        }
        if (patch->getOpacity() != 0) {
            const int washed = static_cast<int>(patch->getOpacity() - kWashPerMove);
            patch->setOpacity(static_cast<std::uint8_t>(std::max(washed, 0)));
        }
        if (patch->getOpacity() < kUnseenOpacity) {
            dirtClean[k] = true;
            patch->runAction(Sequence::create({FadeOut::create(kWashedOffFadeSeconds),
                                               CallFunc::create([patch = patch] { patch->setVisible(false); })}));
        }
    }
}

// Lifting the finger always stops the water, over the dirt or not; a patch
// half washed keeps what it has.
void CarWashScene::putPipeBack()
{
    if (!showering || showerDone) {
        return;
    }
    stopShowerSound();
    playEffect(kToolBackSound);
    showering = false;
    waterPipe->setPosition(kPipeRest);
    removeSpray();
}

void CarWashScene::endShower()
{
    const bool allClean = std::all_of(dirtClean.begin(), dirtClean.end(), [](bool clean) { return clean; });
    if (showerDone || !allClean || dentStarted) {
        return;
    }
    playEffect(kToolBackSound);
    showerDone = true;
    waterPipe->setVisible(false);
    dentButton->setEnabled(true);
    dentButton->runAction(jobPulsing());
    celebrateJob();
}

void CarWashScene::stopShowerSound()
{
    if (showerSoundId != 0) {
        stopEffect(showerSoundId);
        showerSoundId = 0;
    }
}

void CarWashScene::removeSpray()
{
    if (showerSpray) {
        showerSpray->removeFromParent();
        showerSpray = nullptr;
    }
}

void CarWashScene::startDents()
{
    lockAfterTap(dentButton);
    dentStarted = true;
    hammer->runAction(
        Sequence::create({MoveTo::create(2, kHammerHome), CallFunc::create(this, &CarWashScene::unlockHammer)}));
}

void CarWashScene::unlockHammer()
{
    hammerLocked = false;
    hammerBusy = false;
}

void CarWashScene::grabHammer(Vec2 location)
{
    if (hitToTake(hammer, location) && !hammerLocked && dentStarted) {
        playTapSound();
        hammerHeld = true;
    }
}

// At most one dent starts per move: the blows keep the hammer busy.
void CarWashScene::hammerDents(Vec2 location)
{
    if (!hammerHeld || hammerLocked) {
        return;
    }
    followFinger(hammer, location);
    for (std::size_t k = 0; k < kDentCount; ++k) {
        if (boxesOverlap(hammer, dents[k]) && !dentFixed[k] && !hammerBusy) {
            dentFixed[k] = true;
            hammerBusy = true;
            hammerLocked = true;
            knockOut(k);
        }
    }
}

// Three blows, each flattening the dent further, then the hammer goes home.
void CarWashScene::knockOut(std::size_t k)
{
    Sprite* dent = dents[k];
    auto blow = [this, dent](float scaleLeft) {
        return CallFunc::create([this, dent, scaleLeft] {
            dent->setScale(scaleLeft);
            playEffect(kHammerSound);
        });
    };
    hammer->runAction(Sequence::create({MoveTo::create(1, kDents[k].blowAt),
                                        RotateTo::create(0.1f, 20), blow(0.7f), RotateTo::create(0.5f, 0),
                                        RotateTo::create(0.1f, 20), blow(0.4f), RotateTo::create(0.5f, 0),
                                        RotateTo::create(0.1f, 20), blow(0), RotateTo::create(0.5f, 0),
                                        MoveTo::create(1, kHammerHome),
                                        CallFunc::create(this, &CarWashScene::unlockHammer)}));
}

// A finger lifted while the hammer knocks leaves it held: after the blows
// it follows the next move of any finger.
void CarWashScene::putHammerBack()
{
    if (!hammerHeld || hammerLocked) {
        return;
    }
    playEffect(kToolBackSound);
    hammerHeld = false;
    hammer->setPosition(kHammerHome);
}

void CarWashScene::endDents()
{
    const bool allFixed = std::all_of(dentFixed.begin(), dentFixed.end(), [](bool fixed) { return fixed; });
    if (!allFixed || hammerLocked) {
        return;
    }
    nextButton->setVisible(true);
    hammerLocked = true;
    hammer->runAction(MoveTo::create(1, kHammerExit));
    celebrateJob();
}

void CarWashScene::celebrateJob() { celebrate(kStarSound); }

// The job button that pulses, then the job's tool; nothing while the pump
// works, the hammer slides in or knocks.
const Node* CarWashScene::hintTarget()
{
    for (const MenuItemImage* button : {airButton, showerButton, dentButton}) {
        if (button->isEnabled()) {
            return button;
        }
    }
    if (waterPipe->isVisible() && !showerDone) {
        return waterPipe;
    }
    return dentStarted && !hammerLocked ? hammer : nullptr;
}