#include "Json.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string jsonQuote(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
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
