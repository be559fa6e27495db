/*
 * Checks the packed picture format from path to pixels: how a PNG's path becomes its packed
 * file's, that packing and decoding give the same bytes back, and which damage is refused at which
 * step. One small generated picture is packed in memory, and the helpers then alter chosen bytes
 * of it, so each broken input differs from a good one in a known way. Size reading comes first and
 * decoding second; the tests tell apart what the first must refuse from what only decoding can
 * find. The last test walks the source assets on disk and compares each PNG with the packed file
 * beside it.
 */
#include "support/PackedBytes.h"

#include "engine/Image.h"
#include "engine/PackedPicture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace engine;
using testing_support::damagedPackedPixels;
using testing_support::littleEndian;
using testing_support::packedPicture;
using testing_support::passingItsCheck;

namespace {

namespace fs = std::filesystem;

// Unequal sides, so that a reader that swaps width and height is caught.
constexpr int kWidth = 13, kHeight = 11;

// Colours and see-through parts that change along the rows and down them,
// in steps that zstd finds again.
Image picture()
{
    // Starts without pixels; the loops append 13 * 11 * 4 = 572 bytes, row by row from y = 0.
    Image image{kWidth, kHeight, {}};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The products stay within a byte: at most 12 * 19 = 228, 10 * 23 = 230 and 2 * 100 =
            // 200. The first four columns have alpha 0 but keep their colours, so the comparison
            // of all bytes also fails if colour under see-through pixels is lost.
            const std::uint8_t pixel[4] = {static_cast<std::uint8_t>(x * 19), static_cast<std::uint8_t>(y * 23),
                                           static_cast<std::uint8_t>(x % 3 * 100), static_cast<std::uint8_t>(x < 4 ? 0 : 200)};
            image.pixels.insert(image.pixels.end(), pixel, pixel + 4);
        }
    }
    return image;
}

std::vector<unsigned char> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Reads raw bytes, whitespace included; a file that cannot be opened gives an empty vector.
std::vector<unsigned char> contentsOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The packed picture with its header's width and height replaced.
std::string claiming(std::uint32_t width, std::uint32_t height, const std::string& packed)
{
    // Only bytes 8 to 15 change. Everything from byte 16 on stays as packed, so the claimed size
    // disagrees with the rest.
    return packed.substr(0, 8) + littleEndian(width) + littleEndian(height) + packed.substr(16);
}

// Takes the bytes off the end; they must not outnumber the string's own, or the subtraction wraps
// and nothing is cut.
std::string cut(const std::string& packed, std::size_t bytes) { return packed.substr(0, packed.size() - bytes);
}

} // namespace

// Only the ending of the last name is exchanged: in "a.png/b.png" the folder keeps its ".png".
TEST(PackedPicture, IsTheFileBesideEveryPng)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"main/bg.png", "main/bg.packed"},
        {"Spa Scene/water animation/animation.png", "Spa Scene/water animation/animation.packed"},
        {"a.png/b.png", "a.png/b.packed"},
        {"main/bg.PNG", ""},
        {".png", ""},
        {"main/animation.plist", ""},
        {"", ""},
    };
    for (const auto& [path, packed] : cases) {
        EXPECT_EQ(packedPicturePath(path), packed) << path;
    }
}

TEST(PackedPicture, DecodesToThePixelsItWasMadeOf)
{
    const Image original = picture();
    const std::vector<unsigned char> data = bytesOf(packedPicture(original));
    int width = 0, height = 0;
    std::string problem;
    ASSERT_TRUE(readPackedSize(data, width, height, problem)) << problem;
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    Image decoded;
    ASSERT_TRUE(decodePacked(data, decoded, problem)) << problem;
    EXPECT_EQ(decoded.width, kWidth);
    EXPECT_EQ(decoded.height, kHeight);
    EXPECT_EQ(decoded.pixels, original.pixels);
}

// Each of these is refused by its header or its frame's, before the pixels
// would be allocated.
TEST(PackedPicture, ADamagedOrCutFileIsRefusedBeforeItsPixels)
{
    const std::string good = packedPicture(picture());
    // The largest picture of one colour, which zstd packs as tightly as it can.
    const std::string flat = packedPicture(Image{4096, 4096, std::vector<std::uint8_t>(4096 * 4096 * 4, 7)});
    // The problem is a fragment to be found in the message, not the whole of it.
    struct Case {
        const char* name;
        std::string data;
        const char* problem;
    };
    // Several kinds of damage come twice: as they are, where the check catches them, and with the
    // check made to pass, so that the later tests are reached. The claimed 11 x 14 is within the
    // limits, but its 154 pixels are not the 143 that were packed.
    const std::vector<Case> cases = {
        {"empty", "", "not a packed picture"},
        {"a header cut short", good.substr(0, 12), "not a packed picture"},
        {"a PNG", std::string("\x89PNG\r\n\x1a\n", 8) + good.substr(8), "not a packed picture"},
        {"a later version", packedPicture(picture(), 2), "version 2, where this game reads version 1"},
        {"no width", claiming(0, kHeight, good), "0 x 11 pixels: larger than"},
        {"too wide", claiming(4097, kHeight, good), "4097 x 11 pixels: larger than 4096"},
        {"a gigabyte", claiming(16384, 16384, good), "16384 x 16384"},
        {"more pixels than so few bytes can hold", claiming(4096, 4096, good), "cannot hold the 4096 x 4096"},
        {"pixels of another size", claiming(kHeight, kWidth + 1, good), "are not the 11 x 14"},
        {"the frame cut short", cut(good, 2), "fail their check"},
        {"damaged pixels", damagedPackedPixels(good, false), "fail their check"},
        {"bytes after the frame", good + "more", "fail their check"},
        {"the frame cut short, its check made to pass", passingItsCheck(cut(good, 2)), "broken packed picture ("},
        {"the frame cut in half, its check made to pass", passingItsCheck(cut(good, (good.size() - 20) / 2)),
         "broken packed picture ("},
        {"bytes after the frame, its check made to pass", passingItsCheck(good + "more"),
         "more bytes after its pixels"},
        {"no frame", good.substr(0, 20), "cannot hold the 13 x 11"},
    };
    for (const Case& c : cases) {
        const std::vector<unsigned char> data = bytesOf(c.data);
        int width = 0, height = 0;
        std::string problem;
        EXPECT_FALSE(readPackedSize(data, width, height, problem)) << c.name;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
        Image image;
        problem.clear();
        EXPECT_FALSE(decodePacked(data, image, problem)) << c.name;
        // A refusal must leave no pixels behind in the image.
        EXPECT_TRUE(image.pixels.empty()) << c.name;
    }
    // The counterpart to the small file claiming 4096 x 4096: the same size must be accepted when
    // the bytes really hold it, so the limit on pixels per byte cannot be set too tight.
    int width = 0, height = 0;
    std::string problem;
    EXPECT_TRUE(readPackedSize(bytesOf(flat), width, height, problem)) << "so many pixels, truly packed: " << problem;
}

TEST(PackedPicture, PixelsDamagedUnderAPassingCheckFailToDecode)
{
    const std::vector<unsigned char> data = bytesOf(damagedPackedPixels(packedPicture(picture()), true));
    int width = 0, height = 0;
    std::string problem;
    // Must pass first: the decoding below is given only data whose size has been accepted.
    ASSERT_TRUE(readPackedSize(data, width, height, problem)) << "its headers and check pass: " << problem;
    Image image;
    EXPECT_FALSE(decodeAcceptedPacked(data, image, problem));
    EXPECT_NE(problem.find("broken packed picture"), std::string::npos) << problem;
    EXPECT_TRUE(image.pixels.empty());
}

TEST(PackedPicture, EveryPackagedPngHasOneThatDecodesToItsPixels)
{
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(TUMBLEDALE_SOURCE_ASSETS)) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        ++pictures;
        // The extension is replaced in place, so this works on a copy of the entry's path.
        const fs::path packed = fs::path(entry.path()).replace_extension(".packed");
        ASSERT_TRUE(fs::exists(packed)) << packed << ": bake the assets again";
        Image fromPng, fromPacked;
        std::string problem;
        ASSERT_TRUE(decodePng(contentsOf(entry.path()), fromPng, problem)) << entry.path() << ": " << problem;
        ASSERT_TRUE(decodePacked(contentsOf(packed), fromPacked, problem)) << packed << ": " << problem;
        EXPECT_EQ(fromPacked.width, fromPng.width) << packed;
        EXPECT_EQ(fromPacked.height, fromPng.height) << packed;
        // Compared as a plain condition, so a failure names the file instead of printing pixel
        // values.
        EXPECT_TRUE(fromPacked.pixels == fromPng.pixels) << packed << " holds other pixels than its PNG";
    }
    // Without this the test would pass on a folder with no PNGs, having compared nothing.
    EXPECT_GT(pictures, 300);
}
