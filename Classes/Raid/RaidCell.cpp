/*
 * Fills one row with a raid's name, boss face and clear count, and reports presses of its reward
 * button. The layout is read first and assigns the parts by name; the index, callback and texts
 * are set on the finished row. A press resolves by selector name to the method that plays a sound
 * and calls back.
 */
#include "Classes/Raid/RaidCell.h"

#include "Classes/KivImages.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/Raid/RaidText.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kClearCountFormat = "あなたのクリア回数：%d回";

}  // namespace

RaidCell* RaidCell::create() { return engine::create<RaidCell>(); }

RaidCell* RaidCell::create(int index, Callback rewardCallback, const kiv::Raid& raid, int clearCount) {
    // The cast gives null both for a failed load and for a root of another type.
    auto* cell = dynamic_cast<RaidCell*>(kiv::createNodeFromCCB(LayoutNames::RaidCell));
    if (cell == nullptr) return nullptr;
    cell->index_ = index;
    cell->rewardCallback_ = std::move(rewardCallback);
    // Comes after the layout reading, since setRaid passes over parts that are still null.
    cell->setRaid(raid, clearCount);
    return cell;
}

RaidCell::RaidCell() {
    members_.add("raidNameLabel", raidNameLabel_).add("icon", icon_).add("clearCountLabel", clearCountLabel_);
}

bool RaidCell::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    // Members meant for another object are refused, even if the name matches one of this row's.
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> RaidCell::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<RaidCell>(this, name, {{"onRewardButtonPushed", &RaidCell::onRewardButtonPushed}});
}

void RaidCell::onNodeLoaded(engine::Node*, engine::NodeLoader*) { members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__); }

void RaidCell::setRaid(const kiv::Raid& raid, int clearCount) {
    if (raidNameLabel_ != nullptr) raidNameLabel_->setString(raid.name);
    if (icon_ != nullptr) {
        // When no frame exists for the boss, the icon keeps its present picture.
        if (engine::SpriteFrame* face = kiv::getSquareIconSpriteFrame(raid.boss)) icon_->setSpriteFrame(face);
    }
    // A count of 3 reads あなたのクリア回数：3回.
    if (clearCountLabel_ != nullptr) clearCountLabel_->setString(Raid::withNumber(kClearCountFormat, clearCount));
}

void RaidCell::onRewardButtonPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // A row made by the plain create has no callback, so a press only plays the sound.
    if (rewardCallback_) rewardCallback_(index_);
}
