#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action with a known duration. Stepping it alone moves it through its duration; a
// zero-duration action gets update(1.0f) exactly once, in its first tick. Durations and elapsed
// times are doubles, so that the sum of a long chain's durations stays the sum of its parts.
class FiniteTimeAction : public Action {
public:
    // An elapsed time this close below a due moment counts as having reached it.
    static constexpr double kDueTolerance = 1e-6;

    double getDuration() const { return duration_; }
    void setDuration(double duration) { duration_ = duration < 0 ? 0 : duration; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

    // Brings the action to `elapsed` seconds after its start (0 to the duration). Containers
    // drive their children with it, so that their time stays in seconds rather than ratios; a
    // container brought to its duration finishes every child it has not finished.
    virtual void advanceTo(double elapsed);

    // Seconds since the start when stepped alone.
    double getElapsed() const { return elapsed_; }

protected:
    FiniteTimeAction() = default;
    // Whether `elapsed` is the end of this action: a container then finishes all its children,
    // whatever rounding lies between their durations and its own.
    bool reachesTheEnd(double elapsed) const { return elapsed + kDueTolerance >= duration_; }

private:
    double duration_ = 0;
    double elapsed_ = 0;
    bool stepped_ = false;
};

}  // namespace engine
