#pragma once

#include <string>

// The one music track that plays, and the one played last, through the engine's audio engine.
// Main thread only.
class BGMManager {
public:
    static BGMManager* sharedManager();
    // The manager otherwise lives to the end of the process; the test harness destroys it
    // through the engine's singleton registry.
    static void destroyInstance();

    virtual ~BGMManager() = default;

    // Does nothing while that file is the current one; otherwise stops the current track and
    // plays the file at the stored music volume.
    void playBGM(const std::string& path, bool loop);
    // The flag changes nothing.
    void stopBGM(bool releaseData);
    // Plays the last file again, looping; nothing when none was played.
    void playLastBGM();
    void setBGMVolume(float volume);
    bool isPlayingBGM() const;

private:
    BGMManager() = default;
    BGMManager(const BGMManager&) = delete;
    BGMManager& operator=(const BGMManager&) = delete;

    int audioId_ = -1;
    std::string currentPath_;
    std::string lastPath_;
};
