#pragma once

#include <rapidjson/fwd.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Array;
class Dictionary;
class Ref;
}  // namespace engine

namespace engine::json {

// Builds value objects from JSON text, as the event handler of a streaming parser. The parse is
// iterative, validates UTF-8, reads numbers correctly rounded and rejects trailing content.
class JsonReader {
public:
    // The root Dictionary or Array, autoreleased; null (and a log line) on any error.
    static Ref* read(std::string_view text);

    // Parser events; each returns false to stop the parse.
    bool Null();
    bool Bool(bool value);
    bool Int(int value);
    bool Uint(unsigned value);
    bool Int64(std::int64_t value);
    bool Uint64(std::uint64_t value);
    bool Double(double value);
    bool RawNumber(const char* text, unsigned length, bool copy);
    bool String(const char* text, unsigned length, bool copy);
    bool StartObject();
    bool Key(const char* text, unsigned length, bool copy);
    bool EndObject(unsigned memberCount);
    bool StartArray();
    bool EndArray(unsigned elementCount);

private:
    JsonReader(std::string_view text, const rapidjson::MemoryStream& stream);
    ~JsonReader();

    // Keeps a new value (reference count 1, or null) until its container ends.
    bool push(engine::Ref* value);
    bool number(double value);
    // Converts a number's text, correctly rounded; stops the parse on a value out of range.
    bool numberFromText(std::string_view text);
    engine::Ref* takeRoot();
    // Stops the parse on a value the parser let through, with the reason to log.
    bool reject(const char* reason);
    bool mayBeLoneSurrogate(std::string_view decoded) const;

    // The values of the containers still open, and the keys of their members, innermost last: a
    // container is made when it ends, with its size known, from the last values (and keys).
    std::string_view text_;
    // The parser's stream over the text, read up to the end of the number it reports.
    const rapidjson::MemoryStream& stream_;
    std::vector<engine::Ref*> values_;
    std::vector<std::string> keys_;
    // Whether the text holds an escape that may decode to a lone surrogate.
    bool holdsSurrogateEscapes_;
    const char* rejection_ = nullptr;
};

}  // namespace engine::json
