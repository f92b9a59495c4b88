#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/OpenAllResultPopupLayer.h"
#include "Classes/QVLayer.h"

class CampaignSerialCodeInputPopup;
class MainMenuLayer;

// The present-code screen (layout "CampaignCCB/CampaignSerialCodeInputLayer", "プレゼントコード入力"),
// reached from a home banner: the input panel sends the code, and a redeemed code's rewards are
// listed in the result popup, whose OK, like the header's back, leads home after the outro.
// Main thread only.
class CampaignSerialCodeInputLayer : public QVLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/Campaign/CampaignSerialCodeInputLayer";
    static constexpr const char* kPageTitle = "プレゼントコード入力";
    static constexpr const char* kResultTitle = "プレゼントコードを確認しました";
    static constexpr float kResultTitleFontSize = 28;

    static CampaignSerialCodeInputLayer* create();

    CampaignSerialCodeInputLayer();

    std::string getPageTitle() override;
    CampaignSerialCodeInputPopup* getInputPopup() const { return inputPopup_; }
    OpenAllResultPopupLayer* getResultPopup() const { return resultPopup_; }

    void onBackPushed();
    void onReceiveResultPopupClosed();
    void transitionToHome();
    void showReceivedRewards(std::vector<OpenAllResultPopupLayer::RewardProperty> rewards);

    // The base's outro, then the panels' own while they are shown.
    void outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector, const std::string& timelineName) override;
    using QVLayer::outroWithCallback;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    CampaignSerialCodeInputPopup* inputPopup_ = nullptr;
    OpenAllResultPopupLayer* resultPopup_ = nullptr;
};
