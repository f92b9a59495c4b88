/*
 * Reads the popup from its layout and passes the amounts and unit ids on to the reward table held
 * by the base class. That table is made in onNodeLoaded, so setRewards has an effect only after
 * the layout has been read.
 */
#include "Classes/Raid/RaidReceivedRewardsPopupLayer.h"

#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/Raid/RaidRewardTable.h"
#include "engine/base/Create.h"

RaidReceivedRewardsPopupLayer* RaidReceivedRewardsPopupLayer::create() {
    return engine::create<RaidReceivedRewardsPopupLayer>();
}

RaidReceivedRewardsPopupLayer* RaidReceivedRewardsPopupLayer::create(int gold, int friendPoints, int rareStones,
                                                                     int guildMaterial, std::vector<int>& unitIds) {
    auto* popup =
        dynamic_cast<RaidReceivedRewardsPopupLayer*>(kiv::createNodeFromCCB(LayoutNames::RaidReceivedRewardsPopupLayer));
    if (popup != nullptr) popup->setRewards(gold, friendPoints, rareStones, guildMaterial, unitIds);
    return popup;
}

RaidReceivedRewardsPopupLayer::RaidReceivedRewardsPopupLayer() : RaidRewardPopupBase(kSource) {}

void RaidReceivedRewardsPopupLayer::setRewards(int gold, int friendPoints, int rareStones, int guildMaterial,
                                               const std::vector<int>& unitIds) {
    // Without a tableHolder in the layout there is no table, and the popup then opens with no
    // rows.
    if (getTable() != nullptr) getTable()->setReceivedRewards(gold, friendPoints, rareStones, guildMaterial, unitIds);
}
