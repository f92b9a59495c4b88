/*
 * Tests the leader's member list: its order and sort picker, kicking a member, the profile popup
 * and the way back. Kicking takes three stages, a confirmation, a request and a result, and the
 * tests check each against the list, the sandbox and the time stamp that marks the client's guild
 * as current. The client keeps its own cached copy of the guild, so a change made directly in the
 * sandbox stays unknown to the list until the members are fetched again. Several tests use that
 * gap to get a refusal from the server.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Classes/API/TeamMembers.h"
#include "Classes/Guild/Member.h"
#include "Classes/Guild/TeamMemberCell.h"
#include "Classes/Guild/TeamMemberListLayer.h"
#include "Classes/LayoutNames.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVPicker.h"
#include "Classes/UserInfoPopupLayer.h"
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

// The leader's member list against the sandbox's own rules, with real taps on the manual clock.
class TeamMemberListLayerTest : public GuildScreensFixture {
protected:
    void SetUp() override { signInAsReturningPlayer(); }
    // Returns the list now on the screen, or null if another screen is shown. Each call opens the
    // screen anew, so pointers from an earlier call should not be used afterwards.
    TeamMemberListLayer* openList() {
        open(LayoutNames::TeamMemberListLayer);
        return shown<TeamMemberListLayer>();
    }
    static TeamMemberCell* rowOf(TeamMemberListLayer* list, const std::string& name) {
        for (TeamMemberCell* cell : testing::findAll<TeamMemberCell>(list)) {
            // Skips cells without a parent and the memberInfo cell, which shows the member being
            // kicked and so can carry the same name as a row.
            if (cell->getParent() != nullptr && text(cell, "name") == name && cell != testing::findByMember(list, "memberInfo")) {
                return cell;
            }
        }
        return nullptr;
    }
    // Gives the names in the list's own order, in which the last one stands at the top of the
    // screen.
    static std::vector<std::string> shownNames(TeamMemberListLayer* list) {
        std::vector<std::string> names;
        for (Member* member : list->getShownMembers()) names.push_back(member->name);
        return names;
    }
    // The kick confirmation for the member's row, its timeline played.
    void confirmKickOf(TeamMemberListLayer* list, const std::string& name) {
        TeamMemberCell* row = rowOf(list, name);
        // A failed ASSERT leaves only this helper, which has to be void for that; the calling test
        // runs on.
        ASSERT_NE(row, nullptr) << testing::dumpTree();
        ASSERT_TRUE(press(row, "kickButton"));
        letTimelinesPlay();
        ASSERT_TRUE(visible(list, "KickPopup"));
    }
    bool resultShown(TeamMemberListLayer* list) {
        // Waits for the panel and for the end of the request together, since buttons pressed while
        // the request still runs would do nothing.
        return pumpFrames([&] { return visible(list, "ResultPopup") && !list->getIsRequestNow(); });
    }
};

TEST_F(TeamMemberListLayerTest, TheListShowsTheMembersButTheLeaderByPowerAndTheSortPickerReordersThem) {
    TeamMemberListLayer* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(text(list, "memberNum"), "4/30");
    // Read from the top: Kai (level 9) before Gale and Hana (level 1, in the guild's order).
    EXPECT_EQ(shownNames(list), (std::vector<std::string>{"Gale", "Hana", "Kai"}));
    TeamMemberCell* kai = rowOf(list, "Kai");
    ASSERT_NE(kai, nullptr);
    EXPECT_EQ(text(kai, "power"), "900");
    EXPECT_EQ(text(kai, "lv"), "9");
    // The server places the members by power: the leader, then Kai; Gale and Hana share the third.
    std::vector<std::pair<std::string, int>> places;
    for (Member* member : ownGuild().getMembers()) places.emplace_back(member->name, member->rank);
    EXPECT_EQ(places, (std::vector<std::pair<std::string, int>>{{"Returner", 1}, {"Gale", 3}, {"Hana", 3}, {"Kai", 2}}));
    EXPECT_FALSE(visible(kai, "rank"));
    // Kai is last in the vector yet higher on the screen than Gale, so the strongest member is
    // read first.
    EXPECT_GT(rowOf(list, "Kai")->getPositionY(), rowOf(list, "Gale")->getPositionY());

    ASSERT_TRUE(press(list, "sortPicker"));
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), 1u);
    // Picks the second entry without going through the picker's own touches.
    list->getPicker()->onPickerSelected(1);
    // Kai has moved to the front of the vector and so to the bottom of the screen, which read from
    // the top is weakest first, as the button's new title says.
    EXPECT_EQ(shownNames(list), (std::vector<std::string>{"Kai", "Gale", "Hana"}));
    auto* sort = dynamic_cast<engine::ControlButton*>(testing::findByMember(list, "sortPicker"));
    EXPECT_EQ(sort->getTitleForState(engine::Control::State::NORMAL), "戦闘力低い順");
    EXPECT_EQ(sort->getTitleForState(engine::Control::State::HIGHLIGHTED), "戦闘力低い順");
    // Three rows scroll; the member count stays.
    EXPECT_TRUE(dynamic_cast<engine::Layer*>(testing::findByMember(list, "scrollView"))->isTouchEnabled());
}

// Kick statuses from the sandbox's own rules: 1 (the counts follow), -13 (the member left in the
// meantime), -6 (the player no longer leads the guild), -3 (no such player).
TEST_F(TeamMemberListLayerTest, EachKickStatusShowsItsResultAndOnlyASuccessChangesTheList) {
    struct Case {
        const char* what;
        std::string target;
        // Runs between the opening of the confirmation and the press on OK, so the confirmation
        // still shows what was true before.
        std::function<void()> before;
        std::string result;
        bool removed;
    };
    // The rows share one sandbox, and the successful kick comes last, so the refusals before it
    // all start from the same three listed members.
    const std::vector<Case> cases = {
        {"left", "Gale", [&] { world.world().leaveGuild(playerNamed("Gale")); }, "そのユーザは既に脱退しています", false},
        {"no right", "Hana", [&] { lodge().leaderUserId = playerNamed("Kai").userId; }, "権限がありません", false},
        {"no such player", "Hana",
         [&] {
             // Takes back the change of leader made by the row before; otherwise the answer would
             // again be the missing right.
             lodge().leaderUserId = returning().userId;
             for (Member* member : ownGuild().getMembers()) {
                 // Gives the cached Hana an id no player has. As the confirmation is already open,
                 // the kick has to send the id she carries when OK is pressed.
                 if (member->name == "Hana") member->setUserId(987654);
             }
         },
         "そのユーザは存在しません", false},
        {"kicked", "Kai", [] {}, "除籍しました", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TeamMemberListLayer* list = openList();
        ASSERT_NE(list, nullptr);
        const std::vector<std::string> before = shownNames(list);
        // A value other than 0, so the check below proves a reset. It is expected after refusals
        // too, since they also show that the cached guild may be out of date.
        DataManager::sharedDataManager()->lastUpdateMyTeamTime = 12345;
        confirmKickOf(list, c.target);
        EXPECT_EQ(text(list, "kickContentLabel"), c.target + "を除籍しますか？");
        EXPECT_EQ(text(testing::findByMember(list, "memberInfo"), "name"), c.target);
        c.before();
        ASSERT_TRUE(press(list, "kickOkButton"));
        ASSERT_TRUE(resultShown(list));
        letTimelinesPlay();
        EXPECT_EQ(text(list, "resultLabel"), c.result);
        EXPECT_FALSE(visible(list, "KickPopup"));
        EXPECT_EQ(DataManager::sharedDataManager()->lastUpdateMyTeamTime, 0);
        std::vector<std::string> expected = before;
        // Only the kicked member goes, and the order of the rest stays. After a refusal the list
        // must equal the one before, even for Gale, who has really left.
        if (c.removed) std::erase(expected, c.target);
        EXPECT_EQ(shownNames(list), expected);
        ASSERT_TRUE(press(list, "resultOkButton"));
        letTimelinesPlay();
        EXPECT_FALSE(visible(list, "ResultPopup"));
        EXPECT_FALSE(visible(list, "swallowLayer"));
    }
    // The kick must show in the sandbox on both sides: Kai has no guild any more, and the guild no
    // longer holds his id.
    EXPECT_EQ(playerNamed("Kai").teamId, 0);
    EXPECT_EQ(std::count(lodge().memberIds.begin(), lodge().memberIds.end(), playerNamed("Kai").userId), 0);
    TeamMemberListLayer* list = shown<TeamMemberListLayer>();
    // The cached list still holds Gale, who left on the server: with Kai gone, three are counted.
    EXPECT_EQ(text(list, "memberNum"), "3/30");
    EXPECT_EQ(ownGuild().getMemberCount(), 3);
}

TEST_F(TeamMemberListLayerTest, WhileTheKickRunsBackAndTheConfirmationsDoNothing) {
    TeamMemberListLayer* list = openList();
    ASSERT_NE(list, nullptr);
    confirmKickOf(list, "Hana");
    // The answer takes 0.5 s, long enough to try cancel and back while the request runs.
    world.statusSwitch().set("/team/kick", StatusSwitch::slow(0.5));
    ASSERT_TRUE(press(list, "kickOkButton"));
    EXPECT_TRUE(list->getIsRequestNow());
    // Taken after the confirmation has opened, so a later difference can only come from the cancel
    // button or the back key.
    const std::size_t noSounds = kivtest::soundsPlayed("se/se_no.mp3");
    ASSERT_TRUE(press(list, "confirmCancelButton"));
    testing::back();
    testing::step();
    EXPECT_EQ(kivtest::soundsPlayed("se/se_no.mp3"), noSounds);
    EXPECT_TRUE(visible(list, "KickPopup"));
    EXPECT_EQ(shown<TeamMemberListLayer>(), list);
    ASSERT_TRUE(resultShown(list));
    // One request in all, naming Hana: the ignored presses must not have sent another.
    EXPECT_EQ(requestsTo("/team/kick").size(), 1u);
    EXPECT_EQ(requestsTo("/team/kick").front()->intValue("kicked_user_id"), playerNamed("Hana").userId);
}

TEST_F(TeamMemberListLayerTest, AFailedKickKeepsTheConfirmationAndShowsTheConnectionError) {
    TeamMemberListLayer* list = openList();
    ASSERT_NE(list, nullptr);
    confirmKickOf(list, "Hana");
    world.statusSwitch().set("/team/kick", StatusSwitch::status(500));
    ASSERT_TRUE(press(list, "kickOkButton"));
    ASSERT_TRUE(pumpFrames([&] { return list->getChildByTag(QVLayer::kPopupTagConnectionError) != nullptr; }));
    EXPECT_FALSE(list->getIsRequestNow());
    EXPECT_TRUE(visible(list, "KickPopup"));
    EXPECT_FALSE(visible(list, "ResultPopup"));
    // With no answer from the server nobody may vanish from the list, so all three rows stay.
    EXPECT_EQ(shownNames(list).size(), 3u);
    // A touch outside the confirmation cancels it once the error is closed.
    testing::runFor(0.3f);
    // The error lies over the confirmation and has to be closed first, or the touch outside would
    // not reach the confirmation.
    ASSERT_TRUE(tapMember(list->getChildByTag(QVLayer::kPopupTagConnectionError), "button"));
    testing::runFor(0.5f);
    testing::tap(engine::Vec2(10, 1100));
    letTimelinesPlay();
    EXPECT_FALSE(visible(list, "KickPopup"));
}

TEST_F(TeamMemberListLayerTest, AnAnswerArrivingAfterTheListHasGoneReachesNothing) {
    TeamMemberListLayer* list = openList();
    ASSERT_NE(list, nullptr);
    confirmKickOf(list, "Hana");
    world.statusSwitch().set("/team/kick", StatusSwitch::slow(0.3));
    ASSERT_TRUE(press(list, "kickOkButton"));
    // Replaces the list while its request is still running. From here the old pointer serves only
    // to be compared.
    open(LayoutNames::TeamMemberListLayer);
    TeamMemberListLayer* again = shown<TeamMemberListLayer>();
    ASSERT_NE(again, list);
    testing::runFor(1);
    ASSERT_TRUE(pumpFrames([&] { return requestsTo("/team/kick").size() == 1u; }));
    testing::runFor(0.5f);
    EXPECT_FALSE(visible(again, "ResultPopup"));
    // The kick itself went through in the sandbox; it is only the answer that found no list to
    // show it.
    EXPECT_EQ(playerNamed("Hana").teamId, 0);
}

TEST_F(TeamMemberListLayerTest, HoldingAMembersFaceOpensTheProfileAndBackLeadsToTheGuildMenu) {
    TeamMemberListLayer* list = openList();
    ASSERT_NE(list, nullptr);
    engine::Node* face = testing::findByMember(rowOf(list, "Kai"), "faceIconButton");
    ASSERT_TRUE(testing::longPress(face, 0.25f));
    testing::step();
    EXPECT_EQ(testing::findAll<UserInfoPopupLayer>(list).size(), 1u);

    // Opens the list afresh, so that back is tried without the profile lying over it.
    open(LayoutNames::TeamMemberListLayer);
    list = shown<TeamMemberListLayer>();
    list->onBackPushed();
    testing::runFor(0.5f);
    EXPECT_TRUE(showsLayout(LayoutNames::TeamMenuLayer));
}

TEST_F(TeamMemberListLayerTest, AGuildOfItsLeaderAloneShowsAnEmptyListThatDoesNotScroll) {
    // Takes out the three members in the sandbox alone, which the client does not notice by
    // itself.
    for (const char* name : {"Gale", "Hana", "Kai"}) world.world().leaveGuild(playerNamed(name));
    auto* members = make<HomeApi::TeamMembers>();
    // Fetches the members again, because the list is built from the cached guild and would
    // otherwise still show all three.
    ASSERT_EQ(exchange([&] { members->sendPostTeamMembers(lodge().teamId); }), completedOne);
    TeamMemberListLayer* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(text(list, "memberNum"), "1/30");
    // The leader is counted in "1/30" but never listed, so nothing is left to show or to scroll.
    EXPECT_TRUE(list->getShownMembers().empty());
    EXPECT_FALSE(dynamic_cast<engine::Layer*>(testing::findByMember(list, "scrollView"))->isTouchEnabled());
}

}  // namespace
