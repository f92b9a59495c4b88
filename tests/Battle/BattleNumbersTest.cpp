/*
 * Runs the counting numbers and the message bubble shown for enemies through exact stretches of
 * time and compares their texts. The nodes are put into the running scene, since counts, delays
 * and timelines advance only as frames are stepped. Count settings have to be in place before
 * startCounting(), after which the label updates itself until it reaches its end and takes itself
 * off the schedule. The bubble in turn refuses a new message until its running timeline has ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Battle/BattleEnemyDamagePopup.h"
#include "Classes/Battle/BattleEnemyMessageNode.h"
#include "Classes/Battle/CountableLabelBMFont.h"
#include "engine/layout/AnimationManager.h"
#include "engine/testing/Frames.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "tests/Battle/BattlePanelFixture.h"

namespace {

namespace testing = engine::testing;

class BattleNumbersTest : public kivtest::BattlePanelFixture {};

// One count and the texts expected along the way. frames and texts must have the same length, as
// the test reads both with one index.
struct CountCase {
    int start;
    int end;
    float duration;
    std::string shownBefore;  // the text given before counting
    std::vector<float> frames;
    std::vector<std::string> texts;  // after each frame
};

TEST_F(BattleNumbersTest, TheDamagePopupCountsToItsEndAndRewritesOnlyChangedNumbers) {
    const std::vector<CountCase> cases = {
        // 0 → 15 over 0.33 s in 1/60 s frames: 0.1 s in shows 4, the 20th frame ends on exactly 15.
        {0, 15, 0.33f, "15", {0.1f, 0.1f, 0.13f}, {"4", "9", "15"}},
        // A frame longer than the count jumps straight to the end.
        {100, 20, 0.5f, "20", {0.9f}, {"20"}},
        // Start equal to the end: the number never differs from the last shown one (0 at creation).
        {0, 0, 0.3f, "damage", {0.1f, 0.3f}, {"damage", "damage"}},
        // Down from 80 to 40: 0.25 s of 0.5 s is 60.
        {80, 40, 0.5f, "40", {0.25f, 0.25f}, {"60", "40"}},
    };
    for (const CountCase& count : cases) {
        auto* popup = show<BattleEnemyDamagePopup>("Battle/BattleEnemyDamagePopup");
        ASSERT_NE(popup->getCountableLabel(), nullptr);
        popup->setString(count.shownBefore);
        popup->setStartCount(count.start);
        popup->setEndCount(count.end);
        popup->setDuration(count.duration);
        popup->startCounting();
        for (std::size_t i = 0; i < count.frames.size(); ++i) {
            // The value grows in proportion to the time passed and is cut to a whole number: 0.2 s
            // of 0.33 s on the way to 15 is 9.09, shown as 9.
            testing::step(count.frames[i]);
            EXPECT_EQ(popup->getCountableLabel()->getString(), count.texts[i]) << count.start << "→" << count.end << " #" << i;
        }
        // A finished count must leave the schedule, or it would go on updating a number that no
        // longer changes.
        EXPECT_FALSE(popup->isScheduled(BattleEnemyDamagePopup::kUpdateKey)) << count.start << "→" << count.end;
        popup->removeFromParent();
    }
}

TEST_F(BattleNumbersTest, AThirdOfASecondInFramesEndsOnExactlyTheEndCount) {
    CountableLabelBMFont* label = CountableLabelBMFont::create("fonts/numseat_003_recover.fnt");
    ASSERT_NE(label, nullptr);
    runningScene()->addChild(label);
    label->setNumberFormat("+%d");
    label->startCount = 0;
    label->endCount = 15;
    label->duration = 0.33f;
    label->startCounting();
    // 0.33 s is 19.8 frames of 1/60 s. After 19 frames the count stands at about 14.4, so it is
    // still scheduled; the 20th passes the end and must give 15, not overshoot it.
    testing::runFrames(19);
    EXPECT_NE(label->getString(), "+15");
    EXPECT_TRUE(label->isScheduled(CountableLabelBMFont::kUpdateKey));
    testing::runFrames(1);
    EXPECT_EQ(label->getString(), "+15");
    EXPECT_FALSE(label->isScheduled(CountableLabelBMFont::kUpdateKey));
    // A font file that cannot be found gives null, not a label without glyphs.
    EXPECT_EQ(CountableLabelBMFont::create("fonts/missing.fnt"), nullptr);
}

TEST_F(BattleNumbersTest, ThePopupsFontFormatAndTimelines) {
    auto* popup = show<BattleEnemyDamagePopup>("Battle/BattleEnemyDamagePopup");
    popup->setFntFile("fonts/numseat_003_recover.fnt");
    EXPECT_EQ(popup->getCountableLabel()->getBMFontFilePath(), "fonts/numseat_003_recover.fnt");
    popup->setNumberFormat("-%d");
    // setNumber() writes the number through the format at once, without counting.
    popup->setNumber(42);
    EXPECT_EQ(popup->getCountableLabel()->getString(), "-42");
    // The layout's timelines are reached through the popup's user object.
    auto* manager = dynamic_cast<engine::AnimationManager*>(popup->getUserObject());
    ASSERT_NE(manager, nullptr);
    popup->upAnimation();
    EXPECT_EQ(manager->getRunningSequenceName(), "up");
    popup->downAnimation();
    EXPECT_EQ(manager->getRunningSequenceName(), "down");
    popup->normalAnimation();
    EXPECT_EQ(manager->getRunningSequenceName(), "normal");
}

TEST_F(BattleNumbersTest, TheBubbleSplitsAfterFifteenCharactersAndDropsAMessageWhileShowing) {
    auto* bubble = show<BattleEnemyMessageNode>("Battle/BattleEnemyMessageNode");
    ASSERT_NE(bubble->getMessageLabel(), nullptr);
    ASSERT_NE(bubble->getBaseSprite(), nullptr);
    EXPECT_FALSE(bubble->isVisible());

    // Twenty characters of three UTF-8 bytes each. The break after the fifteenth shows that
    // characters are counted; counting bytes would break after the fifth.
    const std::string twenty = "あいうえおかきくけこさしすせそたちつてと";
    bubble->showMessage(twenty, 1.0f);
    EXPECT_EQ(bubble->getMessageLabel()->getString(), "あいうえおかきくけこさしすせそ\nたちつてと");
    const engine::Size text = bubble->getMessageLabel()->getContentSize();
    // The background is 40 larger than the text in both directions, measured after the line break
    // was put in.
    EXPECT_FLOAT_EQ(bubble->getBaseSprite()->getContentSize().width, text.width + 40);
    EXPECT_FLOAT_EQ(bubble->getBaseSprite()->getContentSize().height, text.height + 40);
    // The second argument of showMessage() is a delay: hidden at 0.95 s, visible at 1.05 s.
    testing::runFor(0.95f);
    EXPECT_FALSE(bubble->isVisible());
    testing::runFor(0.1f);
    EXPECT_TRUE(bubble->isVisible());

    bubble->showMessage("dropped", 0.0f);  // "Show" is still running
    EXPECT_EQ(bubble->getMessageLabel()->getString(), "あいうえおかきくけこさしすせそ\nたちつてと");
    testing::runFor(2.05f);  // the end of "Show"
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_FALSE(bubble->isShowing());

    // Exactly fifteen characters is the longest text without a break. That it appears at all also
    // shows that the bubble takes messages again once "Show" has ended.
    const std::string fifteen = "あいうえおかきくけこさしすせそ";
    bubble->showMessage(fifteen, 1.0f);
    EXPECT_EQ(bubble->getMessageLabel()->getString(), fifteen);
    EXPECT_EQ(bubble->getMessageLabel()->getStringNumLines(), 1);
    testing::runFor(1.05f);
    EXPECT_TRUE(bubble->isVisible());
}

}  // namespace
