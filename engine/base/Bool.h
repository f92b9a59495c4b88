#pragma once

#include "engine/base/Ref.h"

namespace engine {

// A true/false value, never read as a number.
class Bool : public Ref {
public:
    static Bool* create(bool value);

    bool init(bool value);
    bool getValue() const { return value_; }

private:
    bool value_ = false;
};

}  // namespace engine
