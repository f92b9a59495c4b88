/*
 * Turns an effect setting into child nodes and timed actions. play builds both file paths from the
 * setting's name, starts the animation, queues the particles and the sound, and schedules the
 * removal. The delays are separate actions that run side by side, each counted from the start
 * rather than from the end of another. The sound's file name is read when it is due, so a setting
 * replaced meanwhile changes it, while the delays already queued stay as they were.
 */
#include "Classes/Battle/EffectPlayer.h"

#include <cstdio>
#include <vector>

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

// The effect's file of that pattern, its name in both placeholders: the full path through the
// search paths, or the name itself when no search path holds it.
std::string effectFile(const char* format, const std::string& name) {
    // Room for the name twice, plus 64 for the fixed part of the pattern and the terminator:
    // "fire" gets 72 characters, and its particle path needs 26.
    std::vector<char> text(name.size() * 2 + 64);
    std::snprintf(text.data(), text.size(), format, name.c_str(), name.c_str());
    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(text.data());
    return fullPath.empty() ? std::string(text.data()) : fullPath;
}

}  // namespace

EffectPlayer* EffectPlayer::create() { return engine::create<EffectPlayer>(); }

void EffectPlayer::play(const EffectSetting& value) {
    setSetting(value);
    play();
}

void EffectPlayer::play() {
    const std::string particles = effectFile(kParticleFormat, setting.name);
    const std::string animation = effectFile(kAnimationFormat, setting.name);
    addAnimation(animation);
    QVLogger::log(QVLogger::Debug, "%s:%d Particle %s play in %f sec after", __PRETTY_FUNCTION__, __LINE__,
                  particles.c_str(), setting.particle_start_at);
    addParticles(particles);
    if (!setting.se.empty()) {
        // The action runs on this node, so a sound due after the removal is not played: with se_at
        // 2 and length 1 the node is gone first.
        runAction(engine::Sequence::create(engine::DelayTime::create(setting.se_at),
                                           engine::CallFunc::create([this] { playSoundEffect(); })));
    }
    // The children go with this node, so length has to cover the longest of the animation, the
    // particles and the sound's delay.
    runAction(engine::Sequence::create(engine::DelayTime::create(setting.length), engine::RemoveSelf::create()));
}

void EffectPlayer::addAnimation(const std::string& file) {
    // A missing animation is only logged; play goes on with the particles, the sound and the
    // removal.
    if (!engine::FileUtils::getInstance()->isFileExist(file)) {
        QVLogger::log(QVLogger::Debug, "%s:%d %s not found", __PRETTY_FUNCTION__, __LINE__, file.c_str());
        return;
    }
    engine::SamNode* node = kiv::createSuperAnimNodeFromFile(file, 1);
    const engine::Size size = getContentSize();
    // The setting's y shifts the animation and the particles alike, whereas particle_x and
    // particle_y move the particles alone. With a height of 100 and y 10, the animation sits at
    // 60.
    node->setPosition(size.width / 2, setting.y + size.height / 2);
    addChild(node);
    node->playSection(kSection);
    const engine::Size animationSize = node->getContentSize();
    const engine::Vec2 anchor = node->getAnchorPoint();
    QVLogger::log(QVLogger::Debug, "%s:%d %s Content Size %.0f %.0f Anchor Point %f %f", __PRETTY_FUNCTION__, __LINE__,
                  file.c_str(), animationSize.width, animationSize.height, anchor.x, anchor.y);
}

void EffectPlayer::addParticles(const std::string& file) {
    engine::ParticleSystem* system = kiv::createParticleFromFile(file);
    const engine::Size size = getContentSize();
    system->setPosition(setting.particle_x + size.width / 2, setting.y + setting.particle_y + size.height / 2);
    addChild(system);
    // Keeps the system from emitting until its delay has passed; resetSystem below starts it
    // again.
    system->stopSystem();
    // Removal on finish starts with the emission: a stopped system waiting longer than its
    // particles live would otherwise remove itself before it ever emitted.
    system->runAction(engine::Sequence::create(engine::DelayTime::create(setting.particle_start_at),
                                               engine::CallFunc::create([system] {
                                                   // The action belongs to the system itself, so the
                                                   // captured pointer is still alive when this runs.
                                                   system->setAutoRemoveOnFinish(true);
                                                   system->resetSystem();
                                               })));
}

void EffectPlayer::playSoundEffect() {
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename("se/" + setting.se);
    // An empty path means the search found nothing; the second test also rejects a path at which
    // no file exists.
    if (path.empty() || !engine::FileUtils::getInstance()->isFileExist(path)) {
        QVLogger::log(QVLogger::Debug, "%s:%d %s not found", __PRETTY_FUNCTION__, __LINE__, ("se/" + setting.se).c_str());
        return;
    }
    kiv::preloadSoundEffect(path);
    kiv::playSoundEffect(path, false);
}

}  // namespace kiv::battle
