#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Hides its target.
class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }

    void update(float t) override;
};

}  // namespace engine
