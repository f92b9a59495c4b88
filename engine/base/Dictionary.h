#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/ValuePool.h"
#include "engine/base/ValuePoolAllocator.h"

namespace engine {

class Array;
class Bool;
class Number;
class String;
namespace json {
class JsonReader;
}

// Values by key, each retained, in insertion order; a value may be null. The entries lie in one
// array: a small dictionary (most of them) is searched in place, a large one through an index
// that is made when it is first needed, so look-ups take constant time on average there.
class Dictionary : public Ref {
    ENGINE_ALLOCATED_FROM_VALUE_POOL

public:
    using Entry = std::pair<std::string, Ref*>;
    using const_iterator = std::vector<Entry, ValuePoolAllocator<Entry>>::const_iterator;

    static Dictionary* create();

    Dictionary() = default;
    ~Dictionary() override;
    bool init() { return true; }

    // Setting a key that is already there replaces its value and moves the key to the end.
    void set(Ref* value, const std::string& key);
    // Null when absent or when the key holds null; has() tells the two apart.
    Ref* get(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != kAbsent; }
    // False when the key is absent.
    bool remove(std::string_view key);
    void clear();
    std::size_t count() const { return entries_.size(); }
    std::vector<std::string> keys() const;

    // Entries in insertion order: for (const auto& [key, value] : *dictionary).
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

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
    friend class json::JsonReader;

    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
    // Up to this many entries a search beats keeping an index.
    static constexpr std::size_t kSearchedInPlace = 16;
    static constexpr std::size_t kFirstCapacity = 8;

    // The entry's position, or kAbsent.
    std::size_t find(std::string_view key) const;
    // Takes the entry out, the later ones moving up, and hands back its value.
    Ref* takeAt(std::size_t position);
    // Puts the value under the key as set() does, taking over one reference to it.
    void place(std::string&& key, Ref* value);
    // Places `count` entries in order, as that many set() calls would, in storage of their size:
    // the keys are moved from and one reference to each value is taken over.
    void placeAll(std::string* keys, Ref* const* values, std::size_t count);

    std::vector<Entry, ValuePoolAllocator<Entry>> entries_;
    // Positions by key, for a large dictionary; empty until a look-up needs it, and dropped when
    // entries move. It holds copies of the keys, since the entries' own move with the array.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    mutable std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
};

}  // namespace engine
