#pragma once

#include "Classes/Battle/BattleMonsterInfoPopup.h"
#include "engine/layout/NodeLoader.h"

// Makes the BattleMonsterInfoPopup nodes of layouts.
class BattleMonsterInfoPopupLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleMonsterInfoPopupLoader* loader();

    BattleMonsterInfoPopup* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
