/*
 * Runs the screen on which a guild looks for players to scout. Entering it requests a user search,
 * whose answer fills the lists of all and of new users, and the list of players already scouted.
 * The rows of a tab are derived from these lists by getListedUsers, and cells find their player by
 * position in that result, so updateView has to follow each change. Closing a scout popup moves
 * the selected player in or out of the scouted list without a new request. Players are reference
 * counted, and each list as well as selectedPlayer_ holds a reference of its own.
 */
#include "Classes/Guild/TeamSearchMemberLayer.h"

#include <algorithm>

#include "Classes/API/TeamScoutList.h"
#include "Classes/API/UserFind.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Guild/TeamScoutCellNode.h"
#include "Classes/Guild/TeamScreenFrame.h"
#include "Classes/Guild/TeamTableView.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/Scout/ScoutCancelPopupLayer.h"
#include "Classes/Scout/ScoutPopupLayer.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "Classes/TeamCondition.h"
#include "Classes/TitleHeader.h"
#include "Classes/TouchSwallowLayer.h"
#include "Classes/UserInfoPopupLayer.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteFrameCache.h"

namespace {

// These are positions in the list the constructor gives to pickers_; both orders have to change
// together, or the search sends values under the wrong condition.
constexpr int kTeamScalePicker = 0;
constexpr int kAtmosphere1Picker = 1;
constexpr int kAtmosphere2Picker = 2;
constexpr int kPlayTimePicker = 3;
constexpr int kOrderPicker = 4;
constexpr int kNewestFirst = 1;

// Gives back the one reference held for each entry. The list is cleared as well, so that a second
// call cannot release the same players again.
void releaseAll(std::vector<Player*>& players) {
    for (Player* player : players) player->release();
    players.clear();
}

// The fresh players are not retained here: their references pass to the list, which releases them
// later. The old ones are released first, and one that is still selected survives through the
// reference of selectedPlayer_.
void replace(std::vector<Player*>& players, std::vector<Player*> fresh) {
    releaseAll(players);
    players = std::move(fresh);
}

}  // namespace

TeamSearchMemberLayer* TeamSearchMemberLayer::create() { return engine::create<TeamSearchMemberLayer>(); }

TeamSearchMemberLayer::TeamSearchMemberLayer()
    : pickers_(this, {{TeamCondition::getTeamSizeTexts(), TeamCondition::getTeamSizeParamArray()},
                      {TeamCondition::getAtmosphere1Texts(), TeamCondition::getAtmosphere1ParamArray()},
                      {TeamCondition::getAtmosphere2Texts(), TeamCondition::getAtmosphere2ParamArray()},
                      {TeamCondition::getPlayTimeTexts(), TeamCondition::getPlayTimeParamArray()},
                      {TeamCondition::getScoutOrderByTexts(), TeamCondition::getScoutOrderByParamArray()}}) {
    members_.add("mainMenu", mainMenu_)
        .add("scrollView", scrollView_)
        .add("titleHeader", titleHeader)
        .add("messageLabel", messageLabel_)
        .add("noTeamLabel", noTeamLabel_)
        .add("memberNum", memberNum_)
        .add("swallowLayer", swallowLayer_)
        .add("conditionPopup", conditionPopup_)
        .add("allUserSearchTabButton", tabButtons_[AllUsers])
        .add("newUserSearchTabButton", tabButtons_[NewUsers])
        .add("scoutListTabButton", tabButtons_[Scouted]);
    for (int i = 0; i < kPickerCount; ++i) members_.add("picker" + std::to_string(i), pickers_.button(i));
}

TeamSearchMemberLayer::~TeamSearchMemberLayer() {
    for (HomeApiAccessor* request : {static_cast<HomeApiAccessor*>(findRequest_),
                                     static_cast<HomeApiAccessor*>(scoutListRequest_)}) {
        // The requests are null when the base init failed, because they are created after it.
        if (request == nullptr) continue;
        // Something else may still hold the request after the release, so it must first forget
        // this screen.
        request->setDelegate(nullptr);
        request->release();
    }
    releaseAll(users_);
    releaseAll(newUsers_);
    releaseAll(scouted_);
    if (selectedPlayer_ != nullptr) selectedPlayer_->release();
}

bool TeamSearchMemberLayer::init() {
    if (!QVLayer::init()) return false;
    findRequest_ = new HomeApi::UserFind(this);
    // Creating the requests sends nothing; that waits for onEnter.
    scoutListRequest_ = new HomeApi::TeamScoutList(this);
    return true;
}

std::string TeamSearchMemberLayer::getPageTitle() { return kPageTitle; }

// --- Layout binding ---------------------------------------------------------------------------

bool TeamSearchMemberLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                      engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> TeamSearchMemberLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<TeamSearchMemberLayer>(
        this, name,
        {{"onSearchConditionPushed", &TeamSearchMemberLayer::onSearchConditionPushed},
         {"onConditionCancelPushed", &TeamSearchMemberLayer::onConditionCancelPushed},
         {"onConditionOkPushed", &TeamSearchMemberLayer::onConditionOkPushed},
         {"onSpinnerPushed", &TeamSearchMemberLayer::onSpinnerPushed},
         {"onTabPushed", &TeamSearchMemberLayer::onTabPushed}});
}

void TeamSearchMemberLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    TeamScreenFrame::setUp(this, mainMenu_, titleHeader, callfunc_selector(TeamSearchMemberLayer::onBackPushed));
    if (scrollView_ != nullptr) {
        scrollView_->setDataSource(this);
        scrollView_->setDelegate(this);
        scrollView_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
    }
    // Needs a loaded player with a team, as neither pointer is tested.
    const Team& team = *DataManager::sharedDataManager()->getPlayer()->team;
    if (memberNum_ != nullptr) {
        memberNum_->setString(std::to_string(team.getMemberCount()) + "/" + std::to_string(team.getMaxMemberCount()));
    }
    for (int i = 0; i < kPickerCount; ++i) pickers_.select(i, 0);
    // Taken once, when the layout loads. With 29 of 30 members scouting is possible and the
    // message is hidden; with 30 of 30 the message shows and rows outside the scouted tab are set
    // up as not scoutable.
    canScout_ = team.getMemberCount() < team.getMaxMemberCount();
    if (messageLabel_ != nullptr) messageLabel_->setVisible(!canScout_);
    // The screen opens on the new users, and the disabled button marks that tab as current.
    tab_ = NewUsers;
    if (tabButtons_[NewUsers] != nullptr) tabButtons_[NewUsers]->setEnabled(false);
    if (swallowLayer_ != nullptr) {
        // The callback also comes for taps made while the box is closed; onOutsideOfPopupPushed
        // sorts those out.
        swallowLayer_->setTouchOutsideOfNodeCallback(this, conditionPopup_, this,
                                                     callfunc_selector(TeamSearchMemberLayer::onOutsideOfPopupPushed));
    }
}

// --- Requests ---------------------------------------------------------------------------------

void TeamSearchMemberLayer::onEnter() {
    QVLayer::onEnter();
    // onExit clears both delegates, so they are set again here; otherwise a screen entered a
    // second time would never hear its answers.
    findRequest_->setDelegate(this);
    scoutListRequest_->setDelegate(this);
    // The first search ignores the pickers and passes 0 for the four conditions, with the newest
    // first.
    findRequest_->sendPostUserFind(0, 0, 0, 0, kNewestFirst);
    scoutListRequest_->sendRequest(nullptr, true, true);
    addActivityIndicator(true, true);
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(false);
}

void TeamSearchMemberLayer::onExit() {
    // Late answers reach nobody.
    findRequest_->setDelegate(nullptr);
    scoutListRequest_->setDelegate(nullptr);
    pickers_.detach();
    QVLayer::onExit();
}

// The requests may answer in either order; the view is drawn only when both have. The flags stay
// set afterwards, so a later search from the condition box needs only its own answer to refresh
// the rows.
void TeamSearchMemberLayer::requestCompleted(HomeApiAccessor* accessor, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    if (accessor == findRequest_) findCompleted(status);
    if (accessor == scoutListRequest_) scoutListCompleted(status);
    if (!findAnswered_ || !scoutListAnswered_) return;
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(true);
    removeActivityIndicator(true);
    updateView();
}

void TeamSearchMemberLayer::findCompleted(int status) {
    // Set before the status check, so that an answer without usable data still ends the wait and
    // leaves the old lists in place.
    findAnswered_ = true;
    if (status != 1) return;
    replace(users_, findRequest_->getUsers());
    // One answer fills two tabs, so switching between all and new users needs no further request.
    replace(newUsers_, findRequest_->getNewUsers());
}

void TeamSearchMemberLayer::scoutListCompleted(int status) {
    scoutListAnswered_ = true;
    if (status == 1) replace(scouted_, scoutListRequest_->getUsers());
}

// The answered flag stays as it was, so a first request that failed still has to complete before
// the view is drawn.
void TeamSearchMemberLayer::requestFailed(HomeApiAccessor* accessor, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(true);
    removeActivityIndicator(true);
    addConnectionErrorPopupAsChild(nullptr, accessor);
}

// --- The lists --------------------------------------------------------------------------------

bool TeamSearchMemberLayer::isScoutedUser(int playerId) const {
    return std::any_of(scouted_.begin(), scouted_.end(),
                       [playerId](const Player* player) { return player->getPlayerId() == playerId; });
}

// The returned players are not retained and stay valid only while the lists hold them. Scouted
// players are left out of the other two tabs: with users 5, 6 and 7 and 6 scouted, the rows are 5
// and 7. The scouted tab returns its list unfiltered.
std::vector<Player*> TeamSearchMemberLayer::getListedUsers() const {
    if (tab_ == Scouted) return scouted_;
    std::vector<Player*> listed;
    for (Player* player : tab_ == AllUsers ? users_ : newUsers_) {
        if (!isScoutedUser(player->getPlayerId())) listed.push_back(player);
    }
    return listed;
}

void TeamSearchMemberLayer::updateView() {
    if (noTeamLabel_ != nullptr) noTeamLabel_->setVisible(getListedUsers().empty());
    // All tabs are enabled before the current one is disabled, which frees the tab that was
    // current before. showScoutTab has to run after this, because it may disable the scouted tab
    // for being empty.
    for (engine::ControlButton* button : tabButtons_) {
        if (button != nullptr) button->setEnabled(true);
    }
    if (tabButtons_[tab_] != nullptr) tabButtons_[tab_]->setEnabled(false);
    if (scrollView_ != nullptr) scrollView_->reloadData();
    showScoutTab();
}

void TeamSearchMemberLayer::showScoutTab() {
    engine::ControlButton* button = tabButtons_[Scouted];
    if (button == nullptr) return;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // The frames are looked up by name in the cache, so their sheet has to be loaded first.
    cache->addSpriteFramesWithFile(kTabSheet);
    // The scouted tab is grey only when it is empty and not current. Once its last player is
    // withdrawn while it is open, it is disabled as the current tab but keeps the normal image.
    const bool grey = tab_ != Scouted && scouted_.empty();
    if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(grey ? kScoutTabGreyFrame : kScoutTabFrame)) {
        button->setBackgroundSpriteFrameForState(frame, engine::Control::State::DISABLED);
    }
    if (grey) button->setEnabled(false);
}

ssize_t TeamSearchMemberLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<ssize_t>(getListedUsers().size());
}

engine::Size TeamSearchMemberLayer::cellSizeForTable(engine::TableView*) { return engine::Size(kRowWidth, kRowHeight); }

engine::TableViewCell* TeamSearchMemberLayer::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    auto* cell = dynamic_cast<TeamScoutCellNode*>(table->dequeueCell());
    // Reached when no cell is free or the free one has another type; a null pointer passes through
    // the cast as null.
    if (cell == nullptr) cell = dynamic_cast<TeamScoutCellNode*>(kiv::createNodeFromCCB(LayoutNames::TeamScoutCellNode));
    if (cell == nullptr) return engine::TableViewCell::create();
    cell->setDelegate(this);
    const std::vector<Player*> listed = getListedUsers();
    // A position outside the list leaves the cell without new player data instead of reading past
    // the end.
    if (idx < 0 || idx >= static_cast<ssize_t>(listed.size())) return cell;
    Player* player = listed[static_cast<std::size_t>(idx)];
    // On the scouted tab the flag is true even in a full guild; on the others it depends on the
    // free place found when the layout loaded.
    cell->setScoutInfo(player, tab_ == Scouted || canScout_);
    // The other tabs list no scouted players, so there the second test comes out false for a row
    // just taken from the list.
    cell->setAlreadyScout(tab_ == Scouted || isScoutedUser(player->getPlayerId()));
    return cell;
}

// Uses the same derived list as tableCellAtIndex, so a row leads back to the player it shows. It
// returns null for a null cell or a position outside the list.
Player* TeamSearchMemberLayer::playerOfCell(TeamScoutCellNode* cell) const {
    const std::vector<Player*> listed = getListedUsers();
    const ssize_t idx = cell != nullptr ? cell->getIdx() : -1;
    return idx >= 0 && idx < static_cast<ssize_t>(listed.size()) ? listed[static_cast<std::size_t>(idx)] : nullptr;
}

void TeamSearchMemberLayer::onTabPushed(engine::Ref* sender, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The button's position in the array is the tab's value. An unknown sender changes nothing.
    const auto found = std::find(tabButtons_.begin(), tabButtons_.end(), sender);
    if (found == tabButtons_.end()) return;
    tab_ = static_cast<Tab>(found - tabButtons_.begin());
    // The table is reloaded first, so the scroll below works on the rows of the new tab.
    updateView();
    // Another tab is another list: it shows from its first row.
    if (scrollView_ != nullptr) scrollView_->scrollToTop();
}

// --- Rows and the scout popups ----------------------------------------------------------------

void TeamSearchMemberLayer::onScoutInfoRequestPushed(TeamScoutCellNode* cell) {
    Player* player = playerOfCell(cell);
    if (player == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The selection keeps its own reference, because a new answer may release the lists while the
    // popup is open. Retaining comes before releasing the old selection, so pushing the same
    // player twice cannot destroy it in between.
    player->retain();
    if (selectedPlayer_ != nullptr) selectedPlayer_->release();
    selectedPlayer_ = player;
    // The popup's callback carries no player; onTeamScoutPopupResultOKPushed takes it from
    // selectedPlayer_, which therefore has to be set before the popup opens.
    auto closed = [this] { onTeamScoutPopupResultOKPushed(); };
    engine::Node* popup = nullptr;
    if (isScoutedUser(player->getPlayerId())) {
        popup = ScoutCancelPopupLayer::create(player, closed);
    } else {
        popup = ScoutPopupLayer::create(player, closed);
    }
    if (popup != nullptr) addChild(popup, kTopmostZOrder);
}

// Works as a toggle on the scouted list: a player found there has been withdrawn and is removed,
// one not found has been scouted and is added. With 6 and 8 scouted, a result for 6 leaves 8, and
// a result for 9 gives 6, 8 and 9. Since getListedUsers filters by this list, the player also
// leaves or returns to the other tabs.
void TeamSearchMemberLayer::onTeamScoutPopupResultOKPushed() {
    Player* player = selectedPlayer_;
    if (player == nullptr) return;
    const int playerId = player->getPlayerId();
    const auto same = [playerId](const Player* scouted) { return scouted->getPlayerId() == playerId; };
    const auto found = std::find_if(scouted_.begin(), scouted_.end(), same);
    if (found != scouted_.end()) {
        (*found)->release();
        // erase drops only the pointer, so the list's reference was released just before. player
        // stays valid through the selection's reference.
        scouted_.erase(found);
    } else {
        // The list needs a reference besides the one of the selection, as releaseAll will give
        // back one for each entry.
        player->retain();
        scouted_.push_back(player);
    }
    updateView();
}

void TeamSearchMemberLayer::onScoutInfoDetailPushed(TeamScoutCellNode* cell) {
    Player* player = playerOfCell(cell);
    if (player == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    auto* profile = dynamic_cast<UserInfoPopupLayer*>(kiv::createNodeFromCCB(LayoutNames::UserInfoPopupLayer));
    if (profile == nullptr) return;
    addChild(profile);
    // The popup gets only the id, not the Player object held by the lists.
    profile->findUser(player->getPlayerId());
}

// --- Conditions -------------------------------------------------------------------------------

void TeamSearchMemberLayer::onSearchConditionPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    TeamScreenFrame::playTimeline(this, kConditionBoxIn);
}

void TeamSearchMemberLayer::onSpinnerPushed(engine::Ref* sender, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    pickers_.show(sender);
}

// The chosen row goes to the picker that onSpinnerPushed showed before; the index itself does not
// name one.
void TeamSearchMemberLayer::onPickerSelected(int index) { pickers_.choose(index); }

void TeamSearchMemberLayer::onConditionCancelPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    TeamScreenFrame::playTimeline(this, kConditionBoxOut);
}

void TeamSearchMemberLayer::onConditionOkPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    TeamScreenFrame::playTimeline(this, kConditionBoxOut);
    // Sent without waiting for the box to close. The tab stays as it is, and the answer replaces
    // both user lists.
    findRequest_->sendPostUserFind(pickers_.selectedValue(kTeamScalePicker), pickers_.selectedValue(kAtmosphere1Picker),
                                   pickers_.selectedValue(kAtmosphere2Picker), pickers_.selectedValue(kPlayTimePicker),
                                   pickers_.selectedValue(kOrderPicker));
    addActivityIndicator(true, true);
}

void TeamSearchMemberLayer::onOutsideOfPopupPushed() {
    // Ignores taps while a timeline runs, so the closing cannot start twice, and taps while the
    // box is missing or hidden.
    if (!TeamScreenFrame::isIdle(this) || conditionPopup_ == nullptr || !conditionPopup_->isVisible()) return;
    TeamScreenFrame::playTimeline(this, kConditionBoxOut);
}

void TeamSearchMemberLayer::completedAnimationSequenceNamed(const std::string& name) {
    QVLayer::completedAnimationSequenceNamed(name);
    // Also reached directly from playTimeline when the layout lacks the timeline. Other timelines
    // keep the screen as their delegate.
    if (name == kConditionBoxIn || name == kConditionBoxOut) TeamScreenFrame::releaseTimelines(this);
}

// --- Leaving ----------------------------------------------------------------------------------

void TeamSearchMemberLayer::onBackPushed() {
    // The screen change is passed to the outro as its callback instead of being made here.
    outroWithCallback(this, callfunc_selector(TeamSearchMemberLayer::backToMenu));
}

void TeamSearchMemberLayer::backToMenu() { kiv::transitionTo(LayoutNames::TeamMenuLayer); }
