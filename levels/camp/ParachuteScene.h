#pragma once

#include "shell/ActivityScene.h"

#include "engine/RefList.h"

#include <cstddef>
#include <cstdint>

// Level 13, the parachute jump, the last of the trip. Four kids, one after
// another, come into view, walk across the land and up the hill while the
// view pans with them, and appear under a parachute; the level then waits
// for the child to drag the belt onto the kid, who glides down to the meadow
// and lands with a cheer. After the fourth landing next leads back to the
// title screen.
//
// The belt's tag is its grab mark: 1 while held, 0 otherwise.
class ParachuteScene : public Activity<ParachuteScene> {
public:
    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    // The stages of each kid's turn, each the call-back of the one before.
    void moveBackGround();
    void showKidSidePhase();
    void moveKid();
    void showKidParachute();
    void moveKidParachute();
    void stopAnim();

    void addSkyAndLand();
    void addKids();
    void addBelts();
    void addLandedKids();
    void addHand();

    void grabBelt(engine::Vec2 location);
    void dragBeltOntoKid(engine::Vec2 location);
    void letGoOfBelt();

    // The kid whose turn it is, 1 to 4, as an index into the lists.
    std::size_t turn() const { return static_cast<std::size_t>(kidNumber - 1); }
    engine::Vec2 backgroundStart() const;

    engine::Sprite* background = nullptr;
    engine::RefList<engine::Sprite> walkingKids;
    engine::RefList<engine::Sprite> backViewKids;
    engine::RefList<engine::Sprite> parachuteKids;
    engine::RefList<engine::Sprite> kidBelts;
    engine::Sprite* belt = nullptr;
    // Never shown: its box is where the belt is dropped.
    engine::Sprite* beltTarget = nullptr;
    engine::RefList<engine::Sprite> landedKids;
    engine::Sprite* hand = nullptr;
    // Whose turn it is; 5 once the story is over.
    std::int32_t kidNumber = 0;
    // The next and back buttons, the star burst and the visible size are the frame's.
};
