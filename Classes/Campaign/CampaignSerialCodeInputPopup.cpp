/*
 * Sends the typed code and turns the answer into an error text or a call of the rewards callback.
 * init makes one request object, which serves repeated sends until the destructor releases it. Its
 * delegate is cleared when the panel leaves and set again by the next OK, which ties answers to
 * the time the panel is on stage. Timelines switch input off at their start and on at their end,
 * so playCCBAnimation relies on completedAnimationSequenceNamed being called.
 */
#include "Classes/Campaign/CampaignSerialCodeInputPopup.h"

#include "Classes/API/SerialCodeReceiveRewards.h"
#include "Classes/Guild/PopupTimelines.h"
#include "Classes/KivUtils.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SelectorBinding.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"

namespace {

// Acts on the director's event dispatcher, so it affects input for the whole game, not just this
// panel.
void setInputEnabled(bool enabled) { engine::Director::getInstance()->getEventDispatcher()->setEnabled(enabled); }

}  // namespace

CampaignSerialCodeInputPopup* CampaignSerialCodeInputPopup::create() {
    return engine::create<CampaignSerialCodeInputPopup>();
}

CampaignSerialCodeInputPopup::CampaignSerialCodeInputPopup() {
    members_.add("inputNode", inputNode_)
        .add("textBackground", textBackground_)
        .add("errorLabel", errorLabel_)
        .add("okButton", okButton_)
        .add("okButtonSprite", okButtonSprite_);
}

CampaignSerialCodeInputPopup::~CampaignSerialCodeInputPopup() {
    // Null when init failed or never ran. Otherwise the delegate is cleared before the release,
    // because release gives up just this panel's reference and a request that lives on must not
    // call a destroyed panel.
    if (request_ == nullptr) return;
    request_->setDelegate(nullptr);
    request_->release();
}

bool CampaignSerialCodeInputPopup::init() {
    if (!QVLayer::init()) return false;
    // The panel keeps the reference that new gives it, balanced by the release in the destructor.
    request_ = new HomeApi::SerialCodeReceiveRewards(this);
    return true;
}

// --- Layout binding ---------------------------------------------------------------------------

bool CampaignSerialCodeInputPopup::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                             engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> CampaignSerialCodeInputPopup::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<CampaignSerialCodeInputPopup>(
        this, name, {{"onOkPushed", &CampaignSerialCodeInputPopup::onOkPushed}});
}

void CampaignSerialCodeInputPopup::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // The box takes its size from the background placed in the layout, so that the area to tap
    // matches the drawn field.
    const engine::Size size = textBackground_ != nullptr ? textBackground_->getContentSize() : engine::Size();
    editBox_ = kiv::createCCEditBox(size, kTextBoxBackground, kTextBoxFontSize);
    if (editBox_ != nullptr) {
        editBox_->setReturnType(engine::EditBox::ReturnType::DONE);
        editBox_->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
        editBox_->setDelegate(this);
        editBox_->setName("editBox");
        // Puts the box's lower left corner, not its centre, at the origin of inputNode_.
        editBox_->setAnchorPoint(engine::Vec2(0, 0));
        if (inputNode_ != nullptr) inputNode_->addChild(editBox_);
    }
    // The box starts empty, so OK starts disabled; editBoxTextChanged enables it.
    setOkButtonEnabled(false);
}

// --- Entering and leaving ---------------------------------------------------------------------

void CampaignSerialCodeInputPopup::onEnter() {
    QVLayer::onEnter();
    // A new stay on screen doesn't show the error or the code of the one before.
    setErrorText("");
    if (editBox_ != nullptr) editBox_->setText("");
}

void CampaignSerialCodeInputPopup::onExit() {
    // A late answer reaches nobody.
    request_->setDelegate(nullptr);
    QVLayer::onExit();
}

// --- Typing and sending -----------------------------------------------------------------------

void CampaignSerialCodeInputPopup::setOkButtonEnabled(bool enabled) {
    if (okButton_ == nullptr) return;
    okButton_->setEnabled(enabled);
    // Read after setEnabled, because the button's state decides which background comes back. The
    // separate sprite then copies that frame, to look enabled or disabled like the button.
    engine::Scale9Sprite* background = okButton_->getBackgroundSpriteForState(okButton_->getState());
    if (okButtonSprite_ == nullptr || background == nullptr || background->getSprite() == nullptr) return;
    okButtonSprite_->setSpriteFrame(background->getSprite()->getSpriteFrame());
}

void CampaignSerialCodeInputPopup::editBoxTextChanged(engine::EditBox*, const std::string& text) {
    // Text is not trimmed, so a single space already enables OK.
    setOkButtonEnabled(!text.empty());
}

void CampaignSerialCodeInputPopup::onOkPushed(engine::Ref*, engine::Control::EventType) {
    if (editBox_ == nullptr) return;
    addActivityIndicator(true, false);
    // Needed for each send: onExit clears the delegate, and without this line an answer would be
    // lost once the panel had been left and entered again.
    request_->setDelegate(this);
    request_->send(kiv::SaveDataManager::getInstance()->getUserId(), editBox_->getText());
}

// --- The answer -------------------------------------------------------------------------------

void CampaignSerialCodeInputPopup::setErrorText(const std::string& text) {
    if (errorLabel_ != nullptr) errorLabel_->setString(text);
}

std::string CampaignSerialCodeInputPopup::errorText(int code) {
    // Codes -5, -3 and -1 share one text, so the player learns only that the code is wrong. 1
    // gives an empty text, which leaves the label blank, and an unlisted code such as -7 gets the
    // general error.
    switch (code) {
        case -6: return "既に他のプレゼントコードで報酬を受け取っています";
        case -4: return "このプレゼントコードは期限切れです";
        case -2: return "このプレゼントコードは使用済みです";
        case -5:
        case -3:
        case -1: return "プレゼントコードに誤りがあります";
        case 1: return "";
        default: return "エラーが発生しました";
    }
}

void CampaignSerialCodeInputPopup::requestCompleted(HomeApiAccessor*, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    setErrorText("");
    removeActivityIndicator(true);
    // Comes last, when the error and the indicator are gone, since the present-code layer responds
    // by showing its result popup. The callback takes its rows by value, so it can keep or move
    // them without touching the request's own.
    if (rewardsCallback_) rewardsCallback_(request_->rewardProperties);
}

void CampaignSerialCodeInputPopup::requestFailed(HomeApiAccessor*, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    // The typed text and the OK button are left as they are, so the player can correct the code
    // and send it again.
    setErrorText(errorText(code));
    removeActivityIndicator(true);
}

// --- Timelines --------------------------------------------------------------------------------

void CampaignSerialCodeInputPopup::playCCBAnimation(const std::string& name) {
    // Switched off before the timeline starts; the other way round, a timeline that ended at once
    // would switch input on first and then leave it off.
    setInputEnabled(false);
    PopupTimelines(this, this).play(name);
}

// The name is ignored: the end of whichever timeline this reports gives input back.
void CampaignSerialCodeInputPopup::completedAnimationSequenceNamed(const std::string&) {
    setInputEnabled(true);
    PopupTimelines(this, this).finished();
}
