/*
 * Takes one treasure box from a closed layout node to its revealed content. The constructor ties
 * layout names to fields, onAssignMember fills them while the layout is read, and onNodeLoaded
 * hides the content. The setters then change pictures and text while these are still hidden, and
 * open schedules showOpened, which chooses between unit and item by holdsUnit_. Setters must
 * follow loading, since they pass over fields that are still null.
 */
#include "Classes/BattleResult/DungeonBonusRewardNode.h"

#include "Classes/KivImages.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/KivUtils.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

// A missing sprite or frame leaves the old picture in place instead of failing.
void showFrame(engine::Sprite* sprite, const std::string& name) {
    if (sprite == nullptr) return;
    if (engine::SpriteFrame* frame = kiv::createSpriteFrame(name)) sprite->setSpriteFrame(frame);
}

void showNode(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

}  // namespace

DungeonBonusRewardNode* DungeonBonusRewardNode::create() { return engine::create<DungeonBonusRewardNode>(); }

DungeonBonusRewardNode::DungeonBonusRewardNode() {
    members_.add("label", label_)
        .add("treasureBoxSprite", treasureBoxSprite_)
        .add("bannerSprite", bannerSprite_)
        .add("rewardItem", rewardItem_)
        .add("rewardUnit", rewardUnit_)
        .add("rewardUnitEffect", rewardUnitEffect_);
}

bool DungeonBonusRewardNode::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

void DungeonBonusRewardNode::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    for (engine::Node* hidden : {static_cast<engine::Node*>(label_), static_cast<engine::Node*>(rewardItem_),
                                 static_cast<engine::Node*>(rewardUnit_), static_cast<engine::Node*>(rewardUnitEffect_)}) {
        showNode(hidden, false);
    }
}

void DungeonBonusRewardNode::setBeginner() { showFrame(bannerSprite_, kBeginnerBanner); }

void DungeonBonusRewardNode::setCoin(int amount) { setItem(kCoinIcon, amount); }
void DungeonBonusRewardNode::setMaterial(int amount) { setItem(kMaterialIcon, amount); }
void DungeonBonusRewardNode::setVc(int amount) { setItem(kVcIcon, amount); }

// Leaves holdsUnit_ untouched, so the item is what showOpened reveals unless setUnit was called
// too; an amount of 30 is written as "x30".
void DungeonBonusRewardNode::setItem(const char* icon, int amount) {
    showFrame(rewardItem_, icon);
    if (label_ != nullptr) label_->setString("x" + std::to_string(amount));
}

void DungeonBonusRewardNode::setUnit(int unitId) {
    holdsUnit_ = true;
    if (rewardUnit_ != nullptr) {
        if (engine::SpriteFrame* frame = kiv::getSpriteFrameForHome(unitId)) rewardUnit_->setSpriteFrame(frame);
    }
    const bool small = kiv::KivMasterDataManager::recordOf(unitId).size == kiv::MonsterSize::S;
    if (small && rewardUnitEffect_ != nullptr) {
        // Counts from the present position, so call setUnit once per box: each further call with a
        // small unit lowers the effect by another 10.
        rewardUnitEffect_->setPositionY(rewardUnitEffect_->getPositionY() - kSmallUnitEffectDrop);
    }
    if (rewardUnit_ != nullptr) rewardUnit_->setScale(small ? kSmallUnitScale : kUnitScale);
    if (label_ != nullptr) label_->setString("x1");
}

void DungeonBonusRewardNode::open(float delay) {
    scheduleOnce([this](float) { showOpened(); }, delay, kOpenKey);
}

void DungeonBonusRewardNode::showOpened() {
    opened_ = true;
    // Unit and item exclude each other, while the label and the open box show for both.
    showNode(rewardUnit_, holdsUnit_);
    showNode(rewardUnitEffect_, holdsUnit_);
    showNode(rewardItem_, !holdsUnit_);
    showFrame(treasureBoxSprite_, kOpenTreasure);
    showNode(label_, true);
}
