#include "engine/ui/ParticleSystem.h"

#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/ui/PropertyList.h"

namespace engine {
namespace {

// Every "elapsed >= due" comparison of the engine allows this much.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plist) { return engine::create<ParticleSystem>(plist); }

ParticleSystem* ParticleSystem::createWithTotalParticles(int totalParticles) {
    return engine::create<ParticleSystem>(totalParticles);
}

bool ParticleSystem::init() {
    if (!Node::init()) return false;
    scheduleUpdate();
    return true;
}

bool ParticleSystem::init(const std::string& plist) {
    const Dictionary* description = PropertyList::readDictionaryFile(plist);
    if (description == nullptr || !init()) return false;
    totalParticles_ = description->intValue("maxParticles");
    duration_ = static_cast<float>(description->doubleValue("duration", kDurationInfinity));
    life_ = static_cast<float>(description->doubleValue("particleLifespan"));
    lifeVar_ = static_cast<float>(description->doubleValue("particleLifespanVariance"));
    textureFileName_ = description->stringValue("textureFileName");
    return true;
}

bool ParticleSystem::init(int totalParticles) {
    if (!init()) return false;
    totalParticles_ = totalParticles;
    return true;
}

void ParticleSystem::stopSystem() {
    if (!active_) return;
    active_ = false;
    emissionEndedAt_ = elapsed_;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    finished_ = false;
    elapsed_ = 0;
    emissionEndedAt_ = 0;
}

void ParticleSystem::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    if (active_ && !isEndless() && elapsed_ + kTimeTolerance >= duration_) {
        active_ = false;
        emissionEndedAt_ = duration_;
    }
    if (!active_ && elapsed_ + kTimeTolerance >= emissionEndedAt_ + life_ + lifeVar_) finish();
}

void ParticleSystem::finish() {
    finished_ = true;
    if (autoRemoveOnFinish_ && getParent() != nullptr) removeFromParentAndCleanup(true);
}

}  // namespace engine
