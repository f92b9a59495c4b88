/*
 * Tests the popup through which a guild leader hands the leadership to a member, with the sandbox
 * answering the transfer requests. The first test goes through the member list, which reacts to
 * the result itself; the others put the popup straight into the scene with the fixture as its
 * delegate. A popup opens on a confirmation, sends the request on OK and shows an indicator until
 * the answer, then turns to a result or stays on the confirmation with an error. The tests shape
 * the sandbox after the popup has opened, so its answer can differ from what the client has
 * cached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Guild/Member.h"
#include "Classes/Guild/TeamHomeLayer.h"
#include "Classes/Guild/TeamLeaderChangePopupLayer.h"
#include "Classes/Guild/TeamLeaderChangePopupLayerDelegate.h"
#include "Classes/Guild/TeamMemberCell.h"
#include "Classes/Guild/TeamMemberListLayer.h"
#include "Classes/LayoutNames.h"
#include "Classes/PopupLayer.h"
#include "engine/base/Dictionary.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "sandbox/StatusSwitch.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/GuildScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

// The leader hand-over popup over the running scene, against the sandbox's own rules.
class TeamLeaderChangePopupLayerTest : public GuildScreensFixture, public TeamLeaderChangePopupLayerDelegate {
protected:
    void SetUp() override { signInAsReturningPlayer(); }
    // Records the outcome of each call, so the size of the list tells how often the delegate was
    // told and the value whether the transfer worked.
    void onTeamLeaderChangePopupResultOKPushed(TeamLeaderChangePopupLayer* popup) override {
        told.push_back(popup->isTransferSuccess());
    }
    // Searches the client's cached guild, not the sandbox's, so a member who has left on the
    // server is still found. Gives null when no name matches.
    Member* cachedMember(const std::string& name) {
        for (Member* member : ownGuild().getMembers()) {
            if (member->name == name) return member;
        }
        return nullptr;
    }
    // The popup for the member, its "ConfirmIn" played.
    TeamLeaderChangePopupLayer* openFor(const std::string& name) {
        auto* popup = TeamLeaderChangePopupLayer::create(this, &ownGuild(), cachedMember(name));
        if (popup == nullptr) return nullptr;
        scene->addChild(popup, QVLayer::kTopmostZOrder);
        // An extra reference, so that a test can still ask a popup for its parent after it has
        // left the scene.
        popup->retain();
        kept.push_back(popup);
        testing::runFor(0.25f);
        return popup;
    }
    // Gives back the reference openFor took on each popup.
    ~TeamLeaderChangePopupLayerTest() override {
        for (TeamLeaderChangePopupLayer* popup : kept) popup->release();
    }
    static bool answered(TeamLeaderChangePopupLayer* popup) {
        // Waits for the indicator to disappear. It is also true when no request was ever started,
        // so it only says something after a press on OK.
        return pumpFrames([popup] { return popup->getChildByTag(TeamLeaderChangePopupLayer::kIndicatorTag) == nullptr; });
    }

    std::vector<bool> told;
    std::vector<TeamLeaderChangePopupLayer*> kept;
};

TEST_F(TeamLeaderChangePopupLayerTest, AHandOverFromTheMemberListMovesTheLeadershipAndReturnsToTheGuildHome) {
    open(LayoutNames::TeamMemberListLayer);
    auto* list = shown<TeamMemberListLayer>();
    ASSERT_NE(list, nullptr);
    TeamMemberCell* kai = nullptr;
    for (TeamMemberCell* cell : testing::findAll<TeamMemberCell>(list)) {
        // The cell called memberInfo can show the same name as a row, so it is left out to be sure
        // the row's button is pressed.
        if (text(cell, "name") == "Kai" && cell != testing::findByMember(list, "memberInfo")) kai = cell;
    }
    ASSERT_NE(kai, nullptr);
    ASSERT_TRUE(press(kai, "changeLeaderButton"));
    // While the confirmation opens, no touch reaches anything.
    EXPECT_FALSE(inputEnabled());
    testing::runFor(0.25f);
    EXPECT_TRUE(inputEnabled());
    auto popups = testing::findAll<TeamLeaderChangePopupLayer>(list);
    ASSERT_EQ(popups.size(), 1u);
    TeamLeaderChangePopupLayer* popup = popups.front();
    EXPECT_EQ(text(popup, "confirmHeading"), "Kaiに\nリーダーを引き継ぎますか？");
    EXPECT_EQ(text(testing::findByMember(popup, "memberInfo"), "name"), "Kai");

    // A marker other than 0, so that the 0 found after the transfer proves the time was reset and
    // the guild will count as out of date.
    DataManager::sharedDataManager()->lastUpdateMyTeamTime = 777;
    ASSERT_TRUE(press(popup, "confirmOkButton"));
    EXPECT_NE(popup->getChildByTag(TeamLeaderChangePopupLayer::kIndicatorTag), nullptr);
    ASSERT_TRUE(answered(popup));
    testing::runFor(0.25f);
    EXPECT_TRUE(visible(popup, "resultPopup"));
    EXPECT_EQ(text(popup, "resultHeading"), "リーダーを引き継ぎました");
    EXPECT_EQ(lodge().leaderUserId, playerNamed("Kai").userId);
    EXPECT_EQ(requestsTo("/team/transfer").front()->intValue("target_id"), playerNamed("Kai").userId);
    EXPECT_EQ(DataManager::sharedDataManager()->lastUpdateMyTeamTime, 0);
    EXPECT_TRUE(popup->isTransferSuccess());

    ASSERT_TRUE(press(popup, "resultOkButton"));
    // The list, not this fixture, is the delegate here, and it answers the finished transfer by
    // going to the guild home.
    ASSERT_TRUE(pumpFrames([] { return shown<TeamHomeLayer>() != nullptr; }));
}

// The member left in the meantime: -13 from the sandbox shows in the result, and a touch outside
// the result closes it, telling the delegate once, after the result has gone.
TEST_F(TeamLeaderChangePopupLayerTest, AMemberWhoLeftShowsInTheResultAndAnOutsideTouchTellsTheDelegateOnce) {
    TeamLeaderChangePopupLayer* popup = openFor("Hana");
    ASSERT_NE(popup, nullptr);
    // Hana leaves in the sandbox once the popup is open, so the client still offers her and only
    // the server's answer reveals it.
    world.world().leaveGuild(playerNamed("Hana"));
    ASSERT_TRUE(press(popup, "confirmOkButton"));
    ASSERT_TRUE(answered(popup));
    testing::runFor(0.25f);
    EXPECT_EQ(text(popup, "resultHeading"), "そのユーザは既に脱退しています");
    EXPECT_FALSE(popup->isTransferSuccess());
    EXPECT_EQ(lodge().leaderUserId, returning().userId);

    testing::tap(engine::Vec2(10, 10));
    // The touch has only started "ResultOut"; telling the delegate now would be too early.
    EXPECT_TRUE(told.empty());
    // The outside touch again while "ResultOut" plays does nothing more.
    testing::tap(engine::Vec2(10, 10));
    testing::runFor(0.3f);
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(TeamLeaderChangePopupLayerTest, ARefusalShowsTheErrorOverTheConfirmationAndAFailureTheConnectionError) {
    TeamLeaderChangePopupLayer* popup = openFor("Gale");
    ASSERT_NE(popup, nullptr);
    // Changed after the popup opened, so the player loses the leadership while the confirmation is
    // on the screen.
    lodge().leaderUserId = playerNamed("Kai").userId;  // the sandbox answers -6
    ASSERT_TRUE(press(popup, "confirmOkButton"));
    ASSERT_TRUE(answered(popup));
    auto* error = dynamic_cast<PopupLayer*>(popup->getChildByTag(QVLayer::kPopupTagDefault));
    ASSERT_NE(error, nullptr) << testing::dumpTree();
    EXPECT_NE(testing::findByText(error, "エラーが発生しました"), nullptr);
    EXPECT_TRUE(visible(popup, "confirmPopup"));
    EXPECT_TRUE(enabled(popup, "confirmOkButton"));
    // The error lies over the confirmation, so it is opened fully and closed before OK is pressed
    // a second time.
    testing::runFor(0.3f);
    ASSERT_TRUE(tapMember(error, "button"));
    testing::runFor(0.5f);

    world.statusSwitch().set("/team/transfer", StatusSwitch::status(500));
    ASSERT_TRUE(press(popup, "confirmOkButton"));
    ASSERT_TRUE(answered(popup));
    EXPECT_NE(popup->getChildByTag(QVLayer::kPopupTagConnectionError), nullptr);
    EXPECT_TRUE(visible(popup, "confirmPopup"));
    // Neither the refusal nor the failed request counts as a result, so the delegate hears of
    // neither.
    EXPECT_TRUE(told.empty());
}

TEST_F(TeamLeaderChangePopupLayerTest, ATouchOutsideTheConfirmationClosesItWithoutTellingTheDelegate) {
    TeamLeaderChangePopupLayer* popup = openFor("Gale");
    ASSERT_NE(popup, nullptr);
    // Inside the confirmation but on no button nothing happens.
    engine::Node* panel = testing::findByMember(popup, "confirmPopup");
    // The point is given in the panel's own coordinates and converted, so it stays inside the
    // panel wherever that stands on the screen.
    testing::tap(panel->convertToWorldSpace(engine::Vec2(580, 480)));
    testing::runFor(0.3f);
    EXPECT_EQ(popup->getParent(), scene);
    testing::tap(engine::Vec2(10, 10));
    testing::runFor(0.3f);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(requestsTo("/team/transfer").empty());
    EXPECT_TRUE(inputEnabled());
}

TEST_F(TeamLeaderChangePopupLayerTest, APopupTakenAwayWhileItsTimelinePlaysLeavesTouchesOnAndALateAnswerReachesNothing) {
    // Created without openFor, which would play the opening to its end; here the popup must be
    // removed in the middle of it.
    auto* popup = TeamLeaderChangePopupLayer::create(this, &ownGuild(), cachedMember("Gale"));
    ASSERT_NE(popup, nullptr);
    scene->addChild(popup);
    testing::step();
    EXPECT_FALSE(inputEnabled());
    scene->removeChild(popup);
    // The popup switched input off for its timeline, so leaving the scene early has to switch it
    // on again, or no touch would work afterwards.
    EXPECT_TRUE(inputEnabled());

    popup = openFor("Gale");
    world.statusSwitch().set("/team/transfer", StatusSwitch::slow(0.3));
    ASSERT_TRUE(press(popup, "confirmOkButton"));
    // The reference in kept keeps the object alive, so the late answer meets a popup that exists
    // but is no longer in the scene.
    scene->removeChild(popup);
    ASSERT_TRUE(pumpFrames([&] { return requestsTo("/team/transfer").size() == 1u; }));
    // One second is well past the 0.3 s delay, so the answer has had its chance to arrive.
    testing::runFor(1);
    EXPECT_TRUE(told.empty());
}

}  // namespace
