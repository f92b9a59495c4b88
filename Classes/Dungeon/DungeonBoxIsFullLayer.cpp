/*
 * Tells the player how far the box is over its size and leads to one of three screens that make
 * room. The layout's nodes and button names are first matched to this layer's fields and handlers,
 * then onNodeLoaded fills in the count and hooks the layer up to the main menu. Every button goes
 * through leaveWith, which differs only in the move it is given.
 */
#include "Classes/Dungeon/DungeonBoxIsFullLayer.h"

#include "Classes/DataManager.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"

DungeonBoxIsFullLayer* DungeonBoxIsFullLayer::create() { return engine::create<DungeonBoxIsFullLayer>(); }

DungeonBoxIsFullLayer::DungeonBoxIsFullLayer() {
    // The names must match the layout's, since a node under any other name never reaches these
    // fields.
    members_.add("mainMenu", mainMenu_).add("overNumberLabel", overNumberLabel_);
}

bool DungeonBoxIsFullLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                      engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> DungeonBoxIsFullLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    // An empty function tells the caller that this layer has no handler for another target's
    // control.
    if (target != this) return {};
    return kiv::controlHandler<DungeonBoxIsFullLayer>(this, name, {
        {"onExpandPushed", &DungeonBoxIsFullLayer::onExpandPushed},
        {"onFusionPushed", &DungeonBoxIsFullLayer::onFusionPushed},
        {"onDisposePushed", &DungeonBoxIsFullLayer::onDisposePushed},
    });
}

void DungeonBoxIsFullLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // Each member is checked by itself, so a layout without one still gets the other set up.
    if (mainMenu_ != nullptr) {
        mainMenu_->setSelectedMenu(MainMenuLayer::Dungeon);
        mainMenu_->setOutroDoer(this);
    }
    if (overNumberLabel_ != nullptr) {
        overNumberLabel_->setString(std::to_string(DataManager::sharedDataManager()->getKivCountOverBoxSize()));
    }
}

void DungeonBoxIsFullLayer::leaveWith(engine::SEL_CallFunc move) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    // The move is handed over rather than called here, so that the outro can play before the
    // screen changes.
    outroWithCallback(this, move);
}

void DungeonBoxIsFullLayer::onExpandPushed(engine::Ref*, engine::Control::EventType) {
    leaveWith(callfunc_selector(DungeonBoxIsFullLayer::transitionToExpand));
}

void DungeonBoxIsFullLayer::onFusionPushed(engine::Ref*, engine::Control::EventType) {
    leaveWith(callfunc_selector(DungeonBoxIsFullLayer::transitionToFusion));
}

void DungeonBoxIsFullLayer::onDisposePushed(engine::Ref*, engine::Control::EventType) {
    leaveWith(callfunc_selector(DungeonBoxIsFullLayer::transitionToDispose));
}

// The three moves take no arguments because callfunc_selector accepts only such methods.
void DungeonBoxIsFullLayer::transitionToExpand() { kiv::transitionTo(LayoutNames::ShopExpandMonsterBoxLayer); }
void DungeonBoxIsFullLayer::transitionToFusion() { kiv::transitionTo(LayoutNames::MonsterPowerUpBaseLayer); }
void DungeonBoxIsFullLayer::transitionToDispose() { kiv::transitionTo(LayoutNames::MonsterDisposalLayer); }
