#pragma once

#include "engine/actions/Action.h"

namespace engine {

class FiniteTimeAction;

// Runs the same inner instance again and again, restarting it each time it finishes; time left
// over at the end of one run goes into the next. Never done: it runs until stopped.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);

    RepeatForever() = default;
    ~RepeatForever() override;
    bool init(FiniteTimeAction* action);

    FiniteTimeAction* getInnerAction() const { return inner_; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }

private:
    void restartInner();

    FiniteTimeAction* inner_ = nullptr;  // retained
    double innerElapsed_ = 0;
    bool innerStarted_ = false;
};

}  // namespace engine
