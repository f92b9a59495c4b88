/*
 * Shows a raid found in battle and leads to one of two exits. The two-argument create reads the
 * layout, which makes the layer, binds its nodes and runs onNodeLoaded; only then does it pass in
 * the next layout and the result. Both buttons go through leaveWith, which plays the outro and
 * then calls the chosen transition. The leaving_ flag is shared by both, so a screen is left once.
 */
#include "Classes/BattleResult/DungeonRaidOccurredLayer.h"

#include "Classes/BattleResult/ResultExit.h"
#include "Classes/ChatManager.h"
#include "Classes/DataManager.h"
#include "Classes/KivImages.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainStatusBar.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kPageTitle = "レイドバトル発生";

}  // namespace

DungeonRaidOccurredLayer* DungeonRaidOccurredLayer::create() { return engine::create<DungeonRaidOccurredLayer>(); }

DungeonRaidOccurredLayer* DungeonRaidOccurredLayer::create(const std::string& nextLayout,
                                                           const kiv::battle::Result& result) {
    // Reading the layout ends in the plain create() through the loader. The cast also turns a
    // failed read, or a root node of another type, into null.
    auto* screen = dynamic_cast<DungeonRaidOccurredLayer*>(kiv::createNodeFromCCB(LayoutNames::DungeonRaidOccurred));
    if (screen == nullptr) return nullptr;
    screen->setNext(nextLayout);
    // Has to follow the layout read, since setResult writes straight into the bound labels and
    // skips those that are null.
    screen->setResult(result);
    return screen;
}

DungeonRaidOccurredLayer::DungeonRaidOccurredLayer() {
    members_.add("titleHeader", titleHeader)
        .add("mainStatusBar", mainStatusBar_)
        .add("raidNameLabel", raidNameLabel_)
        .add("expireLabel", expireLabel_)
        .add("raidIcon", raidIcon_);
}

std::string DungeonRaidOccurredLayer::getPageTitle() { return kPageTitle; }

bool DungeonRaidOccurredLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                         engine::Node* node) {
    // The binder is asked only for this screen's own members; false tells the reader that the name
    // was not taken here.
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*)> DungeonRaidOccurredLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                           const std::string& name) {
    // A name that matches neither button, or a foreign target, gets an empty handler.
    if (target != this) return {};
    if (name == "onRaidEntryButtonPushed") return [this](engine::Ref* sender) { onRaidEntryButtonPushed(sender); };
    if (name == "onNextButtonPushed") return [this](engine::Ref* sender) { onNextButtonPushed(sender); };
    return {};
}

void DungeonRaidOccurredLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (titleHeader != nullptr) titleHeader->setTitle(getPageTitle());
    if (mainStatusBar_ != nullptr) {
        mainStatusBar_->setAutoUpdateOff(true);
        mainStatusBar_->setEnabled(false);
    }
    // Runs while the layout loads, before setResult, so result_ is still empty here and nothing on
    // this path may rely on it.
    ChatManager::getInstance()->postRaidOccurredActivity();
}

void DungeonRaidOccurredLayer::setResult(const kiv::battle::Result& result) {
    result_ = result;
    if (raidNameLabel_ != nullptr) raidNameLabel_->setString(result.raid.name);
    if (raidIcon_ != nullptr) {
        // Without a frame for the boss the sprite keeps the picture the layout gave it.
        if (engine::SpriteFrame* icon = kiv::getSquareIconSpriteFrame(result.raid.boss)) raidIcon_->setSpriteFrame(icon);
    }
    if (expireLabel_ != nullptr) expireLabel_->setString(kiv::timeToString(result.raidBattle.expireAt, kExpiryFormat));
}

void DungeonRaidOccurredLayer::onEnter() {
    QVLayer::onEnter();
    kiv::playSoundEffect(SoundNames::JINGLE_LEVELUP_USER, false);
}

void DungeonRaidOccurredLayer::leaveWith(engine::SEL_CallFunc move) {
    // The outro takes time, and a second press on either button during it would start another
    // transition. The first press wins, and the flag is never reset, so the screen cannot be used
    // again after leaving.
    if (leaving_) return;
    leaving_ = true;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    outroWithCallback(this, move);
}

void DungeonRaidOccurredLayer::onRaidEntryButtonPushed(engine::Ref*) {
    leaveWith(callfunc_selector(DungeonRaidOccurredLayer::transitionToRaid));
}

void DungeonRaidOccurredLayer::onNextButtonPushed(engine::Ref*) {
    leaveWith(callfunc_selector(DungeonRaidOccurredLayer::transitionToNext));
}

void DungeonRaidOccurredLayer::transitionToRaid() {
    // The box is checked when the outro has ended, not at the press. An overfull box leads to the
    // notice in place of the raid selection.
    kiv::transitionTo(DataManager::sharedDataManager()->isKivBoxOverSize() ? LayoutNames::DungeonBoxIsFullLayer
                                                                           : LayoutNames::RaidSelect);
}

void DungeonRaidOccurredLayer::transitionToNext() { ResultExit::leaveTo(next_); }
