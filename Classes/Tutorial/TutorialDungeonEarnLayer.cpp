/*
 * Shows a battle result built from constants. The constructor fills the result and the level table
 * and rewards the cached player, before the layout's nodes are loaded. onNodeLoaded then records
 * the tutorial step, and onEnter writes the labels and starts the bar. The OK of the level-up
 * popup and the next button both end in moveToGuildJoin, which acts once.
 */
#include "Classes/Tutorial/TutorialDungeonEarnLayer.h"

#include <string>

#include "Classes/BattleResult/DungeonLevelUpInfoLayer.h"
#include "Classes/DataManager.h"
#include "Classes/MainStatusBar.h"
#include "Classes/Player.h"
#include "Classes/Tutorial/TutorialManager.h"
#include "engine/base/Create.h"
#include "engine/platform/Clock.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/Label.h"

namespace {

// Level, experience, deck capacity, stamina maximum, virtual-currency figure; the row is the level.
const LevelInfo kLevelTable[] = {
    {0, 0.0, 0, 0, 0},
    {1, 17.0, 21, 31, 0},
    {2, 80.0, 21, 31, 0},
    {3, 100.0, 21, 31, 0},
};

// A label the layout did not supply is skipped.
void showText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

}  // namespace

TutorialDungeonEarnLayer* TutorialDungeonEarnLayer::create() { return engine::create<TutorialDungeonEarnLayer>(); }

TutorialDungeonEarnLayer::TutorialDungeonEarnLayer() {
    fillResult();
    fillLevelTable();
    rewardPlayer();
}

void TutorialDungeonEarnLayer::fillResult() {
    result_.areaName = kAreaName;
    result_.stageName = kStageName;
    result_.coin = kCoin;
    result_.xp = kXp;
    result_.friendPoint = 0;
    result_.material = kMaterial;
    result_.obtainedKivs.clear();
    result_.bonusRewards.clear();
    result_.beforeLv = 0;
    result_.afterLv = kLevelAfter;
    result_.beforeXp = kXpBefore;
    result_.afterXp = kXpAfter;
}

void TutorialDungeonEarnLayer::fillLevelTable() {
    levelTable_.clear();
    // Rows are keyed by their level, not their position, so levels 0 to 3 can be found and
    // getLevelInfo(4) gives null.
    for (const LevelInfo& row : kLevelTable) levelTable_[row.lv] = row;
}

void TutorialDungeonEarnLayer::rewardPlayer() {
    Player* player = DataManager::sharedDataManager()->getPlayer();
    // Coin and material are added, while level and stamina are overwritten: a player with 200
    // coins ends with 700, and with level 2 whatever it was before.
    player->setCoin(player->getCoin() + kCoin);
    player->setLv(kLevelAfter);
    player->setMaterial(player->getMaterial() + kMaterial);
    player->setStaminaMax(kStamina);
    player->setStaminaLastUpdatedValue(kStamina);
    // The time is written along with the value, so the 31 stamina counts as of now and not of an
    // earlier update.
    player->setStaminaLastUpdatedAt(static_cast<int>(engine::clock::nowUnixSeconds()));
}

// The pointer leads into levelTable_, so it must not be kept beyond the layer's life or a refill
// of the table.
const LevelInfo* TutorialDungeonEarnLayer::getLevelInfo(int row) const {
    const auto found = levelTable_.find(row);
    return found != levelTable_.end() ? &found->second : nullptr;
}

void TutorialDungeonEarnLayer::onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) {
    DungeonEarnLayer::onNodeLoaded(node, loader);
    if (mainStatusBar_ != nullptr) mainStatusBar_->hideShopButton();
    TutorialManager::sharedManager()->setTutorialId(kLoadedStep);
}

void TutorialDungeonEarnLayer::onEnter() {
    // The base goes first, so the fixed texts below replace anything it may have put in these
    // labels.
    DungeonEarnLayer::onEnter();
    if (resultNode_ != nullptr) resultNode_->setVisible(true);
    showText(areaNameLabel_, kAreaName);
    showText(stageNameLabel_, kStageName);
    showText(coinLabel_, std::to_string(kCoin));
    showText(expLabel_, std::to_string(kXp));
    showText(materialLabel_, std::to_string(kMaterial));
    // The bar starts at the last of the two level-ups: one popup, then the guild join.
    levelUpCounter_ = 1;
    startExpAnimation();
}

void TutorialDungeonEarnLayer::setExpPercent(double& from, double& to) {
    from = 0;
    to = 100;
}

void TutorialDungeonEarnLayer::showLevelUpInfo() {
    if (levelUpInfo_ == nullptr) return;
    levelUpInfo_->setVisible(true);
    levelUpInfo_->setLevelInfo(getLevelInfo(1), getLevelInfo(0));
}

void TutorialDungeonEarnLayer::onOkPushed(DungeonLevelUpInfoLayer*) {
    stopLevelUpSound();
    if (auto* animation = dynamic_cast<engine::SamNode*>(getChildByTag(kLevelUpAnimationTag))) {
        // The listener is cleared before the removal so that the animation cannot call back while
        // it is taken down.
        animation->setListener(nullptr);
        animation->removeFromParent();
    }
    moveToGuildJoin();
}

void TutorialDungeonEarnLayer::onNextPushed(engine::Ref*, engine::Control::EventType) { moveToGuildJoin(); }

// Empty on purpose of the fixed flow: the button leads nowhere from this screen.
void TutorialDungeonEarnLayer::onMonsterButtonPushed(engine::Ref*, engine::Control::EventType) {}

void TutorialDungeonEarnLayer::moveToGuildJoin() {
    // A second tap before the scene goes must not report the step twice.
    if (movedOn_) return;
    // Set before the scene is replaced, so a call arriving during the change is stopped too. OK
    // and next share the flag, and nothing here resets it.
    movedOn_ = true;
    TutorialManager::sharedManager()->replaceSceneToTutorial(kNextStep);
}
