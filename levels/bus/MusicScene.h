#pragma once

#include "shell/ActivityScene.h"

#include "engine/RefList.h"

#include <cstdint>

// Level 8, the sing-along, to watch and listen to. Inside the bus four kids
// sit while the landscape and its trees slide past the windows. Two seconds
// in, the teacher plays the guitar: the background music stops and the
// guitar loop starts; from then on she praises every 4 s, and next is shown
// after 8 s of guitar. Leaving once the guitar has started, by next or by
// back, stops it and brings the background music back.
class MusicScene : public Activity<MusicScene> {
public:
    bool init() override;
    // No sprite of this level answers touches; only the buttons do.
    void menuNextBack(engine::Ref* sender) override;

protected:
    void leaveForward() override;

private:
    void playTeacherAnim();
    void playSound(float elapsed);
    void callNextScene();

    void addLandscapeOutside();
    void addTrees(engine::Sprite* landscape);
    void addKids();
    void addTeacher();
    void stopGuitarAndRestartMusic();

    engine::Sprite* background = nullptr;
    engine::Sprite* teacher = nullptr;
    // The next and back buttons are the frame's.
    unsigned guitarSoundId = 0;
    std::int32_t praiseCount = 0;
    engine::RefList<engine::Sprite> trees2;
    engine::RefList<engine::Sprite> trees1;
    // The star burst and the visible size are the frame's; the burst is never fired here.
};
