/*
 * Follows the join screen from its first popup to the place it leads to: the version check after a
 * join or when the player already has a guild, the title after a failure. Closing the first popup
 * sends the request, and the answer decides the screen's step and its next popup. The tests keep
 * to that order: open, close the popup, wait for the answer, check, close the second popup. The
 * membership is checked in the sandbox's record, and after a join in the client's player too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/JoinToRecommendedTeamLayer.h"
#include "Classes/LayoutNames.h"
#include "Classes/Login/OpeningTitleLayer.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVLayer.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/testing/TreeDump.h"
#include "sandbox/StatusSwitch.h"
#include "tests/sandbox/GuildListsFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

// The screen the failure routing shows on HTTP 496, against the sandbox's /assign/to/recommended.
class JoinToRecommendedTeamLayerTest : public GuildListsFixture {
protected:
    JoinToRecommendedTeamLayer* openScreen() {
        open(LayoutNames::JoinToRecommendedTeam);
        testing::runFor(0.3f);
        // Noted while the screen is up, as the baseline from which startedOver recognises a new
        // version check. A test that waits for one has to open the screen through here.
        versionChecks = requestsTo("/ver").size();
        return shown<JoinToRecommendedTeamLayer>();
    }
    // Taps the button of the popup with that title; false when there is none.
    static bool closePopupTitled(const std::string& title) {
        PopupLayer* popup = popupTitled(title);
        if (popup == nullptr) return false;
        // The popup's opening has to play out before the tap, and the closing after it, so that
        // the next step finds the screen at rest.
        testing::runFor(0.3f);
        const bool tapped = tapMember(popup, "button");
        testing::runFor(0.4f);
        return tapped;
    }
    // The version check has been shown and has asked the server (it moves on by itself).
    bool startedOver() {
        const std::size_t before = versionChecks;
        // The count is updated with each frame, so a second call would wait for yet another check.
        return pumpFrames([&] { return (versionChecks = requestsTo("/ver").size()) > before; });
    }
    static bool answered(JoinToRecommendedTeamLayer* screen) {
        // To be called after the first popup has been closed. The comma expression lets the
        // popup's timelines run and then yields true; if the answer does not come in time, it is
        // skipped and the result is false.
        return pumpFrames([&] { return screen->getStep() != JoinToRecommendedTeamLayer::Asking; }) &&
               (testing::runFor(0.3f), true);
    }

    std::size_t versionChecks = 0;
};

TEST_F(JoinToRecommendedTeamLayerTest, APlayerWithoutAGuildJoinsTheRecommendedOneAndStartsOverAtTheVersionCheck) {
    leaveTheLodge();
    JoinToRecommendedTeamLayer* screen = openScreen();
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    PopupLayer* ask = popupTitled("ギルド未所属です");
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(showsText(ask, "おすすめギルドに加入します"));
    EXPECT_EQ(ask->getTag(), QVLayer::kPopupTagDefault);
    ASSERT_TRUE(closePopupTitled("ギルド未所属です"));
    ASSERT_TRUE(answered(screen));
    EXPECT_EQ(screen->getStep(), JoinToRecommendedTeamLayer::Joined);
    EXPECT_EQ(returning().teamId, kMorningStar);
    PopupLayer* joined = popupTitled("おすすめギルドに所属しました");
    ASSERT_NE(joined, nullptr);
    EXPECT_TRUE(showsText(joined, "「Morning Star」に参加しました!\n再ログインします"));
    // The join has to reach the client's own player as well as the sandbox's record checked above.
    EXPECT_EQ(player()->team->getTeamId(), kMorningStar);
    EXPECT_TRUE(inputEnabled());
    ASSERT_TRUE(closePopupTitled("おすすめギルドに所属しました"));
    EXPECT_TRUE(startedOver());
}

TEST_F(JoinToRecommendedTeamLayerTest, APlayerAlreadyInAGuildIsToldAndStartsOverToo) {
    // The player is still in the lodge here. The first popup is the same, since it is the server's
    // answer that tells the two cases apart.
    JoinToRecommendedTeamLayer* screen = openScreen();
    ASSERT_TRUE(closePopupTitled("ギルド未所属です"));
    ASSERT_TRUE(answered(screen));
    EXPECT_EQ(screen->getStep(), JoinToRecommendedTeamLayer::AlreadyInGuild);
    PopupLayer* already = popupTitled("ギルドに所属済みでした");
    ASSERT_NE(already, nullptr);
    EXPECT_TRUE(showsText(already, "再ログインします"));
    EXPECT_EQ(returning().teamId, kLodge);
    ASSERT_TRUE(closePopupTitled("ギルドに所属済みでした"));
    EXPECT_TRUE(startedOver());
}

TEST_F(JoinToRecommendedTeamLayerTest, ARefusalOrAFailureShowsTheConnectionErrorWhoseButtonLeadsToTheTitle) {
    struct Case {
        const char* what;
        bool noGuildOpen;
        bool failure;
        const char* code;
    };
    // The refusal arrives with HTTP 200 and status -3, joined by a dash, which gives "200--3".
    for (const Case& c : std::vector<Case>{{"no guild takes players at once", true, false, "コード：200--3"},
                                          {"HTTP 500", false, true, "コード：500-"}}) {
        SCOPED_TRACE(c.what);
        // Both passes share one sandbox, so the switch, the membership and the policies are set
        // anew each time.
        world.statusSwitch().clearAll();
        leaveTheLodge();
        for (sandbox::GuildRecord* other : world.world().guilds()) {
            // In the second pass each guild takes players at once, so nothing but the HTTP 500 can
            // make the join fail.
            other->acceptPolicy = c.noGuildOpen ? sandbox::GuildRecord::kLeaderApproves : sandbox::GuildRecord::kJoinsAtOnce;
        }
        if (c.failure) world.statusSwitch().set("/assign/to/recommended", StatusSwitch::status(500));
        JoinToRecommendedTeamLayer* screen = openScreen();
        ASSERT_TRUE(closePopupTitled("ギルド未所属です"));
        ASSERT_TRUE(answered(screen));
        EXPECT_EQ(screen->getStep(), JoinToRecommendedTeamLayer::Failed);
        engine::Node* error = screen->getChildByTag(QVLayer::kPopupTagConnectionError);
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(showsText(error, c.code));
        // Input has to be back on at this point, or the popup's button could not be tapped.
        EXPECT_TRUE(inputEnabled());
        EXPECT_EQ(screen->getActivityIndicator(), nullptr);
        ASSERT_TRUE(closePopupTitled("通信できませんでした"));
        EXPECT_TRUE(pumpFrames([] { return dynamic_cast<OpeningTitleLayer*>(shownScreen()) != nullptr; }));
    }
}

TEST_F(JoinToRecommendedTeamLayerTest, ALateAnswerAfterTheScreenHasGoneReachesNobody) {
    leaveTheLodge();
    world.statusSwitch().set("/assign/to/recommended", StatusSwitch::slow(0.5));
    JoinToRecommendedTeamLayer* screen = openScreen();
    ASSERT_TRUE(closePopupTitled("ギルド未所属です"));
    // The indicator shows that the request is still on its way when the screen is left.
    ASSERT_NE(screen->getActivityIndicator(), nullptr);
    // Turned on by hand, because the screen is left before an answer could do it.
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(true);
    kiv::transitionTo(LayoutNames::TeamSearchTopLayer);
    // The server carries out the join although the screen that asked has gone. The screen pointer
    // is not used after the transition.
    ASSERT_TRUE(pumpFrames([this] { return returning().teamId == kMorningStar; }));
    // Leaves time for the delayed answer to arrive, so that a popup it wrongly opened would be
    // found.
    testing::runFor(0.5f);
    EXPECT_TRUE(popupTitled("おすすめギルドに所属しました") == nullptr);
}

}  // namespace
