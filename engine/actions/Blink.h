#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Toggles its target's visibility `times` times over its duration; when stopped, the target
// gets back the visibility it had at the start.
class Blink : public ActionInterval {
public:
    static Blink* create(double duration, int times);
    bool init(double duration, int times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    int times_ = 0;
    bool startVisible_ = true;
};

}  // namespace engine
