/*
 * Checks the game's sound functions by the calls they make to the audio engine, which a recorder
 * keeps in order. Music is one track at a time, with its last path remembered and its volume
 * stored, while effects are started one by one and can be delayed. The tests read the recorder for
 * what was played, stopped or left alone, and run simulated frames where a delay has to pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/BGMManager.h"
#include "Classes/KivSound.h"
#include "Classes/SaveDataManager.h"
#include "engine/platform/AudioEngine.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "tests/TestResourceFiles.h"

namespace {

using engine::AudioEngine;
using engine::AudioRecorder;
using engine::testing::audio;

const std::string kTitleMusic = "bgm/title.mp3";
const std::string kBattleMusic = "bgm/battle.mp3";
const std::string kTapEffect = "se/tap.mp3";

class KivSoundTest : public ::testing::Test {
protected:
    KivSoundTest() {
        for (const std::string& path : {kTitleMusic, kBattleMusic, kTapEffect}) {
            // The contents are not real audio; the files only have to exist under these paths.
            kivtest::writeFile(harness.resourcePath(), path, "sound");
        }
    }

    // Leaves out calls such as stop, so an index here counts sounds started, not calls made.
    static std::vector<AudioRecorder::Call> plays() { return audio().callsTo("play2d"); }

    engine::testing::Harness harness;
};

TEST_F(KivSoundTest, TheSameTrackKeepsPlayingAndAnotherReplacesIt) {
    kiv::playBGM(kTitleMusic, true);
    ASSERT_EQ(audio().calls().size(), 1u);  // nothing to stop before the first track
    const int titleId = plays()[0].audioId;
    EXPECT_EQ(plays()[0].path, kTitleMusic);
    EXPECT_TRUE(plays()[0].loop);
    EXPECT_FLOAT_EQ(plays()[0].volume, 1.0f);

    kiv::playBGM(kTitleMusic, true);
    // The total stays at one call, so the repeated request neither stops nor restarts the track.
    EXPECT_EQ(audio().calls().size(), 1u);

    kiv::playBGM(kBattleMusic, false);
    const std::vector<AudioRecorder::Call> calls = audio().calls();
    ASSERT_EQ(calls.size(), 3u);
    // The old track stops before the new one starts, so the two never overlap.
    EXPECT_EQ(calls[1].function, "stop");
    EXPECT_EQ(calls[1].audioId, titleId);
    EXPECT_EQ(calls[2].function, "play2d");
    EXPECT_EQ(calls[2].path, kBattleMusic);
    EXPECT_FALSE(calls[2].loop);
    // The engine no longer knows a stopped id, and reports such an id as ERROR.
    EXPECT_EQ(audio().state(titleId), AudioEngine::AudioState::ERROR);
}

TEST_F(KivSoundTest, AfterStoppingTheLastTrackPlaysAgainLooping) {
    EXPECT_FALSE(BGMManager::sharedManager()->isPlayingBGM());
    // With no track played yet there is nothing to remember, so the call does nothing.
    kiv::playLastBGM();
    EXPECT_TRUE(plays().empty());

    kiv::playBGM(kTitleMusic, true);
    kiv::playBGM(kBattleMusic, false);
    EXPECT_TRUE(BGMManager::sharedManager()->isPlayingBGM());
    kiv::stopBGM(true);
    EXPECT_FALSE(BGMManager::sharedManager()->isPlayingBGM());

    kiv::playLastBGM();
    ASSERT_EQ(plays().size(), 3u);
    EXPECT_EQ(plays()[2].path, kBattleMusic);
    // The battle track was first played without looping. The replay loops anyway, since only the
    // path is taken from the last track.
    EXPECT_TRUE(plays()[2].loop);
    EXPECT_TRUE(BGMManager::sharedManager()->isPlayingBGM());
}

TEST_F(KivSoundTest, MusicPlaysAtTheStoredVolumeAndARatioDimsItWithoutStoringIt) {
    kiv::setSoundBGMVolume(0.8f);
    kiv::playBGM(kTitleMusic, true);
    ASSERT_EQ(plays().size(), 1u);
    const int id = plays()[0].audioId;
    EXPECT_FLOAT_EQ(plays()[0].volume, 0.8f);

    kiv::setBGMVolumeRatio(0.5f);
    // 0.8 x 0.5 = 0.4. The ratio works on the stored volume and leaves it at 0.8, which is why a
    // ratio of 1 brings the full volume back.
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.4f);
    EXPECT_FLOAT_EQ(kiv::getSoundBGMVolume(), 0.8f);
    kiv::setBGMVolumeRatio(1.0f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.8f);

    kiv::setSoundBGMVolume(0.3f);
    // A new stored volume reaches the playing track at once, with no restart.
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.3f);
    EXPECT_FLOAT_EQ(kiv::SaveDataManager::getInstance()->getBGMVolume(), 0.3f);
}

TEST_F(KivSoundTest, SettingTheMusicVolumeWithNothingPlayingOnlyStoresIt) {
    kiv::setSoundBGMVolume(0.5f);
    kiv::setBGMVolumeRatio(0.5f);
    // With no track there is no audio id to set a volume on, so the engine must not be called.
    EXPECT_TRUE(audio().callsTo("setVolume").empty());
    EXPECT_FLOAT_EQ(kiv::getSoundBGMVolume(), 0.5f);
}

TEST_F(KivSoundTest, EffectsPlayAtTheEffectVolumeAndNotAtAllAtZero) {
    kiv::setSoundSEVolume(0.75f);
    const unsigned int id = kiv::playSoundEffect(kTapEffect, true);
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(id, static_cast<unsigned int>(plays()[0].audioId));
    EXPECT_TRUE(plays()[0].loop);
    EXPECT_FLOAT_EQ(plays()[0].volume, 0.75f);
    kiv::stopSoundEffect(id);
    EXPECT_EQ(audio().state(static_cast<int>(id)), AudioEngine::AudioState::ERROR);

    kiv::setSoundSEVolume(0.0f);
    // Drops the calls made so far, so the last check can ask for no calls at all.
    audio().clear();
    // At volume zero the effect isn't started, and 0 stands for no sound.
    EXPECT_EQ(kiv::playSoundEffect(kTapEffect, false), 0u);
    const std::string path = kTapEffect;
    kiv::playSoundEffectWithDelay(path, 0.1f);
    // Runs well past the 0.1 s delay, so a late start would be caught.
    engine::testing::runFor(0.5f);
    EXPECT_TRUE(audio().calls().empty());
}

TEST_F(KivSoundTest, ADelayedEffectPlaysOnceAfterItsDelayAtTheVolumeOfWhenItWasAsked) {
    kiv::setSoundSEVolume(0.6f);
    const std::string path = kTapEffect;
    kiv::playSoundEffectWithDelay(path, 0.5f);
    // Changed while the effect is still waiting; it must play at 0.6, the volume when it was asked
    // for.
    kiv::setSoundSEVolume(0.2f);

    engine::testing::runFor(0.4f);
    EXPECT_TRUE(plays().empty());
    // 0.4 + 0.2 = 0.6 s in all, just past the 0.5 s delay.
    engine::testing::runFor(0.2f);
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].path, kTapEffect);
    EXPECT_FALSE(plays()[0].loop);
    EXPECT_FLOAT_EQ(plays()[0].volume, 0.6f);

    // A second more shows that the delayed call does not repeat.
    engine::testing::runFor(1.0f);
    EXPECT_EQ(plays().size(), 1u);
}

TEST_F(KivSoundTest, ADelayedEffectAskedAgainWithTheSamePathObjectReplacesTheFirst) {
    std::string path = kTapEffect;
    kiv::playSoundEffectWithDelay(path, 0.2f);
    // The same string object now holds another path. The two texts differ, so it can't be equal
    // text that makes the second request replace the first.
    path = kBattleMusic;
    kiv::playSoundEffectWithDelay(path, 0.5f);

    engine::testing::runFor(1.0f);
    // The first request was due at 0.2 s and never plays; only the one of 0.5 s does.
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].path, kBattleMusic);
}

TEST_F(KivSoundTest, GoingToTheBackgroundPausesMusicAndEffectsAlike) {
    kiv::playBGM(kTitleMusic, true);
    const int music = plays()[0].audioId;
    const int effect = static_cast<int>(kiv::playSoundEffect(kTapEffect, true));

    // Despite its name it pauses looping effects too, and resuming brings both back.
    kiv::pauseBackgroundMusic();
    EXPECT_EQ(audio().state(music), AudioEngine::AudioState::PAUSED);
    EXPECT_EQ(audio().state(effect), AudioEngine::AudioState::PAUSED);

    kiv::resumeBackgroundMusic();
    EXPECT_EQ(audio().state(music), AudioEngine::AudioState::PLAYING);
    EXPECT_EQ(audio().state(effect), AudioEngine::AudioState::PLAYING);
}

}  // namespace
