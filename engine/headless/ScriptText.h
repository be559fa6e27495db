#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What a line of a script may hold: UTF-8 text, with no control bytes but
// the tab and the carriage return of a line ended the Windows way.
namespace engine::headless::script_text {

// What makes the bytes something other than a line of text; nothing when they are one.
std::optional<std::string> notText(std::string_view line);
// The longest length, at most `most`, that cuts the text between two
// characters rather than inside one.
std::size_t cutBetweenCharacters(std::string_view text, std::size_t most);

} // namespace engine::headless::script_text
