#pragma once

#include "Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One line of the headless trace: what happened, in which frame.
struct TraceEvent {
    std::int64_t frame = 0;
    std::string event;
    std::vector<JsonField> fields;

    const JsonValue* field(const std::string& key) const;
    std::string text(const std::string& key) const;
    std::optional<double> number(const std::string& key) const;
    std::string toJson() const;
};

class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void record(const TraceEvent& event) = 0;
};

// Where the engine reports what it does; nowhere unless a sink is set.
namespace trace {
void setSink(TraceSink* sink);
TraceSink* sink();
bool enabled();
void emit(std::string event, std::vector<JsonField> fields);
} // namespace trace

} // namespace engine
