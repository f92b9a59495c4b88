#pragma once

#include "Classes/Raid/RaidBattleCell.h"
#include "engine/layout/NodeLoader.h"

// Makes the RaidBattleCell roots of layouts and applies the node properties to them.
class RaidBattleCellLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static RaidBattleCellLoader* loader();

    RaidBattleCell* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
