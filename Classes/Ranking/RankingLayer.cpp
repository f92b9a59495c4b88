/*
 * Runs the guild ranking screen between the table view, which asks it for rows and reports
 * scrolling, and the RankingController, which holds the rows and sends the requests. Loading the
 * layout wires these together, entering the screen sends the first request, and the answer
 * callbacks then reload the list and set its position. A drag past either end is noted while it
 * lasts and acted on after release, with a loading row shown until the answer comes. The
 * controller's state gates tab switches, pulls and info requests; the controller is null between
 * an exit and the next entry.
 */
#include "Classes/Ranking/RankingLayer.h"

#include <algorithm>

#include "Classes/ControlHandlerTable.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/GuildScreenMenu.h"
#include "Classes/Guild/Team.h"
#include "Classes/Guild/TeamInfoPopupLayer.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/Ranking/RankingCellNode.h"
#include "Classes/Ranking/RankingController.h"
#include "Classes/Ranking/RankingTableView.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "Classes/UserInfoPopupLayer.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"

namespace {

constexpr const char* kPageTitle = "ギルドランキング";
constexpr const char* kTallying = "ランキングはただ今集計中です";
constexpr const char* kNoRanking = "該当するランキングデータがありません";
// The statuses that onRankingRequestFailed answers with a message of their own; any other gets the
// connection error popup.
constexpr int kTallyingStatus = 598;
constexpr int kNoRankingStatus = -5;
// How far past the end the pulled list rests while the loading row shows, in rows.
constexpr float kPulledRows = 0.25f;

// The current tab is selected and disabled, so it cannot be pushed again while its list is up.
void setTab(engine::ControlButton* tab, bool current) {
    if (tab == nullptr) return;
    tab->setEnabled(!current);
    tab->setSelected(current);
}

}  // namespace

RankingLayer* RankingLayer::create() { return engine::create<RankingLayer>(); }

// The names must match those in the layout, because onAssignCCBMemberVariable finds the pointer to
// fill by name.
RankingLayer::RankingLayer() {
    members_.add("mainMenu", mainMenu_)
        .add("increaseRanking", increaseRanking_)
        .add("topTenRanking", topTenRanking_)
        .add("scrollView", scrollView_)
        .add("titleHeader", titleHeader);
}

// Defined here because destroying the unique_ptr needs the complete RankingController, which the
// header only declares.
RankingLayer::~RankingLayer() = default;

std::string RankingLayer::getPageTitle() { return kPageTitle; }

// --- Layout binding, entry and exit -----------------------------------------------------------

bool RankingLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> RankingLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    static const kiv::ControlHandlerEntry<RankingLayer> handlers[] = {
        {"onTopTenRankPushed", &RankingLayer::onTopTenRankPushed},
        {"onIncreaseRankPushed", &RankingLayer::onIncreaseRankPushed},
    };
    return kiv::controlHandlerNamed(this, name, handlers);
}

void RankingLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    controller_ = std::make_unique<RankingController>(this, this);
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->setCallback(this, callfunc_selector(RankingLayer::backToMenu));
    }
    // Menu, header and list stay locked or hidden from here until an answer callback releases
    // them.
    kiv::selectGuildMenu(mainMenu_, this);
    setMenuAndHeaderEnabled(false);
    savedOffset_ = kNoSavedOffset;
    updateTabButton();
    if (scrollView_ == nullptr) return;
    scrollView_->setVisible(false);
    scrollView_->setDataSource(this);
    scrollView_->setDelegate(this);
    scrollView_->reloadData();
    scrollView_->setDirection(engine::ScrollView::Direction::VERTICAL);
}

void RankingLayer::onEnter() {
    QVLayer::onEnter();
    // onExit dropped the controller, so coming back needs a new one, which starts in the around
    // mode without rows.
    if (!controller_) controller_ = std::make_unique<RankingController>(this, this);
    controller_->sendRequest();
    addActivityIndicator(true, false);
}

void RankingLayer::onExit() {
    // Answers still on their way find nobody.
    controller_.reset();
    QVLayer::onExit();
}

void RankingLayer::backToMenu() {
    animationWithCallback([] { kiv::transitionTo(LayoutNames::TeamHomeLayer); }, kOutroTimeline);
}

void RankingLayer::setMenuAndHeaderEnabled(bool enabled) {
    if (mainMenu_ != nullptr) {
        mainMenu_->setEnableMenu(enabled);
        mainMenu_->setSelectedMenuEnabled(true);
    }
    if (titleHeader != nullptr) titleHeader->setEnabled(enabled);
}

// --- Tabs -------------------------------------------------------------------------------------

void RankingLayer::updateTabButton() {
    // Without a controller the around tab counts as current, matching the mode a new controller
    // starts in.
    const bool top = controller_ != nullptr && controller_->isTopXRankingMode();
    setTab(topTenRanking_, top);
    setTab(increaseRanking_, !top);
}

void RankingLayer::onTopTenRankPushed(engine::Ref*, engine::Control::EventType) { switchTab(true); }
void RankingLayer::onIncreaseRankPushed(engine::Ref*, engine::Control::EventType) { switchTab(false); }

// Ignored while a request runs, since the controller handles one at a time. The mode is set before
// the rows are counted because it selects which of the two row sets the controller works on. Rows
// already loaded are shown again without a request; otherwise the offsets are swapped later, in
// onRankingRequestCompleted.
void RankingLayer::switchTab(bool top) {
    if (!controller_ || controller_->getConnectionState() != RankingController::Idle) return;
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    controller_->setTopXRankingMode(top);
    updateTabButton();
    if (controller_->getTotalRankigData() > 0) {
        swapSavedOffset();
        refreshVisibleCells();
        return;
    }
    setMenuAndHeaderEnabled(false);
    addActivityIndicator(true, false);
    if (scrollView_ != nullptr) scrollView_->setVisible(false);
    controller_->sendRequest();
}

// One slot holds the offset of the tab not shown. The current offset is read before the reload,
// while it still belongs to the old list. The initial 10 is positive and so is never restored:
// leaving a tab at -900 stores -900 and ignores the 10, and the next swap brings -900 back.
void RankingLayer::swapSavedOffset() {
    const float saved = savedOffset_;
    savedOffset_ = contentOffsetY();
    if (scrollView_ != nullptr) scrollView_->reloadData();
    if (saved <= 0) setContentOffsetY(saved);
}

// --- Answers ----------------------------------------------------------------------------------

void RankingLayer::onRankingRequestCompleted() {
    setMenuAndHeaderEnabled(true);
    removeActivityIndicator(true);
    if (scrollView_ != nullptr) scrollView_->setVisible(true);
    swapSavedOffset();
    // Must follow the swap, as it replaces the restored offset: fresh around rows open at the
    // player's own guild.
    if (!controller_->isTopXRankingMode()) positionAtOwnGuild();
    updateTabButton();
}

void RankingLayer::positionAtOwnGuild() {
    const int rows = controller_->getTotalRankigData();
    const int mid = (rows + 1) / 2;
    const Player* player = DataManager::sharedDataManager()->getPlayer();
    const int own = player != nullptr && player->team != nullptr ? player->team->getTeamRank() : 0;
    // With ranks rising by one per row, x is the number of rows from the own guild's to the last,
    // both included. For 101 rows ranked 50 to 150 and own rank 100, mid is 51 with rank 101, so x
    // = 101 + 51 - 100 - 1 = 51. The offset 539 - 51 * 185 = -8896 puts that row at the top of the
    // view. The cap at 0 stops at the list's end when few rows follow.
    const int x = controller_->getRankerRank(mid) + mid - own - (rows % 2 == 1 ? 1 : 0);
    setContentOffsetY(std::min(0.0f, RankingTableView::kViewHeight - static_cast<float>(x) * kCellHeight));
}

void RankingLayer::onRankingRequestFailed(int status) {
    removeActivityIndicator(true);
    setMenuAndHeaderEnabled(true);
    if (status == kTallyingStatus) {
        addPopupLayerAsChild("", kTallying, kPopupTagDefault);
    } else if (status == kNoRankingStatus) {
        addPopupLayerAsChild("", kNoRanking, kPopupTagDefault);
    } else {
        addConnectionErrorPopupAsChild(nullptr, nullptr);
    }
    if (scrollView_ != nullptr) scrollView_->reloadData();
    updateTabButton();
}

void RankingLayer::onRankingExpandRequestCompleted(bool top, int added) {
    const float offset = contentOffsetY();
    if (scrollView_ != nullptr) scrollView_->reloadData();
    // Offsets count from the bottom, so rows added on top leave the visible ones in place. Rows
    // added below push them up, less one because the loading row goes away: 50 added rows lower
    // the offset by 49 * 185 = 9065.
    setContentOffsetY(top ? offset : std::min(0.0f, offset - static_cast<float>(added - 1) * kCellHeight));
    refreshVisibleCells();
    updateTabButton();
}

void RankingLayer::onTeamInfoRequestCompleted(Team* team) {
    removeActivityIndicator(true);
    if (TeamInfoPopupLayer* popup = TeamInfoPopupLayer::create(nullptr, team)) addChild(popup, kTopmostZOrder);
}

void RankingLayer::onTeamInfoRequestFailed() { removeActivityIndicator(true); }

// --- Rows -------------------------------------------------------------------------------------

ssize_t RankingLayer::numberOfCellsInTableView(engine::TableView*) {
    if (!controller_) return 0;
    const RankingController::ConnectionState state = controller_->getConnectionState();
    // An expansion adds one row for the loading cell, so the count changes with the state and the
    // table must be reloaded whenever either changes.
    const bool loadingRow = state == RankingController::ExpandTop || state == RankingController::ExpandBottom;
    return controller_->getTotalRankigData() + (loadingRow ? 1 : 0);
}

engine::TableViewCell* RankingLayer::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    auto* cell = dynamic_cast<RankingCellNode*>(table->dequeueCell());
    // A reused cell with at most one child is replaced by one built from the layout. Should that
    // fail too, a plain cell is returned so that the table still gets one.
    if (cell == nullptr || cell->getChildrenCount() <= 1) {
        cell = dynamic_cast<RankingCellNode*>(kiv::createNodeFromCCB(LayoutNames::RankingCellNode));
    }
    if (cell == nullptr) return engine::TableViewCell::create();
    cell->setDelegate(this);
    if (controller_) controller_->updateCell(cell, static_cast<int>(idx));
    return cell;
}

engine::Size RankingLayer::cellSizeForTable(engine::TableView*) { return engine::Size(kCellWidth, kCellHeight); }

void RankingLayer::refreshVisibleCells() {
    if (scrollView_ == nullptr || !controller_) return;
    const auto rows = static_cast<ssize_t>(numberOfCellsInTableView(scrollView_));
    for (ssize_t i = 0; i < rows; ++i) {
        // The cast also skips indexes for which the table has no cell at the moment.
        if (auto* cell = dynamic_cast<RankingCellNode*>(scrollView_->cellAtIndex(i))) controller_->updateCell(cell, static_cast<int>(i));
    }
}

// --- Pulling for more -------------------------------------------------------------------------

void RankingLayer::scrollViewDidScroll(engine::ScrollView*) {
    if (!controller_ || scrollView_ == nullptr) return;
    // A running request discards any half-finished pull, so its release cannot start a second
    // expansion.
    if (controller_->getConnectionState() != RankingController::Idle) {
        pullDirection_ = None;
        leaderIconCell_ = -1;
        wasDragging_ = false;
        return;
    }
    if (scrollView_->isDragging()) {
        wasDragging_ = true;
        const float y = contentOffsetY();
        const float least = scrollView_->minContainerOffset().y;
        // Keeps the range from inverting when the list is shorter than the view; otherwise a list
        // at rest could pass for a bottom pull.
        const float most = std::max(scrollView_->maxContainerOffset().y, least);
        pullDirection_ = y < least ? Top : (y > most ? Bottom : None);
        // Dragging the list cancels a hold on a leader's icon, so scrolling does not open the
        // profile.
        if (leaderIconCell_ >= 0) {
            if (auto* cell = dynamic_cast<RankingCellNode*>(scrollView_->cellAtIndex(leaderIconCell_))) cell->cancelLongTouch();
            leaderIconCell_ = -1;
        }
        return;
    }
    // Only the first scroll report after a drag goes on. The flag is cleared before pullEnded,
    // which moves the list itself and may cause further reports.
    if (!wasDragging_) return;
    wasDragging_ = false;
    pullEnded();
}

void RankingLayer::pullEnded() {
    const PullDirection direction = pullDirection_;
    pullDirection_ = None;
    const bool expandable = (direction == Top && controller_->isExpandableTopCell()) ||
                            (direction == Bottom && controller_->isExpandableBottomCell());
    if (!expandable) return;
    // startExpandRankingData reads the direction from the member, so it is put back just for that
    // call.
    pullDirection_ = direction;
    startExpandRankingData();
    pullDirection_ = None;
    // Stops the list's own movement, which would compete with the animation below.
    scrollView_->stopDeceleration();
    engine::Node* content = scrollView_->getContainer();
    content->stopAllActions();
    // Counted after the request is sent, so the loading row is included.
    const float rows = static_cast<float>(numberOfCellsInTableView(scrollView_));
    // Either target leaves a quarter of the loading row, 46.25 of 185, outside the view. At the
    // top with 102 rows that is 539 - 18870 + 46.25 = -18284.75.
    float target = -kPulledRows * kCellHeight;
    if (direction == Top) {
        target = RankingTableView::kViewHeight - kCellHeight * rows + kPulledRows * kCellHeight;
    } else {
        setContentOffsetY(0);
    }
    content->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kPullSeconds, engine::Vec2(content->getPositionX(), target))));
}

// Any direction but Top asks for the bottom, so pullDirection_ must be set first. Only the top tab
// needs disabling, as the around tab is already disabled as the current one; updateTabButton
// enables it again after the answer.
bool RankingLayer::startExpandRankingData() {
    const bool sent = pullDirection_ == Top ? controller_->sendRequestForExpandTop() : controller_->sendRequestForExpandBottom();
    if (!sent) return false;
    if (scrollView_ != nullptr) scrollView_->reloadData();
    if (topTenRanking_ != nullptr) topTenRanking_->setEnabled(false);
    return true;
}

// At 0 the end of the list is in view; more negative values show earlier rows.
float RankingLayer::contentOffsetY() const { return scrollView_ != nullptr ? scrollView_->getContentOffset().y : 0; }

void RankingLayer::setContentOffsetY(float y) {
    if (scrollView_ == nullptr) return;
    scrollView_->setContentOffset(engine::Vec2(scrollView_->getContentOffset().x, y));
}

// --- A row's buttons --------------------------------------------------------------------------

void RankingLayer::onInfoButtonPushed(RankingCellNode* cell) {
    if (!controller_ || controller_->getConnectionState() != RankingController::Idle) return;
    // The indicator is added only when a request went out, because nothing would remove it
    // otherwise.
    if (controller_->sendRequestForTeamInfo(static_cast<int>(cell->getIdx())) != nullptr) addActivityIndicator(true, false);
}

// Remembers the row so that scrollViewDidScroll can cancel the hold once a drag begins.
void RankingLayer::onLeaderIconTapped(RankingCellNode* cell) { leaderIconCell_ = static_cast<int>(cell->getIdx()); }

void RankingLayer::onLeaderIconPushed(RankingCellNode* cell) {
    auto* profile = dynamic_cast<UserInfoPopupLayer*>(kiv::createNodeFromCCB(LayoutNames::UserInfoPopupLayer));
    if (profile == nullptr) return;
    addChild(profile, kTopmostZOrder);
    profile->findUser(cell->getLeaderUserId());
}
