#pragma once

#include "support/GameTest.h"

#include "levels/camp/CampScene.h"

#include "engine/ParticleSystem.h"

#include <functional>
#include <string>
#include <vector>

namespace camp_test {

using engine::Node;
using engine::Vec2;

inline constexpr const char* kSuccessSound = "sounds/star02.mp3";
inline constexpr const char* kHammerSound = "sounds/hammer.mp3";
inline constexpr const char* kPlacedSound = "sounds/place_item_in_suitcase.mp3";
inline constexpr const char* kBackSound = "sounds/tool_back_to_place.mp3";

inline const Vec2 kRisenTool{725.89f, 36};
inline const Vec2 kStickWaiting{524.2f, 200};
inline const Vec2 kLetGoPlace{524.2f, 100};
inline const Vec2 kPumpHandleArrow{827.21f, 296};
// Far from every target: the top left of the meadow.
inline const Vec2 kAway{150, 560};

// The steps of the level in the order a child meets them; playing up to a
// step leaves it open, with nothing of it done yet.
enum class Step {
    FoldedTent,
    Nail1,
    Hammer1,
    Nail2,
    Hammer2,
    Nail3,
    Hammer3,
    Nail4,
    Hammer4,
    Pump1,
    Pump2,
    Pump3,
    Door,
    Stick1,
    Stick2,
    Done,
};

// The tent level on its real pictures, played with touches where its
// sprites are. Sprites are found by their pictures; pieces that share a
// picture and a z come in the order the level makes them, as they are drawn.
class CampSceneTest : public testing_support::GameTest {
public:
    CampSceneTest()
    {
        start(&CampScene::createScene);
        harness->frames(1);
    }

    std::vector<Node*> all(const std::function<bool(Node*)>& matches) const
    {
        std::vector<Node*> found;
        layer<CampScene>()->walkInDrawingOrder([&](Node* n) {
            if (matches(n)) {
                found.push_back(n);
            }
        });
        return found;
    }
    std::vector<Node*> pictures(const std::string& image) const
    {
        return all([&](Node* n) { return n->imageName() == image; });
    }

    Node* tent() const
    {
        return harness->find(
            [](Node* n) { return n->getLocalZOrder() == 5 && n->imageName().rfind("camp/camp/", 0) == 0; });
    }
    Node* nail(int k) const { return pictures("camp/camp/nail.png").at(static_cast<std::size_t>(k - 1)); }
    // The hidden marks: the four nails' in order, then the door's.
    std::vector<Node*> marks() const
    {
        return all([](Node* n) {
            return std::string(n->typeName()) == "Sprite" && n->imageName().empty() &&
                   n->getContentSize().width == 100 && n->getContentSize().height == 100;
        });
    }
    Node* nailMark(int k) const { return marks().at(static_cast<std::size_t>(k - 1)); }
    Node* doorMark() const { return marks().at(4); }
    Node* hammer() const { return picture("camp/camp/hamer.png"); }
    Node* pump() const { return picture("camp/pump 2.png"); }
    Node* handle() const { return picture("camp/handlePump.png"); }
    Node* door() const { return picture("camp/camp/door.png"); }
    Node* stick(int k) const { return pictures("camp/camp/stick.png").at(static_cast<std::size_t>(k - 1)); }
    Node* arrow() const { return picture("camp/arrow.png"); }
    engine::ParticleSystem* starBurst() const
    {
        return dynamic_cast<engine::ParticleSystem*>(picture("camp/fW_Red.plist"));
    }

    void dragTo(const Node* piece, Vec2 to, int steps = 10)
    {
        const Vec2 from = at(piece);
        harness->drag(from.x, from.y, to.x, to.y, steps);
    }
    // Taken where it stands, moved far from every target in one step and let go.
    void dragAway(const Node* piece) { dragTo(piece, kAway, 1); }

    // The nail rises.
    void tapTent()
    {
        tapOn(tent());
        wait(2.1);
    }
    // The hammer rises.
    void placeNail(int k)
    {
        dragTo(nail(k), at(nailMark(k)));
        wait(2.1);
    }
    // Three blows; then the next nail rises, or after the last the pump comes.
    void driveNail(int k)
    {
        dragTo(hammer(), at(nailMark(k)));
        wait(k < 4 ? 5.9 : 4.9);
    }
    void pumpOnce() { tapOn(handle()); wait(0.5); }
    // The third stroke: the pump leaves and the door rises.
    void lastPump()
    {
        tapOn(handle());
        wait(3.5);
    }
    void placeDoor()
    {
        dragTo(door(), at(doorMark()));
        wait(2.1);
    }
    void placeStick(int k)
    {
        dragTo(stick(k), at(tent()));
        wait(2.1);
    }

    // Plays on from the step reached so far.
    void playUpTo(Step step)
    {
        const std::vector<std::function<void()>> steps = {
            [&] { tapTent(); },      [&] { placeNail(1); }, [&] { driveNail(1); },  [&] { placeNail(2); },
            [&] { driveNail(2); },   [&] { placeNail(3); }, [&] { driveNail(3); },  [&] { placeNail(4); },
            [&] { driveNail(4); },   [&] { pumpOnce(); },   [&] { pumpOnce(); },    [&] { lastPump(); },
            [&] { placeDoor(); },    [&] { placeStick(1); }, [&] { placeStick(2); },
        };
        for (int s = static_cast<int>(reached); s < static_cast<int>(step); ++s) {
            steps[static_cast<std::size_t>(s)]();
        }
        reached = step;
    }

    // A test that plays a step by hand says where that left the level.
    void nowAt(Step step) { reached = step; }

    // The level built afresh, at its first step.
    void startAgain()
    {
        harness->director().replaceScene(CampScene::createScene());
        harness->frames(2);
        reached = Step::FoldedTent;
    }

private:
    Step reached = Step::FoldedTent;
};

} // namespace camp_test
