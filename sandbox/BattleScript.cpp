/*
 * Builds the battle's records, arrays of timed event dictionaries, and changes the shared battle
 * state while doing so, so an event shows the numbers of the moment it was added. startRecord
 * opens the first wave and has to come before the other state-driven records, because the action
 * code takes the first and last foe without checking that there are any. After it, turnRecord
 * advances the counters and deals hands, then actionRecord plays out the choices made on that
 * deal. When the foes are down, actionRecord also pays the wave's rewards and either clears the
 * stage or opens the next wave inside the same record. The damage rules steer the fight: foes fall
 * on a planned turn, and players fall when they are named for it.
 */
#include "sandbox/BattleScript.h"

#include <algorithm>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "sandbox/BattleWriter.h"
#include "sandbox/MasterCatalog.h"
#include "sandbox/Values.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

constexpr int kFirstWaveFoes = 3;
constexpr int kMiddleWaveFoes = 2;
constexpr int kFoeHp = 300;
constexpr int kBossHp = 1200;
constexpr int kHitEffect = 41;
constexpr int kFullScreenEffect = 40;
constexpr int kGuardLevel = 1000;
constexpr int kAttackBuff = 5;
constexpr int kHeal = 10;
constexpr int kFoeHeal = 20;
constexpr int kFoeDamage = 8;
constexpr int kPoisonDamage = 10;
constexpr int kPlayerPoisonDamage = 5;
// Shared by the poison put on a player and the fire guard of a foe; changing it moves both.
constexpr int kStatusTurns = 2;
constexpr int kStunnedCooldown = 2;  // a stunned enemy's attack waits a turn more
constexpr int kTopGrade = 10;
constexpr double kTurnStartInterval = 1.0;
constexpr double kDistributeInterval = 1.5;
constexpr double kResurrectInterval = 2.0;
constexpr double kBossArrival = 6.0;
constexpr const char* kFoeSpeech = "まだまだ！";

// An empty foe list also counts as all down, since none_of is true for an empty range.
bool foesAllDown(const BattleState& state) {
    return std::none_of(state.foes.begin(), state.foes.end(), [](const BattleFoe& foe) { return foe.alive(); });
}

engine::Dictionary* hpOnly(int hp) { return Values::fill(Values::dictionary(), {{"hp", Values::number(hp)}}); }

engine::Dictionary* remaining(int turns) {
    return Values::fill(Values::dictionary(), {{"remain", Values::number(turns)}});
}

}  // namespace

// The list is kept by hand and nothing ties it to the names passed to event(), so a new kind of
// event has to be added here too. It is static, so the returned reference stays valid.
const std::vector<std::string>& BattleScript::eventKinds() {
    static const std::vector<std::string> kinds = {
        "stage_start", "wave_start", "change", "resurrect", "turn_start", "turn_end", "distribute", "countdown",
        "roll", "miss", "attack", "poison", "stun", "player_blind", "action_start", "action_end", "combined",
        "sympathize", "heal", "reduce", "poison_damage", "paralyzed", "enemy_cooldown", "monster_died",
        "monster_attack", "player_poison_damage", "player_poisoned", "monster_heal", "player_died", "wave_clear",
        "stage_clear", "message", "buff", "enemy_guard", "blind", "enemy_miss"};
    return kinds;
}

// Sums the intervals of the record's events, which play one after another. A null record lasts 0
// seconds, and entries that give no dictionary add nothing.
double BattleScript::durationOf(const engine::Array* record) {
    double total = 0;
    for (std::size_t i = 0; record != nullptr && i < record->count(); ++i) {
        if (const engine::Dictionary* event = record->getDictionary(i)) total += event->doubleValue("interval");
    }
    return total;
}

// The interval is written after the members, so a member that is itself called "interval" would be
// overwritten by the argument.
engine::Dictionary* BattleScript::event(const char* name, double interval, Members members) const {
    engine::Dictionary* entry = Values::fill(Values::dictionary(), {{"event", Values::text(name)}});
    for (const auto& [key, value] : members) entry->set(value, key);
    entry->set(Values::number(interval), "interval");
    return entry;
}

engine::Array* BattleScript::seatIndexes(const std::vector<int>& seats) const { return Values::numbers(seats); }

// A seat acts when it passes both tests: alive() and living(). The list is worked out anew on each
// call, so a call made after damage can give fewer seats than one made earlier in the same record.
std::vector<int> BattleScript::actingSeats() const {
    std::vector<int> seats;
    for (int i = 0; i < BattleState::kSeats; ++i) {
        const BattleSeat& seat = state_.seats[static_cast<std::size_t>(i)];
        if (seat.alive() && seat.living()) seats.push_back(i);
    }
    return seats;
}

// Finds the first acting bot in a seat after the given one, or -1. Feeding a result back in gives
// the next bot, which is how addFeatureActions picks two different ones; passing -1 starts at seat
// 0.
int BattleScript::livingBot(int after) const {
    for (int i = after + 1; i < BattleState::kSeats; ++i) {
        const BattleSeat& seat = state_.seats[static_cast<std::size_t>(i)];
        if (seat.cpu && seat.alive() && seat.living()) return i;
    }
    return -1;
}

// Decides how many turns a wave lasts: one for a later wave that is not the boss's, two otherwise.
// In a three-wave stage whose third wave is the boss's, the waves take 2, 1 and 2 turns.
int BattleScript::plannedWaveTurns() const { return state_.waves > 1 && !state_.bossWave() && state_.wave > 1 ? 1 : 2; }

// The comparison is "at least", so if the foes outlive the planned turn because nobody could
// attack, later turns of the wave still finish them.
bool BattleScript::waveFallsThisTurn() const { return state_.waveTurn >= plannedWaveTurns(); }

// --- The stage and the waves -----------------------------------------------------------------------

void BattleScript::beginWave() {
    // The number goes up first because the foe count and ids below depend on the new wave. A
    // battle starting at wave 0 therefore gets wave 1 here.
    ++state_.wave;
    // turnRecord adds one before anything reads this, so the first turn of the wave counts as 1.
    state_.waveTurn = 0;
    state_.foes.clear();
    const bool boss = state_.bossWave();
    const int count = boss ? 1 : state_.wave == 1 ? kFirstWaveFoes : kMiddleWaveFoes;
    for (int i = 0; i < count; ++i) {
        BattleFoe foe;
        foe.index = i;
        foe.boss = boss;
        // Boss ids are 3, 6, 9, 12 or 15: stage 7 gives 3 * (7 % 5 + 1) = 9. Other foes get 1, 4,
        // 7, 10 or 13: wave 1 gives 4, 7 and 10, and wave 2 gives 7 and 10. The two sets do not
        // overlap.
        foe.id = boss ? 3 * (state_.stageId % 5 + 1) : 1 + (state_.wave * 3 + i * 3) % 15;
        foe.hp = foe.hpMax = boss ? kBossHp : kFoeHp;
        foe.cooldown = 1;
        foe.defence = 5;
        state_.foes.push_back(foe);
    }
}

engine::Array* BattleScript::startRecord() {
    BattleWriter writer(world_, state_);
    engine::Array* record = Values::array();
    record->add(event("stage_start", pace_.wave, {{"players", writer.participants()}}));
    // Must come before wave_start is built, which reports the wave number and the foes this call
    // creates. The writer already exists at this point, so it has to read the state when asked
    // rather than when made.
    beginWave();
    record->add(event("wave_start", state_.bossWave() ? kBossArrival : pace_.wave,
                      {{"wave_num", Values::number(state_.wave)},
                       {"wave_max", Values::number(state_.waves)},
                       {"enemies", writer.foes()},
                       {"players", writer.participants()},
                       {"is_boss", Values::boolean(state_.bossWave())},
                       {"beginner_modes", writer.beginnerModes()}}));
    return record;
}

// Reports newcomers but seats nobody: the state must already hold them. The record has exactly one
// event, and addWaveEnd relies on that when it takes entry 0 for its own record.
engine::Array* BattleScript::changeRecord(const std::vector<int>& comers, bool inWave) {
    BattleWriter writer(world_, state_);
    engine::Array* record = Values::array();
    record->add(event("change", pace_.wave,
                      {{"commer_indexes", seatIndexes(comers)},
                       {"wave_num", Values::number(state_.wave)},
                       {"wave_max", Values::number(state_.waves)},
                       {"players", writer.participants()},
                       {"leader_kiv_ids", writer.leaderUnitIds()},
                       {"enemies", writer.foes()},
                       {"beginner_modes", writer.beginnerModes()},
                       {"change_in_wave", Values::boolean(inWave)}}));
    return record;
}

// --- The deal ------------------------------------------------------------------------------------

void BattleScript::dealHands() {
    for (BattleSeat& seat : state_.seats) {
        // -1 marks "no choice yet"; rollEvent replaces it with a random slot. The resets come
        // before the check for an empty seat, so untaken seats are cleared as well.
        seat.chosenSlot = -1;
        seat.useSkill = false;
        seat.skipped = false;
        seat.ready = false;
        seat.receivedYell = 0;
        // Besides skipping seats with nobody in them, this keeps an empty deck away from the slot
        // % size below, which would divide by zero.
        if (!seat.taken || seat.deck.empty()) continue;
        const int size = static_cast<int>(seat.deck.size());
        std::vector<int> positions;
        for (int i = 0; i < size; ++i) positions.push_back(i);
        // Shuffles the deck positions in place by swapping each one, from the last down, with a
        // random one at or before it.
        for (int i = size - 1; i > 0; --i) std::swap(positions[static_cast<std::size_t>(i)],
                                                     positions[static_cast<std::size_t>(world_.nextRandom(0, i))]);
        // The hand stores positions in the deck, not unit ids. A deck smaller than the hand
        // repeats itself: with three units, slot 3 holds the same unit as slot 0.
        for (int slot = 0; slot < BattleSeat::kHandSize; ++slot) {
            seat.hand[static_cast<std::size_t>(slot)] = positions[static_cast<std::size_t>(slot % size)];
        }
    }
}

engine::Dictionary* BattleScript::distributeEvent() {
    engine::Array* from = Values::array();
    engine::Array* to = Values::array();
    engine::Array* combinable = Values::array();
    // Empty seats add their lists too, so an entry's place in the outer arrays is its seat index.
    for (int i = 0; i < BattleState::kSeats; ++i) {
        BattleSeat& seat = state_.seats[static_cast<std::size_t>(i)];
        std::vector<int> before;
        std::vector<int> after;
        for (BattleUnit& unit : seat.deck) {
            before.push_back(unit.cooldown);
            // Takes one turn off the cooldown and stops at 0, so 2 becomes 1 and 0 stays 0. The
            // change is made to the state while the event is built, so building this event twice
            // in a turn would count two turns.
            unit.cooldown = std::max(0, unit.cooldown - 1);
            after.push_back(unit.cooldown);
        }
        from->add(Values::numbers(before));
        to->add(Values::numbers(after));
        engine::Array* slots = Values::array();
        // Marks just the first hand slot of seats 0 and 1 as combinable, and then only while the
        // seat is alive.
        for (int slot = 0; slot < BattleSeat::kHandSize; ++slot) slots->add(Values::boolean(slot == 0 && i <= 1 && seat.alive()));
        combinable->add(slots);
    }
    BattleWriter writer(world_, state_);
    return event("distribute", kDistributeInterval,
                 {{"hands", writer.hands()},
                  {"cooldown_from", from},
                  {"cooldown_to", to},
                  {"combinable", Values::fill(Values::dictionary(), {{"combination", combinable}})}});
}

engine::Array* BattleScript::turnRecord() {
    // Both counters move before anything else: waveTurn decides whether the wave falls in the
    // action that follows, and turn decides whether the first-turn show is played.
    ++state_.turn;
    ++state_.waveTurn;
    state_.guard = 0;
    for (BattleSeat& seat : state_.seats) {
        // A human seat gains one reserved yell per turn while it is alive; bots gain none.
        if (seat.human() && seat.alive()) ++seat.reservedYell;
    }
    // Has to run before distributeEvent, which sends the hands dealt here. It also wipes the last
    // turn's choices, so it must not run again between the players' choices and actionRecord.
    dealHands();
    BattleWriter writer(world_, state_);
    engine::Array* record = Values::array();
    record->add(event("turn_start", kTurnStartInterval,
                      {{"guard", Values::number(state_.guard)},
                       {"players", writer.participants()},
                       {"enemies", writer.foes()}}));
    record->add(distributeEvent());
    // The time for choosing is an event of the record, so durationOf includes it.
    record->add(event("countdown", pace_.choice));
    return record;
}

// --- The action record -------------------------------------------------------------------------------

engine::Dictionary* BattleScript::rollEvent() {
    engine::Array* rolls = Values::array();
    for (int i = 0; i < BattleState::kSeats; ++i) {
        BattleSeat& seat = state_.seats[static_cast<std::size_t>(i)];
        if (!seat.alive() || !seat.living()) {
            // A null keeps the place of a seat that cannot act, so the index in rolls remains the
            // seat index.
            rolls->add(nullptr);
            continue;
        }
        // A seat that made no choice gets a random slot. It is stored in the seat, not just in the
        // event, so the state agrees with what was sent.
        if (seat.chosenSlot < 0) seat.chosenSlot = world_.nextRandom(0, BattleSeat::kHandSize - 1);
        engine::Array* blinded = Values::array();
        // Six flags, as many as the action values 0 to 5 rolled below. A blinded seat has the
        // first one set.
        for (int slot = 0; slot < 6; ++slot) blinded->add(Values::boolean(seat.blind > 0 && slot == 0));
        rolls->add(Values::fill(Values::dictionary(),
                                {{"kiv", Values::number(seat.chosenSlot)},
                                 {"action", Values::number(seat.useSkill ? -1 : world_.nextRandom(0, 5))},
                                 {"grade", Values::number(world_.nextRandom(0, kTopGrade))},
                                 {"blind_indexes", blinded}}));
    }
    BattleWriter writer(world_, state_);
    return event("roll", pace_.roll, {{"rolls", rolls}, {"hands", writer.hands()}});
}

// Only reports the return: hp and vital must already be restored in the state. actionRecord does
// that for bots before calling; for the seats in its input it changes nothing itself.
void BattleScript::addResurrections(engine::Array* record, const std::vector<int>& seats) {
    BattleWriter writer(world_, state_);
    for (int index : seats) {
        engine::Dictionary* data = writer.participant(index);
        if (data == nullptr) continue;
        // The players list here holds a single entry, so its place no longer tells the seat and
        // the index has to be written into the data.
        data->set(Values::number(index), "index");
        engine::Array* players = Values::array();
        players->add(data);
        record->add(event("resurrect", kResurrectInterval, {{"by", Values::number(index)}, {"players", players}}));
    }
}

void BattleScript::addStatusTicks(engine::Array* record) {
    for (BattleFoe& foe : state_.foes) {
        if (!foe.alive()) continue;
        if (foe.poisoned) {
            // Poison never kills, as it leaves at least 1 hp: a foe with 6 hp loses 5, and one
            // with 1 hp loses 0 but still gets its event. That leaves the planned turn in charge
            // of when foes fall.
            const int damage = std::min(kPoisonDamage, foe.hp - 1);
            foe.hp -= damage;
            record->add(event("poison_damage", pace_.event,
                              {{"target", Values::number(foe.index)}, {"hp", Values::number(foe.hp)},
                               {"damage", Values::number(damage)}}));
        }
        if (foe.paralyzed) record->add(foeEvent("paralyzed", foe, false));
    }
    engine::Array* damages = Values::array();
    bool anyPoisoned = false;
    for (BattleSeat& seat : state_.seats) {
        const bool poisoned = seat.alive() && seat.poison > 0;
        anyPoisoned = anyPoisoned || poisoned;
        // The damage is worked out before the hp changes on the line below, and both use the same
        // formula, so they must be kept alike. A seat with 4 hp loses 3; unpoisoned seats add null
        // to keep the seat order.
        damages->add(poisoned ? Values::number(std::min(kPlayerPoisonDamage, seat.hp - 1)) : nullptr);
        if (!poisoned) continue;
        seat.hp -= std::min(kPlayerPoisonDamage, seat.hp - 1);
        // Poison is put on during the enemy actions, after this step has run. Two turns of it
        // given on turn 1 therefore hurt on turns 2 and 3.
        --seat.poison;
    }
    if (!anyPoisoned) return;
    BattleWriter writer(world_, state_);
    record->add(event("player_poison_damage", pace_.event, {{"damages", damages}, {"players", writer.participants()}}));
}

// Describes the foe as it is at the call, so callers set a status before adding the event that
// announces it.
engine::Dictionary* BattleScript::foeEvent(const char* name, const BattleFoe& foe, bool withTarget) const {
    BattleWriter writer(world_, state_);
    engine::Dictionary* entry = event(name, pace_.event, {{"enemy", writer.foe(foe)}});
    if (withTarget) entry->set(Values::number(foe.index), "target");
    return entry;
}

engine::Array* BattleScript::hits(int share, bool lastOfTurn) {
    engine::Array* list = Values::array();
    // Read once for the whole attack. On any other turn no foe can be killed by it, whatever the
    // share is.
    const bool falls = waveFallsThisTurn();
    for (BattleFoe& foe : state_.foes) {
        if (!foe.alive()) continue;
        // Before the planned turn a hit takes the share but at most half the hp. With a share of
        // 75, a foe goes 300, 225, 150, 75, then loses 37 and stays at 38; at 1 hp the half rounds
        // to 0. On the planned turn hits may kill, and the last attack takes whatever is left, so
        // the wave ends on time however few players act.
        int damage = falls && lastOfTurn ? foe.hp : std::min(share, falls ? foe.hp : foe.hp / 2);
        damage = std::max(damage, 0);
        foe.hp -= damage;
        list->add(Values::fill(Values::dictionary(), {{"target", Values::number(foe.index)},
                                                      {"damage", Values::number(damage)},
                                                      {"defend", Values::text("")},
                                                      {"fixed", Values::boolean(false)},
                                                      {"enemy", hpOnly(foe.hp)}}));
    }
    return list;
}

void BattleScript::addAttack(engine::Array* record, const std::vector<int>& doers, const char* type, bool lastOfTurn) {
    // The doers must not be empty. The first doer stands for the group: the element comes from the
    // first unit of its deck, or is "none" when the deck is empty or the catalogue does not know
    // the unit.
    const BattleSeat& first = state_.seats[static_cast<std::size_t>(doers.front())];
    const MasterCatalog::UnitKind* kind =
        first.deck.empty() ? nullptr : world_.catalog().findUnitKind(first.deck.front().id);
    const bool combination = std::string(type) == "combination";
    // A quarter of an ordinary foe's hp, 75, and the same against the boss. Skills and
    // combinations use it too; the type passed in changes just the effect.
    const int share = kFoeHp / 4;
    record->add(event("attack", pace_.event,
                      {{"doers", seatIndexes(doers)},
                       {"attacks", hits(share, lastOfTurn)},
                       {"element", Values::text(kind != nullptr ? kind->element : "none")},
                       {"effect", Values::number(combination ? kFullScreenEffect : kHitEffect)}}));
}

void BattleScript::addFeatureActions(engine::Array* record, std::vector<int>& attackers) {
    // The first acting bot joins the combined attack and the second is the one who misses. With a
    // host in seat 0 and bots in 1 and 2, seats 0 and 1 attack together and seat 2 misses. Either
    // value can be -1 when bots are short.
    const int partner = livingBot();
    const int misser = livingBot(partner);
    std::vector<int> doers = {attackers.front()};
    // When the first attacker is that bot itself, it attacks alone as a plain "attack", so no seat
    // appears twice among the doers.
    if (partner >= 0 && partner != doers.front()) doers.push_back(partner);
    const char* type = doers.size() > 1 ? "combination" : "attack";
    record->add(event("action_start", pace_.event, {{"doers", seatIndexes(doers)}, {"type", Values::text(type)}}));
    if (doers.size() > 1) {
        record->add(event("combined", pace_.event, {{"doers", seatIndexes(doers)}}));
        engine::Array* sets = Values::array();
        sets->add(seatIndexes(doers));
        record->add(event("sympathize", pace_.event, {{"sympathize_sets", sets}}));
    }
    // If anyone is left to attack after this, that later attack carries the last-of-turn mark. The
    // misser does not count, because a miss deals no damage.
    const bool othersAttack = std::any_of(attackers.begin(), attackers.end(), [&](int seat) {
        return seat != misser && std::find(doers.begin(), doers.end(), seat) == doers.end();
    });
    addAttack(record, doers, type, !othersAttack);
    // The first foe is poisoned and blinded and the last one stunned, so the effects spread over a
    // wave of three. With a single foe both references are the same one and it gets everything.
    BattleFoe& poisoned = state_.foes.front();
    BattleFoe& stunned = state_.foes.back();
    if (poisoned.alive()) {
        poisoned.poisoned = true;
        record->add(foeEvent("poison", poisoned, true));
        // Used up in addEnemyActions of the same record, where the foe misses instead of
        // attacking.
        poisoned.blind = 1;
        record->add(foeEvent("blind", poisoned, true));
    }
    if (stunned.alive()) {
        stunned.paralyzed = true;
        record->add(foeEvent("stun", stunned, false));
    }
    BattleSeat& healed = state_.seats[static_cast<std::size_t>(doers.front())];
    // Heals no further than hpMax: at 95 of 100 it gives 5. At full hp the event still goes out,
    // with a heal of 0.
    const int heal = std::min(kHeal, healed.hpMax - healed.hp);
    healed.hp += heal;
    engine::Array* heals = Values::array();
    heals->add(Values::fill(Values::dictionary(), {{"target", Values::number(doers.front())},
                                                   {"hp", Values::number(healed.hp)},
                                                   {"heal", Values::number(heal)}}));
    record->add(event("heal", pace_.event, {{"heals", heals}}));
    state_.guard = kGuardLevel;
    // The seat's copy is what monsterAttack reports beside each hit; it does not lower the damage
    // there. actionRecord clears it once the enemies have acted.
    for (BattleSeat& seat : state_.seats) seat.guard = seat.taken ? kGuardLevel : 0;
    record->add(event("reduce", pace_.event, {{"value", Values::number(kGuardLevel)}}));
    engine::Array* buffs = Values::array();
    for (BattleSeat& seat : state_.seats) {
        engine::Array* slots = Values::array();
        for (BattleUnit& unit : seat.deck) {
            // The buff is added to the value already there and the event carries the total. Units
            // of every seat get it, in deck order; a seat with an empty deck gives an empty list.
            unit.attackBuff += kAttackBuff;
            slots->add(Values::fill(Values::dictionary(), {{"atk", Values::number(unit.attackBuff)},
                                                           {"int", Values::number(unit.intelligenceBuff)}}));
        }
        buffs->add(slots);
    }
    record->add(event("buff", pace_.event, {{"buffs", buffs}}));
    record->add(event("action_end", pace_.event, {{"doers", seatIndexes(doers)}, {"type", Values::text(type)}}));
    if (misser >= 0) {
        record->add(event("action_start", pace_.event, {{"doers", seatIndexes({misser})}, {"type", Values::text("attack")}}));
        record->add(event("miss", pace_.event, {{"doers", seatIndexes({misser})}}));
        record->add(event("action_end", pace_.event, {{"doers", seatIndexes({misser})}, {"type", Values::text("attack")}}));
    }
    // Whoever acted or missed here is taken out of the caller's list, or addPlayerActions would
    // let them act a second time this turn.
    std::erase_if(attackers, [&](int seat) {
        return seat == misser || std::find(doers.begin(), doers.end(), seat) != doers.end();
    });
}

void BattleScript::addPlayerActions(engine::Array* record) {
    // Fixed once for the whole step. addFeatureActions may shorten the list, even to nothing, and
    // the loop below then adds no events.
    std::vector<int> attackers = actingSeats();
    if (attackers.empty()) return;
    if (state_.turn == 1) addFeatureActions(record, attackers);
    for (std::size_t i = 0; i < attackers.size(); ++i) {
        const BattleSeat& seat = state_.seats[static_cast<std::size_t>(attackers[i])];
        const char* type = seat.useSkill ? "skill" : "attack";
        record->add(event("action_start", pace_.event, {{"doers", seatIndexes({attackers[i]})}, {"type", Values::text(type)}}));
        // The last attacker in the list is marked, so on the planned turn it finishes off the foes
        // that are still up.
        addAttack(record, {attackers[i]}, type, i + 1 == attackers.size());
        record->add(event("action_end", pace_.event, {{"doers", seatIndexes({attackers[i]})}, {"type", Values::text(type)}}));
    }
}

void BattleScript::addFoeDeaths(engine::Array* record) {
    for (BattleFoe& foe : state_.foes) {
        // The flag makes a death reported, and its drop counted, once, even if a fallen foe is
        // still in the list on a later turn.
        if (foe.alive() || foe.fallen) continue;
        foe.fallen = true;
        // The boss drops the unit set for the stage; the first foe of wave 1 drops its own kind.
        // Other foes drop nothing.
        const bool drops = foe.boss || (state_.wave == 1 && foe.index == 0);
        if (drops) state_.rewards.dropUnitIds.push_back(foe.boss ? state_.dropUnitId : foe.id);
        record->add(event("monster_died", pace_.event,
                          {{"died", Values::number(foe.index)}, {"drop", Values::number(drops ? 1 : 0)}}));
    }
}

engine::Dictionary* BattleScript::monsterAttack(int foeIndex, const TurnInput& input, bool gravity) {
    engine::Array* list = Values::array();
    std::vector<int> targets;
    // Seats due to fall are all struck down by the first foe that gets to attack. fellThisTurn_
    // keeps later foes from hitting them again. If no foe can attack this turn, nobody falls.
    for (int seat : input.fallingSeats) {
        if (state_.seats[static_cast<std::size_t>(seat)].alive() &&
            std::find(fellThisTurn_.begin(), fellThisTurn_.end(), seat) == fellThisTurn_.end()) {
            targets.push_back(seat);
        }
    }
    const std::vector<int> living = actingSeats();
    const bool falling = !targets.empty();
    // Without anyone due to fall, one random acting seat is hit. If there is none, the event goes
    // out with an empty attack list.
    if (!falling && !living.empty()) targets.push_back(living[static_cast<std::size_t>(world_.nextRandom(0, static_cast<int>(living.size()) - 1))]);
    for (int index : targets) {
        BattleSeat& seat = state_.seats[static_cast<std::size_t>(index)];
        // A falling seat loses all its hp. Gravity takes half rounded down, so 101 loses 50, and a
        // normal hit takes up to 8 but leaves 1. Neither of the last two can kill, which keeps
        // deaths to the seats named for it.
        int damage = falling ? seat.hp : gravity ? seat.hp / 2 : std::min(kFoeDamage, seat.hp - 1);
        if (falling) fellThisTurn_.push_back(index);
        seat.hp -= std::max(damage, 0);
        list->add(Values::fill(Values::dictionary(), {{"target", Values::number(index)},
                                                      {"type", Values::text(gravity ? "percent_of_current" : "normal")},
                                                      {"hp", Values::number(seat.hp)},
                                                      {"damage", Values::number(damage)},
                                                      {"is_hold_out_skill_invoked", Values::boolean(false)},
                                                      {"element", Values::text("dark")},
                                                      {"guard", Values::number(seat.guard)}}));
    }
    return event("monster_attack", pace_.event, {{"by", Values::number(foeIndex)}, {"attacks", list}});
}

void BattleScript::addFirstTurnEnemyShow(engine::Array* record) {
    BattleFoe& speaker = state_.foes.front();
    if (speaker.alive()) {
        record->add(event("message", pace_.event, {{"by", Values::number(speaker.index)},
                                                   {"text", Values::text(kFoeSpeech)},
                                                   {"flash", Values::boolean(true)}}));
        speaker.guardTurns["fire"] = kStatusTurns;
        BattleWriter writer(world_, state_);
        engine::Array* turns = Values::array();
        // Lists all foes in order, those without a guard as an empty dictionary, so the place in
        // the list is the foe's index.
        for (const BattleFoe& foe : state_.foes) {
            engine::Dictionary* guards = Values::dictionary();
            for (const auto& [type, count] : foe.guardTurns) guards->set(Values::number(count), type);
            turns->add(guards);
        }
        engine::Array* types = Values::array();
        types->add(Values::text("fire"));
        record->add(event("enemy_guard", pace_.event, {{"guard_turns", turns},
                                                       {"guards", types},
                                                       {"target_indexes", seatIndexes({speaker.index})}}));
    }
    BattleFoe& healer = state_.foes.back();
    if (healer.alive()) {
        const int heal = std::min(kFoeHeal, healer.hpMax - healer.hp);
        healer.hp += heal;
        engine::Array* heals = Values::array();
        heals->add(Values::fill(Values::dictionary(), {{"target", Values::number(healer.index)},
                                                       {"hp", Values::number(healer.hp)},
                                                       {"heal", Values::number(heal)}}));
        record->add(event("monster_heal", pace_.event, {{"heals", heals}}));
    }
    engine::Array* poisons = Values::array();
    engine::Array* blinds = Values::array();
    const std::vector<int> living = actingSeats();
    // With acting seats 0 to 3, seat 1 is poisoned and seat 2 blinded. With two seats both effects
    // land on the second, and with one on that one. When nobody can act, -1 matches no seat and
    // both lists hold nulls only.
    const int poisonedSeat = living.size() > 1 ? living[1] : living.empty() ? -1 : living[0];
    const int blindSeat = living.size() > 2 ? living[2] : poisonedSeat;
    for (int i = 0; i < BattleState::kSeats; ++i) {
        BattleSeat& seat = state_.seats[static_cast<std::size_t>(i)];
        if (i == poisonedSeat) seat.poison = kStatusTurns;
        if (i == blindSeat) seat.blind = 1;
        poisons->add(i == poisonedSeat ? remaining(seat.poison) : nullptr);
        blinds->add(i == blindSeat ? remaining(seat.blind) : nullptr);
    }
    record->add(event("player_poisoned", pace_.event, {{"poisons", poisons}}));
    record->add(event("player_blind", pace_.event, {{"blinds", blinds}}));
}

void BattleScript::addEnemyActions(engine::Array* record, const TurnInput& input) {
    bool gravityShown = false;
    for (BattleFoe& foe : state_.foes) {
        // Stunned foes add no attack event and do not use up blindness.
        if (!foe.alive() || foe.paralyzed) continue;
        if (foe.blind > 0) {
            // Blindness costs the foe one attack per count. This branch leaves gravityShown alone,
            // so the next foe able to attack still shows gravity. On turn 1 with three foes, the
            // first misses, the second halves a seat's hp and the third is stunned.
            --foe.blind;
            const std::vector<int> living = actingSeats();
            record->add(event("enemy_miss", pace_.event,
                              {{"enemy", BattleWriter(world_, state_).foe(foe)},
                               {"index", seatIndexes(living.empty() ? std::vector<int>{} : std::vector<int>{living.front()})}}));
            continue;
        }
        const bool gravity = state_.turn == 1 && !gravityShown;
        gravityShown = true;
        record->add(monsterAttack(foe.index, input, gravity));
    }
    if (state_.turn == 1) addFirstTurnEnemyShow(record);
    // A second pass, after the first-turn show, so the foes in these events already include its
    // healing and guard.
    for (BattleFoe& foe : state_.foes) {
        if (!foe.alive()) continue;
        // The stun is still set at this point; actionRecord updates the flag later.
        foe.cooldown = foe.paralyzed ? kStunnedCooldown : 1;
        record->add(foeEvent("enemy_cooldown", foe, false));
    }
}

void BattleScript::addPlayerDeaths(engine::Array* record) {
    // Deaths are announced after all enemy actions, though hp was taken during the attack. The
    // word "dying" is matched by actionRecord when it brings bots back, so the two must stay the
    // same.
    for (int index : fellThisTurn_) {
        BattleSeat& seat = state_.seats[static_cast<std::size_t>(index)];
        seat.hp = 0;
        seat.vital = "dying";
        seat.dyingTurns = 0;
        record->add(event("player_died", pace_.event, {{"died", Values::number(index)}}));
    }
}

void BattleScript::addWaveEnd(engine::Array* record, const TurnInput& input) {
    // Whole-number division: 100 coins over 3 waves pay 33 each and the odd coin is not paid out.
    // The max keeps a stage with 0 waves from dividing by zero.
    const int coin = state_.stageCoin / std::max(state_.waves, 1);
    const int xp = state_.stageXp / std::max(state_.waves, 1);
    const int material = 1 + state_.wave;
    state_.rewards.coin += coin;
    state_.rewards.xp += xp;
    state_.rewards.material += material;
    record->add(event("wave_clear", pace_.wave,
                      {{"coin", Values::number(coin)}, {"xp", Values::number(xp)}, {"material", Values::number(material)}}));
    if (state_.wave >= state_.waves) {
        record->add(event("stage_clear", pace_.wave));
        // Set on the last wave, and the return leaves the wave number and the fallen foes as they
        // are.
        stageCleared_ = true;
        return;
    }
    // The newcomer is shown before beginWave, so this event still carries the number and foes of
    // the wave just cleared.
    if (input.joiningSeat >= 0) {
        engine::Array* change = changeRecord({input.joiningSeat}, false);
        record->add(change->getDictionary(0));
    }
    BattleWriter writer(world_, state_);
    // Throws away the old foes and moves the wave number on, so rewards and the change event,
    // which need the old values, come first. No turn starts here; that is left to the next
    // turnRecord.
    beginWave();
    record->add(event("wave_start", state_.bossWave() ? kBossArrival : pace_.wave,
                      {{"wave_num", Values::number(state_.wave)},
                       {"wave_max", Values::number(state_.waves)},
                       {"enemies", writer.foes()},
                       {"players", writer.participants()},
                       {"is_boss", Values::boolean(state_.bossWave())},
                       {"beginner_modes", writer.beginnerModes()}}));
}

engine::Array* BattleScript::actionRecord(const TurnInput& input) {
    fellThisTurn_.clear();
    // A copy, because a falling bot may be added. addWaveEnd gets the original, since it reads
    // just the joining seat.
    TurnInput turn = input;
    std::vector<int> raised = input.resurrectedSeats;
    // On the first turn of a boss wave the first acting bot is made to fall, beside anyone the
    // caller named. The boss is still up then, as its wave is planned for two turns, so there is a
    // foe to strike the bot.
    if (state_.bossWave() && state_.waveTurn == 1) {
        if (const int bot = livingBot(); bot >= 0) turn.fallingSeats.push_back(bot);
    }
    // Dying bots return at full hp on the boss wave's second turn. This happens before the roll,
    // so they get a roll entry and attack in the same record. Human seats are not touched; theirs
    // come in through the input.
    if (state_.bossWave() && state_.waveTurn == 2) {
        for (int i = 0; i < BattleState::kSeats; ++i) {
            BattleSeat& seat = state_.seats[static_cast<std::size_t>(i)];
            if (!seat.cpu || seat.vital != "dying") continue;
            seat.vital = "living";
            seat.hp = seat.hpMax;
            raised.push_back(i);
        }
    }
    engine::Array* record = Values::array();
    // The order of these steps matters: raised seats must be announced before they roll, foes must
    // be reported dead before the survivors act, and player deaths follow the attacks that caused
    // them.
    addResurrections(record, raised);
    record->add(rollEvent());
    addStatusTicks(record);
    addPlayerActions(record);
    addFoeDeaths(record);
    addEnemyActions(record, turn);
    addPlayerDeaths(record);
    for (BattleSeat& seat : state_.seats) seat.guard = 0;
    // A stun given on turn 1 outlives that turn and ends with turn 2, so the foe loses two
    // attacks. The poison flag is not cleared here and lasts until the foe is replaced.
    for (BattleFoe& foe : state_.foes) foe.paralyzed = foe.paralyzed && state_.turn == 1;
    record->add(event("turn_end", pace_.event, {{"guard", Values::number(0)}}));
    // Checked after turn_end, so the wave's closing events follow a finished turn. In that case
    // this record ends with the stage clear or with the next wave already open.
    if (foesAllDown(state_)) addWaveEnd(record, input);
    return record;
}

// --- The broken record -------------------------------------------------------------------------------

engine::Array* BattleScript::mistypedRecord() {
    // The top-level keys of the events, copied by hand from the code above; a member added there
    // has to be added here as well. The record is built from this table alone and leaves the
    // battle state untouched.
    static const std::vector<std::pair<std::string, std::vector<std::string>>> kKeys = {
        {"stage_start", {"players"}},
        {"wave_start", {"wave_num", "wave_max", "enemies", "players", "is_boss", "beginner_modes"}},
        {"change", {"commer_indexes", "wave_num", "wave_max", "players", "leader_kiv_ids", "enemies", "beginner_modes", "change_in_wave"}},
        {"resurrect", {"by", "players"}},
        {"turn_start", {"guard", "players", "enemies"}},
        {"turn_end", {"guard"}},
        {"distribute", {"hands", "cooldown_from", "cooldown_to", "combinable"}},
        {"countdown", {}},
        {"roll", {"rolls", "hands"}},
        {"miss", {"doers"}},
        {"attack", {"doers", "attacks", "element", "effect"}},
        {"poison", {"target", "enemy"}},
        {"stun", {"enemy"}},
        {"player_blind", {"blinds"}},
        {"action_start", {"doers", "type"}},
        {"action_end", {"doers", "type"}},
        {"combined", {"doers"}},
        {"sympathize", {"sympathize_sets"}},
        {"heal", {"heals"}},
        {"reduce", {"value"}},
        {"poison_damage", {"target", "hp", "damage"}},
        {"paralyzed", {"enemy"}},
        {"enemy_cooldown", {"enemy"}},
        {"monster_died", {"died", "drop"}},
        {"monster_attack", {"by", "attacks"}},
        {"player_poison_damage", {"damages", "players"}},
        {"player_poisoned", {"poisons"}},
        {"monster_heal", {"heals"}},
        {"player_died", {"died"}},
        {"wave_clear", {"coin", "xp", "material"}},
        {"message", {"by", "text", "flash"}},
        {"buff", {"buffs"}},
        {"enemy_guard", {"guard_turns", "guards", "target_indexes"}},
        {"blind", {"target", "enemy"}},
        {"enemy_miss", {"enemy", "index"}},
    };
    // The members whose proper value is text. These get a number and the rest get text, so each
    // value has the wrong type while the key itself is present.
    static const std::vector<std::string> kTextKeys = {"type", "element", "text"};
    engine::Array* record = Values::array();
    for (const auto& [name, keys] : kKeys) {
        engine::Dictionary* entry = Values::fill(Values::dictionary(), {{"event", Values::text(name)}});
        for (const std::string& key : keys) {
            const bool text = std::find(kTextKeys.begin(), kTextKeys.end(), key) != kTextKeys.end();
            entry->set(text ? Values::number(7) : Values::text("mistyped"), key);
        }
        // The interval is text too, including for countdown, which has no other member to mistype.
        entry->set(Values::text("soon"), "interval");
        record->add(entry);
    }
    return record;
}

}  // namespace sandbox
