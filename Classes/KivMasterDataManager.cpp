#include "Classes/KivMasterDataManager.h"

#include <rapidjson/document.h>

#include <algorithm>

#include "Classes/ActionMasterDataManager.h"
#include "Classes/CombinationSkillMasterDataManager.h"
#include "Classes/IdLookup.h"
#include "Classes/JsonFieldSet.h"
#include "Classes/LeaderSkillMasterDataManager.h"
#include "Classes/MasterJsonReader.h"
#include "Classes/MasterTableReader.h"
#include "Classes/SkillMasterDataManager.h"

namespace kiv {

namespace {

constexpr rapidjson::SizeType kRouletteCells = 6;

// The records a kind copies, found by id for the whole load.
struct CopiedRecords {
    IdLookup<Action> actions{ActionMasterDataManager::masters};
    IdLookup<Skill> skills{SkillMasterDataManager::masters};
    IdLookup<LeaderSkill> leaderSkills{LeaderSkillMasterDataManager::masters};
    IdLookup<CombinationSkill> combinationSkills{CombinationSkillMasterDataManager::masters};
};

Action actionForCell(const rapidjson::Value* cells, rapidjson::SizeType cell, const IdLookup<Action>& actions) {
    if (cells == nullptr || !cells->IsArray() || cell >= cells->Size()) return Action();
    const rapidjson::Value& actionId = (*cells)[cell];
    return actionId.IsInt() ? actions.copy(actionId.GetInt()) : Action();
}

Roulette readRoulette(const rapidjson::Value& element, const IdLookup<Action>& actions) {
    enum Field { Lv, Cells };
    static const JsonFieldSet kFields{"lv", "roulette"};
    Roulette roulette;
    const rapidjson::Value* cells = nullptr;
    kFields.forEachField(element, [&](int field, const rapidjson::Value& value) {
        if (field == Lv) roulette.lv = MasterJsonReader::intOrZero(value);
        if (field == Cells) cells = &value;
    });
    roulette.actions.reserve(kRouletteCells);
    for (rapidjson::SizeType cell = 0; cell < kRouletteCells; ++cell) {
        roulette.actions.push_back(actionForCell(cells, cell, actions));
    }
    return roulette;
}

std::vector<Roulette> readRoulettes(const rapidjson::Value& roulettes, const IdLookup<Action>& actions) {
    std::vector<Roulette> result;
    if (!roulettes.IsArray()) return result;
    result.reserve(roulettes.Size());
    for (const rapidjson::Value& element : roulettes.GetArray()) result.push_back(readRoulette(element, actions));
    return result;
}

void readEvolveMaterials(const rapidjson::Value& materials, KivMasterData& kind) {
    if (!materials.IsArray()) return;
    const rapidjson::SizeType count =
        std::min<rapidjson::SizeType>(materials.Size(), KivMasterData::kEvolveMaterialSlots);
    for (rapidjson::SizeType slot = 0; slot < count; ++slot) {
        kind.evolveMaterials[slot] = MasterJsonReader::intOrZero(materials[slot]);
    }
}

enum Field {
    Id, Cost, BaseXp, BasePrice, Rarity, XpType, MaxLv, InitHp, MaxHp, InitAtk, MaxAtk, InitInt, MaxInt,
    MaxActionLv, BonusActionXp, SkillId, SkillLvUp, SkillLvUpDependOnElement, LeaderSkillId, CombinationSkillId,
    Evolve, EvolutionTreeId, Name, TypeWord, ElementWord, SizeWord, Roulettes, EvolveMaterials,
};

const JsonFieldSet& kindFields() {
    static const JsonFieldSet fields{
        "id", "cost", "base_xp", "base_price", "rarity", "xp_type", "max_lv", "init_hp", "max_hp", "init_atk",
        "max_atk", "init_int", "max_int", "max_action_lv", "bonus_action_xp", "skill_id", "skill_lv_up",
        "skill_lv_up_depend_on_element", "leader_skill_id", "combination_skill_id", "evolve", "evolution_tree_id",
        "name", "type", "element", "size", "roulettes", "evolve_materials",
    };
    return fields;
}

// The field of a kind that holds each number, by field number up to the last number field.
int KivMasterData::* const kNumberFields[] = {
    &KivMasterData::id, &KivMasterData::cost, &KivMasterData::baseXp, &KivMasterData::basePrice,
    &KivMasterData::rarity, &KivMasterData::xpType, &KivMasterData::maxLv, &KivMasterData::initHp,
    &KivMasterData::maxHp, &KivMasterData::initAtk, &KivMasterData::maxAtk, &KivMasterData::initInt,
    &KivMasterData::maxInt, &KivMasterData::maxActionLv, &KivMasterData::bonusActionXp,
};

KivMasterData readKind(const rapidjson::Value& record, const CopiedRecords& copied) {
    static_assert(std::size(kNumberFields) == SkillId);
    KivMasterData kind;
    // An absent "type", "element" or "size" reads as the empty word.
    kind.type = typeFromString("");
    kind.element = elementFromString("");
    kind.size = sizeFromString("");
    int skillId = 0;
    int leaderSkillId = 0;
    int combinationSkillId = 0;
    kindFields().forEachField(record, [&](int field, const rapidjson::Value& value) {
        if (field < SkillId) {
            kind.*kNumberFields[field] = MasterJsonReader::intOrZero(value);
            return;
        }
        switch (field) {
        case SkillId: skillId = MasterJsonReader::intOrZero(value); break;
        case SkillLvUp: kind.skillLvUp = MasterJsonReader::intOrZero(value); break;
        case SkillLvUpDependOnElement: kind.skillLvUpDependOnElement = MasterJsonReader::intOrZero(value); break;
        case LeaderSkillId: leaderSkillId = MasterJsonReader::intOrZero(value); break;
        case CombinationSkillId: combinationSkillId = MasterJsonReader::intOrZero(value); break;
        case Evolve: kind.evolve = MasterJsonReader::intOrZero(value); break;
        case EvolutionTreeId: kind.evolutionTreeId = MasterJsonReader::intOrZero(value); break;
        case Name: kind.name = MasterJsonReader::sharedText(value); break;
        case TypeWord: kind.type = typeFromString(MasterJsonReader::view(value)); break;
        case ElementWord: kind.element = elementFromString(MasterJsonReader::view(value)); break;
        case SizeWord: kind.size = sizeFromString(MasterJsonReader::view(value)); break;
        case Roulettes: kind.roulettes = readRoulettes(value, copied.actions); break;
        case EvolveMaterials: readEvolveMaterials(value, kind); break;
        }
    });
    kind.skill = copied.skills.copy(skillId);
    kind.leaderSkill = copied.leaderSkills.copy(leaderSkillId);
    kind.combinationSkill = copied.combinationSkills.copy(combinationSkillId);
    return kind;
}

}  // namespace

std::map<int, KivMasterData> KivMasterDataManager::masters;

void KivMasterDataManager::init(const rapidjson::Document& document) {
    const CopiedRecords copied;
    replaceRecordTable<TableKey::RecordId>(masters, document, "kivs",
                                           [&copied](const rapidjson::Value& record) { return readKind(record, copied); });
}

std::vector<Roulette> KivMasterDataManager::roulettesFromJson(const rapidjson::Value& roulettes) {
    return readRoulettes(roulettes, IdLookup<Action>(ActionMasterDataManager::masters));
}

}  // namespace kiv
