#pragma once

#include <functional>
#include <string>

#include "Classes/PopupLayer.h"

// The host's confirmation (layout "DungeonCCB/PartyRoomPopupLayer") before starting with guests
// who are not ready: the centre button reports 0, the close button or a touch outside the panel
// reports 1. Its text lies in its layout; its title bar is hidden. Main thread only.
class PartyRoomPopupLayer : public PopupLayer {
public:
    static constexpr int kCloseButton = 1;

    static PartyRoomPopupLayer* create();

    void onCloseButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void closeByOutsideTouch() override;

    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    void setDelegate(PopupLayerDelegate* popupDelegate) { delegate = popupDelegate; }
};
