#include "SoundFile.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

std::uint32_t littleEndian32(const unsigned char* bytes)
{
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::string cutShort(std::size_t claimed, std::size_t held)
{
    return "cut short: it claims " + std::to_string(claimed) + " bytes and holds " + std::to_string(held);
}

// RIFF, its size, WAVE, then chunks of an id and a size: "fmt " and "data"
// must be there, and no chunk may reach past the end.
std::optional<std::string> wavProblem(const std::vector<unsigned char>& data)
{
    if (data.size() < 12 || std::memcmp(data.data() + 8, "WAVE", 4) != 0) {
        return "a RIFF file but not a WAV sound";
    }
    const std::size_t claimed = std::size_t{littleEndian32(data.data() + 4)} + 8;
    if (claimed > data.size()) {
        return cutShort(claimed, data.size());
    }
    bool format = false, samples = false;
    for (std::size_t at = 12; at + 8 <= claimed;) {
        const std::size_t size = littleEndian32(data.data() + at + 4);
        if (at + 8 + size > claimed) {
            return cutShort(at + 8 + size, claimed);
        }
        format = format || std::memcmp(data.data() + at, "fmt ", 4) == 0;
        samples = samples || std::memcmp(data.data() + at, "data", 4) == 0;
        at += 8 + size + (size & 1);
    }
    if (!format || !samples) {
        return std::string("a WAV sound without its ") + (format ? "\"data\"" : "\"fmt \"") + " chunk";
    }
    return std::nullopt;
}

// The length of the MPEG audio frame whose header starts here, 0 when the
// bytes are no frame header, -1 for a free-format frame (no length given).
long mpegFrameLength(const unsigned char* header)
{
    if (header[0] != 0xff || (header[1] & 0xe0) != 0xe0) {
        return 0;
    }
    const int version = (header[1] >> 3) & 3; // 3: MPEG 1, 2: MPEG 2, 0: MPEG 2.5
    const int layer = 4 - ((header[1] >> 1) & 3);
    const int bitrateIndex = header[2] >> 4;
    const int rateIndex = (header[2] >> 2) & 3;
    if (version == 1 || layer == 4 || bitrateIndex == 15 || rateIndex == 3) {
        return 0;
    }
    if (bitrateIndex == 0) {
        return -1;
    }
    static const int kKilobits[2][3][15] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static const int kRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const long bitrate = kKilobits[mpeg1 ? 0 : 1][layer - 1][bitrateIndex] * 1000L;
    const long rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    const long padding = (header[2] >> 1) & 1;
    if (layer == 1) {
        return (12 * bitrate / rate + padding) * 4;
    }
    return (layer == 3 && !mpeg1 ? 72 : 144) * bitrate / rate + padding;
}

std::uint32_t bigEndian32(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
}

// The whole stream's length that an encoder wrote into the first frame (its
// "Xing" or "Info" header), or 0 when it wrote none.
std::size_t claimedStreamLength(const std::vector<unsigned char>& data, std::size_t frame, std::size_t length)
{
    for (const std::size_t offset : {36, 21, 13}) {
        const std::size_t at = frame + offset;
        if (at + 16 > frame + length || at + 16 > data.size() ||
            (std::memcmp(data.data() + at, "Xing", 4) != 0 && std::memcmp(data.data() + at, "Info", 4) != 0)) {
            continue;
        }
        const std::uint32_t flags = bigEndian32(data.data() + at + 4);
        if (!(flags & 2)) {
            return 0;
        }
        return bigEndian32(data.data() + at + (flags & 1 ? 12 : 8));
    }
    return 0;
}

// An ID3 tag (whose size must fit), then MPEG frames; each frame's length
// comes from its header, and the last one must not reach past the end, nor
// may the file be shorter than its first frame says. Whatever follows the
// frames (another tag) is left alone.
std::optional<std::string> mp3Problem(const std::vector<unsigned char>& data)
{
    std::size_t at = 0;
    if (data.size() >= 10 && std::memcmp(data.data(), "ID3", 3) == 0) {
        const std::size_t size = (data[6] & 0x7f) << 21 | (data[7] & 0x7f) << 14 | (data[8] & 0x7f) << 7 |
                                 (data[9] & 0x7f);
        at = 10 + size + (data[5] & 0x10 ? 10 : 0);
        if (at > data.size()) {
            return "its tag " + cutShort(at, data.size());
        }
    }
    int frames = 0;
    while (at + 4 <= data.size()) {
        const long length = mpegFrameLength(data.data() + at);
        if (length <= 0) {
            break;
        }
        if (at + length > data.size()) {
            return "cut short in its MP3 frame " + std::to_string(frames + 1);
        }
        if (frames == 0) {
            if (const std::size_t claimed = claimedStreamLength(data, at, length); claimed > data.size()) {
                return cutShort(claimed, data.size());
            }
        }
        at += static_cast<std::size_t>(length);
        ++frames;
    }
    if (frames > 0 && at < data.size() && data.size() - at < 4 && data[at] == 0xff) {
        return "cut short in the header of its MP3 frame " + std::to_string(frames + 1);
    }
    if (frames == 0) {
        return std::string("not a WAV or MP3 sound");
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> soundProblem(const std::vector<unsigned char>& data)
{
    if (data.empty()) {
        return "an empty file";
    }
    if (data.size() >= 4 && std::memcmp(data.data(), "RIFF", 4) == 0) {
        return wavProblem(data);
    }
    if (data.size() >= 4 && std::memcmp(data.data(), "OggS", 4) == 0) {
        return std::nullopt;
    }
    return mp3Problem(data);
}

} // namespace engine
