/*
 * Runs the raid screen: it requests the raids on entry, flattens the answer into rows_ and feeds
 * those to a table view. The receive request yields the same kind of answer as the list request,
 * so either can refresh the whole screen, and answered_ points at the latest one shown for use by
 * the popups. Row cells report a row index, which rowAt checks and looks up in rows_. Leaving goes
 * through an outro whose callback makes the transition.
 */
#include "Classes/Raid/RaidSelect.h"

#include <cstdio>

#include "Classes/API/RaidAll.h"
#include "Classes/API/RaidRewardReceive.h"
#include "Classes/BadgeNode.h"
#include "Classes/Dungeon/PartyRoomReadyLayer.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/QVLogger.h"
#include "Classes/Raid/RaidBattleCell.h"
#include "Classes/Raid/RaidCell.h"
#include "Classes/Raid/RaidNotFoundCell.h"
#include "Classes/Raid/RaidReceivedRewardsPopupLayer.h"
#include "Classes/Raid/RaidRewardPopupLayer.h"
#include "Classes/Raid/RaidTableView.h"
#include "Classes/Raid/RaidText.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "Classes/UserInfoPopupLayer.h"
#include "engine/actions/FadeIn.h"
#include "engine/base/Create.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

namespace {

constexpr const char* kPageTitle = "レイドイベント";
constexpr const char* kNoEvent = "現在レイドイベントは開催されていません";
constexpr const char* kNoParticipant = "参加者が見つかりませんでした";
constexpr const char* kTimeFormat = "%m/%d %H:%M";
constexpr const char* kPeriodFormat = "%s から %s まで";
constexpr const char* kEndedFormat = "イベント終了！報酬受け取りは%sまで！";
constexpr const char* kClearedFormat = "%d回クリア！";
constexpr const char* kNextRewardFormat = "あと%d回で次の報酬を獲得！";
constexpr const char* kPersonalTitleFormat = "%s 個人報酬";
constexpr const char* kGuildTitle = "ギルド報酬";
// Both statuses come with an answer to show. With kEnded the rows for raids without a battle and
// the countdown to the next reward are left out.
constexpr int kSuccess = 1;
constexpr int kEnded = 2;
constexpr int kReached = 1;
const engine::Size kShadowOffset(2, -2);

// The result is limited to 255 bytes. A format with a single %s may be used as well, since printf
// functions ignore surplus arguments.
std::string formatted(const char* format, const std::string& first, const std::string& second = "") {
    char text[256];
    std::snprintf(text, sizeof text, format, first.c_str(), second.c_str());
    return text;
}

int reachedCount(const RaidSelect::RewardGroups& groups) {
    int reached = 0;
    for (const auto& group : groups) {
        // The comparison adds 1 for a reward in state kReached and 0 for one in another state.
        for (const kiv::RaidReward& reward : group) reached += reward.state == kReached;
    }
    return reached;
}

void setEnabled(engine::MenuItem* item, bool enabled) {
    if (item != nullptr) item->setEnabled(enabled);
}

}  // namespace

RaidSelect* RaidSelect::create() { return engine::create<RaidSelect>(); }

// Returns the number of clears still missing, not the milestone itself. With 7 clears and
// unreached rewards at 10 and 20 the distances are 3 and 13, and the result is 3. Zero means that
// no unreached reward lies ahead, which is also the result for empty groups.
int RaidSelect::nextClearCount(const RewardGroups& rewardGroups, int clearCount) {
    int next = 0;
    for (const auto& group : rewardGroups) {
        for (const kiv::RaidReward& reward : group) {
            const int distance = reward.clearCount - clearCount;
            if (reward.state == 0 && distance > 0 && (next == 0 || distance < next)) next = distance;
        }
    }
    return next;
}

// The reference each request has from new belongs to this screen until the destructor releases it.
// Both requests report back to this object as their delegate.
RaidSelect::RaidSelect()
    : listRequest_(new HomeApi::RaidAll(this)), receiveRequest_(new HomeApi::RaidRewardReceive(this)) {
    members_.add("titleHeader", titleHeader)
        .add("mainMenu", mainMenu_)
        .add("updateButton", updateButton_)
        .add("tableHolder", tableHolder_)
        .add("receiveButton", receiveButton_)
        .add("guildRewardButton", guildRewardButton_)
        .add("eventTitleLabel", eventTitleLabel_)
        .add("eventPeriodLabel", eventPeriodLabel_)
        .add("nextMilestoneLabel", nextMilestoneLabel_)
        .add("badge", badge_);
}

RaidSelect::~RaidSelect() {
    // An answer still on its way reaches nobody.
    listRequest_->setDelegate(nullptr);
    receiveRequest_->setDelegate(nullptr);
    // Released only after the delegates are cleared, because a request that is still held
    // elsewhere outlives this call.
    listRequest_->release();
    receiveRequest_->release();
}

std::string RaidSelect::getPageTitle() { return kPageTitle; }

// --- Layout binding ---------------------------------------------------------------------------

bool RaidSelect::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*)> RaidSelect::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                              const std::string& name) {
    if (target != this) return {};
    if (name == "onReloadButtonPushed") return [this](engine::Ref* sender) { onReloadButtonPushed(sender); };
    if (name == "onReceiveButtonPushed") return [this](engine::Ref* sender) { onReceiveButtonPushed(sender); };
    if (name == "onGuildRewardButtonPushed") return [this](engine::Ref* sender) { onGuildRewardButtonPushed(sender); };
    // Names not handled here go on to the base class, so its own selectors keep working.
    return QVLayer::onResolveCCBCCMenuItemSelector(target, name);
}

void RaidSelect::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    kiv::playBGM(SoundNames::BGM_DEFAULT, true);
    if (mainMenu_ != nullptr) {
        mainMenu_->setSelectedMenu(MainMenuLayer::Dungeon);
        mainMenu_->setSelectedMenuEnabled(true);
        mainMenu_->setOutroDoer(this);
        mainMenu_->setEnableMenu(true);
    }
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->setCallback(this, callfunc_selector(RaidSelect::onBackPushed));
    }
    setUpTable();
    // The labels start transparent and stay so until the first answer gives them text and fadeIn
    // shows them.
    for (engine::Label* label : {nextMilestoneLabel_, eventPeriodLabel_, eventTitleLabel_}) {
        if (label != nullptr) label->setOpacity(0);
    }
    for (engine::Label* label : {eventTitleLabel_, eventPeriodLabel_}) {
        if (label != nullptr) label->enableShadow(engine::Color4B::BLACK, kShadowOffset, 0);
    }
    if (badge_ != nullptr) badge_->setVisible(false);
    // Both buttons wait for an answer: guildRewardButton_ needs one to show at all, receiveButton_
    // also needs a reached reward in it.
    setEnabled(receiveButton_, false);
    setEnabled(guildRewardButton_, false);
}

// Needs tableHolder_ and its size, so it runs after the members are bound. Without a holder
// tableView_ stays null, and updateRaidList then fills rows_ without a reload.
void RaidSelect::setUpTable() {
    if (tableHolder_ == nullptr) return;
    const engine::Size size = tableHolder_->getContentSize();
    tableView_ = Raid::addTableView(tableHolder_, this, size);
    if (tableView_ == nullptr) return;
    tableView_->setName("tableView");
    // The data source was passed to addTableView; the delegate is set separately and receives the
    // touches on cells.
    tableView_->setDelegate(this);
}

// --- Requests ---------------------------------------------------------------------------------

void RaidSelect::onEnter() {
    QVLayer::onEnter();
    // Sent on each entry and not just once after loading, so coming back into the scene refreshes
    // the list.
    sendListRequest();
}

void RaidSelect::sendListRequest() {
    // Taken down again in requestCompleted or requestFailed.
    addActivityIndicator(true, false);
    listRequest_->sendRequest(nullptr, true, true);
}

void RaidSelect::onReloadButtonPushed(engine::Ref*) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    sendListRequest();
}

void RaidSelect::onReceiveButtonPushed(engine::Ref*) {
    addActivityIndicator(true, false);
    // The answer also carries the event, rewards and raids, so no list request has to follow.
    receiveRequest_->sendRequest(nullptr, true, true);
}

void RaidSelect::requestCompleted(HomeApiAccessor* accessor, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    // Comes before the status checks, since the early returns below would otherwise leave the
    // indicator up.
    removeActivityIndicator(true);
    // Only the message appears; rows_ and answered_ keep what an earlier answer put there.
    if (status == kNoEventStatus) {
        addPopupLayerAsChild("", kNoEvent, kPopupTagDefault);
        return;
    }
    if (status != kSuccess && status != kEnded) return;
    // The accessor is only compared by address, to tell which of the two requests has finished.
    HomeApi::RaidAll* answer = accessor == receiveRequest_ ? receiveRequest_ : listRequest_;
    // A plain pointer to one of the two request members, valid as long as the screen holds them.
    // It is set before showAnswer enables the guild reward button, whose handler reads it.
    answered_ = answer;
    showAnswer(*answer, status == kEnded);
    // Comes last, when the rows and badge already reflect the answer that paid the rewards.
    if (answer == receiveRequest_) showReceived();
}

void RaidSelect::requestFailed(HomeApiAccessor* accessor, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    removeActivityIndicator(true);
    addConnectionErrorPopupAsChild(nullptr, accessor);
}

// --- The answer -------------------------------------------------------------------------------

void RaidSelect::showAnswer(HomeApi::RaidAll& answer, bool ended) {
    showEvent(answer);
    showRewardButton(answer);
    showMilestone(answer, ended);
    updateRaidList(answer, ended);
}

void RaidSelect::fadeIn(engine::Label* label, const std::string& text) {
    if (label == nullptr) return;
    label->setString(text);
    // Ends a fade left over from an earlier answer, so that two do not work on the label's opacity
    // at once.
    label->stopAllActions();
    label->runAction(engine::FadeIn::create(kFadeSeconds));
}

void RaidSelect::showEvent(const HomeApi::RaidAll& answer) {
    const kiv::RaidEvent& event = answer.getEvent();
    fadeIn(eventTitleLabel_, event.name);
    // The clock decides here, not the answer's status: before endAt the text gives the event's
    // start and end, from endAt on the time until which rewards can be received.
    const std::string period =
        engine::clock::nowUnixSeconds() < event.endAt
            ? formatted(kPeriodFormat, kiv::timeToString(event.startAt, kTimeFormat), kiv::timeToString(event.endAt, kTimeFormat))
            : formatted(kEndedFormat, kiv::timeToString(event.receiveEndAt, kTimeFormat));
    fadeIn(eventPeriodLabel_, period);
}

void RaidSelect::showRewardButton(const HomeApi::RaidAll& answer) {
    // The badge adds up the guild's rewards and those of each raid: 2 reached guild rewards and 1
    // personal one show 3. At 0 the badge is hidden and the receive button disabled.
    int reached = reachedCount(answer.getGuildRewards());
    for (const auto& [raidId, groups] : answer.getPersonalRewards()) reached += reachedCount(groups);
    if (badge_ != nullptr) {
        badge_->setBadgeNumber(reached);
        badge_->setVisible(reached >= 1);
    }
    setEnabled(receiveButton_, reached >= 1);
}

void RaidSelect::showMilestone(const HomeApi::RaidAll& answer, bool ended) {
    const int guildClears = answer.getGuildClearCount();
    // After the end the distance is forced to 0, which selects the text with the total clears.
    // While the event runs, 7 clears with the next reward at 10 give the text with 3 to go.
    const int next = ended ? 0 : nextClearCount(answer.getGuildRewards(), guildClears);
    fadeIn(nextMilestoneLabel_, next < 1 ? Raid::withNumber(kClearedFormat, guildClears) : Raid::withNumber(kNextRewardFormat, next));
}

// Puts a row for each raid, followed by its battles in the order of the answer, or by one NotFound
// row if it has none and the event still runs. A raid with two battles and one without give Raid,
// Battle, Battle, Raid, NotFound; after the end the last row is missing. A battle whose raidId
// matches no raid gets no row.
void RaidSelect::updateRaidList(const HomeApi::RaidAll& answer, bool ended) {
    setEnabled(guildRewardButton_, true);
    clearCounts_ = answer.getClearCount();
    // Invalidates every pointer obtained from rowAt and gives row indexes a new meaning, so the
    // table has to be reloaded once the rows are complete.
    rows_.clear();
    for (const kiv::Raid& raid : answer.getRaids()) {
        RaidHolder raidRow;
        raidRow.kind = RaidHolder::Raid;
        raidRow.raidId = raid.id;
        raidRow.raidName = raid.name;
        raidRow.bossId = raid.boss;
        rows_.push_back(raidRow);
        bool anyBattle = false;
        for (const kiv::RaidBattle& battle : answer.getRaidBattles()) {
            if (battle.raidId != raid.id) continue;
            RaidHolder battleRow;
            battleRow.kind = RaidHolder::Battle;
            battleRow.battle = battle;
            battleRow.raidId = raid.id;
            rows_.push_back(battleRow);
            anyBattle = true;
        }
        if (!anyBattle && !ended) {
            RaidHolder notFound;
            notFound.kind = RaidHolder::NotFound;
            notFound.raidId = raid.id;
            rows_.push_back(notFound);
        }
    }
    if (tableView_ != nullptr) {
        tableView_->reloadData();
        // Shows the top of the list after each answer, whatever the scroll position was before.
        tableView_->setContentOffset(engine::Vec2(0, tableView_->minContainerOffset().y));
    }
}

void RaidSelect::showReceived() {
    // The popup's create() takes a non-const reference, hence the named local vector.
    std::vector<int> unitIds = receiveRequest_->getUnitIds();
    RaidReceivedRewardsPopupLayer* popup = RaidReceivedRewardsPopupLayer::create(
        receiveRequest_->getGold(), receiveRequest_->getFriendPoint(), receiveRequest_->getVirtualCurrency(),
        receiveRequest_->getGuildMaterial(), unitIds);
    if (popup != nullptr) addChild(popup, kTopmostZOrder);
}

// --- Rows -------------------------------------------------------------------------------------

const RaidSelect::RaidHolder* RaidSelect::rowAt(int row) const {
    // Indexes come from cells and from chosenRow_, so both ends are checked. The pointer returned
    // stays valid only until rows_ changes.
    if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
    return &rows_[static_cast<std::size_t>(row)];
}

ssize_t RaidSelect::numberOfCellsInTableView(engine::TableView*) { return static_cast<ssize_t>(rows_.size()); }

engine::Size RaidSelect::tableCellSizeForIndex(engine::TableView*, ssize_t idx) {
    const RaidHolder* row = rowAt(static_cast<int>(idx));
    // An index outside the list gets the height of a raid row, so that the table still receives a
    // usable size.
    if (row == nullptr || row->kind == RaidHolder::Raid) return engine::Size(kRowWidth, kRaidRowHeight);
    return engine::Size(kRowWidth, row->kind == RaidHolder::Battle ? kBattleRowHeight : kNotFoundRowHeight);
}

// Makes the content for one row according to its kind, or null if the row or its layout is not
// available. The callbacks capture this, so a cell must not call them after the screen is gone.
engine::Node* RaidSelect::rowNode(int row) {
    const RaidHolder* holder = rowAt(row);
    if (holder == nullptr) return nullptr;
    if (holder->kind == RaidHolder::NotFound) {
        return RaidNotFoundCell::create(row, [this](int index) { onExplorePushed(index); });
    }
    if (holder->kind == RaidHolder::Battle) {
        RaidBattleCell* cell = RaidBattleCell::create(row, holder->battle);
        if (cell == nullptr) return nullptr;
        cell->setJoinCallback([this](int index) { onBattleJoinPushed(index); });
        cell->setDetailCallback([this](int index) { onBattleDetailPushed(index); });
        return cell;
    }
    // A raid without an entry in the clear counts is shown with 0 clears.
    const auto clears = clearCounts_.find(holder->raidId);
    // The braces fill the raid by position, so the order id, name, boss matters.
    const kiv::Raid raid{holder->raidId, holder->raidName, holder->bossId};
    return RaidCell::create(row, [this](int index) { onRaidRewardPushed(index); }, raid,
                            clears != clearCounts_.end() ? clears->second : 0);
}

engine::TableViewCell* RaidSelect::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) cell = engine::TableViewCell::create();
    if (cell == nullptr) return nullptr;
    // A reused cell still holds its former row's content, which would otherwise show together with
    // the new one.
    cell->removeAllChildren();
    engine::Node* content = rowNode(static_cast<int>(idx));
    // The cell goes back empty instead of null, so the table still gets a cell for this index.
    if (content == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d no raid row %zd", __PRETTY_FUNCTION__, __LINE__, idx);
        return cell;
    }
    // Same size as the table was told for this row, so the content lands in the row's middle.
    const engine::Size size = tableCellSizeForIndex(table, idx);
    content->setPosition(size.width / 2, size.height / 2);
    cell->addChild(content);
    return cell;
}

// A row's own touch does nothing: its buttons act.
void RaidSelect::tableCellTouched(engine::TableView*, engine::TableViewCell*) {}

void RaidSelect::onRaidRewardPushed(int row) {
    const RaidHolder* holder = rowAt(row);
    if (holder == nullptr || answered_ == nullptr) return;
    const auto& personal = answered_->getPersonalRewards();
    const auto groups = personal.find(holder->raidId);
    // A raid without personal rewards still opens the popup, with an empty table. nextClearCount
    // then gives 0, and the description mentions only the clears.
    const RewardGroups shown = groups != personal.end() ? groups->second : RewardGroups();
    const auto clears = clearCounts_.find(holder->raidId);
    const int clearCount = clears != clearCounts_.end() ? clears->second : 0;
    RaidRewardPopupLayer* popup = RaidRewardPopupLayer::create(formatted(kPersonalTitleFormat, holder->raidName), shown,
                                                               clearCount, nextClearCount(shown, clearCount));
    if (popup != nullptr) addChild(popup, kTopmostZOrder);
}

void RaidSelect::onGuildRewardButtonPushed(engine::Ref*) {
    // Until a first answer has arrived there is nothing to show.
    if (answered_ == nullptr) return;
    const int clears = answered_->getGuildClearCount();
    RaidRewardPopupLayer* popup = RaidRewardPopupLayer::create(kGuildTitle, answered_->getGuildRewards(), clears,
                                                               nextClearCount(answered_->getGuildRewards(), clears));
    if (popup != nullptr) addChild(popup, kTopmostZOrder);
}

void RaidSelect::onBattleJoinPushed(int row) {
    const RaidHolder* holder = rowAt(row);
    if (holder == nullptr || holder->kind != RaidHolder::Battle) return;
    // The index is kept and not the pointer, because an answer arriving during the outro rebuilds
    // rows_. transitionToPartyRoom looks the row up again.
    chosenRow_ = row;
    outroWithCallback(this, callfunc_selector(RaidSelect::transitionToPartyRoom));
}

void RaidSelect::onBattleDetailPushed(int row) {
    const RaidHolder* holder = rowAt(row);
    if (holder == nullptr || holder->kind != RaidHolder::Battle) return;
    // The profile shown is that of the battle's first participant; an id of 0 there means that
    // nobody was found, and a message appears instead.
    const int userId = holder->battle.participantIds[0];
    if (userId == 0) {
        addPopupLayerAsChild("", kNoParticipant, kPopupTagDefault);
        return;
    }
    auto* profile = dynamic_cast<UserInfoPopupLayer*>(kiv::createNodeFromCCB(LayoutNames::UserInfoPopupLayer));
    if (profile == nullptr) return;
    addChild(profile, kTopmostZOrder);
    profile->findUser(userId);
}

// The row index is ignored, since exploring leads to the same screen for each raid.
void RaidSelect::onExplorePushed(int) { outroWithCallback(this, callfunc_selector(RaidSelect::transitionToExplore)); }

void RaidSelect::onBackPushed() { outroWithCallback(this, callfunc_selector(RaidSelect::transitionToMenu)); }

// --- Moving on --------------------------------------------------------------------------------

void RaidSelect::transitionToPartyRoom() {
    const RaidHolder* holder = rowAt(chosenRow_);
    if (holder == nullptr) return;
    // Made here and not by layout name as in the other transitions, because the room screen needs
    // the battle's room id and server.
    PartyRoomReadyLayer* room = PartyRoomReadyLayer::create(holder->battle.roomId, holder->battle.roomServer);
    if (room == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d no party room screen", __PRETTY_FUNCTION__, __LINE__);
        return;
    }
    // Gives the room this screen's layout as the one to go back to.
    room->setBackCCB(LayoutNames::RaidSelect);
    room->setLobiVisible(false);
    kiv::transitionTo(room);
}

void RaidSelect::transitionToExplore() { kiv::transitionTo(LayoutNames::DungeonSpecialAreaSelectLayer); }

void RaidSelect::transitionToMenu() { kiv::transitionTo(LayoutNames::DungeonMenuLayer); }
