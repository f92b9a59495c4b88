#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// Enemies raise guards ("enemy_guard"): the guard icons by type, each raised guard's effect over
// its enemies and its sound once.
class EnemyGuard : public EventHandler {
public:
    static EnemyGuard* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
};

}  // namespace BattleEvent
