/*
 * Plays music through BGMManager and effects straight through the audio engine, reading the
 * volumes from SaveDataManager whenever a call needs them. No volume is cached here, so a stored
 * change counts from the next call on. Music is started at a stored volume of 0 or more, effects
 * only above 0.
 */
#include "Classes/KivSound.h"

#include "Classes/BGMManager.h"
#include "Classes/SaveDataManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/AudioEngine.h"

namespace kiv {
namespace {

constexpr const char* kDelayedEffectKey = "3";

}  // namespace

void playBGM(const std::string& path, bool loop) {
    if (getSoundBGMVolume() >= 0) BGMManager::sharedManager()->playBGM(path, loop);
}

void stopBGM(bool releaseData) { BGMManager::sharedManager()->stopBGM(releaseData); }

void playLastBGM() {
    if (getSoundBGMVolume() >= 0) BGMManager::sharedManager()->playLastBGM();
}

// With 0.8 stored and a ratio of 0.5 the manager gets 0.4; a later ratio of 1 brings back 0.8.
void setBGMVolumeRatio(float ratio) { BGMManager::sharedManager()->setBGMVolume(getSoundBGMVolume() * ratio); }

void setSoundBGMVolume(float volume) {
    SaveDataManager::getInstance()->setBGMVolume(volume);
    BGMManager::sharedManager()->setBGMVolume(getSoundBGMVolume());
}

void setSoundSEVolume(float volume) { SaveDataManager::getInstance()->setSEVolume(volume); }

float getSoundBGMVolume() { return SaveDataManager::getInstance()->getBGMVolume(); }

float getSoundSEVolume() { return SaveDataManager::getInstance()->getSEVolume(); }

unsigned int playSoundEffect(const std::string& path, bool loop) {
    const float volume = getSoundSEVolume();
    if (volume <= 0) return 0;
    // stopSoundEffect casts the id back, so a negative id survives the trip through unsigned.
    return static_cast<unsigned int>(engine::AudioEngine::play2d(path, loop, volume));
}

void playSoundEffectWithDelay(const std::string& path, float delaySeconds) {
    const float volume = getSoundSEVolume();
    if (volume <= 0) return;
    // The scheduler only compares the target's address; the callback keeps its own copy of the
    // path, so the caller's text may be gone by the time it fires.
    void* target = const_cast<std::string*>(&path);
    // Interval 0 with repeat 0 fires once, after the delay. Target and key together identify the
    // entry; the key is shared by all delayed effects, so different path objects wait side by
    // side.
    engine::Director::getInstance()->getScheduler()->schedule(
        [path, volume](float) { engine::AudioEngine::play2d(path, false, volume); }, target, 0.0f, 0, delaySeconds,
        false, kDelayedEffectKey);
}

void stopSoundEffect(unsigned int audioId) { engine::AudioEngine::stop(static_cast<int>(audioId)); }

void pauseBackgroundMusic() { engine::AudioEngine::pauseAll(); }

void resumeBackgroundMusic() { engine::AudioEngine::resumeAll(); }

void preloadSoundEffect(const std::string& /*path*/) {}

}  // namespace kiv
