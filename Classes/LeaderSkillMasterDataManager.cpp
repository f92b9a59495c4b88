#include "Classes/LeaderSkillMasterDataManager.h"

#include <rapidjson/document.h>

#include "Classes/JsonFieldSet.h"
#include "Classes/MasterJsonReader.h"
#include "Classes/MasterTableReader.h"

namespace kiv {

namespace {

enum Field { Id, Name, Description };

LeaderSkill readLeaderSkill(const rapidjson::Value& record) {
    static const JsonFieldSet kFields{"id", "name", "description"};
    LeaderSkill skill;
    kFields.forEachField(record, [&skill](int field, const rapidjson::Value& value) {
        switch (field) {
        case Id: skill.id = MasterJsonReader::intOrZero(value); break;
        case Name: skill.name = MasterJsonReader::sharedText(value); break;
        case Description: skill.description = MasterJsonReader::sharedText(value); break;
        }
    });
    return skill;
}

}  // namespace

std::map<int, LeaderSkill> LeaderSkillMasterDataManager::masters;

void LeaderSkillMasterDataManager::init(const rapidjson::Document& document) {
    replaceRecordTable<TableKey::RecordId>(masters, document, "leader_skills", readLeaderSkill);
}

LeaderSkill LeaderSkillMasterDataManager::master(int id) {
    const auto found = masters.find(id);
    return found == masters.end() ? LeaderSkill() : found->second;
}

}  // namespace kiv
