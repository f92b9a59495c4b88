/*
 * Turns the "evolution_tree" object into a table of trees by id, skipping members whose value is
 * not an array.
 */
#include "Classes/EvolutionTreeMasterDataManager.h"

#include <rapidjson/document.h>

#include "Classes/MasterJsonReader.h"
#include "Classes/TableRebuild.h"

namespace kiv {

std::map<int, EvolutionTree> EvolutionTreeMasterDataManager::masters;

void EvolutionTreeMasterDataManager::init(const rapidjson::Document& document) {
    // Made before the checks below, so the rebuild applies even when the section is absent or not
    // an object.
    TableRebuild<EvolutionTree> rebuild(masters);
    const rapidjson::Value* trees = MasterJsonReader::member(document, "evolution_tree");
    if (trees == nullptr || !trees->IsObject()) return;
    for (const auto& entry : trees->GetObject()) {
        if (!entry.value.IsArray()) continue;
        const int id = MasterJsonReader::idFromName(entry.name);
        EvolutionTree& tree = rebuild.recordFor(id);
        tree.id = id;
        // Should two names give one id and share a record, the later list replaces the earlier
        // one.
        tree.kivIds.clear();
        tree.kivIds.reserve(entry.value.Size());
        for (const rapidjson::Value& kivId : entry.value.GetArray()) {
            tree.kivIds.push_back(MasterJsonReader::intOrZero(kivId));
        }
    }
}

}  // namespace kiv
