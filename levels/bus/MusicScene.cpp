#include "MusicScene.h"

#include "RoadsideTrees.h"

#include "levels/common/Sounds.h"

#include "shell/HouseMusic.h"
#include "shell/SceneChain.h"

#include "engine/Audio.h"
#include "engine/BasicActions.h"
#include "engine/Sequence.h"

using namespace engine;

namespace {

constexpr const char* kGuitarSound = "sounds/guitar.mp3";
constexpr float kGuitarStartsAfter = 2;
constexpr float kPraiseInterval = 4;
constexpr float kNextAfterGuitar = 8;
// The landscape slides 960 points left in this time, then jumps back.
constexpr float kScrollSeconds = 15;

// One kid in its seat: the body, the head (or face) on it, and the eyes on the head.
struct SeatedKid {
    const char* folder;
    Vec2 body;
    int z;
    const char* headPicture;
    Vec2 headAnchor;
    Vec2 head;
    Vec2 eyeBall;
    Vec2 eyeLens;
};

constexpr SeatedKid kKids[] = {
    {"music scene/characters/1/", {133.52f, 286}, 1, "head.png", {0.6f, 0}, {65.92f, 231}, {71.83f, 57}, {70.14f, 60}},
    {"music scene/characters/2/", {252.68f, 270}, 0, "head.png", {0.6f, 0}, {44.79f, 237}, {91.27f, 58}, {92.96f, 57}},
    {"music scene/characters/3/", {452.96f, 216}, 1, "face.png", {0.65f, 0.35f}, {40.56f, 274}, {80.28f, 78},
     {81.97f, 78}},
    {"music scene/characters/4/", {543.38f, 316}, 0, "face.png", {0.7f, 0}, {83.66f, 231}, {89.58f, 62}, {87.89f, 62}},
};

} // namespace

bool MusicScene::init()
{
    if (!initFrame()) {
        return false;
    }
    praiseCount = 0;
    addLandscapeOutside();
    background = addSprite(this, "music scene/bg.png", 0, {visibleSize.width / 2, visibleSize.height / 2});
    addKids();
    addTeacher();
    runAction(after(kGuitarStartsAfter, CallFunc::create(this, &MusicScene::playTeacherAnim)));
    createNextBackMenu();
    createParticles();
    return true;
}

// The sky and the first landscape of the road slide past the windows, over
// and over.
void MusicScene::addLandscapeOutside()
{
    const float y = visibleSize.height / 2;
    auto slidePast = [y] {
        return RepeatForever::create(
            Sequence::create({MoveTo::create(kScrollSeconds, {0, y}), MoveTo::create(0, {960, y})}));
    };
    Sprite* backdrop = addSprite(this, "road scene/s1.png", 0, {960, y});
    backdrop->runAction(slidePast());
    Sprite* landscape = addSprite(this, "road scene/1.png", 0, {960, y});
    landscape->runAction(slidePast());
    addTrees(landscape);
}

// The hill trees sway; the trees by the road stand still.
void MusicScene::addTrees(Sprite* landscape)
{
    for (Vec2 place : roadside::kHillTreesOnFirstLandscape) {
        Sprite* tree = addTree(landscape, "road scene/tree/2.png", 1, place);
        tree->setRotation(-3);
        tree->runAction(swaying(3, 3));
        trees2.pushBack(tree);
    }
    for (Vec2 place : roadside::kRoadTreesOnFirstLandscape) {
        trees1.pushBack(addTree(landscape, "road scene/tree/1.png", 1, place));
    }
}

void MusicScene::addKids()
{
    for (const SeatedKid& kid : kKids) {
        const std::string folder = kid.folder;
        Sprite* body = addSprite(this, folder + "body.png", kid.z, kid.body);
        Sprite* head = addSprite(body, folder + kid.headPicture, 0, kid.head);
        head->setAnchorPoint(kid.headAnchor);
        addSprite(head, folder + "eye-ball.png", 0, kid.eyeBall);
        addSprite(head, folder + "eye-lens.png", 0, kid.eyeLens);
    }
}

void MusicScene::addTeacher()
{
    teacher = addSheetSprite(this, "music scene/characters/teacher/animation.plist", "tc1.png", 7, {731.27f, 308});
}

void MusicScene::playTeacherAnim()
{
    AudioEngine::getInstance()->stopBackgroundMusic();
    guitarSoundId = playEffect(kGuitarSound, true);
    teacher->runAction(RepeatForever::create(animation("tc%d.png", 3, 0.2f)));
    schedule(&MusicScene::playSound, kPraiseInterval);
    runAction(after(kNextAfterGuitar, CallFunc::create(this, &MusicScene::callNextScene)));
}

void MusicScene::playSound(float)
{
    ++praiseCount;
    playEffect(praiseCount % 2 == 1 ? kAmazingSound : kFabulousSound);
}

void MusicScene::callNextScene() { nextButton->setVisible(true); }

// Next: the guitar stops and the background music starts again before the
// hand-over to the tent.
void MusicScene::leaveForward()
{
    playTapSound();
    stopGuitarAndRestartMusic();
    follow(chainLinkOf("MusicScene").forward);
}

// Back, once the guitar has started, stops it and brings the music back as
// next does, so that the road and the rest of the trip are not left silent.
void MusicScene::menuNextBack(Ref* sender)
{
    if (sender == backButton && guitarSoundId != 0) {
        stopGuitarAndRestartMusic();
    }
    ActivityScene::menuNextBack(sender);
}

void MusicScene::stopGuitarAndRestartMusic()
{
    stopEffect(guitarSoundId);
    guitarSoundId = 0;
    playHouseMusic();
}
