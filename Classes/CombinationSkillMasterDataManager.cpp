#include "Classes/CombinationSkillMasterDataManager.h"

#include <rapidjson/document.h>

#include "Classes/MasterJsonReader.h"

namespace kiv {

std::map<int, CombinationSkill> CombinationSkillMasterDataManager::masters;

void CombinationSkillMasterDataManager::init(const rapidjson::Document& document) {
    masters.clear();
    const rapidjson::Value* table = MasterJsonReader::member(document, "combination_skills");
    if (table == nullptr || !table->IsObject()) return;
    for (const auto& entry : table->GetObject()) {
        const rapidjson::Value& record = entry.value;
        if (!record.IsObject()) continue;
        CombinationSkill skill;
        skill.id = MasterJsonReader::intOrZero(record, "id");
        skill.icon = MasterJsonReader::intOrZero(record, "icon");
        skill.subicon = MasterJsonReader::intOrZero(record, "subicon");
        skill.rank = MasterJsonReader::intOrZero(record, "rank");
        skill.name = MasterJsonReader::text(record, "name");
        skill.description = MasterJsonReader::text(record, "description");
        masters[skill.id] = std::move(skill);
    }
}

CombinationSkill CombinationSkillMasterDataManager::master(int id) {
    const auto found = masters.find(id);
    return found == masters.end() ? CombinationSkill() : found->second;
}

}  // namespace kiv
