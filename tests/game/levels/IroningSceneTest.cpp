/*
 * Plays the ironing level by dragging the iron, running the clock forward and comparing pictures,
 * sounds and log lines with a fixed timetable. Seconds count from the iron's first contact with a
 * cloth: the press ends at 3, the pressed cloth stays on show until 4.5 and is out at 5.5, and the
 * next one lies on the board at 6.5. The checks sample a little before or after these marks. Two
 * parameterised suites repeat one check at chosen moments, one for picking up the iron and one for
 * leaving by the back button.
 */
#include "support/GameTest.h"

#include "levels/morning/IroningScene.h"

#include "engine/ParticleSystem.h"
#include "engine/RefPtr.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr const char* kTapSound = "sounds/button_tap_new.mp3";
constexpr const char* kSparkle = "sounds/sparkle.wav";
constexpr int kClothes = 11;
const Vec2 kStand{60, 279};
// Clothes keep to y 320 and move sideways: in from x -200, to the middle of the 960 x 640 screen,
// and out to x 1100. Both ends lie outside the screen's width.
const Vec2 kBoard{480, 320};
const Vec2 kWaiting{-200, 320};
const Vec2 kGone{1100, 320};

// The ironing level on its real pictures. Clothes are numbered from 1, as
// their pictures are.
class IroningSceneTest : public testing_support::GameTest {
public:
    // The members are public because the lambdas given to IroningBackAtAnyMoment call them from
    // outside the class.
    IroningSceneTest()
    {
        start(&IroningScene::createScene);
        // A single frame leaves the first cloth still sliding in, so a test that needs it at rest
        // on the board waits one second first.
        harness->frames(1);
    }

    Node* iron() const { return picture("ironing scene/iron.png"); }
    // The folder gives the state and the file name gives the cloth, so crumpled(3) and pressed(3)
    // are two pictures of the same cloth.
    Node* crumpled(int number) const { return picture("ironing scene/cloth 1/" + std::to_string(number) + ".png"); }
    Node* pressed(int number) const { return picture("ironing scene/cloth 2/" + std::to_string(number) + ".png"); }
    ParticleSystem* starBurst() const
    {
        return dynamic_cast<ParticleSystem*>(picture("particals/cloth_stars.plist"));
    }

    // The finger takes the iron by its handle and brings it to `to`.
    void dragIron(Vec2 to, int steps = 10)
    {
        // The start is read from the iron itself, so the drag takes hold wherever the iron was
        // last let go, not just at the stand.
        const Vec2 from = iron()->getPosition();
        harness->drag(from.x, from.y, to.x, to.y, steps);
    }
    // One cloth, from the iron's first contact to the next cloth on the
    // board (or next shown).
    void ironCloth()
    {
        dragIron(kBoard);
        // 3 s of pressing, 1.5 s on show, 1 s out and 1 s for the next cloth to come in, with 0.05
        // s to spare. A following call then finds its cloth at rest on the board.
        wait(3 + 1.5 + 1 + 1.05);
    }
};

TEST_F(IroningSceneTest, ElevenClothesArePressedOneAfterAnotherAndThenNextIsShown)
{
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"showAddBanner"}));
    EXPECT_EQ(backButton()->getPosition(), Vec2(52.8f, 482));
    EXPECT_TRUE(backButton()->isVisible());
    EXPECT_FALSE(nextButton()->isVisible());
    EXPECT_EQ(iron()->getPosition(), kStand);
    // The anchor puts the iron's position nine tenths of the way up its picture, which is why
    // dragIron can press on getPosition() and have the handle.
    EXPECT_EQ(iron()->getAnchorPoint(), Vec2(0.5f, 0.9f));
    EXPECT_FALSE(starBurst()->isActive());
    // Cloth 1 is left out because it is already on its way to the board.
    for (int n = 2; n <= kClothes; ++n) {
        EXPECT_EQ(crumpled(n)->getPosition(), kWaiting) << n;
        EXPECT_FALSE(pressed(n)->isVisible()) << n;
    }
    wait(1);
    EXPECT_EQ(crumpled(1)->getPosition(), kBoard);

    for (int n = 1; n <= kClothes; ++n) {
        SCOPED_TRACE("cloth " + std::to_string(n));
        ASSERT_EQ(crumpled(n)->getPosition(), kBoard);
        // In two strokes: only the last one touches the cloth.
        dragIron(kBoard, 2);
        EXPECT_EQ(iron()->getPosition(), kBoard) << "the iron stays where it was let go";
        // 2.8 s is just short of the press, so the count still stands at the n - 1 clothes before
        // this one.
        wait(2.8);
        EXPECT_TRUE(crumpled(n)->isVisible());
        EXPECT_EQ(played(kSparkle), static_cast<std::size_t>(n - 1));

        // Pressed: the sparkle and the burst, the iron back on its stand.
        wait(0.25);
        EXPECT_EQ(played(kSparkle), static_cast<std::size_t>(n));
        EXPECT_TRUE(starBurst()->isActive());
        EXPECT_EQ(iron()->getPosition(), kStand);
        EXPECT_FALSE(crumpled(n)->isVisible());
        EXPECT_TRUE(pressed(n)->isVisible());
        EXPECT_EQ(pressed(n)->getPosition(), kBoard);

        // On show for a moment, then out on the right.
        wait(1.4);
        // 2.8 + 0.25 + 1.4 gives 4.45 s since contact, just before the cloth starts to leave.
        EXPECT_EQ(pressed(n)->getPosition(), kBoard);
        wait(1.2);
        EXPECT_EQ(pressed(n)->getPosition(), kGone);
        EXPECT_EQ(harness->logLines().back(), "array index : " + std::to_string(n));
        // One comparison covers both cases: hidden after clothes 1 to 10, visible after cloth 11.
        EXPECT_EQ(nextButton()->isVisible(), n == kClothes);
        if (n < kClothes) {
            wait(1);
            EXPECT_EQ(crumpled(n + 1)->getPosition(), kBoard);
        }
    }
    // The check on back() would pass even if a cloth logged its line twice; the total rules that
    // out.
    EXPECT_EQ(harness->logLines().size(), static_cast<std::size_t>(kClothes));

    // Done: the iron stays on its stand.
    dragIron(kBoard);
    EXPECT_EQ(iron()->getPosition(), kStand);
    EXPECT_EQ(played(kSparkle), static_cast<std::size_t>(kClothes));

    harness->clearEvents();
    tapOn(nextButton());
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
    expectOneFadeTo("DressupScene");
    wait(0.6);
    EXPECT_EQ(runningScene(), "DressupScene");
    EXPECT_TRUE(assetProblems().empty());
}

TEST_F(IroningSceneTest, TheFirstContactStartsThePressAndTakingTheIronAwayDoesNotCancelIt)
{
    wait(1);
    // Just touching the cloth's box, at its lower left corner.
    const Rect cloth = canvasBox(crumpled(1));
    const Rect ironBox = canvasBox(iron());
    // A node is placed by its anchor, but the contact is worked out from box corners. This offset
    // turns a wanted lower left corner into the position that gives it.
    const Vec2 handleAboveBottomLeft = iron()->getPosition() - Vec2(ironBox.getMinX(), ironBox.getMinY());
    // With the box's corner at the cloth's left edge minus the iron's width plus 1, the two boxes
    // overlap by one unit in x, and likewise in y.
    const Vec2 touching = Vec2(cloth.getMinX() - ironBox.size.width + 1, cloth.getMinY() - ironBox.size.height + 1) +
                          handleAboveBottomLeft;
    down(kStand);
    move({200, 150});
    move(touching);
    ASSERT_TRUE(canvasBox(iron()).intersectsRect(cloth));
    // Away again, and back over the cloth: still only the one press.
    move({200, 150});
    wait(1);
    move(kBoard);
    // 1 + 1.85 makes about 2.85 s since the first contact. A press restarted by the second contact
    // would not sparkle until a second after the one expected below.
    wait(1.85);
    EXPECT_EQ(played(kSparkle), 0u);
    EXPECT_TRUE(crumpled(1)->isVisible());
    wait(0.2);
    EXPECT_EQ(played(kSparkle), 1u);
    EXPECT_FALSE(crumpled(1)->isVisible());
    up(kBoard);
    wait(5);
    EXPECT_EQ(played(kSparkle), 1u);
    EXPECT_TRUE(crumpled(2)->isVisible());
}

TEST_F(IroningSceneTest, TheIronHeldThroughThePressNoLongerFollowsThatFinger)
{
    wait(1);
    down(kStand);
    move(kBoard);
    // There is no wait here, so the 3 s press can only end if the moves themselves run the clock.
    // At one frame each, 200 moves make about 3.3 s.
    for (int i = 0; i < 200; ++i) {
        move(kBoard + Vec2(i % 2 ? 30.0f : -30.0f, 0));
    }
    ASSERT_EQ(played(kSparkle), 1u);
    EXPECT_EQ(iron()->getPosition(), kStand);
    EXPECT_EQ(iron()->getTag(), 0);
    move({700, 300});
    EXPECT_EQ(iron()->getPosition(), kStand);
    up({700, 300});
    EXPECT_EQ(iron()->getPosition(), kStand);
}

struct Moment {
    const char* name;
    // Seconds from the press.
    double after;
};

// GoogleTest finds this overload through the argument's type and prints the name for the parameter
// instead of its raw bytes.
void PrintTo(const Moment& c, std::ostream* out) { *out << c.name; }

class IroningWhilePressedClothShows : public IroningSceneTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(IroningWhilePressedClothShows, CannotBePickedUp)
{
    wait(1);
    dragIron(kBoard);
    wait(3.05 + GetParam().after);
    ASSERT_EQ(iron()->getPosition(), kStand);
    dragIron({500, 400});
    EXPECT_EQ(iron()->getPosition(), kStand);
    EXPECT_EQ(played(kSparkle), 1u);
    EXPECT_EQ(harness->soundsPlayed().size(), 1u) << "a touch on the iron makes no sound";
}

INSTANTIATE_TEST_SUITE_P(IroningScene, IroningWhilePressedClothShows,
                         ::testing::Values(Moment{"onShow", 0.2}, Moment{"leaving", 1.8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IroningSceneTest, TheNextClothCanBePressedWhileItIsStillSlidingIn)
{
    wait(1);
    dragIron(kBoard);
    wait(3.05 + 1.5 + 1);
    ASSERT_EQ(harness->logLines(), (std::vector<std::string>{"array index : 1"}));
    wait(0.5);
    // About 6.05 s after the first contact the second cloth is halfway through its slide, which
    // the test needs before it aims at the moving box.
    ASSERT_LT(crumpled(2)->getPositionX(), kBoard.x);
    const Rect sliding = canvasBox(crumpled(2));
    dragIron({sliding.getMidX(), sliding.getMidY()});
    wait(3.05);
    EXPECT_EQ(played(kSparkle), 2u);
    EXPECT_TRUE(pressed(2)->isVisible());
    EXPECT_EQ(pressed(2)->getPosition(), kBoard);
}

TEST_F(IroningSceneTest, TheIronLetGoAwayFromTheClothStaysThereAndPressesNothing)
{
    wait(1);
    const Vec2 away{300, 560};
    dragIron(away);
    // Longer than a whole press, so one started by mistake would have sparkled by now.
    wait(4);
    EXPECT_EQ(iron()->getPosition(), away);
    EXPECT_EQ(played(kSparkle), 0u);
    EXPECT_TRUE(crumpled(1)->isVisible());
    // A touch that misses the iron leaves it there too.
    harness->drag(700, 560, kBoard.x, kBoard.y, 10);
    wait(4);
    EXPECT_EQ(iron()->getPosition(), away);
    EXPECT_EQ(played(kSparkle), 0u);
    // Picked up from there, it presses.
    dragIron(kBoard);
    wait(3.05);
    EXPECT_EQ(played(kSparkle), 1u);
}

// Every node's state, to tell whether anything of a scene still moves.
std::string stateOf(Node* root)
{
    std::ostringstream state;
    root->walkInDrawingOrder([&](Node* n) {
        state << n->imageName() << ' ' << n->getPositionX() << ',' << n->getPositionY() << ' ' << n->isVisible() << ' '
              << int(n->getOpacity()) << '\n';
    });
    return state.str();
}

struct IroningBackMoment {
    const char* name;
    // Brings a freshly started level to the moment; it runs before the events are cleared, so its
    // own sounds and log lines do not count.
    std::function<void(IroningSceneTest&)> reach;
};

void PrintTo(const IroningBackMoment& c, std::ostream* out) { *out << c.name; }

class IroningBackAtAnyMoment : public IroningSceneTest, public ::testing::WithParamInterface<IroningBackMoment> {};

TEST_P(IroningBackAtAnyMoment, LeadsToTheBathroomAndNothingOfTheLevelRunsAgain)
{
    GetParam().reach(*this);
    harness->clearEvents();
    // The reference keeps the layer readable after its scene has been replaced, so its state can
    // be compared later.
    RefPtr<Node> level(layer<IroningScene>());
    tapOn(backButton());
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
    expectOneFadeTo("SpaScene");

    const std::string left = stateOf(level.get());
    harness->clearEvents();
    wait(6);
    EXPECT_EQ(runningScene(), "SpaScene");
    EXPECT_TRUE(harness->eventsNamed("sound").empty());
    EXPECT_TRUE(harness->logLines().empty());
    EXPECT_EQ(stateOf(level.get()), left);
    EXPECT_EQ(harness->audio().loopingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    IroningScene, IroningBackAtAnyMoment,
    ::testing::Values(IroningBackMoment{"whileTheFirstClothSlidesIn", [](IroningSceneTest&) {}},
                      IroningBackMoment{"whilePressing",
                                 [](IroningSceneTest& t) {
                                     t.wait(1);
                                     t.dragIron(kBoard);
                                     t.wait(1);
                                 }},
                      IroningBackMoment{"withThePressedClothLeaving",
                                 [](IroningSceneTest& t) {
                                     t.wait(1);
                                     t.dragIron(kBoard);
                                     // 4.8 s after contact lies between 4.5 and 5.5, while the
                                     // cloth is sliding out.
                                     t.wait(4.8);
                                 }},
                      IroningBackMoment{"withNextShown",
                                 [](IroningSceneTest& t) {
                                     t.wait(1);
                                     for (int n = 0; n < kClothes; ++n) {
                                         t.ironCloth();
                                     }
                                     ASSERT_TRUE(t.nextButton()->isVisible());
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
