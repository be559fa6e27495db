#pragma once

#include "support/GameTest.h"

#include "levels/morning/SpaScene.h"

#include "engine/ParticleSystem.h"

#include <functional>
#include <string>
#include <vector>

namespace spa_test {

using engine::Node;
using engine::Vec2;

inline constexpr const char* kSparkle = "sounds/sparkle.wav";
inline constexpr const char* kBrushingSound = "sounds/toothbrush.mp3";
inline constexpr const char* kGurglingSound = "sounds/gurgling.mp3";
inline constexpr const char* kShowerSound = "sounds/shower.mp3";
inline constexpr const char* kDoneLog = "brushhhh.....";

// The steps of the level in the order a child meets them; playing up to a
// step leaves it open, with nothing of it done yet.
enum class Step {
    Brush,
    Paste,
    PastedBrush,
    Brushing,
    EmptyGlass,
    TapOn,
    TapOff,
    FullGlass,
    Towel,
    Freshener,
    SecondTowel,
    FirstHalfDone,
    Soap,
    RinseSoap,
    Shampoo,
    RinseShampoo,
    Dry,
    ShowerDone,
};

// The bathroom level on its real pictures, played with touches at the
// places where its sprites are. Sprites are found by their pictures. All
// public, so that tables of cases can play and look too.
class SpaSceneTest : public testing_support::GameTest {
public:
    SpaSceneTest()
    {
        start(&SpaScene::createScene);
        harness->frames(1);
    }

    Node* pictureAtZ(const std::string& image, int z) const
    {
        return harness->find([&](Node* n) { return n->imageName() == image && n->getLocalZOrder() == z; });
    }

    Node* brush() const { return picture("Spa Scene/tooth paste/brush.png"); }
    Node* toothPaste() const { return picture("Spa Scene/tooth paste/tooth-paste.png"); }
    Node* glass() const { return picture("Spa Scene/tooth paste/glass.png"); }
    Node* mouthTarget() const { return pictureAtZ("Spa Scene/character/1.png", 2); }
    Node* brushInHand() const { return picture("Spa Scene/tooth paste/brush-2.png"); }
    Node* brushPaste() const { return picture("Spa Scene/tooth paste/paste-for-brush.png"); }
    Node* pasteTube() const { return picture("Spa Scene/tooth paste/tooth-paste-3.png"); }
    Node* closeUpWindow() const { return picture("Spa Scene/window.png"); }
    Node* teeth() const { return picture("Spa Scene/teeth.png"); }
    Node* bubble() const { return picture("Spa Scene/bubble.png"); }
    std::vector<Node*> germs() const
    {
        return {picture("Spa Scene/tooth paste/dirt-hair.png"), picture("Spa Scene/bacterias/1.png"),
                picture("Spa Scene/bacterias/2.png"), picture("Spa Scene/bacterias/3.png")};
    }
    Node* hintHand() const { return picture("Spa Scene/hand.png"); }
    Node* face() const { return picture("Spa Scene/character/face.png"); }
    Node* mouthClosed() const
    {
        return harness->find([&](Node* n) {
            return n->imageName() == "Spa Scene/character/1.png" && n->getParent() == face();
        });
    }
    Node* mouthOpen() const { return picture("Spa Scene/character/2.png"); }
    Node* faceWash() const { return sheetSprite("f"); }
    Node* waterGlass() const { return sheetSprite("w"); }
    Node* tap() const { return picture("Spa Scene/water animation/tap/tap.png"); }
    Node* handleOff() const { return picture("Spa Scene/water animation/tap/handle-1.png"); }
    Node* handleOn() const { return picture("Spa Scene/water animation/tap/handle-2.png"); }
    Node* tapWater() const { return sheetSprite("t"); }
    Node* rinseGlass() const { return sheetSprite("gl"); }
    Node* waterSplash() const { return picture("Spa Scene/water-splash.png"); }
    Node* towel() const { return pictureAtZ("Spa Scene/spa/towel.png", 7); }
    Node* freshenerBottle() const { return picture("Spa Scene/mouth fresh/bottle-2.png"); }
    Node* freshenerSpray() const { return sheetSprite("mf"); }
    engine::ParticleSystem* starBurst() const
    {
        return dynamic_cast<engine::ParticleSystem*>(picture("particals/cloth_stars.plist"));
    }

    Node* cubicle() const { return picture("Spa Scene/spa/bg.png"); }
    Node* soap() const { return picture("Spa Scene/spa/soap/soap.png"); }
    Node* soapLayer() const { return picture("Spa Scene/spa/soap/soap-layer.png"); }
    Node* shampoo() const { return picture("Spa Scene/spa/shampoo.png"); }
    Node* shampooLayer() const { return picture("Spa Scene/spa/shampoo-layer.png"); }
    Node* dropLayer() const { return picture("Spa Scene/spa/drop.png"); }
    Node* shower() const { return picture("Spa Scene/spa/shower.png"); }
    Node* showerTowel() const { return pictureAtZ("Spa Scene/spa/towel.png", 18); }
    engine::ParticleSystem* showerGlow() const
    {
        return dynamic_cast<engine::ParticleSystem*>(picture("particals/showerglow.plist"));
    }

    // Where the finger holding `tool` must be for its part `tip` to be at `target`.
    static Vec2 fingerFor(const Node* tool, const Node* tip, Vec2 target) { return target + (at(tool) - at(tip)); }

    // Each success fires the star burst, with the sparkle.
    void expectSuccesses(std::size_t count) const
    {
        EXPECT_EQ(played(kSparkle), count);
        EXPECT_TRUE(starBurst()->isActive());
    }

    void down(Vec2 p, int id = 0) { harness->down(id, p.x, p.y); }
    void dragTo(const Node* tool, Vec2 to, int steps = 10)
    {
        const Vec2 from = at(tool);
        harness->drag(from.x, from.y, to.x, to.y, steps);
    }
    // A finger goes down on `tool` and makes `moves` strokes that bring
    // `tip` back and forth over the middle of `target`; it stays down.
    void strokeWithoutLifting(const Node* tool, const Node* tip, const Node* target, int moves, int id = 0)
    {
        down(at(tool), id);
        harness->frames(1);
        strokes(tool, tip, target, moves, id);
    }
    void strokes(const Node* tool, const Node* tip, const Node* target, int moves, int id = 0)
    {
        for (int i = 0; i < moves; ++i) {
            move(fingerFor(tool, tip, centre(target) + Vec2(i % 2 ? 20.0f : -20.0f, 0)), id);
        }
    }
    void rub(const Node* tool, const Node* target, int moves)
    {
        strokeWithoutLifting(tool, tool, target, moves);
        up(at(tool));
    }

    void bringBrushToMouth() { dragTo(brush(), centre(mouthTarget())); }
    void squeezePaste()
    {
        dragTo(toothPaste(), at(brushPaste()));
        harness->seconds(1.1);
    }
    // The close-up opens, and the brush slides in over it.
    void bringPastedBrushToMouth()
    {
        dragTo(brushInHand(), fingerFor(brushInHand(), brushPaste(), centre(mouthTarget())));
        harness->seconds(2.1);
    }
    void brushTeeth(int moves)
    {
        strokeWithoutLifting(brushInHand(), brushPaste(), teeth(), moves);
        up(at(brushInHand()));
    }
    // The close-up closes, and the glass is shown.
    void finishBrushing()
    {
        brushTeeth(51);
        harness->seconds(1.8);
    }
    void putGlassUnderTap() { dragTo(waterGlass(), centre(tap())); }
    void runTap()
    {
        tapOn(handleOff());
        harness->seconds(3.1);
    }
    void turnTapOff() { tapOn(handleOn()); }
    // Drinking, gurgling and the splash, then the towel is shown.
    void drinkFromGlass()
    {
        dragTo(waterGlass(), at(mouthOpen()));
        harness->seconds(4.3);
    }
    void dryFace() { rub(towel(), waterSplash(), 51); }
    void sprayFreshener()
    {
        dragTo(freshenerBottle(), at(mouthOpen()));
        harness->seconds(4.3);
    }
    void pressNext() { tapOn(nextButton()); }

    // Plays on from the step reached so far.
    void playUpTo(Step step)
    {
        const std::vector<std::function<void()>> steps = {
            [&] { bringBrushToMouth(); },
            [&] { squeezePaste(); },
            [&] { bringPastedBrushToMouth(); },
            [&] { finishBrushing(); },
            [&] { putGlassUnderTap(); },
            [&] { runTap(); },
            [&] { turnTapOff(); },
            [&] { drinkFromGlass(); },
            [&] { dryFace(); },
            [&] { sprayFreshener(); },
            [&] { dryFace(); },
            [&] { pressNext(); },
            [&] { rub(soap(), soapLayer(), 51); },
            [&] { rub(shower(), soapLayer(), 51); },
            [&] { rub(shampoo(), shampooLayer(), 51); },
            [&] { rub(shower(), shampooLayer(), 51); },
            [&] { rub(showerTowel(), dropLayer(), 51); },
        };
        for (int s = static_cast<int>(reached); s < static_cast<int>(step); ++s) {
            steps[static_cast<std::size_t>(s)]();
        }
        reached = step;
    }
    // A test that plays a step by hand says where that left the level.
    void nowAt(Step step) { reached = step; }

private:
    Step reached = Step::Brush;
};

} // namespace spa_test
