/*
 * create() and init() take the text by value and move it onward; init() always returns true.
 */
#include "engine/base/String.h"

#include <utility>

#include "engine/base/Create.h"

namespace engine {

String* String::create(std::string value) { return engine::create<String>(std::move(value)); }

bool String::init(std::string value) {
    value_ = std::move(value);
    return true;
}

}  // namespace engine
