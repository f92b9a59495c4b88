#pragma once

#include <optional>
#include <string>

#include "engine/platform/SqliteStore.h"

namespace engine {

// Small typed settings, kept in <writable>/userdefault.sqlite3. Every set is committed before it
// returns. A getter returns its default only when the key is absent. A key that holds another
// kind is converted silently:
//   as int:    bool 1/0; float/double truncated toward zero (saturating, NaN 0); string: its
//              leading decimal digits with sign, 0 when none
//   as bool:   number != 0; string "true" or a non-zero number
//   as float/double: int exact; bool 1/0; string by strtod
//   as string: int decimal; bool "true"/"false"; float/double shortest round-trip form
// A failed write logs an engine error and keeps the old value. Main thread only.
class UserDefault {
public:
    static UserDefault* getInstance();
    static void destroyInstance();

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    void deleteValueForKey(const std::string& key);
    // Nothing to do: every set is already committed.
    void flush();

    // The stored kinds, as kept in the type column.
    enum class ValueType { Integer = 1, Bool = 2, Float = 3, Double = 4, String = 5 };

private:
    struct StoredValue {
        ValueType type;
        std::string text;
    };

    UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    std::optional<StoredValue> read(const std::string& key);
    void write(const std::string& key, ValueType type, const std::string& text);

    SqliteStore store_;
};

}  // namespace engine
