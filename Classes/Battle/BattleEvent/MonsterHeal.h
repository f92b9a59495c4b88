#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace engine {
class Node;
}

namespace BattleEvent {

// Enemies heal ("monster_heal"): the heal effect, their hit points and a rising heal number.
class MonsterHeal : public EventHandler {
public:
    static MonsterHeal* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
    // The "waza_recover" effect over the enemy.
    void playEffect(engine::Node* enemyNode);
};

}  // namespace BattleEvent
