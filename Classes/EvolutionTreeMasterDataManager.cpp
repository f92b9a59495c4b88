#include "Classes/EvolutionTreeMasterDataManager.h"

#include <rapidjson/document.h>

#include "Classes/MasterJsonReader.h"
#include "Classes/MasterTableReader.h"

namespace kiv {

std::map<int, EvolutionTree> EvolutionTreeMasterDataManager::masters;

void EvolutionTreeMasterDataManager::init(const rapidjson::Document& document) {
    std::map<int, EvolutionTree> table;
    const rapidjson::Value* trees = MasterJsonReader::member(document, "evolution_tree");
    if (trees != nullptr && trees->IsObject()) {
        for (const auto& entry : trees->GetObject()) {
            if (!entry.value.IsArray()) continue;
            EvolutionTree tree;
            tree.id = MasterJsonReader::idFromName(entry.name);
            tree.kivIds.reserve(entry.value.Size());
            for (const rapidjson::Value& kivId : entry.value.GetArray()) {
                tree.kivIds.push_back(MasterJsonReader::intOrZero(kivId));
            }
            const int id = tree.id;
            putInKeyOrder(table, id, std::move(tree));
        }
    }
    masters = std::move(table);
}

}  // namespace kiv
