#pragma once

#include "Classes/Battle/BattleStatusIconHolder.h"
#include "engine/layout/NodeLoader.h"

// Makes the BattleStatusIconHolder nodes of layouts.
class BattleStatusIconHolderLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleStatusIconHolderLoader* loader();

    BattleStatusIconHolder* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
