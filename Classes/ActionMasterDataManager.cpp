/*
 * Fills the action table from the "actions" part of the document, turning each record into an
 * Action through one list of field names.
 */
#include "Classes/ActionMasterDataManager.h"

#include <rapidjson/document.h>

#include "Classes/MasterRecordReader.h"
#include "Classes/MasterTableReader.h"

namespace kiv {

namespace {

// Pairs each JSON member with the field it fills; a field added to Action stays at its default
// until it is listed here.
const MasterRecordReader<Action> kActionFields{
    {"name", &Action::name}, {"description", &Action::description}, {"icon", &Action::icon},
    {"subicon", &Action::subicon}, {"rank", &Action::rank},
};

void readAction(const rapidjson::Value& record, Action& into) { into = kActionFields.read(record); }

}  // namespace

std::map<int, Action> ActionMasterDataManager::masters;

void ActionMasterDataManager::init(const rapidjson::Document& document) {
    replaceRecordTable<TableKey::MemberName>(masters, document, "actions", readAction);
}

}  // namespace kiv
