#pragma once

#include <vector>

#include "Classes/RaidReward.h"
#include "engine/core/Node.h"
#include "engine/ui/TableViewDataSource.h"

namespace engine {
class TableView;
}  // namespace engine

// The table inside the raid reward popups, as large as the node: either the milestone groups, a
// row per group, or the rewards received, a row per item. Setting either reloads it. Main
// thread only.
class RaidRewardTable : public engine::Node, public engine::TableViewDataSource {
public:
    using RewardGroups = std::vector<std::vector<kiv::RaidReward>>;
    struct ReceivedItem {
        int kind;
        int value;
    };
    static constexpr float kRowWidth = 640;
    static constexpr float kReceivedRowHeight = 48;

    static RaidRewardTable* create(const engine::Size& size);
    bool initWithSize(const engine::Size& size);

    void setRewards(const RewardGroups& groups);
    void setReceivedRewards(int gold, int friendPoints, int rareStones, int guildMaterial,
                            const std::vector<int>& unitIds);

    bool isReceivedMode() const { return receivedMode_; }
    const RewardGroups& getGroups() const { return groups_; }
    const std::vector<ReceivedItem>& getReceived() const { return received_; }
    engine::TableView* getTableView() const { return tableView_; }

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;

private:
    void reload();

    engine::TableView* tableView_ = nullptr;
    bool receivedMode_ = false;
    RewardGroups groups_;
    std::vector<ReceivedItem> received_;
};
