/*
 * Wraps either a function object or a member function on a retained object, and makes the call
 * from update whatever the progress.
 */
#include "engine/actions/CallFunc.h"

#include <utility>

#include "engine/base/Create.h"
#include "engine/base/EngineLog.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) { return engine::create<CallFunc>(std::move(function)); }

CallFunc* CallFunc::create(Ref* object, SEL_CallFunc selector) { return engine::create<CallFunc>(object, selector); }

CallFunc::~CallFunc() {
    if (object_ != nullptr) object_->release();
}

bool CallFunc::init(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}

bool CallFunc::init(Ref* object, SEL_CallFunc selector) {
    // Refused before anything is stored, so the destructor has nothing to release.
    if (object == nullptr || selector == nullptr) {
        log::warn("CallFunc: member call without an object or a function");
        return false;
    }
    object_ = object;
    // Keeps the object alive until the call, even if its other owners let go.
    object_->retain();
    selector_ = selector;
    return true;
}

void CallFunc::update(float) {
    // The member form takes precedence; an empty function is skipped, since calling it would
    // throw.
    if (object_ != nullptr) {
        (object_->*selector_)();
    } else if (function_) {
        function_();
    }
}

}  // namespace engine
