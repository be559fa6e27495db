#pragma once

#include "shell/ActivityScene.h"

#include <array>
#include <cstddef>

// Level 5, the bus service. The school bus stands in the yard with a flat
// tyre, six dirt patches and three dents. Three job buttons at the right
// edge open the jobs one after the other: the air pump turns its needle and
// the flat tyre is replaced; the pipe is dragged over the bus, spraying,
// until every patch has faded away; the hammer slides in and is dragged onto
// each dent, which it knocks out with three blows. Every finished job fires
// the fireworks and makes the next job's button pulse; after the last dent
// the next button leads on to the boarding.
class CarWashScene : public Activity<CarWashScene> {
public:
    static constexpr std::size_t kDirtCount = 6;
    static constexpr std::size_t kDentCount = 3;

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    // The piece or button the open step waits for.
    const engine::Node* hintTarget() override;

private:
    void addYard();
    void addBus();
    void addJobButtons();
    void addDirt();
    void addDents();
    void addTools();

    // The job buttons' call-back: starts the job of the button tapped.
    void menuHandleButton(engine::Ref* sender);

    // The air pump and the flat tyre.
    void startPumping();
    void replaceFlatTyre();
    void finishPumping();

    // The pipe washes the dirt off.
    void startShower();
    void grabPipe(engine::Vec2 location);
    // A new spray on the pipe, stopped until the pipe is grabbed.
    void ShowerParticle();
    void washWithPipe(engine::Vec2 location);
    void putPipeBack();
    void endShower();
    void stopShowerSound();
    void removeSpray();

    // The hammer knocks the dents out.
    void startDents();
    void unlockHammer();
    void grabHammer(engine::Vec2 location);
    void hammerDents(engine::Vec2 location);
    void knockOut(std::size_t dent);
    void putHammerBack();
    void endDents();

    // A finished job: the fireworks and the star sound.
    void celebrateJob();

    engine::Sprite* background = nullptr;
    engine::Sprite* sky = nullptr;
    engine::Sprite* bus = nullptr;
    engine::Sprite* flatTyre = nullptr;
    engine::Sprite* secondTyre = nullptr;
    // dirt1 to dirt6.
    std::array<engine::Sprite*, kDirtCount> dirt{};
    // dent1 to dent3.
    std::array<engine::Sprite*, kDentCount> dents{};
    engine::Sprite* airPump = nullptr;
    engine::Sprite* pumpPin = nullptr;
    engine::Sprite* waterPipe = nullptr;
    engine::Sprite* hammer = nullptr;
    engine::Sprite* cloud1 = nullptr;
    engine::Sprite* cloud2 = nullptr;
    engine::MenuItemImage* airButton = nullptr;
    engine::MenuItemImage* showerButton = nullptr;
    engine::MenuItemImage* dentButton = nullptr;
    // The star burst and the visible size are the frame's.
    engine::ParticleSystem* showerSpray = nullptr;
    // The next and back buttons are the frame's.

    bool showering = false;
    bool showerDone = false;
    // dirt1Clean to dirt6Clean: the patch is washed off.
    std::array<bool, kDirtCount> dirtClean{};
    bool hammerLocked = true;
    bool hammerHeld = false;
    bool dentStarted = false;
    bool hammerBusy = true;
    // dent1Fixed to dent3Fixed: the dent is knocked out.
    std::array<bool, kDentCount> dentFixed{};
    // The looping shower sound, while the pipe sprays.
    unsigned showerSoundId = 0;
};
