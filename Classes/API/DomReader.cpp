/*
 * Looks up members of parsed JSON without failing on a missing key or a wrong type: the caller
 * gets null, 0, an empty text or false instead. The typed readers build on member, which also
 * accepts a value that is not an object. Returned pointers point into the document and are valid
 * only while it lives unchanged.
 */
#include "Classes/API/DomReader.h"

#include <climits>

const rapidjson::Value* DomReader::member(const rapidjson::Value& object, const char* key) {
    // FindMember requires an object, so another type has to be turned away first.
    if (!object.IsObject()) return nullptr;
    auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

const rapidjson::Value* DomReader::object(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = member(object, key);
    return value != nullptr && value->IsObject() ? value : nullptr;
}

const rapidjson::Value* DomReader::array(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = member(object, key);
    return value != nullptr && value->IsArray() ? value : nullptr;
}

// Fractions are cut towards zero, so 2.9 gives 2, and 3000000000 gives INT_MAX. The limits are
// tested before the cast because converting an out-of-range double to int is undefined.
int DomReader::number(const rapidjson::Value& value) {
    if (value.IsInt()) return value.GetInt();
    if (!value.IsNumber()) return 0;
    double number = value.GetDouble();
    if (number >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (number <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(number);
}

int DomReader::number(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = member(object, key);
    return value != nullptr ? number(*value) : 0;
}

// Stricter than number: 2.5 reads 0 here, where number gives 2.
int DomReader::integer(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = member(object, key);
    return value != nullptr && value->IsInt() ? value->GetInt() : 0;
}

std::string DomReader::text(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = member(object, key);
    if (value == nullptr || !value->IsString()) return "";
    // Built with the length, so a text containing a null character is not cut short.
    return std::string(value->GetString(), value->GetStringLength());
}

bool DomReader::isString(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = member(object, key);
    return value != nullptr && value->IsString();
}

// Only the JSON literal true counts; 1 and "true" give false.
bool DomReader::isTrue(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = member(object, key);
    return value != nullptr && value->IsTrue();
}
