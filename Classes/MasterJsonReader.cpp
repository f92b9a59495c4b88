/*
 * Each typed reader checks the kind of a value before calling the matching RapidJSON getter, and
 * gives a zero value when the kind is wrong. The keyed number and text forms find the value
 * through member() and pass it to the keyless form, so both follow one rule.
 */
#include "Classes/MasterJsonReader.h"

#include <charconv>

#include "Classes/SharedTextPool.h"

namespace kiv {

const rapidjson::Value* MasterJsonReader::member(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) return nullptr;
    const auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

int MasterJsonReader::intOrZero(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = member(object, key);
    return value == nullptr ? 0 : intOrZero(*value);
}

// IsInt is false for 2.0 and for 3000000000, so both read as 0 and are not truncated.
int MasterJsonReader::intOrZero(const rapidjson::Value& value) { return value.IsInt() ? value.GetInt() : 0; }

double MasterJsonReader::number(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = member(object, key);
    return value == nullptr ? 0.0 : number(*value);
}

double MasterJsonReader::number(const rapidjson::Value& value) { return value.IsNumber() ? value.GetDouble() : 0.0; }

std::string MasterJsonReader::text(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = member(object, key);
    return value == nullptr ? std::string() : text(*value);
}

std::string MasterJsonReader::text(const rapidjson::Value& value) { return std::string(view(value)); }

std::string_view MasterJsonReader::view(const rapidjson::Value& value) {
    if (!value.IsString()) return std::string_view();
    // The explicit length keeps a string with an embedded NUL whole, and nothing is copied.
    return std::string_view(value.GetString(), value.GetStringLength());
}

SharedText MasterJsonReader::sharedText(const rapidjson::Value& value) {
    return SharedTextPool::share(view(value));
}

bool MasterJsonReader::isTrue(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = member(object, key);
    return value != nullptr && value->IsTrue();
}

int MasterJsonReader::idFromName(const rapidjson::Value& name) {
    if (!name.IsString()) return 0;
    const char* begin = name.GetString();
    const char* end = begin + name.GetStringLength();
    int id = 0;
    // from_chars stops at the first character that is not a digit, so "12abc" gives 12 and "-5"
    // gives -5. A leading space or plus sign is an error, as is "3000000000", and both end as 0.
    const auto [next, error] = std::from_chars(begin, end, id);
    (void)next;
    return error == std::errc() ? id : 0;
}

}  // namespace kiv
