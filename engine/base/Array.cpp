/*
 * Keeps an ordered list of values in which each non-null slot owns one reference. Storing a value
 * retains it, or takes over a reference through addAll(); removing and clearing pass the
 * references to DeferredRelease, so nested containers do not recurse. The typed look-ups all go
 * through at() and a cast, which lets a bad index, a null slot and a wrong type share one null
 * check.
 */
#include "engine/base/Array.h"

#include <algorithm>

#include "engine/base/Bool.h"
#include "engine/base/Create.h"
#include "engine/base/DeferredRelease.h"
#include "engine/base/Dictionary.h"
#include "engine/base/EngineLog.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/base/ValueCast.h"

namespace engine {
namespace {

void retainIfSet(Ref* value) {
    if (value != nullptr) value->retain();
}

}  // namespace

Array* Array::create() { return engine::create<Array>(); }

// The vector's own destructor would free only the slots, so the references are given up here.
Array::~Array() { clear(); }

Ref* Array::at(std::size_t index) const { return index < values_.size() ? values_[index] : nullptr; }

void Array::add(Ref* value) {
    retainIfSet(value);
    values_.push_back(value);
}

void Array::addAll(Ref* const* values, std::size_t count) {
    // No retain here: the caller's references become the array's, and removeAt() or clear() gives
    // them up later.
    values_.insert(values_.end(), values, values + count);
}

bool Array::insert(Ref* value, std::size_t index) {
    // An index equal to the count is accepted: with 3 values, 3 appends and 4 is refused. The
    // refusal comes before the retain, so a failed insert leaves the value's count as it was.
    if (index > values_.size()) {
        log::warn("Array::insert: index %zu beyond count %zu", index, values_.size());
        return false;
    }
    retainIfSet(value);
    values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(index), value);
    return true;
}

bool Array::removeAt(std::size_t index) {
    if (index >= values_.size()) {
        log::warn("Array::removeAt: index %zu beyond count %zu", index, values_.size());
        return false;
    }
    Ref* removed = values_[index];
    // Erased before the release, since the release may run a destructor that reads this array; it
    // then finds the slot already gone.
    values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(index));
    DeferredRelease::release(removed);
    return true;
}

bool Array::remove(const Ref* value) {
    // A null argument removes the first null slot, as null is compared like any other pointer.
    const int index = indexOf(value);
    return index >= 0 && removeAt(static_cast<std::size_t>(index));
}

int Array::indexOf(const Ref* value) const {
    // Compares addresses, not contents: two String objects with the same text count as different
    // values.
    const auto found = std::find(values_.begin(), values_.end(), value);
    return found == values_.end() ? -1 : static_cast<int>(found - values_.begin());
}

void Array::clear() {
    // Swapped out first, so that a value's destructor never sees a half-cleared array.
    decltype(values_) released;
    released.swap(values_);
    for (Ref* value : released) DeferredRelease::release(value);
}

Dictionary* Array::getDictionary(std::size_t index) const { return valueCast<Dictionary>(at(index)); }

Array* Array::getArray(std::size_t index) const { return valueCast<Array>(at(index)); }

String* Array::getString(std::size_t index) const { return valueCast<String>(at(index)); }

Number* Array::getNumber(std::size_t index) const { return valueCast<Number>(at(index)); }

Bool* Array::getBool(std::size_t index) const { return valueCast<Bool>(at(index)); }

int Array::intValue(std::size_t index, int defaultValue) const {
    const Number* number = getNumber(index);
    // The default stands in only when the slot gives no Number; a stored 0 comes back as 0.
    return number != nullptr ? number->intValue() : defaultValue;
}

double Array::doubleValue(std::size_t index, double defaultValue) const {
    const Number* number = getNumber(index);
    return number != nullptr ? number->doubleValue() : defaultValue;
}

std::string Array::stringValue(std::size_t index, const std::string& defaultValue) const {
    const String* string = getString(index);
    return string != nullptr ? string->getString() : defaultValue;
}

bool Array::boolValue(std::size_t index, bool defaultValue) const {
    const Bool* value = getBool(index);
    return value != nullptr ? value->getValue() : defaultValue;
}

}  // namespace engine
