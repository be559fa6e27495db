#include "Json.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// The length of the well-formed UTF-8 sequence at `at`, or 0 if there is none
// (a stray continuation byte, a cut or overlong sequence, a surrogate, or a
// code point past U+10FFFF).
std::size_t utf8SequenceAt(const std::string& text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned low = 0x80;
    unsigned high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xbf) {
            return 0;
        }
    }
    return length;
}

std::string escaped(unsigned char c)
{
    char text[8];
    std::snprintf(text, sizeof text, "\\u%04x", c);
    return text;
}

} // namespace

// Text that is not UTF-8 (a name read from a damaged file) is never copied
// raw: each stray byte is escaped as the code point of its value.
std::string jsonQuote(const std::string& text)
{
    std::string out = "\"";
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x80) {
            if (const std::size_t length = utf8SequenceAt(text, at)) {
                out.append(text, at, length);
                at += length - 1;
            } else {
                out += escaped(c);
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                out += escaped(c);
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string jsonNumber(double value)
{
    if (!std::isfinite(value)) {
        return "null";
    }
    // Short enough to read, long enough that a 32-bit float survives.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string jsonValueText(const JsonValue& value)
{
    struct Writer {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return jsonNumber(d); }
        std::string operator()(const std::string& s) const { return jsonQuote(s); }
        std::string operator()(const std::vector<double>& list) const
        {
            std::string out = "[";
            for (std::size_t i = 0; i < list.size(); ++i) {
                out += (i ? ", " : "") + jsonNumber(list[i]);
            }
            return out + "]";
        }
    };
    return std::visit(Writer{}, value);
}

} // namespace engine
