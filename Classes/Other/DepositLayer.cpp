/*
 * Shows the paid and free stone balances as the server reports them. The request object is made in
 * init and sent again at each onEnter, with placeholders standing in the labels from onNodeLoaded
 * until an answer arrives. Success writes both numbers; failure opens a connection-error popup,
 * and a button pushed there leads back to the menu.
 */
#include "Classes/Other/DepositLayer.h"

#include "Classes/API/UserinfoDeposit.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Other/OthersPageFrame.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kPageTitle = "レアストーンの確認";
constexpr const char* kUnknownBalance = "---";

}  // namespace

DepositLayer* DepositLayer::create() { return engine::create<DepositLayer>(); }

DepositLayer::DepositLayer() {
    members_.add("mainMenu", mainMenu_)
        .add("titleHeader", titleHeader)
        .add("paidVcLabel", paidVcLabel_)
        .add("nonpaidVcLabel", nonpaidVcLabel_);
}

DepositLayer::~DepositLayer() {
    if (deposit_ != nullptr) {
        // Detached first, so a request still held elsewhere cannot report to the destroyed page.
        deposit_->setDelegate(nullptr);
        deposit_->release();
    }
    // Balances the retain made in onAssignCCBMemberVariable.
    if (paidVcLabel_ != nullptr) paidVcLabel_->release();
    if (nonpaidVcLabel_ != nullptr) nonpaidVcLabel_->release();
}

bool DepositLayer::init() {
    if (!QVLayer::init()) return false;
    deposit_ = new HomeApi::UserinfoDeposit(this);
    return true;
}

std::string DepositLayer::getPageTitle() { return kPageTitle; }

bool DepositLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this || !members_.assign(memberName, node)) return false;
    // Only the two balance labels are retained; the destructor relies on this when it releases
    // them.
    if (memberName == "paidVcLabel" || memberName == "nonpaidVcLabel") node->retain();
    return true;
}

void DepositLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    for (engine::Label* label : {paidVcLabel_, nonpaidVcLabel_}) {
        if (label != nullptr) label->setString(kUnknownBalance);
    }
    OthersPageFrame::setUp(this, mainMenu_, titleHeader, callfunc_selector(DepositLayer::onBackPushed));
}

void DepositLayer::onEnter() {
    QVLayer::onEnter();
    // Null when init stopped early, and then there is nothing to send.
    if (deposit_ == nullptr) return;
    addActivityIndicator(true, false);
    deposit_->sendRequest(engine::Dictionary::create(), true, true);
}

void DepositLayer::requestCompleted(HomeApiAccessor* accessor, int) {
    // Ignores answers to requests other than the page's own.
    if (accessor != deposit_) return;
    if (nonpaidVcLabel_ != nullptr) nonpaidVcLabel_->setString(std::to_string(deposit_->getNonpaid()));
    if (paidVcLabel_ != nullptr) paidVcLabel_->setString(std::to_string(deposit_->getPaid()));
    removeActivityIndicator(true);
}

void DepositLayer::requestFailed(HomeApiAccessor* accessor, int) {
    if (accessor != deposit_) return;
    removeActivityIndicator(true);
    // The request is handed to the popup and stays owned by the page, so it is not released here.
    addConnectionErrorPopupAsChild(this, deposit_);
}

// Whichever button is pushed, the page is left, since the index is not looked at.
void DepositLayer::onPopupButtonPushed(PopupLayer*, int) { onBackPushed(); }

void DepositLayer::onBackPushed() {
    outroWithCallback(this, callfunc_selector(DepositLayer::transitionToOtherMenuLayer));
}

void DepositLayer::transitionToOtherMenuLayer() { kiv::transitionTo(LayoutNames::OthersMenuLayer); }
