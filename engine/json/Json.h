#pragma once

#include <string>
#include <string_view>

namespace engine {
class Array;
class Dictionary;
class Ref;
}  // namespace engine

// Converts between JSON text and the value objects: objects become Dictionary (members in text
// order), arrays Array, strings String, numbers Number, true/false Bool and null a null value.
namespace engine::json {

// A Dictionary or an Array, autoreleased; null when the text is not valid JSON (logged with the
// parser's message and offset), or when its root is neither an object nor an array.
Ref* parse(std::string_view text);
// Null when the root is not an object.
Dictionary* parseDictionary(std::string_view text);
// Null when the root is not an array.
Array* parseArray(std::string_view text);

// Compact text in insertion order. Values that JSON cannot hold (other Ref types, NaN and
// infinity) are written as null and logged.
std::string write(const Ref* value);

}  // namespace engine::json
