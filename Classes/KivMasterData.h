#pragma once

#include <array>

#include "Classes/CombinationSkill.h"
#include "Classes/KivEnums.h"
#include "Classes/LeaderSkill.h"
#include "Classes/RecordList.h"
#include "Classes/Roulette.h"
#include "Classes/SharedText.h"
#include "Classes/Skill.h"

namespace kiv {

// The master record of one unit kind, with copies of the skill records and actions it names. A
// load makes one per kind and never changes it afterwards; the units of the kind share it, so no
// unit depends on the lifetime of the master tables. The texts of the copies share their immutable
// bytes with the records they were copied from.
struct KivMasterData {
    static constexpr int kEvolveMaterialSlots = 11;

    int id = 0;
    int cost = 0;
    int rarity = 0;
    MonsterSize size = MonsterSize::S;
    SharedText name;
    Type type = Type::attack;
    Element element = Element::none;
    int maxLv = 0;
    // The experience needed for level 99; it shapes the whole growth curve.
    int xpType = 0;
    int baseXp = 0;
    int basePrice = 0;
    int initHp = 0;
    int maxHp = 0;
    int initAtk = 0;
    int maxAtk = 0;
    int initInt = 0;
    int maxInt = 0;
    int skillLvUp = 0;
    int skillLvUpDependOnElement = 0;
    // One per action level, in table order.
    RecordList<Roulette> roulettes;
    int maxActionLv = 0;
    int bonusActionXp = 0;
    Skill skill;
    CombinationSkill combinationSkill;
    LeaderSkill leaderSkill;
    // Master id of the evolved form; 0 for a last form.
    int evolve = 0;
    int evolutionTreeId = 0;
    // Master ids of the evolution materials; empty slots hold 0.
    std::array<int, kEvolveMaterialSlots> evolveMaterials{};
};

}  // namespace kiv
