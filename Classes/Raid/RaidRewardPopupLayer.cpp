/*
 * Reads the popup from its layout, then fills in the title, the reward table and a line about the
 * clears. The two labels are bound by name next to the base class's tableHolder, so the setters
 * take effect only after loading. A missing label or table is passed over and the rest is still
 * shown.
 */
#include "Classes/Raid/RaidRewardPopupLayer.h"

#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/Raid/RaidRewardTable.h"
#include "Classes/Raid/RaidText.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kClearCountFormat = "クリア回数%d回";
constexpr const char* kRemainingFormat = "\u3000あと%d回で次の報酬獲得！";

}  // namespace

RaidRewardPopupLayer* RaidRewardPopupLayer::create() { return engine::create<RaidRewardPopupLayer>(); }

RaidRewardPopupLayer* RaidRewardPopupLayer::create(const std::string& title,
                                                   const std::vector<std::vector<kiv::RaidReward>>& groups,
                                                   int clearCount, int remaining) {
    auto* popup = dynamic_cast<RaidRewardPopupLayer*>(kiv::createNodeFromCCB(LayoutNames::RaidRewardPopupLayer));
    if (popup == nullptr) return nullptr;
    popup->setTitle(title);
    popup->setRewards(groups, clearCount, remaining);
    return popup;
}

RaidRewardPopupLayer::RaidRewardPopupLayer() : RaidRewardPopupBase(kSource) {
    members_.add("titleLabel", titleLabel_).add("descriptionLabel", descriptionLabel_);
}

void RaidRewardPopupLayer::setTitle(const std::string& title) {
    if (titleLabel_ != nullptr) titleLabel_->setString(title);
}

void RaidRewardPopupLayer::setRewards(const std::vector<std::vector<kiv::RaidReward>>& groups, int clearCount,
                                      int remaining) {
    if (getTable() != nullptr) getTable()->setRewards(groups);
    if (descriptionLabel_ == nullptr) return;
    std::string text = Raid::withNumber(kClearCountFormat, clearCount);
    // Zero means that no reward lies ahead, and the second part is left out. With clearCount 7 and
    // remaining 3 the line gives 7 clears and then 3 more to the next reward.
    if (remaining > 0) text += Raid::withNumber(kRemainingFormat, remaining);
    descriptionLabel_->setString(text);
}
