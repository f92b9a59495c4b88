/*
 * Checks the walking background of the battle screen: which walk a stage name gives, how many
 * cycles a march plays, and how the screen starts, shakes and stops it. A walk repeats its
 * "motion_start" section for each cycle and changes to "motion_stop" when the march ends, so the
 * tests read the section's name shortly before and after a cycle's end. The loop count may be
 * changed during a march, because it is read at the end of each cycle, and -1 keeps the march
 * going.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/Battle/BattleBGLayer.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/Frames.h"
#include "tests/Battle/BattleScreenFixture.h"

namespace {

namespace testing = engine::testing;

constexpr float kCycle = 1.2f;  // the packaged walk's "motion_start"

class BattleBackgroundTest : public kivtest::BattleScreenFixture {
protected:
    BattleBackgroundTest() {
        // This walk gets a size of its own, 100 by 50, so that a test can tell it from the
        // fallback of 640 by 420.
        kivtest::writeFile(harness.resourcePath(), "battleEffects/battle_bg/walk_9/walk_9.sam",
                           R"({"format": 1, "size": [100, 50], "fps": 30, "images": [],)"
                           R"( "sections": [{"name": "motion_start", "duration": 0.5}, {"name": "motion_stop", "duration": 0.2}]})");
    }
    BattleBGLayer* walking(const std::string& name) {
        BattleBGLayer* background = BattleBGLayer::create();
        background->setAnimationName(name);
        scene->addChild(background);
        return background;
    }
    // The walk cycles played until the stop, counting the sections that begin.
    static std::string section(BattleBGLayer* background) {
        return background->getWalkAnimation()->getCurrentSectionName();
    }
};

TEST_F(BattleBackgroundTest, TheStagesWalkOrWalk2AndOnlyTheFirstName) {
    BattleBGLayer* background = walking("9");
    ASSERT_NE(background->getWalkAnimation(), nullptr);
    EXPECT_EQ(background->getWalkAnimation()->getContentSize(), engine::Size(100, 50));
    EXPECT_EQ(background->getWalkAnimation()->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_EQ(background->getWalkAnimation()->getPosition(), engine::Vec2(320, 356));
    // The walk made for the first name is kept, so the size is still that of walk_9.
    background->setAnimationName("2");
    EXPECT_EQ(background->getWalkAnimation()->getContentSize(), engine::Size(100, 50));
    EXPECT_EQ(walking("missing")->getWalkAnimation()->getContentSize(), engine::Size(640, 420));
}

TEST_F(BattleBackgroundTest, AMarchPlaysOneCyclePlusTheLoopCountReadAtEachEnd) {
    struct Case {
        int loopCount;
        int cycles;
    };
    for (const Case& march : {Case{0, 1}, Case{1, 2}, Case{3, 4}}) {
        BattleBGLayer* background = walking("missing");
        background->setLoopCount(march.loopCount);
        background->startMarch();
        background->startMarch();  // while marching: nothing
        EXPECT_TRUE(background->isMarching());
        // The section is read 0.05 s on either side of the last cycle's end. A loop count of 3
        // gives four cycles of 1.2 s, so the reads fall at 4.75 s and 4.85 s, and the count has
        // reached 0 by then.
        testing::runFor(kCycle * static_cast<float>(march.cycles) - 0.05f);
        EXPECT_EQ(section(background), "motion_start") << march.loopCount;
        testing::runFor(0.1f);
        EXPECT_EQ(section(background), "motion_stop") << march.loopCount;
        EXPECT_FALSE(background->isMarching());
        EXPECT_EQ(background->getLoopCount(), 0);
        background->removeFromParent();
    }

    BattleBGLayer* endless = walking("missing");
    endless->setLoopCount(-1);
    endless->startMarch();
    testing::runFor(kCycle * 10);
    EXPECT_EQ(section(endless), "motion_start");
    EXPECT_TRUE(endless->isMarching());
    // Stops half way through the eleventh cycle, so that the new count arrives in mid-walk. That
    // cycle still plays to its end at 13.2 s before the walk stops.
    testing::runFor(kCycle / 2);
    endless->setLoopCount(0);  // counts from the end of this cycle
    testing::runFor(kCycle / 2 + 0.05f);
    EXPECT_EQ(section(endless), "motion_stop");
    EXPECT_FALSE(endless->isMarching());
}

TEST_F(BattleBackgroundTest, TheScreenWalksForEverOnEnterShakesAndAReconnectionStopsTheWalk) {
    openOffline();
    BattleBGLayer* background = screen->getBackgroundLayer();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getParent(), screen);
    EXPECT_EQ(background->getLocalZOrder(), -10);
    EXPECT_EQ(background->getLoopCount(), -1);
    EXPECT_TRUE(background->isMarching());

    const engine::Vec2 place = background->getPosition();
    screen->bgShaking();
    testing::step();
    testing::runFor(0.05f);
    EXPECT_NEAR(background->getPosition().x, place.x - 15, 0.01);
    EXPECT_NEAR(background->getPosition().y, place.y - 30, 0.01);
    // The shake has to end exactly where it began, or repeated shakes would make the background
    // drift.
    testing::runFor(0.3f);
    EXPECT_EQ(background->getPosition(), place);

    // The reconnection only sets the count to 0, so the walk finishes its current cycle. Waiting
    // for one full cycle is enough wherever in the cycle the event arrives.
    controller->playSingleEvent(kivtest::object(R"({"name":"reconnect"})"));
    EXPECT_EQ(background->getLoopCount(), 0);
    testing::runFor(kCycle + 0.05f);
    EXPECT_FALSE(background->isMarching());

    // The extra reference keeps the screen alive while it has no parent; removing it could
    // otherwise destroy it before it is added again.
    screen->retain();
    screen->removeFromParent();
    scene->addChild(screen);  // entering again makes a new walk
    screen->release();
    EXPECT_NE(screen->getBackgroundLayer(), nullptr);
    // Exactly one layer proves that the walk of the first entry was dropped when the new one was
    // made.
    EXPECT_EQ(testing::findAll<BattleBGLayer>(screen).size(), 1u);
    EXPECT_TRUE(screen->getBackgroundLayer()->isMarching());
}

}  // namespace
