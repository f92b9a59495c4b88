#include "Classes/CombinationSkillMasterDataManager.h"

#include <rapidjson/document.h>

#include "Classes/JsonFieldSet.h"
#include "Classes/MasterJsonReader.h"
#include "Classes/MasterTableReader.h"

namespace kiv {

namespace {

enum Field { Id, Icon, Subicon, Rank, Name, Description };

CombinationSkill readCombinationSkill(const rapidjson::Value& record) {
    static const JsonFieldSet kFields{"id", "icon", "subicon", "rank", "name", "description"};
    CombinationSkill skill;
    kFields.forEachField(record, [&skill](int field, const rapidjson::Value& value) {
        switch (field) {
        case Id: skill.id = MasterJsonReader::intOrZero(value); break;
        case Icon: skill.icon = MasterJsonReader::intOrZero(value); break;
        case Subicon: skill.subicon = MasterJsonReader::intOrZero(value); break;
        case Rank: skill.rank = MasterJsonReader::intOrZero(value); break;
        case Name: skill.name = MasterJsonReader::sharedText(value); break;
        case Description: skill.description = MasterJsonReader::sharedText(value); break;
        }
    });
    return skill;
}

}  // namespace

std::map<int, CombinationSkill> CombinationSkillMasterDataManager::masters;

void CombinationSkillMasterDataManager::init(const rapidjson::Document& document) {
    replaceRecordTable<TableKey::RecordId>(masters, document, "combination_skills", readCombinationSkill);
}

CombinationSkill CombinationSkillMasterDataManager::master(int id) {
    const auto found = masters.find(id);
    return found == masters.end() ? CombinationSkill() : found->second;
}

}  // namespace kiv
