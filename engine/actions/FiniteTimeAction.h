#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action with a known duration. Stepping it alone moves it through its duration; a
// zero-duration action gets update(1.0f) exactly once, in its first tick.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration < 0 ? 0 : duration; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

    // Brings the action to `elapsed` seconds after its start (0 to the duration). Containers
    // drive their children with it, so that their time stays in seconds rather than ratios.
    virtual void advanceTo(double elapsed);

    // Seconds since the start when stepped alone.
    double getElapsed() const { return elapsed_; }

protected:
    FiniteTimeAction() = default;

private:
    float duration_ = 0;
    double elapsed_ = 0;
    bool stepped_ = false;
};

}  // namespace engine
