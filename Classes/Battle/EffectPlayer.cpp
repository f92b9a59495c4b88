#include "Classes/Battle/EffectPlayer.h"

#include <cstdio>

#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/QVLogger.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/platform/FileUtils.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/ParticleSystem.h"

namespace kiv::battle {

namespace {

std::string effectFile(const char* pattern, const std::string& name) {
    char path[512];
    std::snprintf(path, sizeof path, pattern, name.c_str(), name.c_str());
    return engine::FileUtils::getInstance()->fullPathForFilename(path);
}

}  // namespace

EffectPlayer* EffectPlayer::create() { return engine::create<EffectPlayer>(); }

void EffectPlayer::play(const EffectSetting& value) {
    setSetting(value);
    play();
}

void EffectPlayer::play() {
    const std::string particles = effectFile("effects/%s/%s_p.plist", setting.name);
    const std::string animation = effectFile("effects/%s/%s.sam", setting.name);
    addAnimation(animation);
    QVLogger::log(QVLogger::Debug, "%s:%d Particle %s play in %f sec after", __PRETTY_FUNCTION__, __LINE__,
                  particles.c_str(), setting.particle_start_at);
    addParticles(particles);
    if (!setting.se.empty()) {
        runAction(engine::Sequence::create(engine::DelayTime::create(setting.se_at),
                                           engine::CallFunc::create([this] { playSoundEffect(); })));
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(setting.length), engine::RemoveSelf::create()));
}

void EffectPlayer::addAnimation(const std::string& file) {
    if (file.empty() || !engine::FileUtils::getInstance()->isFileExist(file)) {
        QVLogger::log(QVLogger::Debug, "%s:%d %s not found", __PRETTY_FUNCTION__, __LINE__, file.c_str());
        return;
    }
    engine::SamNode* node = kiv::createSuperAnimNodeFromFile(file, 1);
    const engine::Size size = getContentSize();
    node->setPosition(size.width / 2, setting.y + size.height / 2);
    addChild(node);
    node->playSection(kSection);
    QVLogger::log(QVLogger::Debug, "%s:%d %s Content Size %.0f %.0f Anchor Point %f %f", __PRETTY_FUNCTION__, __LINE__,
                  file.c_str(), node->getContentSize().width, node->getContentSize().height, node->getAnchorPoint().x,
                  node->getAnchorPoint().y);
}

void EffectPlayer::addParticles(const std::string& file) {
    engine::ParticleSystem* system = kiv::createParticleFromFile(file);
    const engine::Size size = getContentSize();
    system->setPosition(setting.particle_x + size.width / 2, setting.y + setting.particle_y + size.height / 2);
    system->setAutoRemoveOnFinish(true);
    addChild(system);
    system->stopSystem();
    system->runAction(engine::Sequence::create(engine::DelayTime::create(setting.particle_start_at),
                                               engine::CallFunc::create([system] { system->resetSystem(); })));
}

void EffectPlayer::playSoundEffect() {
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename("se/" + setting.se);
    if (path.empty()) {
        QVLogger::log(QVLogger::Debug, "%s:%d %s not found", __PRETTY_FUNCTION__, __LINE__, ("se/" + setting.se).c_str());
        return;
    }
    kiv::preloadSoundEffect(path);
    kiv::playSoundEffect(path, false);
}

}  // namespace kiv::battle
