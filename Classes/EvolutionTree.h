#pragma once

#include <vector>

namespace kiv {

// Every kind that belongs to one evolution tree.
struct EvolutionTree {
    int id = 0;
    std::vector<int> kivIds;
};

}  // namespace kiv
