/*
 * Runs the page where guild members are sorted, kicked, viewed and offered the leadership. onEnter
 * collects the members without the leader in shownMembers_, and sorting, row filling and row
 * buttons all work on that list by index. A kick goes from the row's button through the confirm
 * popup to the request, then through requestCompleted to the result popup. The row index stored
 * when the kick popup opens ties these steps together, and the request flag blocks OK, cancel,
 * back and hand-over until the answer arrives.
 */
#include "Classes/Guild/TeamMemberListLayer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "Classes/API/TeamKick.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Member.h"
#include "Classes/Guild/Team.h"
#include "Classes/Guild/TeamLeaderChangePopupLayer.h"
#include "Classes/Guild/TeamMemberCell.h"
#include "Classes/Guild/TeamSortPicker.h"
#include "Classes/Guild/TeamTableView.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/QVPicker.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "Classes/TouchSwallowLayer.h"
#include "Classes/UserInfoPopupLayer.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/core/Layer.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kPageTitle = "メンバー管理";
// The position is the picker's index, and sortMembers picks its comparator by the same position,
// so both lists must change together: index 4 is this list's fifth label and cmp_level_desc.
const char* const kSortLabels[] = {"戦闘力高い順", "戦闘力低い順", "加入日新しい順", "加入日古い順", "Lv高い順", "Lv低い順"};

constexpr int kKicked = 1;
constexpr int kAlreadyLeft = -13;
constexpr int kAlsoAlreadyLeft = -5;
constexpr int kNoRight = -6;
constexpr int kNoSuchUser = -3;

// An unlisted status gives an empty text; the result popup still opens, but without a message.
std::string kickResultText(int status) {
    switch (status) {
        case kKicked: return "除籍しました";
        case kAlreadyLeft:
        case kAlsoAlreadyLeft: return "そのユーザは既に脱退しています";
        case kNoRight: return "権限がありません";
        case kNoSuchUser: return "そのユーザは存在しません";
        default: return "";
    }
}

std::int32_t joiningTime(const Member* member) { return static_cast<std::int32_t>(member->getCreatedAt()); }

}  // namespace

TeamMemberListLayer* TeamMemberListLayer::create() { return engine::create<TeamMemberListLayer>(); }

// The layer holds the kick request, the label array and the picker from here on and gives all
// three back in the destructor. The request and the picker are both handed this layer to report
// to.
TeamMemberListLayer::TeamMemberListLayer()
    : kickRequest_(new HomeApi::TeamKick(this)),
      sortLabels_(TeamSortPicker::labels(kSortLabels)),
      picker_(TeamSortPicker::create(this)),
      timelines_(this, this) {
    members_.add("mainMenu", mainMenu_)
        .add("scrollView", scrollView_)
        .add("titleHeader", titleHeader)
        .add("memberNum", memberNum_)
        .add("sortPicker", sortPicker_)
        .add("swallowLayer", swallowLayer_)
        .add("KickPopup", kickPopup_)
        .add("ResultPopup", resultPopup_)
        .add("kickContentLabel", kickContentLabel_)
        .add("resultLabel", resultLabel_)
        .add("memberInfo", memberInfo_);
}

// The request is told to forget this layer before its reference is dropped: release need not
// destroy it while something else holds it, and a later answer would then call a layer that is
// gone.
TeamMemberListLayer::~TeamMemberListLayer() {
    kickRequest_->setDelegate(nullptr);
    kickRequest_->release();
    sortLabels_->release();
    TeamSortPicker::destroy(picker_);
}

std::string TeamMemberListLayer::getPageTitle() { return kPageTitle; }

// --- Sorting ----------------------------------------------------------------------------------

bool TeamMemberListLayer::cmp_power_desc(Member* a, Member* b) { return a->power < b->power; }
// Puts the stronger member at the lower index: power 300 comes before 100, while cmp_power_desc
// puts 100 before 300. The comparisons are strict, as std::stable_sort requires, so equal values
// count as ties.
bool TeamMemberListLayer::cmp_power_asc(Member* a, Member* b) { return a->power > b->power; }
bool TeamMemberListLayer::cmp_join_date_desc(Member* a, Member* b) { return joiningTime(a) < joiningTime(b); }
bool TeamMemberListLayer::cmp_join_date_asc(Member* a, Member* b) { return joiningTime(a) > joiningTime(b); }
bool TeamMemberListLayer::cmp_level_desc(Member* a, Member* b) { return a->lv < b->lv; }
bool TeamMemberListLayer::cmp_level_asc(Member* a, Member* b) { return a->lv > b->lv; }

// Sorts in place and keeps ties in their previous order, so an earlier choice shows through:
// sorting by power and then by level leaves members of the same level in power order.
void TeamMemberListLayer::sortMembers(std::vector<Member*>& members, int choice) {
    using Comparator = bool (*)(Member*, Member*);
    const Comparator comparators[] = {cmp_power_desc, cmp_power_asc,
                                      cmp_join_date_desc, cmp_join_date_asc, cmp_level_desc, cmp_level_asc};
    // A choice outside 0 to 5 falls back to the first comparator, so -1 or 6 sorts by
    // cmp_power_desc instead of reading outside the array.
    const bool known = choice >= 0 && choice < static_cast<int>(std::size(comparators));
    std::stable_sort(members.begin(), members.end(), comparators[known ? choice : 0]);
}

void TeamMemberListLayer::onSortTypePushed(engine::Ref*, engine::Control::EventType) {
    picker_->showPicker(sortLabels_, -1);
    kiv::playSoundEffect(SoundNames::SE_YES, false);
}

// Sorting changes which member an index stands for, so the reload must follow it; otherwise a
// button press would look up a different member than its row shows.
void TeamMemberListLayer::onPickerSelected(int index) {
    picker_->hidePicker();
    sortMembers(shownMembers_, index);
    reloadTableView();
    TeamSortPicker::showChoice(sortPicker_, sortLabels_, index);
}

// --- Layout and entry -------------------------------------------------------------------------

bool TeamMemberListLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> TeamMemberListLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    // Selectors of another target get an empty function, just as unknown names do.
    if (target != this) return {};
    using Handler = void (TeamMemberListLayer::*)(engine::Ref*, engine::Control::EventType);
    const std::pair<const char*, Handler> handlers[] = {
        {"onSortTypePushed", &TeamMemberListLayer::onSortTypePushed},
        {"onKickOkPushed", &TeamMemberListLayer::onKickOkPushed},
        {"onConfirmCancelPushed", &TeamMemberListLayer::onKickCancelPushed},
        {"onResultOkPushed", &TeamMemberListLayer::onResultOkPushed},
    };
    for (const auto& [selector, handler] : handlers) {
        if (name == selector) {
            // The handler is copied into the closure because the array is local to this call and
            // C++17 cannot capture a structured binding directly. The layer is held by plain
            // pointer, so the closure must not be called after the layer is gone.
            return [this, handler = handler](engine::Ref* sender, engine::Control::EventType event) {
                (this->*handler)(sender, event);
            };
        }
    }
    return {};
}

void TeamMemberListLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (mainMenu_ != nullptr) {
        mainMenu_->setSelectedMenu(MainMenuLayer::Team);
        mainMenu_->setOutroDoer(this);
        mainMenu_->setSelectedMenuEnabled(true);
    }
    // The table is only connected here; its rows come later, when onEnter fills shownMembers_ and
    // reloads it.
    if (scrollView_ != nullptr) {
        scrollView_->setDataSource(this);
        scrollView_->setDelegate(this);
    }
    if (kickPopup_ != nullptr) kickPopup_->setLocalZOrder(kPopupZOrder);
    if (resultPopup_ != nullptr) resultPopup_->setLocalZOrder(kPopupZOrder);
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->setCallback(this, callfunc_selector(TeamMemberListLayer::onBackPushed));
    }
}

void TeamMemberListLayer::onEnter() {
    QVLayer::onEnter();
    // A team already set is kept. Otherwise the signed-in player must belong to one, since team_
    // is read straight away.
    if (team_ == nullptr) team_ = DataManager::sharedDataManager()->getPlayer()->team.get();
    showMemberCount(team_->getMemberCount());
    shownMembers_.clear();
    for (Member* member : team_->getMembers()) {
        // The leader gets no row, so neither a kick nor a hand-over can be aimed at them.
        // teamKickCompleted adds 1 back for this when it counts.
        if (member->getRole() != Member::kRoleLeader) shownMembers_.push_back(member);
    }
    // Taking choice 0 does the whole first display: it sorts the list, loads the table and shows
    // the choice's label.
    onPickerSelected(0);
}

void TeamMemberListLayer::onExit() {
    // A late answer reaches nobody.
    kickRequest_->setDelegate(nullptr);
    picker_->setDelegate(nullptr);
    QVLayer::onExit();
}

// The count is passed in and only the maximum is read from the team, because teamKickCompleted
// shows the new number before storing it. A count of 29 with a maximum of 30 reads "29/30".
void TeamMemberListLayer::showMemberCount(int count) {
    if (memberNum_ == nullptr || team_ == nullptr) return;
    memberNum_->setString(std::to_string(count) + "/" + std::to_string(team_->getMaxMemberCount()));
}

// --- The table --------------------------------------------------------------------------------

Member* TeamMemberListLayer::memberAt(int index) const {
    // An index without a row gives null, which can follow a removal: with 3 members left, index 3
    // no longer has one.
    if (index < 0 || index >= static_cast<int>(shownMembers_.size())) return nullptr;
    return shownMembers_[static_cast<std::size_t>(index)];
}

ssize_t TeamMemberListLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<ssize_t>(shownMembers_.size());
}

engine::TableViewCell* TeamMemberListLayer::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    // The cast gives null both when there is no cell to reuse and when the reused one is the plain
    // fallback below; a new row is then loaded from the layout. If that fails too, the table gets
    // a plain cell without content.
    auto* cell = dynamic_cast<TeamMemberCell*>(table->dequeueCell());
    if (cell == nullptr) cell = dynamic_cast<TeamMemberCell*>(kiv::createNodeFromCCB(LayoutNames::TeamMemberCell));
    if (cell == nullptr) return engine::TableViewCell::create();
    // Done on each pass, because a new cell has no delegate and a reused one still shows its
    // former member.
    cell->setDelegate(this);
    cell->setMember(memberAt(static_cast<int>(idx)));
    return cell;
}

engine::Size TeamMemberListLayer::cellSizeForTable(engine::TableView*) { return engine::Size(kRowWidth, kRowHeight); }

// Reloading also turns scrolling back on, so a caller that wants the table held still must call
// setTableScrolling(false) afterwards, as teamKickCompleted does.
void TeamMemberListLayer::reloadTableView() {
    if (scrollView_ == nullptr) return;
    scrollView_->reloadData();
    setTableScrolling(true);
}

void TeamMemberListLayer::setTableScrolling(bool enabled) {
    if (scrollView_ == nullptr) return;
    // Enabling is not enough by itself: a list with exactly kRowsWithoutScrolling rows stays
    // fixed, and one more row lets it scroll.
    scrollView_->setTouchEnabled(enabled && numberOfCellsInTableView(scrollView_) > kRowsWithoutScrolling);
}

// --- Kick -------------------------------------------------------------------------------------

void TeamMemberListLayer::onKickPushed(TeamMemberCell* cell) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The table is held still while the popup is open; cancel, the result's OK or a reload frees
    // it again.
    setTableScrolling(false);
    // The index is remembered, not the member. onKickOkPushed looks the member up again and
    // teamKickCompleted erases at the same index, so the list must not be reordered in between.
    setTableIndex(static_cast<int>(cell->getIdx()));
    Member* member = memberAt(getTableIndex());
    if (memberInfo_ != nullptr) memberInfo_->setMember(member);
    if (kickContentLabel_ != nullptr && member != nullptr) {
        char text[512];
        // At most 511 bytes and the terminator are written, so a very long name shortens the
        // question but does not overrun the buffer.
        std::snprintf(text, sizeof text, "%sを除籍しますか？", member->name.c_str());
        kickContentLabel_->setString(text);
    }
    playAnimation(kKickIn);
}

void TeamMemberListLayer::onKickOkPushed(engine::Ref*, engine::Control::EventType) {
    // Presses are ignored while a request is running, so one confirmation sends one request.
    if (getIsRequestNow()) return;
    Member* member = memberAt(getTableIndex());
    if (member == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    kickRequest_->sendPostTeamKick(member->getUserId());
    // From here the flag, the disabled menu and the activity indicator stay in force until the
    // answer. requestCompleted and requestFailed must each undo all three, or the page would stay
    // blocked.
    setIsRequestNow(true);
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(false);
    addActivityIndicator(true, true);
}

void TeamMemberListLayer::onKickCancelPushed(engine::Ref*, engine::Control::EventType) {
    // A request already sent is not recalled, so cancelling is refused until it has been answered.
    if (getIsRequestNow()) return;
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    setTableScrolling(true);
    playAnimation(kKickOut);
}

void TeamMemberListLayer::onResultOkPushed(engine::Ref*, engine::Control::EventType) {
    if (getIsRequestNow()) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    setTableScrolling(true);
    playAnimation(kResultOut);
}

void TeamMemberListLayer::requestCompleted(HomeApiAccessor* accessor, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    // Reset for every status, refused kicks included, and not just when a member was removed.
    DataManager::sharedDataManager()->lastUpdateMyTeamTime = 0;
    removeActivityIndicator(true);
    // Must be cleared before teamKickCompleted opens the result popup, whose OK button does
    // nothing while the flag is set.
    setIsRequestNow(false);
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(true);
    if (accessor == kickRequest_) teamKickCompleted(status);
}

void TeamMemberListLayer::teamKickCompleted(int status) {
    if (status == kKicked) {
        // This is the row stored by onKickPushed. A negative index becomes a huge unsigned value,
        // so the one comparison below rules out both ends and nothing is erased for a row that
        // does not exist.
        const auto kept = static_cast<std::size_t>(getTableIndex());
        if (kept < shownMembers_.size()) shownMembers_.erase(shownMembers_.begin() + static_cast<std::ptrdiff_t>(kept));
        // The 1 stands for the leader, who has no row: of 30 members 29 are shown, removing one
        // leaves 28, and the new count is 29.
        const int count = static_cast<int>(shownMembers_.size()) + 1;
        showMemberCount(count);
        DataManager::sharedDataManager()->getPlayer()->team->setMemberCount(count);
        DataManager::sharedDataManager()->lastUpdateMyTeamTime = 0;
    }
    if (resultLabel_ != nullptr) resultLabel_->setString(kickResultText(status));
    reloadTableView();
    // Must come after the reload, which has just allowed scrolling again; the table then stays
    // still until onResultOkPushed.
    setTableScrolling(false);
    playAnimation(kResultIn);
}

// The list and the stored row index stay as they were, and with the flag cleared the same kick can
// be confirmed again.
void TeamMemberListLayer::requestFailed(HomeApiAccessor* accessor, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    removeActivityIndicator(true);
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(true);
    setIsRequestNow(false);
    addConnectionErrorPopupAsChild(nullptr, accessor);
}

// --- Popups -----------------------------------------------------------------------------------

void TeamMemberListLayer::playAnimation(const std::string& name) {
    // Only the two opening timelines have a popup to guard. The swallow layer is then set to
    // report touches outside that popup to onOutsideOfPopupPushed; a closing timeline leaves this
    // in place until completedAnimationSequenceNamed removes it.
    engine::Node* popup = name == kKickIn ? kickPopup_ : (name == kResultIn ? resultPopup_ : nullptr);
    if (popup != nullptr && swallowLayer_ != nullptr) {
        swallowLayer_->setTouchOutsideOfNodeCallback(this, popup, this,
                                                     callfunc_selector(TeamMemberListLayer::onOutsideOfPopupPushed));
        swallowLayer_->setVisible(true);
    }
    timelines_.play(name);
}

void TeamMemberListLayer::onOutsideOfPopupPushed() {
    // Touches outside are ignored while a popup is still moving or a kick is unanswered. Otherwise
    // they count as cancel on the kick popup and as OK on the result popup.
    if (timelines_.isPlaying() || getIsRequestNow()) return;
    if (kickPopup_ != nullptr && kickPopup_->isVisible()) {
        // The null sender does no harm, as both handlers ignore their arguments.
        onKickCancelPushed(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    } else if (resultPopup_ != nullptr && resultPopup_->isVisible()) {
        onResultOkPushed(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    }
}

void TeamMemberListLayer::completedAnimationSequenceNamed(const std::string& name) {
    QVLayer::completedAnimationSequenceNamed(name);
    timelines_.finished();
    // After an opening timeline the popup and the swallow layer must stay, so only the closing
    // ones tidy up. Hiding the popup matters beyond its looks: onOutsideOfPopupPushed tells the
    // two apart by visibility and tests the kick popup first.
    if (name == kKickOut || name == kResultOut) {
        if (name == kKickOut && kickPopup_ != nullptr) kickPopup_->setVisible(false);
        if (name == kResultOut && resultPopup_ != nullptr) resultPopup_->setVisible(false);
        if (swallowLayer_ != nullptr) {
            swallowLayer_->setTouchOutsideOfNodeCallback(this, nullptr, nullptr, nullptr);
            swallowLayer_->setVisible(false);
        }
    }
}

// --- Hand-over --------------------------------------------------------------------------------

void TeamMemberListLayer::onChangeLeaderPushed(TeamMemberCell* cell) {
    Member* member = memberAt(static_cast<int>(cell->getIdx()));
    if (member == nullptr || getIsRequestNow()) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The popup answers through onTeamLeaderChangePopupResultOKPushed; if it cannot be created,
    // the page simply stays as it is.
    if (TeamLeaderChangePopupLayer* popup = TeamLeaderChangePopupLayer::create(this, team_, member)) {
        addChild(popup, kTopmostZOrder);
    }
}

void TeamMemberListLayer::onTeamLeaderChangePopupResultOKPushed(TeamLeaderChangePopupLayer* popup) {
    // After a transfer that did not succeed, the page stays open with its list unchanged.
    if (popup == nullptr || !popup->isTransferSuccess()) return;
    DataManager::sharedDataManager()->lastUpdateMyTeamTime = 0;
    // The callback captures nothing, so it does not depend on this layer when it runs.
    animationWithCallback([] { kiv::transitionTo(LayoutNames::TeamHomeLayer); }, kOutroTimeline);
}

// --- Profile and back -------------------------------------------------------------------------

void TeamMemberListLayer::onIconPushed(TeamMemberCell* cell) {
    Member* member = memberAt(static_cast<int>(cell->getIdx()));
    if (member == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    auto* profile = dynamic_cast<UserInfoPopupLayer*>(kiv::createNodeFromCCB(LayoutNames::UserInfoPopupLayer));
    if (profile == nullptr) return;
    addChild(profile);
    profile->findUser(member->getUserId());
}

void TeamMemberListLayer::onBackPushed() {
    // Leaving during a request would clear its delegate in onExit, and the result of the kick
    // would not be shown.
    if (getIsRequestNow()) return;
    animationWithCallback([] { kiv::transitionTo(LayoutNames::TeamMenuLayer); }, kOutroTimeline);
}
