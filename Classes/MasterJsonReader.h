#pragma once

#include <rapidjson/document.h>

#include <string>
#include <string_view>

#include "Classes/SharedText.h"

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
    static double number(const rapidjson::Value& value);
    static std::string text(const rapidjson::Value& object, const char* key);
    static std::string text(const rapidjson::Value& value);
    // The string's bytes, empty for any other value; valid while the document lives.
    static std::string_view view(const rapidjson::Value& value);
    // The string as a text of the active pool of shared texts; empty for any other value.
    static SharedText sharedText(const rapidjson::Value& value);
    // True only for the JSON literal true.
    static bool isTrue(const rapidjson::Value& object, const char* key);
    // A member name read as a decimal id: its leading digits, 0 when there are none or when they
    // do not fit in 32 bits.
    static int idFromName(const rapidjson::Value& name);
};

}  // namespace kiv
