#include "desktop/DesktopHost.h"
#include "desktop/HeadlessGame.h"
#include "engine/Audio.h"
#include "engine/MixerAudio.h"
#include "engine/Random.h"
#include "support/PackedBytes.h"
#include "support/PngBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::headless::Harness;
using testing_support::bigEndian;
using testing_support::pngChunk;

// One damaged file in a copy of the real assets: the bathroom is played
// through on it, and the file is named in one clear log line.
struct Damage {
    const char* name;
    const char* file;
    // The file's new bytes from its old ones; nothing leaves it missing.
    std::optional<std::string> (*damage)(const std::string& original);
    // What the line says is wrong.
    const char* problem;
    // The file the line names, when not the damaged one (a sheet's atlas).
    const char* named = nullptr;
    // Whether the sounds go through the real mixer (on SDL's dummy audio
    // driver) rather than the recording backend.
    bool throughTheMixer = false;
};

void PrintTo(const Damage& d, std::ostream* out) { *out << d.name; }

const char* const kPicture = "Spa Scene/bg.png";
const char* const kPackedPicture = "Spa Scene/bg.packed";
const char* const kSheet = "Spa Scene/glass/animation.plist";
const char* const kParticles = "particals/cloth_stars.plist";
const char* const kSound = "sounds/button_tap_new.mp3";
const char* const kWav = "sounds/sparkle.wav";

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::optional<std::string> missing(const std::string&) { return std::nullopt; }
std::optional<std::string> empty(const std::string&) { return std::string(); }
std::optional<std::string> cutInHalf(const std::string& original) { return original.substr(0, original.size() / 2); }
std::optional<std::string> randomBytes(const std::string&)
{
    std::mt19937 random(14);
    std::string bytes(3000, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xff);
    }
    return bytes;
}
std::optional<std::string> malformedXml(const std::string& original) { return replaced(original, "</key>", "</kee>"); }

std::optional<std::string> damagedChunk(const std::string& original)
{
    return testing_support::damagedPictureData(original, false);
}
std::optional<std::string> damagedUnderPassingChecks(const std::string& original)
{
    return testing_support::damagedPictureData(original, true);
}

// 74 bytes whose header claims 16384 x 16384 pixels: a gigabyte, were it believed.
std::optional<std::string> absurdPictureHeader(const std::string&)
{
    const std::string header = bigEndian(16384) + bigEndian(16384) + std::string("\x08\x06\0\0\0", 5);
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
                            pngChunk("IDAT", std::string("\x78\x9c\x63\x60\x18\x05\xa3\x60\x14\x0c\x77\0\0\x05\0\x01\0", 17)) +
                            pngChunk("IEND", "");
    EXPECT_EQ(png.size(), 74u);
    return png;
}
// The packed picture's header claiming 16384 x 16384 pixels.
std::optional<std::string> absurdPackedHeader(const std::string& original)
{
    return original.substr(0, 8) + testing_support::littleEndian(16384) + testing_support::littleEndian(16384) +
           original.substr(16);
}
std::optional<std::string> packedOfALaterVersion(const std::string& original)
{
    return original.substr(0, 4) + testing_support::littleEndian(2) + original.substr(8);
}
std::optional<std::string> damagedPackedPixels(const std::string& original)
{
    return testing_support::damagedPackedPixels(original, false);
}
std::optional<std::string> packedPixelsDamagedUnderAPassingCheck(const std::string& original)
{
    return testing_support::damagedPackedPixels(original, true);
}
// An ID3 tag that claims some 256 MB before the sound begins.
std::optional<std::string> absurdSoundHeader(const std::string& original)
{
    return std::string("ID3\x04\0\0\x7f\x7f\x7f\x7f", 10) + original;
}
// A WAV whose chunks are all whole, in a format no decoder knows: the
// check before the mixer passes it, and the mixer refuses it.
std::optional<std::string> wavOfAnUnknownFormat(const std::string& original)
{
    EXPECT_EQ(original.substr(12, 4), "fmt ");
    return original.substr(0, 20) + std::string("\x34\x12", 2) + original.substr(22);
}
std::optional<std::string> sheetWithoutItsAtlas(const std::string& original)
{
    return replaced(original, "<string>animation.png</string>", "<string>no-such-atlas.png</string>");
}
std::optional<std::string> sheetFrameOffTheAtlas(const std::string& original)
{
    // A frame a thousand times as wide as it was.
    return replaced(original, "<key>width</key><integer>", "<key>width</key><integer>1000");
}
std::optional<std::string> particlesOutOfBounds(const std::string& original)
{
    return replaced(replaced(original, "<integer>80</integer>", "<integer>900000000</integer>"),
                    "<key>life</key><real>0.2</real>", "<key>life</key><real>-3</real>");
}

std::string contentsOf(const fs::path& file)
{
    std::stringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

// The bathroom's playthrough, without its pictures.
std::string playthrough()
{
    std::istringstream script(contentsOf(fs::path(TUMBLEDALE_SOURCE_DIR) / "tests/scripts/spa-playthrough.txt"));
    std::string kept;
    for (std::string line; std::getline(script, line);) {
        if (line.rfind("shot ", 0) != 0) {
            kept += line + '\n';
        }
    }
    return kept;
}

// A copy of the real assets in which one file can be damaged: every other
// file a link to the real one.
class MirroredAssets {
public:
    MirroredAssets()
    {
        const fs::path assets = fs::path(TUMBLEDALE_SOURCE_DIR) / "assets";
        for (const auto& entry : fs::recursive_directory_iterator(assets)) {
            const fs::path mirror = folder / fs::relative(entry.path(), assets);
            if (entry.is_directory()) {
                fs::create_directories(mirror);
            } else {
                fs::create_symlink(entry.path(), mirror);
            }
        }
    }
    ~MirroredAssets() { fs::remove_all(folder); }

    // Puts what `damage` makes of the file in its place. A damaged PNG's
    // packed form is taken away, so that the PNG is what the game reads.
    void damage(const std::string& name, std::optional<std::string> (*damage)(const std::string&))
    {
        const fs::path file = folder / name;
        if (file.extension() == ".png") {
            fs::remove(fs::path(file).replace_extension(".packed"));
        }
        const std::string original = contentsOf(file);
        ASSERT_FALSE(original.empty());
        fs::remove(file);
        if (const auto bytes = damage(original)) {
            std::ofstream(file, std::ios::binary) << *bytes;
        }
    }

    const fs::path folder = fs::temp_directory_path() / ("tumbledale-hostile-" + std::to_string(::getpid()));
};

class HostileFile : public ::testing::TestWithParam<Damage> {
protected:
    MirroredAssets assets;
};

TEST_P(HostileFile, IsNamedInOneLineAndTheLevelPlaysOn)
{
    const Damage& damage = GetParam();
    const fs::path& folder = assets.folder;
    assets.damage(damage.file, damage.damage);

    Harness::Options options;
    options.assetRoot = folder.string();
    std::vector<std::string> lines;
    std::vector<std::string> scenes;
    {
        HeadlessGame game(options);
        if (damage.throughTheMixer) {
            std::string problem;
            auto mixer = engine::MixerAudio::open(problem);
            ASSERT_TRUE(mixer) << problem;
            engine::AudioEngine::setBackend(std::move(mixer));
        }
        std::istringstream script(playthrough());
        std::ostringstream errors;
        EXPECT_TRUE(game.runner().run(script, errors)) << errors.str();
        // What the bathroom logged, while it was built and played; the scene
        // it hands over to loads its own files again.
        for (const engine::TraceEvent& event : game.harness().events()) {
            if (event.event == "running") {
                scenes.push_back(event.text("scene"));
            } else if (event.event == "log" && scenes.size() <= 1) {
                lines.push_back(event.text("text"));
            }
        }
    }
    // By its path in the tree, or (the mixer's own refusal) on disk.
    const std::string named = std::string(damage.named ? damage.named : damage.file) + "\"";
    std::vector<std::string> naming;
    for (const std::string& line : lines) {
        if (line.find("\"" + named) != std::string::npos || line.find("/" + named) != std::string::npos) {
            naming.push_back(line);
        }
    }
    ASSERT_EQ(naming.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_NE(naming[0].find(damage.problem), std::string::npos) << naming[0];
    // The bathroom was built and the whole playthrough played on it (a
    // tool drawn from the broken sheet cannot be taken, so it may not
    // reach the end of the level).
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.front(), "SpaScene");
}

INSTANTIATE_TEST_SUITE_P(
    Assets, HostileFile,
    ::testing::Values(
        Damage{"MissingPicture", kPicture, missing, "file not found"},
        Damage{"EmptyPicture", kPicture, empty, "not a PNG"},
        Damage{"PictureCutInHalf", kPicture, cutInHalf, "PNG"},
        Damage{"RandomBytesForAPicture", kPicture, randomBytes, "not a PNG"},
        Damage{"PictureClaimingAGigabyte", kPicture, absurdPictureHeader, "16384 x 16384"},
        Damage{"PictureWithADamagedChunk", kPicture, damagedChunk, "fails its check"},
        Damage{"PictureDamagedUnderPassingChecks", kPicture, damagedUnderPassingChecks, "broken PNG data"},
        Damage{"EmptyPackedPicture", kPackedPicture, empty, "not a packed picture"},
        Damage{"PackedPictureCutInHalf", kPackedPicture, cutInHalf, "broken packed picture"},
        Damage{"RandomBytesForAPackedPicture", kPackedPicture, randomBytes, "not a packed picture"},
        Damage{"PackedPictureClaimingAGigabyte", kPackedPicture, absurdPackedHeader, "16384 x 16384"},
        Damage{"PackedPictureOfALaterVersion", kPackedPicture, packedOfALaterVersion, "version 2"},
        Damage{"PackedPictureWithDamagedPixels", kPackedPicture, damagedPackedPixels, "fail their check"},
        Damage{"PackedPictureDamagedUnderAPassingCheck", kPackedPicture, packedPixelsDamagedUnderAPassingCheck,
               "broken packed picture ("},
        Damage{"MissingSheet", kSheet, missing, "file not found"},
        Damage{"EmptySheet", kSheet, empty, "not XML"},
        Damage{"SheetCutInHalf", kSheet, cutInHalf, "not XML"},
        Damage{"RandomBytesForASheet", kSheet, randomBytes, "not XML"},
        Damage{"MalformedSheet", kSheet, malformedXml, "not XML"},
        Damage{"SheetNamingAMissingAtlas", kSheet, sheetWithoutItsAtlas, "file not found",
               "Spa Scene/glass/no-such-atlas.png"},
        Damage{"SheetWithAFrameOffItsAtlas", kSheet, sheetFrameOffTheAtlas, "inside the atlas"},
        Damage{"MissingParticleFile", kParticles, missing, "file not found"},
        Damage{"EmptyParticleFile", kParticles, empty, "not XML"},
        Damage{"ParticleFileCutInHalf", kParticles, cutInHalf, "not XML"},
        Damage{"RandomBytesForAParticleFile", kParticles, randomBytes, "not XML"},
        Damage{"MalformedParticleFile", kParticles, malformedXml, "not XML"},
        Damage{"ParticleValuesOutOfBounds", kParticles, particlesOutOfBounds, "maxParticles, life"},
        Damage{"MissingSound", kSound, missing, "file not found"},
        Damage{"EmptySound", kSound, empty, "empty"},
        Damage{"SoundCutInHalf", kSound, cutInHalf, "cut short"},
        Damage{"RandomBytesForASound", kSound, randomBytes, "not a WAV or MP3"},
        Damage{"SoundWithAnAbsurdTag", kSound, absurdSoundHeader, "cut short"},
        Damage{"MissingSoundThroughTheMixer", kSound, missing, "file not found", nullptr, true},
        Damage{"EmptySoundThroughTheMixer", kSound, empty, "empty", nullptr, true},
        Damage{"SoundCutInHalfThroughTheMixer", kSound, cutInHalf, "cut short", nullptr, true},
        Damage{"RandomBytesForASoundThroughTheMixer", kSound, randomBytes, "not a WAV or MP3", nullptr, true},
        Damage{"SoundWithAnAbsurdTagThroughTheMixer", kSound, absurdSoundHeader, "cut short", nullptr, true},
        Damage{"WavCutInHalfThroughTheMixer", kWav, cutInHalf, "cut short", nullptr, true},
        Damage{"WavOfAnUnknownFormatThroughTheMixer", kWav, wavOfAnUnknownFormat, "cannot decode sound", nullptr, true}),
    [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

// Draws nothing: the desktop host's pictures are drawn through it all the same.
class NoScreen : public engine::Renderer {
public:
    void beginFrame() override {}
    void drawQuad(engine::Texture&, const engine::Quad&, engine::BlendMode) override {}
    void fillCanvas(engine::RGBA) override {}
    void endFrame() override {}
    void forgetTexture(engine::Texture*, void*) override {}
};

struct HostDamage {
    const char* name;
    std::optional<std::string> (*damage)(const std::string& original);
};

class HostilePictureOfTheHost
    : public ::testing::TestWithParam<std::tuple<const char*, HostDamage>> {
protected:
    MirroredAssets assets;
};

// With any one of its pictures missing or broken, the desktop host names it
// in one line, and every overlay it shows still does what its buttons say:
// a child is never left behind an advertisement that cannot be closed.
TEST_P(HostilePictureOfTheHost, IsNamedInOneLineAndEveryOverlayStillWorks)
{
    const auto& [picture, damage] = GetParam();
    assets.damage(picture, damage.damage);
    Harness::Options options;
    options.assetRoot = assets.folder.string();
    Harness harness(options);
    // 7 + 8 first; then as it comes.
    std::deque<int> picks = {7, 8};
    int quits = 0;
    std::vector<std::string> opened;
    DesktopHost host(
        true, [&] { ++quits; }, [&](const std::string& address) { opened.push_back(address); },
        [&](int low, int high) {
            if (picks.empty()) {
                return engine::random(low, high);
            }
            const int pick = picks.front();
            picks.pop_front();
            return pick;
        });
    NoScreen screen;
    // Each button is tapped off its centre, well inside its picture.
    auto tap = [&](engine::Vec2 point) {
        EXPECT_TRUE(host.touchBegan(0, point));
        host.touchEnded(0, point);
    };

    host.showAddBanner();
    host.requestNewInterstitial();
    for (int frame = 0; frame <= 60; ++frame) {
        host.update(1.0 / 60);
        host.showAdmobInterstitial();
    }
    ASSERT_TRUE(host.coversTheGame());
    host.draw(screen);
    tap({920, 540});
    EXPECT_FALSE(host.coversTheGame()) << "the advertisement closes with its button";
    EXPECT_EQ(host.isInterstialClosed(), true);

    host.showExitDialogue();
    host.draw(screen);
    tap({630, 340});
    EXPECT_FALSE(host.coversTheGame()) << "the dialogue's stay button closes it";
    host.showExitDialogue();
    tap({330, 260});
    EXPECT_EQ(quits, 1) << "the dialogue's leave button leaves";
    // (The program ends there; the dialogue stays up.)
    EXPECT_TRUE(host.closeTopOverlay());

    host.openURL("https://a.example/");
    host.draw(screen);
    tap({378, 320}); // the key 1, top left
    EXPECT_TRUE(opened.empty()) << "one digit of two opens nothing";
    tap({790, 340}); // the key 5, top right
    EXPECT_EQ(opened, std::vector<std::string>{"https://a.example/"}) << "the right answer opens the page";
    EXPECT_FALSE(host.coversTheGame());
    host.openURL("https://a.example/");
    tap({860, 520});
    EXPECT_FALSE(host.coversTheGame()) << "the gate closes with its button";

    EXPECT_TRUE(host.touchBegan(1, {700, 600})) << "the banner keeps its touches from the game";
    host.touchEnded(1, {700, 600});

    std::vector<std::string> naming;
    for (const std::string& line : harness.logLines()) {
        if (line.find(std::string("\"") + picture + "\"") != std::string::npos) {
            naming.push_back(line);
        }
    }
    EXPECT_EQ(naming.size(), 1u) << ::testing::PrintToString(harness.logLines());
}

INSTANTIATE_TEST_SUITE_P(
    DesktopHost, HostilePictureOfTheHost,
    ::testing::Combine(::testing::Values("desktop/close.png", "desktop/leave.png", "desktop/stay.png",
                                         "desktop/key.png", "desktop/gate.png", "desktop/dialog.png",
                                         "desktop/interstitial.png", "desktop/interstitial-label.png",
                                         "desktop/banner.png", "desktop/digits/7.png"),
                       ::testing::Values(HostDamage{"Missing", missing}, HostDamage{"CutInHalf", cutInHalf},
                                         HostDamage{"RandomBytes", randomBytes})),
    [](const ::testing::TestParamInfo<std::tuple<const char*, HostDamage>>& info) {
        std::string name = std::get<0>(info.param) + std::string(" ") + std::get<1>(info.param).name;
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

} // namespace
