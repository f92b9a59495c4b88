#pragma once

#include <vector>

#include "Classes/RaidReward.h"
#include "engine/core/Node.h"

namespace engine {
class LayerColor;
}  // namespace engine

// One row of a raid reward table: the rewards of one milestone, one line each under the
// milestone's header, or one received reward under "報酬獲得：", on a half-transparent white
// background. Each line is a reward node from the layout "Raid/RaidRewardCell" (children by tag:
// the text, the icon group with an icon per kind, the header, the received mark). The cell's
// content is centred on its origin. Main thread only.
class RaidRewardCell : public engine::Node {
public:
    // The kinds the rows show: the wire's reward type + 1.
    enum Kind { Gold = 1, FriendPoint = 2, RareStone = 3, GuildMaterial = 4, Unit = 5 };
    static constexpr float kWidth = 640;
    static constexpr float kLineHeight = 44;
    static constexpr int kTextTag = 10;
    static constexpr int kIconGroupTag = 20;
    static constexpr int kHeaderTag = 30;
    static constexpr int kReceivedMarkTag = 40;

    static int kindOf(const kiv::RaidReward& reward) { return reward.type + 1; }

    // A milestone's rewards (one group).
    static RaidRewardCell* create(const std::vector<kiv::RaidReward>& rewards);
    // One received item of that kind.
    static RaidRewardCell* create(int kind, int value);

    // Shows the kind's icon alone in the node's icon group and the kind's text; no text for a
    // kind outside 1 .. 5.
    static void updateRowLabelAndIcon(engine::Node* node, int kind, int value);
    // A reward node for the reward; the first line of a group carries the header and, once
    // received, the mark. Null when the layout cannot be read.
    engine::Node* createRaidRewardNode(const kiv::RaidReward& reward, bool firstRow);
    void updateBackground();

    const std::vector<kiv::RaidReward>& getRewards() const { return rewards_; }
    engine::LayerColor* getBackground() const { return background_; }

private:
    void setRewards(const std::vector<kiv::RaidReward>& rewards);
    void setReceived(int kind, int value);
    static engine::Node* loadRewardNode();

    std::vector<kiv::RaidReward> rewards_;
    engine::LayerColor* background_ = nullptr;
};
