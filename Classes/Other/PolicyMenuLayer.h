#pragma once

#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class Label;
}  // namespace engine

class MainMenuLayer;

// The policy menu (layout "OthersCCB/PolicyMenuLayer"): four legal pages, each opened in the web
// page screen that returns here. The header's back returns to the others menu. Main thread only.
class PolicyMenuLayer : public QVLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/Other/PolicyMenuLayer";

    static PolicyMenuLayer* create();
    PolicyMenuLayer();
    ~PolicyMenuLayer() override;

    std::string getPageTitle() override;

    void onTermsButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onPrivacyPolicyPushed(engine::Ref* sender, engine::Control::EventType event);
    void onVirtualCurrencyGuidelineButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onCopyrightsButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onBackPushed();

    void transitionToTerms();
    void transitionToPrivacyPolicyLayer();
    void transitionToMoneyGuideLayer();
    void transitionToCopyrights();
    void transitionToOtherMenuLayer();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    // The yes sound, the outro, then the move.
    void leaveBy(engine::SEL_CallFunc selector);
    static void openPage(const std::string& address, const std::string& title);

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout, retained
    engine::Label* termsLabel_ = nullptr;
    engine::Label* privacyPolicyLabel_ = nullptr;
    engine::Label* virtualCurrencyGuidelineLabel_ = nullptr;
    engine::Label* copyrightsLabel_ = nullptr;
};
