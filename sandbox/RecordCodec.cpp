/*
 * Turns single values into the engine's value objects and back, and wraps its JSON writer and
 * parser for the templates in the header. Each decode writes the field only once the value has
 * passed its checks, so a refused value leaves the field as it was. The decodes here leave their
 * last parameter alone: an empty path tells the caller that the value itself failed, and the
 * caller puts its own key or index there.
 */
#include "sandbox/RecordCodec.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/base/Bool.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/json/Json.h"
#include "sandbox/Values.h"

namespace sandbox {

namespace {

// Whole numbers beyond this do not survive the trip through a JSON number (a double).
constexpr double kLargestWholeNumber = 9007199254740992.0;  // 2^53

// The number's value when it is a whole one within [lowest, highest].
bool wholeNumber(const engine::Ref* value, double lowest, double highest, double& whole) {
    // dynamic_cast gives null for a null pointer as well as for another type, so both are refused.
    const auto* number = dynamic_cast<const engine::Number*>(value);
    if (number == nullptr) return false;
    const double read = number->doubleValue();
    // With int bounds, 7.0 passes, 7.5 fails on trunc and 2147483648 fails on the range.
    if (!std::isfinite(read) || std::trunc(read) != read || read < lowest || read > highest) return false;
    whole = read;
    return true;
}

}  // namespace

std::string RecordCodec::write(const engine::Ref* value) { return engine::json::write(value); }

const engine::Ref* RecordCodec::parse(const std::string& text) { return engine::json::parseDictionary(text); }

engine::Array* RecordCodec::newArray() { return Values::array(); }
engine::Dictionary* RecordCodec::newDictionary() { return Values::dictionary(); }

engine::Ref* RecordCodec::encode(int value) { return Values::number(value); }
engine::Ref* RecordCodec::encode(long long value) { return Values::number(static_cast<double>(value)); }
engine::Ref* RecordCodec::encode(double value) { return Values::number(value); }
engine::Ref* RecordCodec::encode(bool value) { return Values::boolean(value); }
engine::Ref* RecordCodec::encode(const std::string& value) { return Values::text(value); }

// The stream form is the generator's whole state, so one read back goes on with the same sequence.
engine::Ref* RecordCodec::encode(const std::mt19937_64& engine) {
    std::ostringstream state;
    state << engine;
    return Values::text(state.str());
}

bool RecordCodec::decode(const engine::Ref* value, int& field, std::string&) {
    double whole = 0;
    if (!wholeNumber(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), whole)) return false;
    // The range check has to come first, as converting a double outside int's range is undefined.
    field = static_cast<int>(whole);
    return true;
}

bool RecordCodec::decode(const engine::Ref* value, long long& field, std::string&) {
    double whole = 0;
    if (!wholeNumber(value, -kLargestWholeNumber, kLargestWholeNumber, whole)) return false;
    field = static_cast<long long>(whole);
    return true;
}

bool RecordCodec::decode(const engine::Ref* value, double& field, std::string&) {
    const auto* number = dynamic_cast<const engine::Number*>(value);
    if (number == nullptr || !std::isfinite(number->doubleValue())) return false;
    field = number->doubleValue();
    return true;
}

// A number is refused here, even 0 or 1.
bool RecordCodec::decode(const engine::Ref* value, bool& field, std::string&) {
    const auto* flag = dynamic_cast<const engine::Bool*>(value);
    if (flag == nullptr) return false;
    field = flag->getValue();
    return true;
}

bool RecordCodec::decode(const engine::Ref* value, std::string& field, std::string&) {
    const auto* text = dynamic_cast<const engine::String*>(value);
    if (text == nullptr) return false;
    field = text->getString();
    return true;
}

bool RecordCodec::decode(const engine::Ref* value, std::mt19937_64& engine, std::string&) {
    const auto* text = dynamic_cast<const engine::String*>(value);
    if (text == nullptr) return false;
    std::istringstream state(text->getString());
    std::mt19937_64 read;
    state >> read;
    // The failure test comes before the skip, since skipping at the end of the text may itself set
    // the fail bit. Anything but white space after the state refuses the text.
    if (state.fail() || !(state >> std::ws).eof()) return false;
    engine = read;
    return true;
}

}  // namespace sandbox
