#include "support/GameTest.h"

#include "levels/morning/BreakFastScene.h"
#include "menus/SelectionScene.h"

#include "engine/AssetReader.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr const char* kSparkle = "sounds/sparkle.wav";
constexpr const char* kEatingSound = "sounds/eat.mp3";
constexpr const char* kDrinkingSound = "sounds/Drink.wav";

const Vec2 kDrinkOnTable{605.07f, 167};
const Vec2 kDrinkAtMouth{475.77f, 219};
const Vec2 kBurgerOnPlate{368.73f, 138};
const Vec2 kBurgerAtMouth{476.9f, 276};
constexpr const char* kMouthClosed = "breakfast scene/mouth-closed.png";
constexpr const char* kMouthOpen = "breakfast scene/mouth-open.png";

// The part of a sprite's picture that is drawn (not fully transparent), in
// canvas points.
Rect drawnPart(const Node* sprite)
{
    Image image;
    std::string problem;
    const auto data = assets::read(sprite->imageName(), AssetKind::Picture).data;
    if (!data || !decodePng(*data, image, problem)) {
        ADD_FAILURE() << sprite->imageName() << ": " << problem;
        return {};
    }
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int row = 0; row < image.height; ++row) {
        for (int column = 0; column < image.width; ++column) {
            if (image.pixels[static_cast<std::size_t>((row * image.width + column) * 4 + 3)] != 0) {
                left = std::min(left, column);
                right = std::max(right, column);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
        }
    }
    // Rows are counted from the top, points from the bottom.
    const Rect inPicture(static_cast<float>(left), static_cast<float>(image.height - 1 - bottom),
                         static_cast<float>(right - left + 1), static_cast<float>(bottom - top + 1));
    return sprite->getNodeToWorldTransform().applyToRect(inPicture);
}

// The breakfast level on its real pictures, played with touches at the
// places where its sprites are; sprites are found by their pictures.
class BreakFastSceneTest : public testing_support::GameTest {
public:
    BreakFastSceneTest()
    {
        start(&BreakFastScene::createScene);
        // One frame runs before any test looks at the scene.
        harness->frames(1);
    }

    // Matches the start of the name, since the picture goes from burger1.png to burger5.png as it
    // is eaten. It finds the burger even when it is hidden.
    Node* burger() const
    {
        return harness->find([](Node* n) { return n->imageName().rfind("burger", 0) == 0; });
    }
    Node* drink() const { return picture("breakfast scene/drink.png"); }
    Node* plate() const { return picture("breakfast scene/plate.png"); }
    Node* table() const { return picture("breakfast scene/table.png"); }
    Node* face() const { return picture("Spa Scene/character/face.png"); }
    Node* closedEyes() const { return picture("Spa Scene/character/close-eyes.png"); }
    // Six characters beginning with h fit h1.png, h2.png and h3.png, whichever the animation is
    // showing.
    Node* hair() const
    {
        return harness->find([](Node* n) { return n->imageName().size() == 6 && n->imageName()[0] == 'h'; });
    }
    // The parent matters because 2.png is used twice: once on the face and once for the hidden
    // sprite that mouthTarget finds.
    Node* mouthOnFace(const std::string& image) const
    {
        return harness->find([&](Node* n) { return n->imageName() == image && n->getParent() == face(); });
    }
    // The invisible sprite whose box the food has to touch. Being hidden, it can be found only by
    // its picture and by not hanging on the face.
    Node* mouthTarget() const
    {
        return harness->find([&](Node* n) {
            return n->imageName() == "Spa Scene/character/2.png" && n->getParent() != face();
        });
    }
    // Null if the sprite is missing or is no particle system, so a test asserts it before use.
    ParticleSystem* starBurst() const
    {
        return dynamic_cast<ParticleSystem*>(picture("particals/cloth_stars.plist"));
    }

    // Ten steps along the way, so the food passes points between the two ends, unlike dragToMouth.
    void drag(Vec2 from, Vec2 to) { harness->drag(from.x, from.y, to.x, to.y, 10); }
    // Taken to the mouth in one move, and let go there.
    void dragToMouth(const Node* food)
    {
        // The food's position serves directly as the touch point.
        down(food->getPosition());
        move(centre(mouthTarget()));
        up(centre(mouthTarget()));
    }
    // Eaten, with the burst; the drink may be taken.
    void eatBurger()
    {
        dragToMouth(burger());
        // Five pictures of 0.4 seconds make 2.0, and the extra 0.1 lets the ending happen.
        wait(2.1);
    }
    void drinkUp()
    {
        // Works only after eatBurger, as the drink can't be taken earlier. Drinking lasts four
        // seconds, with 0.1 to spare.
        dragToMouth(drink());
        wait(4.1);
    }
};

TEST_F(BreakFastSceneTest, TheBurgerIsEatenThenTheDrinkDrunkThenNextIsShown)
{
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"hideAddBanner"}));
    EXPECT_EQ(burger()->getPosition(), kBurgerOnPlate);
    EXPECT_EQ(burger()->imageName(), "burger1.png");
    EXPECT_EQ(drink()->getPosition(), kDrinkOnTable);
    EXPECT_EQ(mouthOnFace(kMouthClosed)->getPosition(), Vec2(124.51f, 86));
    EXPECT_EQ(mouthOnFace(kMouthOpen)->getPosition(), Vec2(118.59f, 81));
    EXPECT_TRUE(mouthOnFace(kMouthClosed)->isVisible());
    EXPECT_TRUE(mouthOnFace(kMouthOpen)->isVisible());
    EXPECT_FALSE(mouthTarget()->isVisible());
    EXPECT_FALSE(nextButton()->isVisible());
    EXPECT_TRUE(backButton()->isVisible());
    ASSERT_NE(starBurst(), nullptr);
    EXPECT_FALSE(starBurst()->isActive());
    EXPECT_EQ(starBurst()->definition().endColor, Color4F(1, 1, 0, 1));

    // The burger to the mouth: eaten bite by bite while the munching loops.
    dragToMouth(burger());
    EXPECT_EQ(burger()->getPosition(), kBurgerAtMouth);
    EXPECT_TRUE(looping(kEatingSound));
    std::vector<std::string> bites;
    for (int i = 0; i < 5; ++i) {
        bites.push_back(burger()->imageName());
        wait(0.4);
    }
    EXPECT_EQ(bites, (std::vector<std::string>{"burger1.png", "burger2.png", "burger3.png", "burger4.png",
                                               "burger5.png"}));
    wait(0.1);
    EXPECT_FALSE(looping(kEatingSound));
    EXPECT_FALSE(burger()->isVisible());
    EXPECT_EQ(played(kSparkle), 1u);
    EXPECT_TRUE(starBurst()->isActive());

    // The drink to the mouth: four seconds of drinking, then back on the table.
    dragToMouth(drink());
    EXPECT_EQ(drink()->getPosition(), kDrinkAtMouth);
    EXPECT_EQ(played(kDrinkingSound), 1u);
    EXPECT_FALSE(looping(kDrinkingSound));
    wait(3.9);
    EXPECT_EQ(drink()->getPosition(), kDrinkAtMouth);
    EXPECT_FALSE(nextButton()->isVisible());
    wait(0.2);
    EXPECT_EQ(drink()->getPosition(), kDrinkOnTable);
    EXPECT_TRUE(drink()->isVisible());
    EXPECT_EQ(played(kSparkle), 2u);
    EXPECT_TRUE(starBurst()->isActive());
    EXPECT_TRUE(nextButton()->isVisible());
    EXPECT_EQ(harness->soundsPlayed(),
              (std::vector<std::string>{kEatingSound, kSparkle, kDrinkingSound, kSparkle}));
    EXPECT_TRUE(assetProblems().empty());
}

TEST_F(BreakFastSceneTest, TheFoodsReachTheMouthAndLieOnTheTable)
{
    const Rect top = canvasBox(table());
    const Rect mouth = drawnPart(mouthOnFace(kMouthOpen));
    // Big enough for a small finger, and standing on the table.
    for (Node* food : {burger(), drink()}) {
        EXPECT_GE(canvasBox(food).size.width, 90) << food->imageName();
        EXPECT_LT(canvasBox(food).getMinY(), top.getMaxY()) << food->imageName();
    }
    EXPECT_TRUE(canvasBox(plate()).containsPoint({kBurgerOnPlate.x, canvasBox(burger()).getMinY()}));
    // The chin shows above the table.
    EXPECT_GT(canvasBox(face()).getMinY(), top.getMaxY());

    // At the mouth, the burger is bitten and the glass's rim is at the lips.
    eatBurger();
    const Rect bitten = canvasBox(burger());
    EXPECT_TRUE(bitten.intersectsRect(mouth));
    EXPECT_LT(bitten.getMaxY(), canvasBox(picture("Spa Scene/character/eye-ball.png")).getMaxY());
    dragToMouth(drink());
    EXPECT_TRUE(canvasBox(drink()).containsPoint({mouth.getMidX(), mouth.getMidY()}));
}

// The mouth is drawn where the foods are brought, under the eyes, not
// below the place where they are eaten.
TEST_F(BreakFastSceneTest, TheMouthIsDrawnWhereTheFoodIsEaten)
{
    const Rect open = drawnPart(mouthOnFace(kMouthOpen));
    const Rect smile = drawnPart(mouthOnFace(kMouthClosed));
    EXPECT_TRUE(open.intersectsRect(canvasBox(mouthTarget()))) << "the foods are taken at the lips";
    EXPECT_NEAR(smile.getMaxY(), open.getMaxY(), 4) << "the smile's corners are the open mouth's";
    EXPECT_LT(open.getMaxY(), drawnPart(picture("Spa Scene/character/eye-ball.png")).getMinY());

    // The burger is bitten across the middle of the mouth.
    dragToMouth(burger());
    ASSERT_EQ(burger()->getPosition(), kBurgerAtMouth);
    const Rect bitten = canvasBox(burger());
    EXPECT_GT(open.getMidY(), bitten.getMinY() + bitten.size.height / 4);
    EXPECT_LT(open.getMidY(), bitten.getMaxY() - bitten.size.height / 4);
}

TEST_F(BreakFastSceneTest, TheDrinkCannotBeTakenBeforeTheBurgerIsEaten)
{
    drag(kDrinkOnTable, centre(mouthTarget()));
    EXPECT_EQ(drink()->getPosition(), kDrinkOnTable);
    EXPECT_TRUE(harness->soundsPlayed().empty());

    // Nor is it marked: once the burger is eaten, a move that starts away
    // from it leaves it where it is.
    eatBurger();
    // Had the early try marked the drink, this move would carry it along, as a marked food follows
    // a finger from anywhere.
    drag({800, 400}, centre(mouthTarget()));
    EXPECT_EQ(drink()->getPosition(), kDrinkOnTable);
    EXPECT_EQ(played(kDrinkingSound), 0u);
}

// One food and how it behaves when let go away from the mouth.
struct Food {
    const char* name;
    // A member pointer instead of a node, because the parameters are made before any level exists.
    Node* (BreakFastSceneTest::*sprite)() const;
    // What the level must do first for the food to be taken.
    std::function<void(BreakFastSceneTest&)> before;
    // Somewhere it is taken without passing the mouth, and where it is once let go there.
    Vec2 letGo;
    // The burger stays where it was let go, while the drink goes back to the table.
    std::function<Vec2(Vec2 letGo)> leftAt;
    const char* sound;
};

// Found by googletest, which then prints the food's name in failures.
void PrintTo(const Food& c, std::ostream* out) { *out << c.name; }

class LetGoAway : public BreakFastSceneTest, public ::testing::WithParamInterface<Food> {};

TEST_P(LetGoAway, TheFoodStaysMarkedAndTheNextFingerAnywhereTakesIt)
{
    const Food& c = GetParam();
    c.before(*this);
    Node* food = (this->*c.sprite)();
    // Marks the food by taking it, then lifts the finger well away from the mouth.
    drag(food->getPosition(), c.letGo);
    wait(1);
    EXPECT_TRUE(food->isVisible());
    EXPECT_EQ(food->getPosition(), c.leftAt(c.letGo));
    EXPECT_EQ(played(c.sound), 0u);

    // A finger that goes down on the wall moves the same food.
    const Vec2 wall{150, 560};
    down(wall, 2);
    move(wall + Vec2(10, 0), 2);
    // The food jumps to the finger itself, here {160, 560}, keeping no offset from where it lay.
    EXPECT_EQ(food->getPosition(), wall + Vec2(10, 0));
    move(centre(mouthTarget()), 2);
    up(centre(mouthTarget()), 2);
    EXPECT_EQ(played(c.sound), 1u);
}

// The burger can be taken at once; the drink needs the burger eaten first. The names become part
// of the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    BreakFastScene, LetGoAway,
    ::testing::Values(Food{"burger", &BreakFastSceneTest::burger, [](BreakFastSceneTest&) {}, {200, 420},
                           [](Vec2 letGo) { return letGo; }, kEatingSound},
                      Food{"drink", &BreakFastSceneTest::drink, [](BreakFastSceneTest& t) { t.eatBurger(); },
                           {800, 420}, [](Vec2) { return kDrinkOnTable; }, kDrinkingSound}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BreakFastSceneTest, TheFoodIsTakenAsSoonAsItsBoxTouchesTheMouthsBox)
{
    const Rect target = canvasBox(mouthTarget());
    // The finger sets the burger's centre. With a target bottom at 200 and a half height of 50, a
    // centre at 149 puts the top at 199, short of the box, and 151 puts it at 201, inside.
    const float halfHeight = canvasBox(burger()).size.height / 2;
    down(burger()->getPosition());
    // Its top one point short of the target's box, then just inside it.
    move({target.getMidX(), target.getMinY() - halfHeight - 1});
    EXPECT_EQ(played(kEatingSound), 0u);
    move({target.getMidX(), target.getMinY() - halfHeight + 1});
    // The meal begins during the move, with the finger still down.
    EXPECT_EQ(played(kEatingSound), 1u);
    EXPECT_EQ(burger()->getPosition(), kBurgerAtMouth);

    // The finger keeps moving and lifts: the burger stays at the mouth.
    move({700, 500});
    move({200, 100});
    up({200, 100});
    EXPECT_EQ(burger()->getPosition(), kBurgerAtMouth);
    EXPECT_EQ(played(kEatingSound), 1u);
}

TEST_F(BreakFastSceneTest, NothingCanBeDraggedWhileEatingOrDrinking)
{
    dragToMouth(burger());
    // A quarter of the way through the two-second meal, so both foods are tried while it goes on.
    wait(0.5);
    drag(kBurgerAtMouth, {300, 400});
    drag(kDrinkOnTable, centre(mouthTarget()));
    EXPECT_EQ(burger()->getPosition(), kBurgerAtMouth);
    EXPECT_EQ(drink()->getPosition(), kDrinkOnTable);
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kEatingSound}));

    // With the half second above this makes 2.1 seconds, so the meal is over and the drink is
    // free.
    wait(1.6);
    dragToMouth(drink());
    wait(1);
    drag(kDrinkAtMouth, {300, 400});
    // A lift sends a waiting drink back to the table, but must not do so while it is being drunk.
    up({300, 400});
    EXPECT_EQ(drink()->getPosition(), kDrinkAtMouth);
    EXPECT_EQ(played(kDrinkingSound), 1u);

    // Done: the drink stands on the table for good, and next stays.
    wait(3.1);
    // Ends the test if the level isn't finished, since the rest tries to start it again.
    ASSERT_TRUE(nextButton()->isVisible());
    drag(kDrinkOnTable, centre(mouthTarget()));
    // Longer than a whole drink, so a second one would have had time to end and add its sparkle.
    wait(5);
    EXPECT_EQ(drink()->getPosition(), kDrinkOnTable);
    EXPECT_EQ(played(kDrinkingSound), 1u);
    EXPECT_EQ(played(kSparkle), 2u);
    EXPECT_TRUE(nextButton()->isVisible());
}

TEST_F(BreakFastSceneTest, ACancelledTouchLeavesTheDrinkWhereItWas)
{
    eatBurger();
    down(kDrinkOnTable, 1);
    move({800, 400}, 1);
    harness->cancel(1);
    wait(1);
    // Cancelling is not a lift: the drink stays at the finger's last point and doesn't return to
    // the table.
    EXPECT_EQ(drink()->getPosition(), Vec2(800, 400));

    // The next lift of any finger sends it back.
    harness->tap(150, 560);
    EXPECT_EQ(drink()->getPosition(), kDrinkOnTable);
}

TEST_F(BreakFastSceneTest, TheChildBlinksAndHerHairMovesAllTheTime)
{
    std::vector<std::string> hairFrames;
    // Each picture lasts 0.3 seconds, so the fourth reading, at 0.9, is back at the first.
    for (int i = 0; i < 4; ++i) {
        hairFrames.push_back(hair()->imageName());
        wait(0.3);
    }
    EXPECT_EQ(hairFrames, (std::vector<std::string>{"h1.png", "h2.png", "h3.png", "h1.png"}));
    // Closed for the first tenth of a second, then open for five seconds.
    EXPECT_EQ(closedEyes()->getOpacity(), 0);
    // The loop has used 1.2 seconds, so the readings from here fall at about 5.3, 5.8 and 6.05.
    // Opacity 255 shows the closed eyes and 0 hides them.
    wait(4.1);
    EXPECT_EQ(closedEyes()->getOpacity(), 255);
    wait(0.5);
    EXPECT_EQ(closedEyes()->getOpacity(), 255);
    wait(0.25);
    EXPECT_EQ(closedEyes()->getOpacity(), 0);
}

// A point in the level from which it is left, and the steps that lead there.
struct Moment {
    const char* name;
    std::function<void(BreakFastSceneTest&)> reach;
};

void PrintTo(const Moment& c, std::ostream* out) { *out << c.name; }

class Leaving : public BreakFastSceneTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(Leaving, BackFadesToTheDressUpAndNoSoundOfTheLevelPlaysOn)
{
    // Plays up to the chosen moment first; its sounds are then cleared so that just the tap's is
    // compared.
    GetParam().reach(*this);
    harness->clearEvents();
    tapOn(backButton());
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
    expectOneFadeTo("DressupScene");
    wait(1);
    // Asks the audio directly, because looping would find no sound from before the events were
    // cleared.
    EXPECT_EQ(harness->audio().loopingCount(), 0u);
}

// The steps call the fixture's helpers from outside the class, which is why those are public. One
// second is halfway through the burger; the drink case leaves as soon as drinking starts.
INSTANTIATE_TEST_SUITE_P(BreakFastScene, Leaving,
                         ::testing::Values(Moment{"atTheStart", [](BreakFastSceneTest&) {}},
                                           Moment{"whileEating",
                                                  [](BreakFastSceneTest& t) {
                                                      t.dragToMouth(t.burger());
                                                      t.wait(1);
                                                  }},
                                           Moment{"whileDrinking",
                                                  [](BreakFastSceneTest& t) {
                                                      t.eatBurger();
                                                      t.dragToMouth(t.drink());
                                                  }},
                                           Moment{"withNextShown",
                                                  [](BreakFastSceneTest& t) {
                                                      t.eatBurger();
                                                      t.drinkUp();
                                                  }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving while the burger is eaten: the munching ends with the level.
TEST_F(BreakFastSceneTest, TheMunchingStopsWhenTheLevelIsLeftWhileEating)
{
    dragToMouth(burger());
    wait(1);
    // Makes sure there is a loop to stop, or the last check would prove nothing.
    ASSERT_TRUE(looping(kEatingSound));
    // Replaces the scene without touching the back button, so the sound must stop because the
    // level goes, not because a button was handled.
    harness->director().replaceScene(SelectionScene::createScene());
    wait(0.1);
    EXPECT_EQ(runningScene(), "SelectionScene");
    EXPECT_EQ(harness->audio().loopingCount(), 0u);
}

TEST_F(BreakFastSceneTest, NextFadesToTheBusServiceOnceShown)
{
    // The button is in the scene but still hidden, and a tap on its place must do nothing.
    tapOn(nextButton());
    EXPECT_TRUE(harness->soundsPlayed().empty());
    eatBurger();
    drinkUp();
    // Drops the sounds of the meal, leaving just the tap's to compare.
    harness->clearEvents();
    tapOn(nextButton());
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
    expectOneFadeTo("CarWashScene");
}

} // namespace
