#pragma once

#include "Classes/Ranking/RankingTableView.h"
#include "engine/layout/ScrollViewLoader.h"

// Makes the RankingTableView nodes of layouts and applies the node properties to them.
class RankingTableViewLoader : public engine::ScrollViewLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static RankingTableViewLoader* loader();

    RankingTableView* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
