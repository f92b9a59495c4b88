/*
 * Shows the player's guild and leads on to the guild's other screens. The layout reader first
 * fills the fields and asks for the button handlers, then onNodeLoaded sets up the frame, switches
 * the entries by the player's role and fills the info cell. A pushed entry goes through leaveWith,
 * which plays the outro and hands over a transition method as the step that changes the screen.
 */
#include "Classes/Guild/TeamMenuLayer.h"

#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Guild/TeamInfoCellNode.h"
#include "Classes/Guild/TeamScreenFrame.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "Classes/UserInfoPopupLayer.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/MenuItem.h"

namespace {

// Tolerates an item that the layout did not supply, so enableEntries can run with some of its
// fields still null.
void setEnabled(engine::MenuItem* item, bool enabled) {
    if (item != nullptr) item->setEnabled(enabled);
}

}  // namespace

TeamMenuLayer* TeamMenuLayer::create() { return engine::create<TeamMenuLayer>(); }

// The names must match those in the layout, as onAssignCCBMemberVariable finds the field to fill
// by this name.
TeamMenuLayer::TeamMenuLayer() {
    members_.add("mainMenu", mainMenu_)
        .add("titleHeader", titleHeader)
        .add("teamInfo", teamInfo_)
        .add("memberButton", memberButton_)
        .add("recruitButton", recruitButton_)
        .add("scoutButton", scoutButton_)
        .add("moveButton", moveButton_)
        .add("inviteFriendsButton", inviteFriendsButton_);
}

std::string TeamMenuLayer::getPageTitle() { return kPageTitle; }

bool TeamMenuLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*)> TeamMenuLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                const std::string& name) {
    // An empty function tells the caller that this page has no handler, both for another target
    // and for an unknown name.
    if (target != this) return {};
    using Handler = void (TeamMenuLayer::*)(engine::Ref*);
    const std::pair<const char*, Handler> handlers[] = {
        {"onMemberPushed", &TeamMenuLayer::onMemberPushed},
        {"onRecruitPushed", &TeamMenuLayer::onRecruitPushed},
        {"onScoutPushed", &TeamMenuLayer::onScoutPushed},
        {"onMovePushed", &TeamMenuLayer::onMovePushed},
        {"onInviteFriendsPushed", &TeamMenuLayer::onInviteFriendsPushed},
    };
    for (const auto& [selector, handler] : handlers) {
        // The handler is copied into the lambda because the table is a local that is gone when the
        // button is pushed. The lambda holds a plain pointer to the page, so it must not be called
        // after the page is destroyed.
        if (name == selector) return [this, handler = handler](engine::Ref* sender) { (this->*handler)(sender); };
    }
    return {};
}

void TeamMenuLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    TeamScreenFrame::setUp(this, mainMenu_, titleHeader, callfunc_selector(TeamMenuLayer::onBackPushed));
    enableEntries();
    // The frame and the entries are set up before this return, so the page can still be used
    // without an info cell.
    if (teamInfo_ == nullptr) return;
    teamInfo_->setTeamInfo(DataManager::sharedDataManager()->getPlayer()->team.get());
    teamInfo_->setDelegate(this);
    // The player's own guild is neither joined nor applied to from here.
    if (engine::Node* request = teamInfo_->getJoinButton()) request->setVisible(false);
}

// Starts with everything but the invitation off, then opens what the role allows. The leader of
// five members gets members, recruit and scout but not move; a leader alone gets all five entries;
// an ordinary member gets move and the invitation. A player without a guild still needs a Team
// object here, with an id below 1, and keeps just the invitation.
void TeamMenuLayer::enableEntries() {
    for (engine::MenuItem* leaders : {scoutButton_, recruitButton_, memberButton_, moveButton_}) setEnabled(leaders, false);
    setEnabled(inviteFriendsButton_, true);
    const Team* team = DataManager::sharedDataManager()->getPlayer()->team.get();
    if (team->getTeamId() < 1) return;
    const bool leader = team->isLeader();
    for (engine::MenuItem* leaders : {memberButton_, recruitButton_, scoutButton_}) setEnabled(leaders, leader);
    if (leader && team->getMemberCount() > 1) return;
    setEnabled(moveButton_, true);
}

// The step is called later on this page, so it has to be a method of this class that takes no
// arguments.
void TeamMenuLayer::leaveWith(engine::SEL_CallFunc step) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    outroWithCallback(this, step);
}

// Handler, step and layout names differ: members go through transitionToTeamKick to
// TeamMemberListLayer, and recruit goes through transitionToTeamEdit to TeamEditConditionLayer.
// TeamRecruitLayer belongs to the friend invitation, not to recruit.
void TeamMenuLayer::onMemberPushed(engine::Ref*) { leaveWith(callfunc_selector(TeamMenuLayer::transitionToTeamKick)); }
void TeamMenuLayer::onRecruitPushed(engine::Ref*) { leaveWith(callfunc_selector(TeamMenuLayer::transitionToTeamEdit)); }
void TeamMenuLayer::onScoutPushed(engine::Ref*) { leaveWith(callfunc_selector(TeamMenuLayer::transitionToTeamScout)); }
void TeamMenuLayer::onMovePushed(engine::Ref*) { leaveWith(callfunc_selector(TeamMenuLayer::transitionToTeamSearch)); }
void TeamMenuLayer::onInviteFriendsPushed(engine::Ref*) {
    leaveWith(callfunc_selector(TeamMenuLayer::transitionToRecruit));
}
void TeamMenuLayer::onTeamInfoIconPushed(TeamInfoCellNode*) {
    auto* profile = dynamic_cast<UserInfoPopupLayer*>(kiv::createNodeFromCCB(LayoutNames::UserInfoPopupLayer));
    // Null when the layout gave no node or a root of another type; the push then has no effect
    // beyond that.
    if (profile == nullptr) return;
    addChild(profile);
    profile->findUser(DataManager::sharedDataManager()->getPlayer()->team->getLeaderUserId());
}

// Skips leaveWith, whose yes sound would be heard on top of the header's own.
void TeamMenuLayer::onBackPushed() { outroWithCallback(this, callfunc_selector(TeamMenuLayer::backToMenu)); }

void TeamMenuLayer::transitionToTeamKick() { kiv::transitionTo(LayoutNames::TeamMemberListLayer); }
void TeamMenuLayer::transitionToTeamEdit() { kiv::transitionTo(LayoutNames::TeamEditConditionLayer); }
void TeamMenuLayer::transitionToTeamScout() { kiv::transitionTo(LayoutNames::TeamSearchMemberLayer); }
void TeamMenuLayer::transitionToTeamSearch() { kiv::transitionTo(LayoutNames::TeamSearchTopLayer); }
void TeamMenuLayer::transitionToRecruit() { kiv::transitionTo(LayoutNames::TeamRecruitLayer); }
void TeamMenuLayer::backToMenu() { kiv::transitionTo(LayoutNames::TeamHomeLayer); }
