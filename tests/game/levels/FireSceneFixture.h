#pragma once

#include "support/GameTest.h"

#include "levels/camp/FireScene.h"

#include "engine/ParticleSystem.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace fire_test {

using engine::Node;
using engine::Vec2;

inline constexpr const char* kDropSound = "sounds/place_item_in_suitcase.mp3";
inline constexpr const char* kSuccessSound = "sounds/star02.mp3";
inline constexpr const char* kReturnSound = "sounds/tool_back_to_place.mp3";
inline constexpr const char* kCrackleSound = "sounds/fire_burning.mp3";
inline constexpr const char* kArrow = "camp/arrow.png";

struct PieceCase {
    const char* image;
    Vec2 loose;
    Vec2 slot;
    // Lies above the slot by differing amounts for the stones; the five logs share one point,
    // (599.04, 234).
    Vec2 dropArrow;
    // Lies just above the next piece in the list: after the first stone it is (401.3, 324), and
    // the second stone waits at (401.38, 274). The last piece has none, as nothing follows it.
    std::optional<Vec2> pointerAfter;
};

// The twelve pieces in the order they go in: seven stones, then five logs.
inline const std::array<PieceCase, 12> kPieces{{
    {"fire/stone/big/1.png", {864.48f, 304}, {504.48f, 150}, {490.87f, 208}, Vec2(401.3f, 324)},
    {"fire/stone/big/2.png", {401.38f, 274}, {499.41f, 102}, {490.87f, 160}, Vec2(889.75f, 106)},
    {"fire/stone/big/3.png", {889.83f, 48}, {563.63f, 72}, {566.93f, 138}, Vec2(247.49f, 80)},
    {"fire/stone/big/7.png", {250.96f, 30}, {641.38f, 62}, {631.16f, 130}, Vec2(364.11f, 228)},
    {"fire/stone/big/6.png", {370.96f, 176}, {695.46f, 80}, {685.24f, 128}, Vec2(588.9f, 242)},
    {"fire/stone/big/5.png", {588.99f, 190}, {715.75f, 114}, {710.59f, 164}, Vec2(279.61f, 366)},
    {"fire/stone/big/4.png", {279.69f, 320}, {717.44f, 152}, {715.66f, 210}, Vec2(671.72f, 350)},
    {"fire/wood/big/1.png", {671.8f, 306}, {616.03f, 132}, {599.04f, 234}, Vec2(879.61f, 244)},
    {"fire/wood/big/2.png", {881.38f, 192}, {609.27f, 128}, {599.04f, 234}, Vec2(453.69f, 224)},
    {"fire/wood/big/3.png", {465.61f, 178}, {604.2f, 164}, {599.04f, 234}, Vec2(306.65f, 134)},
    {"fire/wood/big/4.png", {303.35f, 86}, {595.75f, 128}, {599.04f, 234}, Vec2(321.86f, 362)},
    {"fire/wood/big/5.png", {338.84f, 316}, {626.17f, 156}, {599.04f, 234}, std::nullopt},
}};
inline constexpr std::size_t kLastPiece = 11;
// Indices count from 0, so the seven stones take 0 to 6; both constants must follow any change to
// the order or number of kPieces.
inline constexpr std::size_t kFirstLog = 7;

inline constexpr Vec2 kMatchBoxReady{855.21f, 156};
inline constexpr Vec2 kMatchBoxAway{1255.21f, 156};
inline constexpr Vec2 kMatchInBox{883.94f, 154};
inline constexpr Vec2 kMatchStruck{883.94f, 165};

// The campfire level on its real pictures, played with touches at the
// places where its sprites are. Sprites are found by their pictures: a
// piece's place in the campfire shows the same picture as the loose piece,
// at full size.
class FireSceneTest : public testing_support::GameTest {
public:
    FireSceneTest()
    {
        start(&FireScene::createScene);
        harness->frames(1);
    }

    Node* loose(std::size_t k) const
    {
        return harness->find([&](Node* n) { return n->imageName() == kPieces[k].image && n->getScaleX() < 1; });
    }
    Node* slot(std::size_t k) const
    {
        return harness->find([&](Node* n) { return n->imageName() == kPieces[k].image && n->getScaleX() == 1; });
    }
    // Both pulse at the same z; the pointer is made first.
    Node* pointerArrow() const { return allShowing(kArrow).at(0); }
    Node* dropArrow() const { return allShowing(kArrow).at(1); }
    Node* matchBox() const
    {
        return harness->find([](Node* n) {
            return n->imageName() == "fire/match box/1.png" || n->imageName() == "fire/match box/2.png";
        });
    }
    Node* matchStick() const { return picture("fire/match box/match-stick.png"); }
    Node* matchFlame() const { return picture("fire/a.png"); }
    engine::ParticleSystem* fire() const
    {
        return dynamic_cast<engine::ParticleSystem*>(picture("fire/fire.plist"));
    }
    engine::ParticleSystem* starBurst() const
    {
        return dynamic_cast<engine::ParticleSystem*>(picture("camp/fW_Red.plist"));
    }

    std::size_t cracklesPlaying() const
    {
        std::size_t count = 0;
        for (const engine::TraceEvent& e : harness->eventsNamed("sound")) {
            if (e.text("op") == "play" && e.text("path") == kCrackleSound &&
                harness->audio().isLooping(static_cast<unsigned>(*e.number("id")))) {
                ++count;
            }
        }
        return count;
    }

    void drag(Vec2 from, Vec2 to) { harness->drag(from.x, from.y, to.x, to.y, 8); }
    // The piece from where it lies to the middle of its place.
    void putIn(std::size_t k) { drag(kPieces[k].loose, kPieces[k].slot); }
    void putInUpTo(std::size_t last)
    {
        // The last index is included: kLastPiece lays all twelve, always beginning with the first
        // stone.
        for (std::size_t k = 0; k <= last; ++k) {
            putIn(k);
        }
    }
    // The wood laid, the box in, opened, and the match out and burning.
    void strikeMatch()
    {
        // The waits let the box arrive before it is tapped and the match come out before it is
        // dragged; shortening them would send the next touch too early.
        putInUpTo(kLastPiece);
        wait(2.1);
        harness->tap(kMatchBoxReady.x, kMatchBoxReady.y);
        wait(1.1);
    }
    void lightFire()
    {
        strikeMatch();
        // The burning match is dropped on the first log's place, (616.03, 132).
        drag(kMatchStruck, kPieces[kFirstLog].slot);
    }
};

} // namespace fire_test
