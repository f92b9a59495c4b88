/*
 * Checks how battle records become engine actions, first one event at a time and then as a whole
 * played record. The first test compares the table's names with a fixed ordered list, then gives
 * addRecord one minimal event per name and looks at the exact type of the action it makes and at
 * the delay that follows it. The second test plays events with wrongly typed values or indexes out
 * of range, and compares a snapshot of players, enemies and effect layers from before with one
 * from after. In both, the battle has to be opened before battle, screen or the enemies are used.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "Classes/Battle/BattleEvent/ActionEnd.h"
#include "Classes/Battle/BattleEvent/ActionStart.h"
#include "Classes/Battle/BattleEvent/Attack.h"
#include "Classes/Battle/BattleEvent/Buff.h"
#include "Classes/Battle/BattleEvent/StageStart.h"
#include "Classes/Battle/BattleEvent/WaveStart.h"
#include "Classes/Battle/BattleEvent/Change.h"
#include "Classes/Battle/BattleEvent/TurnStart.h"
#include "Classes/Battle/BattleEvent/TurnEnd.h"
#include "Classes/Battle/BattleEvent/Distribute.h"
#include "Classes/Battle/BattleEvent/Countdown.h"
#include "Classes/Battle/BattleEvent/Roll.h"
#include "Classes/Battle/BattleEvent/WaveClear.h"
#include "Classes/Battle/BattleEvent/StageClear.h"
#include "Classes/Battle/BattleEvent/Combined.h"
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
#include "Classes/Battle/BattleEvent/Sympathize.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/BattleRecordTable.h"
#include "engine/actions/DelayTime.h"
#include "tests/Battle/BattleEnemyScreenFixture.h"

namespace {

namespace testing = engine::testing;
using kivtest::enemyState;
using kivtest::object;

class BattleRecordTableTest : public kivtest::BattleEnemyScreenFixture {};

// Returns a predicate that holds when the action's run-time type is exactly Handler. typeid on the
// dereferenced pointer sees the dynamic type, so a class derived from Handler fails here, while a
// dynamic_cast would let it through. The null test comes first because typeid of a dereferenced
// null pointer throws std::bad_typeid.
template <typename Handler>
std::function<bool(engine::FiniteTimeAction*)> makes() {
    return [](engine::FiniteTimeAction* action) { return action != nullptr && typeid(*action) == typeid(Handler); };
}

TEST_F(BattleRecordTableTest, TheTableHoldsTheProtocolsEventsInOrderAndEachMakesItsClass) {
    // The names are compared as one vector, so a swapped, missing or extra entry in the table
    // fails the test just as a misspelt one does. A new event must be put at its place in this
    // list.
    const std::vector<std::string> protocol = {
        "stage_start", "wave_start", "change", "resurrect", "turn_start", "turn_end", "distribute", "countdown", "roll",
        "miss", "attack", "poison", "stun", "player_blind", "action_start", "action_end", "combined", "sympathize",
        "heal", "reduce", "poison_damage", "paralyzed", "enemy_cooldown", "monster_died", "monster_attack",
        "player_poison_damage", "player_poisoned", "monster_heal", "player_died", "wave_clear", "stage_clear",
        "message", "buff", "enemy_guard", "blind", "enemy_miss"};
    std::vector<std::string> names;
    for (const BattleRecordTable::Entry& entry : BattleRecordTable::entries()) names.push_back(entry.name);
    EXPECT_EQ(names, protocol);

    // Reading the table's names needs no open battle, but the addRecord calls below go through
    // one.
    openRealBattle();
    // Order is free here, since each pair is looked up by the name sent in its event. The name
    // does not always give the class: "stun" makes Paralyze, "message" makes EnemyMessage and
    // "blind" makes EnemyBlind, while "player_blind" makes PlayerBlind.
    const std::pair<const char*, std::function<bool(engine::FiniteTimeAction*)>> classes[] = {
        {"resurrect", makes<BattleEvent::Resurrect>()},       {"miss", makes<BattleEvent::Miss>()},
        {"attack", makes<BattleEvent::Attack>()},             {"poison", makes<BattleEvent::Poison>()},
        {"stun", makes<BattleEvent::Paralyze>()},             {"player_blind", makes<BattleEvent::PlayerBlind>()},
        {"action_start", makes<BattleEvent::ActionStart>()},  {"action_end", makes<BattleEvent::ActionEnd>()},
        {"combined", makes<BattleEvent::Combined>()},         {"sympathize", makes<BattleEvent::Sympathize>()},
        {"heal", makes<BattleEvent::Heal>()},                 {"reduce", makes<BattleEvent::Reduce>()},
        {"poison_damage", makes<BattleEvent::PoisonDamage>()}, {"paralyzed", makes<BattleEvent::Paralyzed>()},
        {"enemy_cooldown", makes<BattleEvent::EnemyCooldown>()}, {"monster_died", makes<BattleEvent::MonsterDied>()},
        {"monster_attack", makes<BattleEvent::MonsterAttack>()},
        {"player_poison_damage", makes<BattleEvent::PlayerPoisonDamage>()},
        {"player_poisoned", makes<BattleEvent::PlayerPoisoned>()}, {"monster_heal", makes<BattleEvent::MonsterHeal>()},
        {"player_died", makes<BattleEvent::PlayerDied>()},    {"message", makes<BattleEvent::EnemyMessage>()},
        {"buff", makes<BattleEvent::Buff>()},                 {"enemy_guard", makes<BattleEvent::EnemyGuard>()},
        {"blind", makes<BattleEvent::EnemyBlind>()},          {"enemy_miss", makes<BattleEvent::EnemyMiss>()},
        {"stage_start", makes<BattleEvent::StageStart>()},
        {"wave_start", makes<BattleEvent::WaveStart>()},
        {"change", makes<BattleEvent::Change>()},
        {"turn_start", makes<BattleEvent::TurnStart>()},
        {"turn_end", makes<BattleEvent::TurnEnd>()},
        {"distribute", makes<BattleEvent::Distribute>()},
        {"countdown", makes<BattleEvent::Countdown>()},
        {"roll", makes<BattleEvent::Roll>()},
        {"wave_clear", makes<BattleEvent::WaveClear>()},
        {"stage_clear", makes<BattleEvent::StageClear>()},
    };
    // Ties this list to the protocol list, 36 entries each, so an event added to one has to be
    // added to the other.
    EXPECT_EQ(std::size(classes), protocol.size());
    for (const auto& [name, isItsClass] : classes) {
        std::vector<engine::FiniteTimeAction*> actions;
        // The event carries only its name and interval, such as {"event":"miss","interval":0.5},
        // so every class must be creatable without the data it would normally read.
        battle->addRecord(actions, object(std::string(R"({"event":")") + name + R"(","interval":0.5})"));
        // Two actions are expected in a fixed order: the event's own action, then a DelayTime of
        // the interval's length. This is an ASSERT because the lines below index both elements.
        ASSERT_EQ(actions.size(), 2u) << name;
        EXPECT_TRUE(isItsClass(actions[0])) << name;
        EXPECT_NE(dynamic_cast<engine::DelayTime*>(actions[1]), nullptr) << name;
        EXPECT_FLOAT_EQ(static_cast<float>(actions[1]->getDuration()), 0.5f);
    }
    // Cleared so that the warning looked for below can only come from the event with the bad
    // interval.
    testing::logs().clear();
    std::vector<engine::FiniteTimeAction*> actions;
    // An interval that is not a number costs the event its delay but not its action: one element
    // instead of two, and a warning that names the event.
    battle->addRecord(actions, object(R"({"event":"stun","interval":"soon"})"));
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_TRUE(makes<BattleEvent::Paralyze>()(actions[0]));
    EXPECT_TRUE(testing::logs().contains("WARNING: interval not specified for stun"));
    actions.clear();
    // An unknown name adds nothing at all, not even a delay for its valid interval of 3.
    battle->addRecord(actions, object(R"({"event":"no_such_event","interval":3})"));
    EXPECT_TRUE(actions.empty());
}

TEST_F(BattleRecordTableTest, EventsWithMistypedKeysOrAnEnemyPastTheWaveChangeNothing) {
    openRealBattle();
    seatParty();
    showEnemies({enemyState(51, 0, 50), enemyState(52, 1, 60)});
    // Flattens the state into 14 ints, so one comparison covers it: two for each of three players,
    // three for each of two enemies, and two layer child counts. Hit points are read from both the
    // player and its panel, so a change that reaches only one of them still shows. The child
    // counts reveal effects left behind on the layers.
    const auto snapshot = [&] {
        std::vector<int> state;
        for (int index = 0; index < 3; ++index) {
            state.push_back(battle->getPlayer(index)->getHp());
            state.push_back(screen->getPanelOfPlayerIndex(index)->getHp());
        }
        for (int index = 0; index < 2; ++index) {
            state.push_back(enemy(index)->getHp());
            state.push_back(enemy(index)->getCooldown());
            state.push_back(enemy(index)->isVisible() ? 1 : 0);
        }
        state.push_back(static_cast<int>(screen->getEnemyDamageLayer()->getChildrenCount()));
        state.push_back(static_cast<int>(screen->getEffectPlayLayer()->getChildrenCount()));
        return state;
    };
    // Taken once the party and both enemies are in place, since the snapshot dereferences all of
    // them.
    const std::vector<int> before = snapshot();
    // These are 34 of the table's 36 names; wave_start and stage_clear are the two not listed.
    const std::string kinds[] = {"resurrect", "miss", "attack", "poison", "stun", "player_blind", "action_start",
                                 "action_end", "combined", "sympathize", "heal", "reduce", "poison_damage",
                                 "paralyzed", "enemy_cooldown", "monster_died", "monster_attack",
                                 "player_poison_damage", "player_poisoned", "monster_heal", "player_died",
                                 "message", "buff", "enemy_guard", "blind", "enemy_miss", "stage_start",
                                 "change", "turn_start", "turn_end", "distribute", "countdown", "roll",
                                 "wave_clear"};
    // (A wave start plays its entrance whatever it holds, so it is not among them.)
    std::vector<std::string> mistyped;
    for (const std::string& kind : kinds) {
        // One body serves every kind, so it holds the keys of many events at once with their types
        // swapped: target is the string "0" where the events below give a number, and heals is an
        // object where they give an array. The interval stays a valid number, so the delays still
        // run. The line breaks inside the raw string are plain JSON whitespace.
        mistyped.push_back(R"({"event":")" + kind + R"(","interval":0.05,"by":"0","players":3,"doers":"all","attacks":{},
            "element":7,"effect":"7","target":"0","enemy":[1],"blinds":{},"type":1,"sympathize_sets":"x","heals":{"a":1},
            "value":"9","hp":"5","damage":"5","died":"0","drop":"2","damages":{},"poisons":5,"text":9,"flash":"no",
            "buffs":{},"guard_turns":{},"guards":"fire","target_indexes":"0","index":"0"})");
    }
    // The same events reaching past the wave's two enemies or the four seats.
    const std::string pastTheWave[] = {
        R"({"event":"stun","interval":0.05,"enemy":)" + enemyState(51, 2, 0) + "}",
        R"({"event":"poison","interval":0.05,"target":2,"enemy":)" + enemyState(51, 0, 0) + "}",
        R"({"event":"poison_damage","interval":0.05,"target":2,"hp":0,"damage":50})",
        R"({"event":"monster_died","interval":0.05,"died":2,"drop":1})",
        R"({"event":"monster_heal","interval":0.05,"heals":[{"target":2,"hp":1,"heal":1}]})",
        R"({"event":"attack","interval":0.05,"doers":[0],"attacks":[{"target":2,"damage":9,"enemy":{"hp":0}}]})",
        R"({"event":"player_died","interval":0.05,"died":4})",
        R"({"event":"enemy_guard","interval":0.05,"guard_turns":[{},{},{"fire":3}],"guards":["fire"],"target_indexes":[2]})"};
    // Unlike the first group, these events have well-typed indexes that lie just past the end:
    // enemy 2 when the wave holds 0 and 1, and player 4 when the seats are 0 to 3. They follow the
    // mistyped ones in the same record.
    mistyped.insert(mistyped.end(), std::begin(pastTheWave), std::end(pastTheWave));
    play(mistyped);
    // The 42 events carry 0.05 seconds each, 2.1 in all, so three seconds leaves the record time
    // to finish.
    testing::runFor(3.0f);
    EXPECT_EQ(snapshot(), before);
    flushFrames();
    // The unchanged snapshot would also hold if playing had stopped at the first bad event, so
    // this request is what shows that the later ones were reached.
    EXPECT_EQ(requestsNamed("ready").size(), 1u);  // the record played to its end
}

}  // namespace
