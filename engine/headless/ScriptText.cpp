#include "ScriptText.h"

#include <algorithm>
#include <cstdio>

namespace engine::headless::script_text {

namespace {

// The length of the UTF-8 sequence that starts with `lead`, 0 for a byte
// that cannot start one.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if (lead >= 0xc2 && lead <= 0xdf) return 2;
    if (lead >= 0xe0 && lead <= 0xef) return 3;
    if (lead >= 0xf0 && lead <= 0xf4) return 4;
    return 0;
}

bool isContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xc0) == 0x80; }

} // namespace

std::optional<std::string> notText(std::string_view line)
{
    for (std::size_t at = 0; at < line.size();) {
        const auto byte = static_cast<unsigned char>(line[at]);
        if (byte == '\0') {
            return "it holds a NUL byte";
        }
        if ((byte < ' ' && byte != '\t' && byte != '\r') || byte == 0x7f) {
            char text[48];
            std::snprintf(text, sizeof text, "it holds the control byte 0x%02x", byte);
            return text;
        }
        const std::size_t length = sequenceLength(byte);
        bool whole = length != 0 && at + length <= line.size();
        for (std::size_t i = 1; whole && i < length; ++i) {
            whole = isContinuation(line[at + i]);
        }
        // Overlong forms and halves of UTF-16 pairs are not UTF-8 either.
        if (whole && length >= 3) {
            const auto second = static_cast<unsigned char>(line[at + 1]);
            whole = length == 3 ? !(byte == 0xe0 && second < 0xa0) && !(byte == 0xed && second >= 0xa0)
                                : !(byte == 0xf0 && second < 0x90) && !(byte == 0xf4 && second >= 0x90);
        }
        if (!whole) {
            return "it is not UTF-8";
        }
        at += length;
    }
    return std::nullopt;
}

std::size_t cutBetweenCharacters(std::string_view text, std::size_t most)
{
    std::size_t cut = std::min(most, text.size());
    // The last character before the cut starts at most three bytes back.
    std::size_t lead = cut;
    while (lead > 0 && cut - lead < 3 && isContinuation(text[lead - 1])) {
        --lead;
    }
    if (lead > 0 && sequenceLength(static_cast<unsigned char>(text[lead - 1])) > cut - (lead - 1)) {
        cut = lead - 1;
    }
    return cut;
}

} // namespace engine::headless::script_text
