#include "Classes/KivMasterDataManager.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <memory>

#include "Classes/ActionMasterDataManager.h"
#include "Classes/CombinationSkillMasterDataManager.h"
#include "Classes/IdLookup.h"
#include "Classes/LeaderSkillMasterDataManager.h"
#include "Classes/MasterJsonReader.h"
#include "Classes/MasterRecordReader.h"
#include "Classes/MasterTableReader.h"
#include "Classes/SkillMasterDataManager.h"
#include "engine/base/ValuePoolAllocator.h"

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

// Fills the roulette anew, keeping the storage of its cells.
void readRoulette(const rapidjson::Value& element, Roulette& roulette, const IdLookup<Action>& actions) {
    roulette.lv = 0;
    roulette.actions.clear();
    roulette.actions.reserve(kRouletteCells);
    kRouletteFields.read(element, roulette, actions);
    roulette.actions.resize(kRouletteCells);
}

// One roulette per element of the array, in order, written over the roulettes already there.
void readRoulettes(const rapidjson::Value& elements, RecordList<Roulette>& roulettes, const IdLookup<Action>& actions) {
    if (!elements.IsArray()) {
        roulettes.clear();
        return;
    }
    roulettes.resize(elements.Size());
    for (rapidjson::SizeType index = 0; index < elements.Size(); ++index) {
        readRoulette(elements[index], roulettes[index], actions);
    }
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
    {"roulettes",
     [](KivMasterData& kind, const rapidjson::Value& value, const CopiedRecords& copied) {
         readRoulettes(value, kind.roulettes, copied.actions);
     }},
    {"evolve_materials", readEvolveMaterials},
};

// A new record of the kind, every field written. A load makes thousands and drops as many of the
// load before, so they come from the small-block pool, as their lists do.
std::shared_ptr<const KivMasterData> readKind(const rapidjson::Value& record, const CopiedRecords& copied) {
    auto kind = std::allocate_shared<KivMasterData>(engine::ValuePoolAllocator<KivMasterData>());
    // An absent "type", "element" or "size" reads as the empty word.
    kind->type = typeFromString("");
    kind->element = elementFromString("");
    kind->size = sizeFromString("");
    kKindFields.read(record, *kind, copied);
    kind->skill = copied.skills.copy(kind->skill.id);
    kind->leaderSkill = copied.leaderSkills.copy(kind->leaderSkill.id);
    kind->combinationSkill = copied.combinationSkills.copy(kind->combinationSkill.id);
    return kind;
}

}  // namespace

KivMasterData KivMasterDataManager::recordOf(int masterId) { return *sharedRecordOf(masterId); }

const std::shared_ptr<const KivMasterData>& KivMasterDataManager::sharedRecordOf(int masterId) {
    static const std::shared_ptr<const KivMasterData> empty = std::make_shared<const KivMasterData>();
    const KivMasterTable::Record* record = masters.findShared(masterId);
    return record == nullptr ? empty : *record;
}

KivMasterTable KivMasterDataManager::masters;

void KivMasterDataManager::init(const rapidjson::Document& document) {
    const CopiedRecords copied;
    replaceRecordTable<TableKey::RecordId>(
        masters, document, "kivs",
        [&copied](const rapidjson::Value& record, KivMasterTable::Record& kind) { kind = readKind(record, copied); });
}

RecordList<Roulette> KivMasterDataManager::roulettesFromJson(const rapidjson::Value& roulettes) {
    RecordList<Roulette> result;
    readRoulettes(roulettes, result, IdLookup<Action>(ActionMasterDataManager::masters));
    return result;
}

}  // namespace kiv
