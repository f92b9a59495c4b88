#include "Classes/EvolutionTreeMasterDataManager.h"

#include <rapidjson/document.h>

#include "Classes/MasterJsonReader.h"

namespace kiv {

std::map<int, EvolutionTree> EvolutionTreeMasterDataManager::masters;

void EvolutionTreeMasterDataManager::init(const rapidjson::Document& document) {
    masters.clear();
    const rapidjson::Value* table = MasterJsonReader::member(document, "evolution_tree");
    if (table == nullptr || !table->IsObject()) return;
    for (const auto& entry : table->GetObject()) {
        if (!entry.value.IsArray()) continue;
        EvolutionTree tree;
        tree.id = MasterJsonReader::idFromName(entry.name);
        tree.kivIds.reserve(entry.value.Size());
        for (const rapidjson::Value& kivId : entry.value.GetArray()) {
            tree.kivIds.push_back(MasterJsonReader::intOrZero(kivId));
        }
        masters[tree.id] = std::move(tree);
    }
}

}  // namespace kiv
