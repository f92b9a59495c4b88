/*
 * Connects the input panel, the result popup, the header and the menu of the present-code screen.
 * The constructor registers the member names, the layout then assigns the nodes, and onNodeLoaded
 * wires them together. Rewards travel from the input panel's callback into the result popup. The
 * popup's OK and the header's back share one way out: an outro whose end selector changes to the
 * home screen.
 */
#include "Classes/Campaign/CampaignSerialCodeInputLayer.h"

#include "Classes/Campaign/CampaignSerialCodeInputPopup.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"

CampaignSerialCodeInputLayer* CampaignSerialCodeInputLayer::create() {
    return engine::create<CampaignSerialCodeInputLayer>();
}

CampaignSerialCodeInputLayer::CampaignSerialCodeInputLayer() {
    // titleHeader is inherited rather than declared in this class, yet it is bound here along with
    // the class's own members.
    members_.add("mainMenu", mainMenu_)
        .add("titleHeader", titleHeader)
        .add("inputPopup", inputPopup_)
        .add("resultPopup", resultPopup_);
}

std::string CampaignSerialCodeInputLayer::getPageTitle() { return kPageTitle; }

bool CampaignSerialCodeInputLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                             engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

void CampaignSerialCodeInputLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (titleHeader != nullptr) {
        titleHeader->setTitle(kPageTitle);
        titleHeader->setCallback(this, callfunc_selector(CampaignSerialCodeInputLayer::onBackPushed));
    }
    if (mainMenu_ != nullptr) mainMenu_->setUpForPageOfHome(this);
    if (resultPopup_ != nullptr) {
        // Stays hidden until showReceivedRewards has something to list.
        resultPopup_->setVisible(false);
        resultPopup_->setTitleText(kResultTitle);
        resultPopup_->setTitleFontSize(kResultTitleFontSize);
        resultPopup_->okCallback = [this] { onReceiveResultPopupClosed(); };
    }
    if (inputPopup_ != nullptr) {
        // The lambda holds a bare this, so the panel must not call it after this layer is gone.
        inputPopup_->setRewardsCallback(
            [this](std::vector<OpenAllResultPopupLayer::RewardProperty> rewards) { showReceivedRewards(std::move(rewards)); });
    }
}

void CampaignSerialCodeInputLayer::onBackPushed() {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    onReceiveResultPopupClosed();
}

void CampaignSerialCodeInputLayer::onReceiveResultPopupClosed() {
    outroWithCallback(this, callfunc_selector(CampaignSerialCodeInputLayer::transitionToHome));
}

// Passed as the outro's selector; a direct call would change the scene without playing the outro.
void CampaignSerialCodeInputLayer::transitionToHome() { kiv::transitionTo(LayoutNames::HomeLayer); }

void CampaignSerialCodeInputLayer::showReceivedRewards(std::vector<OpenAllResultPopupLayer::RewardProperty> rewards) {
    if (resultPopup_ == nullptr) return;
    resultPopup_->setVisible(true);
    resultPopup_->setBodyText(std::move(rewards));
}

void CampaignSerialCodeInputLayer::outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector,
                                                     const std::string& timelineName) {
    QVLayer::outroWithCallback(target, selector, timelineName);
    // The selector and timelineName go to the base alone: the input panel plays its fixed
    // kOutroTimeline and reports nothing back to the caller. playCCBAnimation also switches input
    // off while that timeline runs.
    if (inputPopup_ != nullptr && inputPopup_->isVisible()) inputPopup_->playCCBAnimation(kOutroTimeline);
    if (resultPopup_ != nullptr && resultPopup_->isVisible()) resultPopup_->playOutroAnimation();
}
