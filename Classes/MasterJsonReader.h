#pragma once

#include <rapidjson/document.h>

#include <string>

namespace kiv {

// Lenient field readers for the master tables of the version check: a field of another kind
// than asked, an absent field and a value that is not an object all read as 0, 0.0, false or
// the empty text, so no input can make a reader assert.
class MasterJsonReader {
public:
    // The member's value, or null when the value is not an object or has no such member.
    static const rapidjson::Value* member(const rapidjson::Value& object, const char* key);
    // The integer when the field is a JSON integer within 32 bits, else 0.
    static int intOrZero(const rapidjson::Value& object, const char* key);
    static int intOrZero(const rapidjson::Value& value);
    // Any JSON number, else 0.
    static double number(const rapidjson::Value& object, const char* key);
    static std::string text(const rapidjson::Value& object, const char* key);
    // True only for the JSON literal true.
    static bool isTrue(const rapidjson::Value& object, const char* key);
    // A member name read as a decimal id: its leading digits, 0 when there are none or when they
    // do not fit in 32 bits.
    static int idFromName(const rapidjson::Value& name);
};

}  // namespace kiv
