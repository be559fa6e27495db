#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// The few JSON values the trace writes: no nesting beyond a list of numbers.
using JsonValue = std::variant<bool, std::int64_t, double, std::string, std::vector<double>>;

struct JsonField {
    std::string key;
    JsonValue value;
};

std::string jsonQuote(const std::string& text);
std::string jsonNumber(double value);
std::string jsonValueText(const JsonValue& value);

} // namespace engine
