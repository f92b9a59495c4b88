#pragma once

#include <string>

// Music and sound effects at the volumes kept in the local settings. An effect volume of 0 means
// effects are not played at all. Main thread only.
namespace kiv {

void playBGM(const std::string& path, bool loop);
void stopBGM(bool releaseData);
void playLastBGM();
// Plays the current music at the stored volume times the ratio; the stored volume stays.
void setBGMVolumeRatio(float ratio);

// Volumes 0..1: stored in the local settings; the music one also applies to the playing track.
void setSoundBGMVolume(float volume);
void setSoundSEVolume(float volume);
float getSoundBGMVolume();
float getSoundSEVolume();

// The audio engine's id of the effect, or 0 when effects are off.
unsigned int playSoundEffect(const std::string& path, bool loop);
// Plays the effect once after the delay, at the effect volume of now. A second call with the same
// path object before the first has played replaces it.
void playSoundEffectWithDelay(const std::string& path, float delaySeconds);
void stopSoundEffect(unsigned int audioId);

// Every sound of the audio engine, music and effects alike.
void pauseBackgroundMusic();
void resumeBackgroundMusic();

void preloadSoundEffect(const std::string& path);

}  // namespace kiv
