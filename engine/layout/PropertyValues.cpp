/*
 * Converts layout values into engine types, checking the value's class first and its content
 * second. The compound readers build on the simple ones: toPoint reads two lengths, toSize goes
 * through toPoint, and toScale tries a number before a pair. They gather their parts in locals and
 * write the result only when each part has passed, so a caller's default survives a bad value.
 */
#include "engine/layout/PropertyValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/base/ValueCast.h"

namespace engine {
namespace {

// Requires exactly two entries, so callers may read at(0) and at(1) without a further check.
const Array* asPair(const Ref* value) {
    const auto* array = valueCast<const Array>(value);
    return array != nullptr && array->count() == 2 ? array : nullptr;
}

// Takes a number followed directly by a percent sign: "12.5%" gives 12.5, "%" is too short, and
// "50 %" fails because parsing stops at the space, before the end.
bool parsePercent(std::string_view text, double& percent) {
    if (text.size() < 2 || text.back() != '%') return false;
    text.remove_suffix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), percent);
    // The text forms of infinity and NaN parse without error, so they are refused by the last
    // test.
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(percent);
}

// Checked before narrowing, since converting a double beyond the range of float is undefined; 1e39
// is refused.
bool fitsFloat(double value) { return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max(); }

bool toByte(const Ref* value, std::uint8_t& out) {
    const auto* number = valueCast<const Number>(value);
    if (number == nullptr) return false;
    // Clamped before rounding so that the result fits a byte: 300 gives 255, -5 gives 0 and 127.5
    // gives 128. Numbers out of range are thus accepted, not refused.
    out = static_cast<std::uint8_t>(std::lround(std::clamp(number->doubleValue(), 0.0, 255.0)));
    return true;
}

}  // namespace

bool PropertyValues::toBool(const Ref* value, bool& out) {
    const auto* flag = valueCast<const Bool>(value);
    if (flag == nullptr) return false;
    out = flag->getValue();
    return true;
}

bool PropertyValues::toFloat(const Ref* value, float& out) {
    const auto* number = valueCast<const Number>(value);
    if (number == nullptr || !fitsFloat(number->doubleValue())) return false;
    out = number->floatValue();
    return true;
}

bool PropertyValues::toInt(const Ref* value, int& out) {
    const auto* number = valueCast<const Number>(value);
    if (number == nullptr) return false;
    out = number->intValue();
    return true;
}

bool PropertyValues::toString(const Ref* value, std::string& out) {
    const std::string* text = asString(value);
    if (text == nullptr) return false;
    out = *text;
    return true;
}

// The pointer leads into the value, so use it only while the value lives; toString makes a copy
// instead.
const std::string* PropertyValues::asString(const Ref* value) {
    const auto* text = valueCast<const String>(value);
    return text != nullptr ? &text->getString() : nullptr;
}

bool PropertyValues::toLength(const Ref* value, float whole, float& out) {
    // A plain number ignores whole. Otherwise "25%" of 480 gives 120, and percentages below 0 or
    // above 100 pass too.
    if (toFloat(value, out)) return true;
    const auto* text = valueCast<const String>(value);
    double percent = 0;
    if (text == nullptr || !parsePercent(text->getString(), percent)) return false;
    const double length = percent / 100.0 * whole;
    // A finite percentage can still give a length too large for a float.
    if (!fitsFloat(length)) return false;
    out = static_cast<float>(length);
    return true;
}

bool PropertyValues::toPoint(const Ref* value, const Size& parentSize, Vec2& out) {
    const Array* pair = asPair(value);
    float x = 0;
    float y = 0;
    if (pair == nullptr || !toLength(pair->at(0), parentSize.width, x) || !toLength(pair->at(1), parentSize.height, y)) {
        return false;
    }
    out = Vec2(x, y);
    return true;
}

bool PropertyValues::toSize(const Ref* value, const Size& parentSize, Size& out) {
    Vec2 point;
    if (!toPoint(value, parentSize, point)) return false;
    out = Size(point.x, point.y);
    return true;
}

bool PropertyValues::toVec2(const Ref* value, Vec2& out) {
    const Array* pair = asPair(value);
    float x = 0;
    float y = 0;
    if (pair == nullptr || !toFloat(pair->at(0), x) || !toFloat(pair->at(1), y)) return false;
    out = Vec2(x, y);
    return true;
}

bool PropertyValues::toScale(const Ref* value, Vec2& out) {
    float both = 0;
    if (toFloat(value, both)) {
        out = Vec2(both, both);
        return true;
    }
    return toVec2(value, out);
}

bool PropertyValues::toColor3B(const Ref* value, Color3B& out) {
    const auto* array = valueCast<const Array>(value);
    if (array == nullptr || array->count() != 3) return false;
    Color3B color;
    if (!toByte(array->at(0), color.r) || !toByte(array->at(1), color.g) || !toByte(array->at(2), color.b)) {
        return false;
    }
    out = color;
    return true;
}

bool PropertyValues::toOpacity(const Ref* value, std::uint8_t& out) { return toByte(value, out); }

bool PropertyValues::toBlendFunc(const Ref* value, BlendFunc& out) {
    const Array* pair = asPair(value);
    int source = 0;
    int destination = 0;
    // Negative factors are refused because the cast to unsigned would turn -1 into a huge value.
    if (pair == nullptr || !toInt(pair->at(0), source) || !toInt(pair->at(1), destination) || source < 0 ||
        destination < 0) {
        return false;
    }
    out = BlendFunc{static_cast<unsigned>(source), static_cast<unsigned>(destination)};
    return true;
}

bool PropertyValues::toInsets(const Ref* value, float (&out)[4]) {
    const auto* array = valueCast<const Array>(value);
    if (array == nullptr || array->count() != 4) return false;
    // Filled apart from the result, so a bad fourth entry cannot leave three new insets beside an
    // old one.
    float insets[4];
    for (std::size_t i = 0; i < 4; ++i) {
        if (!toFloat(array->at(i), insets[i])) return false;
    }
    std::copy(std::begin(insets), std::end(insets), std::begin(out));
    return true;
}

}  // namespace engine
