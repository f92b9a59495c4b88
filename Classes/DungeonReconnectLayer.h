#pragma once

#include "Classes/DungeonStage.h"
#include "Classes/PopupLayerDelegate.h"
#include "engine/core/Layer.h"
#include "engine/layout/NodeLoadedListener.h"

class PopupLayer;

// The return-to-battle screen (layout "DungeonCCB/DungeonReconnectLayer"): offered when the game
// server reports a battle still under way. It holds the stage of that battle, whose battle server
// the caller has filled in, tells the player in a popup that the battle will be resumed, and on
// the popup's button opens the battle screen to reconnect to it. It has no way back.
// Main thread only.
class DungeonReconnectLayer : public engine::Layer, public engine::NodeLoadedListener, public PopupLayerDelegate {
public:
    static constexpr const char* kMessage = "戦闘中のバトルに復帰します";
    static constexpr int kPopupZOrder = 10000;
    static constexpr int kIndicatorZOrder = 2147483647;
    static constexpr float kBattleFadeSeconds = 0.3f;

    static DungeonReconnectLayer* create();
    // Reads the layout and gives the screen a copy of the stage; null when the layout does not
    // yield a DungeonReconnectLayer.
    static DungeonReconnectLayer* createReconnectLayer(const Dungeon::Stage& stage);

    void setStage(const Dungeon::Stage& stage) { stage_ = stage; }
    Dungeon::Stage getStage() const { return stage_; }
    PopupLayer* getPopup() const { return popup_; }

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;

private:
    Dungeon::Stage stage_;
    PopupLayer* popup_ = nullptr;  // a child until it closes
};
