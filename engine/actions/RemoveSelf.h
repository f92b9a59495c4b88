#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Removes its target from the target's parent, with or without cleanup.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);

    void update(float t) override;

private:
    bool cleanup_ = true;
};

}  // namespace engine
