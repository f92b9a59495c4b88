#include "Classes/SkillMasterDataManager.h"

#include <rapidjson/document.h>

#include "Classes/JsonFieldSet.h"
#include "Classes/MasterJsonReader.h"
#include "Classes/MasterTableReader.h"

namespace kiv {

namespace {

enum Field { Id, Name, Description, Icon, Cooldown, LvMax, Subicon, Rank };

Skill readSkill(const rapidjson::Value& record) {
    static const JsonFieldSet kFields{"id", "name", "description", "icon", "cooldown", "lv_max", "subicon", "rank"};
    Skill skill;
    kFields.forEachField(record, [&skill](int field, const rapidjson::Value& value) {
        switch (field) {
        case Id: skill.id = MasterJsonReader::intOrZero(value); break;
        case Name: skill.name = MasterJsonReader::sharedText(value); break;
        case Description: skill.description = MasterJsonReader::sharedText(value); break;
        case Icon: skill.icon = MasterJsonReader::intOrZero(value); break;
        case Cooldown: skill.cooldown = MasterJsonReader::intOrZero(value); break;
        case LvMax: skill.lvMax = MasterJsonReader::intOrZero(value); break;
        case Subicon: skill.subicon = MasterJsonReader::intOrZero(value); break;
        case Rank: skill.rank = MasterJsonReader::intOrZero(value); break;
        }
    });
    return skill;
}

}  // namespace

std::map<int, Skill> SkillMasterDataManager::masters;

void SkillMasterDataManager::init(const rapidjson::Document& document) {
    replaceRecordTable<TableKey::MemberName>(masters, document, "skills", readSkill);
}

}  // namespace kiv
