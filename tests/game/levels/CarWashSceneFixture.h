#pragma once

#include "support/GameTest.h"

#include "levels/bus/CarWashScene.h"

#include "engine/Menu.h"
#include "engine/ParticleSystem.h"

#include <string>
#include <vector>

namespace carwash_test {

using engine::Node;
using engine::Vec2;

inline constexpr const char* kShowerSound = "sounds/shower.mp3";
inline constexpr const char* kToolBackSound = "sounds/tool_back_to_place.mp3";
inline constexpr const char* kStarSound = "sounds/star02.mp3";
inline constexpr const char* kHammerSound = "sounds/hammer.mp3";
inline constexpr const char* kSpray = "particals/showerParticle.plist";

inline constexpr Vec2 kPipeRest{265.35f, -174};
inline constexpr Vec2 kHammerHome{150.25f, 206};
// The finger holds the pipe 50 right of and 300 above its middle.
inline constexpr Vec2 kGripAbovePipe{50, 300};
// With the finger here the pipe covers every patch; with it at the second,
// only the lowest patch (the sixth).
inline constexpr Vec2 kOverEveryPatch{300, 360};
inline constexpr Vec2 kOverLowestPatchOnly{150, 120};
// The middle of the hammer's striking face, in its own picture's points.
inline constexpr Vec2 kStrikingFace{81, 62};

// The bus service level on its real pictures, played with touches at the
// places where its sprites are. Sprites are found by their pictures. All
// public, so that tables of cases can play and look too.
class CarWashSceneTest : public testing_support::GameTest {
public:
    CarWashSceneTest()
    {
        start(&CarWashScene::createScene);
        harness->frames(1);
    }

    // The level's own children showing that picture, in the order it made them.
    std::vector<Node*> pictures(const std::string& image) const
    {
        std::vector<Node*> found;
        for (Node* child : layer<CarWashScene>()->getChildren()) {
            if (child->imageName() == image) {
                found.push_back(child);
            }
        }
        return found;
    }
    engine::MenuItemImage* menuItem(const std::string& image) const
    {
        return dynamic_cast<engine::MenuItemImage*>(harness->find(
            [&](Node* n) { return std::string(n->typeName()) == "MenuItem" && n->imageName() == image; }));
    }

    engine::MenuItemImage* airButton() const { return menuItem("wash/button/button for air.png"); }
    engine::MenuItemImage* showerButton() const { return menuItem("wash/button/shower.png"); }
    engine::MenuItemImage* dentButton() const { return menuItem("wash/button/button for dent.png"); }
    Node* bus() const { return picture("wash/car.png"); }
    // The tyre in the flat one's place, whatever picture it shows now.
    Node* frontTyre() const { return bus()->getChildren().at(0); }
    Node* airPump() const { return picture("wash/tool/air pump.png"); }
    Node* pumpPin() const { return picture("wash/tool/pin.png"); }
    Node* waterPipe() const { return picture("wash/tool/ater pipe.png"); }
    Node* hammer() const { return picture("wash/tool/hamer.png"); }
    std::vector<Node*> dirt() const { return pictures("wash/dirt-2.png"); }
    std::vector<Node*> dents() const
    {
        return {picture("wash/dent/-.png"), picture("wash/dent/1.png"), picture("wash/dent/3.png")};
    }
    std::vector<Node*> sprays() const
    {
        std::vector<Node*> found;
        for (Node* child : waterPipe()->getChildren()) {
            if (child->imageName() == kSpray) {
                found.push_back(child);
            }
        }
        return found;
    }
    engine::ParticleSystem* spray() const
    {
        const std::vector<Node*> all = sprays();
        return all.empty() ? nullptr : dynamic_cast<engine::ParticleSystem*>(all.front());
    }
    engine::ParticleSystem* fireworks() const
    {
        return dynamic_cast<engine::ParticleSystem*>(picture("camp/fW_Red.plist"));
    }


    bool anyLoopPlaying() const { return harness->audio().loopingCount() != 0; }
    bool pulsing(const Node* button) const { return button->getNumberOfRunningActions() != 0; }

    // The needle turns, the tyre is swapped, the shower button unlocks.
    void pump()
    {
        tapOn(airButton());
        wait(6.1);
    }
    void openShower()
    {
        pump();
        tapOn(showerButton());
    }
    Vec2 pipeGrip() const { return at(waterPipe()) + kGripAbovePipe; }
    void grabPipe(int id = 0) { down(pipeGrip(), id); }
    // Back and forth a point, so that every move is a move.
    void washAt(Vec2 finger, int moves, int id = 0)
    {
        for (int i = 0; i < moves; ++i) {
            move(finger + Vec2(i % 2 ? 4.0f : -4.0f, 0), id);
        }
    }
    void washEverything()
    {
        grabPipe();
        washAt(kOverEveryPatch, 32);
        up(kOverEveryPatch);
    }
    // The dent button, and the hammer's two-second slide.
    void openDents()
    {
        openShower();
        washEverything();
        tapOn(dentButton());
        wait(2.1);
    }
    // Where the finger, holding the hammer at its grip, brings it over a dent.
    static Vec2 overDent(const Node* dent) { return at(dent) + Vec2(-40, 0); }
    // Grabs the hammer at home, brings it onto the dent, holds through the
    // blows and lifts.
    void knockOut(const Node* dent)
    {
        down(kHammerHome + Vec2(10, 10));
        move(overDent(dent));
        wait(3.9);
        up(overDent(dent));
    }
};

} // namespace carwash_test
