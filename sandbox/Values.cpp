/*
 * Builds the engine's value objects through their create() factories, so an answer can be written
 * as one nested expression of numbers(), fill() and the single-value helpers. No state is kept
 * between calls.
 */
#include "sandbox/Values.h"

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"

namespace sandbox {

engine::Ref* Values::number(double value) { return engine::Number::create(value); }
engine::Ref* Values::text(const std::string& value) { return engine::String::create(value); }
engine::Ref* Values::boolean(bool value) { return engine::Bool::create(value); }
engine::Dictionary* Values::dictionary() { return engine::Dictionary::create(); }
engine::Array* Values::array() { return engine::Array::create(); }

engine::Array* Values::numbers(const std::vector<int>& values) {
    engine::Array* result = array();
    for (int value : values) result->add(number(value));
    return result;
}

engine::Dictionary* Values::fill(engine::Dictionary* dictionary,
                                 std::initializer_list<std::pair<const char*, engine::Ref*>> members) {
    // The engine takes the value before the key, the reverse of the pair's order. Returning the
    // same dictionary lets a call nest inside another fill().
    for (const auto& [key, value] : members) dictionary->set(value, key);
    return dictionary;
}

}  // namespace sandbox
