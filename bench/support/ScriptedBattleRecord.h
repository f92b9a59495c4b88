/*
 * Simulates a battle by fixed rules and writes each step down as an event, giving a JSON frame of
 * the length asked for. The constructor fills the seats from the world, then frame() opens the
 * stage and calls playTurn() until the record is long enough. Each step first changes the shared
 * state_ and then builds its event from it, so moving a change past its event alters what is
 * recorded. No dice are thrown: who acts, what is rolled and who falls follow from the turn number
 * and the seat or foe index. The state carries on from one frame() call to the next.
 */
#pragma once

// A long record of the battle server's shape for the battle benchmarks: four players (the local
// player and three others of the sandbox's world, their decks from the world) against waves of
// four enemies, turn after turn until the intervals add up to the length asked for. Every turn
// deals the hands, rolls, and plays the players' combination, sympathy, attacks, heal, guard,
// buffs, a miss and a skill, the enemies' attacks, a blinded enemy's miss, a speech, a guard, a
// heal, the status effects both sides cause and their ticks, and a player who falls and is raised
// the next turn; every third turn the wave falls and the next one arrives. It holds every kind of
// event but the stage clear, which would end the battle when the record ends, so that the record
// can be played again. Built with the sandbox's own writer, so that its entries have the shapes
// the battle server sends.
#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"
#include "sandbox/BattleScript.h"
#include "sandbox/BattleState.h"
#include "sandbox/BattleWriter.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/Values.h"
#include "sandbox/World.h"

namespace bench {

// Holds one running battle, not a finished record: a second frame() opens the next wave, with the
// hp, cooldowns and turn number the first one left behind.
class ScriptedBattleRecord {
public:
    // enemiesAct() reaches for foes 1 and 2 by index, so a wave needs at least three foes. With
    // four, the first is the one poisoned and blinded, and the last the one stunned.
    static constexpr int kFoes = 4;
    // The last turn of a wave skips enemiesAct(), so a value of 1 would leave out everything the
    // enemies do, and the player's fall with it.
    static constexpr int kTurnsPerWave = 3;
    static constexpr int kFallingSeat = 2;  // a fellow: the local player never falls

    // The local player takes seat 0; the next three players of the world the other seats.
    ScriptedBattleRecord(sandbox::World& world, int myUserId) : world_(world) {
        // The user must be a player of the world, because the pointer found here is dereferenced
        // below. The script names seats 0 to 3 outright, so it counts on the world having players
        // for all of them.
        state_.battleId = "scripted";
        std::vector<sandbox::PlayerRecord*> seated{world.findPlayer(myUserId)};
        for (sandbox::PlayerRecord* player : world.players()) {
            if (player->userId != myUserId && seated.size() < sandbox::BattleState::kSeats) seated.push_back(player);
        }
        // The order of the list is the order of the seats, which is why the local player was put
        // in first.
        for (std::size_t i = 0; i < seated.size(); ++i) seat(static_cast<int>(i), *seated[i]);
    }

    // The frame {"record": [...], "duration": seconds} of at least `seconds` of intervals.
    std::string frame(double seconds) {
        // Whole turns are added until the length is reached, so the record usually runs past it by
        // part of a turn. The opening alone is three intervals of 2.0, that is 6 seconds.
        engine::Array* record = sandbox::Values::array();
        startStage(record);
        while (sandbox::BattleScript::durationOf(record) < seconds) playTurn(record);
        for (std::size_t i = 0; i < record->count(); ++i) kinds_.insert(record->getDictionary(i)->stringValue("event"));
        return engine::json::write(sandbox::Values::fill(
            sandbox::Values::dictionary(),
            {{"record", record}, {"duration", sandbox::Values::number(sandbox::BattleScript::durationOf(record))}}));
    }

    // The kinds of event the last frame held.
    const std::set<std::string>& kinds() const { return kinds_; }

private:
    using Members = std::initializer_list<std::pair<const char*, engine::Ref*>>;
    using Values = sandbox::Values;

    // An ordinary hit takes 150, and a foe takes five of them before the finishing blow of its
    // third turn, 750 in all, so 4000 hp keeps every foe far from falling early. kHeal is also the
    // damage of a foe's poison tick. kGuard is only written into events; it lowers no damage here.
    static constexpr int kFoeHp = 4000;
    static constexpr int kHit = 150;
    static constexpr int kFoeDamage = 8;
    static constexpr int kHeal = 10;
    static constexpr int kGuard = 1000;

    // Intervals in seconds by kind of event. They decide how many turns fit in a frame: a turn
    // always spends 1.0 + 1.5 + 5.0 + 2.4 = 9.9 on its start, deal, choice and roll, and 0.3 on
    // each ordinary event.
    struct Pace {
        double event = 0.3;
        double roll = 2.4;
        double wave = 2.0;
        double choice = 5.0;
        double turnStart = 1.0;
        double distribute = 1.5;
        double resurrect = 2.0;
    };

    // Copies what the battle needs out of the player's record, and makes sure that the deck ends
    // up with at least one unit. A player of level 12 gets 100 + 10 * 12 = 220 hp.
    void seat(int index, const sandbox::PlayerRecord& player) {
        sandbox::BattleSeat& seat = state_.seats[static_cast<std::size_t>(index)];
        seat.taken = true;
        seat.cpu = index != 0;
        seat.userId = player.userId;
        seat.name = player.name;
        seat.lv = player.lv;
        seat.hp = seat.hpMax = 100 + 10 * player.lv;
        // currentDeck counts from 1, so deck 1 is entry 0. The clamp turns a number outside 1 to 6
        // into the nearest end, which means that the player must have six decks.
        const auto& deck = player.decks[static_cast<std::size_t>(std::clamp(player.currentDeck, 1, 6) - 1)];
        for (int position : deck) {
            // Deck entries are positions in the player's units. One that points outside them, such
            // as a negative one, is skipped, so the seat's deck can be shorter than the player's.
            if (position < 0 || position >= static_cast<int>(player.units.size())) continue;
            const sandbox::UnitRecord& unit = player.units[static_cast<std::size_t>(position)];
            seat.deck.push_back({unit.id, 1 + unit.xp / 100, unit.skillLv, 1, unit.characterId, 0, 3, 0, 0});
        }
        // With no usable position the first unit owned stands in, and with no units at all a unit
        // of id 1. The call to front() below relies on this.
        if (seat.deck.empty() && !player.units.empty()) seat.deck.push_back({player.units.front().id});
        if (seat.deck.empty()) seat.deck.push_back({1});
        // Starts one unit in the middle of its cooldown, so that the very first deal already has
        // one counting down, from 2 to 1.
        seat.deck.front().cooldown = 2;
    }

    // Every entry of the record is made here, so each one carries its name under "event", which
    // frame() collects, and its "interval", from which the length is made up.
    engine::Dictionary* event(const char* name, double interval, Members members = {}) const {
        engine::Dictionary* entry = Values::fill(Values::dictionary(), {{"event", Values::text(name)}});
        for (const auto& [key, value] : members) entry->set(value, key);
        entry->set(Values::number(interval), "interval");
        return entry;
    }
    // Made anew for each use, so that what it writes comes from the state as it stands at that
    // moment.
    sandbox::BattleWriter writer() const { return sandbox::BattleWriter(world_, state_); }
    static engine::Array* seats(std::initializer_list<int> indexes) { return Values::numbers(indexes); }
    static engine::Dictionary* remaining(int turns) { return Values::fill(Values::dictionary(), {{"remain", Values::number(turns)}}); }

    // Replaces the foes and restarts the count of turns in the wave. Anything that still has to be
    // said about the old foes must be recorded before this call.
    void beginWave() {
        ++state_.wave;
        state_.waveTurn = 0;
        state_.foes.clear();
        for (int i = 0; i < kFoes; ++i) {
            sandbox::BattleFoe foe;
            foe.index = i;
            // Steps of 3 within 15 give the ids 1, 4, 7, 10 and 13. Wave 1 has 4, 7, 10 and 13,
            // and wave 2 has 7, 10, 13 and 1. The four foes of a wave always differ, and the
            // line-up repeats after five waves.
            foe.id = 1 + (state_.wave * 3 + i * 3) % 15;
            foe.hp = foe.hpMax = kFoeHp;
            foe.cooldown = 1;
            foe.defence = 5;
            state_.foes.push_back(foe);
        }
    }
    engine::Dictionary* waveStart() const {
        return event("wave_start", pace_.wave,
                     {{"wave_num", Values::number(state_.wave)},
                      {"wave_max", Values::number(state_.waves)},
                      {"enemies", writer().foes()},
                      {"players", writer().participants()},
                      {"is_boss", Values::boolean(false)},
                      {"beginner_modes", writer().beginnerModes()}});
    }

    // stage_start comes before beginWave() and lists only the players; the two events after it
    // list the foes, so the wave must exist by then. The 99 is only reported as wave_max: frame()
    // stops by length, not by the number of waves.
    void startStage(engine::Array* record) {
        state_.waves = 99;
        record->add(event("stage_start", pace_.wave, {{"players", writer().participants()}}));
        beginWave();
        record->add(waveStart());
        record->add(event("change", pace_.wave,
                          {{"commer_indexes", seats({3})},
                           {"wave_num", Values::number(state_.wave)},
                           {"wave_max", Values::number(state_.waves)},
                           {"players", writer().participants()},
                           {"leader_kiv_ids", writer().leaderUnitIds()},
                           {"enemies", writer().foes()},
                           {"beginner_modes", writer().beginnerModes()},
                           {"change_in_wave", Values::boolean(true)}}));
    }

    // The order matters. The fallen player is raised before the roll and the actions, since seat 2
    // acts in every turn, and the status effects tick before the players cause them again. A turn
    // in which the wave falls ends in endWave(), which writes its own turn_end, so each turn has
    // exactly one.
    void playTurn(engine::Array* record) {
        ++state_.turn;
        ++state_.waveTurn;
        const bool waveFalls = state_.waveTurn == kTurnsPerWave;
        deal(record);
        raiseTheFallen(record);
        roll(record);
        statusTicks(record);
        playersAct(record, waveFalls);
        if (waveFalls) {
            endWave(record);
            return;
        }
        enemiesAct(record);
        record->add(event("turn_end", pace_.event, {{"guard", Values::number(0)}}));
    }

    void deal(engine::Array* record) {
        for (sandbox::BattleSeat& seat : state_.seats) {
            const int size = static_cast<int>(seat.deck.size());
            for (int slot = 0; slot < sandbox::BattleSeat::kHandSize && size > 0; ++slot) {
                // The hand moves one unit along the deck each turn. In turn 7, with a deck of
                // five, slot 0 holds position 7 % 5 = 2 and slot 1 holds position 3. A deck
                // smaller than the hand puts the same unit in several slots, and an empty one
                // leaves the hand untouched, which also avoids a division by zero.
                seat.hand[static_cast<std::size_t>(slot)] = (slot + state_.turn) % size;
            }
        }
        record->add(event("turn_start", pace_.turnStart,
                          {{"guard", Values::number(0)}, {"players", writer().participants()}, {"enemies", writer().foes()}}));
        engine::Array* from = Values::array();
        engine::Array* to = Values::array();
        engine::Array* combinable = Values::array();
        for (sandbox::BattleSeat& seat : state_.seats) {
            std::vector<int> before;
            std::vector<int> after;
            for (sandbox::BattleUnit& unit : seat.deck) {
                before.push_back(unit.cooldown);
                // Counts down to 0, stays there for one deal, then starts over from cooldownMax: a
                // unit at 2 goes to 1, to 0, then to the maximum. The values before and after are
                // both kept, because the event reports the two side by side.
                unit.cooldown = unit.cooldown > 0 ? unit.cooldown - 1 : unit.cooldownMax;
                after.push_back(unit.cooldown);
            }
            from->add(Values::numbers(before));
            to->add(Values::numbers(after));
            engine::Array* slots = Values::array();
            // Only the first slot of each hand is marked as combinable, whatever units it holds.
            for (int slot = 0; slot < sandbox::BattleSeat::kHandSize; ++slot) slots->add(Values::boolean(slot == 0));
            combinable->add(slots);
        }
        record->add(event("distribute", pace_.distribute,
                          {{"hands", writer().hands()},
                           {"cooldown_from", from},
                           {"cooldown_to", to},
                           {"combinable", Values::fill(Values::dictionary(), {{"combination", combinable}})}}));
        record->add(event("countdown", pace_.choice));
    }

    void raiseTheFallen(engine::Array* record) {
        sandbox::BattleSeat& fallen = state_.seats[kFallingSeat];
        // Does nothing unless fall() ran in the turn before. The turn_start event of this turn has
        // already been written, so it was built while the player was still down.
        if (fallen.vital != "dying") return;
        fallen.vital = "living";
        fallen.hp = fallen.hpMax;
        // Written after hp and vital are restored, so the entry shows the player alive. The list
        // holds this one player alone, so its place there cannot tell the seat and the index is
        // added.
        engine::Dictionary* data = writer().participant(kFallingSeat);
        data->set(Values::number(kFallingSeat), "index");
        engine::Array* players = Values::array();
        players->add(data);
        record->add(event("resurrect", pace_.resurrect, {{"by", Values::number(kFallingSeat)}, {"players", players}}));
    }

    void roll(engine::Array* record) {
        engine::Array* rolls = Values::array();
        for (int i = 0; i < sandbox::BattleState::kSeats; ++i) {
            const sandbox::BattleSeat& seat = state_.seats[static_cast<std::size_t>(i)];
            engine::Array* blinded = Values::array();
            for (int slot = 0; slot < 6; ++slot) blinded->add(Values::boolean(seat.blind > 0 && slot == 0));
            // Seat 3 uses a skill in even turns, rolled as action -1. playersAct() picks the type
            // of that seat's action by the same test, and the two must stay in step.
            const bool skill = i == 3 && state_.turn % 2 == 0;
            // Plain remainders stand in for dice. In turn 4, seat 1 gets kiv 4 % 3 = 1, action (4
            // + 1) % 6 = 5 and grade (12 + 1) % 11 = 2.
            rolls->add(Values::fill(Values::dictionary(), {{"kiv", Values::number(state_.turn % 3)},
                                                           {"action", Values::number(skill ? -1 : (state_.turn + i) % 6)},
                                                           {"grade", Values::number((state_.turn * 3 + i) % 11)},
                                                           {"blind_indexes", blinded}}));
        }
        record->add(event("roll", pace_.roll, {{"rolls", rolls}, {"hands", writer().hands()}}));
    }

    // Settles the effects caused in the turn before. A new wave brings new foes, so its first turn
    // has no tick for them, while a player's poison carries over from wave to wave.
    void statusTicks(engine::Array* record) {
        sandbox::BattleFoe& poisoned = state_.foes.front();
        if (poisoned.poisoned) {
            poisoned.hp -= kHeal;
            record->add(event("poison_damage", pace_.event, {{"target", Values::number(poisoned.index)},
                                                             {"hp", Values::number(poisoned.hp)},
                                                             {"damage", Values::number(kHeal)}}));
        }
        if (sandbox::BattleFoe& stunned = state_.foes.back(); stunned.paralyzed) {
            // Recorded before the flag is cleared, so that the entry is built from a foe that is
            // still paralyzed. playersAct() stuns the same foe again later in the turn.
            record->add(foeEvent("paralyzed", stunned, false));
            stunned.paralyzed = false;
        }
        engine::Array* damages = Values::array();
        bool anyPoisoned = false;
        for (sandbox::BattleSeat& seat : state_.seats) {
            // The tick takes 5 and is skipped at 5 hp or less, so poison can bring a player down
            // to 1 hp but never kill. A skipped tick does not use up a turn of the poison either.
            const bool hurt = seat.poison > 0 && seat.hp > 5;
            anyPoisoned = anyPoisoned || hurt;
            // One entry is added for each seat, null where nothing was lost, so that an entry's
            // place tells its seat.
            damages->add(hurt ? Values::number(5) : nullptr);
            if (!hurt) continue;
            seat.hp -= 5;
            --seat.poison;
        }
        if (anyPoisoned) {
            record->add(event("player_poison_damage", pace_.event, {{"damages", damages}, {"players", writer().participants()}}));
        }
    }

    engine::Dictionary* foeEvent(const char* name, const sandbox::BattleFoe& foe, bool withTarget) const {
        engine::Dictionary* entry = event(name, pace_.event, {{"enemy", writer().foe(foe)}});
        if (withTarget) entry->set(Values::number(foe.index), "target");
        return entry;
    }

    // Every enemy hit; the last hit of a falling wave brings them all down.
    engine::Dictionary* attack(std::initializer_list<int> doers, const char* element, int effect, bool finishing) {
        engine::Array* hits = Values::array();
        for (sandbox::BattleFoe& foe : state_.foes) {
            // An ordinary hit leaves at least 1 hp, so only the finishing one can kill. Foe 1 has
            // taken five hits of 150 by then, so its last entry shows 4000 - 750 = 3250 damage.
            // Defence, guards and buffs do not enter the sum.
            const int damage = finishing ? foe.hp : std::min(kHit, foe.hp - 1);
            foe.hp -= damage;
            hits->add(Values::fill(Values::dictionary(), {{"target", Values::number(foe.index)},
                                                          {"damage", Values::number(damage)},
                                                          {"defend", Values::text("")},
                                                          {"fixed", Values::boolean(false)},
                                                          {"enemy", Values::fill(Values::dictionary(), {{"hp", Values::number(foe.hp)}})}}));
        }
        return event("attack", pace_.event, {{"doers", Values::numbers(doers)},
                                              {"attacks", hits},
                                              {"element", Values::text(element)},
                                              {"effect", Values::number(effect)}});
    }

    // Three actions, each between an action_start and an action_end that must name the same doers
    // and type: seats 0 and 1 combine, seat 2 misses, and seat 3 attacks or uses a skill. Only the
    // last attack can finish the wave, so the foes are still alive for the effects and events
    // before it.
    void playersAct(engine::Array* record, bool waveFalls) {
        const char* combination = "combination";
        record->add(event("action_start", pace_.event, {{"doers", seats({0, 1})}, {"type", Values::text(combination)}}));
        record->add(event("combined", pace_.event, {{"doers", seats({0, 1})}}));
        engine::Array* sets = Values::array();
        sets->add(seats({0, 1}));
        record->add(event("sympathize", pace_.event, {{"sympathize_sets", sets}}));
        record->add(attack({0, 1}, "fire", 40, false));
        sandbox::BattleFoe& poisoned = state_.foes.front();
        poisoned.poisoned = true;
        record->add(foeEvent("poison", poisoned, true));
        // Lasts for one attack: enemiesAct() takes it back to 0 in this same turn, when the foe
        // misses.
        poisoned.blind = 1;
        record->add(foeEvent("blind", poisoned, true));
        state_.foes.back().paralyzed = true;
        record->add(foeEvent("stun", state_.foes.back(), false));
        sandbox::BattleSeat& healed = state_.seats[0];
        // The heal stops at the maximum and the event gives the real amount. After a turn in which
        // foe 2 took 8 it is 8 rather than 10, and at full hp it is 0.
        const int heal = std::min(kHeal, healed.hpMax - healed.hp);
        healed.hp += heal;
        engine::Array* heals = Values::array();
        heals->add(Values::fill(Values::dictionary(), {{"target", Values::number(0)},
                                                       {"hp", Values::number(healed.hp)},
                                                       {"heal", Values::number(heal)}}));
        record->add(event("heal", pace_.event, {{"heals", heals}}));
        record->add(event("reduce", pace_.event, {{"value", Values::number(kGuard)}}));
        engine::Array* buffs = Values::array();
        for (sandbox::BattleSeat& seat : state_.seats) {
            engine::Array* slots = Values::array();
            for (sandbox::BattleUnit& unit : seat.deck) {
                // Runs through 0, 5, 10 and 15 by turn, so turn 6 gives 10. It is set rather than
                // added, so buffs do not pile up over a long record.
                unit.attackBuff = 5 * (state_.turn % 4);
                slots->add(Values::fill(Values::dictionary(), {{"atk", Values::number(unit.attackBuff)},
                                                               {"int", Values::number(unit.intelligenceBuff)}}));
            }
            buffs->add(slots);
        }
        record->add(event("buff", pace_.event, {{"buffs", buffs}}));
        record->add(event("action_end", pace_.event, {{"doers", seats({0, 1})}, {"type", Values::text(combination)}}));
        record->add(event("action_start", pace_.event, {{"doers", seats({2})}, {"type", Values::text("attack")}}));
        record->add(event("miss", pace_.event, {{"doers", seats({2})}}));
        record->add(event("action_end", pace_.event, {{"doers", seats({2})}, {"type", Values::text("attack")}}));
        const char* type = state_.turn % 2 == 0 ? "skill" : "attack";
        record->add(event("action_start", pace_.event, {{"doers", seats({3})}, {"type", Values::text(type)}}));
        record->add(attack({3}, "water", 41, waveFalls));
        record->add(event("action_end", pace_.event, {{"doers", seats({3})}, {"type", Values::text(type)}}));
    }

    // Because of what playersAct() has just done, the first foe misses and the last one sits out
    // without an event, which leaves foe 1 to attack seat 1 and foe 2 to attack seat 0.
    void enemiesAct(engine::Array* record) {
        for (sandbox::BattleFoe& foe : state_.foes) {
            if (foe.paralyzed) continue;
            if (foe.blind > 0) {
                --foe.blind;
                record->add(event("enemy_miss", pace_.event, {{"enemy", writer().foe(foe)}, {"index", seats({0})}}));
                continue;
            }
            record->add(monsterAttack(foe.index, foe.index % 2 == 0 ? 0 : 1));
        }
        sandbox::BattleFoe& speaker = state_.foes[1];
        record->add(event("message", pace_.event, {{"by", Values::number(speaker.index)},
                                                   {"text", Values::text("まだまだ！")},
                                                   {"flash", Values::boolean(true)}}));
        // Set to 2 again each time and counted down nowhere in this class, so the guard stays the
        // same until the wave is replaced. The list built below has one dictionary per foe, empty
        // for those without a guard.
        speaker.guardTurns["fire"] = 2;
        engine::Array* turns = Values::array();
        for (const sandbox::BattleFoe& foe : state_.foes) {
            engine::Dictionary* guards = Values::dictionary();
            for (const auto& [kind, count] : foe.guardTurns) guards->set(Values::number(count), kind);
            turns->add(guards);
        }
        engine::Array* types = Values::array();
        types->add(Values::text("fire"));
        record->add(event("enemy_guard", pace_.event,
                          {{"guard_turns", turns}, {"guards", types}, {"target_indexes", seats({speaker.index})}}));
        sandbox::BattleFoe& healer = state_.foes[2];
        // The event below always says 20, which holds because this foe has lost at least 300 hp to
        // the two attacks of the turn: in the first turn of a wave it goes from 3700 to 3720, far
        // below the cap.
        healer.hp = std::min(healer.hpMax, healer.hp + 20);
        engine::Array* heals = Values::array();
        heals->add(Values::fill(Values::dictionary(), {{"target", Values::number(healer.index)},
                                                       {"hp", Values::number(healer.hp)},
                                                       {"heal", Values::number(20)}}));
        record->add(event("monster_heal", pace_.event, {{"heals", heals}}));
        engine::Array* poisons = Values::array();
        engine::Array* blinds = Values::array();
        for (int i = 0; i < sandbox::BattleState::kSeats; ++i) {
            sandbox::BattleSeat& seat = state_.seats[static_cast<std::size_t>(i)];
            // Set to 2 whenever the enemies act, and lowered by each tick. Over the turn in which
            // a wave falls it is not renewed, so it goes from 2 to 1 there and to 0 in the next
            // turn, just before the enemies poison the seat again.
            if (i == 1) seat.poison = 2;
            if (i == 3) seat.blind = 1;
            poisons->add(i == 1 ? remaining(seat.poison) : nullptr);
            blinds->add(i == 3 ? remaining(seat.blind) : nullptr);
        }
        record->add(event("player_poisoned", pace_.event, {{"poisons", poisons}}));
        record->add(event("player_blind", pace_.event, {{"blinds", blinds}}));
        for (const sandbox::BattleFoe& foe : state_.foes) record->add(foeEvent("enemy_cooldown", foe, false));
        state_.seats[3].blind = 0;
        // Falls come in odd turns in which the wave stands, so there is always a turn between two
        // of them for raiseTheFallen() to run.
        if (state_.turn % 2 == 1) fall(record);
    }

    engine::Dictionary* monsterAttack(int foeIndex, int target) {
        sandbox::BattleSeat& seat = state_.seats[static_cast<std::size_t>(target)];
        // Leaves at least 1 hp: a player at 5 loses 4, and one at 1 loses 0 and still gets an
        // entry. The target must be alive, since hp 0 would give a damage of -1; the calls here
        // only name seats 0 and 1, never the one that falls.
        const int damage = std::min(kFoeDamage, seat.hp - 1);
        seat.hp -= damage;
        engine::Array* hits = Values::array();
        hits->add(Values::fill(Values::dictionary(), {{"target", Values::number(target)},
                                                      {"type", Values::text("normal")},
                                                      {"hp", Values::number(seat.hp)},
                                                      {"damage", Values::number(damage)},
                                                      {"is_hold_out_skill_invoked", Values::boolean(false)},
                                                      {"element", Values::text("dark")},
                                                      {"guard", Values::number(kGuard)}}));
        return event("monster_attack", pace_.event, {{"by", Values::number(foeIndex)}, {"attacks", hits}});
    }

    // A fellow falls to the enemies; the next turn raises it.
    void fall(engine::Array* record) {
        sandbox::BattleSeat& fallen = state_.seats[kFallingSeat];
        engine::Array* hits = Values::array();
        hits->add(Values::fill(Values::dictionary(), {{"target", Values::number(kFallingSeat)},
                                                      {"type", Values::text("percent_of_current")},
                                                      {"hp", Values::number(0)},
                                                      {"damage", Values::number(fallen.hp)},
                                                      {"is_hold_out_skill_invoked", Values::boolean(false)},
                                                      {"element", Values::text("dark")},
                                                      {"guard", Values::number(0)}}));
        record->add(event("monster_attack", pace_.event, {{"by", Values::number(0)}, {"attacks", hits}}));
        fallen.hp = 0;
        // raiseTheFallen() looks for exactly this word; another one would leave the player down
        // for the rest of the record.
        fallen.vital = "dying";
        record->add(event("player_died", pace_.event, {{"died", Values::number(kFallingSeat)}}));
    }

    // The deaths are recorded while state_.foes still holds the old wave; only then does
    // beginWave() replace it. The next wave_start closes this same turn, so a frame that ends here
    // ends with a fresh wave standing.
    void endWave(engine::Array* record) {
        for (const sandbox::BattleFoe& foe : state_.foes) {
            record->add(event("monster_died", pace_.event,
                              {{"died", Values::number(foe.index)}, {"drop", Values::number(foe.index == 0 ? 1 : 0)}}));
        }
        record->add(event("turn_end", pace_.event, {{"guard", Values::number(0)}}));
        record->add(event("wave_clear", pace_.wave,
                          {{"coin", Values::number(100)}, {"xp", Values::number(20)}, {"material", Values::number(2)}}));
        beginWave();
        record->add(waveStart());
    }

    // Held by reference and used for every event, so the world must outlive this object.
    sandbox::World& world_;
    sandbox::BattleState state_;
    Pace pace_;
    std::set<std::string> kinds_;
};

}  // namespace bench
