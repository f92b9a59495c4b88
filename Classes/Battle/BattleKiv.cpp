/*
 * Creates battle units in two steps, construction then level setup, and keeps the blinded flags of
 * their roulette actions.
 */
#include "Classes/Battle/BattleKiv.h"

#include <new>

#include "engine/base/Array.h"
#include "engine/base/Bool.h"

BattleKiv* BattleKiv::create(int unitId, int lv, int skillLv, int actionLv, int characterId) {
    auto* unit = new (std::nothrow) BattleKiv(unitId, characterId);
    if (unit == nullptr) return nullptr;
    if (!unit->initWithLv(lv, skillLv, 0)) {
        // Deleted directly, because the unit joins the autorelease pool only after its setup
        // succeeds.
        delete unit;
        return nullptr;
    }
    unit->actionLv = actionLv;
    unit->autorelease();
    return unit;
}

bool BattleKiv::isActionBlindedAtIndex(int slot) const {
    return slot >= 0 && slot < kActionSlots && blinded[static_cast<std::size_t>(slot)];
}

void BattleKiv::setBlindStatus(const engine::Array* blinds) {
    blinded.fill(false);
    if (blinds == nullptr) return;
    // A shorter array leaves the remaining slots clear: two elements can blind only slots 0 and 1.
    for (std::size_t i = 0; i < blinded.size() && i < blinds->count(); ++i) {
        const engine::Bool* flag = blinds->getBool(i);
        blinded[i] = flag != nullptr && flag->getValue();
    }
}
