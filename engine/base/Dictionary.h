#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Array;
class Bool;
class Number;
class String;

// Values by key, each retained, in insertion order; a value may be null. Look-ups by key take
// constant time on average.
class Dictionary : public Ref {
public:
    using Entry = std::pair<std::string, Ref*>;

    static Dictionary* create();

    Dictionary() = default;
    ~Dictionary() override;
    bool init() { return true; }

    // Setting a key that is already there replaces its value and moves the key to the end.
    void set(Ref* value, const std::string& key);
    // Null when absent or when the key holds null; has() tells the two apart.
    Ref* get(std::string_view key) const;
    bool has(std::string_view key) const { return index_.find(key) != index_.end(); }
    // False when the key is absent.
    bool remove(std::string_view key);
    void clear();
    std::size_t count() const { return entries_.size(); }
    std::vector<std::string> keys() const;

    // Entries in insertion order: for (const auto& [key, value] : *dictionary).
    std::list<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::list<Entry>::const_iterator end() const { return entries_.end(); }

    // Typed look-ups: a value of another type, a null value and an absent key all give null or
    // the default. A Bool is never read as a number, nor a Number as a bool.
    Dictionary* getDictionary(std::string_view key) const;
    Array* getArray(std::string_view key) const;
    String* getString(std::string_view key) const;
    Number* getNumber(std::string_view key) const;
    Bool* getBool(std::string_view key) const;
    int intValue(std::string_view key, int defaultValue = 0) const;
    double doubleValue(std::string_view key, double defaultValue = 0) const;
    std::string stringValue(std::string_view key, const std::string& defaultValue = "") const;
    bool boolValue(std::string_view key, bool defaultValue = false) const;

private:
    // The list keeps the order; the index points into it, keyed by views of the list's own
    // key strings, which stay put while their entry exists.
    std::list<Entry> entries_;
    std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;
};

}  // namespace engine
