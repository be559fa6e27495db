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

protected:
    // The open step's tool, where the bathroom's own hand does not point already.
    const engine::Node* hintTarget() override;

    void leaveForward() override;

private:
    // The steps in the order the child takes them, the washbasin's then the
    // shower's. One is open at a time; none while the level plays an
    // animation between two of them. The towel step comes twice, before and
    // after the freshener.
    enum Step {
        noStep,
        brushStep,
        pasteStep,
        brushToMouthStep,
        brushingStep,
        glassToTapStep,
        tapOnStep,
        tapOffStep,
        glassToMouthStep,
        towelStep,
        freshenerStep,
        soapStep,
        rinseSoapStep,
        shampooStep,
        rinseShampooStep,
        dryStep,
    };
    // A shower step: its tool rubbed over its layer until the layer is done.
    struct ShowerStep;
    static const ShowerStep kShowerSteps[5];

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

    // Each step's rules and the call-back that opens the step after it.
    void pickUpBrush(engine::Vec2 location);
    void dragBrushToMouth(engine::Vec2 location);

    void pickUpToothPaste(engine::Vec2 location);
    void squeezePasteOnBrush(engine::Vec2 location);
    void activeToothBrush();

    void pickUpBrushWithPaste(engine::Vec2 location);
    void dragBrushWithPasteToMouth(engine::Vec2 location);
    void showToothBrush();

    void pickUpBrushAtTheTeeth(engine::Vec2 location);
    void scrubTeeth(engine::Vec2 location);
    void letGoOfBrushAndPaste();
    void endBrushing();
    void showGlass();

    void pickUpEmptyGlass(engine::Vec2 location);
    void dragGlassUnderTap(engine::Vec2 location);

    void turnTapOn(engine::Vec2 location);
    void stopWaterAnim();

    void turnTapOff(engine::Vec2 location);

    void pickUpFullGlass(engine::Vec2 location);
    void dragGlassToMouth(engine::Vec2 location);
    void hideGlass();

    void pickUpTowel(engine::Vec2 location);
    void rubFaceWithTowel(engine::Vec2 location);
    void endDryingFace();

    void pickUpFreshener(engine::Vec2 location);
    void dragFreshenerToMouth(engine::Vec2 location);
    void hideMouthFresh();

    // After drinking and after the spray: the face gurgles, then is wet.
    void gurgle();
    void stopFaceAnim();
    void showTowel();

    // The shower half, built in this scene by the first press of next.
    void createNextSceneItems();
    void ShowerParticle();
    void pickUpShowerTools(engine::Vec2 location);
    void rubInTheShower(engine::Vec2 location);
    void endShowerSteps();

    void pointHintHandAt(engine::Vec2 place);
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

    Step openStep = brushStep;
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
