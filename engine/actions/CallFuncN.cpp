/*
 * Holds a function and hands it the current target on update.
 */
#include "engine/actions/CallFuncN.h"

#include <utility>

#include "engine/base/Create.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return engine::create<CallFuncN>(std::move(function));
}

bool CallFuncN::init(std::function<void(Node*)> function) {
    function_ = std::move(function);
    return true;
}

void CallFuncN::update(float) {
    // The target is read at call time; an empty function is skipped, since calling it would throw.
    if (function_) function_(getTarget());
}

}  // namespace engine
