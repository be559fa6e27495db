/*
 * Builds trace events and passes them to the one sink set at the moment, a plain pointer that this
 * code does not own. Emitting without a sink does nothing. The typed readers share one lookup by
 * key and give an empty result for a missing field or one of another type.
 */
#include "Trace.h"

#include "Director.h"

namespace engine {

const JsonValue* TraceEvent::field(const std::string& key) const
{
    // With a repeated key the first field wins.
    for (const JsonField& f : fields) {
        if (f.key == key) {
            return &f.value;
        }
    }
    return nullptr;
}

std::string TraceEvent::text(const std::string& key) const
{
    const JsonValue* value = field(key);
    if (value && std::holds_alternative<std::string>(*value)) {
        return std::get<std::string>(*value);
    }
    return {};
}

std::optional<double> TraceEvent::number(const std::string& key) const
{
    const JsonValue* value = field(key);
    if (!value) {
        return std::nullopt;
    }
    if (const auto* d = std::get_if<double>(value)) {
        return *d;
    }
    // An integer field counts as a number too: 3 reads as 3.0.
    if (const auto* i = std::get_if<std::int64_t>(value)) {
        return static_cast<double>(*i);
    }
    return std::nullopt;
}

std::string TraceEvent::toJson() const
{
    std::string out = "{\"frame\": " + std::to_string(frame) + ", \"event\": " + jsonQuote(event);
    for (const JsonField& f : fields) {
        out += ", " + jsonQuote(f.key) + ": " + jsonValueText(f.value);
    }
    return out + "}";
}

namespace trace {

namespace {
TraceSink* currentSink = nullptr;
}

void setSink(TraceSink* sink) { currentSink = sink; }
TraceSink* sink() { return currentSink; }
bool enabled() { return currentSink != nullptr; }

void emit(std::string event, std::vector<JsonField> fields)
{
    if (!currentSink) {
        return;
    }
    // Events can come while no Director exists; they get frame 0.
    Director* director = Director::getInstanceIfAny();
    currentSink->record({director ? director->getFrame() : 0, std::move(event), std::move(fields)});
}

} // namespace trace
} // namespace engine
