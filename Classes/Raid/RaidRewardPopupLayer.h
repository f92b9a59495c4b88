#pragma once

#include <string>
#include <vector>

#include "Classes/Raid/RaidRewardPopupBase.h"
#include "Classes/RaidReward.h"

namespace engine {
class Label;
}  // namespace engine

// A raid reward table (layout "Raid/RaidRewardPopupLayer"): the milestones of a raid's personal
// rewards or of the guild's, under a title and the clear count with the clears left to the next
// reward. Main thread only.
class RaidRewardPopupLayer : public RaidRewardPopupBase {
public:
    static constexpr const char* kSource = "jni/../../Classes/Raid/RaidRewardPopupLayer";

    static RaidRewardPopupLayer* create();
    // Reads the layout and shows the table; null when the layout does not yield the popup.
    static RaidRewardPopupLayer* create(const std::string& title, const std::vector<std::vector<kiv::RaidReward>>& groups,
                                        int clearCount, int remaining);

    RaidRewardPopupLayer();

    void setTitle(const std::string& title);
    void setRewards(const std::vector<std::vector<kiv::RaidReward>>& groups, int clearCount, int remaining);

private:
    engine::Label* titleLabel_ = nullptr;  // members from the layout
    engine::Label* descriptionLabel_ = nullptr;
};
