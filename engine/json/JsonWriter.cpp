/*
 * Serializes a tree of value objects with a loop over a stack of open containers. For each value
 * writeOrOpen either emits a scalar or emits the opening bracket and hands back a cursor, which
 * write pushes; nextValue then draws children from the innermost cursor until it closes that
 * container. Everything goes through one rapidjson writer, which places commas and colons by the
 * order of calls, so a Key must be followed by exactly one value.
 */
#include "engine/json/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <list>
#include <typeinfo>
#include <vector>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/EngineLog.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"

namespace engine::json {
namespace {

using TextWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Below this magnitude each integer has a double of its own, so the digits printed are exact; from
// 2^53 on, neighbours such as 2^53 + 1 round to the same double.
constexpr double kExactIntegerLimit = 9007199254740992.0;  // 2^53

// A container being written, with the position of its next value.
struct OpenContainer {
    // Once opened, exactly one of array and dictionary is set. nextValue tests array first and
    // otherwise relies on dictionary being non-null.
    const Array* array = nullptr;
    std::size_t nextIndex = 0;
    const Dictionary* dictionary = nullptr;
    Dictionary::const_iterator nextEntry;
};

rapidjson::SizeType textLength(const std::string& text) { return static_cast<rapidjson::SizeType>(text.size()); }

void writeNumber(TextWriter& writer, double value) {
    if (!std::isfinite(value)) {
        log::warn("json: a non-finite number is written as null");
        writer.Null();
    } else if (std::trunc(value) == value && std::fabs(value) < kExactIntegerLimit) {
        writer.Int64(static_cast<std::int64_t>(value));
    } else {
        // The shortest round-trip form of a double takes at most 24 characters, so 32 suffice and
        // the conversion's error code is not consulted.
        char digits[32];
        const auto converted = std::to_chars(digits, digits + sizeof digits, value);
        writer.RawValue(digits, static_cast<std::size_t>(converted.ptr - digits), rapidjson::kNumberType);
    }
}

// Writes a scalar, or opens a container and returns it so that its values are written next.
bool writeOrOpen(TextWriter& writer, const Ref* value, OpenContainer& opened) {
    // Null has to be caught first: every cast below would yield null for it, and typeid on a
    // dereferenced null pointer throws.
    if (value == nullptr) {
        writer.Null();
    } else if (const auto* dictionary = dynamic_cast<const Dictionary*>(value)) {
        writer.StartObject();
        opened = OpenContainer{nullptr, 0, dictionary, dictionary->begin()};
        return true;
    } else if (const auto* array = dynamic_cast<const Array*>(value)) {
        writer.StartArray();
        opened = OpenContainer{array, 0, nullptr, {}};
        return true;
    } else if (const auto* string = dynamic_cast<const String*>(value)) {
        writer.String(string->getString().data(), textLength(string->getString()));
    } else if (const auto* number = dynamic_cast<const Number*>(value)) {
        writeNumber(writer, number->doubleValue());
    } else if (const auto* boolean = dynamic_cast<const Bool*>(value)) {
        writer.Bool(boolean->getValue());
    } else {
        log::warn("json: a value of type %s is written as null", typeid(*value).name());
        writer.Null();
    }
    return false;
}

// The next value of the container, or false (after closing it) when it has none left.
bool nextValue(TextWriter& writer, OpenContainer& container, const Ref*& value) {
    if (container.array != nullptr) {
        if (container.nextIndex < container.array->count()) {
            value = container.array->at(container.nextIndex++);
            return true;
        }
        writer.EndArray();
        return false;
    }
    if (container.nextEntry != container.dictionary->end()) {
        writer.Key(container.nextEntry->first.data(), textLength(container.nextEntry->first));
        value = container.nextEntry->second;
        ++container.nextEntry;
        return true;
    }
    writer.EndObject();
    return false;
}

}  // namespace

std::string JsonWriter::write(const Ref* value) {
    rapidjson::StringBuffer buffer;
    TextWriter writer(buffer);
    // One blank entry gives the root a slot to be opened in; a scalar root returns before that
    // entry is read.
    std::vector<OpenContainer> open(1);
    if (!writeOrOpen(writer, value, open.back())) return std::string(buffer.GetString(), buffer.GetSize());
    while (!open.empty()) {
        const Ref* next = nullptr;
        if (!nextValue(writer, open.back(), next)) {
            open.pop_back();
            continue;
        }
        OpenContainer opened;
        // The nested container is drained before the outer one resumes at its saved position. For
        // {"a":[1]}, the key is written, the array pushed, 1 written, the array closed and popped,
        // then the object closed.
        if (writeOrOpen(writer, next, opened)) open.push_back(opened);
    }
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace engine::json
