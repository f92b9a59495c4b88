#pragma once

#include "Classes/Ranking/RankingCellNode.h"
#include "engine/layout/NodeLoader.h"

// Makes the RankingCellNode nodes of layouts and applies the node properties to them.
class RankingCellNodeLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static RankingCellNodeLoader* loader();

    RankingCellNode* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
