#pragma once

#include <string>
#include <string_view>

namespace engine {

class Dictionary;
class Ref;

// Reads Apple XML property lists into the engine's value objects: dict -> Dictionary,
// array -> Array, string/date/data -> String (the element's text), integer/real -> Number,
// true/false -> Bool. The results are autoreleased.
class PropertyList {
public:
    // Null, with an engine log line, when the text is not a well-formed property list (bad XML,
    // no <plist> root, an unknown element, a dict key without a value, or nesting deeper than
    // kMaxDepth).
    static Ref* parse(std::string_view xml);
    // Null unless the root value is a dict.
    static Dictionary* parseDictionary(std::string_view xml);
    // Reads a file found through FileUtils; null when it is missing or unreadable.
    static Dictionary* readDictionaryFile(const std::string& file);

    static constexpr int kMaxDepth = 128;
};

}  // namespace engine
