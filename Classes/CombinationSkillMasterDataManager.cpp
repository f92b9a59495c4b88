/*
 * Fills one static table of combination skills from parsed JSON and answers lookups by id. A fixed
 * field list pairs JSON keys with struct members, and init hands the reader built on it to the
 * table loader. Lookups before init find an empty table.
 */
#include "Classes/CombinationSkillMasterDataManager.h"

#include <rapidjson/document.h>

#include "Classes/MasterRecordReader.h"
#include "Classes/MasterTableReader.h"

namespace kiv {

namespace {

const MasterRecordReader<CombinationSkill> kCombinationSkillFields{
    {"id", &CombinationSkill::id},     {"icon", &CombinationSkill::icon},
    {"subicon", &CombinationSkill::subicon}, {"rank", &CombinationSkill::rank},
    {"name", &CombinationSkill::name}, {"description", &CombinationSkill::description},
};

void readCombinationSkill(const rapidjson::Value& record, CombinationSkill& into) { into = kCombinationSkillFields.read(record); }

}  // namespace

std::map<int, CombinationSkill> CombinationSkillMasterDataManager::masters;

void CombinationSkillMasterDataManager::init(const rapidjson::Document& document) {
    replaceRecordTable<TableKey::RecordId>(masters, document, "combination_skills", readCombinationSkill);
}

CombinationSkill CombinationSkillMasterDataManager::master(int id) {
    // Uses find and not operator[], which would insert a blank record for each unknown id.
    const auto found = masters.find(id);
    return found == masters.end() ? CombinationSkill() : found->second;
}

}  // namespace kiv
