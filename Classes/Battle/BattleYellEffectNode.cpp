/*
 * Plays the yell from a single child animation, made on the first play and reused by later ones.
 */
#include "Classes/Battle/BattleYellEffectNode.h"

#include "Classes/BattleEffectNames.h"
#include "Classes/KivUtils.h"
#include "engine/base/Create.h"
#include "engine/sam/SamNode.h"

BattleYellEffectNode* BattleYellEffectNode::create() { return engine::create<BattleYellEffectNode>(); }

void BattleYellEffectNode::play() {
    if (animation == nullptr) {
        animation = kiv::createSuperAnimNodeFromFile(BattleEffectNames::YELL, 0);
        addChild(animation);
    }
    // A replay may come while the last one is still running, so its actions are stopped before the
    // section starts again.
    animation->stopAllActions();
    animation->setVisible(true);
    const engine::Size size = getContentSize();
    animation->setPosition(size.width / 2, size.height / 2);
    animation->playSection("motion_start");
}
