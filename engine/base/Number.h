#pragma once

#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/base/ValuePool.h"

namespace engine {

// One numeric value, kept as a double. The integer readers truncate toward zero, saturate at
// the limits of their type and read NaN as 0.
class Number : public Ref {
    ENGINE_ALLOCATED_FROM_VALUE_POOL

public:
    static Number* create(double value);

    bool init(double value);
    double doubleValue() const { return value_; }
    float floatValue() const;
    int intValue() const;
    std::int64_t int64Value() const;

private:
    double value_ = 0;
};

}  // namespace engine
