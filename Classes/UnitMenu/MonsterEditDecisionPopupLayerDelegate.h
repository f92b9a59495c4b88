#pragma once

#include "engine/ui/Control.h"

namespace engine {
class Ref;
}

// Told by the popup that offers to fix a finished deck.
class MonsterEditDecisionPopupLayerDelegate {
public:
    virtual void onReEditButtonPushed() = 0;
    virtual void onFixDeckButtonPushed(engine::Ref* sender, engine::Control::EventType event) = 0;

protected:
    ~MonsterEditDecisionPopupLayerDelegate() = default;
};
