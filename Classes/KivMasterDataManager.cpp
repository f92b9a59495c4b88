#include "Classes/KivMasterDataManager.h"

#include <rapidjson/document.h>

#include <algorithm>

#include "Classes/ActionMasterDataManager.h"
#include "Classes/CombinationSkillMasterDataManager.h"
#include "Classes/IdLookup.h"
#include "Classes/LeaderSkillMasterDataManager.h"
#include "Classes/MasterJsonReader.h"
#include "Classes/MasterRecordReader.h"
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

// Six cells, each a copy of its action's record; the empty record for a cell that is missing,
// whose id is not an integer or names no action.
void readCells(Roulette& roulette, const rapidjson::Value& cells, const IdLookup<Action>& actions) {
    const rapidjson::SizeType count = cells.IsArray() ? std::min(cells.Size(), kRouletteCells) : 0;
    for (rapidjson::SizeType cell = 0; cell < count; ++cell) {
        const rapidjson::Value& actionId = cells[cell];
        roulette.actions.push_back(actionId.IsInt() ? actions.copy(actionId.GetInt()) : Action());
    }
}

const MasterRecordReader<Roulette, IdLookup<Action>> kRouletteFields{
    {"lv", &Roulette::lv},
    {"roulette", readCells},
};

Roulette readRoulette(const rapidjson::Value& element, const IdLookup<Action>& actions) {
    Roulette roulette;
    roulette.actions.reserve(kRouletteCells);
    kRouletteFields.read(element, roulette, actions);
    roulette.actions.resize(kRouletteCells);
    return roulette;
}

std::vector<Roulette> readRoulettes(const rapidjson::Value& roulettes, const IdLookup<Action>& actions) {
    std::vector<Roulette> result;
    if (!roulettes.IsArray()) return result;
    result.reserve(roulettes.Size());
    for (const rapidjson::Value& element : roulettes.GetArray()) result.push_back(readRoulette(element, actions));
    return result;
}

void readEvolveMaterials(KivMasterData& kind, const rapidjson::Value& materials, const CopiedRecords&) {
    if (!materials.IsArray()) return;
    const rapidjson::SizeType count =
        std::min<rapidjson::SizeType>(materials.Size(), KivMasterData::kEvolveMaterialSlots);
    for (rapidjson::SizeType slot = 0; slot < count; ++slot) {
        kind.evolveMaterials[slot] = MasterJsonReader::intOrZero(materials[slot]);
    }
}

// The ids of the copied records wait in the copies' own id fields until the pass is done.
const MasterRecordReader<KivMasterData, CopiedRecords> kKindFields{
    {"id", &KivMasterData::id},
    {"cost", &KivMasterData::cost},
    {"base_xp", &KivMasterData::baseXp},
    {"base_price", &KivMasterData::basePrice},
    {"rarity", &KivMasterData::rarity},
    {"xp_type", &KivMasterData::xpType},
    {"max_lv", &KivMasterData::maxLv},
    {"init_hp", &KivMasterData::initHp},
    {"max_hp", &KivMasterData::maxHp},
    {"init_atk", &KivMasterData::initAtk},
    {"max_atk", &KivMasterData::maxAtk},
    {"init_int", &KivMasterData::initInt},
    {"max_int", &KivMasterData::maxInt},
    {"max_action_lv", &KivMasterData::maxActionLv},
    {"bonus_action_xp", &KivMasterData::bonusActionXp},
    {"skill_lv_up", &KivMasterData::skillLvUp},
    {"skill_lv_up_depend_on_element", &KivMasterData::skillLvUpDependOnElement},
    {"evolve", &KivMasterData::evolve},
    {"evolution_tree_id", &KivMasterData::evolutionTreeId},
    {"name", &KivMasterData::name},
    {"skill_id", [](KivMasterData& kind, const rapidjson::Value& value,
                    const CopiedRecords&) { kind.skill.id = MasterJsonReader::intOrZero(value); }},
    {"leader_skill_id", [](KivMasterData& kind, const rapidjson::Value& value,
                           const CopiedRecords&) { kind.leaderSkill.id = MasterJsonReader::intOrZero(value); }},
    {"combination_skill_id",
     [](KivMasterData& kind, const rapidjson::Value& value, const CopiedRecords&) {
         kind.combinationSkill.id = MasterJsonReader::intOrZero(value);
     }},
    {"type", [](KivMasterData& kind, const rapidjson::Value& value,
                const CopiedRecords&) { kind.type = typeFromString(MasterJsonReader::view(value)); }},
    {"element", [](KivMasterData& kind, const rapidjson::Value& value,
                   const CopiedRecords&) { kind.element = elementFromString(MasterJsonReader::view(value)); }},
    {"size", [](KivMasterData& kind, const rapidjson::Value& value,
                const CopiedRecords&) { kind.size = sizeFromString(MasterJsonReader::view(value)); }},
    {"roulettes", [](KivMasterData& kind, const rapidjson::Value& value,
                     const CopiedRecords& copied) { kind.roulettes = readRoulettes(value, copied.actions); }},
    {"evolve_materials", readEvolveMaterials},
};

KivMasterData readKind(const rapidjson::Value& record, const CopiedRecords& copied) {
    KivMasterData kind;
    // An absent "type", "element" or "size" reads as the empty word.
    kind.type = typeFromString("");
    kind.element = elementFromString("");
    kind.size = sizeFromString("");
    kKindFields.read(record, kind, copied);
    kind.skill = copied.skills.copy(kind.skill.id);
    kind.leaderSkill = copied.leaderSkills.copy(kind.leaderSkill.id);
    kind.combinationSkill = copied.combinationSkills.copy(kind.combinationSkill.id);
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
