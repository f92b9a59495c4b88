/*
 * Makes autoreleased true/false values through the shared create(); init() here cannot fail.
 */
#include "engine/base/Bool.h"

#include "engine/base/Create.h"

namespace engine {

Bool* Bool::create(bool value) { return engine::create<Bool>(value); }

bool Bool::init(bool value) {
    value_ = value;
    return true;
}

}  // namespace engine
