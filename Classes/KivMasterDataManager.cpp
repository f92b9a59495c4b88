#include "Classes/KivMasterDataManager.h"

#include <rapidjson/document.h>

#include <algorithm>

#include "Classes/ActionMasterDataManager.h"
#include "Classes/CombinationSkillMasterDataManager.h"
#include "Classes/LeaderSkillMasterDataManager.h"
#include "Classes/MasterJsonReader.h"
#include "Classes/SkillMasterDataManager.h"

namespace kiv {

namespace {

constexpr rapidjson::SizeType kRouletteCells = 6;

Action actionForCell(const rapidjson::Value* cells, rapidjson::SizeType cell) {
    if (cells == nullptr || !cells->IsArray() || cell >= cells->Size()) return Action();
    const rapidjson::Value& actionId = (*cells)[cell];
    if (!actionId.IsInt()) return Action();
    const auto found = ActionMasterDataManager::masters.find(actionId.GetInt());
    return found == ActionMasterDataManager::masters.end() ? Action() : found->second;
}

Skill skillCopy(int skillId) {
    const auto found = SkillMasterDataManager::masters.find(skillId);
    return found == SkillMasterDataManager::masters.end() ? Skill() : found->second;
}

void readNumbers(const rapidjson::Value& record, KivMasterData& kind) {
    kind.id = MasterJsonReader::intOrZero(record, "id");
    kind.cost = MasterJsonReader::intOrZero(record, "cost");
    kind.baseXp = MasterJsonReader::intOrZero(record, "base_xp");
    kind.basePrice = MasterJsonReader::intOrZero(record, "base_price");
    kind.rarity = MasterJsonReader::intOrZero(record, "rarity");
    kind.xpType = MasterJsonReader::intOrZero(record, "xp_type");
    kind.maxLv = MasterJsonReader::intOrZero(record, "max_lv");
    kind.initHp = MasterJsonReader::intOrZero(record, "init_hp");
    kind.maxHp = MasterJsonReader::intOrZero(record, "max_hp");
    kind.initAtk = MasterJsonReader::intOrZero(record, "init_atk");
    kind.maxAtk = MasterJsonReader::intOrZero(record, "max_atk");
    kind.initInt = MasterJsonReader::intOrZero(record, "init_int");
    kind.maxInt = MasterJsonReader::intOrZero(record, "max_int");
    kind.maxActionLv = MasterJsonReader::intOrZero(record, "max_action_lv");
    kind.bonusActionXp = MasterJsonReader::intOrZero(record, "bonus_action_xp");
    kind.skillLvUp = MasterJsonReader::intOrZero(record, "skill_lv_up");
    kind.skillLvUpDependOnElement = MasterJsonReader::intOrZero(record, "skill_lv_up_depend_on_element");
    kind.evolve = MasterJsonReader::intOrZero(record, "evolve");
    kind.evolutionTreeId = MasterJsonReader::intOrZero(record, "evolution_tree_id");
}

void readTexts(const rapidjson::Value& record, KivMasterData& kind) {
    kind.name = MasterJsonReader::text(record, "name");
    kind.type = typeFromString(MasterJsonReader::text(record, "type"));
    kind.element = elementFromString(MasterJsonReader::text(record, "element"));
    kind.size = sizeFromString(MasterJsonReader::text(record, "size"));
}

void readSkills(const rapidjson::Value& record, KivMasterData& kind) {
    kind.skill = skillCopy(MasterJsonReader::intOrZero(record, "skill_id"));
    kind.leaderSkill = LeaderSkillMasterDataManager::master(MasterJsonReader::intOrZero(record, "leader_skill_id"));
    kind.combinationSkill =
        CombinationSkillMasterDataManager::master(MasterJsonReader::intOrZero(record, "combination_skill_id"));
}

void readEvolveMaterials(const rapidjson::Value& record, KivMasterData& kind) {
    kind.evolveMaterials.fill(0);
    const rapidjson::Value* materials = MasterJsonReader::member(record, "evolve_materials");
    if (materials == nullptr || !materials->IsArray()) return;
    const rapidjson::SizeType count =
        std::min<rapidjson::SizeType>(materials->Size(), KivMasterData::kEvolveMaterialSlots);
    for (rapidjson::SizeType slot = 0; slot < count; ++slot) {
        kind.evolveMaterials[slot] = MasterJsonReader::intOrZero((*materials)[slot]);
    }
}

}  // namespace

KivMasterData KivMasterDataManager::recordOf(int masterId) {
    const auto found = masters.find(masterId);
    return found == masters.end() ? KivMasterData() : found->second;
}

std::map<int, KivMasterData> KivMasterDataManager::masters;

void KivMasterDataManager::init(const rapidjson::Document& document) {
    masters.clear();
    const rapidjson::Value* table = MasterJsonReader::member(document, "kivs");
    if (table == nullptr || !table->IsObject()) return;
    for (const auto& entry : table->GetObject()) {
        const rapidjson::Value& record = entry.value;
        if (!record.IsObject()) continue;
        KivMasterData kind;
        readNumbers(record, kind);
        readTexts(record, kind);
        const rapidjson::Value* roulettes = MasterJsonReader::member(record, "roulettes");
        if (roulettes != nullptr) kind.roulettes = roulettesFromJson(*roulettes);
        readSkills(record, kind);
        readEvolveMaterials(record, kind);
        masters[kind.id] = std::move(kind);
    }
}

std::vector<Roulette> KivMasterDataManager::roulettesFromJson(const rapidjson::Value& roulettes) {
    std::vector<Roulette> result;
    if (!roulettes.IsArray()) return result;
    result.reserve(roulettes.Size());
    for (const rapidjson::Value& element : roulettes.GetArray()) {
        Roulette roulette;
        roulette.lv = MasterJsonReader::intOrZero(element, "lv");
        const rapidjson::Value* cells = MasterJsonReader::member(element, "roulette");
        roulette.actions.reserve(kRouletteCells);
        for (rapidjson::SizeType cell = 0; cell < kRouletteCells; ++cell) {
            roulette.actions.push_back(actionForCell(cells, cell));
        }
        result.push_back(std::move(roulette));
    }
    return result;
}

}  // namespace kiv
