#pragma once

#include "shell/ActivityScene.h"

#include <cstdint>

// Level 1, the bathroom. First the child brushes the character's teeth
// (brush, paste, scrubbing), rinses with a glass filled at the tap, dries the
// face with the towel, sprays the mouth freshener and dries the face again; a
// pulsing hand points at what to use next. The first press of next turns the
// same scene into the shower: soap, rinse, shampoo, rinse, dry. The second
// press goes on to the ironing.
//
// A tool's tag is its grab state: 0 free, 1 held, 2 brushing (the brush at
// the teeth only).
class SpaScene : public Activity<SpaScene> {
public:
    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // What each step's closing action calls, to open the next step.
    void activeToothBrush();
    void showToothBrush();
    void showGlass();
    void stopWaterAnim();
    void hideGlass();
    void stopFaceAnim();
    void showTowel();
    void hideMouthFresh();

    // The shower half, built in this scene by the first press of next.
    void createNextSceneItems();
    void ShowerParticle();

protected:
    // The open step's tool, where the bathroom's own hand does not point already.
    const engine::Node* hintTarget() override;

    void leaveForward() override;

private:
    void addBathroom();
    void addCharacter();
    void addGlassWithBrushAndPaste();
    void addFreshener();
    void addTapAndSink();
    void addTeethCloseUp();
    void addBrushAtTheMouth();
    void addHintHand();
    void addRinsing();
    void addTowelAndSpray();

    // Finger down, in this order.
    void pickUpBrush(engine::Vec2 location);
    void pickUpToothPaste(engine::Vec2 location);
    void pickUpBrushWithPaste(engine::Vec2 location);
    void pickUpBrushAtTheTeeth(engine::Vec2 location);
    void pickUpEmptyGlass(engine::Vec2 location);
    void turnTapOn(engine::Vec2 location);
    void turnTapOff(engine::Vec2 location);
    void pickUpFullGlass(engine::Vec2 location);
    void pickUpTowel(engine::Vec2 location);
    void pickUpFreshener(engine::Vec2 location);
    void pickUpShowerTools(engine::Vec2 location);

    // Finger moves, in this order.
    void dragBrushToMouth(engine::Vec2 location);
    void squeezePasteOnBrush(engine::Vec2 location);
    void dragBrushWithPasteToMouth(engine::Vec2 location);
    void scrubTeeth(engine::Vec2 location);
    void dragGlassUnderTap(engine::Vec2 location);
    void dragGlassToMouth(engine::Vec2 location);
    void rubFaceWithTowel(engine::Vec2 location);
    void dragFreshenerToMouth(engine::Vec2 location);
    void rubInTheShower(engine::Vec2 location);

    // Finger up, in this order.
    void letGoOfBrushAndPaste();
    void endBrushing();
    void endDryingFace();
    void endSoaping();
    void endRinsingSoap();
    void endShampooing();
    void endRinsingShampoo();
    void endDryingInTheShower();

    void pointHintHandAt(engine::Vec2 place);
    void gurgle();
    void grab(engine::Sprite* tool);
    void turnShowerOn();
    void putShowerBack();
    void rub(engine::Sprite* tool, engine::Sprite* layer, int opacityChange, engine::Vec2 location);

    engine::Sprite* background = nullptr;
    engine::Sprite* brush = nullptr;
    engine::Sprite* toothPaste = nullptr;
    engine::Sprite* freshenerBottle = nullptr;
    engine::Sprite* freshenerCap = nullptr;
    engine::Sprite* tap = nullptr;
    engine::Sprite* tapHandleOff = nullptr;
    engine::Sprite* tapHandleOn = nullptr;
    engine::Sprite* sink = nullptr;
    engine::Sprite* teeth = nullptr;
    engine::Sprite* dirt = nullptr;
    engine::Sprite* bacteria1 = nullptr;
    engine::Sprite* bacteria2 = nullptr;
    engine::Sprite* bacteria3 = nullptr;
    engine::Sprite* closeUpWindow = nullptr;
    // Never shown: its box is where the brush is brought to the mouth.
    engine::Sprite* mouthTarget = nullptr;
    engine::Sprite* brushInHand = nullptr;
    engine::Sprite* brushPaste = nullptr;
    engine::Sprite* pasteTube = nullptr;
    engine::Sprite* bubble = nullptr;
    engine::Sprite* hintHand = nullptr;
    engine::Sprite* mouthClosed = nullptr;
    engine::Sprite* mouthOpen = nullptr;
    engine::Sprite* waterGlass = nullptr;
    engine::Sprite* glass = nullptr;
    engine::Sprite* tapWater = nullptr;
    engine::Sprite* faceWash = nullptr;
    engine::Sprite* rinseGlass = nullptr;
    engine::Sprite* face = nullptr;
    engine::Sprite* waterSplash = nullptr;
    engine::Sprite* towel = nullptr;
    engine::Sprite* freshenerSpray = nullptr;
    // The next and back buttons are the frame's.

    // The shower half's; none of them exists before it is built.
    engine::Sprite* shampoo = nullptr;
    engine::Sprite* showerTowel = nullptr;
    engine::Sprite* soapBoxBack = nullptr;
    engine::Sprite* soapBoxFront = nullptr;
    engine::Sprite* soap = nullptr;
    engine::Sprite* soapLayer = nullptr;
    engine::Sprite* dropLayer = nullptr;
    engine::Sprite* shampooLayer = nullptr;
    engine::Sprite* shower = nullptr;
    bool soapStep = false;
    bool rinseSoapStep = false;
    bool shampooStep = false;
    bool rinseShampooStep = false;
    bool dryStep = false;

    bool pasteStep = false;
    bool brushToMouthStep = false;
    bool brushingStep = false;
    bool glassToTapStep = false;
    bool glassToMouthStep = false;
    bool tapOnStep = false;
    bool tapOffStep = false;
    bool towelStep = false;
    bool freshenerStep = false;
    // Face dryings done: the first opens the freshener, the second ends the half.
    std::int32_t towelCount = 0;
    // Presses of next: the first opens the shower, the second leaves.
    std::int32_t stage = 0;
    unsigned showerSoundId = 0;
    unsigned brushSoundId = 0;
    unsigned gurgleSoundId = 0;
    engine::ParticleSystem* showerGlow = nullptr;
    // The star burst and the visible size are the frame's.
};
