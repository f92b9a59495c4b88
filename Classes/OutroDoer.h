#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

// Something that plays a closing timeline before the screen moves on, then calls back. The bottom
// menu holds the current screen as one and asks it for its outro before it moves elsewhere. A
// selector is a member function of the target that takes and returns nothing.
class OutroDoer {
public:
    virtual void animationWithCallback(std::function<void()> callback, const std::string& timelineName) = 0;
    virtual void outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector, const std::string& timelineName);
    virtual void outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) = 0;

protected:
    // Never deleted through this interface.
    ~OutroDoer() = default;
};
