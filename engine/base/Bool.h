#pragma once

#include "engine/base/Ref.h"
#include "engine/base/ValuePool.h"

namespace engine {

// A true/false value, never read as a number.
class Bool : public Ref {
    ENGINE_ALLOCATED_FROM_VALUE_POOL

public:
    static Bool* create(bool value);

    bool init(bool value);
    bool getValue() const { return value_; }

private:
    bool value_ = false;
};

}  // namespace engine
