#pragma once

#include "shell/ActivityScene.h"

#include "engine/RefList.h"

#include <array>
#include <cstddef>

// Level 10, the campfire. Seven loose stones are dragged one by one into a
// ring, then five logs into it, each piece only in its turn and only onto
// its own place; a pulsing arrow points at the piece to take and, while it
// is dragged, at where it goes. Then a match box slides in; a tap opens it
// and brings out a lit match, and the match dragged to the wood lights a
// crackling fire. The crackle goes on playing after the level is left.
class FireScene : public Activity<FireScene> {
public:
    static constexpr std::size_t kStoneCount = 7;
    static constexpr std::size_t kLogCount = 5;
    static constexpr std::size_t kPieceCount = kStoneCount + kLogCount;

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    // The piece or button the open step waits for.
    const engine::Node* hintTarget() override;

private:
    // The end of the match box's slide in: it can be opened.
    void matchBoxArrived();
    // The end of the match's slide out of the box: it burns and can be taken.
    void matchLit();

    void addSkyAndGround();
    void addStones();
    void addLogs();
    void addArrows();
    void addTrees();
    void addMatchBox();

    // Finger down, in this order.
    void pickUpPiece(engine::Vec2 location);
    void openMatchBox(engine::Vec2 location);
    void pickUpMatch(engine::Vec2 location);

    // Finger moves, in this order.
    void dragMatchToWood(engine::Vec2 location);
    void dragPieces(engine::Vec2 location);

    // Finger up, in this order.
    void putMatchBack();
    void putPiecesBack();

    void placePiece(std::size_t piece);
    void bringMatchBox();
    void lightFire();
    bool isTurnOf(std::size_t piece) const;
    // Pieces 0 to 6 are the stones, 7 to 11 the logs.
    engine::Sprite* loosePiece(std::size_t piece) const;
    engine::Sprite* slotOf(std::size_t piece) const;

    engine::Sprite* background = nullptr;
    engine::Sprite* sky = nullptr;
    engine::Sprite* cloud1 = nullptr;
    engine::Sprite* cloud2 = nullptr;
    // The children's pitched tent at the edge of the clearing.
    engine::Sprite* campSprite = nullptr;
    engine::RefList<engine::Sprite> stones;
    // Hidden copies of the stones where the ring needs them; a stone shows
    // its copy once dropped there.
    engine::RefList<engine::Sprite> stoneSlots;
    engine::RefList<engine::Sprite> logs;
    engine::RefList<engine::Sprite> logSlots;
    // Over the piece to take next.
    engine::Sprite* pointerArrow = nullptr;
    // Over the place the dragged piece (or the match) goes to.
    engine::Sprite* dropArrow = nullptr;
    engine::RefList<engine::Sprite> stillTrees;
    engine::RefList<engine::Sprite> swayingTrees;
    engine::Sprite* matchBox = nullptr;
    engine::Sprite* matchStick = nullptr;
    engine::Sprite* matchFlame = nullptr;
    // Made when the fire is lit.
    engine::ParticleSystem* fireParticles = nullptr;
    // The next and back buttons, the star burst and the visible size are the frame's.

    std::array<bool, kPieceCount> picked{};
    std::array<bool, kPieceCount> placed{};
    bool matchBoxLocked = true;
    bool matchPicked = false;
    bool matchLocked = true;
};
