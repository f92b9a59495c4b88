/*
 * Keeps one participant's state in step with the server's dictionaries. setPlayerInfo drops the
 * old deck, builds a new one of retained units, then reads ids, optional fields and status turns.
 * The hand holds bare pointers into the deck, so both are emptied together and setHand has to
 * follow the filling of the deck. Lookups by deck position or hand slot are bounds-checked and
 * give null, which the methods built on them take as nothing to do or an empty name.
 */
#include "Classes/Battle/BattlePlayer.h"

#include "Classes/Battle/BattleKiv.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Player.h"
#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"

namespace {

// False as well when no player is signed in or the player has no team.
bool isSignedInGuildMember(int userId) {
    Player* player = DataManager::getInstance()->getPlayer();
    return player != nullptr && player->team != nullptr && player->team->isMember(userId);
}

int remainingTurns(const engine::Dictionary* info, const char* key) {
    // A status missing from the dictionary counts as zero turns left, so an effect that has ended
    // is cleared by the next update.
    const engine::Dictionary* status = info->getDictionary(key);
    return status != nullptr ? status->intValue("remain") : 0;
}

// A deck entry with the four numbers a unit needs; skill level 0 when absent.
BattleKiv* unitFromEntry(const engine::Dictionary* entry) {
    if (entry == nullptr) return nullptr;
    // All four numbers must be present; an entry lacking one yields no unit rather than a unit
    // with made-up values.
    for (const char* key : {"id", "lv", "action_lv", "character_id"}) {
        if (entry->getNumber(key) == nullptr) return nullptr;
    }
    BattleKiv* unit = BattleKiv::create(entry->intValue("id"), entry->intValue("lv"), entry->intValue("skill_lv"),
                                        entry->intValue("action_lv"), entry->intValue("character_id"));
    if (unit == nullptr) return nullptr;
    if (entry->has("cooldown")) {
        unit->setCooldown(entry->intValue("cooldown"));
        unit->setMaxCooldown(entry->intValue("cooldown_max"));
    }
    if (const engine::Dictionary* buff = entry->getDictionary("buff")) {
        unit->getBuff().updateBuff(buff->intValue("atk"), buff->intValue("int"));
    }
    return unit;
}

}  // namespace

BattlePlayer* BattlePlayer::create() { return engine::create<BattlePlayer>(); }

BattlePlayer::~BattlePlayer() {
    // The rolled unit carries a reference of its own besides the deck's, so it is given up
    // separately.
    setRolledKiv(nullptr);
    clearDeck();
}

void BattlePlayer::setRolledKiv(BattleKiv* unit) {
    if (unit == rolledKiv) return;
    // Retaining comes before releasing, so that letting go of the old unit cannot destroy the new
    // one.
    if (unit != nullptr) unit->retain();
    if (rolledKiv != nullptr) rolledKiv->release();
    rolledKiv = unit;
}

BattleKiv* BattlePlayer::getKivFromDeck(int position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= deck.size()) return nullptr;
    return deck[static_cast<std::size_t>(position)];
}

BattleKiv* BattlePlayer::getKivFromHand(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= hand.size()) return nullptr;
    return hand[static_cast<std::size_t>(slot)];
}

void BattlePlayer::setHand(int first, int second, int third) {
    hand = {getKivFromDeck(first), getKivFromDeck(second), getKivFromDeck(third)};
}

void BattlePlayer::setKivCooldown(int position, int cooldown, int maxCooldown) {
    BattleKiv* unit = getKivFromDeck(position);
    if (unit == nullptr) return;
    unit->setCooldown(cooldown);
    unit->setMaxCooldown(maxCooldown);
}

void BattlePlayer::setEnableCombiSkillForHand(int slot, bool enabled) {
    if (BattleKiv* unit = getKivFromHand(slot)) unit->setCombinationEnabled(enabled);
}

std::string BattlePlayer::getKivActionNameFromHand(int slot, int actionSlot) const {
    const BattleKiv* unit = getKivFromHand(slot);
    return unit != nullptr ? unit->getAction(actionSlot).name : "";
}

void BattlePlayer::clearDeck() {
    // The hand does not retain its units, so it is emptied before the releases below can leave it
    // dangling.
    hand = {};
    for (BattleKiv* unit : deck) unit->release();
    deck.clear();
}

void BattlePlayer::setPlayerInfo(const engine::Dictionary* info) {
    if (info == nullptr) {
        vital = kVitalDead;
        return;
    }
    clearDeck();
    readDeck(info);
    userId = info->intValue("id");
    cpu = info->boolValue("is_cpu");
    // Needs userId and cpu from the lines above; a computer-run participant is not looked up in
    // the guild at all.
    teamMember = !cpu && isSignedInGuildMember(userId);
    readOptionalFields(info);
    poisonRemain = remainingTurns(info, "poison");
    blindRemain = remainingTurns(info, "blind");
}

void BattlePlayer::readDeck(const engine::Dictionary* info) {
    const engine::Array* entries = info->getArray("deck");
    if (entries == nullptr) return;
    // The limit counts entries read, not units accepted: an unusable entry among the first six is
    // not made up for by a seventh.
    for (std::size_t i = 0; i < entries->count() && i < static_cast<std::size_t>(kMaxDeckUnits); ++i) {
        if (BattleKiv* unit = unitFromEntry(entries->getDictionary(i))) {
            unit->retain();
            deck.push_back(unit);
        }
    }
}

void BattlePlayer::readOptionalFields(const engine::Dictionary* info) {
    // Passing the current value as the default keeps it when the key is absent. Guard, at the end,
    // has no such default and does not carry over from the previous update.
    lv = info->intValue("lv", lv);
    hp = info->intValue("hp", hp);
    hpMax = info->intValue("hp_max", hpMax);
    name = info->stringValue("name", name);
    target = info->intValue("targetting", target);
    reservedYellPoint = info->intValue("unused_yell_point", reservedYellPoint);
    vital = info->stringValue("vital", vital);
    roomId = info->intValue("room_id", roomId);
    guard = info->intValue("guard");
}
