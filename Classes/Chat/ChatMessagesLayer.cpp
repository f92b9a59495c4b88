/*
 * Feeds the message table from ChatManager's store, where index 0 is the newest message and the
 * index one past the oldest is the loading row. The table pulls row counts, sizes and cells
 * through the data source methods, while updateChat polls the store and reloads when its size
 * changes. refreshRowHeights must run before each reload, because the table asks for sizes during
 * it. Heights live in two places: a program-wide map by uuid and this layer's list by row.
 */
#include "Classes/Chat/ChatMessagesLayer.h"

#include "Classes/Chat/ChatBar.h"
#include "Classes/Chat/ChatCellNode.h"
#include "Classes/Chat/ChatTableView.h"
#include "Classes/ChatManager.h"
#include "Classes/DataManager.h"
#include "Classes/Dungeon/PartyRoomJoinLayer.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

namespace {

constexpr const char* kSource = "jni/../../Classes/Chat/ChatMessagesLayer";
// schedule and unschedule must use the same key, or the timer would outlive onExit.
constexpr const char* kRefreshKey = "updateChat";
constexpr const char* kLoadingFont = "fonts/SkipStd-B.ttf";
constexpr float kLoadingFontSize = 28;
// Tab, container, window, holder, bar.
constexpr int kChatBarGenerations = 4;

}  // namespace

// Static because the chat window builds a new tab node on each tab press; a later layer finds the
// heights already measured.
std::unordered_map<std::string, int> ChatMessagesLayer::_chatHeights;
int ChatMessagesLayer::measuredBubbles_ = 0;

ChatMessagesLayer* ChatMessagesLayer::create() { return engine::create<ChatMessagesLayer>(); }

ChatMessagesLayer::ChatMessagesLayer() { members_.add("container", container_); }

// --- Layout binding -----------------------------------------------------------------------------

bool ChatMessagesLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*)> ChatMessagesLayer::onResolveMenuSelector(engine::Ref*, const std::string&) {
    return {};
}

std::function<void(engine::Ref*, engine::Control::EventType)> ChatMessagesLayer::onResolveControlSelector(
    engine::Ref*, const std::string&) {
    return {};
}

void ChatMessagesLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
}

// --- Set-up -------------------------------------------------------------------------------------

void ChatMessagesLayer::onEnter() {
    engine::Layer::onEnter();
    // The table is kept when the layer leaves and re-enters the scene, so it is created just once.
    if (table_ == nullptr) createTable();
    if (table_ == nullptr) return;
    // Heights first, then the reload that reads them, then the offset: zero is the bottom, where
    // the newest message sits.
    refreshRowHeights();
    table_->reloadData();
    table_->setContentOffset(engine::Vec2::ZERO, false);
    schedule([this](float elapsed) { updateChat(elapsed); }, kRefreshInterval, kRefreshKey);
}

void ChatMessagesLayer::onExit() {
    unschedule(kRefreshKey);
    engine::Layer::onExit();
}

void ChatMessagesLayer::createTable() {
    // Filling from the bottom puts row 0, the newest message, lowest and the loading row, which
    // has the highest index, at the top.
    table_ = ChatTableView::createIn(container_, this, this, engine::TableView::VerticalFillOrder::BOTTOM_UP);
}

// --- Rows ---------------------------------------------------------------------------------------

ssize_t ChatMessagesLayer::numberOfCellsInTableView(engine::TableView*) {
    // One more than the messages, for the loading row; with an empty store it is the only row.
    return ChatManager::getInstance()->getSizeOfChats() + 1;
}

int ChatMessagesLayer::getLoadingCellIndex() const { return ChatManager::getInstance()->getSizeOfChats(); }

int ChatMessagesLayer::rowHeightOf(int messageIndex) {
    const std::deque<kiv::chat::Chat>& chats = ChatManager::getInstance()->getChats();
    if (messageIndex < 0 || static_cast<std::size_t>(messageIndex) >= chats.size()) return kLoadingRowHeight;
    const kiv::chat::Chat& chat = chats[static_cast<std::size_t>(messageIndex)];
    // Keyed by uuid and not by index, since a message's index shifts when newer ones arrive.
    const auto known = _chatHeights.find(chat.uuid);
    if (known != _chatHeights.end()) return known->second;
    auto* bubble = dynamic_cast<ChatCellNode*>(kiv::createNodeFromCCB(LayoutNames::ChatCellNode));
    // The fallback height is not stored in the map, so a later call tries to build the bubble
    // again.
    if (bubble == nullptr) return kLoadingRowHeight;
    ++measuredBubbles_;
    // The bubble is filled only to read its height and is never added to the scene, so it gets
    // null where chatCellAtIndex passes this layer.
    bubble->setChat(chat, nullptr);
    const int height = static_cast<int>(bubble->getContentSize().height);
    _chatHeights.emplace(chat.uuid, height);
    return height;
}

engine::Size ChatMessagesLayer::tableCellSizeForIndex(engine::TableView*, ssize_t idx) {
    const int row = static_cast<int>(idx);
    if (isLoadingCellIndex(row)) return engine::Size(kRowWidth, kLoadingRowHeight);
    // The list may be shorter than the store when messages arrived after the last refresh; such
    // rows are looked up or measured on the spot.
    const bool known = row >= 0 && static_cast<std::size_t>(row) < rowHeights_.size();
    return engine::Size(kRowWidth, static_cast<float>(known ? rowHeights_[static_cast<std::size_t>(row)] : rowHeightOf(row)));
}

void ChatMessagesLayer::refreshRowHeights() {
    const std::deque<kiv::chat::Chat>& chats = ChatManager::getInstance()->getChats();
    // When the list cannot be extended it is rebuilt in full, which costs little for messages
    // whose heights are already in the map.
    if (!extendRowHeights()) {
        rowHeights_.clear();
        for (std::size_t i = 0; i < chats.size(); ++i) rowHeights_.push_back(rowHeightOf(static_cast<int>(i)));
    }
    // The end uuids must be renewed together with the list, as the next extendRowHeights
    // recognises the old rows by them.
    heightsNewestUuid_ = chats.empty() ? "" : chats.front().uuid;
    heightsOldestUuid_ = chats.empty() ? "" : chats.back().uuid;
}

// Tries to grow the list at one end and returns false, leaving it untouched, when the old rows are
// not found as one block. With 10 known rows and 12 messages, added is 2: the old newest must now
// be at index 2 for new arrivals, or the old oldest at index 9 for loaded history. Growth at both
// ends at once matches neither case.
bool ChatMessagesLayer::extendRowHeights() {
    const std::deque<kiv::chat::Chat>& chats = ChatManager::getInstance()->getChats();
    const std::size_t known = rowHeights_.size();
    // Also keeps the indexing below in range: past this line the store holds at least one message
    // and no fewer than the known rows.
    if (known == 0 || chats.size() < known) return false;
    const std::size_t added = chats.size() - known;
    // Newer messages in front of the rows known, or older ones behind them.
    if (chats[added].uuid == heightsNewestUuid_ && chats.back().uuid == heightsOldestUuid_) {
        // Counts down so that index 0 is pushed last and ends up in front: for added = 2 it pushes
        // row 1, then row 0. With added = 0 nothing is pushed.
        for (std::size_t i = added; i-- > 0;) rowHeights_.push_front(rowHeightOf(static_cast<int>(i)));
        return true;
    }
    if (chats.front().uuid == heightsNewestUuid_ && chats[known - 1].uuid == heightsOldestUuid_) {
        for (std::size_t i = known; i < chats.size(); ++i) rowHeights_.push_back(rowHeightOf(static_cast<int>(i)));
        return true;
    }
    return false;
}

engine::TableViewCell* ChatMessagesLayer::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    const int row = static_cast<int>(idx);
    return isLoadingCellIndex(row) ? loadingCellAtIndex(table) : chatCellAtIndex(table, row);
}

engine::TableViewCell* ChatMessagesLayer::loadingCellAtIndex(engine::TableView*) {
    engine::TableViewCell* cell = engine::TableViewCell::create();
    cell->setContentSize(engine::Size(kRowWidth, kLoadingRowHeight));
    engine::Label* label = engine::Label::createWithTTF(kLoadingText, kLoadingFont, kLoadingFontSize);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(engine::Vec2(kRowWidth / 2, kLoadingRowHeight / 2.0f));
    cell->addChild(label);
    cell->setName("loadingCell");
    return cell;
}

engine::TableViewCell* ChatMessagesLayer::chatCellAtIndex(engine::TableView* table, int idx) {
    // The reused cell may be a plain loading cell, or there may be none; the cast gives null in
    // both cases and a new bubble is built.
    auto* cell = dynamic_cast<ChatCellNode*>(table->dequeueCell());
    if (cell == nullptr) cell = dynamic_cast<ChatCellNode*>(kiv::createNodeFromCCB(LayoutNames::ChatCellNode));
    // An empty cell stands in when the layout fails, so the table still receives a cell for the
    // row.
    if (cell == nullptr) return engine::TableViewCell::create();
    const kiv::chat::Chat chat = ChatManager::getInstance()->getChat(idx);
    cell->setChat(chat, this);
    if (chat.chatType == kiv::chat::Chat::kTypeRoomInvitation) {
        cell->setJoinRoomCallback([this](int roomId) { transitionToPartyRoom(roomId); });
    }
    return cell;
}

void ChatMessagesLayer::tintChildren(engine::Node* cell, bool highlighted) {
    for (engine::Node* child : cell->getChildren()) {
        // White is the neutral tint, so it gives the label its own look back after the yellow
        // highlight.
        child->setColor(highlighted ? engine::Color3B::YELLOW : engine::Color3B::WHITE);
    }
}

void ChatMessagesLayer::tableCellHighlight(engine::TableView*, engine::TableViewCell* cell) {
    if (isLoadingCellIndex(static_cast<int>(cell->getIdx()))) tintChildren(cell, true);
}

void ChatMessagesLayer::tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell) {
    if (isLoadingCellIndex(static_cast<int>(cell->getIdx()))) tintChildren(cell, false);
}

void ChatMessagesLayer::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    // Only the loading row reacts to a tap here; the older messages show up later, when updateChat
    // sees the larger count.
    if (isLoadingCellIndex(static_cast<int>(cell->getIdx()))) ChatManager::getInstance()->requestOldMessage();
}

void ChatMessagesLayer::tableCellWillRecycle(engine::TableView*, engine::TableViewCell*) {}

// --- Refresh ------------------------------------------------------------------------------------

void ChatMessagesLayer::updateChat(float) {
    const ChatManager* chats = ChatManager::getInstance();
    const int count = chats->getSizeOfChats();
    // lastCount_ starts at 0, so the first tick with messages in the store reloads once more and
    // records the oldest uuid.
    if (count == lastCount_ || table_ == nullptr) return;
    lastCount_ = count;
    refreshRowHeights();
    if (count == 0) {
        // The guild changed and the store was emptied: nothing is left to keep in place.
        table_->reloadData();
        table_->setContentOffset(engine::Vec2::ZERO, false);
        lastOldestUuid_.clear();
        return;
    }
    // Both values must be read before reloadData, which changes the content height they are
    // compared against.
    const float heightBefore = table_->getContentSize().height;
    const float offsetBefore = table_->getContentOffset().y;
    table_->reloadData();
    const float heightAfter = table_->getContentSize().height;

    const std::string oldestUuid = chats->getChat(count - 1).uuid;
    if (oldestUuid == lastOldestUuid_) {
        // The oldest message is the same, so the change happened at the bottom and pushed the rows
        // up. Growing from 1000 to 1080 at offset -200 gives -200 + (1000 - 1080) = -280, which
        // leaves the visible rows where they were.
        table_->setContentOffset(engine::Vec2(0, offsetBefore + (heightBefore - heightAfter)), false);
    } else {
        // A different oldest message means rows were added at the top. Distances from the bottom
        // are unchanged, so the old offset still fits.
        table_->setContentOffset(engine::Vec2(0, offsetBefore), false);
    }
    // A player who was at the very bottom is slid to the new bottom: 80 of new height first sets
    // the offset to -80, then it moves to 0.
    if (offsetBefore == 0) table_->setContentOffsetInDuration(engine::Vec2::ZERO, ChatTableView::kSlideDuration);
    lastOldestUuid_ = oldestUuid;
}

// --- Joining a party room -----------------------------------------------------------------------

ChatBar* ChatMessagesLayer::getChatBar() const {
    const engine::Node* node = this;
    // Climbs a fixed number of parents, so kChatBarGenerations must change whenever a node is put
    // between this tab and the bar. A shorter chain, or an ancestor of another type, gives null.
    for (int i = 0; i < kChatBarGenerations && node != nullptr; ++i) node = node->getParent();
    return dynamic_cast<ChatBar*>(const_cast<engine::Node*>(node));
}

void ChatMessagesLayer::transitionToPartyRoom(int roomId) {
    ChatBar* bar = getChatBar();
    // Outside a chat bar, or while the bar forbids the move, the tap is ignored without a sound.
    if (bar == nullptr || !bar->isTransitionToPartyRoomEnabled()) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // A full box leads to the box-is-full screen instead, before a join layer is built.
    if (DataManager::sharedDataManager()->isKivBoxOverSize()) {
        kiv::transitionTo(LayoutNames::DungeonBoxIsFullLayer);
        return;
    }
    engine::Node* joinLayer = kiv::createNodeFromCCB(LayoutNames::PartyRoomJoinLayer);
    // The room number is set before the transition, so the join layer already has it when it is
    // shown.
    if (auto* join = dynamic_cast<PartyRoomJoinLayer*>(joinLayer)) join->setRoomNumber(roomId);
    kiv::transitionTo(joinLayer, LayoutNames::PartyRoomJoinLayer);
}
