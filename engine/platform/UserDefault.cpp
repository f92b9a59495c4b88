/*
 * Stores each setting as text beside a number for its kind, and converts on reading when the
 * caller asks for another kind. Setters turn the value into its string form and hand it to write;
 * getters go through read, then parse the text as its own kind or convert it, mostly by way of
 * asDouble. The one instance is created on first use and registers its own destruction. Setters
 * return nothing, so a failed write shows only in the log.
 */
#include "engine/platform/UserDefault.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/base/EngineLog.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

UserDefault* instance = nullptr;

using ValueType = UserDefault::ValueType;

// Without a precision, std::to_chars gives the fewest digits that parse back to the same value of
// the same type: 0.1f becomes "0.1". The buffer holds the shortest form of any float or double.
template <typename Number>
std::string shortestText(Number value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Meant for text that a setter of the same kind wrote. When the text does not start with a number
// or is out of range, std::from_chars leaves value untouched and the result is 0.
template <typename Number>
Number parseExact(const std::string& text) {
    Number value{};
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Truncates toward zero; out-of-range values saturate and NaN gives 0.
int truncateToInt(double value) {
    if (std::isnan(value)) return 0;
    // The limits are tested before the cast, because casting an out-of-range double to int is
    // undefined. 3e9 gives 2147483647, while -2.7 reaches the cast and gives -2.
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// Leading decimal digits with an optional sign; 0 when there are none; saturating.
int leadingInteger(const std::string& text) {
    std::size_t position = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++position;
    long long magnitude = 0;
    for (; position < text.size() && text[position] >= '0' && text[position] <= '9'; ++position) {
        // The cap is INT_MAX + 1, the magnitude of INT_MIN, so a long run of digits cannot
        // overflow and "-2147483648" comes out exact. "2147483648" also reaches the cap, and the
        // clamp below brings it down to 2147483647.
        magnitude = std::min<long long>(magnitude * 10 + (text[position] - '0'), 1LL + INT_MAX);
    }
    const long long value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Unlike leadingInteger, strtod skips leading white space and understands fractions and exponents.
// It gives 0 when no number is found.
double stringToDouble(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

double asDouble(ValueType type, const std::string& text) {
    switch (type) {
        case ValueType::Integer: return parseExact<int>(text);
        case ValueType::Bool: return text == "true" ? 1.0 : 0.0;
        // Parsed as a float first and then widened, so "0.1" gives the value the float really
        // held, about 0.100000001, and not the double 0.1.
        case ValueType::Float: return parseExact<float>(text);
        case ValueType::Double: return parseExact<double>(text);
        case ValueType::String: break;
    }
    return stringToDouble(text);
}

// A column number outside 1 to 5 reads as String, so the switches on ValueType never meet a value
// they do not list.
ValueType typeFromColumn(int column) {
    if (column >= static_cast<int>(ValueType::Integer) && column <= static_cast<int>(ValueType::String)) {
        return static_cast<ValueType>(column);
    }
    return ValueType::String;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    if (instance == nullptr) {
        instance = new UserDefault();
        SingletonRegistry::add("UserDefault", &UserDefault::destroyInstance);
    }
    return instance;
}

// Leaves the pointer null and the registry entry gone, so a later getInstance builds and registers
// a new instance. Pointers handed out earlier are dead from here on.
void UserDefault::destroyInstance() {
    delete instance;
    instance = nullptr;
    SingletonRegistry::remove("UserDefault");
}

UserDefault::UserDefault() {
    FileUtils* files = FileUtils::getInstance();
    const std::string directory = files->getWritablePath();
    const std::string path = directory + "userdefault.sqlite3";
    // The directory has to exist before a file can be created in it. If the store does not open,
    // the object lives on: getters return their defaults and each set logs an error.
    if (!files->createDirectory(directory) || !store_.open(path, SqliteStore::Profile::Settings)) {
        log::error("user defaults: cannot open %s: %s", path.c_str(), store_.lastError().c_str());
    }
}

std::optional<UserDefault::StoredValue> UserDefault::read(const std::string& key) {
    std::optional<SqliteStore::Row> row = store_.get(key);
    if (!row) return std::nullopt;
    return StoredValue{typeFromColumn(row->type), std::move(row->value)};
}

void UserDefault::write(const std::string& key, ValueType type, const std::string& text) {
    if (!store_.set(key, static_cast<int>(type), text)) {
        log::error("user defaults: cannot store key %s: %s", key.c_str(), store_.lastError().c_str());
    }
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const std::optional<StoredValue> stored = read(key);
    if (!stored) return defaultValue;
    switch (stored->type) {
        case ValueType::Integer: return parseExact<int>(stored->text);
        case ValueType::Bool: return stored->text == "true" ? 1 : 0;
        case ValueType::Float:
        case ValueType::Double: return truncateToInt(asDouble(stored->type, stored->text));
        case ValueType::String: break;
    }
    // Strings do not go through asDouble here, so "1e3" gives 1 as an int but 1000 as a double.
    return leadingInteger(stored->text);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const std::optional<StoredValue> stored = read(key);
    if (!stored) return defaultValue;
    // strtod finds no number in "true", so the word is tested first. Otherwise the number decides:
    // "0.5" is true, while "0", "yes" and "TRUE" are false.
    if (stored->type == ValueType::String && stored->text == "true") return true;
    return asDouble(stored->type, stored->text) != 0.0;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    const std::optional<StoredValue> stored = read(key);
    if (!stored) return defaultValue;
    // A stored float comes back exactly. Other kinds may be rounded on the way: the int 16777217
    // reads as 16777216.
    if (stored->type == ValueType::Float) return parseExact<float>(stored->text);
    return static_cast<float>(asDouble(stored->type, stored->text));
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    const std::optional<StoredValue> stored = read(key);
    return stored ? asDouble(stored->type, stored->text) : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    // Every kind is stored as its string form: decimal, "true"/"false", shortest round-trip.
    std::optional<StoredValue> stored = read(key);
    return stored ? std::move(stored->text) : defaultValue;
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    write(key, ValueType::Integer, std::to_string(value));
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    write(key, ValueType::Bool, value ? "true" : "false");
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    write(key, ValueType::Float, shortestText(value));
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    write(key, ValueType::Double, shortestText(value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    write(key, ValueType::String, value);
}

void UserDefault::deleteValueForKey(const std::string& key) {
    if (!store_.remove(key)) {
        log::error("user defaults: cannot delete key %s: %s", key.c_str(), store_.lastError().c_str());
    }
}

void UserDefault::flush() {}

}  // namespace engine
