#pragma once

// The attack and intelligence bonus a unit carries in battle.
class BattleKivBuff {
public:
    enum BuffType { None = 0, Attack = 1, Intelligence = 2, Both = 3 };

    // Attack above 0 counts 1, intelligence above 0 counts 2.
    static BuffType getBuffType(int attack, int intelligence);

    BuffType getBuffType() const { return getBuffType(attackBonus, intelligenceBonus); }
    // Stores the new values; the kind of the increases over the old ones.
    BuffType updateBuff(int attack, int intelligence);

    int getIntelligenceBonus() const { return intelligenceBonus; }
    int getAttackBonus() const { return attackBonus; }

private:
    int intelligenceBonus = 0;
    int attackBonus = 0;
};
