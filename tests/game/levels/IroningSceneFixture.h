#pragma once

#include "support/GameTest.h"

#include "levels/morning/IroningScene.h"

#include "engine/ParticleSystem.h"

#include <string>

namespace ironing_test {

using engine::Node;
using engine::Vec2;

inline constexpr const char* kSparkle = "sounds/sparkle.wav";
inline constexpr int kClothes = 11;
inline const Vec2 kStand{60, 279};
inline const Vec2 kBoard{480, 320};
inline const Vec2 kWaiting{-200, 320};
inline const Vec2 kGone{1100, 320};

// The ironing level on its real pictures. Clothes are numbered from 1, as
// their pictures are.
class IroningSceneTest : public testing_support::GameTest {
public:
    IroningSceneTest()
    {
        start(&IroningScene::createScene);
        harness->frames(1);
    }

    Node* iron() const { return picture("ironing scene/iron.png"); }
    Node* crumpled(int number) const { return picture("ironing scene/cloth 1/" + std::to_string(number) + ".png"); }
    Node* pressed(int number) const { return picture("ironing scene/cloth 2/" + std::to_string(number) + ".png"); }
    engine::ParticleSystem* starBurst() const
    {
        return dynamic_cast<engine::ParticleSystem*>(picture("particals/cloth_stars.plist"));
    }

    // The finger takes the iron by its handle and brings it to `to`.
    void dragIron(Vec2 to, int steps = 10)
    {
        const Vec2 from = iron()->getPosition();
        harness->drag(from.x, from.y, to.x, to.y, steps);
    }
    // One cloth, from the iron's first contact to the next cloth on the
    // board (or next shown).
    void ironCloth()
    {
        dragIron(kBoard);
        wait(3 + 1.5 + 1 + 1.05);
    }
};

} // namespace ironing_test
