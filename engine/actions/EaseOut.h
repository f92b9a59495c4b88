/*
 * Pairs an inner action with a rate, both set by init, that shapes its progress.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Slow end: progress t^(1/rate).
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate) {
        rate_ = rate;
        return initWithAction(action);
    }

protected:
    float ease(float t) const override;

private:
    // At 1 the progress is unchanged; larger rates start faster.
    float rate_ = 1;
};

}  // namespace engine
