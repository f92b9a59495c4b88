/*
 * Keeps a guild member list and the player's own row in step with the members held by ChatManager.
 * Nothing is cached here but the filter: each table query filters the manager's members anew, and
 * two timers, running between onEnter and onExit, trigger the refreshes. Button presses reach this
 * layer through callbacks installed on the own row once the layout is loaded. They change the
 * filter, which is saved in the settings, or post a new status through the manager.
 */
#include "Classes/Chat/ChatGuildMemberLayer.h"

#include "Classes/Chat/ChatGuildMemberCell.h"
#include "Classes/Chat/ChatGuildMyCell.h"
#include "Classes/Chat/ChatTableView.h"
#include "Classes/ChatManager.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Create.h"
#include "engine/ui/TableViewCell.h"

namespace {

constexpr const char* kSource = "jni/../../Classes/Chat/ChatGuildMemberLayer";
constexpr const char* kCellLayout = "Chat/ChatGuildMemberCell";
constexpr const char* kMemberListKey = "updateMemberList";
constexpr const char* kMyInfoKey = "updateMyInfo";

}  // namespace

ChatGuildMemberLayer* ChatGuildMemberLayer::create() { return engine::create<ChatGuildMemberLayer>(); }

ChatGuildMemberLayer::ChatGuildMemberLayer() { members_.add("container", container_).add("myInfo", myInfo_); }

bool ChatGuildMemberLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

void ChatGuildMemberLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // Without the own row there are no buttons to connect; the list still works, as the other
    // methods check for null too.
    if (myInfo_ == nullptr) return;
    myInfo_->setToggleButtonCallback([this](engine::Ref* sender) { toggleListingMode(sender); });
    myInfo_->setOnOnlineButtonCallback([this](engine::Ref* sender) { toOnline(sender); });
    myInfo_->setBusyButtonCallback([this](engine::Ref* sender) { toBusy(sender); });
    myInfo_->setAwayButtonCallback([this](engine::Ref* sender) { toAway(sender); });
}

void ChatGuildMemberLayer::onEnter() {
    engine::Layer::onEnter();
    // The table is built on the first entry only and survives leaving and re-entering the screen.
    if (table_ == nullptr) {
        table_ = ChatTableView::createIn(container_, this, this, engine::TableView::VerticalFillOrder::TOP_DOWN);
        // The first reload shows the top; later ones keep the place from there.
        if (table_ != nullptr) table_->reloadData();
    }
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    // Must be read before the list is refreshed, since the row count and the rows depend on it.
    filter_ = settings->getChatGuildMemberListFilter();
    if (myInfo_ != nullptr) myInfo_->setFilter(filter_ == kOnlineOnly);
    // Both are refreshed at once, because the timers first fire only after a full interval.
    updateMemberList(0);
    updateMyInfo(0);
    if (myInfo_ != nullptr) myInfo_->setStatusButton(settings->getChatConnectionStatus());
    schedule([this](float elapsed) { updateMemberList(elapsed); }, kMemberListInterval, kMemberListKey);
    schedule([this](float elapsed) { updateMyInfo(elapsed); }, kMyInfoInterval, kMyInfoKey);
}

// The keys must match those used in onEnter, or the timers would stay scheduled.
void ChatGuildMemberLayer::onExit() {
    unschedule(kMemberListKey);
    unschedule(kMyInfoKey);
    engine::Layer::onExit();
}

// --- Rows ---------------------------------------------------------------------------------------

std::vector<const kiv::chat::GuildMember*> ChatGuildMemberLayer::listedMembers() const {
    // Holds pointers rather than copies, so callers use the result within the same call and do not
    // store it.
    std::vector<const kiv::chat::GuildMember*> listed;
    for (const kiv::chat::GuildMember& member : ChatManager::getInstance()->getGuildMembers()) {
        if (filter_ != kOnlineOnly || member.status == kiv::chat::GuildMember::kStatusOnline) listed.push_back(&member);
    }
    return listed;
}

// Counts through the same filter that tableCellAtIndex uses, so that row numbers mean the same in
// both.
ssize_t ChatGuildMemberLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<ssize_t>(listedMembers().size());
}

engine::Size ChatGuildMemberLayer::tableCellSizeForIndex(engine::TableView*, ssize_t) {
    return engine::Size(kRowWidth, kRowHeight);
}

engine::TableViewCell* ChatGuildMemberLayer::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    const auto [cell, row] = ChatTableView::plainRow<ChatGuildMemberCell>(table, kCellLayout);
    const std::vector<const kiv::chat::GuildMember*> listed = listedMembers();
    // The list is built again for each row and may be shorter than when the table counted it. An
    // index past its end returns the cell unfilled. The negative test comes before the cast, which
    // would turn -1 into a huge number.
    if (row != nullptr && idx >= 0 && static_cast<std::size_t>(idx) < listed.size()) {
        row->setGuildMember(*listed[static_cast<std::size_t>(idx)]);
    }
    return cell;
}

// --- Refresh ------------------------------------------------------------------------------------

void ChatGuildMemberLayer::updateMemberList(float) {
    // Keeps the scroll place, so the periodic reload does not pull the list away from a player who
    // is reading it.
    if (table_ != nullptr) table_->reloadKeepingPlace(false);
}

// Finds the player by user id among the guild members. If the id is absent, for instance while the
// list is empty, the row keeps what it showed.
void ChatGuildMemberLayer::updateMyInfo(float) {
    if (myInfo_ == nullptr) return;
    const int me = kiv::SaveDataManager::getInstance()->getUserId();
    for (const kiv::chat::GuildMember& member : ChatManager::getInstance()->getGuildMembers()) {
        if (member.id == me) {
            myInfo_->setGuildMember(member);
            return;
        }
    }
}

// --- Buttons ------------------------------------------------------------------------------------

void ChatGuildMemberLayer::toggleListingMode(engine::Ref*) {
    // Any saved value other than kAllMembers switches back to showing everyone.
    filter_ = filter_ == kAllMembers ? kOnlineOnly : kAllMembers;
    kiv::SaveDataManager::getInstance()->setChatGuildMemberListFilter(filter_);
    if (myInfo_ != nullptr) myInfo_->setFilter(filter_ == kOnlineOnly);
    // Shows the new selection right away instead of at the next timer tick.
    updateMemberList(0);
}

// The button changes at once, without waiting for the outcome of the post. The member data is not
// touched here, so the list shows the new status only once the manager's members carry it.
void ChatGuildMemberLayer::changeStatus(int status) {
    if (myInfo_ != nullptr) myInfo_->setStatusButton(status);
    ChatManager::getInstance()->postUpdateStatus(status);
}

void ChatGuildMemberLayer::toOnline(engine::Ref*) { changeStatus(kiv::chat::GuildMember::kStatusOnline); }
void ChatGuildMemberLayer::toBusy(engine::Ref*) { changeStatus(kiv::chat::GuildMember::kStatusBusy); }
void ChatGuildMemberLayer::toAway(engine::Ref*) { changeStatus(kiv::chat::GuildMember::kStatusAway); }
