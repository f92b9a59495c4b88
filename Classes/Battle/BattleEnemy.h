#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "Classes/KivEnums.h"

namespace engine {
class Dictionary;
}

namespace kiv::battle {

// One enemy of the current wave, as the battle server last described it. A plain value.
class BattleEnemy {
public:
    // (guard type, turns left): once a state was read, the types it names, then the others at 0.
    using GuardList = std::vector<std::pair<std::string, int>>;

    // A cleared enemy filled from the state, its element and size then taken from the unit master
    // record of its id (none and S for an id the table lacks).
    static BattleEnemy fromStatus(const engine::Dictionary* status);

    // Fills everything but the element and size, which come from the unit master record.
    void setEnemyStatus(const engine::Dictionary* status);

    void setId(int value) { id = value; }
    void setIndex(int value) { index = value; }
    void setHp(int value) { hp = value; }
    void setHpMax(int value) { hpMax = value; }
    void setCooldown(int value) { cooldown = value; }
    void setParalyzed(bool value) { paralyzed = value; }
    void setPoisoned(bool value) { poisoned = value; }
    void setBlind(int turns) { blindTurns = turns; }
    void setBoss(bool value) { boss = value; }
    void setDefence(int value) { defence = value; }
    void setElement(kiv::Element value) { element = value; }
    void setSize(kiv::MonsterSize value) { size = value; }

    int getId() const { return id; }
    int getIndex() const { return index; }
    int getHp() const { return hp; }
    int getHpMax() const { return hpMax; }
    int getCooldown() const { return cooldown; }
    bool isParalyzed() const { return paralyzed; }
    bool isPoisoned() const { return poisoned; }
    int getBlindTurn() const { return blindTurns; }
    bool isBoss() const { return boss; }
    int getDefence() const { return defence; }
    kiv::Element getElement() const { return element; }
    kiv::MonsterSize getSize() const { return size; }
    const GuardList& getEnemyGuard() const { return guards; }

private:
    int id = 0;
    int index = 0;
    int hp = 0;
    int hpMax = 0;
    int cooldown = 0;
    bool paralyzed = false;
    bool poisoned = false;
    int blindTurns = 0;
    bool boss = false;
    int defence = 0;
    kiv::Element element = kiv::Element::none;
    kiv::MonsterSize size = kiv::MonsterSize::S;
    GuardList guards;
};

}  // namespace kiv::battle
