/*
 * Checks how the engine loads sprite sheets, pictures, sounds and particle files, and what it does
 * when one of them is missing or malformed. The fixture's tests write small asset files, load them
 * through the engine's own classes and compare the resulting objects with the numbers in the
 * files. Faults are read back from the harness trace, where they appear as "asset" events, and in
 * places from the log lines as well; asking twice for the same bad asset must still give one
 * report. A file has to be written before the call that loads it. The tests of the recording audio
 * and of the random numbers need no fixture.
 */
#include "support/EngineTest.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/RecordingAudio.h"
#include "engine/Sprite.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <sys/stat.h>

using namespace engine;
using testing_support::EngineTest;

namespace {

class ResourceTest : public EngineTest {
protected:
    // Filters the harness trace down to its "asset" events, oldest first. The list covers the
    // whole test so far, so a count taken late in a test includes the earlier loads.
    std::vector<TraceEvent> problems() const { return harness->eventsNamed("asset"); }
    SpriteFrameCache& frames() { return *Director::getInstance()->getSpriteFrameCache(); }
};

TEST_F(ResourceTest, ASheetGivesNamedFramesOfItsAtlas)
{
    // Two frames of 30 x 20 lie side by side in the atlas, so bird2 starts at x = 30, right after
    // bird1.
    assets.sheet("main/animation.plist", "animation.png", 2, 30, 20, "bird");
    frames().addSpriteFramesWithFile("main/animation.plist");
    SpriteFrame* second = frames().getSpriteFrameByName("bird2.png");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->rect(), Rect(30, 0, 30, 20));
    // The sheet names its atlas as plain "animation.png"; the path is resolved against the folder
    // of the plist, not against the asset root.
    EXPECT_EQ(second->texture()->path(), "main/animation.png");
    Sprite* bird = Sprite::createWithSpriteFrameName("bird1.png");
    EXPECT_EQ(bird->getContentSize(), Size(30, 20));
    EXPECT_EQ(bird->imageName(), "bird1.png");
    EXPECT_TRUE(problems().empty());
}

// Remembers the quads a sprite draws.
class QuadRecorder : public Renderer {
public:
    void beginFrame() override {}
    // The texture and the blend mode are dropped, since the tests compare nothing but the
    // geometry. Quads pile up over draws, so a fresh recorder is needed for each drawing that is
    // checked.
    void drawQuad(Texture&, const Quad& quad, BlendMode) override { quads.push_back(quad); }
    void fillCanvas(RGBA) override {}
    void endFrame() override {}
    void forgetTexture(Texture*, void*) override {}

    std::vector<Quad> quads;
};

// A 40 x 30 picture of which a sheet kept the 10 x 6 part that lay 4 pixels
// from its left edge and 20 from its top.
const char* kTrimmedSheet = R"(<plist><dict><key>texture</key><string>atlas.png</string><key>frames</key><dict>
  <key>kid1.png</key><dict>
    <key>x</key><integer>2</integer><key>y</key><integer>1</integer>
    <key>width</key><integer>10</integer><key>height</key><integer>6</integer>
    <key>offsetX</key><integer>4</integer><key>offsetY</key><integer>20</integer>
    <key>originalWidth</key><integer>40</integer><key>originalHeight</key><integer>30</integer>
  </dict></dict></dict></plist>)";

TEST_F(ResourceTest, ATrimmedFrameHasTheWholePicturesBoxAndDrawsItsPartWhereItLay)
{
    // The atlas must be large enough for the frame: 2 + 10 is within 64 and 1 + 6 is within 32,
    // otherwise the sheet would be refused.
    assets.picture("atlas.png", 64, 32);
    assets.text("kid.plist", kTrimmedSheet);
    frames().addSpriteFramesWithFile("kid.plist");
    SpriteFrame* frame = frames().getSpriteFrameByName("kid1.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->rect(), Rect(2, 1, 10, 6));
    // The offset is kept as the sheet gives it, measured down from the top; it is turned into the
    // upward y of the canvas when the sprite is drawn.
    EXPECT_EQ(frame->offset(), Vec2(4, 20));
    EXPECT_EQ(frame->originalSize(), Size(40, 30));

    Sprite* kid = Sprite::createWithSpriteFrameName("kid1.png");
    kid->setPosition(100, 200); // centred: the box runs from (80, 185) to (120, 215)
    EXPECT_EQ(kid->getContentSize(), Size(40, 30));
    EXPECT_EQ(kid->getBoundingBox(), Rect(80, 185, 40, 30));
    // The part's top is 20 below the box's top (215), its left 4 right of the
    // box's left; mirrored, the part's left edge is 4 left of the box's right.
    struct Case {
        bool flipped;
        float left, right; // where the part's left and right edge are drawn
    };
    // Unflipped, the left edge is 80 + 4 = 84 and the right 84 + 10 = 94. Flipped, the left edge
    // is 120 - 4 = 116 and the right 116 - 10 = 106, so left is greater than right: that crossing
    // is what mirrors the picture. Flipping does not touch y: the top is 215 - 20 = 195 and the
    // bottom 195 - 6 = 189.
    for (const Case& c : {Case{false, 84, 94}, Case{true, 116, 106}}) {
        QuadRecorder recorder;
        kid->setFlippedX(c.flipped);
        kid->draw(recorder, kid->getNodeToWorldTransform());
        // A fatal check, because the next line indexes the first quad and would read past an empty
        // vector.
        ASSERT_EQ(recorder.quads.size(), 1u);
        const Quad& quad = recorder.quads[0];
        // The source rectangle is the same in both cases; the mirroring is done by the corners
        // alone.
        EXPECT_EQ(quad.source, Rect(2, 1, 10, 6));
        // The corners run bottom left, bottom right, top left, top right, in terms of the
        // unflipped picture.
        EXPECT_EQ(quad.corners[0], Vec2(c.left, 189)) << "flipped " << c.flipped;
        EXPECT_EQ(quad.corners[1], Vec2(c.right, 189)) << "flipped " << c.flipped;
        EXPECT_EQ(quad.corners[2], Vec2(c.left, 195)) << "flipped " << c.flipped;
        EXPECT_EQ(quad.corners[3], Vec2(c.right, 195)) << "flipped " << c.flipped;
    }
    // Another frame or a picture of its own shows the whole of it again.
    QuadRecorder recorder;
    kid->setFlippedX(false);
    // An explicit rectangle must also drop the trimming of the former frame. If its offset of (4,
    // 20) were still in force, corner 0 would not land on the node's own origin.
    kid->setTextureRect(Rect(0, 0, 8, 8));
    kid->draw(recorder, kid->getNodeToWorldTransform());
    ASSERT_EQ(recorder.quads.size(), 1u);
    EXPECT_EQ(recorder.quads[0].corners[0], kid->getNodeToWorldTransform().apply({0, 0}));
    EXPECT_TRUE(problems().empty());
}

// One sheet that must be refused. A null plist means that no file is written at all, and problem
// is a fragment to be found in the report, not its full text. reportedFile differs from the sheet
// when the fault lies in the file the sheet refers to.
struct BrokenSheet {
    const char* name;
    const char* plist;
    const char* problem;
    const char* reportedFile = "bad.plist";
};

// GoogleTest finds this by argument type and uses it to show the parameter in failure messages;
// without it the struct would be printed as raw bytes.
void PrintTo(const BrokenSheet& c, std::ostream* out) { *out << c.name; }

class MalformedSheet : public ResourceTest, public ::testing::WithParamInterface<BrokenSheet> {};

TEST_P(MalformedSheet, AddsNoFramesAndIsReportedOnce)
{
    // The atlas is there in every case, so that a report comes from the sheet under test and not
    // from a picture missing by accident.
    assets.picture("atlas.png", 64, 32);
    if (GetParam().plist) {
        assets.text("bad.plist", GetParam().plist);
    }
    frames().addSpriteFramesWithFile("bad.plist");
    // The second load is the point of the test: the sheet is still bad, but the count below must
    // stay at one.
    frames().addSpriteFramesWithFile("bad.plist");
    // Sheets that fail on the frame itself all call it f1.png, so a frame that was added in spite
    // of the fault would be found here.
    EXPECT_EQ(frames().getSpriteFrameByName("f1.png"), nullptr);
    const auto reported = problems();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].text("path"), GetParam().reportedFile);
    EXPECT_NE(reported[0].text("problem").find(GetParam().problem), std::string::npos) << reported[0].text("problem");
    EXPECT_EQ(harness->logLines().size(), 1u);
}

// The geometry cases use the 64 x 32 atlas written by the test. frameOutsideAtlas reaches 40 + 30
// = 70, beyond 64. partOutsideItsPicture fits the atlas, but 5 + 30 = 35 exceeds its original
// width of 30. partWithoutItsPicturesSize gives an offset with no original size to measure it by.
// missingAtlas is the one case whose report names another file than the sheet. The lambda at the
// end turns each name into part of the test's name, so names must be unique and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sheets, MalformedSheet,
    ::testing::Values(
        BrokenSheet{"notXml", "this is not xml <", "not XML"},
        BrokenSheet{"noPlist", "<dict/>", "no <plist>"},
        BrokenSheet{"noTexture", "<plist><dict><key>frames</key><dict/></dict></plist>", "texture"},
        BrokenSheet{"noFrames", "<plist><dict><key>texture</key><string>atlas.png</string></dict></plist>", "frames"},
        BrokenSheet{"frameOutsideAtlas",
                    "<plist><dict><key>texture</key><string>atlas.png</string><key>frames</key><dict>"
                    "<key>f1.png</key><dict><key>x</key><integer>40</integer><key>y</key><integer>0</integer>"
                    "<key>width</key><integer>30</integer><key>height</key><integer>10</integer></dict>"
                    "</dict></dict></plist>",
                    "inside the atlas"},
        BrokenSheet{"partOutsideItsPicture",
                    "<plist><dict><key>texture</key><string>atlas.png</string><key>frames</key><dict>"
                    "<key>f1.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
                    "<key>width</key><integer>30</integer><key>height</key><integer>10</integer>"
                    "<key>offsetX</key><integer>5</integer><key>offsetY</key><integer>0</integer>"
                    "<key>originalWidth</key><integer>30</integer><key>originalHeight</key><integer>10</integer>"
                    "</dict></dict></dict></plist>",
                    "inside its original size"},
        BrokenSheet{"partWithoutItsPicturesSize",
                    "<plist><dict><key>texture</key><string>atlas.png</string><key>frames</key><dict>"
                    "<key>f1.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
                    "<key>width</key><integer>30</integer><key>height</key><integer>10</integer>"
                    "<key>offsetX</key><integer>5</integer></dict></dict></dict></plist>",
                    "inside the atlas"},
        BrokenSheet{"textInsteadOfNumber",
                    "<plist><dict><key>texture</key><string>atlas.png</string><key>frames</key><dict>"
                    "<key>f1.png</key><dict><key>x</key><integer>zero</integer></dict></dict></dict></plist>",
                    "no number"},
        BrokenSheet{"missingAtlas",
                    "<plist><dict><key>texture</key><string>gone.png</string><key>frames</key><dict/></dict></plist>",
                    "file not found", "gone.png"},
        BrokenSheet{"missingFile", nullptr, "file not found"}),
    [](const ::testing::TestParamInfo<BrokenSheet>& info) { return info.param.name; });

TEST_F(ResourceTest, AMissingOrBrokenPictureGivesAnEmptySpriteAndOneReport)
{
    // The text begins like a PNG file but is none, so this picture is found and then fails in
    // decoding, unlike nowhere.png, which is not there.
    assets.text("broken.png", "\x89PNG but not really");
    Sprite* missing = Sprite::create("nowhere.png");
    Sprite* again = Sprite::create("nowhere.png");
    Sprite* broken = Sprite::create("broken.png");
    Sprite* noFrame = Sprite::createWithSpriteFrameName("ghost.png");
    // All four sprites are usable nodes of size zero: the box collapses to the position, whatever
    // the anchor point.
    for (Sprite* sprite : {missing, again, broken, noFrame}) {
        sprite->setPosition(100, 100);
        EXPECT_EQ(sprite->getBoundingBox(), Rect(100, 100, 0, 0));
    }
    const auto reported = problems();
    // Four sprites give three reports, as the second request for nowhere.png adds none. They come
    // in the order in which the faults were first met, and a missing frame is reported under the
    // frame's name.
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_EQ(reported[0].text("path"), "nowhere.png");
    EXPECT_EQ(reported[1].text("path"), "broken.png");
    EXPECT_NE(reported[1].text("problem").find("PNG"), std::string::npos);
    EXPECT_EQ(reported[2].text("path"), "ghost.png");
    EXPECT_EQ(harness->logLines().size(), 3u);
}

// Where a file should be, something else: each kind of asset says what it
// found, rather than that nothing was there (a FIFO is never opened, which
// would wait for a writer for ever).
TEST_F(ResourceTest, AFolderOrAFifoInPlaceOfAFileIsReportedAsWhatItIs)
{
    // The order matters twice: loadAll picks a loader by index, and the expected list below walks
    // the same names in the same order.
    const std::vector<std::string> names = {"picture.png", "sheet.plist", "particles.plist", "sound.wav"};
    auto loadAll = [&](const std::string& suffix) {
        Sprite::create(names[0] + suffix);
        frames().addSpriteFramesWithFile(names[1] + suffix);
        ParticleSystem::create(names[2] + suffix);
        AudioEngine::getInstance()->playEffect(names[3] + suffix);
    };
    for (const std::string& name : names) {
        std::filesystem::create_directory(assets.root() + "/" + name + ".folder");
        // Nothing is created for the ".missing" suffix, which leaves that round with the plain
        // "file not found".
        ASSERT_EQ(mkfifo((assets.root() + "/" + name + ".fifo").c_str(), 0600), 0);
    }
    // Each round asks for four assets, so the three rounds make twelve reports; the suffixes must
    // run in the order of the expected list, because the vectors are compared element by element.
    loadAll(".folder");
    loadAll(".fifo");
    loadAll(".missing");
    std::vector<std::string> reported;
    for (const TraceEvent& problem : problems()) {
        reported.push_back(problem.text("path") + ": " + problem.text("problem"));
    }
    std::vector<std::string> expected;
    for (const auto& [suffix, problem] : std::vector<std::pair<std::string, std::string>>{
             {".folder", "a folder, not a file"}, {".fifo", "a FIFO, not a file"}, {".missing", "file not found"}}) {
        for (const std::string& name : names) {
            expected.push_back(name + suffix + ": " + problem);
        }
    }
    EXPECT_EQ(reported, expected);
}

TEST_F(ResourceTest, AMissingSoundIsSilentButStillHasAnId)
{
    AudioEngine* audio = AudioEngine::getInstance();
    const unsigned first = audio->playEffect("sounds/none.mp3", true);
    const unsigned second = audio->playEffect("sounds/none.mp3");
    // Callers can keep and stop an id without asking whether the sound was found, even when the
    // same missing file is played twice.
    EXPECT_NE(first, second);
    // Stopping an effect that never sounded has to be harmless.
    audio->stopEffect(first);
    EXPECT_EQ(problems().size(), 1u);
    // The missing file must be caught before the audio backend is reached, so no "play" may be
    // among its recorded calls.
    for (const RecordingAudio::Call& call : harness->audio().calls()) {
        EXPECT_NE(call.op, "play");
    }

    // The smallest whole WAV: its header, a format chunk and no samples.
    assets.sound("sounds/tap.wav");
    const unsigned played = audio->playEffect("sounds/tap.wav", true);
    EXPECT_TRUE(harness->audio().isLooping(played));
    audio->stopEffect(played);
    EXPECT_FALSE(harness->audio().isLooping(played));
}

// A long headless run keeps only the latest calls, but every loop that is
// still playing, however long ago it started.
TEST(RecordingAudioTest, KeepsTheLatestCallsAndEveryLoopStillPlaying)
{
    RecordingAudio audio;
    // Loop 1 starts first, so its "play" call is long gone from the list of calls by the end;
    // isLooping must know it from elsewhere.
    audio.playEffect(1, "engine.wav", true, 1, 0, 1);
    audio.playMusic("music.mp3", true);
    const unsigned many = 3 * RecordingAudio::kRecentCalls;
    // Even ids loop and are stopped at once, odd ids play through once. Neither kind may count as
    // a loop at the end, which leaves id 1 alone.
    for (unsigned id = 2; id < many; ++id) {
        audio.playEffect(id, "tap.wav", id % 2 == 0, 1, 0, 1);
        if (id % 2 == 0) {
            audio.stopEffect(id);
        }
    }
    ASSERT_EQ(audio.calls().size(), RecordingAudio::kRecentCalls);
    EXPECT_EQ(audio.calls().back().op, "play");
    // The last id is odd when kRecentCalls is even, so no stop follows it and its play is the last
    // call.
    EXPECT_EQ(audio.calls().back().id, many - 1);
    EXPECT_TRUE(audio.isLooping(1));
    EXPECT_EQ(audio.loopingCount(), 1u);
    EXPECT_EQ(audio.music(), "music.mp3");
}

const char* kParticles = R"(<plist version="1.0"><dict>
  <key>texture</key><string>star.png</string>
  <key>maxParticles</key><integer>50</integer>
  <key>emissionRate</key><real>600</real>
  <key>duration</key><real>0.5</real>
  <key>life</key><real>0.25</real>
  <key>startColor</key><array><real>1</real><real>0.5</real><real>0</real><real>1</real></array>
  <key>positionVariance</key><array><real>10</real><real>20</real></array>
  <key>radialAcceleration</key><real>-30</real>
  <key>additive</key><true/>
</dict></plist>)";

TEST_F(ResourceTest, AParticleFileSetsTheSystemUp)
{
    assets.picture("particals/star.png", 16, 16, 200);
    assets.text("particals/burst.plist", kParticles);
    ParticleSystem* system = ParticleSystem::create("particals/burst.plist");
    const ParticleDefinition& d = system->definition();
    EXPECT_EQ(d.maxParticles, 50);
    EXPECT_FLOAT_EQ(d.emissionRate, 600);
    EXPECT_FLOAT_EQ(d.duration, 0.5f);
    EXPECT_FLOAT_EQ(d.life, 0.25f);
    EXPECT_EQ(d.startColor, Color4F(1, 0.5f, 0, 1));
    EXPECT_EQ(d.positionVariance, Vec2(10, 20));
    EXPECT_FLOAT_EQ(d.radialAcceleration, -30);
    EXPECT_TRUE(d.additive);
    // As with sheets, the texture's path is taken relative to the folder of the file that names
    // it.
    EXPECT_EQ(d.texturePath, "particals/star.png");
    EXPECT_TRUE(problems().empty());
}

TEST_F(ResourceTest, AbsurdParticleValuesAreBroughtIntoBounds)
{
    assets.text("wild.plist", R"(<plist><dict>
      <key>maxParticles</key><integer>9000000</integer>
      <key>life</key><real>-4</real>
      <key>emissionRate</key><real>nan</real>
      <key>startSize</key><real>inf</real>
      <key>duration</key><real>-7</real>
      <key>startColor</key><array><real>3</real><real>-1</real><real>0.5</real><real>nan</real></array>
    </dict></plist>)");
    const ParticleDefinition& d = ParticleSystem::create("wild.plist")->definition();
    EXPECT_LE(d.maxParticles, 5000);
    EXPECT_GE(d.life, 0);
    EXPECT_TRUE(std::isfinite(d.emissionRate));
    EXPECT_TRUE(std::isfinite(d.startSize));
    EXPECT_LE(d.startSize, 1024);
    // A negative duration becomes -1, the value for emitting without end, and is not listed among
    // the corrected values in the log.
    EXPECT_EQ(d.duration, -1);
    // Each channel is handled by itself: 3 drops to 1, -1 rises to 0, 0.5 stays, and the nan in
    // alpha becomes 1.
    EXPECT_EQ(d.startColor, Color4F(1, 0, 0.5f, 1));
    // One line names all corrected values, in an order that is not that of the file, where life
    // comes before emissionRate.
    EXPECT_EQ(harness->logLines(), std::vector<std::string>{"particle file \"wild.plist\": out of bounds and brought "
                                                            "into them: maxParticles, emissionRate, life, startColor, "
                                                            "startSize"});
}

TEST_F(ResourceTest, AMissingParticleFileIsAnEmptySystemThatNeverEmits)
{
    Layer* layer = runEmptyScene();
    ParticleSystem* system = ParticleSystem::create("particals/none.plist");
    layer->addChild(system);
    // Even an explicit restart must not make a system without a definition active.
    system->resetSystem();
    harness->frames(30);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(problems().size(), 1u);
}

TEST_F(ResourceTest, ParticlesEmitForTheirDurationAndResetStartsAgain)
{
    assets.picture("particals/star.png", 16, 16, 200);
    assets.text("particals/burst.plist", kParticles);
    Layer* layer = runEmptyScene();
    ParticleSystem* system = ParticleSystem::create("particals/burst.plist");
    layer->addChild(system);
    // Stopped before its first frame, the system has nothing to show after ten frames.
    system->stopSystem();
    harness->frames(10);
    EXPECT_EQ(system->getParticleCount(), 0);

    system->resetSystem();
    // Six frames are 0.1 s at 60 frames a second, which asks for 60 particles.
    harness->frames(6);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 50); // 600 a second for 0.1 s, at most 50 alive
    harness->frames(6);
    // Reset mid-emission clears what is there and starts the clock again.
    system->resetSystem();
    EXPECT_EQ(system->getParticleCount(), 0);
    // The duration of 0.5 s is 30 frames, so the system is active after 29 and done after one
    // more. Had the reset kept the old clock, the 12 frames already played would have ended it
    // after 18.
    harness->frames(29);
    EXPECT_TRUE(system->isActive());
    harness->frames(1);
    EXPECT_FALSE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0);
    // A life of 0.25 s is 15 frames; 16 outlast even a particle emitted in the last active frame.
    harness->frames(16);
    EXPECT_EQ(system->getParticleCount(), 0);

    system->setDuration(-1);
    system->resetSystem();
    // Ten seconds, twenty times the duration in the file, and still emitting.
    harness->frames(600);
    EXPECT_TRUE(system->isActive());
}

} // namespace

namespace {

TEST(RandomTest, ARandomIntegerCoversItsWholeInclusiveRangeAndNoMore)
{
    engine::setRandomSeed(5);
    std::set<int> seen;
    // The fixed seed makes the 600 draws repeatable, so this cannot fail by chance from one run to
    // the next.
    for (int i = 0; i < 600; ++i) {
        seen.insert(engine::random(1, 6));
    }
    // Comparing whole sets catches both a bound that is never drawn and a value outside the range,
    // such as 0 or 7.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));
    engine::setRandomSeed(5);
    const int first = engine::random(1, 6);
    engine::setRandomSeed(5);
    EXPECT_EQ(engine::random(1, 6), first) << "the same seed, the same numbers";
    EXPECT_EQ(engine::random(4, 4), 4);
}

} // namespace
