/*
 * Walks the power-up animation screen through its states and checks what it shows and where it
 * leaves to. The screen works from the shared MonsterPowerUpController and the player's box, so
 * prepare() has to fill both before openAnimation() makes the transition. From there the tests
 * tap, or wait with runUntilState() while the screen moves on by itself through states such as
 * kOpening, kGauge and kFinished. A tap in kFinished leaves, either to the return point or by
 * popping the scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/KivEnums.h"
#include "Classes/KivImages.h"
#include "Classes/KivScene.h"
#include "Classes/QVScene.h"
#include "Classes/UnitMenu/MonsterPowerUpAnimationLayer.h"
#include "Classes/UnitMenu/MonsterPowerUpBaseLayer.h"
#include "Classes/UnitMenu/MonsterPowerUpController.h"
#include "Classes/UnitMenu/MonsterPowerUpLayer.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "tests/PlayedSounds.h"
#include "tests/UnitMenu/UnitMenuFixture.h"

namespace {

namespace testing = engine::testing;
using unittest::UnitRecord;
using Layer = MonsterPowerUpAnimationLayer;

// Builds a unit at the level just to ask it for the total experience of that level, so the
// expected values follow the unit data instead of being written out here.
int xpAtLevel(int kind, int level) { return kiv::Kiv::createWithLv(kind, level, 1, 0, 0)->lvToExp(level); }

// The power-up that the controller describes: an Ember (kind 1, level 1 to 30, skill 1 to 5,
// action levels 1 to 3 at 0, 100 and 300) before, grown at box position 1, with one Ember II
// (kind 2) as its material.
class MonsterPowerUpAnimationLayerTest : public unittest::UnitMenuFixture {
protected:
    MonsterPowerUpAnimationLayerTest() { clearDecks(); }
    // The controller is one shared object that outlives the fixture, so values left in it would
    // reach the next test.
    ~MonsterPowerUpAnimationLayerTest() override { controller()->reset(); }

    static MonsterPowerUpController* controller() { return MonsterPowerUpController::sharedController(); }
    // A unit of kind 6 fills box position 0, which puts the grown unit at position 1, the index
    // given both as base and as result. The box holds the grown values alone; the old ones reach
    // the screen through the three setBefore calls. reset() has to come first, since it would put
    // the base index back to -1. The request ids list the base's kind first and then the
    // material's.
    static void prepare(const UnitRecord& before, const UnitRecord& grown, const std::string& returnPoint) {
        setBox({{6}, grown});
        controller()->reset();
        controller()->setBaseKivIndex(1);
        controller()->setBeforeXp(before.xp);
        controller()->setBeforeSkillLv(before.skillLv);
        controller()->setBeforeActionXp(before.actionXp);
        controller()->setKivIndex(1);
        controller()->setSuccess(2);
        controller()->setRequestKivIds({1, 2});
        controller()->setReturnPoint(returnPoint);
    }
    Layer* openAnimation() {
        kiv::transitionTo("MonsterCCB/MonsterPowerUpAnimationLayer");
        testing::runFrames(2);
        return dynamic_cast<Layer*>(shownScreen());
    }
    static void tapScreen() {
        testing::tap(engine::Vec2(320, 500));
        testing::step();
    }
    // Waits for exactly this state, so the call has to be made before the screen passes it. The
    // limit of 30 turns a state that never comes into a failed assertion instead of an endless
    // wait.
    static bool runUntilState(Layer* screen, int state) {
        return testing::runUntil([&] { return screen->getState() == state; }, 30);
    }
    // The bar's value each time the shown level moved on, and its value at the end of the gauge.
    static std::vector<float> gaugeSteps(Layer* screen) {
        std::vector<float> steps;
        int level = screen->getCurrentLevel();
        testing::runUntil(
            [&] {
                // A reading is added only when getCurrentLevel() differs from the last value seen.
                // A unit that gains experience within one level is still expected to give one
                // reading, so that count also moves once when the last stretch of the bar is done.
                if (screen->getCurrentLevel() != level) {
                    level = screen->getCurrentLevel();
                    steps.push_back(screen->getExpBar()->getPercentage());
                }
                // Stops at any state from kActionGauge on, because a unit without new action
                // experience is found in kFinished afterwards and might never be seen in
                // kActionGauge.
                return screen->getState() >= Layer::kActionGauge;
            },
            30);
        return steps;
    }
};

TEST_F(MonsterPowerUpAnimationLayerTest, EachStateTakesItsTapsFromTheOpeningToTheLeave) {
    // Both gauges get more than one step, so that a tap has something to skip: experience goes
    // from level 1 to three points into level 5, and action experience from 0 to 300 is action
    // level 1 to 3.
    prepare({1, 0, 1, 0}, {1, xpAtLevel(1, 5) + 3, 1, 300}, "MonsterCCB/MonsterPowerUpBaseLayer");
    Layer* screen = openAnimation();
    ASSERT_NE(screen, nullptr);
    // Held, so that its state can still be read after the last tap has replaced its scene.
    screen->retain();
    EXPECT_EQ(assertionLines(), 0u);
    EXPECT_EQ(screen->getState(), Layer::kOpening);
    EXPECT_EQ(screen->getMainAnimation()->getCurrentSectionName(), "motion_start");

    struct Step {
        int state;                 // reached before the tap
        int after;                 // the state right after it
        std::function<void()> check;
    };
    // Rows with the same state twice are taps that do not change the state at once. In
    // kSuccessText nothing else is checked, while in kActionGauge the tap still moves the action
    // level on to 2.
    const std::vector<Step> steps = {
        {Layer::kOpening, Layer::kSuccessText,
         [&] {
             EXPECT_EQ(screen->getMainAnimation()->getCurrentSectionName(), "seikou");
             EXPECT_EQ(screen->getSuccessTextAnimation()->getCurrentSectionName(), "motion_start");
         }},
        {Layer::kSuccessText, Layer::kSuccessText, [] {}},
        // Four levels to go: the tap jumps to the last one.
        {Layer::kGauge, Layer::kGaugeSkipped,
         [&] {
             EXPECT_EQ(screen->getSuccessTextAnimation(), nullptr);
             EXPECT_EQ(screen->getCurrentLevel(), 4);
         }},
        {Layer::kGaugeSkipped, Layer::kGaugeSkipped, [&] { EXPECT_EQ(screen->getCurrentLevel(), 4); }},
        // Two action levels to go: the tap skips to the last step.
        {Layer::kActionGauge, Layer::kActionGauge, [&] { EXPECT_EQ(screen->getCurrentActionLevel(), 2); }},
        {Layer::kFinished, Layer::kLeaving, [] {}},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(runUntilState(screen, step.state)) << step.state << "\n" << testing::dumpTree();
        tapScreen();
        EXPECT_EQ(screen->getState(), step.after) << step.state;
        step.check();
    }
    // Balances the retain() above, and has to wait until the loop has read the state after the
    // last tap.
    screen->release();
    testing::runFrames(2);
    // Leaving for the base picker leaves the controller as it was.
    EXPECT_NE(dynamic_cast<MonsterPowerUpBaseLayer*>(shownScreen()), nullptr);
    EXPECT_EQ(controller()->getBaseKivIndex(), 1);
    EXPECT_EQ(kivtest::soundsPlayed("se/jingle_reinforce.mp3"), 1u);
}

TEST_F(MonsterPowerUpAnimationLayerTest, TheGaugeFillsLevelByLevelAndEndsAtTheGrownUnitsProgress) {
    struct Case {
        const char* what;
        UnitRecord before;
        UnitRecord grown;
        std::vector<float> steps;
    };
    const int ofLevelTwo = xpAtLevel(1, 2);
    const int halfToThree = ofLevelTwo + (xpAtLevel(1, 3) - ofLevelTwo) / 2;
    const kiv::Kiv* half = kiv::Kiv::createWithExp(1, halfToThree, 1, 0, 0);
    const float halfPercent = static_cast<float>(half->expPercentToNextLv());
    const int halfToFive = xpAtLevel(1, 4) + (xpAtLevel(1, 5) - xpAtLevel(1, 4)) / 2;
    const float fivePercent = static_cast<float>(kiv::Kiv::createWithExp(1, halfToFive, 1, 0, 0)->expPercentToNextLv());
    // With "three levels" the unit goes from level 1 to half way between 4 and 5: the bar fills up
    // for levels 1, 2 and 3 and then stops at fivePercent, which makes four readings. Level 30 is
    // the highest, so there the last reading is 100 too, as no next level is left to measure
    // progress against.
    const std::vector<Case> cases = {
        {"no level", {1, ofLevelTwo, 1, 0}, {1, halfToThree, 1, 0}, {halfPercent}},
        {"three levels", {1, 0, 1, 0}, {1, halfToFive, 1, 0}, {100, 100, 100, fivePercent}},
        {"the highest level", {1, xpAtLevel(1, 29), 1, 0}, {1, xpAtLevel(1, 30), 1, 0}, {100, 100}},
    };
    for (const Case& c : cases) {
        prepare(c.before, c.grown, "MonsterCCB/MonsterPowerUpLayer");
        Layer* screen = openAnimation();
        ASSERT_NE(screen, nullptr) << c.what;
        ASSERT_TRUE(runUntilState(screen, Layer::kGauge)) << c.what;
        const std::vector<float> steps = gaugeSteps(screen);
        ASSERT_EQ(steps.size(), c.steps.size()) << c.what;
        for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], c.steps[i], 0.01) << c.what << " " << i;
        EXPECT_EQ(screen->getMainAnimation()->getCurrentSectionName(), "loop") << c.what;
        // Without action experience the screen finishes with the status panel at full size.
        EXPECT_EQ(screen->getState(), Layer::kFinished) << c.what;
        EXPECT_FLOAT_EQ(testing::findByMember(screen, "status")->getScaleY(), 1.0f) << c.what;
        EXPECT_EQ(dynamic_cast<engine::Label*>(testing::findByMember(screen, "afterSkillLv"))->getString(), "1");
    }
}

TEST_F(MonsterPowerUpAnimationLayerTest, AHigherSkillLevelPlaysItsAnimationBeforeTheActionPhase) {
    // Experience stays at 0 while the skill goes from 1 to 2 and action experience from 0 to 100,
    // which is action level 2. That leaves the order of the skill animation and the action phase
    // as the thing under test.
    prepare({1, 0, 1, 0}, {1, 0, 2, 100}, "MonsterCCB/MonsterPowerUpLayer");
    Layer* screen = openAnimation();
    ASSERT_TRUE(runUntilState(screen, Layer::kGauge));
    ASSERT_TRUE(testing::runUntil([&] { return screen->getMainAnimation()->getCurrentSectionName() == "loop"; }, 10));
    ASSERT_NE(screen->getSkillLevelUpAnimation(), nullptr);
    EXPECT_TRUE(screen->getSkillLevelUpAnimation()->isVisible());
    EXPECT_EQ(screen->getSkillLevelUpAnimation()->getCurrentSectionName(), "motion_start");
    testing::runFor(0.5f);
    EXPECT_EQ(screen->getState(), Layer::kGauge);  // still the skill's turn
    ASSERT_TRUE(runUntilState(screen, Layer::kActionGauge));
    EXPECT_EQ(screen->getSkillLevelUpAnimation(), nullptr);
    EXPECT_FALSE(testing::findByMember(screen, "status")->isVisible());
    EXPECT_TRUE(testing::findByMember(screen, "actionLvNode")->isVisible());
    ASSERT_TRUE(runUntilState(screen, Layer::kFinished));
    EXPECT_EQ(screen->getCurrentActionLevel(), 2);
    EXPECT_EQ(dynamic_cast<engine::Label*>(testing::findByMember(screen, "afterActionLv"))->getString(), "2");

    // The same skill level: the action phase follows the loop at once.
    prepare({1, 0, 1, 0}, {1, 0, 1, 100}, "MonsterCCB/MonsterPowerUpLayer");
    screen = openAnimation();
    ASSERT_TRUE(testing::runUntil([&] { return screen->getMainAnimation()->getCurrentSectionName() == "loop"; }, 10));
    EXPECT_FALSE(screen->getSkillLevelUpAnimation()->isVisible());
    // A quarter of a second is enough here, while half a second was not enough above. The skill
    // animation is what holds the action phase back.
    testing::runFor(0.25f);
    EXPECT_EQ(screen->getState(), Layer::kActionGauge);
}

TEST_F(MonsterPowerUpAnimationLayerTest, TheMainAnimationIsDressedWithTheUnitsAndEmptySlotsAreBlank) {
    prepare({1, 0, 1, 0}, {1, 10, 1, 0}, "MonsterCCB/MonsterPowerUpLayer");
    Layer* screen = openAnimation();
    engine::SamNode* main = screen->getMainAnimation();
    EXPECT_EQ(main->getReplacement("kyouka_sac_1x1.png"), kiv::getHomeImageName(1));  // the base, size S
    EXPECT_EQ(main->getReplacement("kyouka_sac_2x2.png"), kiv::getHomeShadowFileName(kiv::MonsterSize::S));
    EXPECT_EQ(main->getReplacement("kyouka_sac_21x1.png"), kiv::getHomeImageName(2));  // the material, size M
    EXPECT_EQ(main->getReplacement("kyouka_sac_20x1.png"), "");
    for (const std::string& image : Layer::slotEffectImageNames(1)) EXPECT_EQ(main->getReplacement(image), "") << image;
    // The request ids name one material, so slots 2 to 5 have no unit and their effect images have
    // to be replaced by the null image.
    for (int slot = 2; slot <= 5; ++slot) {
        for (const std::string& image : Layer::slotEffectImageNames(slot)) {
            EXPECT_EQ(main->getReplacement(image), "sam/null.png") << image;
        }
    }
    EXPECT_EQ(Layer::slotEffectImageNames(1)[0], "kyouka_sac_140x140_9.png");
    EXPECT_EQ(Layer::slotEffectImageNames(5)[0], "kyouka_sac_140x140.png");
    EXPECT_EQ(Layer::slotEffectImageNames(5)[2], "kyouka_sac_140x229.png");
    // prepare() sets success 2, so the files for 1 and 3 are checked here by name without playing
    // them.
    EXPECT_EQ(Layer::successTextFile(1), "sam/success/kyouka_text_seikou.sam");
    EXPECT_EQ(Layer::successTextFile(2), "sam/success/kyouka_text_daiseikou.sam");
    EXPECT_EQ(Layer::successTextFile(3), "sam/success/kyouka_text_chouseikou.sam");
}

TEST_F(MonsterPowerUpAnimationLayerTest, TheLastTapLeavesByTheReturnPointOrPopsTheScene) {
    // Back to the power-up screen: a new power-up of the grown unit.
    prepare({1, 0, 1, 0}, {1, 10, 1, 0}, "MonsterCCB/MonsterPowerUpLayer");
    // A material is put into slot 0 beforehand, so that the empty list after the tap shows that
    // leaving cleared the slots while keeping the grown unit as the base.
    controller()->setMaterialFrameIndex(0);
    controller()->setMaterialKivIndex(0);
    Layer* screen = openAnimation();
    ASSERT_TRUE(runUntilState(screen, Layer::kFinished));
    tapScreen();
    testing::runFrames(2);
    EXPECT_NE(dynamic_cast<MonsterPowerUpLayer*>(shownScreen()), nullptr);
    EXPECT_EQ(controller()->getBaseKivIndex(), 1);
    EXPECT_EQ(controller()->getFilledMaterialKivIndexes(), std::vector<int>{});

    // No return point: the animation was pushed above a screen and pops back to it.
    prepare({1, 0, 1, 0}, {1, 10, 1, 0}, "");
    // The scene is pushed by hand instead of through openAnimation(), so that this one stays on
    // the stack beneath it for the pop to return to.
    QVScene* below = dynamic_cast<QVScene*>(director()->getRunningScene());
    QVScene* above = QVScene::create();
    above->addChild(kiv::createNodeFromCCB("MonsterCCB/MonsterPowerUpAnimationLayer"));
    director()->pushScene(above);
    testing::runFrames(2);
    screen = dynamic_cast<Layer*>(above->getChildren()[0]);
    ASSERT_TRUE(runUntilState(screen, Layer::kFinished));
    tapScreen();
    testing::runFrames(2);
    EXPECT_EQ(director()->getRunningScene(), below);
}

TEST_F(MonsterPowerUpAnimationLayerTest, AResultOutsideTheBoxMovesAtOnceToTheBasePicker) {
    prepare({1, 0, 1, 0}, {1, 10, 1, 0}, "MonsterCCB/MonsterPowerUpLayer");
    // The box holds two units, at positions 0 and 1, so 7 is outside it. This has to follow
    // prepare(), which sets the index to 1.
    controller()->setKivIndex(7);
    // Four frames instead of openAnimation()'s two leave time for a second move, the one the
    // animation screen starts itself when it finds no unit.
    kiv::transitionTo("MonsterCCB/MonsterPowerUpAnimationLayer");
    testing::runFrames(4);
    EXPECT_NE(dynamic_cast<MonsterPowerUpBaseLayer*>(shownScreen()), nullptr);
    // Here the controller has been reset, unlike after a finished animation that leaves for the
    // same picker, where the base index stays at 1.
    EXPECT_EQ(controller()->getBaseKivIndex(), -1);
}

}  // namespace
