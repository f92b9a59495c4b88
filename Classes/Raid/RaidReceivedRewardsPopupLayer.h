#pragma once

#include <vector>

#include "Classes/Raid/RaidRewardPopupBase.h"

// What a collection of raid rewards paid (layout "Raid/RaidReceivedRewardsPopupLayer"): a row per
// amount received and one per unit. Main thread only.
class RaidReceivedRewardsPopupLayer : public RaidRewardPopupBase {
public:
    static constexpr const char* kSource = "jni/../../Classes/Raid/RaidReceivedRewardsPopupLayer";

    static RaidReceivedRewardsPopupLayer* create();
    // Reads the layout and shows what was received; null when the layout does not yield the popup.
    static RaidReceivedRewardsPopupLayer* create(int gold, int friendPoints, int rareStones, int guildMaterial,
                                                 std::vector<int>& unitIds);

    RaidReceivedRewardsPopupLayer();

    void setRewards(int gold, int friendPoints, int rareStones, int guildMaterial, const std::vector<int>& unitIds);
};
