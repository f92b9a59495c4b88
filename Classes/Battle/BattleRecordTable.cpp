/*
 * Maps the event names used by the battle server to functions that build the matching handlers.
 * Each row pairs a name with a factoryOf instance, and a handler comes into being only when its
 * factory is called with the view, the controller and the event's dictionary. A new event needs
 * its header included here and a row in the table. The header must define the class in full, since
 * the factory calls its create and converts the result to the base pointer.
 */
#include "Classes/Battle/BattleRecordTable.h"

#include "Classes/Battle/BattleEvent/ActionEnd.h"
#include "Classes/Battle/BattleEvent/ActionStart.h"
#include "Classes/Battle/BattleEvent/Attack.h"
#include "Classes/Battle/BattleEvent/Buff.h"
#include "Classes/Battle/BattleEvent/Change.h"
#include "Classes/Battle/BattleEvent/Combined.h"
#include "Classes/Battle/BattleEvent/Countdown.h"
#include "Classes/Battle/BattleEvent/Distribute.h"
#include "Classes/Battle/BattleEvent/EnemyBlind.h"
#include "Classes/Battle/BattleEvent/EnemyCooldown.h"
#include "Classes/Battle/BattleEvent/EnemyGuard.h"
#include "Classes/Battle/BattleEvent/EnemyMessage.h"
#include "Classes/Battle/BattleEvent/EnemyMiss.h"
#include "Classes/Battle/BattleEvent/Heal.h"
#include "Classes/Battle/BattleEvent/Miss.h"
#include "Classes/Battle/BattleEvent/MonsterAttack.h"
#include "Classes/Battle/BattleEvent/MonsterDied.h"
#include "Classes/Battle/BattleEvent/MonsterHeal.h"
#include "Classes/Battle/BattleEvent/Paralyze.h"
#include "Classes/Battle/BattleEvent/Paralyzed.h"
#include "Classes/Battle/BattleEvent/PlayerBlind.h"
#include "Classes/Battle/BattleEvent/PlayerDied.h"
#include "Classes/Battle/BattleEvent/PlayerPoisonDamage.h"
#include "Classes/Battle/BattleEvent/PlayerPoisoned.h"
#include "Classes/Battle/BattleEvent/Poison.h"
#include "Classes/Battle/BattleEvent/PoisonDamage.h"
#include "Classes/Battle/BattleEvent/Reduce.h"
#include "Classes/Battle/BattleEvent/Resurrect.h"
#include "Classes/Battle/BattleEvent/Roll.h"
#include "Classes/Battle/BattleEvent/StageClear.h"
#include "Classes/Battle/BattleEvent/StageStart.h"
#include "Classes/Battle/BattleEvent/Sympathize.h"
#include "Classes/Battle/BattleEvent/TurnEnd.h"
#include "Classes/Battle/BattleEvent/TurnStart.h"
#include "Classes/Battle/BattleEvent/WaveClear.h"
#include "Classes/Battle/BattleEvent/WaveStart.h"

namespace {

// Gives handlers of different classes one common signature, so they can share a table. Handler
// needs a static create taking the view, the controller and the event, and must derive from
// BattleEvent::EventHandler.
template <typename Handler>
BattleRecordTable::Factory factoryOf() {
    // Captures nothing, so a factory holds no state and can be called any number of times. The
    // spelled-out return type turns the concrete handler pointer into the base pointer.
    return [](BattleLayer* view, BattleController* controller, engine::Dictionary* event) -> BattleEvent::EventHandler* {
        return Handler::create(view, controller, event);
    };
}

}  // namespace

// The events in the order of the battle server's protocol.
const std::vector<BattleRecordTable::Entry>& BattleRecordTable::entries() {
    // Built once, on the first call, and shared by later ones. The names are matched to the
    // protocol, not to the classes, so they cannot be derived from each other: "stun" makes
    // Paralyze while "paralyzed" makes Paralyzed, "blind" makes EnemyBlind while "player_blind"
    // makes PlayerBlind, and "message" makes EnemyMessage. Renaming a class leaves its string as
    // it is. Nothing here rejects a name entered twice.
    static const std::vector<Entry> table = {
        {"stage_start", factoryOf<BattleEvent::StageStart>()},
        {"wave_start", factoryOf<BattleEvent::WaveStart>()},
        {"change", factoryOf<BattleEvent::Change>()},
        {"resurrect", factoryOf<BattleEvent::Resurrect>()},
        {"turn_start", factoryOf<BattleEvent::TurnStart>()},
        {"turn_end", factoryOf<BattleEvent::TurnEnd>()},
        {"distribute", factoryOf<BattleEvent::Distribute>()},
        {"countdown", factoryOf<BattleEvent::Countdown>()},
        {"roll", factoryOf<BattleEvent::Roll>()},
        {"miss", factoryOf<BattleEvent::Miss>()},
        {"attack", factoryOf<BattleEvent::Attack>()},
        {"poison", factoryOf<BattleEvent::Poison>()},
        {"stun", factoryOf<BattleEvent::Paralyze>()},
        {"player_blind", factoryOf<BattleEvent::PlayerBlind>()},
        {"action_start", factoryOf<BattleEvent::ActionStart>()},
        {"action_end", factoryOf<BattleEvent::ActionEnd>()},
        {"combined", factoryOf<BattleEvent::Combined>()},
        {"sympathize", factoryOf<BattleEvent::Sympathize>()},
        {"heal", factoryOf<BattleEvent::Heal>()},
        {"reduce", factoryOf<BattleEvent::Reduce>()},
        {"poison_damage", factoryOf<BattleEvent::PoisonDamage>()},
        {"paralyzed", factoryOf<BattleEvent::Paralyzed>()},
        {"enemy_cooldown", factoryOf<BattleEvent::EnemyCooldown>()},
        {"monster_died", factoryOf<BattleEvent::MonsterDied>()},
        {"monster_attack", factoryOf<BattleEvent::MonsterAttack>()},
        {"player_poison_damage", factoryOf<BattleEvent::PlayerPoisonDamage>()},
        {"player_poisoned", factoryOf<BattleEvent::PlayerPoisoned>()},
        {"monster_heal", factoryOf<BattleEvent::MonsterHeal>()},
        {"player_died", factoryOf<BattleEvent::PlayerDied>()},
        {"wave_clear", factoryOf<BattleEvent::WaveClear>()},
        {"stage_clear", factoryOf<BattleEvent::StageClear>()},
        {"message", factoryOf<BattleEvent::EnemyMessage>()},
        {"buff", factoryOf<BattleEvent::Buff>()},
        {"enemy_guard", factoryOf<BattleEvent::EnemyGuard>()},
        {"blind", factoryOf<BattleEvent::EnemyBlind>()},
        {"enemy_miss", factoryOf<BattleEvent::EnemyMiss>()},
    };
    // A reference to the static table, not a copy; it is const and never changes, so references to
    // its entries stay valid until static objects are destroyed at exit.
    return table;
}
