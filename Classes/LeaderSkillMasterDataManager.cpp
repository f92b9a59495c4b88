/*
 * Turns the "leader_skills" records of the document into the static map that master() reads, so
 * lookups find nothing until init() has run.
 */
#include "Classes/LeaderSkillMasterDataManager.h"

#include <rapidjson/document.h>

#include "Classes/MasterRecordReader.h"
#include "Classes/MasterTableReader.h"

namespace kiv {

namespace {

// Pairs each JSON key with the field it fills; a new field of LeaderSkill stays at its default
// until it has a row here.
const MasterRecordReader<LeaderSkill> kLeaderSkillFields{
    {"id", &LeaderSkill::id},
    {"name", &LeaderSkill::name},
    {"description", &LeaderSkill::description},
};

// Assigns the whole record, so no value that `into` held before survives.
void readLeaderSkill(const rapidjson::Value& record, LeaderSkill& into) { into = kLeaderSkillFields.read(record); }

}  // namespace

std::map<int, LeaderSkill> LeaderSkillMasterDataManager::masters;

void LeaderSkillMasterDataManager::init(const rapidjson::Document& document) {
    replaceRecordTable<TableKey::RecordId>(masters, document, "leader_skills", readLeaderSkill);
}

LeaderSkill LeaderSkillMasterDataManager::master(int id) {
    // find() rather than operator[], which would insert an empty record for each unknown id asked
    // for.
    const auto found = masters.find(id);
    return found == masters.end() ? LeaderSkill() : found->second;
}

}  // namespace kiv
