#pragma once

#include <string>

#include "Classes/QVLayer.h"

// The notice that only the guild's leader answers applications (layout
// "TeamCCB/TeamLeaderOnlyPopup"), added over the guild home. It takes every touch while shown;
// its close button plays its outro and removes it. Main thread only.
class TeamLeaderOnlyPopupLayer : public QVLayer {
public:
    static TeamLeaderOnlyPopupLayer* create();

    void onEnter() override;
    void onExit() override;

    void onClosePushed(engine::Ref* sender, engine::Control::EventType event);
    void closePopup();

    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
};
