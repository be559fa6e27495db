/*
 * Turns the bytes of an XML property list into a tree of PlistValue and looks values up in it.
 * parsePlist has pugixml build the document, finds the first element inside <plist> and hands it
 * to parseValue, which calls itself for the contents of arrays and dicts. The first failure ends
 * the whole parse: its reason goes into `problem` and no partial tree is returned.
 */
#include "Plist.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

namespace engine {

// Searches in file order, so the first of two equal keys wins. A value that is no dictionary has
// no entries and gives null. The pointer leads into `entries` and dies with them.
const PlistValue* PlistValue::get(const std::string& key) const
{
    for (const auto& [name, value] : entries) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

// Goes by the kind, not the text: a <string> holding 5 gives nothing.
std::optional<double> PlistValue::asNumber() const
{
    if (kind == Kind::Real || kind == Kind::Integer) {
        return number;
    }
    return std::nullopt;
}

namespace {

bool parseNumber(const char* text, double& number)
{
    char* end = nullptr;
    number = std::strtod(text, &end);
    // strtod skips leading blanks but stops at trailing ones, so they are passed over here: "12 "
    // is a number, "12px" is not.
    while (end && (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r')) {
        ++end;
    }
    // An empty element leaves `end` at `text`; without that test it would pass as 0.
    return end != text && end && *end == '\0';
}

bool parseValue(const pugi::xml_node& node, PlistValue& value, std::string& problem, int depth)
{
    // Bounds the recursion, and so the stack a file can use: the top value has depth 0, and one at
    // depth 33 is refused.
    if (depth > 32) {
        problem = "nested too deeply";
        return false;
    }
    const char* name = node.name();
    if (std::strcmp(name, "string") == 0) {
        value.kind = PlistValue::Kind::String;
        value.text = node.child_value();
    } else if (std::strcmp(name, "real") == 0 || std::strcmp(name, "integer") == 0) {
        value.kind = name[0] == 'r' ? PlistValue::Kind::Real : PlistValue::Kind::Integer;
        if (!parseNumber(node.child_value(), value.number)) {
            problem = std::string("<") + name + "> holds no number: \"" + node.child_value() + "\"";
            return false;
        }
    } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        value.kind = PlistValue::Kind::Boolean;
        value.flag = name[0] == 't';
    } else if (std::strcmp(name, "array") == 0) {
        value.kind = PlistValue::Kind::Array;
        for (pugi::xml_node item = node.first_child(); item; item = item.next_sibling()) {
            if (item.type() != pugi::node_element) {
                continue;
            }
            PlistValue element;
            if (!parseValue(item, element, problem, depth + 1)) {
                return false;
            }
            value.items.push_back(std::move(element));
        }
    } else if (std::strcmp(name, "dict") == 0) {
        value.kind = PlistValue::Kind::Dict;
        // Steps from key to key by name, passing over the values between them.
        for (pugi::xml_node key = node.child("key"); key; key = key.next_sibling("key")) {
            pugi::xml_node content = key.next_sibling();
            while (content && content.type() != pugi::node_element) {
                content = content.next_sibling();
            }
            // A key followed directly by another key would otherwise take that key as its value.
            if (!content || std::strcmp(content.name(), "key") == 0) {
                problem = std::string("key \"") + key.child_value() + "\" has no value";
                return false;
            }
            PlistValue element;
            if (!parseValue(content, element, problem, depth + 1)) {
                return false;
            }
            value.entries.push_back({key.child_value(), std::move(element)});
        }
    } else {
        problem = std::string("unknown element <") + name + ">";
        return false;
    }
    return true;
}

} // namespace

std::optional<PlistValue> parsePlist(const std::vector<unsigned char>& data, std::string& problem)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(data.data(), data.size());
    if (!parsed) {
        problem = std::string("not XML (") + parsed.description() + ")";
        return std::nullopt;
    }
    pugi::xml_node plist = document.child("plist");
    if (!plist) {
        problem = "no <plist> element";
        return std::nullopt;
    }
    // Only the first element counts; whatever follows it in <plist> is ignored.
    pugi::xml_node top = plist.first_child();
    while (top && top.type() != pugi::node_element) {
        top = top.next_sibling();
    }
    if (!top) {
        problem = "empty <plist>";
        return std::nullopt;
    }
    PlistValue value;
    if (!parseValue(top, value, problem, 0)) {
        return std::nullopt;
    }
    return value;
}

} // namespace engine
