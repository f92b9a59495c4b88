#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Fast start, exponentially slowing to the end.
class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }

protected:
    float ease(float t) const override;

};

}  // namespace engine
