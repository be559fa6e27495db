/*
 * Plays short text scripts against a small demo scene in a headless harness and checks the trace,
 * the error text and the frame count they leave behind. ScriptRunner launches the scene through a
 * callback and carries out one command after another; the scene logs the touches and keys that
 * reach it, so the trace shows what arrived and in which frame. The fixture keeps the launches and
 * the error stream for the length of a test, so several runs in one test add to the same record. A
 * mistake ends the script with a message that names its line, and the later tests feed the runner
 * broken text and over-long lines.
 */
#include "support/EngineTest.h"

#include "engine/Audio.h"
#include "engine/BasicActions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/headless/ScriptRunner.h"

#include <fstream>
#include <iterator>
#include <sstream>

using namespace engine;
using engine::headless::ScriptRunner;
using testing_support::EngineTest;

namespace {

// A small scene to drive: a box that says where it was touched, plays a
// sound, and after a tap on its right half hands over to a second scene.
class DemoScene : public Layer {
public:
    static Scene* createScene(const std::string& name)
    {
        auto* layer = autoreleased(new DemoScene());
        layer->name = name;
        layer->init();
        layer->box = Sprite::create("box.png");
        layer->box->setPosition(480, 320);
        // The z order 1 and the tag 7 have no use in the scene; they are there to be found again
        // in the dump.
        layer->addChild(layer->box, 1, 7);
        // The box climbs for one second, so a script has to play 60 frames before the box stands
        // at y = 400.
        layer->box->runAction(MoveTo::create(1, {480, 400}));
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [layer](Touch* touch, Event*) {
            log("down at %.0f %.0f", touch->getLocation().x, touch->getLocation().y);
            AudioEngine::getInstance()->playEffect("tap.wav");
            // The scripts rely on this split: a tap at x = 100 is logged and leaves the scene in
            // place, one at x = 900 starts the fade.
            if (touch->getLocation().x > 480) {
                Director::getInstance()->replaceSceneWithFade(DemoScene::createScene("second"), 0.5f);
            }
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
        // Without this the layer would get no key events and onKeyReleased would not be called.
        layer->setKeypadEnabled(true);
        Scene* scene = Scene::create();
        scene->addChild(layer);
        return scene;
    }
    void onKeyReleased(KeyCode key, Event*) override { log("key %d", static_cast<int>(key)); }

    std::string name;
    Sprite* box = nullptr;
};

class ScriptRunnerTest : public EngineTest {
protected:
    ScriptRunnerTest()
    {
        assets.picture("box.png", 100, 60);
        // The smallest whole WAV: its header, a format chunk and no samples.
        assets.text("tap.wav", std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xac\0\0"
                                           "\x88\x58\x01\0\x02\0\x10\0data\0\0\0\0",
                                           44));
    }

    // Each call makes a new runner on the same harness, so frames and trace events go on from the
    // run before. The launcher gets no scene name when the script does not begin with "start".
    bool run(const std::string& script, bool answer = false)
    {
        ScriptRunner runner(*harness, [this](const std::optional<std::string>& scene) {
            // The throw comes before the launch is recorded, so a refused scene leaves launches as
            // it was; the runner turns the exception into a message with the line number.
            if (scene && *scene != "DemoScene") {
                throw engine::headless::ScriptError("no scene called \"" + *scene + "\"");
            }
            launches.push_back(scene.value_or("normal"));
            harness->run(DemoScene::createScene("first"));
        });
        // The command word itself is words[0], so the text to log is at index 1. It goes through
        // "%s" so that a percent sign in it is not taken for a format.
        runner.addCommand("say", [](const std::vector<std::string>& words) { log("%s", words.at(1).c_str()); });
        std::istringstream in(script);
        return runner.run(in, errors, answer);
    }

    std::vector<std::string> launches;
    // Messages pile up here until a test clears them, which matters when a test runs a second
    // script.
    std::ostringstream errors;
};

TEST_F(ScriptRunnerTest, PlaysAScriptAndTracesWhatHappened)
{
    // Frame by frame: 30 are waited, the first tap takes two (32), "say" and "key" take none, half
    // a second takes 30 (62), the second tap two more (64) and the last wait 40, which gives the
    // 104 checked at the end.
    ASSERT_TRUE(run("start DemoScene   # the demo, not the game\n"
                    "frames 30\n"
                    "\n"
                    "tap 100 100\n"
                    "say hello\n"
                    "key back\n"
                    "seconds 0.5\n"
                    "dump\n"
                    "tap 900 100\n"
                    "frames 40\n"))
        << errors.str();
    EXPECT_EQ(launches, (std::vector<std::string>{"DemoScene"}));

    std::vector<std::string> lines;
    for (const TraceEvent& e : harness->events()) {
        lines.push_back(e.toJson());
    }
    // Compares whole lines, so the order of the fields and the way numbers are written are part of
    // what is tested.
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(has(R"({"frame": 0, "event": "replace", "scene": "DemoScene", "transition": "none", "seconds": 0})"));
    EXPECT_TRUE(has(R"({"frame": 0, "event": "running", "scene": "DemoScene"})"));
    EXPECT_TRUE(has(R"({"frame": 30, "event": "log", "text": "down at 100 100"})"));
    EXPECT_TRUE(has(R"({"frame": 30, "event": "sound", "op": "play", "path": "tap.wav", "loop": false, "pitch": 1, "pan": 0, "gain": 1, "id": 1})"));
    EXPECT_TRUE(has(R"({"frame": 32, "event": "log", "text": "hello"})"));
    EXPECT_TRUE(has(R"({"frame": 32, "event": "log", "text": "key 6"})"));
    // The box has finished its one-second climb by frame 62.
    EXPECT_TRUE(has(R"({"frame": 62, "event": "node", "depth": 2, "type": "Sprite", "image": "box.png", "tag": 7, "z": 1, "visible": true, "opacity": 255, "x": 480, "y": 400, "scaleX": 1, "scaleY": 1, "rotation": 0, "box": [430, 370, 530, 430]})"));
    // The touch goes down at frame 62, the first of the tap's two frames, and the new scene is
    // running one frame later.
    EXPECT_TRUE(has(R"({"frame": 62, "event": "replace", "scene": "DemoScene", "transition": "fade", "seconds": 0.5})"));
    EXPECT_TRUE(has(R"({"frame": 63, "event": "running", "scene": "DemoScene"})"));
    EXPECT_EQ(harness->director().getFrame(), 104);
}

TEST_F(ScriptRunnerTest, WithoutStartTheNormalLaunchRunsFirst)
{
    ASSERT_TRUE(run("frames 2\n"));
    // Checked before the second run, which uses the same list.
    EXPECT_EQ(launches, (std::vector<std::string>{"normal"}));
    // A script without any command counts as a success.
    ASSERT_TRUE(run(""));
}

TEST_F(ScriptRunnerTest, AnswersEveryCommandWhenDrivenStepByStep)
{
    ASSERT_TRUE(run("start DemoScene\n# nothing\nframes 3\ntap 10 10\n", true));
    std::vector<std::pair<std::int64_t, double>> done;
    for (const TraceEvent& e : harness->eventsNamed("done")) {
        done.emplace_back(e.frame, *e.number("line"));
    }
    // One answer for each command and none for the comment line. "start" takes no frame, the wait
    // ends at frame 3 and the tap's two frames end at 5.
    EXPECT_EQ(done, (std::vector<std::pair<std::int64_t, double>>{{0, 1}, {3, 2}, {5, 3}}));
}

TEST_F(ScriptRunnerTest, TakesShotsOfTheCurrentFrame)
{
    const std::string file = assets.root() + "/shot.png";
    // Sixty frames let the box finish its climb, so that its centre is at (480, 400) when the shot
    // is taken.
    ASSERT_TRUE(run("start DemoScene\nframes 60\nshot " + file + "\n")) << errors.str();
    auto data = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    }();
    Image image;
    std::string problem;
    ASSERT_TRUE(decodePng(data, image, problem)) << problem;
    // Fatal checks, since the index computed below assumes exactly this size.
    ASSERT_EQ(image.width, 960);
    ASSERT_EQ(image.height, 640);
    // The box covers the canvas point (480, 400), y counted from the bottom.
    auto pixel = [&](int x, int y) { return &image.pixels[(static_cast<std::size_t>(640 - y) * 960 + x) * 4]; };
    // The point (480, 400) is row 640 - 400 = 240 of the picture, so its four bytes start at (240
    // * 960 + 480) * 4 = 923520. The helper accepts y from 1 to 640; y = 0 would fall one row past
    // the end.
    EXPECT_EQ(pixel(480, 400)[0], 200);
    EXPECT_EQ(pixel(480, 400)[1], 120);
    // The box covers x 430 to 530 and y 370 to 430, so this point shows the background.
    EXPECT_EQ(pixel(100, 100)[0], 0);
}

TEST_F(ScriptRunnerTest, ChecksALineWithoutPlayingIt)
{
    // This launcher does nothing but record, so that the empty list at the end proves that check
    // never called it.
    ScriptRunner runner(*harness, [this](const std::optional<std::string>& scene) {
        launches.push_back(scene.value_or("normal"));
    });
    runner.check("start DemoScene");
    runner.check("frames 100000000  # a long wait, not waited");
    runner.check("tap 1 2");
    EXPECT_THROW(runner.check("frames many"), engine::headless::ScriptError);
    EXPECT_THROW(runner.check("jump 3"), engine::headless::ScriptError);
    // The length of 8 keeps the NUL and what follows it in the string; otherwise the line would
    // end at "tap 1".
    EXPECT_THROW(runner.check(std::string("tap 1\0 2", 8)), engine::headless::ScriptError);
    // The path is judged by where it ends up: going into a folder and out again stays inside, one
    // more step up leaves it.
    runner.check("shot in/../x.png");
    EXPECT_THROW(runner.check("shot in/../../x.png"), engine::headless::ScriptError);
    EXPECT_TRUE(launches.empty());
    EXPECT_EQ(Director::getInstance()->getFrame(), 0);
    EXPECT_TRUE(harness->events().empty());
}

// Bytes without end, all zero: like /dev/zero, and counting what was taken.
class EndlessZeros : public std::streambuf {
public:
    std::size_t taken = 0;

protected:
    // Hands out the same 512 zeros at each refill, so the stream never ends. The returned 0 is the
    // first character of the buffer, not the end of the file.
    int_type underflow() override
    {
        taken += sizeof buffer_;
        setg(buffer_, buffer_, buffer_ + sizeof buffer_);
        return 0;
    }

private:
    char buffer_[512] = {};
};

TEST_F(ScriptRunnerTest, AStreamThatIsNotTextIsRefusedAfterOneLinesWorth)
{
    ScriptRunner runner(*harness, [](const std::optional<std::string>&) {});
    EndlessZeros zeros;
    std::istream script(&zeros);
    EXPECT_FALSE(runner.run(script, errors));
    EXPECT_EQ(errors.str(), "script line 1: the line is not text: it holds a NUL byte\n");
    // The allowance of 1024 is two refills, since the stream is read in blocks of 512. A reader
    // that looked for a line end first would never come back.
    EXPECT_LE(zeros.taken, ScriptRunner::kLongestLine + 1024);
}

TEST_F(ScriptRunnerTest, ALongLineIsRefusedByItsStartAlone)
{
    const std::string longLine = "tap 1" + std::string(1'000'000, '0') + " 2";
    EXPECT_FALSE(run("frames 1\n" + longLine + "\nframes 1\n"));
    // The message quotes the first 40 bytes of the line: the 5 of "tap 1" and 35 zeros.
    EXPECT_EQ(errors.str(), "script line 2: the line is longer than 4096 bytes; it starts \"tap 1" +
                                std::string(35, '0') + "...\" (cut short)\n");
    // The first line was played before the second was refused, and the third was not reached.
    EXPECT_EQ(harness->director().getFrame(), 1);

    // The longest line that is taken.
    errors.str("");
    // "frames 1" is 8 bytes long, so the padding brings the line to exactly kLongestLine; one byte
    // more would be refused.
    EXPECT_TRUE(run("frames 1" + std::string(ScriptRunner::kLongestLine - 8, ' ') + "\n")) << errors.str();
}

TEST_F(ScriptRunnerTest, AByteOrderMarkBeforeTheFirstLineIsSkipped)
{
    // The lines end in CR LF here, so the CR must be dropped as well, or it would cling to the
    // scene's name.
    ASSERT_TRUE(run("\xef\xbb\xbfstart DemoScene\r\nframes 2\r\n")) << errors.str();
    EXPECT_EQ(launches, (std::vector<std::string>{"DemoScene"}));
    EXPECT_EQ(harness->director().getFrame(), 2);
}

TEST_F(ScriptRunnerTest, TextInOtherAlphabetsIsText)
{
    // The comments hold characters of two, three and four bytes in UTF-8, and a tab, a control
    // byte that is allowed.
    EXPECT_TRUE(run("# Привет, ½ € 𝄞\nframes 1 # \t日本\n")) << errors.str();
}

// A script and the beginning of the message it must cause; the rest of the message is left open.
struct BadLine {
    const char* script;
    const char* message;
};

void PrintTo(const BadLine& c, std::ostream* out) { *out << c.message; }

class ScriptMistake : public ScriptRunnerTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(ScriptMistake, IsNamedWithItsLine)
{
    EXPECT_FALSE(run(GetParam().script));
    // Searching backwards from position 0 can match nowhere but at the start, so this tests for a
    // prefix.
    EXPECT_EQ(errors.str().rfind(GetParam().message, 0), 0u) << errors.str();
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptMistake,
    ::testing::Values(BadLine{"frames 1\njump 3\n", "script line 2: unknown command \"jump\""},
                      BadLine{"start DemoScene\nstart DemoScene\n", "script line 2: \"start\" can only be the first"},
                      BadLine{"# hi\nstart Nowhere\n", "script line 2: no scene called \"Nowhere\""},
                      BadLine{"down 10 1 1\n", "script line 1: \"10\" is not a whole number from 0 to 9"},
                      BadLine{"frames\n", "script line 1: \"frames\" takes 1 argument"},
                      BadLine{"tap 1 two\n", "script line 1: \"two\" is not a number"},
                      BadLine{"key home\n", "script line 1: unknown key \"home\""},
                      BadLine{"drag 1 1 2 2 0\n", "script line 1: \"0\" is not a whole number"},
                      BadLine{"shot /nonexistent/dir/x.png\n", "script line 1: cannot write the shot"},
                      BadLine{"frames 1\nshot ../x.png\n",
                              "script line 2: the shot \"../x.png\" would be written outside the shots folder"},
                      BadLine{"shot a/./b/../../../x.png\n", "script line 1: the shot \"a/./b/../../../x.png\" would be"},
                      BadLine{"frames 1\ntap 1\x1b[2J 2\n", "script line 2: the line is not text: it holds the control byte 0x1b"},
                      BadLine{"tap 1 2\x7f\n", "script line 1: the line is not text: it holds the control byte 0x7f"},
                      BadLine{"\x89PNG\r\n\x1a\n", "script line 1: the line is not text: it is not UTF-8"},
                      BadLine{"tap 1 2 # caf\xe9\n", "script line 1: the line is not text: it is not UTF-8"},
                      BadLine{"# \xc0\xaf is an overlong slash\n", "script line 1: the line is not text: it is not UTF-8"},
                      BadLine{"# \xed\xa0\x80 is half of a UTF-16 pair\n", "script line 1: the line is not text"},
                      BadLine{"# cut \xe2\x82\n", "script line 1: the line is not text: it is not UTF-8"},
                      BadLine{"frames 1\n\xef\xbb\xbf" "frames 1\n", "script line 2: unknown command \"\xef\xbb\xbf" "frames\""},
                      BadLine{"jump-jump-jump-jump-jump-jump-jump-jump-jump-jump 1\n",
                              "script line 1: unknown command \"jump-jump-jump-jump-jump-jump-jump-jump-...\" (cut short)\n"},
                      BadLine{"key x\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\n",
                              "script line 1: unknown key \"x\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9...\" (cut short)"}));

} // namespace
