/*
 * Keeps a single music track going through the audio engine. Starting a track stops the running
 * one, stores the path as both current and last, and keeps the returned id for later stop, volume
 * and state calls. Stopping clears the current path but leaves the last one, so playLastBGM can
 * start it again.
 */
#include "Classes/BGMManager.h"

#include "Classes/KivSound.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/platform/AudioEngine.h"

namespace {

BGMManager* instance = nullptr;
constexpr const char* kRegistryName = "BGMManager";

}  // namespace

BGMManager* BGMManager::sharedManager() {
    if (instance == nullptr) {
        instance = new BGMManager();
        engine::SingletonRegistry::add(kRegistryName, &BGMManager::destroyInstance);
    }
    return instance;
}

void BGMManager::destroyInstance() {
    delete instance;
    instance = nullptr;
    engine::SingletonRegistry::remove(kRegistryName);
}

void BGMManager::playBGM(const std::string& path, bool loop) {
    // stopBGM clears currentPath_, so a stopped file can start again; while it is still current, a
    // changed loop flag is ignored too.
    if (path == currentPath_) return;
    if (audioId_ != engine::AudioEngine::kInvalidAudioId) stopBGM(false);
    currentPath_ = path;
    lastPath_ = path;
    audioId_ = engine::AudioEngine::play2d(path, loop, kiv::getSoundBGMVolume());
}

void BGMManager::stopBGM(bool /*releaseData*/) {
    engine::AudioEngine::stop(audioId_);
    currentPath_.clear();
    audioId_ = engine::AudioEngine::kInvalidAudioId;
}

void BGMManager::playLastBGM() {
    if (!lastPath_.empty()) playBGM(lastPath_, true);
}

void BGMManager::setBGMVolume(float volume) {
    if (audioId_ != engine::AudioEngine::kInvalidAudioId) engine::AudioEngine::setVolume(audioId_, volume);
}

bool BGMManager::isPlayingBGM() const {
    return engine::AudioEngine::getState(audioId_) != engine::AudioEngine::AudioState::ERROR;
}
