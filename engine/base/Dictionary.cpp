/*
 * Stores entries in one ordered array and finds them by a linear scan up to 16 entries, or through
 * a hash index of positions beyond that. The index is built by the first find() that needs it,
 * extended by appends and emptied whenever entries move, so a filled index matches the array. Each
 * non-null value carries one reference, retained in set() or taken over in place() and placeAll(),
 * and given up through DeferredRelease.
 */
#include "engine/base/Dictionary.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Create.h"
#include "engine/base/DeferredRelease.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/base/ValueCast.h"

namespace engine {
namespace {

// Keys mostly differ in length or in their first byte, which is told without a call to compare
// the bytes.
bool sameKey(const std::string& stored, std::string_view key) {
    if (stored.size() != key.size()) return false;
    // Both are empty at this point; the first-byte test below needs at least one byte.
    if (key.empty()) return true;
    return stored[0] == key[0] && std::memcmp(stored.data(), key.data(), key.size()) == 0;
}

}  // namespace

Dictionary* Dictionary::create() { return engine::create<Dictionary>(); }

Dictionary::~Dictionary() { clear(); }

std::size_t Dictionary::find(std::string_view key) const {
    if (entries_.size() <= kSearchedInPlace) {
        for (std::size_t position = 0; position < entries_.size(); ++position) {
            if (sameKey(entries_[position].first, key)) return position;
        }
        return kAbsent;
    }
    // There are at least 17 entries here, so an empty index can only mean that it is not built.
    // The first look-up pays for a full pass, and later ones reuse it until entries move. The
    // member is mutable because this happens inside const look-ups.
    if (index_.empty()) {
        index_.reserve(entries_.size());
        for (std::size_t position = 0; position < entries_.size(); ++position) {
            index_.emplace(entries_[position].first, position);
        }
    }
    // Searches by the view itself, without making a std::string, which the transparent hash and
    // comparison allow.
    const auto found = index_.find(key);
    return found == index_.end() ? kAbsent : found->second;
}

Ref* Dictionary::takeAt(std::size_t position) {
    Ref* value = entries_[position].second;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    // The later entries have moved up by one, so the indexed positions no longer hold.
    index_.clear();
    return value;
}

void Dictionary::set(Ref* value, const std::string& key) {
    // Retained before place() releases the old value, so setting the very value a key already
    // holds cannot destroy it.
    if (value != nullptr) value->retain();
    if (entries_.empty()) entries_.reserve(kFirstCapacity);
    place(std::string(key), value);
}

void Dictionary::place(std::string&& key, Ref* value) {
    const std::size_t found = find(key);
    if (found == kAbsent) {
        // The current size is the position the entry is about to get, and the key is copied here
        // before the next line moves it. An empty index stays empty: with just this key in it, it
        // would pass for complete and find() would miss the other entries.
        if (!index_.empty()) index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), value);
        return;
    }
    // Taken out and appended, not overwritten, so the order follows the last set: a, b, c with a
    // set again becomes b, c, a. The old value is released last, when the dictionary is whole
    // again.
    Ref* replaced = takeAt(found);
    entries_.emplace_back(std::move(key), value);
    DeferredRelease::release(replaced);
}

void Dictionary::placeAll(std::string* keys, Ref* const* values, std::size_t count) {
    // Enough for the case where no key repeats, so the loop does not reallocate.
    entries_.reserve(entries_.size() + count);
    for (std::size_t entry = 0; entry < count; ++entry) {
        // A parsed object's keys are mostly distinct: while the dictionary is searched in place,
        // a key that none of the entries holds is appended here, without the general search.
        std::string& key = keys[entry];
        // Below 16 entries the index is empty, so a direct append leaves nothing to update. The
        // 17th entry and any repeated key go through place(), where the later value wins: a, b, a
        // ends as b, a.
        const bool fresh = entries_.size() < kSearchedInPlace && std::none_of(entries_.begin(), entries_.end(), [&key](const Entry& held) {
            return sameKey(held.first, key);
        });
        if (fresh) {
            entries_.emplace_back(std::move(key), values[entry]);
        } else {
            place(std::move(key), values[entry]);
        }
    }
}

Ref* Dictionary::get(std::string_view key) const {
    const std::size_t found = find(key);
    return found == kAbsent ? nullptr : entries_[found].second;
}

bool Dictionary::remove(std::string_view key) {
    const std::size_t found = find(key);
    if (found == kAbsent) return false;
    // takeAt() runs first, so a destructor set off by the release no longer finds the key.
    DeferredRelease::release(takeAt(found));
    return true;
}

void Dictionary::clear() {
    // Swapped out first, so that a value's destructor never sees a half-cleared dictionary.
    decltype(entries_) released;
    released.swap(entries_);
    // A leftover index would be taken for current once the dictionary grew past 16 entries again.
    index_.clear();
    for (const auto& entry : released) DeferredRelease::release(entry.second);
}

std::vector<std::string> Dictionary::keys() const {
    std::vector<std::string> result;
    result.reserve(entries_.size());
    // Copies, so the caller can remove entries while walking the list.
    for (const auto& entry : entries_) result.push_back(entry.first);
    return result;
}

Dictionary* Dictionary::getDictionary(std::string_view key) const { return valueCast<Dictionary>(get(key)); }

Array* Dictionary::getArray(std::string_view key) const { return valueCast<Array>(get(key)); }

String* Dictionary::getString(std::string_view key) const { return valueCast<String>(get(key)); }

Number* Dictionary::getNumber(std::string_view key) const { return valueCast<Number>(get(key)); }

Bool* Dictionary::getBool(std::string_view key) const { return valueCast<Bool>(get(key)); }

int Dictionary::intValue(std::string_view key, int defaultValue) const {
    const Number* number = getNumber(key);
    return number != nullptr ? number->intValue() : defaultValue;
}

double Dictionary::doubleValue(std::string_view key, double defaultValue) const {
    const Number* number = getNumber(key);
    return number != nullptr ? number->doubleValue() : defaultValue;
}

std::string Dictionary::stringValue(std::string_view key, const std::string& defaultValue) const {
    const String* string = getString(key);
    return string != nullptr ? string->getString() : defaultValue;
}

bool Dictionary::boolValue(std::string_view key, bool defaultValue) const {
    const Bool* value = getBool(key);
    // A stored false is returned even when the default is true.
    return value != nullptr ? value->getValue() : defaultValue;
}

}  // namespace engine
