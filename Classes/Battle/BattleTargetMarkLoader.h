#pragma once

#include "Classes/Battle/BattleTargetMark.h"
#include "engine/layout/NodeLoader.h"

// Makes the BattleTargetMark nodes of layouts.
class BattleTargetMarkLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleTargetMarkLoader* loader();

    BattleTargetMark* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
