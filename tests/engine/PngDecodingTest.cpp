/*
 * Builds small PNG files in memory, one for each kind of pixel format, and checks that decodePng
 * gives the same RGBA bytes as libpng's simplified API. A Kind describes a file; pngFile turns it
 * into bytes, taking its rows from scanlines, which takes its samples from sampleAt. The test then
 * reads the same bytes both ways and compares size, pixels and transparency.
 */
#include "support/PngBytes.h"

#include "engine/Image.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <array>
#include <vector>

using namespace engine;
using testing_support::bigEndian;
using testing_support::pngChunk;

namespace {

// One kind of PNG file, as a painting program or a converter might write it.
struct Kind {
    const char* name;
    int bitDepth;
    int colourType;
    bool interlaced;
    // Complete chunks, placed between IHDR and IDAT, where PNG requires palette, transparency and
    // gamma chunks to be.
    std::string chunksBeforeData;
    // Whether some of its pixels are to come out see-through.
    bool seeThrough = false;
};

int channelsOf(int colourType)
{
    switch (colourType) {
    case 0: return 1; // grey
    case 2: return 3; // RGB
    case 3: return 1; // palette indices
    case 4: return 2; // grey and alpha
    default: return 4; // RGBA
    }
}

// Neither side is a multiple of 8, so one-bit rows end in a partly filled byte and the interlacing
// passes are cut off at the edges.
constexpr int kWidth = 13, kHeight = 11;

// A value for every sample that differs from its neighbours' in every bit.
unsigned sampleAt(int x, int y, int channel, int bitDepth)
{
    // The product wraps at 32 bits and the shift keeps its top bitDepth bits, so a sample always
    // fits: 0 to 255 at depth 8, 0 or 1 at depth 1. A depth of 0 would shift by the full width,
    // which is undefined.
    return (x * 37u + y * 91u + channel * 50u) * 2654435761u >> (32 - bitDepth);
}

// The rows of the picture's pixels (x0 + i * dx, y0 + j * dy), each behind
// its filter byte, samples packed from the highest bit down.
std::string scanlines(const Kind& kind, int x0, int y0, int dx, int dy)
{
    const int channels = channelsOf(kind.colourType);
    std::string rows;
    for (int y = y0; y < kHeight; y += dy) {
        // A pass without columns has no rows at all, not even their filter bytes.
        if (x0 >= kWidth) {
            break;
        }
        // Filter type 0: the row's bytes are the samples themselves.
        rows += '\0';
        unsigned packed = 0;
        int bits = 0;
        for (int x = x0; x < kWidth; x += dx) {
            for (int channel = 0; channel < channels; ++channel) {
                // The palette has four colours, so indices are kept to two bits, 0 to 3, even
                // where each is stored in eight.
                const int depth = kind.colourType == 3 ? std::min(kind.bitDepth, 2) : kind.bitDepth;
                const unsigned sample = sampleAt(x, y, channel, depth);
                if (kind.bitDepth == 16) {
                    rows += static_cast<char>(sample >> 8);
                    rows += static_cast<char>(sample);
                    continue;
                }
                // Depths below 16 divide 8 evenly, so bits reaches exactly 8 and no sample is
                // split between bytes.
                packed = packed << kind.bitDepth | sample;
                bits += kind.bitDepth;
                if (bits == 8) {
                    rows += static_cast<char>(packed);
                    packed = 0;
                    bits = 0;
                }
            }
        }
        if (bits > 0) {
            // PNG rows start on whole bytes. Of 13 one-bit pixels, 8 fill a byte and the other 5
            // are moved up by 3, leaving zeros in the low bits.
            rows += static_cast<char>(packed << (8 - bits));
        }
    }
    return rows;
}

std::string pngFile(const Kind& kind)
{
    std::string raw;
    if (kind.interlaced) {
        // Adam7: seven passes over ever finer grids.
        constexpr std::array<std::array<int, 4>, 7> kPasses{
            {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
        // Each pass is stored as a small picture of its own. The first takes x 0 and 8 and y 0 and
        // 8, so it has 2 rows of 2 pixels.
        for (const auto& [x0, y0, dx, dy] : kPasses) {
            raw += scanlines(kind, x0, y0, dx, dy);
        }
    } else {
        raw = scanlines(kind, 0, 0, 1, 1);
    }
    std::vector<unsigned char> packed(compressBound(raw.size()));
    uLongf packedSize = packed.size();
    // packedSize goes in as the room available and comes out as the bytes written; only that many
    // belong in IDAT.
    compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(raw.data()), raw.size());
    const std::string header = bigEndian(kWidth) + bigEndian(kHeight) + static_cast<char>(kind.bitDepth) +
                               static_cast<char>(kind.colourType) + std::string(2, '\0') +
                               static_cast<char>(kind.interlaced ? 1 : 0);
    return "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", header) + kind.chunksBeforeData +
           pngChunk("IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize)) +
           pngChunk("IEND", "");
}

// libpng's simple reading, which the game has always shown pictures with.
std::vector<std::uint8_t> asTheSimpleApiReadsIt(const std::vector<unsigned char>& data)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&png, data.data(), data.size())) << png.message;
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it: 13 * 11 * 4 is 572 bytes.
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
    EXPECT_TRUE(png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) << png.message;
    return pixels;
}

TEST(PngDecoding, EveryKindOfFileGivesThePixelsOfLibpngsSimpleReading)
{
    // The length is given because the bytes include zeros, at which a plain C string would end.
    const std::string palette = pngChunk("PLTE", std::string("\x10\x20\x30\xf0\x80\x00\x00\xff\x7f\x55\x55\x55", 12));
    // The colour of the top-left pixel.
    std::string transparentColour;
    for (int channel = 0; channel < 3; ++channel) {
        // For RGB, tRNS holds two bytes per channel, the high one first and zero for 8-bit
        // samples.
        transparentColour += std::string(1, '\0') + static_cast<char>(sampleAt(0, 0, channel, 8));
    }
    const std::vector<Kind> kinds{
        {"RGBA", 8, 6, false, "", true},
        {"RGB", 8, 2, false, ""},
        {"grey", 8, 0, false, ""},
        {"grey and alpha", 8, 4, false, "", true},
        {"one-bit grey", 1, 0, false, ""},
        {"palette", 2, 3, false, palette},
        {"palette with transparency", 8, 3, false, palette + pngChunk("tRNS", std::string("\xff\x80\x00", 3)), true},
        {"RGB with a transparent colour", 8, 2, false, pngChunk("tRNS", transparentColour), true},
        {"interlaced RGBA", 8, 6, true, "", true},
        {"sixteen-bit RGBA", 16, 6, false, "", true},
        {"sixteen-bit grey", 16, 0, false, ""},
        {"linear gamma", 8, 6, false, pngChunk("gAMA", bigEndian(100000)), true},
        {"sRGB", 8, 2, false, pngChunk("sRGB", std::string(1, '\0'))},
    };
    for (const Kind& kind : kinds) {
        const std::string file = pngFile(kind);
        const std::vector<unsigned char> data(file.begin(), file.end());
        Image image;
        std::string problem;
        ASSERT_TRUE(decodePng(data, image, problem)) << kind.name << ": " << problem;
        EXPECT_EQ(image.width, kWidth) << kind.name;
        EXPECT_EQ(image.height, kHeight) << kind.name;
        const std::vector<std::uint8_t> expected = asTheSimpleApiReadsIt(data);
        // With both ends given, a difference in length fails as well.
        EXPECT_TRUE(std::equal(image.pixels.begin(), image.pixels.end(), expected.begin(), expected.end()))
            << kind.name;
        bool seeThrough = false;
        for (std::size_t alpha = 3; alpha < image.pixels.size(); alpha += 4) {
            seeThrough = seeThrough || image.pixels[alpha] < 255;
        }
        // Makes sure that the transparency a kind is meant to test really shows up in its pixels.
        EXPECT_EQ(seeThrough, kind.seeThrough) << kind.name;
    }
}

} // namespace
