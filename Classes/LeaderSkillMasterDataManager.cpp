#include "Classes/LeaderSkillMasterDataManager.h"

#include <rapidjson/document.h>

#include "Classes/MasterJsonReader.h"

namespace kiv {

std::map<int, LeaderSkill> LeaderSkillMasterDataManager::masters;

void LeaderSkillMasterDataManager::init(const rapidjson::Document& document) {
    masters.clear();
    const rapidjson::Value* table = MasterJsonReader::member(document, "leader_skills");
    if (table == nullptr || !table->IsObject()) return;
    for (const auto& entry : table->GetObject()) {
        const rapidjson::Value& record = entry.value;
        if (!record.IsObject()) continue;
        LeaderSkill skill;
        skill.id = MasterJsonReader::intOrZero(record, "id");
        skill.name = MasterJsonReader::text(record, "name");
        skill.description = MasterJsonReader::text(record, "description");
        masters[skill.id] = std::move(skill);
    }
}

LeaderSkill LeaderSkillMasterDataManager::master(int id) {
    const auto found = masters.find(id);
    return found == masters.end() ? LeaderSkill() : found->second;
}

}  // namespace kiv
