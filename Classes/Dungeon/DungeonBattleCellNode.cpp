/*
 * Fills one list row from a JoinableBattle and passes its button presses on to stored callbacks.
 * The constructor pairs layout names with member pointers, which stay null until the layout offers
 * nodes through onAssignMember, so setBattle has to come after loading and skips whatever is
 * absent. A row can be filled again for another battle, so setBattle sets its marks both ways,
 * shown or hidden, and leaves none over from the battle before.
 */
#include "Classes/Dungeon/DungeonBattleCellNode.h"

#include <cstdio>

#include "Classes/KivImages.h"
#include "Classes/KivSound.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

DungeonBattleCellNode* DungeonBattleCellNode::create() { return engine::create<DungeonBattleCellNode>(); }

DungeonBattleCellNode::DungeonBattleCellNode() {
    members_.add("userFaceIcon", userFaceIcon_)
        .add("userNameLabel", userNameLabel_)
        .add("lvLabel", lvLabel_)
        .add("areaLabel", areaLabel_)
        .add("stageLabel", stageLabel_)
        .add("difficultyLabel", difficultyLabel_)
        .add("battleCountLabel", battleCountLabel_)
        .add("staminaLabel", staminaLabel_)
        .add("maxCountLabel", maxCountLabel_)
        .add("hardLabel", hardLabel_)
        .add("staminaBeginer", staminaBeginer_)
        .add("intrudeButton", intrudeButton_)
        .add("fellowButton", fellowButton_);
}

bool DungeonBattleCellNode::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    // A name meant for another target is refused before the table is asked.
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> DungeonBattleCellNode::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    // An empty function tells the caller that this row has no handler for that target.
    if (target != this) return {};
    return kiv::controlHandler<DungeonBattleCellNode>(this, name, {
        {"onIntrudeButtonPushed", &DungeonBattleCellNode::onIntrudeButtonPushed},
        {"onFellowButtonPushed", &DungeonBattleCellNode::onFellowButtonPushed},
    });
}

void DungeonBattleCellNode::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
}

void DungeonBattleCellNode::setText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

void DungeonBattleCellNode::setBattle(const HomeApi::JoinableBattle& battle) {
    setText(stageLabel_, battle.stageName);
    setText(areaLabel_, battle.areaName);
    if (hardLabel_ != nullptr) hardLabel_->setVisible(battle.isHard);
    setText(difficultyLabel_, std::to_string(battle.difficulty));
    // Two ints of up to 11 characters each, the slash and the terminator need 24 bytes, so 32 hold
    // any pair; wave 2 of 5 reads "2/5".
    char waves[32];
    std::snprintf(waves, sizeof waves, "%d/%d", battle.wave, battle.waveMax);
    setText(battleCountLabel_, waves);
    setText(staminaLabel_, std::to_string(battle.stamina));
    // Exactly one of the stamina cost and the beginner mark shows, as both follow isHelper in
    // opposite senses.
    if (staminaLabel_ != nullptr) staminaLabel_->setVisible(!battle.isHelper);
    setText(maxCountLabel_, std::to_string(battle.waveMax));
    if (staminaBeginer_ != nullptr) staminaBeginer_->setVisible(battle.isHelper);
    setText(userNameLabel_, battle.hostName);
    if (userFaceIcon_ != nullptr) {
        if (engine::SpriteFrame* face = kiv::getSquareIconSpriteFrame(battle.hostIcon)) userFaceIcon_->setSpriteFrame(face);
    }
    setText(lvLabel_, std::to_string(battle.hostLv));
}

void DungeonBattleCellNode::pressed(const std::function<void()>& callback) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Calling an empty std::function throws, or aborts without exceptions, so a row with nothing
    // bound only plays the sound.
    if (callback) callback();
}

void DungeonBattleCellNode::onIntrudeButtonPushed(engine::Ref*, engine::Control::EventType) { pressed(joinCallback_); }

void DungeonBattleCellNode::onFellowButtonPushed(engine::Ref*, engine::Control::EventType) {
    pressed(fellowInfoCallback_);
}
