/*
 * Fetches recommended guilds, shows one of them and lets the player join it. Entering the screen
 * or pushing reload starts loadTeamInfo, which blocks input until requestCompleted or
 * requestFailed opens it again. A successful answer replaces team_, which the info cell and the
 * popups are then given as a plain pointer while this screen stays the owner. The result of the
 * join popup decides which screen comes next.
 */
#include "Classes/Guild/TeamRecommendLayer.h"

#include "Classes/API/TeamRecommend.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/GuildScreenFrame.h"
#include "Classes/Guild/Team.h"
#include "Classes/Guild/TeamApplyPopupLayer.h"
#include "Classes/Guild/TeamInfoCellNode.h"
#include "Classes/Guild/TeamInfoPopupLayer.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"

TeamRecommendLayer* TeamRecommendLayer::create() { return engine::create<TeamRecommendLayer>(); }

// team_ starts as an empty guild and is replaced only by another guild, so the handlers can use it
// without a null check.
TeamRecommendLayer::TeamRecommendLayer() : team_(std::make_unique<Team>()) {
    members_.add("mainMenu", mainMenu_).add("titleHeader", titleHeader).add("teamInfoNode", teamInfoNode_);
}

TeamRecommendLayer::~TeamRecommendLayer() {
    // Null when init did not get as far as making the request.
    if (recommendRequest_ == nullptr) return;
    // The request is reference counted and may outlive this release, so it must first forget the
    // screen that is going away.
    recommendRequest_->setDelegate(nullptr);
    recommendRequest_->release();
}

// onEnter and onExit use the request unchecked, so the screen may be entered only after init has
// succeeded.
bool TeamRecommendLayer::init() {
    if (!QVLayer::init()) return false;
    recommendRequest_ = new HomeApi::TeamRecommend(this);
    return true;
}

std::string TeamRecommendLayer::getPageTitle() { return kPageTitle; }

bool TeamRecommendLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> TeamRecommendLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<TeamRecommendLayer>(this, name, {{"onReloadPushed", &TeamRecommendLayer::onReloadPushed}});
}

void TeamRecommendLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    GuildScreenFrame::setUp(this, mainMenu_, titleHeader, callfunc_selector(TeamRecommendLayer::onBackPushed));
}

void TeamRecommendLayer::onEnter() {
    QVLayer::onEnter();
    loadTeamInfo();
}

void TeamRecommendLayer::onExit() {
    // A late answer reaches nobody.
    recommendRequest_->setDelegate(nullptr);
    QVLayer::onExit();
}

// --- The recommendation -----------------------------------------------------------------------

void TeamRecommendLayer::setTouchEnabled(bool enabled) {
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(enabled);
    inputEnabled_ = enabled;
}

// Input goes off before the request is sent, so a second push on reload cannot start another one.
// Both ways of answering must remove the indicator and turn input on again, or the screen stays
// blocked.
void TeamRecommendLayer::loadTeamInfo() {
    setTouchEnabled(false);
    recommendRequest_->sendPostTeamRecommend(kiv::SaveDataManager::getInstance()->getUserId());
    addActivityIndicator(true, true);
}

void TeamRecommendLayer::onReloadPushed(engine::Ref*, engine::Control::EventType) {
    if (!inputEnabled_) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    loadTeamInfo();
}

void TeamRecommendLayer::requestCompleted(HomeApiAccessor* accessor, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    // An answer from any other accessor is logged and otherwise ignored.
    if (accessor == recommendRequest_) recommendRequestCompleted(status);
}

void TeamRecommendLayer::recommendRequestCompleted(int status) {
    const int ownTeamId = DataManager::sharedDataManager()->getPlayer()->team->getTeamId();
    // The unique_ptr takes over the guild that the request hands out. It stays null when the
    // status is not 1 or nothing was picked: if the player's guild is 7, an offer of 7 and 12
    // should give 12.
    std::unique_ptr<Team> picked(status == 1 ? recommendRequest_->getTeamByRandomExceptSpecified(ownTeamId) : nullptr);
    const bool found = picked != nullptr;
    // The previous guild is destroyed here, so showTeamInfo has to follow at once and give the
    // cell the new one. When nothing was found, team_ keeps the old guild but the cell is hidden.
    if (found) team_ = std::move(picked);
    showTeamInfo(found);
    removeActivityIndicator(true);
    setTouchEnabled(true);
}

void TeamRecommendLayer::showTeamInfo(bool shown) {
    if (teamInfoNode_ != nullptr) {
        teamInfoNode_->setVisible(shown);
        if (shown) {
            teamInfoNode_->setTeamInfo(team_.get());
            teamInfoNode_->setDelegate(this);
        }
    }
    // The layout's animation manager is kept as the node's user object. The sequence runs for a
    // hidden cell too, so a failed load also plays it.
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) {
        manager->runAnimationsForSequenceNamed(kTeamInfoIn);
    }
}

// Does not look at which accessor failed: each failure hides the cell, shows the error popup and
// gives input back, so the player can push reload to try again.
void TeamRecommendLayer::requestFailed(HomeApiAccessor* accessor, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    removeActivityIndicator(true);
    showTeamInfo(false);
    addConnectionErrorPopupAsChild(nullptr, accessor);
    setTouchEnabled(true);
}

// --- The guild shown --------------------------------------------------------------------------

void TeamRecommendLayer::onTeamInfoRequestPushed(TeamInfoCellNode*) {
    if (!inputEnabled_) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The recommendation is always joined at once.
    if (TeamApplyPopupLayer* popup = TeamApplyPopupLayer::create(this, team_.get(), TeamApplyPopupLayer::Join)) {
        addChild(popup);
    }
}

void TeamRecommendLayer::onTeamInfoDetailPushed(TeamInfoCellNode*) {
    if (!inputEnabled_) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    if (TeamInfoPopupLayer* popup = TeamInfoPopupLayer::create(nullptr, team_.get())) addChild(popup);
}

// Works during loading as well, and then shows the leader of the guild that team_ still holds.
void TeamRecommendLayer::onTeamInfoIconPushed(TeamInfoCellNode*) { TeamInfoCellNode::showLeaderProfile(this, *team_); }

void TeamRecommendLayer::onTeamApplyPopupResultInfoPushed(TeamApplyPopupLayer*, int status) {
    if (!inputEnabled_) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Having joined, the player goes to the guild home; with a mere application there is no new
    // guild to show, so it is back to the search. With any other status the screen stays as it is.
    if (status == TeamApplyPopupLayer::kJoined) {
        outroWithCallback(this, callfunc_selector(TeamRecommendLayer::transitionToTeamHome));
    } else if (status == TeamApplyPopupLayer::kApplied) {
        outroWithCallback(this, callfunc_selector(TeamRecommendLayer::backToSearchTop));
    }
}

// The interface asks for this method, but the OK button changes nothing on this screen.
void TeamRecommendLayer::onTeamApplyPopupResultOKPushed(TeamApplyPopupLayer*) {}

void TeamRecommendLayer::onBackPushed() {
    outroWithCallback(this, callfunc_selector(TeamRecommendLayer::backToSearchTop));
}

void TeamRecommendLayer::transitionToTeamHome() { kiv::transitionTo(LayoutNames::TeamHomeLayer); }
void TeamRecommendLayer::backToSearchTop() { kiv::transitionTo(LayoutNames::TeamSearchTopLayer); }
