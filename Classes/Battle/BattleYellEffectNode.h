#pragma once

#include "engine/core/Node.h"

namespace engine {
class SamNode;
}

// The yell effect a panel plays when its player receives a yell.
class BattleYellEffectNode : public engine::Node {
public:
    static BattleYellEffectNode* create();

    // Makes the animation on first use, then shows it at the node's centre and plays
    // "motion_start" once.
    void play();
    engine::SamNode* getAnimation() const { return animation; }

private:
    engine::SamNode* animation = nullptr;  // a child
};
