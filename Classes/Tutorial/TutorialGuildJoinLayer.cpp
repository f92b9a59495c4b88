/*
 * Joins the player to a guild by typed id or by recommendation and turns the answers into popups.
 * A button puts the activity indicator up and sends a request; requestCompleted finds the handler
 * by comparing the accessor with the three request pointers. A recommended join may be repeated
 * or, for a player already in a guild, followed by a summary that gives the guild's name. The
 * result popup's OK goes by resultType_, and final failures of the recommended path end in
 * requestFailed.
 */
#include "Classes/Tutorial/TutorialGuildJoinLayer.h"

#include "Classes/API/RequestRelease.h"
#include "Classes/API/TeamAssignToRecommended.h"
#include "Classes/API/TeamAssignToRequested.h"
#include "Classes/API/TeamSummary.h"
#include "Classes/DataManager.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenu/MainMenuItem.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/MainStatusBar.h"
#include "Classes/QVLogger.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "Classes/Tutorial/EntryTextBox.h"
#include "Classes/Tutorial/TutorialManager.h"
#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kEditBoxName = "guildIdBox";

// The popup text with the guild's name in place of the format's "%s" (a name of any length).
std::string withGuildName(const std::string& format, const std::string& guildName) {
    // The name is put in as plain text, so percent signs within it do no harm, and just the first
    // "%s" is filled. For the format "A%sB" and the name "Xy", at is 1 and the result is "AXyB"; a
    // format without a placeholder comes back unchanged.
    std::string text = format;
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, guildName);
    return text;
}

void showNode(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

}  // namespace

TutorialGuildJoinLayer* TutorialGuildJoinLayer::create() { return engine::create<TutorialGuildJoinLayer>(); }

TutorialGuildJoinLayer::TutorialGuildJoinLayer() {
    members_.add("mainStatusBar", mainStatusBar_)
        .add("mainMenu", mainMenu_)
        .add("guildNameLabel", guildNameLabel_)
        .add("guildNameNode", guildNameNode_)
        .add("guildJoinedPopup", guildJoinedPopup_)
        .add("guildSelectionPopup", guildSelectionPopup_)
        .add("inputNode", inputNode_)
        .add("guildSearchButton", guildSearchButton_)
        .add("recommendedGuildButton", recommendedGuildButton_);
}

// Covers a layer destroyed without onExit. After onExit this releases the same three pointers
// again, so releaseRequest has to leave them fit for a second call.
TutorialGuildJoinLayer::~TutorialGuildJoinLayer() { releaseAllRequests(); }

// --- Layout -----------------------------------------------------------------------------------

bool TutorialGuildJoinLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                       engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> TutorialGuildJoinLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    // These names must match the layout's selectors exactly, or a button no longer reaches its
    // handler.
    return kiv::controlHandler<TutorialGuildJoinLayer>(
        this, name,
        {{"pushPopupOKButton", &TutorialGuildJoinLayer::pushPopupOKButton},
         {"onGuildSearchPushed", &TutorialGuildJoinLayer::onGuildSearchPushed},
         {"onRecommendedGuildPushed", &TutorialGuildJoinLayer::onRecommendedGuildPushed}});
}

void TutorialGuildJoinLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    TutorialManager::sharedManager()->setTutorialId(kShownStepId);
    setUpEditBox();
    setUpMenus();
    showNode(guildNameNode_, false);
    resultType_ = Joined;
    DataManager::sharedDataManager()->markAllOwnKivIsKnown();
}

void TutorialGuildJoinLayer::setUpEditBox() {
    guildIdBox_ = kiv::addEntryTextBox(inputNode_, kEditBoxName, engine::EditBox::InputMode::NUMERIC);
    if (guildIdBox_ == nullptr) return;
    const engine::Size& area = inputNode_->getContentSize();
    // Half the input node's size in each direction: an area of 300 by 60 gives (150, 30).
    guildIdBox_->setPosition(engine::Vec2(area.width / 2, area.height / 2));
}

// Nothing leads away from the tutorial's last screen but its own buttons.
void TutorialGuildJoinLayer::setUpMenus() {
    if (mainStatusBar_ != nullptr) mainStatusBar_->hideShopButton();
    if (mainMenu_ == nullptr) return;
    if (MainMenuItem* dungeon = mainMenu_->getMenuItem(MainMenuLayer::Dungeon)) dungeon->setStickySelected(false);
    mainMenu_->setEnableAllMenuItems(false);
}

void TutorialGuildJoinLayer::onExit() {
    // A late answer reaches nobody.
    releaseAllRequests();
    QVLayer::onExit();
}

// --- Buttons ----------------------------------------------------------------------------------

void TutorialGuildJoinLayer::onGuildSearchPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Each final outcome of a request has to take the indicator down again, or the input stays
    // off.
    addActivityIndicator(true, false);
    // A missing box counts as empty text. The parsed number is sent as it is, and an id the server
    // does not know comes back as kNoSuchGuildStatus.
    sendRequestedJoin(kiv::leadingDecimalInt(guildIdBox_ != nullptr ? guildIdBox_->getText() : ""));
}

void TutorialGuildJoinLayer::onRecommendedGuildPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    addActivityIndicator(true, false);
    askForRecommendedGuild();
}

void TutorialGuildJoinLayer::pushPopupOKButton(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // One button serves both results. An application is not yet a membership, so the recommended
    // join follows, and the indicator goes up again because requestedJoinCompleted took it down.
    if (resultType_ == Applied) {
        addActivityIndicator(true, false);
        askForRecommendedGuild();
    } else {
        transitionToLogin();
    }
}

void TutorialGuildJoinLayer::transitionToLogin() { kiv::transitionTo(LayoutNames::LoginLayer); }

// --- Popups -----------------------------------------------------------------------------------

void TutorialGuildJoinLayer::openResultPopup(const std::string& text, ResultType type) {
    showNode(guildSelectionPopup_, false);
    showNode(guildJoinedPopup_, true);
    if (guildNameLabel_ != nullptr) guildNameLabel_->setString(text);
    showNode(guildNameNode_, true);
    // Kept for pushPopupOKButton, which has no other way to tell the two popups apart.
    resultType_ = type;
    // Without an animation manager the popup is still shown, just without its opening timeline.
    if (auto* timelines = dynamic_cast<engine::AnimationManager*>(getUserObject())) {
        timelines->runAnimationsForSequenceNamed(kOpenPopTimeline);
    }
}

void TutorialGuildJoinLayer::openAssignPopup(const std::string& guildName) {
    openResultPopup(withGuildName(kJoinedFormat, guildName), Joined);
    // The end is recorded as soon as the join is known, without waiting for OK. openApplyPopup
    // leaves the step alone because a recommended join is still to come.
    TutorialManager::sharedManager()->setTutorialId(TutorialManager::kEndId);
}

void TutorialGuildJoinLayer::openApplyPopup(const std::string& guildName) {
    openResultPopup(withGuildName(kAppliedFormat, guildName), Applied);
}

// Reached from the failure popup, which names this layer as its delegate. The refusal popups of
// requestedJoinCompleted name none, so closing them keeps the player here.
void TutorialGuildJoinLayer::onPopupButtonPushed(PopupLayer*, int) { transitionToLogin(); }

// --- Requests ---------------------------------------------------------------------------------

void TutorialGuildJoinLayer::sendRequestedJoin(int teamId) {
    // The earlier request goes first, which keeps at most one of this kind. The new pointer is
    // stored before sending, so that requestCompleted can recognise the answer.
    HomeApi::releaseRequest(requestedJoin_);
    requestedJoin_ = new HomeApi::TeamAssignToRequested(this);
    requestedJoin_->sendPostTeamAssignToRequested(teamId);
}

void TutorialGuildJoinLayer::askForRecommendedGuild() {
    recommendedRepeats_ = 0;
    sendRecommendedJoin();
}

void TutorialGuildJoinLayer::sendRecommendedJoin() {
    HomeApi::releaseRequest(recommendedJoin_);
    recommendedJoin_ = new HomeApi::TeamAssignToRecommended(this);
    recommendedJoin_->sendRequest(nullptr, true, true);
}

void TutorialGuildJoinLayer::sendSummary(int teamId) {
    HomeApi::releaseRequest(summary_);
    summary_ = new HomeApi::TeamSummary(this);
    summary_->postTeamSummary(teamId);
}

void TutorialGuildJoinLayer::releaseAllRequests() {
    HomeApi::releaseRequest(requestedJoin_);
    HomeApi::releaseRequest(recommendedJoin_);
    HomeApi::releaseRequest(summary_);
}

// An accessor that matches none of the current requests is logged and otherwise ignored.
void TutorialGuildJoinLayer::requestCompleted(HomeApiAccessor* accessor, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    if (accessor == requestedJoin_) {
        requestedJoinCompleted(status);
    } else if (accessor == recommendedJoin_) {
        recommendedJoinCompleted(status);
    } else if (accessor == summary_) {
        summaryCompleted(status);
    }
}

void TutorialGuildJoinLayer::requestedJoinCompleted(int status) {
    removeActivityIndicator(true);
    switch (status) {
        case kJoinedStatus: openAssignPopup(requestedJoin_->teamName); break;
        case kAppliedStatus: openApplyPopup(requestedJoin_->teamName); break;
        // Refusals leave the selection popup showing, so another id can be tried.
        case kGuildFullStatus: addPopupLayerAsChild("", kGuildFullBody, kPopupTagDefault); break;
        case kNoSuchGuildStatus: addPopupLayerAsChild("", kNoSuchGuildBody, kPopupTagDefault); break;
        default: addPopupLayerAsChild("", kOtherRefusalBody, kPopupTagDefault); break;
    }
    // Released last because the cases above read teamName from the request.
    HomeApi::releaseRequest(requestedJoin_);
}

void TutorialGuildJoinLayer::recommendedJoinCompleted(int status) {
    if (recommendedJoin_->isResponseSucceeded()) {
        removeActivityIndicator(true);
        openAssignPopup(recommendedJoin_->getTeamName());
    } else if (recommendedJoin_->isStatusBelongingToTeam()) {
        // The id is copied out before the release, as the request may not be read afterwards. The
        // indicator stays up, since the summary is still to be fetched.
        const int teamId = recommendedJoin_->getTeamId();
        HomeApi::releaseRequest(recommendedJoin_);
        sendSummary(teamId);
    } else if (recommendedRepeats_ < kMostRecommendedRepeats) {
        ++recommendedRepeats_;
        // This releases the very request being answered, so nothing after it may use the old
        // pointer.
        sendRecommendedJoin();
    } else {
        requestFailed(recommendedJoin_, status);
    }
}

void TutorialGuildJoinLayer::summaryCompleted(int status) {
    // The membership already exists at this point, but without the summary there is no guild name
    // to show.
    if (status != kSucceededStatus) {
        requestFailed(summary_, status);
        return;
    }
    removeActivityIndicator(true);
    openAssignPopup(summary_->team.name);
}

void TutorialGuildJoinLayer::requestFailed(HomeApiAccessor*, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    removeActivityIndicator(true);
    // All three requests go, including the one that failed, so callers must not touch theirs after
    // this method returns.
    releaseAllRequests();
    TutorialManager::sharedManager()->setTutorialId(TutorialManager::kEndId);
    // Passing this as the delegate is what brings the popup's button to onPopupButtonPushed and on
    // to the login.
    addPopupLayerAsChild(this, kFailureTitle, kFailureBody, kPopupTagDefault);
}
