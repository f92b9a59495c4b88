/*
 * Thin entry points over JsonReader and JsonWriter; the two typed parsers run the general parse()
 * and then narrow its root by dynamic_cast.
 */
#include "engine/json/Json.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/EngineLog.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"

namespace engine::json {

Ref* parse(std::string_view text) { return JsonReader::read(text); }

Dictionary* parseDictionary(std::string_view text) {
    Ref* root = parse(text);
    auto* dictionary = dynamic_cast<Dictionary*>(root);
    // A null root gets no warning here; text such as [1] parses but is no Dictionary, so it warns
    // and returns null.
    if (root != nullptr && dictionary == nullptr) log::warn("json: expected an object at the root");
    return dictionary;
}

Array* parseArray(std::string_view text) {
    Ref* root = parse(text);
    auto* array = dynamic_cast<Array*>(root);
    if (root != nullptr && array == nullptr) log::warn("json: expected an array at the root");
    return array;
}

std::string write(const Ref* value) { return JsonWriter::write(value); }

}  // namespace engine::json
