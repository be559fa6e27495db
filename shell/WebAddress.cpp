/*
 * Tests an address in three steps: a lower-case scheme, a host that is not empty, and no forbidden
 * character anywhere in the text.
 */
#include "WebAddress.h"

#include <algorithm>
#include <array>
#include <string_view>

bool isOpenableWebAddress(const std::string& address)
{
    const std::string_view text(address);
    std::size_t hostStart = 0;
    for (std::string_view scheme : std::array<std::string_view, 2>{"https://", "http://"}) {
        if (text.starts_with(scheme)) {
            hostStart = scheme.size();
        }
    }
    if (hostStart == 0) {
        return false;
    }
    const std::size_t hostEnd = text.find_first_of("/?#", hostStart);
    if (text.substr(hostStart, hostEnd - hostStart).empty()) {
        return false;
    }
    // Taken as unsigned, bytes above 0x7f pass; as negative chars they would count as below the
    // space.
    return std::none_of(text.begin(), text.end(), [](unsigned char c) {
        return c <= ' ' || c == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`';
    });
}
