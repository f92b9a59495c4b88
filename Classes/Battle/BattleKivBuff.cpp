/*
 * Packs the bonuses into a two-bit kind and, on an update, reports which of them rose.
 */
#include "Classes/Battle/BattleKivBuff.h"

#include "Classes/Battle/FrameNumbers.h"

BattleKivBuff::BuffType BattleKivBuff::getBuffType(int attack, int intelligence) {
    return static_cast<BuffType>((attack > 0 ? Attack : None) | (intelligence > 0 ? Intelligence : None));
}

BattleKivBuff::BuffType BattleKivBuff::updateBuff(int attack, int intelligence) {
    // Compared before the fields are overwritten; attack going from 10 to 15 with intelligence
    // unchanged gives Attack.
    const BuffType increase = getBuffType(kiv::battle::FrameNumbers::difference(attack, attackBonus),
                                          kiv::battle::FrameNumbers::difference(intelligence, intelligenceBonus));
    attackBonus = attack;
    intelligenceBonus = intelligence;
    return increase;
}
