#pragma once

class DungeonLevelUpInfoLayer;

// Hears that the player closed the level-up popup.
class DungeonLevelUpInfoLayerDelegate {
public:
    virtual ~DungeonLevelUpInfoLayerDelegate() = default;
    virtual void onOkPushed(DungeonLevelUpInfoLayer* popup) = 0;
};
