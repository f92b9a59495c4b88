/*
 * Turns the shared battle state into the dictionaries and arrays the client reads, without
 * changing that state. Small writers for a unit, a participant or an enemy are combined by the
 * list writers. Lists made per seat follow seat order and handle empty seats explicitly, so a
 * position in them can be read as a seat index. Stamina and stones come from the world's player
 * records, as the battle state does not hold them.
 */
#include "sandbox/BattleWriter.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/Clock.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/Values.h"
#include "sandbox/World.h"

namespace sandbox {

// Poison and blindness are sent as an object holding the turns left, not as a bare number; 0 turns
// is written too, not left out.
engine::Dictionary* BattleWriter::remaining(int turns) {
    return Values::fill(Values::dictionary(), {{"remain", Values::number(turns)}});
}

engine::Dictionary* BattleWriter::unit(const BattleUnit& unit) const {
    return Values::fill(Values::dictionary(),
                        {{"id", Values::number(unit.id)},
                         {"lv", Values::number(unit.lv)},
                         {"skill_lv", Values::number(unit.skillLv)},
                         {"action_lv", Values::number(unit.actionLv)},
                         {"character_id", Values::number(unit.characterId)},
                         {"cooldown", Values::number(unit.cooldown)},
                         {"cooldown_max", Values::number(unit.cooldownMax)},
                         {"buff", Values::fill(Values::dictionary(), {{"atk", Values::number(unit.attackBuff)},
                                                                      {"int", Values::number(unit.intelligenceBuff)}})}});
}

engine::Dictionary* BattleWriter::participant(int seatIndex) const {
    const BattleSeat& seat = state_.seats[static_cast<std::size_t>(seatIndex)];
    // An empty seat gives null, which participants() passes on in that seat's place instead of
    // skipping it.
    if (!seat.taken) return nullptr;
    engine::Array* deck = Values::array();
    // Deck order must be kept, because the hands refer to units by their position in it.
    for (const BattleUnit& member : seat.deck) deck->add(unit(member));
    engine::Dictionary* entry = Values::fill(Values::dictionary(),
                                             {{"id", Values::number(seat.userId)},
                                              {"name", Values::text(seat.name)},
                                              {"lv", Values::number(seat.lv)},
                                              {"hp", Values::number(seat.hp)},
                                              {"hp_max", Values::number(seat.hpMax)},
                                              {"vital", Values::text(seat.vital)},
                                              {"guard", Values::number(seat.guard)},
                                              {"poison", remaining(seat.poison)},
                                              {"blind", remaining(seat.blind)},
                                              {"unused_yell_point", Values::number(seat.reservedYell)},
                                              {"targetting", Values::number(seat.target)},
                                              {"is_cpu", Values::boolean(seat.cpu)},
                                              {"room_id", Values::number(seat.roomId)},
                                              {"deck", deck}});
    // Only a human seat whose player the world knows gets the two stamina keys; for bots they are
    // absent. The clock is read once, so the stamina value and its timestamp belong to the same
    // second. Two reads could pair a value with a second in which it was already different.
    if (const PlayerRecord* player = seat.human() ? world_.findPlayer(seat.userId) : nullptr) {
        const long long now = engine::clock::nowUnixSeconds();
        entry->set(Values::number(static_cast<double>(now)), "stamina_last_updated_at");
        entry->set(Values::number(world_.stamina(*player, now)), "last_stamina");
    }
    return entry;
}

engine::Array* BattleWriter::participants() const {
    engine::Array* entries = Values::array();
    for (int seat = 0; seat < BattleState::kSeats; ++seat) entries->add(participant(seat));
    return entries;
}

engine::Dictionary* BattleWriter::foe(const BattleFoe& foe) const {
    engine::Dictionary* guards = Values::dictionary();
    // Each guard type becomes a key with its turns as the value, so an enemy without guards gets
    // an empty dictionary, not a missing key.
    for (const auto& [type, turns] : foe.guardTurns) guards->set(Values::number(turns), type);
    return Values::fill(Values::dictionary(), {{"id", Values::number(foe.id)},
                                               {"index", Values::number(foe.index)},
                                               {"hp", Values::number(foe.hp)},
                                               {"hp_max", Values::number(foe.hpMax)},
                                               {"cooldown", Values::number(foe.cooldown)},
                                               {"defence", Values::number(foe.defence)},
                                               {"is_boss", Values::boolean(foe.boss)},
                                               {"paralyzed", Values::boolean(foe.paralyzed)},
                                               {"poisoned", Values::boolean(foe.poisoned)},
                                               {"blind", remaining(foe.blind)},
                                               {"guard_turns", guards}});
}

engine::Array* BattleWriter::foes() const {
    engine::Array* entries = Values::array();
    for (const BattleFoe& enemy : state_.foes) entries->add(foe(enemy));
    return entries;
}

engine::Array* BattleWriter::hands() const {
    engine::Array* entries = Values::array();
    for (const BattleSeat& seat : state_.seats) {
        // The three numbers are deck positions, not unit ids: a hand of 0, 2, 4 means the first,
        // third and fifth unit of that seat's deck.
        entries->add(seat.taken ? Values::numbers({seat.hand[0], seat.hand[1], seat.hand[2]}) : nullptr);
    }
    return entries;
}

engine::Array* BattleWriter::leaderUnitIds() const {
    engine::Array* entries = Values::array();
    for (const BattleSeat& seat : state_.seats) {
        // Every seat yields a number here, unlike in hands(): an empty seat or an empty deck falls
        // back to unit id 1. Otherwise the leader is the first unit of the deck.
        entries->add(Values::number(seat.taken && !seat.deck.empty() ? seat.deck.front().id : 1));
    }
    return entries;
}

// The mode is off for each seat, taken or not, so the list has kSeats entries whoever plays.
engine::Array* BattleWriter::beginnerModes() const {
    engine::Array* entries = Values::array();
    for (int seat = 0; seat < BattleState::kSeats; ++seat) entries->add(Values::boolean(false));
    return entries;
}

// The wave number is sent as stored, so it is 0 until the first wave has started and equals
// wave_max in the boss wave.
engine::Dictionary* BattleWriter::stage() const {
    return Values::fill(Values::dictionary(), {{"name", Values::text(state_.stageName)},
                                               {"area_name", Values::text(state_.areaName)},
                                               {"wave_num", Values::number(state_.wave)},
                                               {"wave_max", Values::number(state_.waves)}});
}

engine::Dictionary* BattleWriter::rewards() const {
    engine::Array* units = Values::array();
    // Each dropped unit gets its own entry, so a unit that dropped twice is listed twice.
    for (int id : state_.rewards.dropUnitIds) units->add(Values::fill(Values::dictionary(), {{"id", Values::number(id)}}));
    return Values::fill(Values::dictionary(), {{"coin", Values::number(state_.rewards.coin)},
                                               {"xp", Values::number(state_.rewards.xp)},
                                               {"material", Values::number(state_.rewards.material)},
                                               {"kivs", units}});
}

// Reads the player's record at the time of the call, not a copy in the battle. An unknown user id
// gives zero for both amounts, so the keys are present either way.
engine::Dictionary* BattleWriter::stones(int userId) const {
    const PlayerRecord* player = world_.findPlayer(userId);
    return Values::fill(Values::dictionary(), {{"free_vc", Values::number(player != nullptr ? player->freeVc : 0)},
                                               {"paid_vc", Values::number(player != nullptr ? player->paidVc : 0)}});
}

}  // namespace sandbox
