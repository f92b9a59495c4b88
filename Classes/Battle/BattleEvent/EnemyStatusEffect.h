#pragma once

#include "Classes/Battle/EffectSetting.h"
#include "Classes/KivEnums.h"

class BattleEnemyNode;
class BattleLayer;

namespace BattleEvent {

class EventHandler;

// The status effects that play over an enemy: poison, stun, blind, the blind hit and the heal,
// each by the enemy's size, placed above the enemy and added to the screen or its effect layer.
class EnemyStatusEffect {
public:
    enum Kind { Poison, Stun, Blind, BlindHit, Recover };

    static kiv::battle::EffectSetting settingOf(Kind kind, kiv::MonsterSize size);
    static float scaleOf(Kind kind, kiv::MonsterSize size);
    // The effect of that kind over the node, on the battle screen.
    static void play(Kind kind, BattleLayer* view, BattleEnemyNode* node);
    // The enemy the event names ("target" where it has one, else the index of its "enemy"),
    // updated with the event's enemy state; null without the state or outside the wave.
    static BattleEnemyNode* updateNamedEnemy(const EventHandler& handler);
};

}  // namespace BattleEvent
