/*
 * Carries an account over from typed values. The layout calls bind the nodes, onNodeLoaded puts
 * the text boxes in them, and OK reads both boxes into one request kept in transfer_. Success
 * keeps that request until its ids are saved and then shows a popup whose button leads to the
 * login; failure drops it and shows the reason. A new request, a failure and the destructor share
 * releaseDataTransferAccessor, so at most one is held.
 */
#include "Classes/Tutorial/AccountTransferLayer.h"

#include "Classes/API/InquiryTokenTransfer.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/LayoutNames.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "Classes/Tutorial/EntryTextBox.h"
#include "Classes/Tutorial/TutorialManager.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"

AccountTransferLayer* AccountTransferLayer::create() { return engine::create<AccountTransferLayer>(); }

// Cuts a running request loose, so its answer does not reach a deleted layer.
AccountTransferLayer::~AccountTransferLayer() { releaseDataTransferAccessor(); }

int AccountTransferLayer::userIdFromText(const std::string& text) { return kiv::leadingDecimalInt(text); }

// -4 gives the message about the 30-day limit, -3 the one about a wrong pair; any other code, -1
// say, falls through to the general text.
std::string AccountTransferLayer::errorBodyFor(int code) {
    if (code == kTakenOverRecentlyStatus) return "アカウントの引き継ぎは30日間に1度しか行えません";
    if (code == kPairUnknownStatus) return "ユーザーIDと引き継ぎIDの組み合わせが不正です";
    return "アカウントの引き継ぎに失敗しました";
}

// --- Layout -----------------------------------------------------------------------------------

bool AccountTransferLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                     engine::Node* node) {
    if (target != this) return false;
    // The assignment doubles as the answer: a null node is stored but reported as not assigned.
    if (memberName == "enterTokenPopup") return (enterTokenPopup_ = node) != nullptr;
    if (memberName == "userIdInputNode") return (userIdInputNode_ = node) != nullptr;
    if (memberName == "tokenInputNode") return (tokenInputNode_ = node) != nullptr;
    if (memberName == "cancelButton") return KIV_BIND_MEMBER_OF_KIND(cancelButton_, node, "cancelButton");
    if (memberName == "okButton") return KIV_BIND_MEMBER_OF_KIND(okButton_, node, "okButton");
    return false;
}

std::function<void(engine::Ref*, engine::Control::EventType)> AccountTransferLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<AccountTransferLayer>(this, name,
                                                     {{"onOkPushed", &AccountTransferLayer::onOkPushed},
                                                      {"onCancelPushed", &AccountTransferLayer::onCancelPushed}});
}

void AccountTransferLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(enterTokenPopup_, "enterTokenPopup");
    KIV_CHECK_LAYOUT_MEMBER(userIdInputNode_, "userIdInputNode");
    KIV_CHECK_LAYOUT_MEMBER(tokenInputNode_, "tokenInputNode");
    KIV_CHECK_LAYOUT_MEMBER(cancelButton_, "cancelButton");
    KIV_CHECK_LAYOUT_MEMBER(okButton_, "okButton");
    // Needs the holder nodes, so it comes after the members are bound. A missing holder gives a
    // null box, which onOkPushed allows for.
    userIdBox_ = kiv::addEntryTextBox(userIdInputNode_, "userIdBox", engine::EditBox::InputMode::NUMERIC);
    tokenBox_ = kiv::addEntryTextBox(tokenInputNode_, "tokenBox", engine::EditBox::InputMode::SINGLE_LINE);
}

// --- Buttons ----------------------------------------------------------------------------------

void AccountTransferLayer::onOkPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // A missing box reads as empty text, which gives user id 0; the request is sent all the same.
    const int userId = userIdFromText(userIdBox_ != nullptr ? userIdBox_->getText() : "");
    const std::string token = tokenBox_ != nullptr ? tokenBox_->getText() : "";
    sendDataTransferApiRequest(userId, token);
}

void AccountTransferLayer::onCancelPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    TutorialManager::startTutorial();
}

// --- The take-over ----------------------------------------------------------------------------

void AccountTransferLayer::sendDataTransferApiRequest(int userId, const std::string& token) {
    addActivityIndicator(true, false);
    // Before transfer_ is overwritten, or the earlier request would leak and could still answer
    // here.
    releaseDataTransferAccessor();
    transfer_ = new HomeApi::InquiryTokenTransfer(this);
    transfer_->send(userId, token);
}

void AccountTransferLayer::releaseDataTransferAccessor() {
    if (transfer_ == nullptr) return;
    // Detached before the release, because others may still hold the request and deliver its
    // answer later.
    transfer_->setDelegate(nullptr);
    transfer_->release();
    transfer_ = nullptr;
}

void AccountTransferLayer::requestCompleted(HomeApiAccessor*, int) {
    removeActivityIndicator(true);
    onTransferSuccessful();
}

void AccountTransferLayer::onTransferSuccessful() {
    // The ids come from the request, so without one there is nothing to save.
    if (transfer_ == nullptr) return;
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    settings->setUserId(transfer_->userId);
    settings->setAccountId(transfer_->accountId);
    QVLogger::log(QVLogger::Debug, "%s:%d the account is taken over", __PRETTY_FUNCTION__, __LINE__);
    // The ids are stored before the popup appears, since its button goes on to the login screen.
    addPopupLayerAsChild(this, "", kSuccessBody, kPopupTagDefault);
}

void AccountTransferLayer::requestFailed(HomeApiAccessor*, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    removeActivityIndicator(true);
    releaseDataTransferAccessor();
    addPopupLayerAsChild(kErrorTitle, errorBodyFor(code), kPopupTagDefault);
}

void AccountTransferLayer::onPopupButtonPushed(PopupLayer*, int) { kiv::transitionTo(LayoutNames::LoginLayer); }
