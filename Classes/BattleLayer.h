#pragma once

#include "engine/core/Layer.h"

// The battle screen. While it is the first child of the running scene no new in-app banner
// starts.
class BattleLayer : public engine::Layer {
public:
    static BattleLayer* create();
};
