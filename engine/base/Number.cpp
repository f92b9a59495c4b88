#include "engine/base/Number.h"

#include <cmath>
#include <limits>

#include "engine/base/Create.h"

namespace engine {
namespace {

// Both limits of a two's-complement integer type are exact doubles: -2^(n-1) is representable,
// and 2^(n-1) is the first value above the maximum.
template <class Int>
Int saturatingTruncate(double value) {
    if (std::isnan(value)) return 0;
    constexpr double lowest = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double aboveMax = -lowest;
    if (value < lowest) return std::numeric_limits<Int>::min();
    if (value >= aboveMax) return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

}  // namespace

Number* Number::create(double value) { return engine::create<Number>(value); }

bool Number::init(double value) {
    value_ = value;
    return true;
}

float Number::floatValue() const { return static_cast<float>(value_); }

int Number::intValue() const { return saturatingTruncate<int>(value_); }

std::int64_t Number::int64Value() const { return saturatingTruncate<std::int64_t>(value_); }

}  // namespace engine
