/*
 * Plays one drop as a node that cleans up after itself: init only stores the screen, the positions
 * and the count, and play starts everything. Two timelines then run side by side. Each shine
 * removes itself after 1.217 s, while the node waits 0.6667 s, jumps for 0.55 s, reports to the
 * screen and removes itself, so the shines last about as long as the whole flight.
 */
#include "Classes/Battle/BattleDropAnimationNode.h"

#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattleMenuLayer.h"
#include "Classes/Battle/OneShotAnimation.h"
#include "Classes/BattleEffectNames.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/SoundNames.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ParticleSystem.h"

namespace {

constexpr int kAnimationZOrder = 0;

}  // namespace

BattleDropAnimationNode* BattleDropAnimationNode::create(BattleLayer* screen, const engine::Vec2& start,
                                                         const engine::Vec2& end, int dropCount) {
    return engine::create<BattleDropAnimationNode>(screen, start, end, dropCount);
}

bool BattleDropAnimationNode::init(BattleLayer* battleScreen, const engine::Vec2& start, const engine::Vec2& end,
                                   int count) {
    if (!engine::Node::init()) return false;
    screen = battleScreen;
    startPosition = start;
    endPosition = end;
    dropCount = count;
    return true;
}

void BattleDropAnimationNode::play() {
    kiv::playSoundEffect(SoundNames::SE_DROP_MONSTER, false);
    if (screen != nullptr && screen->getMenuLayer() != nullptr) screen->getMenuLayer()->addDrop(dropCount);
    // If the soul animation cannot be created, the shines and the flight still go on.
    if (kiv::battle::OneShotAnimation* soul = kiv::battle::OneShotAnimation::create(BattleEffectNames::MONSTERSOULGET)) {
        addChild(soul, kAnimationZOrder);
        soul->play();
    }
    const engine::Size size = getContentSize();
    // The shines take orders -2 and -1, which puts both behind the soul at 0.
    int z = kAnimationZOrder - 2;
    for (const char* file : {BattleEffectNames::MONSTER_DROP_SHINE_1_P_PARTICLE, BattleEffectNames::MONSTER_DROP_SHINE_2_P_PARTICLE}) {
        engine::ParticleSystem* shine =
            kiv::createParticleFromFile(engine::FileUtils::getInstance()->fullPathForFilename(file));
        shine->setPosition(size.width / 2, size.height / 2);
        addChild(shine, z++);
        shine->runAction(engine::Sequence::create(engine::DelayTime::create(kShineSeconds), engine::RemoveSelf::create()));
    }
    setPosition(startPosition);
    // The callback captures this copy of the screen pointer instead of the node, so it reads no
    // member of the node when it runs.
    BattleLayer* target = screen;
    // The order matters: the screen's count rises only when the drop lands, unlike the menu's
    // addDrop above, and the removal comes last because it ends the node's actions. The negative
    // jump height makes the path dip below the straight line to the end position.
    runAction(engine::Sequence::create(engine::DelayTime::create(kJumpDelaySeconds),
                                       engine::JumpTo::create(kJumpSeconds, endPosition, kJumpHeight, 1),
                                       engine::CallFunc::create([target] {
                                           if (target != nullptr) target->increaseDropCount();
                                       }),
                                       engine::RemoveSelf::create()));
}
