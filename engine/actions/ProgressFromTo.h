#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class ProgressTarget;

// Moves a progress target's percentage linearly from one value to another. A target that is
// not a progress target is left alone, with an engine warning.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(double duration, float fromPercentage, float toPercentage);
    bool init(double duration, float fromPercentage, float toPercentage);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ProgressTarget* getProgressTarget() const { return progressTarget_; }
    void setFrom(float fromPercentage) { from_ = fromPercentage; }

private:
    float from_ = 0;
    float to_ = 0;
    ProgressTarget* progressTarget_ = nullptr;
};

}  // namespace engine
