#pragma once

#include "shell/ActivityScene.h"

#include "engine/RefList.h"

#include <array>
#include <cstddef>
#include <cstdint>

// Level 9, the tent. The children pitch their tent at the camp site, one
// step after the other, each shown by a pulsing arrow: the folded tent is
// tapped and spreads on the ground; four times a nail is dragged onto its
// mark and the hammer onto the nail, which it drives in with three blows; a
// pump slides in and three strokes of its handle inflate the tent; then the
// door goes over the entrance and two sticks prop it up.
//
// Pieces that wait below the screen lie out of reach of touches, and a piece
// on its way up cannot be taken until it has arrived. A piece let go before
// it reaches its target goes back to its waiting place.
class CampScene : public Activity<CampScene> {
public:
    static constexpr std::size_t kNailCount = 4;
    // The door, then the two sticks: the pieces that go onto the pumped tent.
    static constexpr std::size_t kTentPieceCount = 3;

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    // The piece or button the open step waits for.
    const engine::Node* hintTarget() override;

private:
    // How far a piece has come: taken by a touch, in its place, and for a
    // nail, struck by the hammer.
    struct PieceState {
        bool grabbed = false;
        bool placed = false;
        bool hammered = false;
    };
    struct TentPiece;
    static const TentPiece kTentPieces[kTentPieceCount];

    void addCampSite();
    void addTrees();
    void addTent();
    void addNailsAndMarks();
    void addHammer();
    void addPump();
    void addDoorAndSticks();

    // The folded tent spreads.
    void tapFoldedTent(engine::Vec2 location);

    // Four times: a nail onto its mark, then the hammer onto the nail.
    void takeNail(std::size_t nail, engine::Vec2 location);
    void dragNail(std::size_t nail, engine::Vec2 location);
    void putNailBack(std::size_t nail);
    void placeNail(std::size_t nail);
    void hammerRises();
    void hammerReady();
    void takeHammer(engine::Vec2 location);
    void dragHammer(engine::Vec2 location);
    void putHammerBack();
    void strikeNail(std::size_t nail);
    void blow(std::size_t nail, int count);
    void nailRises(std::size_t nail);

    // Three strokes of the pump.
    void pumpArrives();
    void pumpArrived();
    void pushPumpHandle(engine::Vec2 location);
    void inflate();
    void pumpStrokeDone();
    void pumpLeaves();

    // The door, then the sticks, each onto the tent.
    void doorArrived();
    void takeTentPiece(std::size_t piece, engine::Vec2 location);
    void dragTentPiece(std::size_t piece, engine::Vec2 location);
    void putTentPieceBack(std::size_t piece);

    void showArrow();
    void showArrowAt(engine::Vec2 place);
    void hideArrow();
    // A piece can be taken once it has come to rest: not while it rises.
    static bool takeable(const engine::Sprite* piece, engine::Vec2 location);

    engine::Sprite* background = nullptr;
    engine::Sprite* sky = nullptr;
    engine::Sprite* cloud1 = nullptr;
    engine::Sprite* cloud2 = nullptr;
    // Its picture changes as the tent is pitched; the sticks are dropped on it.
    engine::Sprite* tent = nullptr;
    engine::Sprite* hammer = nullptr;
    // nail1 to nail4, driven in this order.
    std::array<engine::Sprite*, kNailCount> nails{};
    engine::Sprite* pointerArrow = nullptr;
    // Never shown: nailZone1 to nailZone4, the marks where nail k and then
    // the hammer are dropped.
    std::array<engine::Sprite*, kNailCount> nailZones{};
    // Never shown: where the door is dropped.
    engine::Sprite* doorZone = nullptr;
    engine::Sprite* pump = nullptr;
    engine::Sprite* pumpHandle = nullptr;
    engine::Sprite* pumpSpring = nullptr;
    engine::Sprite* door = nullptr;
    engine::Sprite* stick1 = nullptr;
    engine::Sprite* stick2 = nullptr;
    engine::Sprite* forest = nullptr;
    // The fireworks, the next and back buttons and the visible size are the frame's.

    bool tentTapped = false;
    bool hammerGrabbed = false;
    // Waiting below the screen, rising, or busy driving a nail.
    bool hammerLocked = true;
    // nail1Grabbed, nail1Placed, nail1Hammered to nail4's.
    std::array<PieceState, kNailCount> nailStates{};
    std::int32_t pumpCount = 0;
    // Away, sliding in, or in the middle of a stroke.
    bool pumpLocked = true;
    bool pumpDone = false;
    // doorGrabbed and doorPlaced, then stick1's and stick2's.
    std::array<PieceState, kTentPieceCount> tentPieceStates{};
    engine::RefList<engine::Sprite> trees3;
    engine::RefList<engine::Sprite> trees4;
};
