/*
 * Shows a menu of four buttons and opens a web page for the one pressed. The layout loader assigns
 * the members and resolves the handler names, after which onNodeLoaded sets up the shared page
 * frame and shades the labels. A press goes through leaveBy, which plays the sound and starts the
 * outro; the transition method passed along then opens its page through openPage. The header's
 * back button takes the same outro without the sound.
 */
#include "Classes/Other/PolicyMenuLayer.h"

#include "Classes/Informations/InfoLayer.h"
#include "Classes/ControlHandlerTable.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Other/OthersPageFrame.h"
#include "Classes/TitleHeader.h"
#include "Classes/PageUrls.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kPageTitle = "利用規約・表記";

}  // namespace

PolicyMenuLayer* PolicyMenuLayer::create() { return engine::create<PolicyMenuLayer>(); }

PolicyMenuLayer::PolicyMenuLayer() {
    members_.add("mainMenu", mainMenu_)
        .add("titleHeader", titleHeader)
        .add("termsLabel", termsLabel_)
        .add("privacyPolicyLabel", privacyPolicyLabel_)
        .add("virtualCurrencyGuidelineLabel", virtualCurrencyGuidelineLabel_)
        .add("copyrightsLabel", copyrightsLabel_);
}

// Balances the retains made in onAssignCCBMemberVariable. titleHeader is left out because it is
// not retained there; releasing it here would drop a reference this class never took.
PolicyMenuLayer::~PolicyMenuLayer() {
    // The casts give the list a single element type, which the loop needs because the members have
    // different classes.
    for (engine::Node* member : {static_cast<engine::Node*>(mainMenu_), static_cast<engine::Node*>(termsLabel_),
                                 static_cast<engine::Node*>(privacyPolicyLabel_),
                                 static_cast<engine::Node*>(virtualCurrencyGuidelineLabel_),
                                 static_cast<engine::Node*>(copyrightsLabel_)}) {
        if (member != nullptr) member->release();
    }
}

std::string PolicyMenuLayer::getPageTitle() { return kPageTitle; }

bool PolicyMenuLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target != this || !members_.assign(memberName, node)) return false;
    // Reached only for names the binder accepted, so a node this class does not store is never
    // retained. A new retained member must also be added to the destructor's list.
    if (memberName != "titleHeader") node->retain();
    return true;
}

std::function<void(engine::Ref*, engine::Control::EventType)> PolicyMenuLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    // The keys are the layout's names and differ from the methods in places: onUserPolicyPushed
    // leads to the terms, onMoneyGuidePushed to the currency guideline.
    static const kiv::ControlHandlerEntry<PolicyMenuLayer> handlers[] = {
        {"onUserPolicyPushed", &PolicyMenuLayer::onTermsButtonPushed},
        {"onPrivacyPolicyPushed", &PolicyMenuLayer::onPrivacyPolicyPushed},
        {"onMoneyGuidePushed", &PolicyMenuLayer::onVirtualCurrencyGuidelineButtonPushed},
        {"onCopyrightsButtonPushed", &PolicyMenuLayer::onCopyrightsButtonPushed},
    };
    return kiv::controlHandlerNamed(this, name, handlers);
}

void PolicyMenuLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    OthersPageFrame::setUp(this, mainMenu_, titleHeader, callfunc_selector(PolicyMenuLayer::onBackPushed));
    // A label missing from the layout is null here, which shade accepts.
    for (engine::Label* label : {termsLabel_, privacyPolicyLabel_, virtualCurrencyGuidelineLabel_, copyrightsLabel_}) {
        OthersPageFrame::shade(label);
    }
}

void PolicyMenuLayer::leaveBy(engine::SEL_CallFunc selector) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    outroWithCallback(this, selector);
}

// This and the three handlers below ignore the event type and measure no drag, so every event
// delivered to them starts the move.
void PolicyMenuLayer::onTermsButtonPushed(engine::Ref*, engine::Control::EventType) {
    leaveBy(callfunc_selector(PolicyMenuLayer::transitionToTerms));
}
void PolicyMenuLayer::onPrivacyPolicyPushed(engine::Ref*, engine::Control::EventType) {
    leaveBy(callfunc_selector(PolicyMenuLayer::transitionToPrivacyPolicyLayer));
}
void PolicyMenuLayer::onVirtualCurrencyGuidelineButtonPushed(engine::Ref*, engine::Control::EventType) {
    leaveBy(callfunc_selector(PolicyMenuLayer::transitionToMoneyGuideLayer));
}
void PolicyMenuLayer::onCopyrightsButtonPushed(engine::Ref*, engine::Control::EventType) {
    leaveBy(callfunc_selector(PolicyMenuLayer::transitionToCopyrights));
}

// Calls the outro directly rather than through leaveBy, so no sound is played from here.
void PolicyMenuLayer::onBackPushed() { outroWithCallback(this, callfunc_selector(PolicyMenuLayer::transitionToOtherMenuLayer)); }

// The last argument names this menu's layout as the place the page returns to. If the page cannot
// be created, no transition takes place.
void PolicyMenuLayer::openPage(const std::string& address, const std::string& title) {
    if (InfoLayer* page = InfoLayer::create(address, title, LayoutNames::PolicyMenuLayer)) kiv::transitionTo(page);
}

// These run after the outro, so the address is asked for only when the page is about to open.
void PolicyMenuLayer::transitionToTerms() { openPage(PageUrls::terms(), "利用規約"); }
void PolicyMenuLayer::transitionToPrivacyPolicyLayer() { openPage(PageUrls::privacyPolicy(), "プライバシーポリシー"); }
void PolicyMenuLayer::transitionToMoneyGuideLayer() {
    openPage(PageUrls::purchaseGuideline(), "サービス内通貨ガイドライン");
}
void PolicyMenuLayer::transitionToCopyrights() { openPage(PageUrls::copyrights(), "コピーライト"); }
void PolicyMenuLayer::transitionToOtherMenuLayer() { kiv::transitionTo(LayoutNames::OthersMenuLayer); }
