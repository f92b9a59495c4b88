#include "Classes/Guild/TeamHomeLayer.h"

#include <cstdio>
#include <vector>

#include "Classes/API/TeamApplyUsers.h"
#include "Classes/API/TeamMembers.h"
#include "Classes/BadgeNode.h"
#include "Classes/DataManager.h"
#include "Classes/FaqMenuLayer.h"
#include "Classes/Guild/Member.h"
#include "Classes/Guild/Team.h"
#include "Classes/Guild/TeamMemberCellNode.h"
#include "Classes/Guild/TeamMembersTableView.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenu/MainMenuItem.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "Classes/UserInfoPopupLayer.h"
#include "engine/base/Create.h"
#include "engine/core/LayerColor.h"
#include "engine/platform/Clock.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kPageTitle = "ギルド";
const engine::Size kHeadingShadowOffset(2.8f, -2.8f);
const engine::Color4B kHeadingShadowColour(0, 0, 0, 81);
// The tile of member 0 stands third from the left edge on entry.
constexpr int kFirstRoundShown = 50;
constexpr int kTilesLeftOfMemberZero = 2;
const engine::Vec2 kIndicatorPosition(0, 100);
// Where the door buttons sit under the information frame.
constexpr float kButtonsBase = 147;
constexpr float kButtonsLift = 6;

Player* signedInPlayer() { return DataManager::sharedDataManager()->getPlayer(); }

}  // namespace

TeamHomeLayer* TeamHomeLayer::create() { return engine::create<TeamHomeLayer>(); }

TeamHomeLayer::TeamHomeLayer()
    : membersRequest_(new HomeApi::TeamMembers(this)), applyUsersRequest_(new HomeApi::TeamApplyUsers(this)) {
    members_.add("titleHeader", titleHeader)
        .add("mainMenu", mainMenu_)
        .add("scrollView", scrollView_)
        .add("teamNumber", teamNumber_)
        .add("teamPower", teamPower_)
        .add("teamRank", teamRank_)
        .add("teamComment", teamComment_)
        .add("teamCommentUpdate", teamCommentUpdate_)
        .add("heading", heading_)
        .add("infoFrame", infoFrame_)
        .add("buttonsNode", buttonsNode_)
        .add("teamName", teamName_)
        .add("editIntroductionButton", editIntroductionButton_)
        .add("rankingButton", rankingButton_)
        .add("badge", badge_)
        .add("shade", shade_)
        .add("teamMenu", teamMenu_)
        .add("requestButton", requestButton_)
        .add("towerButton", towerButton_)
        .add("menuButton", menuButton_);
}

TeamHomeLayer::~TeamHomeLayer() {
    membersRequest_->setDelegate(nullptr);
    membersRequest_->release();
    applyUsersRequest_->setDelegate(nullptr);
    applyUsersRequest_->release();
}

std::string TeamHomeLayer::getPageTitle() { return kPageTitle; }

// --- Layout -----------------------------------------------------------------------------------

bool TeamHomeLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*)> TeamHomeLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                const std::string& name) {
    if (target != this) return {};
    using Handler = void (TeamHomeLayer::*)(engine::Ref*);
    const std::pair<const char*, Handler> handlers[] = {
        {"onTeamTowerPushed", &TeamHomeLayer::onTeamTowerPushed},
        {"onTeamMenuPushed", &TeamHomeLayer::onTeamMenuPushed},
        {"onTeamRequestPushed", &TeamHomeLayer::onTeamRequestPushed},
    };
    for (const auto& [selector, handler] : handlers) {
        if (name == selector) return [this, handler = handler](engine::Ref* sender) { (this->*handler)(sender); };
    }
    return {};
}

std::function<void(engine::Ref*, engine::Control::EventType)> TeamHomeLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    using Handler = void (TeamHomeLayer::*)(engine::Ref*, engine::Control::EventType);
    const std::pair<const char*, Handler> handlers[] = {
        {"onEditTeamNamePushed", &TeamHomeLayer::onEditTeamNamePushed},
        {"onEditTeamCommentPushed", &TeamHomeLayer::onEditTeamCommentPushed},
        {"onRankingPushed", &TeamHomeLayer::onRankingPushed},
    };
    for (const auto& [selector, handler] : handlers) {
        if (name == selector) {
            return [this, handler = handler](engine::Ref* sender, engine::Control::EventType event) {
                (this->*handler)(sender, event);
            };
        }
    }
    return {};
}

void TeamHomeLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->setCallback(this, callfunc_selector(TeamHomeLayer::onGuidePushed));
    }
    if (mainMenu_ != nullptr) {
        mainMenu_->setSelectedMenu(MainMenuLayer::Team);
        mainMenu_->setOutroDoer(this);
        mainMenu_->setSelectedMenuEnabled(false);
    }
    if (scrollView_ != nullptr) {
        scrollView_->setVisible(false);
        scrollView_->setDataSource(this);
        scrollView_->setDelegate(this);
        scrollView_->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    }
    if (requestButton_ != nullptr) requestButton_->setEnabled(true);
    if (heading_ != nullptr) kiv::setShadow(heading_, kHeadingShadowOffset, kHeadingShadowColour);
    if (buttonsNode_ != nullptr && infoFrame_ != nullptr) {
        const float bottom = infoFrame_->getPositionY() - infoFrame_->getAnchorPointInPoints().y;
        buttonsNode_->setPositionY((bottom + kButtonsBase) / 2 - kButtonsLift);
    }
}

// --- Entry and exit ---------------------------------------------------------------------------

void TeamHomeLayer::onEnter() {
    QVLayer::onEnter();
    loadTeamData();
}

void TeamHomeLayer::onExit() {
    // Late answers reach nobody.
    membersRequest_->setDelegate(nullptr);
    applyUsersRequest_->setDelegate(nullptr);
    QVLayer::onExit();
}

void TeamHomeLayer::registerBackKeyListener() {
    pushBackKeyListener([this] {
        if (mainMenu_ != nullptr) mainMenu_->mainMenuTransition(mainMenu_->getMenuItem(MainMenuLayer::Home));
    });
}

// --- Loading ----------------------------------------------------------------------------------

bool TeamHomeLayer::isStale() const {
    const long long age = engine::clock::nowUnixSeconds() - DataManager::sharedDataManager()->lastUpdateMyTeamTime;
    return age > kRefreshSeconds || team_->getMembers().empty();
}

bool TeamHomeLayer::isOwnGuild() const {
    return team_ != nullptr && team_->getTeamId() == signedInPlayer()->team->getTeamId();
}

void TeamHomeLayer::loadTeamData() {
    if (team_ == nullptr) team_ = signedInPlayer()->team.get();
    if (team_->getTeamId() < 1) return;
    updateTeamData();
    const bool stale = isStale();
    if (team_->getAcceptPolicy() == 2) {
        applyUsersRequest_->setDelegate(this);
        applyUsersRequest_->sendRequest(nullptr, true, true);
    }
    updateView();
    if (!stale) return;
    coverWhileLoading();
    membersRequest_->setDelegate(this);
    membersRequest_->sendPostTeamMembers(team_->getTeamId());
}

void TeamHomeLayer::coverWhileLoading() {
    for (engine::MenuItem* item : {towerButton_, menuButton_}) {
        if (item != nullptr) item->setEnabled(false);
    }
    for (engine::ControlButton* button : {editIntroductionButton_, teamName_}) {
        if (button != nullptr) button->setEnabled(false);
    }
    if (loadingIndicator_ == nullptr) {
        loadingIndicator_ = kiv::createNodeFromCCB(LayoutNames::ActivityIndicator);
        if (loadingIndicator_ != nullptr) {
            if (engine::Node* spinner = loadingIndicator_->getChildByTag(kActivityIndicatorImageTag)) spinner->setVisible(false);
            loadingIndicator_->setPosition(kIndicatorPosition);
            addChild(loadingIndicator_, kIndicatorZOrder);
        }
    }
    if (shade_ != nullptr) shade_->setVisible(true);
}

void TeamHomeLayer::uncover() {
    if (loadingIndicator_ != nullptr) {
        loadingIndicator_->removeFromParent();
        loadingIndicator_ = nullptr;
    }
    if (shade_ != nullptr) shade_->setVisible(false);
}

void TeamHomeLayer::requestCompleted(HomeApiAccessor* accessor, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    if (accessor == applyUsersRequest_) {
        applyUsersCompleted(status);
    } else if (accessor == membersRequest_) {
        uncover();
        teamMembersCompleted(status);
    }
}

void TeamHomeLayer::requestFailed(HomeApiAccessor* accessor, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    if (accessor == membersRequest_) uncover();
}

void TeamHomeLayer::applyUsersCompleted(int status) {
    if (status != 1) return;
    const std::vector<Player*> applicants = applyUsersRequest_->getApplyUsers();
    const int count = static_cast<int>(applicants.size());
    for (Player* applicant : applicants) applicant->release();
    if (count < 1 || badge_ == nullptr) return;
    badge_->setBadgeNumber(count);
    badge_->setVisible(true);
}

void TeamHomeLayer::teamMembersCompleted(int status) {
    if (status != 1) return;
    team_ = signedInPlayer()->team.get();
    updateTeamData();
    if (towerButton_ != nullptr) towerButton_->setEnabled(true);
}

// --- What the page shows ----------------------------------------------------------------------

void TeamHomeLayer::updateTeamData() {
    if (team_ == nullptr) return;
    showTeamTexts();
    placeCommentDate();
    showStrip();
    updateView();
}

void TeamHomeLayer::showTeamTexts() {
    if (teamRank_ != nullptr) {
        const int rank = team_->getTeamRank();
        teamRank_->setString(rank == 0 ? "集計中" : (rank < 0 ? "---" : std::to_string(rank)));
    }
    if (heading_ != nullptr) heading_->setString(team_->name);
    if (teamNumber_ != nullptr) {
        char count[32];
        std::snprintf(count, sizeof count, "%2d/%2d", team_->getMemberCount(), team_->getMaxMemberCount());
        teamNumber_->setString(count);
    }
    if (teamComment_ != nullptr) teamComment_->setString(team_->getIntroduction());
    if (teamCommentUpdate_ != nullptr) {
        teamCommentUpdate_->setString(
            kiv::timeToString(static_cast<std::int32_t>(team_->getIntroductionUpdatedAt()), "(%m/%d)"));
    }
    if (teamPower_ != nullptr) teamPower_->setString(std::to_string(team_->getPower()));
}

void TeamHomeLayer::placeCommentDate() {
    if (teamComment_ == nullptr || teamCommentUpdate_ == nullptr) return;
    const engine::Rect box = teamComment_->getBoundingBox();
    teamCommentUpdate_->setPositionY(box.getMinY() - teamCommentUpdate_->getContentSize().height / 2);
}

void TeamHomeLayer::showStrip() {
    if (scrollView_ == nullptr) return;
    scrollView_->reloadData();
    const float x = -static_cast<float>(kFirstRoundShown * getLoopCount() - kTilesLeftOfMemberZero) * kTileWidth;
    scrollView_->setContentOffset(engine::Vec2(x, scrollView_->getContentOffset().y));
}

void TeamHomeLayer::updateView() {
    const bool own = isOwnGuild();
    if (menuButton_ != nullptr) {
        menuButton_->setVisible(own);
        menuButton_->setEnabled(own);
    }
    if (towerButton_ != nullptr) towerButton_->setEnabled(true);
    const bool editable = own && team_->isLeader();
    if (teamName_ != nullptr) teamName_->setEnabled(editable);
    if (editIntroductionButton_ != nullptr) editIntroductionButton_->setEnabled(editable);
}

// --- The member strip -------------------------------------------------------------------------

int TeamHomeLayer::getLoopCount() const {
    const int members = team_ != nullptr ? static_cast<int>(team_->getMembers().size()) : 0;
    return members < kShortestRound ? kShortestRound : members;
}

bool TeamHomeLayer::isFill() const {
    return team_ != nullptr && static_cast<int>(team_->getMembers().size()) >= kShortestRound;
}

ssize_t TeamHomeLayer::numberOfCellsInTableView(engine::TableView*) {
    return team_ == nullptr ? 0 : static_cast<ssize_t>(getLoopCount()) * kRounds;
}

engine::Size TeamHomeLayer::cellSizeForTable(engine::TableView*) { return engine::Size(kTileWidth, kTileHeight); }

engine::TableViewCell* TeamHomeLayer::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    auto* tile = dynamic_cast<TeamMemberCellNode*>(table->dequeueCell());
    if (tile == nullptr) tile = dynamic_cast<TeamMemberCellNode*>(kiv::createNodeFromCCB(LayoutNames::TeamMemberCellNode));
    if (tile == nullptr) return engine::TableViewCell::create();
    const std::vector<Member*> members = team_->getMembers();
    const auto index = static_cast<std::size_t>(idx % getLoopCount());
    if (index >= members.size()) {
        tile->setEmpty(true);
        return tile;
    }
    const Member* member = members[index];
    tile->showMember(*member, member->getUserId() == kiv::SaveDataManager::getInstance()->getUserId());
    return tile;
}

void TeamHomeLayer::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    if (team_ == nullptr || cell == nullptr) return;
    const std::vector<Member*> members = team_->getMembers();
    const auto index = static_cast<std::size_t>(cell->getIdx() % getLoopCount());
    if (index >= members.size()) return;
    auto* profile = dynamic_cast<UserInfoPopupLayer*>(kiv::createNodeFromCCB(LayoutNames::UserInfoPopupLayer));
    if (profile == nullptr) return;
    addChild(profile);
    profile->findUser(members[index]->getUserId());
}

// --- Doors ------------------------------------------------------------------------------------

void TeamHomeLayer::leaveWith(std::function<void()> move) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    animationWithCallback(std::move(move), kOutroTimeline);
}

void TeamHomeLayer::onTeamTowerPushed(engine::Ref*) { leaveWith([this] { transiitonToTeamTower(); }); }

void TeamHomeLayer::onTeamMenuPushed(engine::Ref*) {
    leaveWith([] { kiv::transitionTo(LayoutNames::TeamMenuLayer); });
}

void TeamHomeLayer::onTeamRequestPushed(engine::Ref*) {
    if (signedInPlayer()->team->isLeader()) {
        leaveWith([] { kiv::transitionTo(LayoutNames::TeamApplyListLayer); });
        return;
    }
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    if (engine::Node* notice = kiv::createNodeFromCCB(LayoutNames::TeamLeaderOnlyPopup)) addChild(notice, kTopmostZOrder);
}

void TeamHomeLayer::onEditTeamNamePushed(engine::Ref*, engine::Control::EventType) {
    leaveWith([this] { transitionToTeamNameInput(); });
}

void TeamHomeLayer::onEditTeamCommentPushed(engine::Ref*, engine::Control::EventType) {
    leaveWith([this] { transitionToTeamIntroductionInput(); });
}

void TeamHomeLayer::onRankingPushed(engine::Ref*, engine::Control::EventType) {
    leaveWith([] { kiv::transitionTo(LayoutNames::RankingLayer); });
}

void TeamHomeLayer::onGuidePushed() { animationWithCallback([this] { transitionToGuide(); }, kOutroTimeline); }

void TeamHomeLayer::transitionToGuide() { FaqMenuLayer::transition(LayoutNames::TeamHomeLayer, kGuildHelpCategory); }

void TeamHomeLayer::transitionToTeamNameInput() { transitionToTeamInput(Name); }

void TeamHomeLayer::transitionToTeamIntroductionInput() { transitionToTeamInput(Introduction); }

void TeamHomeLayer::transitionToTeamInput(InputType type) {
    const char* layout = type == Name ? LayoutNames::TeamInputNameLayer : LayoutNames::TeamInputCommentLayer;
    kiv::transitionTo(kiv::createNodeFromCCB(layout), layout);
}

void TeamHomeLayer::transiitonToTeamTower() {
    kiv::transitionTo(kiv::createNodeFromCCB(LayoutNames::TeamBuildingTopLayer), LayoutNames::TeamBuildingTopLayer);
}
