/*
 * Models when a particle effect stops emitting and when it is over. init schedules the update that
 * advances elapsed_; reaching the duration or calling stopSystem fixes emissionEndedAt_, and the
 * system finishes once the longest lifespan has passed after that. resetSystem rewinds this clock.
 */
#include "engine/ui/ParticleSystem.h"

#include <memory>

#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/PropertyList.h"

namespace engine {
namespace {

// Every "elapsed >= due" comparison of the engine allows this much.
constexpr double kTimeTolerance = 1e-6;

constexpr std::string_view kMemoKind = "particle";

// What a system takes from its description file.
struct Description {
    int totalParticles = 0;
    float duration = 0;
    float life = 0;
    float lifeVar = 0;
    std::string textureFileName;
};

// Read once for many systems made from one file while the file look-ups vouch for it.
std::shared_ptr<const Description> describedIn(const std::string& plist) {
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(plist);
    // The key is the resolved path, so different names that lead to the same file share one
    // description.
    return files->getLookupMemo().findOrParse<Description>(
        kMemoKind, fullPath, [&]() -> std::shared_ptr<const Description> {
            const Dictionary* file = PropertyList::readDictionaryFile(plist);
            if (file == nullptr) return nullptr;
            auto description = std::make_shared<Description>();
            description->totalParticles = file->intValue("maxParticles");
            description->duration =
                static_cast<float>(file->doubleValue("duration", ParticleSystem::kDurationInfinity));
            description->life = static_cast<float>(file->doubleValue("particleLifespan"));
            description->lifeVar = static_cast<float>(file->doubleValue("particleLifespanVariance"));
            description->textureFileName = file->stringValue("textureFileName");
            return description;
        });
}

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
    const std::shared_ptr<const Description> description = describedIn(plist);
    // The description is checked before init, so an unreadable file fails before an update is
    // scheduled.
    if (description == nullptr || !init()) return false;
    totalParticles_ = description->totalParticles;
    duration_ = description->duration;
    life_ = description->life;
    lifeVar_ = description->lifeVar;
    textureFileName_ = description->textureFileName;
    return true;
}

bool ParticleSystem::init(int totalParticles) {
    if (!init()) return false;
    totalParticles_ = totalParticles;
    return true;
}

void ParticleSystem::stopSystem() {
    // A repeated call must not move emissionEndedAt_ later, which would postpone the finish.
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
    // The tolerance absorbs rounding in the summed frame times: 0.9999995 counts as having reached
    // a duration of 1.
    if (active_ && !isEndless() && elapsed_ + kTimeTolerance >= duration_) {
        active_ = false;
        // Records the duration rather than elapsed_, so a long frame does not delay the finish.
        // With duration 1, life 0.5 and no variance, a frame that ends at 1.6 stops the emission
        // at 1 and also finishes, since 1.6 is past 1.5.
        emissionEndedAt_ = duration_;
    }
    if (!active_ && elapsed_ + kTimeTolerance >= emissionEndedAt_ + life_ + lifeVar_) finish();
}

void ParticleSystem::finish() {
    // Set before the removal, which may destroy this node; no member may be touched after it, here
    // or in update.
    finished_ = true;
    if (autoRemoveOnFinish_ && getParent() != nullptr) removeFromParentAndCleanup(true);
}

}  // namespace engine
