#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes its target visible.
class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }

    void update(float t) override;
};

}  // namespace engine
