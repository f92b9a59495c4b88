/*
 * Plays effects through EffectPlayer on a running scene and checks, frame by frame, when the
 * animation, the particles and the sound start and when the player leaves its parent. The fixture
 * first writes the effect's files into the harness's resource folder, so that a play call can find
 * them by the setting's name. A test then steps the clock and reads the nodes, the log and the
 * recorded audio calls. The last test covers the mapping from record names to effect kinds.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/Battle/EffectPlayer.h"
#include "Classes/Battle/EffectType.h"
#include "engine/platform/FileUtils.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/LogView.h"
#include "engine/ui/ParticleSystem.h"
#include "tests/Battle/BattlePanelFixture.h"
#include "tests/PlayedSounds.h"

namespace {

namespace testing = engine::testing;
using kiv::battle::EffectPlayer;
using kiv::battle::EffectSetting;

class BattleEffectPlayerTest : public kivtest::BattlePanelFixture {
protected:
    // The files have to exist before a test calls play, which finds them by the effect's name:
    // waza_recover leads to effects/waza_recover/waza_recover.sam and to waza_recover_p.plist
    // beside it.
    BattleEffectPlayerTest() {
        const std::string root = harness.resourcePath();
        kivtest::writeFile(root, "effects/waza_recover/waza_recover.sam",
                           R"({"format": 1, "size": [200, 160], "fps": 30, "images": [],)"
                           R"( "sections": [{"name": "motion_start", "duration": 0.5}]})");
        // Two seconds of emission outlast the effect lengths used below, so the player's removal
        // cannot be mistaken for its particles running out.
        kivtest::writeFile(root, "effects/waza_recover/waza_recover_p.plist",
                           R"(<?xml version="1.0"?><plist version="1.0"><dict><key>maxParticles</key><integer>10</integer>)"
                           R"(<key>duration</key><real>2</real><key>particleLifespan</key><real>0.2</real>)"
                           R"(<key>particleLifespanVariance</key><real>0</real></dict></plist>)");
        kivtest::writeFile(root, "se/se_recover.mp3", "sound");
    }

    // The 100 by 80 size puts the centre at (50, 40), from which the expected positions are
    // counted. The player joins the running scene, whose frames drive its delays, before it is
    // played.
    EffectPlayer* placed(const EffectSetting& setting) {
        EffectPlayer* player = EffectPlayer::create();
        player->setContentSize(engine::Size(100, 80));
        runningScene()->addChild(player);
        player->play(setting);
        return player;
    }

    static std::string recoverSound() { return engine::FileUtils::getInstance()->fullPathForFilename("se/se_recover.mp3"); }
};

TEST_F(BattleEffectPlayerTest, AnEffectPlaysItsFilesInPlaceAndRemovesItselfAfterItsLength) {
    // In order: name, length 0.58 s, height 10, particle delay 0.3 s, particle offset (4, 6),
    // sound, sound delay 0.2 s.
    EffectPlayer* player = placed({"waza_recover", 0.58f, 10, 0.3f, 4, 6, "se_recover.mp3", 0.2f});
    auto animations = testing::findAll<engine::SamNode>(player);
    ASSERT_EQ(animations.size(), 1u);
    EXPECT_EQ(animations[0]->getCurrentSectionName(), "motion_start");
    EXPECT_TRUE(animations[0]->isPlaying());
    EXPECT_EQ(animations[0]->getPosition(), engine::Vec2(50, 50));  // centre, y + 10
    auto particles = testing::findAll<engine::ParticleSystem>(player);
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_EQ(particles[0]->getPosition(), engine::Vec2(54, 56));  // x 4, y 10 + 6
    EXPECT_FALSE(particles[0]->isActive());
    EXPECT_TRUE(testing::logs().contains("waza_recover.sam Content Size 200 160"));
    EXPECT_TRUE(testing::logs().contains("waza_recover_p.plist play in 0.300000 sec after"));

    // An action's first tick comes in the frame after it was run, so each delay ends one frame
    // after its time.
    player->retain();
    testing::runFrames(12);  // 0.2 s
    EXPECT_EQ(kivtest::soundsPlayed(recoverSound()), 0u);
    testing::runFrames(1);
    EXPECT_EQ(kivtest::soundsPlayed(recoverSound()), 1u);
    testing::runFrames(5);  // 0.3 s
    EXPECT_FALSE(particles[0]->isActive());
    testing::runFrames(1);  // the particles run
    EXPECT_TRUE(particles[0]->isActive());
    // 12 + 1 + 5 + 1 + 16 = 35 frames have now passed. The length of 0.58 s is 34.8 frames, so it
    // ends within the 35th and the removal shows in the 36th.
    testing::runFrames(16);  // 0.583 s
    EXPECT_EQ(player->getParent(), runningScene());
    testing::runFrames(1);  // gone, though its particles would run on for 2 s
    // The parent can still be read because the test retained the player; the scene's own reference
    // is gone by now.
    EXPECT_EQ(player->getParent(), nullptr);
    EXPECT_TRUE(testing::findAll<EffectPlayer>(runningScene()).empty());
    player->release();
}

TEST_F(BattleEffectPlayerTest, MissingFilesAndNoSoundAreSkipped) {
    EffectPlayer* quiet = placed({"waza_recover", 1.0f, 0, 0, 0, 0, "", 0});
    // Half of the 1 s length, so the removal is still pending when the running actions are
    // counted.
    testing::runFor(0.5f);
    EXPECT_EQ(testing::audio().callsTo("play2d").size(), 0u);
    EXPECT_EQ(quiet->getNumberOfRunningActions(), 1u);  // only the removal

    // Drops the first effect's lines, so that the matches below can come from the missing one
    // alone.
    testing::logs().clear();
    EffectPlayer* missing = placed({"nothing_here", 0.4f, 0, 0, 0, 0, "se_missing.mp3", 0});
    EXPECT_TRUE(testing::findAll<engine::SamNode>(missing).empty());
    EXPECT_EQ(testing::findAll<engine::ParticleSystem>(missing).size(), 1u);  // an empty system
    EXPECT_TRUE(testing::logs().contains("effects/nothing_here/nothing_here.sam not found"));
    testing::runFor(0.1f);
    EXPECT_TRUE(testing::logs().contains("se/se_missing.mp3 not found"));
    EXPECT_EQ(testing::audio().callsTo("play2d").size(), 0u);
    // The 0.4 s length runs out during the next run (0.1 + 0.35 = 0.45 s), and without this
    // reference the player could be destroyed before its parent is read.
    missing->retain();
    testing::runFor(0.35f);
    EXPECT_EQ(missing->getParent(), nullptr);
    missing->release();
}

// Matching is case-sensitive, so "Fire" gives 0 like an unknown name, and a null pointer is
// accepted and gives 0 too.
TEST_F(BattleEffectPlayerTest, RecordNamesMapToEffectKindsExactly) {
    const std::pair<const char*, int> names[] = {
        {"plant", 1}, {"water", 2}, {"fire", 3}, {"light", 4}, {"dark", 5}, {"paralyze", 6},
        {"poison_damage", 7}, {"none", 0}, {"Fire", 0}, {"", 0}, {nullptr, 0},
    };
    for (const auto& [name, kind] : names) {
        EXPECT_EQ(kiv::battle::getEffectFromCstr(name), kind) << (name != nullptr ? name : "null");
    }
}

}  // namespace
