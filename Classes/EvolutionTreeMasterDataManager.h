#pragma once

#include <rapidjson/fwd.h>

#include <map>

#include "Classes/EvolutionTree.h"

namespace kiv {

// The evolution trees ("evolution_tree"): each member name is a tree id, its value the kinds of the tree.
class EvolutionTreeMasterDataManager {
public:
    static std::map<int, EvolutionTree> masters;

    // Empties the table, then fills it from the version-check document.
    static void init(const rapidjson::Document& document);
};

}  // namespace kiv
