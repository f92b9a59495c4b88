/*
 * Edits a player's scout wishes and comment and registers them with two requests sent together.
 * Loading restores the pickers from the user defaults and the edit box from the player; init must
 * have created the requests before the layer is used, since onExit and registering use them
 * unchecked. Answers are counted in requestCompleted, and only the second success stores the
 * values and opens the result popup. A refusal opens the same popup with another heading, while a
 * connection failure gets its own popup. The ways out meet in leave, which plays the outro before
 * changing the scene.
 */
#include "Classes/Guild/TeamScoutProfileLayer.h"

#include "Classes/API/UserCommentUpdate.h"
#include "Classes/API/UserRegistProfile.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/TeamScreenFrame.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/NGWordValidator.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "Classes/TeamCondition.h"
#include "Classes/TitleHeader.h"
#include "Classes/TouchSwallowLayer.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/layout/AnimationManager.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"

// Both tables are indexed by picker, in the order the constructor gives the pickers and
// sendRequest takes their values. Index 1, for instance, is "registerPicker1", the atmosphere1
// texts, "profile_atmosphere1" in the store and "atmosphere1" in the answer. A change of order has
// to be made in all these places.
const char* const TeamScoutProfileLayer::kSettingKeys[kPickerCount] = {"profile_team_scale", "profile_atmosphere1",
                                                                        "profile_atmosphere2", "profile_play_time"};
const char* const TeamScoutProfileLayer::kAnswerKeys[kPickerCount] = {"team_scale", "atmosphere1", "atmosphere2",
                                                                       "play_time"};

namespace {

// One success for the profile and one for the comment; it must equal the number of requests
// onRegisterOkPushed sends, or the registration ends too early or not at all.
constexpr int kRequestsToSucceed = 2;

}  // namespace

TeamScoutProfileLayer* TeamScoutProfileLayer::create() { return engine::create<TeamScoutProfileLayer>(); }

TeamScoutProfileLayer::TeamScoutProfileLayer()
    : pickers_(this, {{TeamCondition::getTeamSizeTexts(), TeamCondition::getTeamSizeParamArray()},
                      {TeamCondition::getAtmosphere1Texts(), TeamCondition::getAtmosphere1ParamArray()},
                      {TeamCondition::getAtmosphere2Texts(), TeamCondition::getAtmosphere2ParamArray()},
                      {TeamCondition::getPlayTimeTexts(), TeamCondition::getPlayTimeParamArray()}}) {
    members_.add("mainMenu", mainMenu_)
        .add("titleHeader", titleHeader)
        .add("registerPopup", registerPopup_)
        .add("resultPopup", resultPopup_)
        .add("helpPopup", helpPopup_)
        .add("resultHeading", resultHeading_)
        .add("resultCaution", resultCaution_)
        .add("swallowLayer", swallowLayer_)
        .add("commentEditBoxHolder", commentEditBoxHolder_);
    // Binds the buttons held inside pickers_, which is already constructed when this body runs.
    for (int i = 0; i < kPickerCount; ++i) members_.add("registerPicker" + std::to_string(i), pickers_.button(i));
}

TeamScoutProfileLayer::~TeamScoutProfileLayer() {
    // The casts give the list one element type, as the two requests are of different classes.
    // Either pointer is still null if init failed before creating it.
    for (HomeApiAccessor* request : {static_cast<HomeApiAccessor*>(profileRequest_),
                                     static_cast<HomeApiAccessor*>(commentRequest_)}) {
        if (request == nullptr) continue;
        // Cleared before the release because this may not be the last reference: a request that
        // lives on must not call a destroyed layer.
        request->setDelegate(nullptr);
        request->release();
    }
    // Balances the retain made when each popup was bound; a popup the layout did not supply is
    // null and is skipped.
    for (engine::Node* popup : {registerPopup_, resultPopup_, helpPopup_}) {
        if (popup != nullptr) popup->release();
    }
}

bool TeamScoutProfileLayer::init() {
    if (!QVLayer::init()) return false;
    profileRequest_ = new HomeApi::UserRegistProfile(this);
    commentRequest_ = new HomeApi::UserCommentUpdate(this);
    return true;
}

std::string TeamScoutProfileLayer::getPageTitle() { return kPageTitle; }

// --- Layout binding ---------------------------------------------------------------------------

bool TeamScoutProfileLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                      engine::Node* node) {
    if (target != this || !members_.assign(memberName, node)) return false;
    // assign has just filled the matching field, so comparing the node with the three fields tells
    // whether it is a popup. The extra reference keeps the fields valid even if a popup is taken
    // out of the node tree, and the destructor gives it back.
    if (node == registerPopup_ || node == resultPopup_ || node == helpPopup_) node->retain();
    return true;
}

std::function<void(engine::Ref*, engine::Control::EventType)> TeamScoutProfileLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<TeamScoutProfileLayer>(
        this, name,
        {{"onRegisterCancelPushed", &TeamScoutProfileLayer::onRegisterCancelPushed},
         {"onRegisterOkPushed", &TeamScoutProfileLayer::onRegisterOkPushed},
         {"onResultCancelPushed", &TeamScoutProfileLayer::onResultCancelPushed},
         {"onSpinnerPushed", &TeamScoutProfileLayer::onSpinnerPushed},
         {"onHelpPushed", &TeamScoutProfileLayer::onHelpPushed},
         {"onHelpClosePushed", &TeamScoutProfileLayer::onHelpClosePushed}});
}

void TeamScoutProfileLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    TeamScreenFrame::setUp(this, mainMenu_, titleHeader, callfunc_selector(TeamScoutProfileLayer::leave));
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // The store holds the wishes' parameter values, not the pickers' row indexes, hence
    // selectValue. A key never written reads as 0.
    for (int i = 0; i < kPickerCount; ++i) pickers_.selectValue(i, settings->getIntegerForKey(kSettingKeys[i], 0));
    createEditBox();
}

void TeamScoutProfileLayer::createEditBox() {
    // Without a holder or a box, editBox_ stays null. The screen still works then: registering
    // sends an empty comment, and storeProfile leaves the player's own comment alone.
    if (commentEditBoxHolder_ == nullptr) return;
    editBox_ = kiv::createCCEditBox(commentEditBoxHolder_->getContentSize(), kEditBoxBackground, kEditBoxFontSize);
    if (editBox_ == nullptr) return;
    editBox_->setName("commentEditBox");
    editBox_->setPlaceHolder("");
    editBox_->setText(DataManager::sharedDataManager()->getPlayer()->getComment());
    editBox_->setReturnType(engine::EditBox::ReturnType::DONE);
    editBox_->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
    editBox_->setDelegate(this);
    commentEditBoxHolder_->addChild(editBox_);
    placeEditBox();
}

void TeamScoutProfileLayer::placeEditBox() {
    if (editBox_ == nullptr || commentEditBoxHolder_ == nullptr) return;
    const engine::Size size = commentEditBoxHolder_->getContentSize();
    // Half the holder's size in its own coordinates: a holder of 200 by 40 puts the box at (100,
    // 20). This is repeated when editing begins and ends, so the box is back in place whatever
    // happened to its position meanwhile.
    editBox_->setPosition(engine::Vec2(size.width / 2, size.height / 2));
}

void TeamScoutProfileLayer::onEnter() {
    QVLayer::onEnter();
    // The cast yields null when the user object is missing or of another type. With the delegate
    // set, the end of a timeline arrives in completedAnimationSequenceNamed.
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) manager->setDelegate(this);
}

void TeamScoutProfileLayer::onExit() {
    // Late answers reach nobody.
    profileRequest_->setDelegate(nullptr);
    // onRegisterOkPushed sets both delegates again before sending, so clearing them here does not
    // prevent a later registration.
    commentRequest_->setDelegate(nullptr);
    pickers_.detach();
    if (editBox_ != nullptr) editBox_->setDelegate(nullptr);
    QVLayer::onExit();
}

// --- Editing ----------------------------------------------------------------------------------

void TeamScoutProfileLayer::editBoxEditingDidBegin(engine::EditBox*) { placeEditBox(); }

void TeamScoutProfileLayer::editBoxReturn(engine::EditBox* box) {
    // Runs the typed text through validateText with the limit of 40 and writes the result back, so
    // the box shows the very text that registering will read.
    box->setText(kiv::validateText(box->getText(), kCommentLength));
    placeEditBox();
}

void TeamScoutProfileLayer::onSpinnerPushed(engine::Ref* sender, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    pickers_.show(sender);
}

void TeamScoutProfileLayer::onPickerSelected(int index) { pickers_.choose(index); }

// --- Registering ------------------------------------------------------------------------------

void TeamScoutProfileLayer::onRegisterOkPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    const std::string comment = editBox_ != nullptr ? editBox_->getText() : "";
    // Checked before anything else happens: a refused comment sends neither request, so the wishes
    // are not registered without it.
    if (!NGWordValidator::isValidWord(comment)) {
        addPopupLayerAsChild("", TeamScreenFrame::kForbiddenWordMessage, kPopupTagDefault);
        return;
    }
    addActivityIndicator(true, true);
    // An attempt in which one request succeeded and the other did not leaves the count at 1.
    // Without the reset, the first success of the next attempt would raise it to 2 and pass for
    // both.
    successCount_ = 0;
    // Set before sending, since onExit clears them and an answer without a delegate would be lost.
    profileRequest_->setDelegate(this);
    commentRequest_->setDelegate(this);
    profileRequest_->sendRequest(pickers_.selectedValue(0), pickers_.selectedValue(1), pickers_.selectedValue(2),
                                 pickers_.selectedValue(3));
    commentRequest_->sendPostUserCommentUpdate(comment);
}

void TeamScoutProfileLayer::requestCompleted(HomeApiAccessor*, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    if (status == 1) {
        // The answers may come in either order. The first success raises the count to 1 and
        // returns with the indicator still showing; the second raises it to 2 and goes on to store
        // and show the result.
        if (++successCount_ < kRequestsToSucceed) return;
        storeProfile();
        removeActivityIndicator(true);
        playAnimation(kResultIn);
        return;
    }
    // Status -1 is the case of a guild leader, who has to hand the guild over first; other
    // statuses get the general error heading.
    showRefusal(status == -1 ? kLeaderMustHandOver : kFailed);
}

void TeamScoutProfileLayer::storeProfile() {
    const engine::Dictionary* answer = profileRequest_->responseDictionary;
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    for (int i = 0; i < kPickerCount; ++i) {
        // An answer without the key keeps what was sent.
        const bool answered = answer != nullptr && answer->has(kAnswerKeys[i]);
        // The answer's value wins over the one sent: if 2 was picked and the answer says 3, then 3
        // is stored and restored at the next loading. The comment below is taken from the box
        // instead, not from an answer.
        const int value = answered ? answer->intValue(kAnswerKeys[i]) : pickers_.selectedValue(i);
        settings->setIntegerForKey(kSettingKeys[i], value);
    }
    if (editBox_ != nullptr) DataManager::sharedDataManager()->getPlayer()->setComment(editBox_->getText());
}

void TeamScoutProfileLayer::showRefusal(const char* heading) {
    removeActivityIndicator(true);
    // The caution belongs to the successful result, so a refusal hides it and replaces the heading
    // in the shared popup.
    if (resultCaution_ != nullptr) resultCaution_->setVisible(false);
    if (resultHeading_ != nullptr) resultHeading_->setString(heading);
    // When both requests are refused, the second may find the popup already visible; then only the
    // heading changes and the timeline is not played again.
    if (resultPopup_ == nullptr || !resultPopup_->isVisible()) playAnimation(kResultIn);
}

void TeamScoutProfileLayer::requestFailed(HomeApiAccessor* accessor, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    removeActivityIndicator(true);
    addConnectionErrorPopupAsChild(nullptr, accessor);
}

// --- Popups and leaving -----------------------------------------------------------------------

void TeamScoutProfileLayer::playAnimation(const char* name) {
    // Building a std::string makes this compare the text; comparing two const char pointers would
    // only compare addresses. Only the two opening timelines set a callback, each for the popup it
    // brings in, and "HelpOut" leaves the last one in place.
    if (swallowLayer_ != nullptr && name == std::string(kResultIn)) {
        swallowLayer_->setTouchOutsideOfNodeCallback(this, resultPopup_, this,
                                                     callfunc_selector(TeamScoutProfileLayer::onOutsideOfPopupPushed));
    } else if (swallowLayer_ != nullptr && name == std::string(kHelpIn)) {
        swallowLayer_->setTouchOutsideOfNodeCallback(this, helpPopup_, this,
                                                     callfunc_selector(TeamScoutProfileLayer::onOutsideOfPopupPushed));
    }
    TeamScreenFrame::playTimeline(this, name);
}

void TeamScoutProfileLayer::onOutsideOfPopupPushed() {
    // Both popups share this handler, so visibility decides which one was meant. Help is asked
    // first: a touch outside it only closes it, whereas a touch outside the result leaves the
    // screen. With neither visible, nothing happens.
    if (helpPopup_ != nullptr && helpPopup_->isVisible()) {
        playAnimation(kHelpOut);
    } else if (resultPopup_ != nullptr && resultPopup_->isVisible()) {
        leave();
    }
}

void TeamScoutProfileLayer::completedAnimationSequenceNamed(const std::string& name) {
    // The base class handles the finished timeline first, before the layer's timelines are
    // released.
    QVLayer::completedAnimationSequenceNamed(name);
    TeamScreenFrame::releaseTimelines(this);
}

void TeamScoutProfileLayer::onRegisterCancelPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    leave();
}

void TeamScoutProfileLayer::onResultCancelPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Closing the result does not lead back to the form, not even after a refusal; it leaves the
    // screen as cancelling does.
    leave();
}

void TeamScoutProfileLayer::onHelpPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    playAnimation(kHelpIn);
}

void TeamScoutProfileLayer::onHelpClosePushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    playAnimation(kHelpOut);
}

void TeamScoutProfileLayer::leave() {
    // The scene changes only in the callback after the outro. The title's back button, both cancel
    // buttons and a touch outside the result popup all end here.
    outroWithCallback(this, callfunc_selector(TeamScoutProfileLayer::transitionToTeamSearchTop));
}

void TeamScoutProfileLayer::transitionToTeamSearchTop() { kiv::transitionTo(LayoutNames::TeamSearchTopLayer); }
