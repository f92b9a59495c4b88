#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/ValuePool.h"

namespace engine {

// A UTF-8 text value. It may hold NUL bytes.
class String : public Ref {
    ENGINE_ALLOCATED_FROM_VALUE_POOL

public:
    static String* create(std::string value);

    bool init(std::string value);
    const std::string& getString() const { return value_; }

private:
    std::string value_;
};

}  // namespace engine
