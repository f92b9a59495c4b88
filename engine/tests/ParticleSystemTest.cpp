/*
 * Checks particle systems loaded from small property list files: the values read, when emission
 * ends, and when a finished system leaves its parent. Each test starts with a running scene,
 * because a system's clock advances only while it is running. Timing is measured by stepping
 * frames and watching for the parent to become null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/tests/UiResourceFiles.h"
#include "engine/ui/ParticleSystem.h"

namespace {

using engine::ParticleSystem;
namespace testing = engine::testing;

// The numbers are passed as text and pasted in unchanged, so a caller controls exactly what the
// parser sees.
std::string particleFile(const std::string& duration, const std::string& life, const std::string& lifeVar) {
    return uitest::plist("<dict><key>maxParticles</key><integer>50</integer><key>duration</key><real>" + duration +
                         "</real><key>particleLifespan</key><real>" + life +
                         "</real><key>particleLifespanVariance</key><real>" + lifeVar +
                         "</real><key>textureFileName</key><string>spark.png</string></dict>");
}

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        testing::step();
    }

    // Each call overwrites the same file before creating a system from it, so one test can load
    // several descriptions in turn.
    ParticleSystem* load(const std::string& duration, const std::string& life, const std::string& lifeVar) {
        uitest::writeFile(harness.resourcePath(), "fx/burst.plist", particleFile(duration, life, lifeVar));
        return ParticleSystem::create("fx/burst.plist");
    }

    // Frames until the system has left its parent; -1 when it is still there after `limit`.
    int framesUntilRemoved(ParticleSystem* system, int limit) {
        // Counts from 1: a system that leaves during the first step gives 1. The check comes after
        // each step, so a system that had already left would give 1 as well.
        for (int frame = 1; frame <= limit; ++frame) {
            testing::step();
            if (system->getParent() == nullptr) return frame;
        }
        return -1;
    }

    testing::Harness harness;
    engine::Scene* scene = nullptr;
};

TEST_F(ParticleSystemTest, ReadsItsDescription) {
    ParticleSystem* system = load("0.5", "0.25", "0.125");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 50);
    EXPECT_FLOAT_EQ(system->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(system->getLife(), 0.25f);
    EXPECT_FLOAT_EQ(system->getLifeVar(), 0.125f);
    EXPECT_EQ(system->getTextureFileName(), "spark.png");
    EXPECT_TRUE(system->isActive());

    // A key without a value makes the description unreadable; like a missing file, it must yield
    // null and not a half-filled system.
    uitest::writeFile(harness.resourcePath(), "fx/bad.plist", "<plist><dict><key>a</key></dict></plist>");
    EXPECT_EQ(ParticleSystem::create("fx/bad.plist"), nullptr);
    EXPECT_EQ(ParticleSystem::create("fx/missing.plist"), nullptr);

    ParticleSystem* empty = ParticleSystem::createWithTotalParticles(12);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getTotalParticles(), 12);
    EXPECT_FLOAT_EQ(empty->getDuration(), ParticleSystem::kDurationInfinity);
}

struct EndCase {
    const char* duration;
    const char* life;
    const char* lifeVar;
    int emittingFrames;  // frames after entry in which it is still active
    int removalFrame;    // frame after entry in which it removes itself
};

TEST_F(ParticleSystemTest, FiniteSystemEndsAfterDurationPlusLifespanAndRemovesItself) {
    const std::vector<EndCase> cases = {
        {"0.5", "0.25", "0.25", 29, 60},
        {"0.25", "0.5", "0", 14, 45},
        {"0", "0", "0", 0, 1},
        {"0", "1", "0", 0, 60},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(std::string(c.duration) + " + " + c.life + " + " + c.lifeVar);
        ParticleSystem* system = load(c.duration, c.life, c.lifeVar);
        ASSERT_NE(system, nullptr);
        // Removal gives back the scene's reference; ours keeps the system alive for the checks
        // that follow it.
        system->retain();
        system->setAutoRemoveOnFinish(true);
        testing::runFrames(30);  // not running yet: its clock does not move
        scene->addChild(system);
        testing::runFrames(c.emittingFrames);
        EXPECT_TRUE(system->isActive());
        // The emitting frames have already been run, so they are added to get the count from
        // entry.
        EXPECT_EQ(framesUntilRemoved(system, 200) + c.emittingFrames, c.removalFrame);
        EXPECT_FALSE(system->isActive());
        EXPECT_FALSE(system->isRunning());
        system->release();
    }
}

TEST_F(ParticleSystemTest, EndlessSystemRunsUntilStoppedAndCanBeReset) {
    ParticleSystem* system = load("-1", "0.5", "0");
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system);
    system->retain();
    // A duration of -1 never runs out: after 600 frames, ten seconds, the system is still attached
    // and active.
    EXPECT_EQ(framesUntilRemoved(system, 600), -1);
    EXPECT_TRUE(system->isActive());

    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    // Stopping ends emission at once, but the living particles get their full 0.5 seconds, which
    // is 30 frames, before the system leaves.
    EXPECT_EQ(framesUntilRemoved(system, 200), 30);

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    system->release();
}

TEST_F(ParticleSystemTest, WithoutAutoRemoveAFinishedSystemStays) {
    ParticleSystem* system = load("0.1", "0.1", "0");
    scene->addChild(system);
    // One second is well past the 0.2 seconds the system needs, so it has finished and stays
    // attached because auto-remove was not switched on.
    testing::runFor(1);
    EXPECT_EQ(system->getParent(), scene);
    EXPECT_FALSE(system->isActive());
}

}  // namespace
