/*
 * Feeds a table view from one of two lists, the milestone groups or the items received, with
 * receivedMode_ choosing between them. Setting a list switches the mode and reloads, after which
 * the data source methods read count, heights and contents from that list. Cells are reused: each
 * is emptied and given a newly made RaidRewardCell.
 */
#include "Classes/Raid/RaidRewardTable.h"

#include "Classes/Raid/RaidRewardCell.h"
#include "Classes/Raid/RaidTableView.h"
#include "engine/base/Create.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

namespace {

// Each group's row leaves a little room below its lines.
constexpr float kGroupRowPadding = 4;

}  // namespace

RaidRewardTable* RaidRewardTable::create(const engine::Size& size) {
    auto* table = new (std::nothrow) RaidRewardTable();
    // A table without its view is deleted here, so one returned by create() has the tableView_
    // that reload() uses unchecked.
    if (table != nullptr && table->initWithSize(size)) {
        table->autorelease();
        return table;
    }
    delete table;
    return nullptr;
}

bool RaidRewardTable::initWithSize(const engine::Size& size) {
    if (!init()) return false;
    setContentSize(size);
    tableView_ = Raid::addTableView(this, this, size);
    if (tableView_ == nullptr) return false;
    tableView_->setName("rewardTable");
    return true;
}

void RaidRewardTable::setRewards(const RewardGroups& groups) {
    // Mode and list must both be set before reload(), because the data source methods consult
    // them.
    receivedMode_ = false;
    groups_ = groups;
    reload();
}

void RaidRewardTable::setReceivedRewards(int gold, int friendPoints, int rareStones, int guildMaterial,
                                         const std::vector<int>& unitIds) {
    receivedMode_ = true;
    received_.clear();
    const ReceivedItem amounts[] = {{RaidRewardCell::Gold, gold},
                                    {RaidRewardCell::FriendPoint, friendPoints},
                                    {RaidRewardCell::RareStone, rareStones},
                                    {RaidRewardCell::GuildMaterial, guildMaterial}};
    for (const ReceivedItem& item : amounts) {
        // Amounts of zero or less get no row. Gold 500, no friend points, 2 rare stones, no
        // material and two units make four rows.
        if (item.value > 0) received_.push_back(item);
    }
    for (int unitId : unitIds) received_.push_back({RaidRewardCell::Unit, unitId});
    reload();
}

void RaidRewardTable::reload() {
    tableView_->reloadData();
    // The lowest offset lines up the top edge of the content with that of the view, so the list
    // starts at its upper end.
    tableView_->setContentOffset(engine::Vec2(0, tableView_->minContainerOffset().y));
}

ssize_t RaidRewardTable::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<ssize_t>(receivedMode_ ? received_.size() : groups_.size());
}

engine::Size RaidRewardTable::tableCellSizeForIndex(engine::TableView*, ssize_t idx) {
    if (receivedMode_) return engine::Size(kRowWidth, kReceivedRowHeight);
    const auto row = static_cast<std::size_t>(idx);
    const std::size_t lines = row < groups_.size() ? groups_[row].size() : 0;
    // A group of three rewards is 3 * 44 + 4 = 136 high.
    return engine::Size(kRowWidth, RaidRewardCell::kLineHeight * static_cast<float>(lines) + kGroupRowPadding);
}

engine::TableViewCell* RaidRewardTable::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    engine::TableViewCell* row = table->dequeueCell();
    if (row == nullptr) row = engine::TableViewCell::create();
    if (row == nullptr) return nullptr;
    // A dequeued cell still holds the content of the row it showed before.
    row->removeAllChildren();
    const auto at = static_cast<std::size_t>(idx);
    RaidRewardCell* cell = nullptr;
    if (receivedMode_ && at < received_.size()) cell = RaidRewardCell::create(received_[at].kind, received_[at].value);
    if (!receivedMode_ && at < groups_.size()) cell = RaidRewardCell::create(groups_[at]);
    if (cell != nullptr) {
        const engine::Size size = tableCellSizeForIndex(table, idx);
        // The reward cell is centred on its origin, so it goes to the middle of the row: at y 68
        // in a row 136 high, with its 132 high background 2 away from either edge.
        cell->setPosition(size.width / 2, size.height / 2);
        row->addChild(cell);
    }
    return row;
}
