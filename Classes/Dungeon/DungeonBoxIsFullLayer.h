#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class Label;
}

class MainMenuLayer;

// The full-box notice (layout "DungeonCCB/DungeonBoxIsFullLayer"), shown instead of an adventure
// screen while the box holds more units than its capacity: how many units are over, and the three
// ways to make room (box expansion in the shop, power-up, sale). Main thread only.
class DungeonBoxIsFullLayer : public QVLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/Dungeon/DungeonBoxIsFullLayer";

    static DungeonBoxIsFullLayer* create();

    DungeonBoxIsFullLayer();

    void onExpandPushed(engine::Ref* sender, engine::Control::EventType event);
    void onFusionPushed(engine::Ref* sender, engine::Control::EventType event);
    void onDisposePushed(engine::Ref* sender, engine::Control::EventType event);

    void transitionToExpand();
    void transitionToFusion();
    void transitionToDispose();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    // The no sound, the outro, then the move.
    void leaveWith(engine::SEL_CallFunc move);

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::Label* overNumberLabel_ = nullptr;
};
