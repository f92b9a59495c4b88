#include "engine/base/Dictionary.h"

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Create.h"
#include "engine/base/DeferredRelease.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"

namespace engine {

Dictionary* Dictionary::create() { return engine::create<Dictionary>(); }

Dictionary::~Dictionary() { clear(); }

void Dictionary::set(Ref* value, const std::string& key) {
    if (value != nullptr) value->retain();
    const auto found = index_.find(key);
    if (found == index_.end()) {
        entries_.emplace_back(key, value);
        const auto added = std::prev(entries_.end());
        index_.emplace(added->first, added);
        return;
    }
    const auto entry = found->second;
    Ref* replaced = entry->second;
    entry->second = value;
    entries_.splice(entries_.end(), entries_, entry);
    DeferredRelease::release(replaced);
}

Ref* Dictionary::get(std::string_view key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : found->second->second;
}

bool Dictionary::remove(std::string_view key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return false;
    const auto entry = found->second;
    Ref* removed = entry->second;
    index_.erase(found);
    entries_.erase(entry);
    DeferredRelease::release(removed);
    return true;
}

void Dictionary::clear() {
    // Swapped out first, so that a value's destructor never sees a half-cleared dictionary.
    std::list<Entry> released;
    released.swap(entries_);
    index_.clear();
    for (const auto& entry : released) DeferredRelease::release(entry.second);
}

std::vector<std::string> Dictionary::keys() const {
    std::vector<std::string> result;
    result.reserve(entries_.size());
    for (const auto& entry : entries_) result.push_back(entry.first);
    return result;
}

Dictionary* Dictionary::getDictionary(std::string_view key) const { return dynamic_cast<Dictionary*>(get(key)); }

Array* Dictionary::getArray(std::string_view key) const { return dynamic_cast<Array*>(get(key)); }

String* Dictionary::getString(std::string_view key) const { return dynamic_cast<String*>(get(key)); }

Number* Dictionary::getNumber(std::string_view key) const { return dynamic_cast<Number*>(get(key)); }

Bool* Dictionary::getBool(std::string_view key) const { return dynamic_cast<Bool*>(get(key)); }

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
    return value != nullptr ? value->getValue() : defaultValue;
}

}  // namespace engine
