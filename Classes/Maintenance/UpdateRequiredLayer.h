#pragma once

#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"

// The update-required notice (layout "OpeningCCB/UpdateRequiredLayer"), shown when the server no
// longer accepts this version of the client: a popup whose button opens the store page and then
// returns to the title. Main thread only.
class UpdateRequiredLayer : public QVLayer, public PopupLayerDelegate {
public:
    static constexpr const char* kTitle = "新しいバージョンがあります";
    static constexpr const char* kBody = "AppStoreでアップデートを行ってください";

    static UpdateRequiredLayer* create();

    // Shows the popup.
    void onEnter() override;
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;

    // It binds no members.
    void onNodeLoaded(engine::Node* /*node*/, engine::NodeLoader* /*loader*/) override {}
};
