#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/ValuePool.h"
#include "engine/base/ValuePoolAllocator.h"

namespace engine {

class Bool;
class Dictionary;
class Number;
class String;
namespace json {
class JsonReader;
}

// An ordered list of values, each retained. A slot may be null.
class Array : public Ref {
    ENGINE_ALLOCATED_FROM_VALUE_POOL

public:
    using const_iterator = std::vector<Ref*, ValuePoolAllocator<Ref*>>::const_iterator;

    static Array* create();

    Array() = default;
    ~Array() override;
    bool init() { return true; }

    std::size_t count() const { return values_.size(); }
    // Null when the index is out of range.
    Ref* at(std::size_t index) const;
    void add(Ref* value);
    // Inserts before the value at index; index == count() appends. False beyond that.
    bool insert(Ref* value, std::size_t index);
    bool removeAt(std::size_t index);
    // Removes the first slot holding the value; false when there is none.
    bool remove(const Ref* value);
    // -1 when absent.
    int indexOf(const Ref* value) const;
    bool contains(const Ref* value) const { return indexOf(value) >= 0; }
    void clear();

    const_iterator begin() const { return values_.begin(); }
    const_iterator end() const { return values_.end(); }

    // Typed look-ups: a value of another type, a null slot and an index out of range all give
    // null or the default. A Bool is never read as a number, nor a Number as a bool.
    Dictionary* getDictionary(std::size_t index) const;
    Array* getArray(std::size_t index) const;
    String* getString(std::size_t index) const;
    Number* getNumber(std::size_t index) const;
    Bool* getBool(std::size_t index) const;
    int intValue(std::size_t index, int defaultValue = 0) const;
    double doubleValue(std::size_t index, double defaultValue = 0) const;
    std::string stringValue(std::size_t index, const std::string& defaultValue = "") const;
    bool boolValue(std::size_t index, bool defaultValue = false) const;

private:
    friend class json::JsonReader;

    // Appends `count` values in storage of their size, taking over one reference to each.
    void addAll(Ref* const* values, std::size_t count);

    std::vector<Ref*, ValuePoolAllocator<Ref*>> values_;
};

}  // namespace engine
