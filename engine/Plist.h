#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PlistEntry;

// A value of an XML property list: the container of our sprite sheets and
// particle definitions.
struct PlistValue {
    enum class Kind { String, Real, Integer, Boolean, Array, Dict };

    Kind kind = Kind::String;
    std::string text;
    double number = 0;
    bool flag = false;
    std::vector<PlistValue> items;
    // A dictionary's keys and values, in the file's order; a vector of a
    // type still incomplete here, so that every standard library takes it.
    std::vector<PlistEntry> entries;

    const PlistValue* get(const std::string& key) const;
    // Reals and integers alike.
    std::optional<double> asNumber() const;
};

struct PlistEntry {
    std::string key;
    PlistValue value;
};

// Parses the document's top-level value; on failure says why in `problem`.
std::optional<PlistValue> parsePlist(const std::vector<unsigned char>& data, std::string& problem);

} // namespace engine
