#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Slow start and end: the ease-in curve on each half, mirrored on the second.
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate) {
        rate_ = rate;
        return initWithAction(action);
    }

protected:
    float ease(float t) const override;

private:
    float rate_ = 1;
};

}  // namespace engine
