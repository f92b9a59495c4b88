/*
 * Simulates playback as bookkeeping: the static calls reach one lazily created engine, which logs
 * the call and then changes its map of live sounds. play2d() adds an entry and ties non-looping
 * sounds to the Director's scheduler, whose frame updates run advanceSound() until the nominal
 * length is reached. Stopping and finishing both end in forget(), which drops the update and the
 * entry together. The address of a Sound is its key on the scheduler, so an update has to be
 * removed before its Sound is destroyed.
 */
#include "engine/platform/AudioEngine.h"

#include <vector>

#include "engine/base/EngineLog.h"
#include "engine/base/MainThread.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

AudioEngine* current = nullptr;

// The same tolerance as every other "elapsed >= due" test of the engine.
constexpr double kDueTolerance = 1e-6;

}  // namespace

// Queries such as getState() come through here too, so even they create the engine when none
// exists.
AudioEngine* AudioEngine::instance() {
    ENGINE_ASSERT_MAIN_THREAD();
    if (current == nullptr) {
        current = new AudioEngine();
        SingletonRegistry::add("AudioEngine", &AudioEngine::destroyInstance);
    }
    return current;
}

void AudioEngine::destroyInstance() {
    delete current;
    current = nullptr;
    SingletonRegistry::remove("AudioEngine");
}

// The scheduled callbacks capture this engine, so they must go while sounds_ still holds the keys
// to remove them by.
AudioEngine::~AudioEngine() { detachFromScheduler(); }

void AudioEngine::record(const char* function, int audioId, const std::string& path, bool loop, float volume) {
    recorder_.recordCall(AudioRecorder::Call{function, audioId, path, loop, volume});
}

AudioEngine::Sound* AudioEngine::find(int audioId) {
    auto it = sounds_.find(audioId);
    return it != sounds_.end() ? it->second.get() : nullptr;
}

void AudioEngine::setState(int audioId, Sound& sound, AudioState state, AudioRecorder::Change change) {
    sound.state = state;
    recorder_.recordChange(audioId, change);
}

// Does nothing for an unknown id, so a second stop() logs the call but no change. The Sound is
// freed here, and pointers or references to it are dead afterwards.
void AudioEngine::forget(int audioId, AudioRecorder::Change change) {
    auto it = sounds_.find(audioId);
    if (it == sounds_.end()) return;
    if (scheduler_ != nullptr) scheduler_->unscheduleUpdate(it->second.get());
    sounds_.erase(it);
    recorder_.recordChange(audioId, change);
}

int AudioEngine::play2d(const std::string& path, bool loop, float volume) {
    AudioEngine* self = instance();
    if (path.empty() || FileUtils::getInstance()->fullPathForFilename(path).empty()) {
        log::warn("audio: %s not found", path.empty() ? "(empty path)" : path.c_str());
        // A failed play is logged with the invalid id and uses up no number from nextId_.
        self->record("play2d", kInvalidAudioId, path, loop, volume);
        return kInvalidAudioId;
    }
    const int id = self->nextId_++;
    auto sound = std::make_unique<Sound>();
    sound->path = path;
    sound->loop = loop;
    sound->volume = volume;
    auto length = self->nominalLengths_.find(path);
    // The length is copied at the start, so a later setNominalLength() affects only sounds played
    // after it.
    if (length != self->nominalLengths_.end()) sound->length = length->second;
    // The map holds the Sound through a unique_ptr, so its address stays the same for as long as
    // the entry lives and can serve as the scheduler key.
    Sound& added = *(self->sounds_[id] = std::move(sound));
    self->record("play2d", id, path, loop, volume);
    self->recorder_.recordChange(id, AudioRecorder::Change::Started);
    self->useDirectorScheduler();
    self->startCounting(id, added);
    return id;
}

void AudioEngine::stop(int audioId) {
    AudioEngine* self = instance();
    self->record("stop", audioId);
    self->forget(audioId, AudioRecorder::Change::Stopped);
}

void AudioEngine::stopAll() {
    AudioEngine* self = instance();
    self->record("stopAll", kInvalidAudioId);
    // The ids are copied first because forget() erases from sounds_, which would invalidate the
    // iterator of a loop running over the map.
    std::vector<int> ids;
    for (const auto& entry : self->sounds_) ids.push_back(entry.first);
    for (int id : ids) self->forget(id, AudioRecorder::Change::Stopped);
}

void AudioEngine::pause(int audioId) {
    AudioEngine* self = instance();
    self->record("pause", audioId);
    Sound* sound = self->find(audioId);
    // Pausing a sound that is already paused logs the call but records no change.
    if (sound != nullptr && sound->state == AudioState::PLAYING) {
        self->setState(audioId, *sound, AudioState::PAUSED, AudioRecorder::Change::Paused);
    }
}

void AudioEngine::resume(int audioId) {
    AudioEngine* self = instance();
    self->record("resume", audioId);
    Sound* sound = self->find(audioId);
    if (sound != nullptr && sound->state == AudioState::PAUSED) {
        self->setState(audioId, *sound, AudioState::PLAYING, AudioRecorder::Change::Resumed);
    }
}

void AudioEngine::pauseAll() {
    AudioEngine* self = instance();
    self->record("pauseAll", kInvalidAudioId);
    // Walking the map directly is fine here, since setState() alters entries without adding or
    // removing any.
    for (auto& [id, sound] : self->sounds_) {
        if (sound->state == AudioState::PLAYING) self->setState(id, *sound, AudioState::PAUSED, AudioRecorder::Change::Paused);
    }
}

void AudioEngine::resumeAll() {
    AudioEngine* self = instance();
    self->record("resumeAll", kInvalidAudioId);
    for (auto& [id, sound] : self->sounds_) {
        if (sound->state == AudioState::PAUSED) self->setState(id, *sound, AudioState::PLAYING, AudioRecorder::Change::Resumed);
    }
}

void AudioEngine::setVolume(int audioId, float volume) {
    AudioEngine* self = instance();
    self->record("setVolume", audioId, "", false, volume);
    if (Sound* sound = self->find(audioId)) sound->volume = volume;
}

float AudioEngine::getVolume(int audioId) {
    const Sound* sound = instance()->find(audioId);
    return sound != nullptr ? sound->volume : 0.0f;
}

AudioEngine::AudioState AudioEngine::getState(int audioId) {
    const Sound* sound = instance()->find(audioId);
    return sound != nullptr ? sound->state : AudioState::ERROR;
}

void AudioEngine::preload(const std::string& path) { instance()->record("preload", kInvalidAudioId, path); }

void AudioEngine::uncache(const std::string& path) { instance()->record("uncache", kInvalidAudioId, path); }

// Adds to the same elapsed time as the scheduler's updates, so time passed in here brings the end
// of a sound nearer. The ids are copied because a sound that finishes is erased during the loop.
void AudioEngine::advance(float dt) {
    AudioEngine* self = instance();
    std::vector<int> ids;
    for (const auto& entry : self->sounds_) ids.push_back(entry.first);
    for (int id : ids) self->advanceSound(id, dt);
}

// Paused and looping sounds gain no time, so a resumed sound carries on from where it was. With a
// length of 1 and steps of 0.4, elapsed goes 0.4, 0.8, 1.2 and the third step finishes the sound.
bool AudioEngine::advanceSound(int audioId, float dt) {
    Sound* sound = find(audioId);
    if (sound == nullptr || sound->state != AudioState::PLAYING || sound->loop) return false;
    sound->elapsed += dt;
    if (sound->elapsed < sound->length - kDueTolerance) return false;
    forget(audioId, AudioRecorder::Change::Finished);
    return true;
}

void AudioEngine::setNominalLength(const std::string& path, float seconds) { instance()->nominalLengths_[path] = seconds; }

// The reference points into the engine itself and is dead after destroyInstance().
const AudioRecorder& AudioEngine::recorder() { return instance()->recorder_; }

void AudioEngine::clearRecords() { instance()->recorder_.clear(); }

void AudioEngine::startCounting(int audioId, Sound& sound) {
    // A looping sound never ends by time and needs no update. Without a scheduler a sound stays at
    // its elapsed time until useDirectorScheduler() finds one.
    if (scheduler_ == nullptr || sound.loop) return;
    // The callback holds the id, not the Sound, so advanceSound() looks it up afresh and does
    // nothing if it has been forgotten.
    scheduler_->scheduleUpdate([this, audioId](float dt) { advanceSound(audioId, dt); }, &sound, 0, false);
}

// Runs on each successful play2d(), which is when a changed Director scheduler is noticed. Live
// sounds then move to the new one and keep their elapsed time, as that is stored in the Sound.
void AudioEngine::useDirectorScheduler() {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (scheduler == scheduler_) return;
    // Has to come before scheduler_ is overwritten, since the old updates and the old reference
    // can only be given up through that pointer.
    detachFromScheduler();
    if (scheduler == nullptr) return;
    scheduler_ = scheduler;
    scheduler_->retain();  // outlives a Director destroyed before us
    for (auto& [id, sound] : sounds_) startCounting(id, *sound);
}

void AudioEngine::detachFromScheduler() {
    if (scheduler_ == nullptr) return;
    for (const auto& entry : sounds_) scheduler_->unscheduleUpdate(entry.second.get());
    // Released only after the updates are removed, as this may be the last reference to the
    // scheduler.
    scheduler_->release();
    scheduler_ = nullptr;
}

}  // namespace engine
