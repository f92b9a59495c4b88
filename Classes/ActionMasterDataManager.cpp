#include "Classes/ActionMasterDataManager.h"

#include <rapidjson/document.h>

#include "Classes/JsonFieldSet.h"
#include "Classes/MasterJsonReader.h"
#include "Classes/MasterTableReader.h"

namespace kiv {

namespace {

enum Field { Name, Description, Icon, Subicon, Rank };

Action readAction(const rapidjson::Value& record) {
    static const JsonFieldSet kFields{"name", "description", "icon", "subicon", "rank"};
    Action action;
    kFields.forEachField(record, [&action](int field, const rapidjson::Value& value) {
        switch (field) {
        case Name: action.name = MasterJsonReader::sharedText(value); break;
        case Description: action.description = MasterJsonReader::sharedText(value); break;
        case Icon: action.icon = MasterJsonReader::intOrZero(value); break;
        case Subicon: action.subicon = MasterJsonReader::intOrZero(value); break;
        case Rank: action.rank = MasterJsonReader::intOrZero(value); break;
        }
    });
    return action;
}

}  // namespace

std::map<int, Action> ActionMasterDataManager::masters;

void ActionMasterDataManager::init(const rapidjson::Document& document) {
    replaceRecordTable<TableKey::MemberName>(masters, document, "actions", readAction);
}

}  // namespace kiv
