/*
 * Shows one guild in a popup and fills its member table, fetching the members when they are not
 * loaded yet. The static create reads the layout and writes the labels; onEnter then reloads the
 * table at once or sends the request behind a shade. A matching answer moves team_ from the
 * opener's guild to the one held by the request, so the table and the join popup read the fetched
 * object from then on. Closing goes through closePopup, whose outro reports its end to
 * completedAnimationSequenceNamed, and that takes the popup off the tree.
 */
#include "Classes/Guild/TeamInfoPopupLayer.h"

#include "Classes/API/TeamMembers.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Guild/TeamApplyPopupLayer.h"
#include "Classes/Guild/TeamInfoCellNode.h"
#include "Classes/Guild/TeamMemberCell.h"
#include "Classes/Guild/TeamTableView.h"
#include "Classes/KivImages.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/Scout/ScoutPopupBaseLayer.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"

namespace {

// Acts on the director's one dispatcher, so it stops input for the whole screen and not just for
// this popup.
void setDispatcherEnabled(bool enabled) { engine::Director::getInstance()->getEventDispatcher()->setEnabled(enabled); }

}  // namespace

TeamInfoPopupLayer* TeamInfoPopupLayer::create() { return engine::create<TeamInfoPopupLayer>(); }

// The guild is set after the layout has been read, because the labels exist only from then on and
// setTeamInfo silently skips a null label. The cast also gives null for a root of another type.
TeamInfoPopupLayer* TeamInfoPopupLayer::create(TeamInfoPopupLayerDelegate* delegate, Team* team) {
    auto* popup = dynamic_cast<TeamInfoPopupLayer*>(kiv::createNodeFromCCB(LayoutNames::TeamInfoPopupLayer));
    if (popup == nullptr) return nullptr;
    popup->delegate_ = delegate;
    popup->setTeamInfo(team);
    return popup;
}

TeamInfoPopupLayer::TeamInfoPopupLayer() {
    members_.add("popup", popup_)
        .add("teamName", teamName_)
        .add("commentLabel", commentLabel_)
        .add("memberNum", memberNum_)
        .add("powerLabel", powerLabel_)
        .add("rankLabel", rankLabel_)
        .add("faceIcon", faceIcon_)
        .add("scrollView", scrollView_)
        .add("shade", shade_)
        .add("joinButton", joinButton_)
        .add("applyButton", applyButton_);
    // Layout names count from 1 and the arrays from 0: "cond1" fills conditionLabels_[0] and
    // "towerLv5" fills towerLabels_[4].
    for (int i = 0; i < kConditionCount; ++i) members_.add("cond" + std::to_string(i + 1), conditionLabels_[i]);
    for (int i = 0; i < kTowerCount; ++i) members_.add("towerLv" + std::to_string(i + 1), towerLabels_[i]);
}

// The request is null when init did not get as far as making it. Its delegate is cleared before
// the release, since another holder could keep the request alive and it would then call a
// destroyed popup.
TeamInfoPopupLayer::~TeamInfoPopupLayer() {
    if (membersRequest_ == nullptr) return;
    membersRequest_->setDelegate(nullptr);
    membersRequest_->release();
}

bool TeamInfoPopupLayer::init() {
    if (!QVLayer::init()) return false;
    // This reference is given back in the destructor. updateTeamMembers and onExit use the request
    // without a null check, so they rely on init having succeeded.
    membersRequest_ = new HomeApi::TeamMembers(this);
    return true;
}

// --- Layout binding ---------------------------------------------------------------------------

bool TeamInfoPopupLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

// An empty function means that the name is not handled here. The join and apply buttons can share
// "onJoinPushed", since that handler tells them apart by sender.
std::function<void(engine::Ref*, engine::Control::EventType)> TeamInfoPopupLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    if (name == "onClosePushed") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onClosePushed(sender, event); };
    }
    if (name == "onJoinPushed") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onJoinPushed(sender, event); };
    }
    return {};
}

void TeamInfoPopupLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // Both buttons start disabled, as whether the player may join is worked out only in
    // requestCompleted.
    if (applyButton_ != nullptr) applyButton_->setEnabled(false);
    if (joinButton_ != nullptr) joinButton_->setEnabled(false);
    if (scrollView_ != nullptr) {
        // A table that asks for rows before a guild is set gets 0 from numberOfCellsInTableView.
        scrollView_->setDataSource(this);
        scrollView_->setTouchEnabled(true);
    }
}

// --- The guild --------------------------------------------------------------------------------

void TeamInfoPopupLayer::setTeamInfo(Team* team) {
    team_ = team;
    // A null guild clears team_ but leaves the labels showing what they showed before.
    if (team == nullptr) return;
    if (teamName_ != nullptr) teamName_->setString(team->name);
    if (memberNum_ != nullptr) {
        memberNum_->setString(std::to_string(team->getMemberCount()) + "/" + std::to_string(team->getMaxMemberCount()));
    }
    showLeaderIcon(team->leaderAvatarKivId);
    if (commentLabel_ != nullptr) commentLabel_->setString(team->getIntroduction());
    if (powerLabel_ != nullptr) powerLabel_->setString(std::to_string(team->getPower()));
    if (rankLabel_ != nullptr) rankLabel_->setString(std::to_string(team->getTeamRank()));
    showTowerLevels(*team);
    showConditions(*team);
    // Policy 2 picks the apply button; any other value picks the join button.
    const bool approves = team->getAcceptPolicy() == 2;
    if (applyButton_ != nullptr) applyButton_->setVisible(approves);
    // Follows the apply button and not the policy, so a layout without an apply button still shows
    // its join button under policy 2.
    if (joinButton_ != nullptr) joinButton_->setVisible(applyButton_ == nullptr || !applyButton_->isVisible());
}

void TeamInfoPopupLayer::showLeaderIcon(int unitId) {
    // Without a button or a face for the unit, the layout's own image stays.
    engine::SpriteFrame* face = faceIcon_ != nullptr ? kiv::getSquareIconSpriteFrame(unitId) : nullptr;
    if (face == nullptr) return;
    // A control button keeps a separate background for each state; setting all three keeps the
    // face in place when the button is pressed or disabled.
    for (auto state :
         {engine::Control::State::NORMAL, engine::Control::State::HIGHLIGHTED, engine::Control::State::DISABLED}) {
        faceIcon_->setBackgroundSpriteFrameForState(face, state);
    }
}

void TeamInfoPopupLayer::showTowerLevels(const Team& team) {
    // Elements are counted from 1 here: label 0 shows the building of element 1 and label 4 that
    // of element 5.
    for (int i = 0; i < kTowerCount; ++i) {
        const Building* building = team.getBuilding(BuildingType::hp, static_cast<kiv::Element>(i + 1));
        // Without the building the layout's text stays.
        if (building != nullptr && towerLabels_[i] != nullptr) towerLabels_[i]->setString(std::to_string(building->lv));
    }
}

void TeamInfoPopupLayer::showConditions(const Team& team) {
    const auto texts = TeamInfoCellNode::conditionTexts(team);
    // The texts array is sized by TeamInfoCellNode's condition count and this loop by the popup's.
    // Both are 4 and must stay equal, or the loop would read past the array or leave out texts.
    for (int i = 0; i < kConditionCount; ++i) {
        if (conditionLabels_[i] != nullptr) conditionLabels_[i]->setString(texts[static_cast<std::size_t>(i)]);
    }
}

// --- Members ----------------------------------------------------------------------------------

void TeamInfoPopupLayer::updateTeamMembers() {
    if (team_ == nullptr) return;
    // Members that are already loaded are shown at once, and no request goes out.
    if (team_->isMemberUpdated()) {
        if (scrollView_ != nullptr) scrollView_->reloadData();
        if (shade_ != nullptr) shade_->setVisible(false);
        return;
    }
    // Takes off the indicator of an earlier call, so that two do not pile up on the shade.
    removeMemberIndicator();
    memberIndicator_ = kiv::createNodeFromCCB(LayoutNames::ActivityIndicator);
    if (memberIndicator_ != nullptr && shade_ != nullptr) {
        if (engine::Node* image = memberIndicator_->getChildByTag(kActivityIndicatorImageTag)) image->setVisible(false);
        if (scrollView_ != nullptr) {
            // The bounding box is in the coordinates of the table's parent, so the centre goes
            // through world space into those of the shade. Half the indicator's size is then taken
            // off to centre it by its lower left corner: a centre of (300, 400) and a size of 100
            // by 60 give (250, 370).
            const engine::Rect table = scrollView_->getBoundingBox();
            const engine::Vec2 centre = scrollView_->getParent()->convertToWorldSpace(
                engine::Vec2(table.getMidX(), table.getMidY()));
            memberIndicator_->setPosition(shade_->convertToNodeSpace(centre) -
                                          engine::Vec2(memberIndicator_->getContentSize().width / 2,
                                                       memberIndicator_->getContentSize().height / 2));
        }
        shade_->addChild(memberIndicator_, kIndicatorZOrder);
    }
    // The shade goes up before the request is sent; requestCompleted and requestFailed both take
    // it down.
    if (shade_ != nullptr) shade_->setVisible(true);
    membersRequest_->sendPostTeamMembers(team_->getTeamId());
}

// The pointer is cleared together with the removal, because the tree's reference may have been the
// last one.
void TeamInfoPopupLayer::removeMemberIndicator() {
    if (memberIndicator_ == nullptr) return;
    memberIndicator_->removeFromParent();
    memberIndicator_ = nullptr;
}

// Answers 0 until the members are loaded, so the table asks for no rows of an incomplete guild.
ssize_t TeamInfoPopupLayer::numberOfCellsInTableView(engine::TableView*) {
    if (team_ == nullptr || !team_->isMemberUpdated()) return 0;
    return static_cast<ssize_t>(team_->getMembers().size());
}

engine::TableViewCell* TeamInfoPopupLayer::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    // Tries a recycled cell first, then a new one from the layout, and last a plain empty cell, so
    // the table still gets a cell when the layout cannot be read.
    auto* cell = dynamic_cast<TeamMemberCell*>(table->dequeueCell());
    if (cell == nullptr) cell = dynamic_cast<TeamMemberCell*>(kiv::createNodeFromCCB(LayoutNames::TeamPopupMemberCell));
    if (cell == nullptr) return engine::TableViewCell::create();
    // The table fills from the bottom: the list reads top-down in member order.
    const std::vector<Member*> members = team_ != nullptr ? team_->getMembers() : std::vector<Member*>();
    const ssize_t count = static_cast<ssize_t>(members.size());
    // With 5 members, row 0 at the bottom shows members[4] and row 4 at the top shows members[0].
    // An index outside the list leaves the cell's content alone.
    if (idx >= 0 && idx < count) cell->setMember(members[static_cast<std::size_t>(count - 1 - idx)]);
    return cell;
}

engine::Size TeamInfoPopupLayer::cellSizeForTable(engine::TableView*) { return engine::Size(kRowWidth, kRowHeight); }

void TeamInfoPopupLayer::requestCompleted(HomeApiAccessor*, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    // The waiting state ends for every status, before the answer itself is looked at.
    removeMemberIndicator();
    if (shade_ != nullptr) shade_->setVisible(false);
    ScoutPopupBaseLayer::setButtonsEnabled(this, true);
    // An answer that does not describe the guild shown (a body without it) leaves the guild as
    // it was, so that a join still names it.
    if (status == 1 && team_ != nullptr && membersRequest_->team.getTeamId() == team_->getTeamId()) {
        // The labels keep what setTeamInfo wrote; the table reads the fetched guild.
        team_ = &membersRequest_->team;
        // team_ now points into membersRequest_, which the popup holds until its destructor, so
        // the opener's guild is no longer read.
        Player* player = DataManager::sharedDataManager()->getPlayer();
        // Both parts must hold: the player does not lead a guild and the guild shown is not the
        // player's own. An ordinary member of another guild passes.
        const bool mayJoin = !player->team->isLeader() && !DataManager::sharedDataManager()->isMyTeam(team_->getTeamId());
        if (applyButton_ != nullptr) applyButton_->setEnabled(mayJoin);
        if (joinButton_ != nullptr) joinButton_->setEnabled(mayJoin);
    }
    // Also runs after a refused answer; if the guild's members are still not loaded, the table
    // then has no rows.
    if (scrollView_ != nullptr) scrollView_->reloadData();
}

// Ends the waiting state as requestCompleted does, but leaves team_ and the table untouched and
// shows the connection error.
void TeamInfoPopupLayer::requestFailed(HomeApiAccessor* accessor, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    removeMemberIndicator();
    if (shade_ != nullptr) shade_->setVisible(false);
    ScoutPopupBaseLayer::setButtonsEnabled(this, true);
    addConnectionErrorPopupAsChild(nullptr, accessor);
}

// --- Entry, exit, touches and the back key ----------------------------------------------------

void TeamInfoPopupLayer::onEnter() {
    QVLayer::onEnter();
    updateTeamMembers();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Since onTouchBegan returns true for every touch, swallowing keeps touches from the nodes
    // behind the popup, even those that hit its own surface.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (popup_ != nullptr && !kiv::isTouchInside(popup_, touch)) {
            kiv::playSoundEffect(SoundNames::SE_NO, false);
            closePopup();
        }
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    // The layout's animation manager is kept as the node's user object; without one the popup
    // appears with no intro.
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) {
        manager->runAnimationsForSequenceNamed(kIntro);
    }
}

void TeamInfoPopupLayer::onExit() {
    // The touch listener's lambda holds a bare this, so it must not outlast the popup's time on
    // the screen.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    // A late answer reaches nobody.
    membersRequest_->setDelegate(nullptr);
    QVLayer::onExit();
}

// Takes the same way out as the close button, so closePopup ignores the key too while a timeline
// plays.
void TeamInfoPopupLayer::registerBackKeyListener() {
    pushBackKeyListener([this] {
        kiv::playSoundEffect(SoundNames::SE_NO, false);
        closePopup();
    });
}

// --- Buttons and the join popup ---------------------------------------------------------------

void TeamInfoPopupLayer::onClosePushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    closePopup();
}

void TeamInfoPopupLayer::onJoinPushed(engine::Ref* sender, engine::Control::EventType) {
    if (team_ == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Stays CancelApply when the sender is neither of the two buttons.
    TeamApplyPopupLayer::RequestType type = TeamApplyPopupLayer::CancelApply;
    if (sender == joinButton_) type = TeamApplyPopupLayer::Join;
    if (sender == applyButton_) type = TeamApplyPopupLayer::Apply;
    // The join popup gets team_ as it is now: the opener's guild before a matching answer, the
    // fetched one after it.
    if (TeamApplyPopupLayer* popup = TeamApplyPopupLayer::create(this, team_, type)) addChild(popup);
}

// A join plays the outro and moves to the guild's home screen, an application just closes this
// popup, and any other status leaves it open.
void TeamInfoPopupLayer::onTeamApplyPopupResultInfoPushed(TeamApplyPopupLayer*, int status) {
    if (status == TeamApplyPopupLayer::kJoined) {
        outroWithCallback(this, callfunc_selector(TeamInfoPopupLayer::transitionToTeamTop));
    } else if (status == TeamApplyPopupLayer::kApplied) {
        closePopup();
    }
}

void TeamInfoPopupLayer::onTeamApplyPopupResultOKPushed(TeamApplyPopupLayer*) {}

void TeamInfoPopupLayer::transitionToTeamTop() { kiv::transitionTo(LayoutNames::TeamHomeLayer); }

// --- Closing ----------------------------------------------------------------------------------

bool TeamInfoPopupLayer::isTimelineRunning() const {
    auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject());
    // An empty name means that nothing plays. Without a manager the answer is false, so closing is
    // not held up.
    return manager != nullptr && !manager->getRunningSequenceName().empty();
}

void TeamInfoPopupLayer::closePopup() {
    // Touches stay on while "Intro" plays: the close waits for a later touch.
    if (isTimelineRunning()) return;
    auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject());
    // Without an outro no timeline end would ever be reported, so the popup is removed directly.
    if (manager == nullptr || !manager->hasSequence(kOutroTimeline)) {
        removePopup();
        return;
    }
    // Input goes off before the outro starts, so no touch can start a second close. It comes back
    // on in completedAnimationSequenceNamed, which is why the delegate is set before the timeline
    // runs.
    setDispatcherEnabled(false);
    manager->setDelegate(this);
    manager->runAnimationsForSequenceNamed(kOutroTimeline);
}

void TeamInfoPopupLayer::completedAnimationSequenceNamed(const std::string& name) {
    // The base switches input on, drops the delegate and runs a stored move.
    QVLayer::completedAnimationSequenceNamed(name);
    // With outroCallback set, the outro leads to another screen, as after a join, and the popup is
    // not removed here.
    if (name == kOutroTimeline && !outroCallback) removePopup();
}

// Waits for the end of the frame, because removing the popup at once could destroy it while one of
// its own methods is still running.
void TeamInfoPopupLayer::removePopup() {
    // Called from the popup's own timeline.
    kiv::removeFromParentAtFrameEnd(this);
}
