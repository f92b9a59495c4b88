/*
 * Plays a resurrection in two stages: play starts the raise animation, and after a delay an action
 * calls playHealEffect, which adds the heal animation and two particle systems. The layer listens
 * to the heal animation alone, so the end of the raise does not remove it. The client order has to
 * be set before play, which uses it to pick the raise file and its height.
 */
#include "Classes/Battle/ResurrectEffectLayer.h"

#include "Classes/BattleEffectNames.h"
#include "Classes/KivUtils.h"
#include "Classes/QVLogger.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/platform/FileUtils.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/ParticleSystem.h"

namespace {

constexpr const char* kSection = "motion_start";
const engine::Vec2 kHealPlace(320, 480);
const engine::Vec2 kParticlePlace(320, 230);

}  // namespace

ResurrectEffectLayer* ResurrectEffectLayer::create() { return engine::create<ResurrectEffectLayer>(); }

ResurrectEffectLayer::~ResurrectEffectLayer() {
    // heal is still null when the layer goes before the delay has passed.
    if (heal != nullptr) heal->setListener(nullptr);
}

void ResurrectEffectLayer::play() {
    raise = kiv::createSuperAnimNodeFromFile(
        clientOrder == 0 ? BattleEffectNames::RESURRECTION_1P : BattleEffectNames::RESURRECTION_2P, 0);
    const engine::Size size = getContentSize();
    // Orders 0 and 1 both stay at the centre; order 3 sits (3 - 1) x 90 = 180 below it.
    const float drop = clientOrder == 0 ? 0 : static_cast<float>(clientOrder - 1) * kFellowStep;
    raise->setPosition(size.width / 2, size.height / 2 - drop);
    addChild(raise);
    raise->playSection(kSection);
    runAction(engine::Sequence::create(engine::DelayTime::create(kHealDelaySeconds),
                                       engine::CallFunc::create([this] { playHealEffect(0); })));
}

void ResurrectEffectLayer::playHealEffect(float) {
    heal = kiv::createSuperAnimNodeFromFile(BattleEffectNames::RESURRECTION_HEEL, 0, this);
    heal->setPosition(kHealPlace);
    addChild(heal);
    heal->playSection(kSection);
    for (const char* file : {BattleEffectNames::RESURRECTION_HEEL_A_P_PARTICLE, BattleEffectNames::RESURRECTION_HEEL_B_P_PARTICLE}) {
        engine::ParticleSystem* particles =
            kiv::createParticleFromFile(engine::FileUtils::getInstance()->fullPathForFilename(file));
        // A particle system that finishes early removes itself; one still running goes with the
        // layer when the heal animation ends.
        particles->setAutoRemoveOnFinish(true);
        particles->setPosition(kParticlePlace);
        addChild(particles);
    }
}

void ResurrectEffectLayer::onSectionEnd(int, const std::string& section) {
    QVLogger::log(QVLogger::Debug, "%s:%d %s", __PRETTY_FUNCTION__, __LINE__, section.c_str());
    // The section name needs no test, as heal is asked to play a single section.
    removeFromParent();
}

void ResurrectEffectLayer::onTimeEvent(int, const std::string&, int) {}
