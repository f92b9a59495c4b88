#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs the same inner instance `times` times in a row, restarting it each time; the duration
// is times x the inner duration.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    ~Repeat() override;
    bool init(FiniteTimeAction* action, unsigned times);

    FiniteTimeAction* getInnerAction() const { return inner_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void advanceTo(double elapsed) override;
    void stop() override;

private:
    FiniteTimeAction* inner_ = nullptr;  // retained
    unsigned times_ = 0;
    unsigned completed_ = 0;
    bool innerStarted_ = false;
};

}  // namespace engine
