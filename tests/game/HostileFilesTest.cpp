#include "desktop/HeadlessGame.h"
#include "support/PngBytes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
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
};

void PrintTo(const Damage& d, std::ostream* out) { *out << d.name; }

const char* const kPicture = "Spa Scene/bg.png";
const char* const kSheet = "Spa Scene/glass/animation.plist";
const char* const kParticles = "particals/cloth_stars.plist";
const char* const kSound = "sounds/button_tap_new.mp3";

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
// An ID3 tag that claims some 256 MB before the sound begins.
std::optional<std::string> absurdSoundHeader(const std::string& original)
{
    return std::string("ID3\x04\0\0\x7f\x7f\x7f\x7f", 10) + original;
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

class HostileFile : public ::testing::TestWithParam<Damage> {
protected:
    HostileFile()
    {
        // Every file a link to the real one, but the damaged one.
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
    ~HostileFile() override { fs::remove_all(folder); }

    const fs::path folder = fs::temp_directory_path() / ("tumbledale-hostile-" + std::to_string(::getpid()));
};

TEST_P(HostileFile, IsNamedInOneLineAndTheLevelPlaysOn)
{
    const Damage& damage = GetParam();
    const fs::path file = folder / damage.file;
    const std::string original = contentsOf(file);
    ASSERT_FALSE(original.empty());
    fs::remove(file);
    if (const auto bytes = damage.damage(original)) {
        std::ofstream(file, std::ios::binary) << *bytes;
    }

    Harness::Options options;
    options.assetRoot = folder.string();
    std::vector<std::string> lines;
    std::vector<std::string> scenes;
    {
        HeadlessGame game(options);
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
    const std::string named = std::string("\"") + (damage.named ? damage.named : damage.file) + "\"";
    std::vector<std::string> naming;
    for (const std::string& line : lines) {
        if (line.find(named) != std::string::npos) {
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
        Damage{"SoundWithAnAbsurdTag", kSound, absurdSoundHeader, "cut short"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

} // namespace
