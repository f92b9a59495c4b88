#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/platform/AudioRecorder.h"

namespace engine {

class Scheduler;

// Sound effects and music by id. Nothing is played: every call is recorded, and a non-looping
// sound ends after its nominal length of frame time (1 s unless set for its path), after which
// its id is forgotten. Each such sound is a per-frame update on the Director's scheduler, so its
// time starts counting exactly as a timer scheduled at the same moment would. Main thread only.
class AudioEngine {
public:
    enum class AudioState { ERROR = -1, INITIALIZING = 0, PLAYING = 1, PAUSED = 2 };
    static constexpr int kInvalidAudioId = -1;
    static constexpr float kDefaultNominalLength = 1.0f;

    // -1 for an empty path or a file not found through the search paths; otherwise a new id,
    // counting from 0.
    static int play2d(const std::string& path, bool loop = false, float volume = 1.0f);
    static void stop(int audioId);
    static void stopAll();
    static void pause(int audioId);
    static void resume(int audioId);
    // Pauses the playing sounds / resumes the paused ones.
    static void pauseAll();
    static void resumeAll();
    static void setVolume(int audioId, float volume);
    // 0 for an unknown id.
    static float getVolume(int audioId);
    // ERROR for -1, unknown, stopped and finished ids.
    static AudioState getState(int audioId);
    static void preload(const std::string& path);
    static void uncache(const std::string& path);

    // Frame time for every playing sound at once, outside the frame loop.
    static void advance(float dt);
    static void setNominalLength(const std::string& path, float seconds);
    static const AudioRecorder& recorder();
    static void clearRecords();

    static void destroyInstance();

private:
    struct Sound {
        std::string path;
        bool loop = false;
        float volume = 1.0f;
        AudioState state = AudioState::PLAYING;
        double elapsed = 0;
        float length = kDefaultNominalLength;
    };

    AudioEngine() = default;
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    static AudioEngine* instance();
    void record(const char* function, int audioId, const std::string& path = "", bool loop = false,
                float volume = 0.0f);
    Sound* find(int audioId);
    void setState(int audioId, Sound& sound, AudioState state, AudioRecorder::Change change);
    // Adds frame time to a playing sound; true when it has now ended (and is forgotten).
    bool advanceSound(int audioId, float dt);
    void forget(int audioId, AudioRecorder::Change change);
    void useDirectorScheduler();
    void startCounting(int audioId, Sound& sound);
    void detachFromScheduler();

    std::map<int, std::unique_ptr<Sound>> sounds_;
    std::map<std::string, float> nominalLengths_;
    int nextId_ = 0;
    AudioRecorder recorder_;
    Scheduler* scheduler_ = nullptr;  // retained while our update is on it
};

}  // namespace engine
