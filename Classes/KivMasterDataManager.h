#pragma once

#include <rapidjson/fwd.h>

#include <memory>

#include "Classes/KivMasterData.h"
#include "Classes/KivMasterTable.h"

namespace kiv {

// The unit-kind table ("kivs"), keyed by each record's id. Loading copies skill, leader skill,
// combination skill and action records into the kinds, so those tables load first. Each load
// makes a new immutable record per kind; units share the records they were made from.
class KivMasterDataManager {
public:
    static KivMasterTable masters;

    static void init(const rapidjson::Document& document);
    // A copy of the kind's record; the empty record (element none, size S, rarity 0) for an id
    // the table lacks.
    static KivMasterData recordOf(int masterId);
    // The kind's shared record; one shared empty record for every id the table lacks.
    static const std::shared_ptr<const KivMasterData>& sharedRecordOf(int masterId);

    // One roulette per element of the array; each cell a copy of its action's record, the empty
    // record when the cell is missing, its id is not an integer or names no action.
    static RecordList<Roulette> roulettesFromJson(const rapidjson::Value& roulettes);
};

}  // namespace kiv
