#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Slow end on a quarter sine wave.
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }

protected:
    float ease(float t) const override;

};

}  // namespace engine
