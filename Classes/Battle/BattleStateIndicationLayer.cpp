/*
 * Switches the two waiting displays of the battle screen on and off, the stage plate by fading and
 * the animation by its holder's visibility. The layout provides plate and holder, while the
 * animation node is made per entry type and hung under the holder. Fades run as actions on the
 * plate, so each new one first stops the one before.
 */
#include "Classes/Battle/BattleStateIndicationLayer.h"

#include "Classes/BattleEffectNames.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/StageNameSprite.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/sam/SamNode.h"

BattleStateIndicationLayer* BattleStateIndicationLayer::create() { return engine::create<BattleStateIndicationLayer>(); }

std::string BattleStateIndicationLayer::animationFileOf(int entryType) {
    switch (entryType) {
        // None is a waiting type with an animation of its own; only values outside 0 to 3, such as
        // -1, give an empty name.
        case None: return BattleEffectNames::RANNYU_WAIT;
        case Meet: return BattleEffectNames::EFFECT_RANNYU_WAIT_2;
        case Join: return BattleEffectNames::EFFECT_RANNYU_WAIT;
        case Party: return BattleEffectNames::INTRUSION_PARTY;
        default: return "";
    }
}

void BattleStateIndicationLayer::setLoadingAnimation(int entryType) {
    if (waitingAnimation != nullptr) {
        waitingAnimation->removeFromParent();
        // Cleared at once, because a type without a file returns below and the getter must not
        // hand out the removed node.
        waitingAnimation = nullptr;
    }
    const std::string file = animationFileOf(entryType);
    if (file.empty() || connectionStateNode == nullptr) return;
    waitingAnimation = kiv::createSuperAnimNodeFromFile(file, 0);
    connectionStateNode->addChild(waitingAnimation);
    waitingAnimation->playSection("motion_start", true);
}

void BattleStateIndicationLayer::showStageInfo(const Dungeon::Stage& stage) {
    if (stageNameSprite == nullptr) return;
    stageNameSprite->setStage(stage.name, stage.areaName, stage.isHard);
    // A fade-out still under way would end in Hide and take the new plate away with it.
    stageNameSprite->stopAllActions();
    stageNameSprite->setVisible(true);
    // The plate is visible but fully transparent for the first 0.33 s, then fades in until 0.66 s.
    stageNameSprite->setOpacity(0);
    stageNameSprite->runAction(
        engine::Sequence::create(engine::DelayTime::create(kPlateSeconds), engine::FadeIn::create(kPlateSeconds)));
}

void BattleStateIndicationLayer::hideAllIndication() {
    // Hides the holder and keeps the animation in it. This class doesn't show the holder again; a
    // caller can do so through getConnectionStateNode.
    if (connectionStateNode != nullptr) connectionStateNode->setVisible(false);
    // A plate that is already hidden needs no fade.
    if (stageNameSprite == nullptr || !stageNameSprite->isVisible()) return;
    stageNameSprite->stopAllActions();
    stageNameSprite->runAction(engine::Sequence::create(engine::FadeOut::create(kPlateSeconds), engine::Hide::create()));
}

bool BattleStateIndicationLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "stageNameSprite") return (stageNameSprite = dynamic_cast<StageNameSprite*>(node)) != nullptr;
    if (memberName == "connectionStateNode") return (connectionStateNode = node) != nullptr;
    return false;
}

void BattleStateIndicationLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(stageNameSprite, "stageNameSprite");
    KIV_CHECK_LAYOUT_MEMBER(connectionStateNode, "connectionStateNode");
    // Starts hidden so that the layout's plate doesn't show before showStageInfo has set its
    // names.
    if (stageNameSprite != nullptr) stageNameSprite->setVisible(false);
}
