/*
 * Covers three small battle displays: the sights that mark a targeted enemy, the ticker that
 * scrolls hints, and the wave banner. The sights are checked through their positions and the
 * section each plays. The ticker is checked against its schedule, in which a hint enters, rests in
 * the middle and leaves within four seconds, and its order is made repeatable by seeding the
 * random generator.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Battle/BattleTargetMark.h"
#include "Classes/Battle/BattleTicker.h"
#include "Classes/Battle/BattleWaveCountLayer.h"
#include "engine/layout/AnimationManager.h"
#include "engine/platform/Random.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Seams.h"
#include "engine/ui/Label.h"
#include "tests/Battle/BattlePanelFixture.h"

namespace {

namespace testing = engine::testing;
using kiv::MonsterSize;

class BattleMarksAndTickerTest : public kivtest::BattlePanelFixture {
protected:
    BattleTicker* shownTicker() {
        BattleTicker* ticker = BattleTicker::create();
        // The width of 400 matters: half of it, 200, is part of the start position checked below.
        ticker->setContentSize(engine::Size(400, 40));
        runningScene()->addChild(ticker);
        return ticker;
    }
    // Collects positions by order, not by x, so comparing the list checks how many sights are
    // visible and also that they run from left to right.
    static std::vector<float> visibleXs(BattleTargetMark* mark) {
        std::vector<float> xs;
        for (int order = 0; order < 4; ++order) {
            if (mark->getSight(order)->isVisible()) xs.push_back(mark->getSight(order)->getPositionX());
        }
        return xs;
    }
};

TEST_F(BattleMarksAndTickerTest, SightsSpreadByTheVisibleOnesAndTheLocalOnePopsIn) {
    BattleTargetMark* mark = BattleTargetMark::create();
    runningScene()->addChild(mark);
    for (int order = 0; order < 4; ++order) {
        ASSERT_NE(mark->getSight(order), nullptr);
        EXPECT_FALSE(mark->getSight(order)->isVisible());
        // Orders count from 0 and section names from 1, so order 0 plays "player1".
        EXPECT_EQ(mark->getSight(order)->getCurrentSectionName(), "player" + std::to_string(order + 1));
    }
    mark->setSightVisible(1, true, MonsterSize::S);
    mark->setSightVisible(3, true, MonsterSize::S);
    // Neighbours stand 20 apart around 0: two sights give -10 and 10, three give -20, 0 and 20.
    // Hidden orders leave no gap, so showing another sight moves those already there.
    EXPECT_EQ(visibleXs(mark), (std::vector<float>{-10, 10}));
    EXPECT_EQ(mark->getSight(1)->getCurrentSectionName(), "player2");

    mark->setSightVisible(0, true, MonsterSize::M);
    EXPECT_EQ(visibleXs(mark), (std::vector<float>{-20, 0, 20}));
    // Only order 0 pops in; order 1 above went straight to its own section.
    EXPECT_EQ(mark->getSight(0)->getCurrentSectionName(), "motion_start");
    EXPECT_FLOAT_EQ(mark->getSight(0)->getPositionY(), 90);
    mark->setSightVisible(0, true, MonsterSize::M);  // already shown: no second pop
    testing::runFor(0.35f);                           // the pop's end: every sight loops its own section again
    for (int order = 0; order < 4; ++order) {
        EXPECT_EQ(mark->getSight(order)->getCurrentSectionName(), "player" + std::to_string(order + 1)) << order;
        EXPECT_TRUE(mark->getSight(order)->isPlaying()) << order;
    }

    mark->setSightVisible(2, true, MonsterSize::L);  // a large enemy shows no mark
    EXPECT_FALSE(mark->getSight(2)->isVisible());
    // Orders outside 0 to 3 are ignored, so the count stays at three.
    mark->setSightVisible(4, true, MonsterSize::S);
    mark->setSightVisible(-1, true, MonsterSize::S);
    EXPECT_EQ(visibleXs(mark).size(), 3u);
    mark->setAllSightInvisible();
    EXPECT_TRUE(visibleXs(mark).empty());
}

TEST_F(BattleMarksAndTickerTest, TheTickerScrollsEachHintThroughInFourSecondsInTheSeamsOrder) {
    BattleTicker* ticker = shownTicker();
    ASSERT_NE(ticker->getClippingNode(), nullptr);
    EXPECT_EQ(ticker->getShownLabel(), nullptr);
    const std::vector<std::string> hints = {"one", "two", "three", "four"};
    // Seeding twice with the same value puts the generator back to the same state, so the shuffle
    // inside setMessages repeats this one. Nothing may draw a random number between the second
    // seed and that call.
    testing::seed(7);
    std::vector<std::string> expected = hints;
    engine::random::shuffle(expected);
    testing::seed(7);
    ticker->setMessages(hints);
    EXPECT_EQ(std::vector<std::string>(ticker->getQueue().begin(), ticker->getQueue().end()), expected);

    testing::runFor(4.0f);  // the next call of the schedule
    engine::Label* label = ticker->getShownLabel();
    ASSERT_NE(label, nullptr);
    // Hints are taken from the back of the queue, so the last of the shuffled list comes first.
    EXPECT_EQ(label->getString(), expected.back());
    // Half the ticker plus half the label: the label starts just beyond the right edge. Its
    // velocity covers that distance to the middle in 0.5 s.
    const float startX = 200 + label->getContentSize().width / 2;
    EXPECT_FLOAT_EQ(label->getPositionX(), startX);
    EXPECT_FLOAT_EQ(ticker->getVelocity(label), startX / 0.5f);
    testing::runFor(0.55f);
    EXPECT_FLOAT_EQ(label->getPositionX(), 0);
    testing::runFor(2.9f);  // 3.45 s in: still in the middle
    EXPECT_FLOAT_EQ(label->getPositionX(), 0);
    testing::runFor(0.5f);
    EXPECT_LT(label->getPositionX(), 0);
    testing::runFor(0.1f);  // 4 s: the next hint, the one before it in the queue
    ASSERT_NE(ticker->getShownLabel(), nullptr);
    EXPECT_EQ(ticker->getShownLabel()->getString(), expected[expected.size() - 2]);
}

TEST_F(BattleMarksAndTickerTest, TheSameListKeepsTheHintAndANewOneLetsItLeaveEarly) {
    BattleTicker* ticker = shownTicker();
    ticker->setMessages({"alpha", "beta", "gamma"});
    // The first hint comes at 4.0 s and needs 0.5 s to enter, so at 4.6 s it has just come to
    // rest.
    testing::runFor(4.6f);  // a hint resting in the middle
    engine::Label* label = ticker->getShownLabel();
    ASSERT_NE(label, nullptr);
    const std::string resting = label->getString();
    ticker->setMessages({"alpha", "beta", "gamma"});
    ticker->setMessages({"alpha", "gamma", "beta"});  // same strings, same first: ignored too
    // Had either repeated list been accepted, the hint would have left by now; it is still the
    // same label at x 0.
    testing::runFor(1.0f);
    EXPECT_FLOAT_EQ(label->getPositionX(), 0);
    EXPECT_EQ(ticker->getShownLabel(), label);

    // A different list replaces the queue at once, but the resting hint still has to pause and
    // slide out before the new one enters.
    ticker->setMessages({"delta"});
    EXPECT_EQ(ticker->getQueue().size(), 1u);
    testing::runFor(0.25f);  // the short pause
    EXPECT_LT(label->getPositionX(), 0);
    testing::runFor(0.5f);  // out, and the new list's hint comes in after the pause and the exit
    ASSERT_NE(ticker->getShownLabel(), nullptr);
    EXPECT_EQ(ticker->getShownLabel()->getString(), "delta");

    ticker->setMessages({});
    EXPECT_TRUE(ticker->getQueue().empty());
    // Longer than the four seconds of one hint, so the one on show has gone and the empty queue
    // brings no other.
    testing::runFor(5.0f);
    EXPECT_EQ(ticker->getShownLabel(), nullptr);
    EXPECT_NE(BattleTicker::hashOf("alpha"), BattleTicker::hashOf("beta"));
    EXPECT_EQ(BattleTicker::hashOf(""), 0u);
}

TEST_F(BattleMarksAndTickerTest, TheWaveBannerShowsWaveOfWaves) {
    auto* banner = show<BattleWaveCountLayer>("Battle/BattleWaveCountLayer");
    ASSERT_NE(banner->getBattleCount(), nullptr);
    // The banner loads hidden; startAnimation fills in the text, shows it and starts the sequence.
    EXPECT_FALSE(banner->isVisible());
    banner->startAnimation(2, 3);
    EXPECT_EQ(banner->getBattleCount()->getString(), "2/3");
    EXPECT_TRUE(banner->isVisible());
    // The animation manager is reached through the banner's user object, and the cast gives null
    // if something else is stored there.
    auto* manager = dynamic_cast<engine::AnimationManager*>(banner->getUserObject());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->getRunningSequenceName(), "start");
}

}  // namespace
