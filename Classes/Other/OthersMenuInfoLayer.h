#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class EventListenerTouchOneByOne;
}  // namespace engine

class OutroDoer;

// The buttons of the others menu (layout "OthersCCB/OthersMenuInfoLayer"), the content of the
// menu's scroll view. A press that ends a drag of 20 points or more opens nothing, so scrolling
// over a button never moves on. Each move waits for the outro doer's outro. Main thread only.
class OthersMenuInfoLayer : public engine::Layer,
                            public engine::SelectorResolver,
                            public engine::MemberAssigner,
                            public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Other/OthersMenuInfoLayer";
    static constexpr double kMaxDragForPush = 20;

    static OthersMenuInfoLayer* create();
    ~OthersMenuInfoLayer() override;

    // Not retained: the screen that holds the content outlives it.
    void setOutroDoer(OutroDoer* doer) { outroDoer_ = doer; }
    OutroDoer* getOutroDoer() const { return outroDoer_; }
    double getDragDistance() const { return dragDistance_; }

    bool validatePush(engine::Control::EventType event) const;

    void onShopPushed(engine::Ref* sender, engine::Control::EventType event);
    void onVorlPushed(engine::Ref* sender, engine::Control::EventType event);
    void onHelpPushed(engine::Ref* sender, engine::Control::EventType event);
    void onSupportPushed(engine::Ref* sender, engine::Control::EventType event);
    void onRulesPushed(engine::Ref* sender, engine::Control::EventType event);
    void onRarePushed(engine::Ref* sender, engine::Control::EventType event);
    void onDataTransferPushed(engine::Ref* sender, engine::Control::EventType event);
    void onGratitudePushed(engine::Ref* sender, engine::Control::EventType event);
    void onBackTitlePushed(engine::Ref* sender, engine::Control::EventType event);
    void onOptionsPushed(engine::Ref* sender, engine::Control::EventType event);
    void onUpdateNamePushed(engine::Ref* sender, engine::Control::EventType event);

    void transitionToShop();
    void transitionToVorlEdit();
    void transitionToPolicy();
    void transitionToDeposit();
    void transitionToDataTransfer();
    void transitionToGratitude();
    void transitionToPushNotification();
    void transitionToUpdateName();

    // The support form's address: its base with the player's id ("%9d") and the device's facts,
    // each value percent-encoded.
    static std::string supportFormAddress();

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    // The yes sound, then the move after the doer's outro (at once without a doer).
    void transitionBy(engine::SEL_CallFunc selector);
    void shadeButtons();
    void listenToDrags();

    OutroDoer* outroDoer_ = nullptr;
    double dragDistance_ = 0;
    engine::EventListenerTouchOneByOne* dragListener_ = nullptr;  // owned by the dispatcher
    engine::Node* buttonsNode_ = nullptr;                         // member from the layout
};
