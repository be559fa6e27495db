/*
 * Keeps a folder of its own for as long as the object lives and fills it with small generated
 * assets. Paths are taken relative to that folder, and each writer makes the parent folders it
 * needs. A sheet is put together from the two simpler writers: one picture for the atlas and one
 * text file for the plist.
 */
#include "TempAssets.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace testing_support {

namespace fs = std::filesystem;

TempAssets::TempAssets()
{
    std::string pattern = (fs::temp_directory_path() / "tumbledale-assets-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder's name afterwards.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    root_ = pattern;
}

TempAssets::~TempAssets()
{
    // With an error code remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void TempAssets::picture(const std::string& path, int width, int height, unsigned char alpha)
{
    engine::Image image;
    image.width = width;
    image.height = height;
    // Four bytes a pixel, alpha last: 2 x 3 pixels take 24 bytes.
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 200;
        image.pixels[i + 1] = 120;
        image.pixels[i + 2] = 40;
        image.pixels[i + 3] = alpha;
    }
    const fs::path file = fs::path(root_) / path;
    fs::create_directories(file.parent_path());
    std::string problem;
    if (!engine::writePng(file.string(), image, problem)) {
        throw std::runtime_error(problem);
    }
}

void TempAssets::text(const std::string& path, const std::string& contents)
{
    const fs::path file = fs::path(root_) / path;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << contents;
}

void TempAssets::sound(const std::string& path, int milliseconds)
{
    constexpr std::uint32_t kRate = 44100;
    const std::uint32_t samples = kRate * static_cast<std::uint32_t>(milliseconds) / 1000;
    std::string bytes;
    const auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
        }
    };
    bytes += "RIFF";
    // This size counts what follows it: 36 bytes of headers and two bytes a sample. 10 ms make 441
    // samples, so 918 here and 882 for the data.
    put(36 + samples * 2, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(samples * 2, 4);
    // Negative samples go out in two's complement, low byte first: -3000 becomes 48 F4 in hex.
    for (std::uint32_t i = 0; i < samples; ++i) {
        // 441 Hz, a tenth of full scale.
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(3000 * std::sin(i * 2 * std::numbers::pi / 100))), 2);
    }
    const fs::path file = fs::path(root_) / path;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

void TempAssets::sheet(const std::string& plistPath, const std::string& atlasName, int frames, int width, int height,
                       const std::string& framePrefix)
{
    const std::string folder = fs::path(plistPath).parent_path().string();
    // The slash is added only after a folder: a path starting with one would be absolute, and
    // joining it to root_ would drop root_.
    picture((folder.empty() ? "" : folder + "/") + atlasName, frames * width, height, 128);
    std::string plist = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n<key>texture</key><string>" +
                        atlasName + "</string>\n<key>frames</key><dict>\n";
    // Names count from 1 but positions from 0: at a width of 32, frame 3 starts at x = 64.
    for (int i = 1; i <= frames; ++i) {
        plist += "<key>" + framePrefix + std::to_string(i) + ".png</key><dict><key>x</key><integer>" +
                 std::to_string((i - 1) * width) + "</integer><key>y</key><integer>0</integer><key>width</key><integer>" +
                 std::to_string(width) + "</integer><key>height</key><integer>" + std::to_string(height) +
                 "</integer></dict>\n";
    }
    text(plistPath, plist + "</dict></dict></plist>\n");
}

} // namespace testing_support
