/*
 * Fills the level-up popup and reports its OK button. While the layout loads, nodes are bound to
 * the label fields by name and the button's handler is resolved, so setLevelInfo has to come after
 * loading to have labels to write to. It sets the level, unlocks a matching achievement and passes
 * one shared cursor through the rows. The popup does not close itself; the delegate is told and
 * decides.
 */
#include "Classes/BattleResult/DungeonLevelUpInfoLayer.h"

#include <utility>

#include "Classes/AchievementIds.h"
#include "Classes/BattleResult/DungeonLevelUpInfoLayerDelegate.h"
#include "Classes/GameServices.h"
#include "Classes/KivSound.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"

namespace {

constexpr std::pair<int, const char*> kLevelAchievements[] = {
    {5, AchievementIds::LEVEL_5},   {10, AchievementIds::LEVEL_10}, {20, AchievementIds::LEVEL_20},
    {30, AchievementIds::LEVEL_30}, {40, AchievementIds::LEVEL_40}, {50, AchievementIds::LEVEL_50},
    {60, AchievementIds::LEVEL_60}, {70, AchievementIds::LEVEL_70}, {80, AchievementIds::LEVEL_80},
    {90, AchievementIds::LEVEL_90}, {100, AchievementIds::LEVEL_100},
};

}  // namespace

DungeonLevelUpInfoLayer* DungeonLevelUpInfoLayer::create() { return engine::create<DungeonLevelUpInfoLayer>(); }

DungeonLevelUpInfoLayer::DungeonLevelUpInfoLayer() {
    members_.add("levelUpDescriptionLabel", levelUpDescriptionLabel_)
        .add("deckCostUpLabel", deckCostUpLabel_)
        .add("staminaMaxUpLabel", staminaMaxUpLabel_)
        .add("hexStoneLabel", hexStoneLabel_);
}

bool DungeonLevelUpInfoLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

// No menu item is wired here: the OK button is a control and gets its handler from
// onResolveControlSelector.
std::function<void(engine::Ref*)> DungeonLevelUpInfoLayer::onResolveMenuSelector(engine::Ref*, const std::string&) {
    return {};
}

std::function<void(engine::Ref*, engine::Control::EventType)> DungeonLevelUpInfoLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<DungeonLevelUpInfoLayer>(this, name, {{"onOkPushed", &DungeonLevelUpInfoLayer::onOkPushed}});
}

void DungeonLevelUpInfoLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
}

// With the level label at y 200 the cursor starts at 140. If stamina rises from 20 to 22, deck
// capacity stays the same and one stone is given, stamina lands at 140, the deck row is hidden and
// the stones take 110.
void DungeonLevelUpInfoLayer::setLevelInfo(const LevelInfo* newLevel, const LevelInfo* previousLevel) {
    if (newLevel == nullptr) return;
    const LevelInfo previous = previousLevel != nullptr ? *previousLevel : LevelInfo();
    if (levelUpDescriptionLabel_ != nullptr) levelUpDescriptionLabel_->setString(std::to_string(newLevel->lv));
    float cursorY = (levelUpDescriptionLabel_ != nullptr ? levelUpDescriptionLabel_->getPositionY() : 0) - kFirstRowDrop;
    unlockLevelUpAchievement(newLevel->lv);
    placeRow(staminaMaxUpLabel_, newLevel->staminaMax > previous.staminaMax, newLevel->staminaMax, cursorY);
    placeRow(deckCostUpLabel_, newLevel->deckCapacity > previous.deckCapacity, newLevel->deckCapacity, cursorY);
    // Tested against 1 and not against the previous level, because the amount belongs to this
    // level and is not a running maximum.
    placeRow(hexStoneLabel_, newLevel->virtualCurrency >= 1, newLevel->virtualCurrency, cursorY);
}

void DungeonLevelUpInfoLayer::placeRow(engine::Label* label, bool shown, int value, float& cursorY) {
    if (label == nullptr) return;
    // The label's parent is the row, so whatever else sits in it is hidden and moved together with
    // the number.
    engine::Node* row = label->getParent() != nullptr ? label->getParent() : label;
    row->setVisible(shown);
    // Returning before the cursor moves lets the next row close the gap.
    if (!shown) return;
    label->setString(std::to_string(value));
    row->setPosition(engine::Vec2(kRowX, cursorY));
    cursorY -= kRowHeight;
}

void DungeonLevelUpInfoLayer::unlockLevelUpAchievement(int level) {
    for (const auto& [reached, achievement] : kLevelAchievements) {
        // Equality, not a threshold: level 10 unlocks one achievement, level 11 none.
        if (reached == level) GameServices::unlockAchievement(achievement);
    }
}

void DungeonLevelUpInfoLayer::onOkPushed(engine::Ref*, engine::Control::EventType) {
    if (delegate_ != nullptr) delegate_->onOkPushed(this);
    // Uses no member, so it does not depend on what the delegate did with the popup.
    kiv::playSoundEffect(SoundNames::SE_YES, false);
}
