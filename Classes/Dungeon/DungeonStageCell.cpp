/*
 * Builds and fills one row of the stage list. Loading the layout stores its nodes in the fields
 * through the member binder, and onNodeLoaded then gives them their starting look. After that
 * setStage may be called again and again as the table reuses the row for other stages; it ends in
 * setEnabled, which picks the colours and the button state. Widgets are checked for null before
 * use, so a layout without one of them only loses that part of the row.
 */
#include "Classes/Dungeon/DungeonStageCell.h"

#include "Classes/DataManager.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

// Node coordinates grow upwards, so the negative height drops the shadow 2.8 units down, and the
// positive width moves it 2.8 to the right.
const engine::Size kShadowOffset(2.8f, -2.8f);
// Black at an alpha of 81 out of 255, about 32% opaque.
const engine::Color4B kShadowColour(0, 0, 0, 81);
const engine::Color4B kTagColour(70, 245, 0, 255);
const engine::Color3B kGreyed(180, 180, 180);
const engine::Color4B kGreyedTag(180, 180, 180, 255);

// A field stays null when the layout has no node for it, so these helpers skip null and spare
// their callers the check.
void setText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

void setColour(engine::Label* label, const engine::Color3B& colour) {
    if (label != nullptr) label->setColor(colour);
}

// Text colour is a setting apart from the node colour that setColour changes; the tag labels use
// this one and the value labels the other.
void setTextColour(engine::Label* label, const engine::Color4B& colour) {
    if (label != nullptr) label->setTextColor(colour);
}

}  // namespace

DungeonStageCell* DungeonStageCell::create() { return engine::create<DungeonStageCell>(); }

// Registers each field under the name its node bears in the layout. This happens in the
// constructor because the names must be known before the reader starts assigning nodes; a renamed
// layout node needs the same change here.
DungeonStageCell::DungeonStageCell() {
    members_.add("staminaLabel", staminaLabel_)
        .add("staminaTagLabel", staminaTagLabel_)
        .add("battleNumLabel", battleNumLabel_)
        .add("battleNumTagLabel", battleNumTagLabel_)
        .add("nameLabel", nameLabel_)
        .add("clearLabel", clearLabel_)
        .add("difficultyLabel", difficultyLabel_)
        .add("difficultyTagLabel", difficultyTagLabel_)
        .add("newCCBNode", newCCBNode_)
        .add("cellButton", cellButton_);
}

// Nodes meant for another target are refused before the binder sees them, so an equal name
// elsewhere cannot overwrite a field of this row.
bool DungeonStageCell::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> DungeonStageCell::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    // An empty function tells the caller that this row has no handler for the name.
    if (target != this || name != "onStageButtonPushed") return {};
    // The lambda captures a bare this, so it must not be called after the row is gone.
    return [this](engine::Ref* sender, engine::Control::EventType event) { onStageButtonPushed(sender, event); };
}

void DungeonStageCell::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // The table view takes the row's touches.
    if (cellButton_ != nullptr) engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(cellButton_);
    // Gives the row its enabled colours before any stage is known; setStage decides again from the
    // stage's cost.
    setEnabled(true);
    // clearLabel_ is left out because, despite its name, it is a sprite and has no text shadow.
    for (engine::Label* label : {staminaLabel_, nameLabel_, staminaTagLabel_, battleNumLabel_, battleNumTagLabel_,
                                 difficultyLabel_, difficultyTagLabel_}) {
        if (label != nullptr) label->enableShadow(kShadowColour, kShadowOffset, 0);
    }
}

// Only logs. Choosing a stage goes through the table's tableCellTouched, not through this button.
void DungeonStageCell::onStageButtonPushed(engine::Ref*, engine::Control::EventType) {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
}

// Sets the texts, both marks and the enabled state on each call, since a reused row still carries
// the values of its previous stage.
void DungeonStageCell::setStage(const Dungeon::Stage& stage) {
    setName(stage.name);
    setWaveNum(std::to_string(stage.waveNum));
    setStamina(std::to_string(stage.stamina));
    setClearVisible(stage.clear);
    if (newCCBNode_ != nullptr) newCCBNode_->setVisible(stage.isNew);
    setText(difficultyLabel_, std::to_string(stage.difficulty));
    // Compares with the maximum, not the current stamina, so a stage the player could afford after
    // a refill stays enabled. With a maximum of 50, a cost of 50 is enabled and 51 is greyed.
    setEnabled(DataManager::sharedDataManager()->getPlayer()->getStaminaMax() >= stage.stamina);
}

void DungeonStageCell::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (enabled) {
        if (cellButton_ != nullptr) cellButton_->setEnabled(true);
        for (engine::Label* label : {staminaLabel_, nameLabel_, battleNumLabel_, difficultyLabel_}) {
            setColour(label, engine::Color3B::WHITE);
        }
        setTextColour(battleNumTagLabel_, kTagColour);
        setTextColour(difficultyTagLabel_, kTagColour);
        return;
    }
    runTimeline(kTintTimeline);
    if (cellButton_ != nullptr) cellButton_->setEnabled(false);
    for (engine::Label* label : {nameLabel_, battleNumLabel_, difficultyLabel_}) setColour(label, kGreyed);
    setTextColour(battleNumTagLabel_, kGreyedTag);
    setTextColour(difficultyTagLabel_, kGreyedTag);
}

// A disabled button ignores both pressing and releasing, so a greyed row shows no reaction to a
// touch.
void DungeonStageCell::setHighlighted(bool highlighted) {
    if (cellButton_ != nullptr && cellButton_->isEnabled()) cellButton_->setHighlighted(highlighted);
}

// The cast also gives null when no user object is set, so a row without an animation manager logs
// the fact and skips the timeline.
void DungeonStageCell::outro() {
    if (dynamic_cast<engine::AnimationManager*>(getUserObject()) == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d animation manager is null. can't play outro animation.", __PRETTY_FUNCTION__, __LINE__);
    } else {
        runTimeline(kOutroTimeline);
    }
    // Hidden at once, whether or not the timeline ran; the next setStage shows the mark again if
    // the stage is new.
    if (newCCBNode_ != nullptr) newCCBNode_->setVisible(false);
}

// The animation manager is looked up as the node's user object; without one the call does nothing.
void DungeonStageCell::runTimeline(const char* name) {
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) manager->runAnimationsForSequenceNamed(name);
}

void DungeonStageCell::setClearVisible(bool visible) {
    if (clearLabel_ != nullptr) clearLabel_->setVisible(visible);
}

// The base method is not called, so the node's own name is left unchanged.
void DungeonStageCell::setName(const std::string& text) { setText(nameLabel_, text); }

void DungeonStageCell::setStamina(const std::string& text) { setText(staminaLabel_, text); }

void DungeonStageCell::setWaveNum(const std::string& text) { setText(battleNumLabel_, text); }
