#pragma once

#include "shell/ActivityScene.h"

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
    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The job buttons' call-back: starts the job of the button tapped.
    void menuHandleButton(engine::Ref* sender);
    // A new spray on the pipe, stopped until the pipe is grabbed.
    void ShowerParticle();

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

    // The jobs the buttons start.
    void startPumping();
    void startShower();
    void startDents();
    void replaceFlatTyre();
    void finishPumping();
    void unlockHammer();

    // Finger down, in this order.
    void grabPipe(engine::Vec2 location);
    void grabHammer(engine::Vec2 location);

    // Finger moves, in this order.
    void washWithPipe(engine::Vec2 location);
    void hammerDents(engine::Vec2 location);
    void knockOut(engine::Sprite* dent, engine::Vec2 blowPosition);

    // Finger up, in this order.
    void putPipeBack();
    void endShower();
    void putHammerBack();
    void endDents();

    // A finished job: the fireworks and the star sound.
    void celebrateJob();
    void stopShowerSound();
    void removeSpray();

    engine::Sprite* background = nullptr;
    engine::Sprite* sky = nullptr;
    engine::Sprite* bus = nullptr;
    engine::Sprite* flatTyre = nullptr;
    engine::Sprite* secondTyre = nullptr;
    engine::Sprite* dirt1 = nullptr;
    engine::Sprite* dirt2 = nullptr;
    engine::Sprite* dirt3 = nullptr;
    engine::Sprite* dirt4 = nullptr;
    engine::Sprite* dirt5 = nullptr;
    engine::Sprite* dirt6 = nullptr;
    engine::Sprite* dent1 = nullptr;
    engine::Sprite* dent2 = nullptr;
    engine::Sprite* dent3 = nullptr;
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
    bool dirt1Clean = false;
    bool dirt2Clean = false;
    bool dirt3Clean = false;
    bool dirt4Clean = false;
    bool dirt5Clean = false;
    bool dirt6Clean = false;
    bool hammerLocked = true;
    bool hammerHeld = false;
    bool dentStarted = false;
    bool hammerBusy = true;
    bool dent1Fixed = false;
    bool dent2Fixed = false;
    bool dent3Fixed = false;
    // The looping shower sound, while the pipe sprays.
    unsigned showerSoundId = 0;
};
