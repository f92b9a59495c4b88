/*
 * Builds the plain status answer and reads numbers from request dictionaries, accepting fields
 * that are absent or of another type.
 */
#include "sandbox/EndpointSupport.h"

#include <charconv>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "sandbox/Values.h"

namespace sandbox {

engine::Dictionary* EndpointSupport::status(int status) {
    return Values::fill(Values::dictionary(), {{"status", Values::number(status)}});
}

std::vector<int> EndpointSupport::numbers(const engine::Dictionary* request, const char* key) {
    std::vector<int> result;
    const engine::Array* array = request->getArray(key);
    // A missing array and an empty one give the same empty result.
    if (array == nullptr) return result;
    for (std::size_t i = 0; i < array->count(); ++i) {
        if (const engine::Number* number = array->getNumber(i)) result.push_back(number->intValue());
    }
    return result;
}

int EndpointSupport::integer(const engine::Dictionary* request, const char* key, int defaultValue) {
    if (const engine::Number* number = request->getNumber(key)) return number->intValue();
    if (const engine::String* text = request->getString(key)) {
        int value = 0;
        const std::string& digits = text->getString();
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The whole text must be a number that fits an int: "12" gives 12, while "12a", an empty
        // text and "99999999999" end at defaultValue.
        if (error == std::errc() && end == digits.data() + digits.size()) return value;
    }
    return defaultValue;
}

}  // namespace sandbox
