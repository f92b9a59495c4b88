/*
 * Fills the static skill table from the "skills" part of a JSON document, using a field list that
 * ties each JSON key to a Skill member.
 */
#include "Classes/SkillMasterDataManager.h"

#include <rapidjson/document.h>

#include "Classes/MasterRecordReader.h"
#include "Classes/MasterTableReader.h"

namespace kiv {

namespace {

const MasterRecordReader<Skill> kSkillFields{
    {"id", &Skill::id},         {"name", &Skill::name},       {"description", &Skill::description},
    {"icon", &Skill::icon},     {"cooldown", &Skill::cooldown}, {"lv_max", &Skill::lvMax},
    {"subicon", &Skill::subicon}, {"rank", &Skill::rank},
};

// Assigns a whole new Skill, so no field of an earlier record survives in the target.
void readSkill(const rapidjson::Value& record, Skill& into) { into = kSkillFields.read(record); }

}  // namespace

std::map<int, Skill> SkillMasterDataManager::masters;

void SkillMasterDataManager::init(const rapidjson::Document& document) {
    replaceRecordTable<TableKey::MemberName>(masters, document, "skills", readSkill);
}

}  // namespace kiv
