#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"

namespace engine {
class AnimationManager;
class ControlButton;
class Label;
}  // namespace engine

namespace HomeApi {
class StaminaRecover;
}

class DungeonStaminaInfoLayerDelegate;

// The stamina refill prompt (layout "DungeonCCB/DungeonStaminaInfoLayer") that a stage entry opens
// over itself when the player's stamina is below the stage's cost. With enough rare stones its OK
// leads to a confirmation showing the balance before and after, whose OK sends /stamina/recover
// behind the activity indicator; the answer is told in a message popup, and that popup's button
// reports success or failure to the delegate. Without enough stones OK reports the way to the
// shop. Each cancel reports once its timeline has finished. While shown it swallows every touch
// meant for what lies below. The opener adds it at z order 10000 and removes it.
// Main thread only.
class DungeonStaminaInfoLayer : public QVLayer, public PopupLayerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Dungeon/DungeonStaminaInfoLayer";
    static constexpr const char* kConfirmIn = "ConfirmIn";
    static constexpr const char* kConfirmOut = "ConfirmOut";
    static constexpr int kRefillStones = 3;
    static constexpr const char* kResultTitle = "スタミナ回復";

    static DungeonStaminaInfoLayer* create();

    DungeonStaminaInfoLayer();
    ~DungeonStaminaInfoLayer() override;
    DungeonStaminaInfoLayer(const DungeonStaminaInfoLayer&) = delete;
    DungeonStaminaInfoLayer& operator=(const DungeonStaminaInfoLayer&) = delete;

    bool init() override;

    // Not owned.
    void setDelegate(DungeonStaminaInfoLayerDelegate* delegate) { delegate_ = delegate; }
    DungeonStaminaInfoLayerDelegate* getDelegate() const { return delegate_; }
    HomeApi::StaminaRecover* getRequest() const { return request_; }

    void onCancelPushed(engine::Ref* sender, engine::Control::EventType event);
    void onOKPushed(engine::Ref* sender, engine::Control::EventType event);
    void onConfirmCancelPushed(engine::Ref* sender, engine::Control::EventType event);
    void onConfirmOKPushed(engine::Ref* sender, engine::Control::EventType event);

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;
    void completedAnimationSequenceNamed(const std::string& name) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    static bool canPayRefill();
    void showStones();
    void swallowTouches();
    // Input stays off until the timeline completes.
    void runTimeline(const char* name);
    void tellDelegate(void (DungeonStaminaInfoLayerDelegate::*report)(DungeonStaminaInfoLayer*));
    engine::AnimationManager* timelines() const;

    kiv::LayoutMemberBinder members_;
    engine::ControlButton* okButton_ = nullptr;  // members from the layout
    engine::ControlButton* laterButton_ = nullptr;
    engine::Node* popupVCLabelNode_ = nullptr;
    engine::Label* popupVCLabel_ = nullptr;
    engine::Label* confirmVCLabel_ = nullptr;

    HomeApi::StaminaRecover* request_ = nullptr;         // owned
    DungeonStaminaInfoLayerDelegate* delegate_ = nullptr;  // not owned
    bool cancelled_ = false;
    // Only an answer of status 1 counts as a refill; an HTTP failure never does.
    bool recovered_ = false;
};
