/*
 * Presents one tower element as a page, turning a Building's level and material counts into labels
 * and a bar. The constructor ties the members to layout names, loading fills them, and
 * onNodeLoaded makes the progress bar from its sprite. setElementData therefore has to come after
 * loading to have anything to write to. It also stores the element, which a press of the invest
 * button passes to the delegate.
 */
#include "Classes/TeamTowerElementNode.h"

#include <cstdio>

#include "Classes/Building.h"
#include "Classes/KivUtils.h"
#include "Classes/TeamTowerElementNodeDelegate.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr float kFull = 100;

// An element without a name gives an empty path instead of one with a gap in it.
std::string baseImageOf(kiv::Element element) {
    const std::string name = kiv::stringFromElement(element);
    return name.empty() ? "" : "team/teamTowerBase_" + name + ".png";
}

}  // namespace

TeamTowerElementNode* TeamTowerElementNode::create() { return engine::create<TeamTowerElementNode>(); }

TeamTowerElementNode::TeamTowerElementNode() {
    members_.add("base", base_)
        .add("lvLabel", lvLabel_)
        .add("expCaption", expCaption_)
        .add("elementLabel", elementLabel_)
        .add("effectLabel", effectLabel_)
        .add("effectValueLabel", effectValueLabel_)
        .add("expBar", expBarSprite_)
        .add("investButton", investButton_);
}

TeamTowerElementNode::Progress TeamTowerElementNode::progressOf(const Building& building) {
    // Tested first, so the material counts of a top level are not read at all.
    if (building.isMaxLv) return {"Lvが上限に達しています", kFull};
    char caption[64];
    // nextMat and mat are running totals, not counts per level: with nextMat 500 and mat 350, the
    // caption says 150.
    std::snprintf(caption, sizeof caption, "レベルアップまで:%d", building.nextMat - building.mat);
    const int span = building.nextMat - building.prevMat;
    // A level the server gave no span would divide by nothing: it reads as reached.
    if (span <= 0) return {caption, kFull};
    // With prevMat 200, nextMat 500 and mat 350 this is 150 * 100 / 300 = 50. Working in double
    // keeps the product from overflowing an int and the fraction until the cast below.
    const double percent = static_cast<double>(building.mat - building.prevMat) * 100.0 / span;
    // The cast cuts the fraction instead of rounding, so 99.9 shows as 99 and the bar does not
    // read full before the level is reached.
    return {caption, static_cast<float>(static_cast<int>(percent))};
}

std::string TeamTowerElementNode::crystalImageOf(const Building& building) {
    return std::string("team/teamTowerCristal") + (building.lv > 4 ? "2" : "1") + "_" +
           kiv::stringFromElement(building.element) + ".png";
}

bool TeamTowerElementNode::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> TeamTowerElementNode::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this || name != "onInvestPushed") return {};
    return [this](engine::Ref* sender, engine::Control::EventType event) { onInvestPushed(sender, event); };
}

void TeamTowerElementNode::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // The layout delivers a plain sprite, so the bar can only be made once that sprite has been
    // bound.
    expBar_ = kiv::convertSpriteToProgressBar(expBarSprite_);
    if (expBar_ != nullptr) expBar_->setPercentage(kBarPercentBeforeData);
}

void TeamTowerElementNode::setElementData(kiv::Element element, const Building* building) {
    // Stored ahead of the return for a null building, so the invest button reports the right
    // element even on a page without one.
    element_ = element;
    if (base_ != nullptr) {
        // When no frame is found, the base keeps the picture it has.
        if (engine::SpriteFrame* frame = kiv::createSpriteFrame(baseImageOf(element))) base_->setSpriteFrame(frame);
    }
    if (elementLabel_ != nullptr) elementLabel_->setString(kiv::textFromElement(element) + "属性");
    // Without a building, the level, bonus, caption and bar stay as they were.
    if (building == nullptr) return;
    if (lvLabel_ != nullptr) lvLabel_->setString(std::to_string(building->lv));
    if (effectValueLabel_ != nullptr) effectValueLabel_->setString("+" + std::to_string(building->getEffectPercentage()) + "%");
    const Progress progress = progressOf(*building);
    if (expCaption_ != nullptr) expCaption_->setString(progress.caption);
    if (expBar_ != nullptr) expBar_->setPercentage(progress.percent);
}

void TeamTowerElementNode::setInvestEnabled(bool enabled) {
    if (investButton_ != nullptr) investButton_->setEnabled(enabled);
}

void TeamTowerElementNode::setTowerDelegate(TeamTowerElementNodeDelegate* delegate) {
    // The delegate is kept with its own type for onInvestPushed, and handed on through setDelegate
    // for its paging role. It has to outlive this page or be replaced before it goes.
    towerDelegate_ = delegate;
    setDelegate(delegate);
}

void TeamTowerElementNode::onInvestPushed(engine::Ref*, engine::Control::EventType) {
    if (towerDelegate_ != nullptr) towerDelegate_->onInvestPushed(element_);
}
