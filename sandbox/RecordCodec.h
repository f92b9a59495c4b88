/*
 * Walks a record's field list to build a tree of engine values for writing, or to fill the record
 * from a parsed tree. Overloads chosen by the field's type do the work and call one another, so
 * containers and records can nest. After a failure each level puts its own name or index before
 * the path it got from below. What was read before the bad value stays in the record, so use the
 * record only when read returns true.
 */
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "sandbox/RecordFields.h"

namespace sandbox {

// sizeof needs a complete type, and the general RecordFields is only declared, so this holds just
// for types with a specialization. The specialization must be visible before the type is first
// tested.
template <class Record>
concept HasRecordFields = requires { sizeof(RecordFields<Record>); };

// A record kept in the world file as JSON text, through its field list (RecordFields). Reading
// is strict about what is there: a value of another type, a number that is not whole where the
// field is, or one out of the field's range, fails and names the field; an absent field keeps
// its default. Main thread only (the engine's value objects).
class RecordCodec {
public:
    template <class Record>
    static std::string text(const Record& record) {
        return write(encode(record));
    }
    // False, with the path of the field that could not be read in `where` (such as
    // "units.3.xp"), when the text is not a JSON object or a field does not fit.
    template <class Record>
    static bool read(const std::string& text, Record& record, std::string& where) {
        const engine::Ref* root = parse(text);
        if (root == nullptr) {
            where = "(not a JSON object)";
            return false;
        }
        // An absent field is left as the record had it, so pass a freshly made record to get the
        // defaults.
        return decode(root, record, where);
    }

private:
    static std::string write(const engine::Ref* value);
    static const engine::Ref* parse(const std::string& text);

    static engine::Ref* encode(int value);
    static engine::Ref* encode(long long value);
    static engine::Ref* encode(double value);
    static engine::Ref* encode(bool value);
    static engine::Ref* encode(const std::string& value);
    static engine::Ref* encode(const std::mt19937_64& engine);
    // A non-const reference binds only to its own type, so an unsigned or float field finds no
    // overload and does not compile.
    static bool decode(const engine::Ref* value, int& field, std::string& where);
    static bool decode(const engine::Ref* value, long long& field, std::string& where);
    static bool decode(const engine::Ref* value, double& field, std::string& where);
    static bool decode(const engine::Ref* value, bool& field, std::string& where);
    static bool decode(const engine::Ref* value, std::string& field, std::string& where);
    static bool decode(const engine::Ref* value, std::mt19937_64& engine, std::string& where);
    static engine::Array* newArray();
    static engine::Dictionary* newDictionary();

    template <class Record>
        requires HasRecordFields<Record>
    static engine::Ref* encode(const Record& record) {
        engine::Dictionary* dictionary = newDictionary();
        RecordFields<Record>::each(record, [dictionary](const char* name, const auto& field) {
            dictionary->set(encode(field), name);
        });
        return dictionary;
    }
    template <class Item>
    static engine::Ref* encodeAll(const Item& items) {
        engine::Array* array = newArray();
        // Items go in the container's own order, so a set is stored ascending.
        for (const auto& item : items) array->add(encode(item));
        return array;
    }
    template <class Item>
    static engine::Ref* encode(const std::vector<Item>& items) {
        return encodeAll(items);
    }
    template <class Item, std::size_t Size>
    static engine::Ref* encode(const std::array<Item, Size>& items) {
        return encodeAll(items);
    }
    template <class Item>
    static engine::Ref* encode(const std::set<Item>& items) {
        return encodeAll(items);
    }
    template <class Item>
    static engine::Ref* encode(const std::map<std::string, Item>& items) {
        engine::Dictionary* dictionary = newDictionary();
        for (const auto& [key, item] : items) dictionary->set(encode(item), key);
        return dictionary;
    }

    template <class Record>
        requires HasRecordFields<Record>
    static bool decode(const engine::Ref* value, Record& record, std::string& where) {
        const auto* dictionary = dynamic_cast<const engine::Dictionary*>(value);
        if (dictionary == nullptr) return false;
        bool read = true;
        RecordFields<Record>::each(record, [&](const char* name, auto& field) {
            // The walk cannot be stopped from inside, so after the first failure the remaining
            // fields are passed over, which also keeps the path of that failure.
            if (!read || !dictionary->has(name)) return;
            std::string inner;
            read = decode(dictionary->get(name), field, inner);
            // An empty inner means the field's own value failed. For the fourth unit's xp, the
            // unit gives "xp", decodeEach makes it "3.xp" and the player makes it "units.3.xp".
            if (!read) where = inner.empty() ? std::string(name) : std::string(name) + "." + inner;
        });
        return read;
    }
    // Each item of the array, handed to `keep` once read.
    template <class Item, class Keep>
    static bool decodeEach(const engine::Ref* value, std::string& where, Keep&& keep) {
        const auto* array = dynamic_cast<const engine::Array*>(value);
        if (array == nullptr) return false;
        for (std::size_t i = 0; i < array->count(); ++i) {
            // Made anew for each item, so a field absent from one item does not take the value of
            // the item before.
            Item item{};
            std::string inner;
            if (!decode(array->at(i), item, inner)) {
                where = inner.empty() ? std::to_string(i) : std::to_string(i) + "." + inner;
                return false;
            }
            keep(i, std::move(item));
        }
        return true;
    }
    template <class Item>
    static bool decode(const engine::Ref* value, std::vector<Item>& items, std::string& where) {
        // Emptied first, so the stored items replace any defaults instead of following them.
        items.clear();
        return decodeEach<Item>(value, where, [&](std::size_t, Item&& item) { items.push_back(std::move(item)); });
    }
    template <class Item, std::size_t Size>
    static bool decode(const engine::Ref* value, std::array<Item, Size>& items, std::string& where) {
        const auto* array = dynamic_cast<const engine::Array*>(value);
        // The length must match exactly, so a changed Size makes texts written with the old one
        // fail to read.
        if (array == nullptr || array->count() != Size) return false;
        return decodeEach<Item>(value, where, [&](std::size_t i, Item&& item) { items[i] = std::move(item); });
    }
    template <class Item>
    static bool decode(const engine::Ref* value, std::set<Item>& items, std::string& where) {
        items.clear();
        // Duplicates collapse without failing: [3, 3] reads as {3}.
        return decodeEach<Item>(value, where, [&](std::size_t, Item&& item) { items.insert(std::move(item)); });
    }
    template <class Item>
    static bool decode(const engine::Ref* value, std::map<std::string, Item>& items, std::string& where) {
        const auto* dictionary = dynamic_cast<const engine::Dictionary*>(value);
        if (dictionary == nullptr) return false;
        // Cleared only after the type check, so a value that is not a dictionary leaves the map as
        // it was.
        items.clear();
        for (const auto& [key, member] : *dictionary) {
            Item item{};
            std::string inner;
            if (!decode(member, item, inner)) {
                where = inner.empty() ? key : key + "." + inner;
                return false;
            }
            items.emplace(key, std::move(item));
        }
        return true;
    }
};

}  // namespace sandbox
