#pragma once

#include <string>

#include <rapidjson/document.h>

// Lenient look-ups in a parsed answer: a member that is absent, or of another kind than asked,
// reads as 0, the empty text or false, and a value that is not an object has no members. Safe on
// any document, including a null one.
class DomReader {
public:
    // The member, or null when the value is not an object or lacks the key.
    static const rapidjson::Value* member(const rapidjson::Value& object, const char* key);
    // The member when it is an object, an array, a string; null otherwise.
    static const rapidjson::Value* object(const rapidjson::Value& object, const char* key);
    static const rapidjson::Value* array(const rapidjson::Value& object, const char* key);

    // The integer part of any JSON number, held to the int range; 0 otherwise.
    static int number(const rapidjson::Value& value);
    static int number(const rapidjson::Value& object, const char* key);
    // Only a number written without fraction or exponent that fits an int; 0 otherwise.
    static bool isInteger(const rapidjson::Value& value) { return value.IsInt(); }
    static int integer(const rapidjson::Value& object, const char* key);
    static std::string text(const rapidjson::Value& object, const char* key);
    static bool isString(const rapidjson::Value& object, const char* key);
    // True only for the JSON literal true.
    static bool isTrue(const rapidjson::Value& object, const char* key);
};
