/*
 * Exercises the ids, states, volumes and simulated playing time of AudioEngine, using tiny
 * placeholder files instead of real sound. The tests act through static AudioEngine functions,
 * while testing::audio() gives the recorder that logs calls and state changes and holds the
 * nominal length set for a path. Time moves through test frames or through AudioEngine::advance. A
 * sound that has ended or been stopped reads as State::ERROR, just like an id that was never given
 * out. Expected ids count from 0, so the tests depend on starting with a fresh engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/platform/AudioEngine.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Frames.h"
#include "engine/tests/PlatformFixture.h"

namespace engine {
namespace {

using State = AudioEngine::AudioState;
using Change = AudioRecorder::Change;

class AudioEngineTest : public testing::PlatformFixture {
protected:
    void SetUp() override {
        // This override replaces the base fixture's SetUp, so the base one has to be called
        // explicitly.
        PlatformFixture::SetUp();
        for (const char* name : {"sfx/hit.wav", "sfx/coin.wav", "bgm/town.ogg"}) {
            // An ofstream does not create missing folders, so they are made first;
            // create_directories accepts one that already exists, as with the second sfx file.
            // Even the .ogg gets the same four bytes, so these tests need files that exist, not
            // ones that decode.
            std::filesystem::create_directories(std::filesystem::path(resources() + name).parent_path());
            std::ofstream(resources() + name) << "RIFF";
        }
    }
};

TEST_F(AudioEngineTest, PlayGivesNewIdsOnlyForFilesFoundThroughTheSearchPaths) {
    EXPECT_EQ(AudioEngine::play2d(""), -1);
    EXPECT_EQ(AudioEngine::play2d("sfx/missing.wav"), -1);
    // The two failed plays above used up no id, so the first success still gets 0.
    EXPECT_EQ(AudioEngine::play2d("sfx/hit.wav"), 0);
    EXPECT_EQ(AudioEngine::play2d("bgm/town.ogg", true, 0.4f), 1);
    EXPECT_EQ(AudioEngine::play2d("sfx/hit.wav"), 2);

    EXPECT_EQ(AudioEngine::getState(-1), State::ERROR);
    EXPECT_EQ(AudioEngine::getState(77), State::ERROR);
    EXPECT_EQ(AudioEngine::getState(1), State::PLAYING);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(1), 0.4f);

    const auto plays = testing::audio().callsTo("play2d");
    // Failed plays are recorded as well: two failures and three successes make five entries, which
    // puts the town music at index 3 although its id is 1.
    ASSERT_EQ(plays.size(), 5u);
    EXPECT_EQ(plays[1].path, "sfx/missing.wav");
    EXPECT_EQ(plays[1].audioId, -1);
    EXPECT_EQ(plays[3].path, "bgm/town.ogg");
    EXPECT_EQ(plays[3].audioId, 1);
    EXPECT_TRUE(plays[3].loop);
    EXPECT_FLOAT_EQ(plays[3].volume, 0.4f);

    // The reset drops the record, the playing sounds and the id counter together, so id 1, playing
    // a moment ago, is now unknown.
    SingletonRegistry::destroyAll();
    EXPECT_TRUE(testing::audio().calls().empty());
    EXPECT_EQ(AudioEngine::getState(1), State::ERROR);
    EXPECT_EQ(AudioEngine::play2d(resources() + "sfx/coin.wav"), 0) << "ids start again after a reset";
}

TEST_F(AudioEngineTest, PauseResumeStopAndVolume) {
    const int playing = AudioEngine::play2d("sfx/hit.wav");
    const int paused = AudioEngine::play2d("sfx/coin.wav");
    const int music = AudioEngine::play2d("bgm/town.ogg", true);
    AudioEngine::pause(paused);
    AudioEngine::resume(playing);  // not paused: no change
    // Empties the record only; the sounds keep their states. The counts below therefore start with
    // pauseAll and leave out the single pause above.
    testing::audio().clear();

    AudioEngine::pauseAll();
    for (int id : {playing, paused, music}) EXPECT_EQ(AudioEngine::getState(id), State::PAUSED) << id;
    ASSERT_EQ(testing::audio().changes().size(), 2u) << "only the playing ones were paused";
    EXPECT_EQ(testing::audio().changes()[0].audioId, playing);
    EXPECT_EQ(testing::audio().changes()[1].audioId, music);

    // This also resumes the sound that was paused on its own earlier: pauseAll does not set apart
    // those that were already paused.
    AudioEngine::resumeAll();
    for (int id : {playing, paused, music}) EXPECT_EQ(AudioEngine::getState(id), State::PLAYING) << id;

    AudioEngine::setVolume(music, 0.25f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(music), 0.25f);
    AudioEngine::stop(music);
    EXPECT_EQ(AudioEngine::getState(music), State::ERROR);
    // Resuming a stopped id has no effect on its state, yet the call still appears in the list of
    // functions below.
    AudioEngine::resume(music);
    EXPECT_EQ(AudioEngine::getState(music), State::ERROR) << "a stopped id stays gone";
    AudioEngine::stopAll();
    EXPECT_EQ(AudioEngine::getState(playing), State::ERROR);
    EXPECT_EQ(AudioEngine::getState(paused), State::ERROR);

    AudioEngine::preload("sfx/hit.wav");
    AudioEngine::uncache("sfx/hit.wav");
    // One entry is expected for each call that acts on sounds: pauseAll is not split into single
    // pauses, and the getState and getVolume queries leave no trace.
    std::vector<std::string> functions;
    for (const auto& call : testing::audio().calls()) functions.push_back(call.function);
    EXPECT_EQ(functions, (std::vector<std::string>{"pauseAll", "resumeAll", "setVolume", "stop", "resume", "stopAll",
                                                   "preload", "uncache"}));
}

TEST_F(AudioEngineTest, TheRecordKeepsItsNewestCallsInOrderWithinItsBound) {
    // More than twice the bound, so old calls must have been dropped by the end.
    constexpr std::size_t kCalls = AudioRecorder::kKept * 2 + 10;
    for (std::size_t i = 0; i < kCalls; ++i) AudioEngine::preload("sfx/" + std::to_string(i) + ".wav");

    const auto& calls = testing::audio().calls();
    ASSERT_LE(calls.size(), AudioRecorder::kKept);
    // The size may lie anywhere from three quarters of the bound up to the bound itself, so the
    // recorder is free to drop old calls in batches.
    ASSERT_GE(calls.size(), AudioRecorder::kKept * 3 / 4);
    // Number of the oldest call still kept. With a bound of 100, for example, there would be 210
    // calls; if 80 were kept, first would be 130 and calls[0] would have to be "sfx/130.wav".
    const std::size_t first = kCalls - calls.size();
    for (std::size_t i = 0; i < calls.size(); ++i) ASSERT_EQ(calls[i].path, "sfx/" + std::to_string(first + i) + ".wav");
}

// A sound counts frame time like a timer scheduled at the same moment: from the next frame's
// update (between frames, that is the coming one).
TEST_F(AudioEngineTest, NonLoopingSoundsEndAfterTheirNominalLengthOfFrameTime) {
    testing::step();
    testing::audio().setLength("sfx/coin.wav", 0.5f);
    const int coin = AudioEngine::play2d("sfx/coin.wav");
    const int hit = AudioEngine::play2d("sfx/hit.wav");  // default length 1 s
    const int music = AudioEngine::play2d("bgm/town.ogg", true);

    testing::runFrames(29);
    EXPECT_EQ(AudioEngine::getState(coin), State::PLAYING);
    testing::runFrames(1);  // thirty frames of 1/60 s reach 0.5 s
    EXPECT_EQ(AudioEngine::getState(coin), State::ERROR);

    // By now hit has used 30 of its 60 frames. The paused frames add nothing, so after resuming it
    // is still playing at frame 59 and ends at frame 60.
    AudioEngine::pause(hit);
    testing::runFrames(60);  // paused time does not count
    EXPECT_EQ(AudioEngine::getState(hit), State::PAUSED);
    AudioEngine::resume(hit);
    testing::runFrames(29);
    EXPECT_EQ(AudioEngine::getState(hit), State::PLAYING);
    testing::runFrames(1);
    EXPECT_EQ(AudioEngine::getState(hit), State::ERROR);
    testing::runFor(5);
    EXPECT_EQ(AudioEngine::getState(music), State::PLAYING) << "a looping sound never ends";

    const auto& changes = testing::audio().changes();
    ASSERT_FALSE(changes.empty());
    // The last change is still the end of hit, so five more seconds of looping music have added
    // none.
    EXPECT_EQ(changes.back().audioId, hit);
    EXPECT_EQ(changes.back().change, Change::Finished);
}

TEST_F(AudioEngineTest, ASoundStartedInsideAFrameCountsFromTheNextOne) {
    testing::step();
    testing::audio().setLength("sfx/coin.wav", 0.5f);
    const int first = AudioEngine::play2d("sfx/hit.wav");  // already counting when the next starts
    std::vector<int> started;
    for (int frame = 0; frame < 2; ++frame) {
        // The queued function runs inside the step that follows, so each coin starts in the middle
        // of a frame, one in each pass. Their ids are 1 and 2 because hit took 0.
        runOnMainThread([&] { started.push_back(AudioEngine::play2d("sfx/coin.wav")); });
        testing::step();
    }
    ASSERT_EQ(started, (std::vector<int>{1, 2}));
    // A coin does not count the frame it starts in. The first has the second pass plus these 29
    // frames, thirty in all, and ends; the second has only 29 and needs the extra step below. By
    // then hit has counted 32 of its 60 frames.
    testing::runFrames(29);
    EXPECT_EQ(AudioEngine::getState(started[0]), State::ERROR);
    EXPECT_EQ(AudioEngine::getState(started[1]), State::PLAYING);
    testing::step();
    EXPECT_EQ(AudioEngine::getState(started[1]), State::ERROR);
    EXPECT_EQ(AudioEngine::getState(first), State::PLAYING);
}

TEST_F(AudioEngineTest, AdvanceDrivesTimeDirectly) {
    testing::audio().setLength("sfx/hit.wav", 0.2f);
    const int hit = AudioEngine::play2d("sfx/hit.wav");
    // No frame runs here. Doubling 0.1f gives exactly 0.2f, so reaching the end does not hang on
    // rounding.
    AudioEngine::advance(0.1f);
    EXPECT_EQ(AudioEngine::getState(hit), State::PLAYING);
    AudioEngine::advance(0.1f);
    EXPECT_EQ(AudioEngine::getState(hit), State::ERROR);
}

}  // namespace
}  // namespace engine
