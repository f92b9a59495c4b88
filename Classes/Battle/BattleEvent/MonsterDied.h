#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// An enemy dies ("monster_died"): its death, a boss's background shake, the drop that flies to
// the battle menu and its sight marks gone.
class MonsterDied : public EventHandler {
public:
    static MonsterDied* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
    // The background's shake of a boss's death.
    void bgMoveWhenBossDied();
};

}  // namespace BattleEvent
