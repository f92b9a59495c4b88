/*
 * Takes the mission-complete popup from hidden, through showing a mission's texts, to closed by
 * its OK button. The popup reports the close to a delegate, here a simple counter. OK works only
 * between the opening and the closing timeline, so the order of taps and frame runs matters.
 */
#include <gtest/gtest.h>

#include "Classes/KivScene.h"
#include "Classes/Mission.h"
#include "Classes/MissionCompletePopup.h"
#include "Classes/MissionCompletePopupDelegate.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/ui/Label.h"
#include "tests/PlayedSounds.h"
#include "tests/ScreenFixture.h"
#include "tests/TestResourceFiles.h"

namespace {

namespace testing = engine::testing;

struct ClosedCount : MissionCompletePopupDelegate {
    // A count rather than a flag, so that a second report for the same popup would be noticed.
    int closed = 0;
    void onCompletePopupButtonPushed() override { ++closed; }
};

class MissionCompletePopupTest : public kivtest::ScreenFixture {
protected:
    MissionCompletePopupTest() { kivtest::writeFile(harness.resourcePath(), "se/se_yes.mp3", "sound"); }

    MissionCompletePopup* load() {
        auto* popup = dynamic_cast<MissionCompletePopup*>(kiv::createNodeFromCCB("MissionCCB/MissionCompletePopup"));
        if (popup == nullptr) return nullptr;
        scene->addChild(popup);
        popup->setDelegate(&delegate);
        testing::step();
        return popup;
    }

    static std::string text(engine::Node* root, const char* member) {
        auto* label = dynamic_cast<engine::Label*>(testing::findByMember(root, member));
        // A missing label gives a text that fails the comparison instead of crashing the test.
        return label != nullptr ? label->getString() : "<none>";
    }

    static engine::Vec2 centre(engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        // A bounding box is in the parent's coordinates, so the parent converts it for the tap.
        return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }

    ClosedCount delegate;
};

TEST_F(MissionCompletePopupTest, ShowsTheRewardAndClosesOnOkOnceItsTimelineHasPlayed) {
    MissionCompletePopup* popup = load();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->getTextAnimation(), nullptr) << "the packaged mission text animation";
    engine::Node* background = testing::findByMember(popup, "popupBackground");
    EXPECT_FALSE(background->isVisible());
    EXPECT_FALSE(popup->onOutsideTouchBegan(nullptr, nullptr));

    Mission mission;
    mission.kind = Mission::kMissionTypeLevel;
    mission.description = "Reach level 10";
    mission.rewardText = "レアストーン×5 ";
    popup->showPopup(&mission);
    EXPECT_EQ(text(popup, "missionLabel"), "Reach level 10");
    EXPECT_EQ(text(popup, "rewardLabel"), "レアストーン×5 ");
    // The reward text already ends in a space, and the message follows it directly.
    EXPECT_EQ(text(popup, "popupMessageLabel"), "レアストーン×5 を受け取りました");
    EXPECT_TRUE(popup->getTextAnimation()->isPlaying());
    EXPECT_TRUE(popup->onOutsideTouchBegan(nullptr, nullptr)) << "every touch is swallowed while it shows";

    engine::Node* ok = testing::findByName(popup, "resultOkButton");
    ASSERT_NE(ok, nullptr);
    testing::tap(centre(ok));
    testing::step();
    EXPECT_EQ(delegate.closed, 0) << "while popupIn plays";

    testing::runFor(0.3f);
    // Counted after the refused tap, so the difference belongs to the next one alone.
    const std::size_t yeses = kivtest::soundsPlayed("se/se_yes.mp3");
    testing::tap(centre(ok));
    testing::step();
    EXPECT_EQ(delegate.closed, 1);
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yeses + 1);
    testing::tap(centre(ok));
    testing::step();
    EXPECT_EQ(delegate.closed, 1) << "while popupOut plays";
    // The delegate hears of the close at the tap, but the background disappears only after
    // popupOut has played.
    testing::runFor(0.3f);
    EXPECT_FALSE(background->isVisible());
}

}  // namespace
