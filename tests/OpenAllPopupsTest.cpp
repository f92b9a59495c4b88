/*
 * Drives the confirm and the result popup through an owner layout with simulated touches and
 * stepped frames. Each test calls loadOwner first. Those that open a popup then use askToConfirm
 * or showRewards, and most of them run the frames on by kTimeline before reading the outcome,
 * because the popups hide only when their closing timeline ends. Outcomes are read from the nodes
 * and from counters: OK pushes at the delegate, OK callbacks, button sounds, and touches that got
 * through to what lies below.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/KivScene.h"
#include "Classes/OpenAllConfirmPopupLayer.h"
#include "Classes/OpenAllConfirmPopupLayerDelegate.h"
#include "Classes/OpenAllConfirmPopupLayerLoader.h"
#include "Classes/OpenAllResultPopupLayer.h"
#include "Classes/OpenAllResultPopupLayerLoader.h"
#include "engine/core/LayerColor.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/TTFConfig.h"
#include "tests/PlayedSounds.h"
#include "tests/PopupFixture.h"

namespace {

namespace testing = engine::testing;
using engine::Vec2;
using Reward = OpenAllResultPopupLayer::RewardProperty;

// The tests advance by just this much and then expect the timeline to be over. A longer packaged
// timeline would leave popups still animating, or still visible, at those checks.
constexpr float kTimeline = 0.2f;  // the packaged Intro and Outro
// Shares its x with the on-panel point (320, 500) used below, so height alone separates a touch
// that closes the confirm popup from one that does not.
const Vec2 kOutsidePanels(320, 1000);
const char* const kMissionAnimation = "sam/mission_text/mission_text.sam";

// Counts instead of setting a flag, so a push reported twice shows up as 2 and not as a pass.
struct CountingDelegate : OpenAllConfirmPopupLayerDelegate {
    void openAllConfirmLayerOkButtonPushed() override { ++okPushes; }
    int okPushes = 0;
};

// An owner screen whose layout holds both popups, set up as the owner does it when it loads:
// the confirm popup's delegate, the result popup's callback, both hidden.
class OpenAllPopupsTest : public kivtest::PopupFixture {
protected:
    // The loaders have to be registered before loadOwner, since the layouts name these classes and
    // the owner's includes are built from them.
    OpenAllPopupsTest() {
        registerLoader("OpenAllConfirmPopupLayer", OpenAllConfirmPopupLayerLoader::loader());
        registerLoader("OpenAllResultPopupLayer", OpenAllResultPopupLayerLoader::loader());
        // The single section lasts 1.0 second, longer than kTimeline, so an animation started at
        // the end of "Intro" is still playing when the test looks at it.
        kivtest::writeFile(harness.resourcePath(), kMissionAnimation,
                           R"({ "format": 1, "size": [400, 120], "fps": 30, "images": [],
                                "sections": [ { "name": "motion_start", "duration": 1.0 } ] })");
    }

    // Returns void because the ASSERT macros can only be used in functions that return nothing. A
    // test that needs its own version of a popup layout must write it before this call, as the
    // includes are read here.
    void loadOwner() {
        writeLayout("SampleOwner", R"({ "format": 1, "root": { "class": "Layer", "children": [
            { "include": "OpenAllConfirmPopupLayer", "name": "confirm" },
            { "include": "OpenAllResultPopupLayer", "name": "result" } ] } })");
        engine::Node* owner = kiv::createNodeFromCCB("SampleOwner");
        ASSERT_NE(owner, nullptr);
        scene->addChild(owner);
        // The names are those given to the includes in the layout above. The cast gives null if
        // the node found is of another class, so the assertions below also check that the right
        // loader was used.
        confirm = dynamic_cast<OpenAllConfirmPopupLayer*>(testing::findByName(owner, "confirm"));
        result = dynamic_cast<OpenAllResultPopupLayer*>(testing::findByName(owner, "result"));
        ASSERT_NE(confirm, nullptr);
        ASSERT_NE(result, nullptr);
        // The delegate is a member of the fixture, so one counter serves every opening of the
        // popup within a test.
        confirm->delegate = &delegate;
        result->okCallback = [this] { ++okCallbacks; };
        confirm->setVisible(false);
        result->setVisible(false);
        testing::step();
    }
    // Returns with "Intro" just started, when the popup still ignores its buttons and outside
    // touches. A caller that wants a touch to count has to run kTimeline first. The default empty
    // maxText hides the note about the maximum.
    void askToConfirm(const std::string& maxText = "") {
        confirm->setVisible(true);
        confirm->setBodyText("未受け取りの報酬をすべて受け取りますか？");
        confirm->setMaxLabelText(maxText);
        confirm->playIntroAnimation();
        testing::step();
    }
    // May be called again on a popup that is already showing; the tables below rely on the new
    // rewards replacing the old ones. The mission animation is asked for per call, after the texts
    // are set.
    void showRewards(std::vector<Reward> rewards, bool onMissionScreen = false) {
        result->setVisible(true);
        result->setTitleText("受け取りました");
        result->setBodyText(std::move(rewards));
        if (onMissionScreen) result->initMissionCompleteAnimation();
        testing::step();
    }
    engine::Node* confirmMember(const std::string& name) const { return testing::findByMember(confirm, name); }
    engine::Node* resultMember(const std::string& name) const { return testing::findByMember(result, name); }
    // A missing node, or one that is not a label, gives a marker text, so a comparison fails with
    // a readable message and no null pointer is followed.
    std::string labelText(engine::Node* node) const {
        auto* label = dynamic_cast<engine::Label*>(node);
        return label != nullptr ? label->getString() : "(no label)";
    }
    // The count runs on through a test, so a test with several cases clears the captured audio
    // before each one.
    static std::size_t buttonSounds() { return kivtest::soundsPlayed("se/se_yes.mp3"); }

    CountingDelegate delegate;
    int okCallbacks = 0;
    OpenAllConfirmPopupLayer* confirm = nullptr;
    OpenAllResultPopupLayer* result = nullptr;
};

TEST_F(OpenAllPopupsTest, TheMaximumNoteHidesWhenEmptyAndShowsAgainWithText) {
    loadOwner();
    engine::Node* maxLabel = confirmMember("maxLabel");
    ASSERT_NE(maxLabel, nullptr);
    confirm->setMaxLabelText("一度に受け取れるのは100件までです");
    EXPECT_TRUE(maxLabel->isVisible());
    EXPECT_EQ(labelText(maxLabel), "一度に受け取れるのは100件までです");
    // An empty text hides the label itself. The call after it must therefore show the label again
    // as well as set its text.
    confirm->setMaxLabelText("");
    EXPECT_FALSE(maxLabel->isVisible());
    confirm->setMaxLabelText("50件まで");
    EXPECT_TRUE(maxLabel->isVisible());
    EXPECT_EQ(labelText(maxLabel), "50件まで");
}

TEST_F(OpenAllPopupsTest, ConfirmOkIsIgnoredWhileATimelineRunsThenTellsTheDelegateAndHides) {
    loadOwner();
    askToConfirm();
    engine::Node* ok = confirmMember("okButton");
    ASSERT_NE(ok, nullptr);

    ASSERT_TRUE(testing::tap(ok));  // during "Intro"
    // An outside touch would close the popup once "Intro" is over. Here it must not, which the
    // visibility check after the timeline confirms.
    testing::tap(kOutsidePanels);
    EXPECT_TRUE(confirm->isAnimationPlaying());
    EXPECT_EQ(delegate.okPushes, 0);
    EXPECT_EQ(buttonSounds(), 0u);
    testing::runFor(kTimeline);
    EXPECT_FALSE(confirm->isAnimationPlaying());
    EXPECT_TRUE(confirm->isVisible());

    ASSERT_TRUE(testing::tap(ok));
    EXPECT_EQ(delegate.okPushes, 1);  // at the push, while "Outro" starts
    EXPECT_EQ(buttonSounds(), 1u);
    EXPECT_TRUE(confirm->isAnimationPlaying());
    testing::runFor(kTimeline);
    // Hiding waits for the end of "Outro", although the delegate was told at the push. The
    // unchanged push count shows that the end of the timeline does not report a second time.
    EXPECT_FALSE(confirm->isVisible());
    EXPECT_EQ(delegate.okPushes, 1);
    // Three taps have been made by now, one of them outside the panel, and the popup has kept them
    // all from what lies below.
    EXPECT_EQ(touchesBelow, 0);

    testing::tap(kOutsidePanels);  // hidden, its touch handling gone
    EXPECT_EQ(touchesBelow, 1);
}

TEST_F(OpenAllPopupsTest, ConfirmCancelAndAnOutsideTouchCloseItWithoutTellingTheDelegate) {
    struct Case {
        std::string name;
        bool withDelegate;
        bool byCancel;  // else a touch ending outside the panel
        bool closes;
        std::size_t sounds;
    };
    // The third row differs from the rest: without a delegate the cancel button neither closes the
    // popup nor makes a sound. An outside touch closes it with or without a delegate, and is
    // silent both times.
    const std::vector<Case> cases = {
        {"cancel", true, true, true, 1},
        {"outside touch", true, false, true, 0},
        {"cancel without a delegate", false, true, false, 0},
        {"outside touch without a delegate", false, false, true, 0},
    };
    loadOwner();
    for (const Case& c : cases) {
        // Without this the sound from the first row would still be counted in the second, which
        // expects none.
        testing::audio().clear();
        confirm->delegate = c.withDelegate ? &delegate : nullptr;
        askToConfirm("100件まで");
        testing::runFor(kTimeline);
        testing::tap(Vec2(320, 500));  // on the panel, off the buttons: nothing
        EXPECT_TRUE(confirm->isVisible()) << c.name;
        if (c.byCancel) {
            ASSERT_TRUE(testing::tap(confirmMember("cancelButton"))) << c.name;
        } else {
            testing::tap(kOutsidePanels);
        }
        testing::runFor(kTimeline);
        EXPECT_EQ(!confirm->isVisible(), c.closes) << c.name;
        EXPECT_EQ(buttonSounds(), c.sounds) << c.name;
        // Neither this counter nor touchesBelow is reset between rows, so each check also covers
        // the rows before it.
        EXPECT_EQ(delegate.okPushes, 0) << c.name;
        EXPECT_EQ(touchesBelow, 0) << c.name;
        // The row in which cancel does nothing leaves the popup open, so it is closed directly
        // here, past the buttons.
        confirm->playOutroAnimation();  // the next case starts closed
        testing::runFor(kTimeline);
    }
}

TEST_F(OpenAllPopupsTest, WhereTheTouchEndsDecidesWhetherTheConfirmPopupCloses) {
    struct Case {
        std::string name;
        Vec2 from, to;
        bool closes;
    };
    const Vec2 onPanel(320, 500);
    // The two rows use the same points in opposite order. If the start of the touch decided, or if
    // either end outside were enough, one of them would fail.
    const std::vector<Case> cases = {
        {"from the panel to outside", onPanel, kOutsidePanels, true},
        {"from outside onto the panel", kOutsidePanels, onPanel, false},
    };
    loadOwner();
    for (const Case& c : cases) {
        askToConfirm();
        testing::runFor(kTimeline);
        // A tap would begin and end at one point, so the touch is made in separate steps to give
        // it two different ends.
        testing::press(c.from);
        testing::moveTo(c.to);
        testing::release();
        testing::runFor(kTimeline);
        EXPECT_EQ(!confirm->isVisible(), c.closes) << c.name;
        confirm->playOutroAnimation();
        testing::runFor(kTimeline);
    }
    EXPECT_EQ(delegate.okPushes, 0);
}

TEST_F(OpenAllPopupsTest, ResultRowsEndInALineBreakWithTheAmountsMarked) {
    struct Case {
        std::string name;
        std::vector<Reward> rewards;
        std::string names, amounts;
    };
    // Names and amounts go to two labels, whose rows match up because both have one line break per
    // reward, the last included. For 12000 and 3 the amounts read "× 12000\n× 3\n": no digit
    // grouping, and zero or negative amounts are not dropped.
    const std::vector<Case> cases = {
        {"two rewards", {{"ゴールド", 12000}, {"商材", 3}}, "ゴールド\n商材\n", "× 12000\n× 3\n"},
        {"a zero and a negative amount", {{"資材", 0}, {"x", -5}}, "資材\nx\n", "× 0\n× -5\n"},
        {"nothing", {}, "", ""},
    };
    loadOwner();
    for (const Case& c : cases) {
        // The popup is not closed between cases, so the final empty list also shows that the old
        // rows are replaced and not added to.
        showRewards(c.rewards);
        EXPECT_EQ(labelText(resultMember("bodyLabel")), c.names) << c.name;
        EXPECT_EQ(labelText(resultMember("pointsLabel")), c.amounts) << c.name;
    }
}

TEST_F(OpenAllPopupsTest, ThePanelGrowsOnePointPerPointOfNamesBeyondSeventyTwo) {
    // Line height is 1.25 x the font size, and every row ends in a line break, so n rows are
    // n + 1 lines high.
    struct Case {
        float fontSize;
        int rows;
        float bodyHeight;
        float panelHeight;
    };
    // The panel is 330 high plus whatever the names take beyond 72, cut to a whole number. Two
    // rows at size 24 are 3 x 30 = 90 high, giving 330 + 18 = 348. At size 23 they are 86.25 high,
    // and 344.25 becomes 344. One row at 24 is 60 high, so the panel stays at 330.
    const std::vector<Case> cases = {
        {24, 0, 0, 330},       {24, 1, 60, 330},  {16, 2, 60, 330},     {24, 2, 90, 348},
        {20, 2, 75, 333},      {23, 2, 86.25f, 344}, {24, 5, 180, 438},
    };
    loadOwner();
    auto* body = dynamic_cast<engine::Label*>(resultMember("bodyLabel"));
    auto* panel = dynamic_cast<engine::LayerColor*>(resultMember("PopUp"));
    auto* background = dynamic_cast<engine::Scale9Sprite*>(resultMember("bgSprite"));
    ASSERT_NE(body, nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(background, nullptr);
    // Read before the first resize, so the loop can show that only the height changes and the OK
    // button keeps its x.
    const float width = panel->getContentSize().width;
    const float okX = resultMember("okButton")->getPositionX();
    // The heights go down as well as up, from 348 to 333 for instance, so a panel that grew from
    // its current height and not from the fixed 330 would fail.
    for (const Case& c : cases) {
        // The font is set before the rewards, so the names already have this size when the popup
        // works out its height.
        body->setTTFConfig(engine::TTFConfig("fonts/SkipStd-B.ttf", c.fontSize));
        showRewards(std::vector<Reward>(static_cast<std::size_t>(c.rows), Reward{"報酬", 1}));
        const std::string name = std::to_string(c.rows) + " rows at " + std::to_string(c.fontSize);
        // Checks the premise before the popup's own arithmetic: a failure here points to the
        // label's line height, not to the panel.
        ASSERT_FLOAT_EQ(body->getContentSize().height, c.bodyHeight) << name;
        const float h = c.panelHeight;
        EXPECT_FLOAT_EQ(panel->getContentSize().height, h) << name;
        EXPECT_FLOAT_EQ(panel->getContentSize().width, width) << name;
        EXPECT_FLOAT_EQ(background->getContentSize().height, h) << name;
        EXPECT_FLOAT_EQ(background->getContentSize().width, width) << name;
        // The title bar and the mission animation keep their distance from the top edge, the OK
        // button from the bottom, and both text labels sit at 53% of the height. At 438 that makes
        // 366, 488, 82 and 232.14.
        EXPECT_FLOAT_EQ(resultMember("titleBar")->getPositionY(), h - 72) << name;
        EXPECT_FLOAT_EQ(resultMember("okButton")->getPositionY(), 82) << name;
        EXPECT_FLOAT_EQ(resultMember("okButton")->getPositionX(), okX) << name;
        EXPECT_FLOAT_EQ(body->getPositionY(), h * 0.53f) << name;
        EXPECT_FLOAT_EQ(resultMember("pointsLabel")->getPositionY(), h * 0.53f) << name;
        EXPECT_FLOAT_EQ(resultMember("missionTextAnimNode")->getPositionY(), h + 50) << name;
    }
}

TEST_F(OpenAllPopupsTest, ResultIgnoresOutsideTouchesAndCallsBackOnEveryOk) {
    loadOwner();
    showRewards({{"ゴールド", 100}});
    testing::runFor(kTimeline);
    // The same touch closes the confirm popup. The result popup stays open, but still keeps the
    // touch from what lies below.
    testing::tap(kOutsidePanels);
    testing::runFor(kTimeline);
    EXPECT_TRUE(result->isVisible());
    EXPECT_EQ(okCallbacks, 0);
    EXPECT_EQ(touchesBelow, 0);

    // Two quick pushes: the second comes while "Outro" runs and is not refused.
    engine::Node* ok = resultMember("okButton");
    ASSERT_TRUE(testing::tap(ok));
    ASSERT_TRUE(testing::tap(ok));
    // Unlike the confirm popup, this one does not refuse a push while a timeline runs, so an
    // owner's callback has to cope with being called more than once per showing.
    EXPECT_EQ(okCallbacks, 2);
    EXPECT_EQ(buttonSounds(), 2u);
    testing::runFor(kTimeline);
    EXPECT_FALSE(result->isVisible());
}

TEST_F(OpenAllPopupsTest, TheMissionAnimationStartsAfterIntroAndGoesAfterOutro) {
    loadOwner();
    showRewards({{"ゴールド", 100}}, true);
    engine::Node* holder = resultMember("missionTextAnimNode");
    // The animation is attached as soon as it is asked for; only its start waits for "Intro" to
    // end.
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    auto* animation = dynamic_cast<engine::SamNode*>(holder->getChildren()[0]);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(animation->isPlaying());  // "Intro" still runs

    testing::runFor(kTimeline);
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_EQ(animation->getCurrentSectionName(), "motion_start");

    ASSERT_TRUE(testing::tap(resultMember("okButton")));
    // Still attached while "Outro" runs, so it stays with the popup until that has gone.
    EXPECT_EQ(holder->getChildrenCount(), 1u);
    testing::runFor(kTimeline);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    EXPECT_FALSE(result->isVisible());

    // The animation is not remembered from the previous showing: without a new request the holder
    // stays empty.
    showRewards({{"ゴールド", 100}});  // elsewhere than the mission screen: no animation
    testing::runFor(kTimeline);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
}

TEST_F(OpenAllPopupsTest, TheTitleFontSizeIsCutToAWholeNumber) {
    loadOwner();
    // 25.7 tells cutting from rounding, which would give 26.
    result->setTitleFontSize(25.7f);
    auto* title = dynamic_cast<engine::Label*>(resultMember("titleLabel"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getTTFConfig().fontFilePath, "fonts/SkipStd-B.ttf");
    EXPECT_FLOAT_EQ(title->getTTFConfig().fontSize, 25.0f);
    EXPECT_EQ(title->getTTFConfig().outlineSize, 0);
}

TEST_F(OpenAllPopupsTest, WithoutTheirTimelinesThePopupsStayVisibleAndKeepAnswering) {
    // These replace the packaged layouts and must be written before loadOwner reads them. They
    // hold no buttons, so the test calls the handlers directly with a null sender.
    writeLayout("OpenAllConfirmPopupLayer", R"({ "format": 1, "root": { "class": "OpenAllConfirmPopupLayer", "children": [
        { "class": "LayerColor", "member": { "name": "PopUp", "target": "root" }, "properties": { "position": [60, 368], "size": [520, 400] } } ] } })");
    writeLayout("OpenAllResultPopupLayer", R"({ "format": 1, "root": { "class": "OpenAllResultPopupLayer" } })");
    loadOwner();
    askToConfirm();
    EXPECT_FALSE(confirm->isAnimationPlaying());
    confirm->onOkButtonPushed(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    confirm->onOkButtonPushed(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    // With no timeline to run, the popup never counts as animating, so the second push is not
    // ignored as it would be during "Outro".
    EXPECT_EQ(delegate.okPushes, 2);
    // The popup hides at the end of "Outro". Without that timeline the end never comes, and it
    // stays on screen.
    EXPECT_TRUE(confirm->isVisible());

    showRewards({{"ゴールド", 1}}, true);  // no holder for the animation either
    result->onOkButtonPushed(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    testing::runFor(kTimeline);
    EXPECT_EQ(okCallbacks, 1);
    EXPECT_TRUE(result->isVisible());
}

}  // namespace
