/*
 * Feeds the guild's activities from ChatManager to a table view. The table is made on the first
 * onEnter, when the container is known, and asks this layer for row count, row size and cells. A
 * keyed timer reloads it while the layer is on screen. No copy of the list is kept here, so each
 * request sees the manager's current one.
 */
#include "Classes/Chat/ChatActivityLayer.h"

#include "Classes/Chat/ChatActivityCell.h"
#include "Classes/Chat/ChatTableView.h"
#include "Classes/ChatManager.h"
#include "engine/base/Create.h"
#include "engine/ui/TableViewCell.h"

namespace {

constexpr const char* kSource = "jni/../../Classes/Chat/ChatActivityLayer";
constexpr const char* kCellLayout = "Chat/ChatActivityCell";
constexpr const char* kRefreshKey = "updateActivities";

}  // namespace

ChatActivityLayer* ChatActivityLayer::create() { return engine::create<ChatActivityLayer>(); }

ChatActivityLayer::ChatActivityLayer() { members_.add("container", container_); }

bool ChatActivityLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

void ChatActivityLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
}

void ChatActivityLayer::onEnter() {
    engine::Layer::onEnter();
    // onEnter can run more than once for the same layer; the table is made once and reused.
    if (table_ == nullptr) {
        table_ = ChatTableView::createIn(container_, this, this, engine::TableView::VerticalFillOrder::BOTTOM_UP);
    }
    if (table_ == nullptr) return;
    table_->reloadData();
    // The rows are filled from the bottom up, so row 0, which shows activities[0], is the lowest,
    // and offset zero brings it into view.
    table_->setContentOffset(engine::Vec2::ZERO, false);
    schedule([this](float elapsed) { updateActivities(elapsed); }, kRefreshInterval, kRefreshKey);
}

void ChatActivityLayer::onExit() {
    // The timer was scheduled as a lambda, so its key is the handle for removing it; onEnter
    // starts it again.
    unschedule(kRefreshKey);
    engine::Layer::onExit();
}

ssize_t ChatActivityLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<ssize_t>(ChatManager::getInstance()->getActivities().size());
}

engine::Size ChatActivityLayer::tableCellSizeForIndex(engine::TableView*, ssize_t) {
    return engine::Size(kRowWidth, kRowHeight);
}

engine::TableViewCell* ChatActivityLayer::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    const auto [cell, row] = ChatTableView::plainRow<ChatActivityCell>(table, kCellLayout);
    const auto& activities = ChatManager::getInstance()->getActivities();
    // The list is fetched anew here, so the index is checked against its present size. A row that
    // fails the check is returned without being filled.
    if (row != nullptr && idx >= 0 && static_cast<std::size_t>(idx) < activities.size()) {
        row->setActivity(activities[static_cast<std::size_t>(idx)]);
    }
    return cell;
}

void ChatActivityLayer::updateActivities(float) {
    if (table_ != nullptr) table_->reloadKeepingPlace(true);
}
