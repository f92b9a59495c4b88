#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an inner action on a reshaped time curve; the duration is the inner action's.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;

    ActionInterval* getInnerAction() const { return inner_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    ActionEase() = default;
    bool initWithAction(ActionInterval* action);
    // Maps linear progress (0 to 1) to the inner action's progress.
    virtual float ease(float t) const = 0;

private:
    ActionInterval* inner_ = nullptr;  // retained
};

}  // namespace engine
