/*
 * Plays the levels through their fixtures and puts a finger down beside the middle of one piece
 * after another, then checks the grab area itself on bare sprites. A table of pieces drives the
 * levels: takeEachPiece builds one level and, entry by entry, plays on, looks the piece up and
 * tries it. Since the level is not rebuilt between entries, their order has to be the order of
 * play. The map of levels gets a fresh fixture for each number instead. The last, parameterised
 * test calls hitToTake directly, without any touch, and pins down the edges of the area to within
 * a point or so.
 */
#include "CampSceneFixture.h"
#include "CarWashSceneFixture.h"
#include "FireSceneFixture.h"
#include "SpaSceneFixture.h"
#include "support/GameTest.h"

#include "levels/bus/RoadScene.h"
#include "levels/camp/FruitScene.h"
#include "levels/camp/ParachuteScene.h"
#include "levels/morning/BreakFastScene.h"
#include "levels/morning/IroningScene.h"
#include "menus/SelectionScene.h"
#include "shell/ActivityScene.h"

#include <gtest/gtest.h>

#include "engine/Layer.h"
#include "engine/Sprite.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

// Every piece a level lets a child take is taken by a finger that goes down
// 40 points from its middle, even where its picture is narrower than that:
// each piece's box is grown to at least 90 x 90 points for the taking. The
// levels are played step by step with their own fixtures, and each piece is
// tried where its step waits for it, 40 points out along its narrower side.
namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

// A fixture used as a player of its level, outside a test of its own.
template <class Fixture>
struct Player : Fixture {
    // GoogleTest leaves TestBody pure virtual, so without this empty body the fixture could not be
    // built as a local object. Built that way, only its constructor and destructor run: GoogleTest
    // calls neither SetUp nor TearDown for it.
    void TestBody() override {}
    using Fixture::harness;
};

// The player for levels that need no helpers of their own. The using lines make these names
// public, because the lambdas and free functions below use them from outside the class.
struct Plain : testing_support::GameTest {
    void TestBody() override {}
    using testing_support::GameTest::harness;
    using testing_support::GameTest::runningScene;
    using testing_support::GameTest::start;
};

// One piece of a level: how to play on to its step, and how to find it.
template <class Level>
struct Piece {
    const char* name;
    // Runs on the level as the entry before left it, not on a new one.
    std::function<void(Level&)> playTo;
    // Called after playTo, so it may look for a node that exists or shows only from that step on.
    // A null result fails the entry.
    std::function<Node*(Level&)> find;
};

Vec2 middleOf(const Rect& box) { return {box.getMidX(), box.getMidY()}; }

using testing_support::GameTest;
Rect canvasBox(const Node* node) { return GameTest::canvasBox(node); }

// Forty points from the middle across the piece's narrower side, towards
// the side of the canvas where there is room.
Vec2 fortyPointsFrom(const Rect& box)
{
    const Vec2 middle = middleOf(box);
    // A square box counts as narrow and is tried sideways. For a 60 x 70 box around (300, 300) the
    // finger goes to (340, 300); around (930, 300) it would land at 970, beyond the canvas width
    // of 960, so it goes to (890, 300) instead.
    if (box.size.width <= box.size.height) {
        return middle + Vec2(middle.x + 40 <= 960 ? 40.0f : -40.0f, 0);
    }
    return middle + Vec2(0, middle.y + 40 <= 640 ? 40.0f : -40.0f);
}

// Goes down there, moves a little towards the middle and lifts: whether
// the piece went along with the finger.
bool takenFortyPointsAway(testing_support::GameTest& level, Node* piece)
{
    const Rect before = canvasBox(piece);
    const Vec2 finger = fortyPointsFrom(before);
    // Fifteen hundredths of 40 points is a move of 6 points, for example from x 340 to 334. That
    // is enough for the piece's box to shift if it follows the finger, and short enough not to
    // carry it far.
    const Vec2 towardsMiddle = finger + (middleOf(before) - finger) * 0.15f;
    level.down(finger);
    level.move(towardsMiddle);
    // Read while the finger is still down, so that nothing set off by the lift can pass for the
    // piece following the finger, or hide that it did.
    const bool moved = middleOf(canvasBox(piece)) != middleOf(before);
    level.up(towardsMiddle);
    return moved;
}

// Level cannot be deduced from a braced list, so callers name it. startLevel may be left empty
// when the level is ready once constructed. The function returns void because ASSERT_NE needs
// that: a piece not found ends this level's list, and the test goes on with the next level.
template <class Level>
void takeEachPiece(const char* levelName, const std::vector<Piece<Level>>& pieces,
                   const std::function<void(Level&)>& startLevel = nullptr)
{
    Level level;
    if (startLevel) {
        startLevel(level);
    }
    for (const Piece<Level>& piece : pieces) {
        SCOPED_TRACE(std::string(levelName) + ": " + piece.name);
        piece.playTo(level);
        Node* node = piece.find(level);
        ASSERT_NE(node, nullptr);
        // Only an expectation, so a piece that stays put is reported and the later pieces are
        // still tried.
        EXPECT_TRUE(takenFortyPointsAway(level, node));
    }
}

template <class Scene>
std::function<void(Plain&)> starting()
{
    // The 1.1 s let the scene run for a moment before the first piece is looked up.
    return [](Plain& level) {
        level.start(&Scene::createScene);
        level.wait(1.1);
    };
}

std::function<void(Plain&)> nothingMore() { return [](Plain&) {}; }

std::function<Node*(Plain&)> shown(const std::string& image)
{
    // The name is captured by copy, as the returned function runs long after the parameter is
    // gone. Hidden nodes with the same picture are passed over, so a piece that does not show yet
    // is not found.
    return [image](Plain& level) {
        return level.harness->find([&](Node* n) { return n->imageName() == image && n->isVisible(); });
    };
}

TEST(GrabArea, EveryPieceOfEveryLevelIsTakenFortyPointsFromItsMiddle)
{
    {
    using spa_test::Step;
    using Spa = Player<spa_test::SpaSceneTest>;
    // The braces around this block and around the tent's keep their two using-declarations of Step
    // apart; in one scope the names would clash. The first entry needs no playing, and the later
    // ones name the step to play up to, in rising order.
    takeEachPiece<Spa>("bathroom", {
        {"brush", [](Spa&) {}, [](Spa& l) { return l.brush(); }},
        {"tooth paste", [](Spa& l) { l.playUpTo(Step::Paste); }, [](Spa& l) { return l.toothPaste(); }},
        {"brush with paste", [](Spa& l) { l.playUpTo(Step::PastedBrush); }, [](Spa& l) { return l.brushInHand(); }},
        {"brush at the teeth", [](Spa& l) { l.playUpTo(Step::Brushing); }, [](Spa& l) { return l.brushInHand(); }},
        {"empty glass", [](Spa& l) { l.playUpTo(Step::EmptyGlass); }, [](Spa& l) { return l.waterGlass(); }},
        {"full glass", [](Spa& l) { l.playUpTo(Step::FullGlass); }, [](Spa& l) { return l.waterGlass(); }},
        {"towel", [](Spa& l) { l.playUpTo(Step::Towel); }, [](Spa& l) { return l.towel(); }},
        {"freshener", [](Spa& l) { l.playUpTo(Step::Freshener); }, [](Spa& l) { return l.freshenerBottle(); }},
        {"soap", [](Spa& l) { l.playUpTo(Step::Soap); }, [](Spa& l) { return l.soap(); }},
        {"shower", [](Spa& l) { l.playUpTo(Step::RinseSoap); }, [](Spa& l) { return l.shower(); }},
        {"shampoo", [](Spa& l) { l.playUpTo(Step::Shampoo); }, [](Spa& l) { return l.shampoo(); }},
        {"shower again", [](Spa& l) { l.playUpTo(Step::RinseShampoo); }, [](Spa& l) { return l.shower(); }},
        {"shower towel", [](Spa& l) { l.playUpTo(Step::Dry); }, [](Spa& l) { return l.showerTowel(); }},
    });
    }

    takeEachPiece<Plain>("ironing", {{"iron", nothingMore(), shown("ironing scene/iron.png")}},
                         starting<IroningScene>());

    takeEachPiece<Plain>(
        "breakfast",
        {{"burger", nothingMore(), shown("burger1.png")},
         {"drink",
          [](Plain& l) {
              // Whatever finger moves brings the marked burger to the mouth.
              l.down({250, 450});
              l.move({492.11f, 296});
              l.up({492.11f, 296});
              // The drink is looked up only after this wait, and must be visible by then.
              l.wait(2.5);
          },
          shown("breakfast scene/drink.png")}},
        starting<BreakFastScene>());

    using Wash = Player<carwash_test::CarWashSceneTest>;
    takeEachPiece<Wash>("bus service", {
        {"water pipe", [](Wash& l) { l.openShower(); }, [](Wash& l) { return l.waterPipe(); }},
        {"hammer",
         [](Wash& l) {
             l.washEverything();
             l.tapOn(l.dentButton());
             l.wait(2.1);
         },
         [](Wash& l) { return l.hammer(); }},
    });

    takeEachPiece<Plain>("road", {{"knob", nothingMore(), shown("road scene/joystick/2.png")}},
                         starting<RoadScene>());

    {
    using camp_test::Step;
    using Camp = Player<camp_test::CampSceneTest>;
    std::vector<Piece<Camp>> tentPieces;
    for (int k = 1; k <= 4; ++k) {
        // Nail and hammer steps have to alternate in the enum from Nail1 on: for k = 3 the nail is
        // Nail1 + 4 and its hammer Nail1 + 5. Reordering or inserting steps there would make this
        // loop play up to the wrong ones.
        const auto nail = static_cast<Step>(static_cast<int>(Step::Nail1) + 2 * (k - 1));
        const auto hammer = static_cast<Step>(static_cast<int>(nail) + 1);
        // The steps and k are captured by value, because the lambdas run in takeEachPiece, after
        // the loop's variables are gone.
        tentPieces.push_back({"nail", [nail](Camp& l) { l.playUpTo(nail); }, [k](Camp& l) { return l.nail(k); }});
        tentPieces.push_back({"hammer", [hammer](Camp& l) { l.playUpTo(hammer); }, [](Camp& l) { return l.hammer(); }});
    }
    tentPieces.push_back({"door", [](Camp& l) { l.playUpTo(Step::Door); }, [](Camp& l) { return l.door(); }});
    tentPieces.push_back({"stick 1", [](Camp& l) { l.playUpTo(Step::Stick1); }, [](Camp& l) { return l.stick(1); }});
    tentPieces.push_back({"stick 2", [](Camp& l) { l.playUpTo(Step::Stick2); }, [](Camp& l) { return l.stick(2); }});
    takeEachPiece<Camp>("tent", tentPieces);
    }

    using Fire = Player<fire_test::FireSceneTest>;
    std::vector<Piece<Fire>> firePieces;
    for (std::size_t k = 0; k < fire_test::kPieces.size(); ++k) {
        firePieces.push_back({k < 7 ? "stone" : "log",
                              [k](Fire& l) {
                                  // Trying a piece moves it only a little, so the one before is
                                  // put in here to bring on the next. The first has none before
                                  // it, and k - 1 would wrap around for an unsigned 0.
                                  if (k > 0) {
                                      l.putIn(k - 1);
                                  }
                              },
                              [k](Fire& l) { return l.loose(k); }});
    }
    firePieces.push_back({"match",
                          [](Fire& l) {
                              // The loop above puts in only the piece before the one it tries, so
                              // the last is still loose at this point. The match box is tapped
                              // after that, and the stick is looked up 1.1 s later.
                              l.putIn(fire_test::kLastPiece);
                              l.wait(2.1);
                              l.harness->tap(fire_test::kMatchBoxReady.x, fire_test::kMatchBoxReady.y);
                              l.wait(1.1);
                          },
                          [](Fire& l) { return l.matchStick(); }});
    takeEachPiece<Fire>("campfire", firePieces);

    takeEachPiece<Plain>("orchard", {{"the boy", nothingMore(), shown("fruits/character/character.png")}},
                         starting<FruitScene>());

    takeEachPiece<Plain>("parachutes",
                         {{"belt",
                           [](Plain& l) {
                               // Steps frame by frame for at most 1200 frames, 20 s, and stops at
                               // the first in which the belt shows. If it never does, the lookup
                               // that follows returns null and the entry fails instead of hanging.
                               for (int frames = 0; frames < 20 * 60 && !shown("parachute scene/belt.png")(l);
                                    ++frames) {
                                   l.wait(1.0 / 60);
                               }
                           },
                           shown("parachute scene/belt.png")}},
                         starting<ParachuteScene>());
}

// Each number is tried on a map of its own: taking one starts its level.
TEST(GrabArea, EveryNumberOnTheMapStartsItsLevelFortyPointsFromItsMiddle)
{
    for (int n = 1; n <= 13; ++n) {
        SCOPED_TRACE("number " + std::to_string(n));
        Plain map;
        map.start(&SelectionScene::createScene);
        map.wait(1.0 / 60);
        const Node* number = shown("selection scene/level numbers/" + std::to_string(n) + ".png")(map);
        ASSERT_NE(number, nullptr);
        const Rect box = canvasBox(number);
        EXPECT_TRUE(box.getMinY() >= 0) << "the whole number lies on the canvas";
        const Vec2 finger = fortyPointsFrom(box);
        map.harness->clearEvents();
        map.down(finger);
        map.up(finger);
        // Asked right after the lift, with no wait for a fade: the map must already have been
        // replaced as the running scene. Any other scene satisfies this.
        EXPECT_NE(map.runningScene(), "SelectionScene");
    }
}

// The area itself, around a picture-less sprite of a given size.
struct Probe : ActivityScene {
    using ActivityScene::hitToTake;
};

struct AreaCase {
    const char* name;
    // The piece's own size, before the parent's scale is applied.
    engine::Size size;
    // The parent's scale, and the piece's middle in canvas points.
    float parentScale;
    Vec2 middle;
    Vec2 touch;
    bool taken;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AreaCase. Failures then show the case's name instead of its bytes.
void PrintTo(const AreaCase& c, std::ostream* out) { *out << c.name; }

class GrabAreaAround : public Plain, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(GrabAreaAround, ASmallPieceButNotTheRest)
{
    const AreaCase& c = GetParam();
    start(&SelectionScene::createScene);
    wait(1.0 / 60);
    engine::Layer* parent = engine::Layer::create();
    parent->setScale(c.parentScale);
    harness->director().getRunningScene()->addChild(parent);
    engine::Sprite* piece = engine::Sprite::create();
    piece->setContentSize(c.size);
    piece->setAnchorPoint({0.5f, 0.5f});
    // The middle is converted through the parent's transform, so the parent must have its scale
    // and its place in the scene by now. Together with the centred anchor this puts the piece's
    // middle on c.middle at any scale.
    piece->setPosition(parent->convertToNodeSpace(c.middle));
    parent->addChild(piece);
    EXPECT_EQ(Probe::hitToTake(piece, c.touch), c.taken);
}

// A 60 x 70 piece at (300, 300) grows to 90 x 90 and reaches from 255 to 345 both ways, so 344
// hits and 346 misses. A 200 x 40 piece keeps its length, 200 to 400, and grows only across. At
// scale 0.5 a size of 100 is 50 on the canvas and grows to 90. The piece at y -40 ends at -5,
// wholly off the canvas; grown it would reach 5 and take the touch at 0, which must not happen. An
// empty size is not grown either.
INSTANTIATE_TEST_SUITE_P(
    Pieces, GrabAreaAround,
    ::testing::Values(
        AreaCase{"narrowPieceFortyToTheSide", {60, 70}, 1, {300, 300}, {340, 300}, true},
        AreaCase{"narrowPieceJustBeyondFortyFive", {60, 70}, 1, {300, 300}, {346, 300}, false},
        AreaCase{"narrowPieceFortyFourAbove", {60, 70}, 1, {300, 300}, {300, 344}, true},
        AreaCase{"narrowPieceJustBeyondAbove", {60, 70}, 1, {300, 300}, {300, 346}, false},
        AreaCase{"narrowPieceNearTheCornerOfItsArea", {60, 70}, 1, {300, 300}, {344, 344}, true},
        AreaCase{"widePieceAtTheEndOfItsOwnBox", {200, 40}, 1, {300, 300}, {399, 300}, true},
        AreaCase{"widePieceNotGrownAlongItsLength", {200, 40}, 1, {300, 300}, {401, 300}, false},
        AreaCase{"widePieceGrownAcross", {200, 40}, 1, {300, 300}, {300, 344}, true},
        AreaCase{"scaledDownPieceGrownInCanvasPoints", {100, 100}, 0.5f, {300, 300}, {344, 300}, true},
        AreaCase{"scaledDownPieceJustBeyond", {100, 100}, 0.5f, {300, 300}, {346, 300}, false},
        AreaCase{"pieceHalfOffTheCanvasIsGrown", {60, 70}, 1, {300, 10}, {300, 50}, true},
        AreaCase{"pieceWaitingBelowTheCanvasIsNot", {60, 70}, 1, {300, -40}, {300, 0}, false},
        AreaCase{"pieceWithoutAPictureIsNot", {0, 0}, 1, {300, 300}, {310, 300}, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
