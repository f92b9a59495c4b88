#include "Classes/SkillMasterDataManager.h"

#include <rapidjson/document.h>

#include "Classes/MasterJsonReader.h"

namespace kiv {

std::map<int, Skill> SkillMasterDataManager::masters;

void SkillMasterDataManager::init(const rapidjson::Document& document) {
    masters.clear();
    const rapidjson::Value* table = MasterJsonReader::member(document, "skills");
    if (table == nullptr || !table->IsObject()) return;
    for (const auto& entry : table->GetObject()) {
        const rapidjson::Value& record = entry.value;
        if (!record.IsObject()) continue;
        Skill skill;
        skill.id = MasterJsonReader::intOrZero(record, "id");
        skill.name = MasterJsonReader::text(record, "name");
        skill.description = MasterJsonReader::text(record, "description");
        skill.icon = MasterJsonReader::intOrZero(record, "icon");
        skill.cooldown = MasterJsonReader::intOrZero(record, "cooldown");
        skill.lvMax = MasterJsonReader::intOrZero(record, "lv_max");
        skill.subicon = MasterJsonReader::intOrZero(record, "subicon");
        skill.rank = MasterJsonReader::intOrZero(record, "rank");
        masters[MasterJsonReader::idFromName(entry.name)] = std::move(skill);
    }
}

}  // namespace kiv
