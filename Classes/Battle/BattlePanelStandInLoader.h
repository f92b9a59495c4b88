#pragma once

#include "Classes/Battle/BattlePanelStandIn.h"
#include "engine/layout/LayerLoader.h"

// Makes the stand-in panels of the battle layout's "BattlePlayerLayer" and "BattleFellowLayer".
class BattlePanelStandInLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattlePanelStandInLoader* loader();

    BattlePanelStandIn* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
