#pragma once

#include "Classes/DungeonStage.h"
#include "engine/core/Layer.h"

// The return-to-battle screen (layout "DungeonCCB/DungeonReconnectLayer"): offered when the game
// server reports a battle still under way. It holds the stage of that battle, whose battle server
// the caller has filled in.
class DungeonReconnectLayer : public engine::Layer {
public:
    static DungeonReconnectLayer* create();
    // Reads the layout and gives the screen a copy of the stage; null when the layout does not
    // yield a DungeonReconnectLayer.
    static DungeonReconnectLayer* createReconnectLayer(const Dungeon::Stage& stage);

    void setStage(const Dungeon::Stage& stage) { stage_ = stage; }
    const Dungeon::Stage& getStage() const { return stage_; }

private:
    Dungeon::Stage stage_;
};
