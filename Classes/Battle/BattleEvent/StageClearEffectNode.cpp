/*
 * Plays the stage-clear effect as one node that its owner adds, positions and then starts with
 * play(). The particle systems and the banner become children at the node's own origin, so moving
 * the node moves the whole effect.
 */
#include "Classes/Battle/BattleEvent/StageClearEffectNode.h"

#include "Classes/BattleEffectNames.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/SoundNames.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/ParticleSystem.h"

namespace BattleEvent {

StageClearEffectNode* StageClearEffectNode::create() { return engine::create<StageClearEffectNode>(); }

const std::array<const char*, 2>& StageClearEffectNode::getPtcFiles() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::array<const char*, 2> kFiles = {BattleEffectNames::STAGECLEAR_A_P_PARTICLE,
                                                      BattleEffectNames::STAGECLEAR_B_P_PARTICLE};
    return kFiles;
}

void StageClearEffectNode::play() {
    kiv::stopBGM(true);
    kiv::playSoundEffect(SoundNames::JINGLE_CLEAR, false);
    for (const char* file : getPtcFiles()) {
        engine::ParticleSystem* particles = kiv::createParticleFromFile(file);
        particles->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        particles->setPosition(0, 0);
        // Halted while it is set up and attached; resetSystem() below starts the burst afresh once
        // it is a child.
        particles->stopSystem();
        particles->setAutoRemoveOnFinish(true);
        addChild(particles, 0);
        particles->resetSystem();
        // Full strength for 2 s, a fade of 1 s, then the emission stops at 3 s, which lets
        // auto-removal take the node away. The action runs on the particles themselves, so the
        // captured pointer is valid when the callback fires.
        particles->runAction(engine::Sequence::create(engine::DelayTime::create(kParticleHold),
                                                      engine::FadeOut::create(kParticleFade),
                                                      engine::CallFunc::create([particles] { particles->stopSystem(); })));
    }
    engine::SamNode* banner = kiv::createSuperAnimNodeFromFile(kBanner, 0);
    banner->setPosition(0, 0);
    addChild(banner, 1);
    banner->playSection("motion_start");
}

}  // namespace BattleEvent
