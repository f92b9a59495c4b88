#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a function once when it is reached. The member-function form retains its object until
// the action is destroyed.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    static CallFunc* create(Ref* object, SEL_CallFunc selector);

    ~CallFunc() override;
    bool init(std::function<void()> function);
    bool init(Ref* object, SEL_CallFunc selector);

    void update(float t) override;

private:
    std::function<void()> function_;
    Ref* object_ = nullptr;  // retained
    SEL_CallFunc selector_ = nullptr;
};

}  // namespace engine
