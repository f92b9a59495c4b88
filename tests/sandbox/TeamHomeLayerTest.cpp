/*
 * Checks the guild home from entry to exit: the cover during the member fetch, the guild's
 * figures, the endless-looking member strip, the applications badge and the ways out. Two copies
 * of the guild matter: lodge() is the sandbox's, ownGuild() the client's. A change to the first
 * reaches the page only through a fetch, so tests set the cache's age with markFetched before
 * entering. Pointers to the page and its tiles belong to one opening and are taken again after the
 * next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/API/TeamMembers.h"
#include "Classes/BadgeNode.h"
#include "Classes/Guild/Member.h"
#include "Classes/Guild/TeamHomeLayer.h"
#include "Classes/Guild/TeamLeaderOnlyPopupLayer.h"
#include "Classes/Guild/TeamMemberCellNode.h"
#include "Classes/Guild/TeamMemberListLayer.h"
#include "Classes/Home/HomeLayer.h"
#include "Classes/Guild/TeamMembersTableView.h"
#include "Classes/LayoutNames.h"
#include "Classes/PopupLayer.h"
#include "Classes/UserInfoPopupLayer.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"
#include "engine/core/LayerColor.h"
#include "engine/platform/Clock.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/MenuItem.h"
#include "sandbox/StatusSwitch.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/GuildScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

// The guild home against the sandbox: the returning player leads the Lodge (four members, two
// applications waiting, approval required).
class TeamHomeLayerTest : public GuildScreensFixture {
protected:
    void SetUp() override { signInAsReturningPlayer(); }
    // The home, entered and settled: its requests answered.
    TeamHomeLayer* openHome() {
        open(LayoutNames::TeamHomeLayer);
        auto* home = shown<TeamHomeLayer>();
        // The shade covers the page while the members are being fetched, so its going marks the
        // answer. With a fresh cache there is nothing to wait for.
        if (home != nullptr) pumpFrames([home] { return !visible(home, "shade"); });
        return home;
    }
    // Some doors are menu items, which are asked directly; the rest go to the fixture's enabled().
    // A name that is not found gives a null cast and takes the second way too.
    static bool doorEnabled(TeamHomeLayer* home, const std::string& name) {
        auto* item = dynamic_cast<engine::MenuItem*>(testing::findByMember(home, name));
        if (item != nullptr) return item->isEnabled();
        return enabled(home, name);
    }
    // The order is fixed, and the expected vectors are read by it: tower, introduction, name,
    // menu. The ranking and request buttons are not among them.
    static std::vector<bool> fourDoors(TeamHomeLayer* home) {
        return {doorEnabled(home, "towerButton"), doorEnabled(home, "editIntroductionButton"),
                doorEnabled(home, "teamName"), doorEnabled(home, "menuButton")};
    }
    // Gives null when the strip is missing or the table has no member cell at that index. The
    // index counts tiles over the whole strip, not members.
    static TeamMemberCellNode* tile(TeamHomeLayer* home, ssize_t index) {
        auto* strip = dynamic_cast<TeamMembersTableView*>(testing::findByMember(home, "scrollView"));
        return strip != nullptr ? dynamic_cast<TeamMemberCellNode*>(strip->cellAtIndex(index)) : nullptr;
    }
    // Backdates the client's fetch time; call it before opening the home, which decides on entry.
    // With a limit of 100 s, markFetched(99) keeps the cache and markFetched(101) makes the home
    // fetch.
    void markFetched(long long secondsAgo) {
        DataManager::sharedDataManager()->lastUpdateMyTeamTime =
            static_cast<int>(engine::clock::nowUnixSeconds() - secondsAgo);
    }
};

// Opens the page by hand, because openHome would wait past the covered state that is checked
// first.
TEST_F(TeamHomeLayerTest, TheLeaderSeesTheGuildItsApplicationsAndTheMembersFetchedAgain) {
    open(LayoutNames::TeamHomeLayer);
    auto* home = shown<TeamHomeLayer>();
    ASSERT_NE(home, nullptr) << testing::dumpTree();
    // The cache has never been fetched: the page is covered and four doors shut until the answer.
    EXPECT_TRUE(visible(home, "shade"));
    EXPECT_EQ(fourDoors(home), (std::vector<bool>{false, false, false, false}));
    ASSERT_TRUE(pumpFrames([home] { return !visible(home, "shade"); }));
    EXPECT_EQ(fourDoors(home), (std::vector<bool>{true, true, true, true}));
    ASSERT_EQ(requestsTo("/team/members").size(), 1u);
    EXPECT_EQ(requestsTo("/team/members").front()->intValue("team_id"), lodge().teamId);

    EXPECT_EQ(text(home, "heading"), "Returners' Lodge");
    EXPECT_EQ(text(home, "teamNumber"), " 4/30");
    EXPECT_EQ(text(home, "teamPower"), "400");
    EXPECT_EQ(text(home, "teamRank"), "60");
    EXPECT_EQ(text(home, "teamComment"), "Old friends, new battles.");
    EXPECT_EQ(text(home, "teamCommentUpdate"), "(01/01)");
    engine::Node* comment = testing::findByMember(home, "teamComment");
    engine::Node* date = testing::findByMember(home, "teamCommentUpdate");
    // The date hangs directly under the comment: with the comment's lower edge at 200 and a date
    // 20 high, its y is 190.
    EXPECT_FLOAT_EQ(date->getPositionY(), comment->getBoundingBox().getMinY() - date->getContentSize().height / 2);
    // Two applications wait.
    ASSERT_TRUE(pumpFrames([home] { return visible(home, "badge"); }));
    EXPECT_EQ(requestsTo("/team/apply_users").size(), 1u);
    EXPECT_NE(testing::findByText(testing::findByMember(home, "badge"), "2"), nullptr);
    testing::runFor(0.5f);
    EXPECT_TRUE(visible(home, "scrollView"));
    // The doors sit halfway between the information frame's bottom edge (345) and 147, less 6.
    EXPECT_FLOAT_EQ(testing::findByMember(home, "buttonsNode")->getPositionY(), 240);
}

// Four members make rounds of five tiles, 128 rounds, member 0 third from the left; seven
// members make rounds of seven.
TEST_F(TeamHomeLayerTest, TheStripRepeatsTheMembersAndShowsMemberZeroThirdFromTheLeft) {
    TeamHomeLayer* home = openHome();
    ASSERT_NE(home, nullptr);
    // The loop count is the number of tiles in one round, not the number of rounds. Four members
    // leave one of the five places empty, so the strip is not filled.
    EXPECT_EQ(home->getLoopCount(), 5);
    EXPECT_FALSE(home->isFill());
    // 128 rounds of 5 tiles.
    EXPECT_EQ(home->numberOfCellsInTableView(nullptr), 640);
    auto* strip = dynamic_cast<TeamMembersTableView*>(testing::findByMember(home, "scrollView"));
    // Member 0 of round 50 is tile 50 * 5 = 250. Two tiles stay to its left, so the view starts at
    // tile 248, and at 120 a tile the offset is -29760.
    EXPECT_FLOAT_EQ(strip->getContentOffset().x, -(50 * 5 - 2) * 120.0f);
    const std::vector<std::string> round = {"Returner", "Gale", "Hana", "Kai"};
    // In view: tiles 248 to 253, the empty place at 249 before member 0 at 250.
    EXPECT_TRUE(visible(tile(home, 249), "empty"));
    // Tile 249 is place 4 of round 49 (49 * 5 + 4), one past the members 0 to 3.
    EXPECT_FALSE(visible(tile(home, 249), "monster"));
    // Tile 250 + i shows member i. Member 0 is the leader, the one with the icon and the yellow
    // name.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        TeamMemberCellNode* shownTile = tile(home, 250 + i);
        ASSERT_NE(shownTile, nullptr);
        EXPECT_FALSE(visible(shownTile, "empty"));
        {
            EXPECT_EQ(text(shownTile, "nameLabel"), round[static_cast<std::size_t>(i)]);
            EXPECT_EQ(visible(shownTile, "leaderIcon"), i == 0);
            EXPECT_EQ(shownTile->getPower(), i == 0 ? 1200 : (i == 3 ? 900 : 100));
            EXPECT_EQ(dynamic_cast<engine::Label*>(testing::findByMember(shownTile, "nameLabel"))->getColor(),
                      i == 0 ? engine::Color3B::YELLOW : engine::Color3B::WHITE);
        }
    }

    // The three join in the sandbox alone. The cache has to be made stale before the home opens
    // again, or the strip would still show four members.
    for (const char* name : {"Ivo", "Juno", "Aki"}) world.world().joinGuild(playerNamed(name), lodge());
    markFetched(101);
    home = openHome();
    ASSERT_NE(home, nullptr);
    // Seven members need seven places, so no tile is empty and the strip has 128 * 7 = 896 tiles.
    EXPECT_EQ(home->getLoopCount(), 7);
    EXPECT_TRUE(home->isFill());
    EXPECT_EQ(home->numberOfCellsInTableView(nullptr), 896);
    strip = dynamic_cast<TeamMembersTableView*>(testing::findByMember(home, "scrollView"));
    // The view now starts at tile 348, which is 49 * 7 + 5: member 5 of the round before, Juno.
    // Tile 350 begins round 50 with member 0.
    EXPECT_FLOAT_EQ(strip->getContentOffset().x, -(50 * 7 - 2) * 120.0f);
    EXPECT_EQ(text(tile(home, 350), "nameLabel"), "Returner");
    EXPECT_EQ(text(tile(home, 348), "nameLabel"), "Juno");
}

// The members are asked for again only when the cache is older than 100 s or holds none.
TEST_F(TeamHomeLayerTest, TheMembersAreFetchedOnlyWhenTheCacheIsStaleOrEmpty) {
    ASSERT_NE(openHome(), nullptr);
    ASSERT_EQ(requestsTo("/team/members").size(), 1u);
    ASSERT_NE(openHome(), nullptr);
    markFetched(99);
    ASSERT_NE(openHome(), nullptr);
    EXPECT_EQ(requestsTo("/team/members").size(), 1u);
    markFetched(101);
    ASSERT_NE(openHome(), nullptr);
    EXPECT_EQ(requestsTo("/team/members").size(), 2u);
    // The time is made fresh so that the empty list alone can cause this fetch.
    markFetched(0);
    ownGuild().updateMember(engine::Array::create());
    ASSERT_NE(openHome(), nullptr);
    EXPECT_EQ(requestsTo("/team/members").size(), 3u);
}

TEST_F(TeamHomeLayerTest, TheRankReadsTalliedOrUnrankedAndAGuildWithoutApprovalAsksNoApplications) {
    TeamHomeLayer* home = openHome();
    ASSERT_NE(home, nullptr);
    // 0 and -1 are not shown as numbers but have texts of their own; a rank such as 7 is printed.
    // The client's copy is changed and the page redrawn in place, with no request.
    for (const auto& [rank, shownRank] : std::vector<std::pair<int, std::string>>{{0, "集計中"}, {-1, "---"}, {7, "7"}}) {
        ownGuild().setTeamRank(rank);
        home->updateTeamData();
        EXPECT_EQ(text(home, "teamRank"), shownRank);
    }
    // Counted here because the opening above, with approval still required, has already asked for
    // the applications.
    const std::size_t asked = requestsTo("/team/apply_users").size();
    // Policy 1 takes applicants without approval. It is set on both copies: the fresh cache below
    // means no fetch would carry it over from the sandbox.
    lodge().acceptPolicy = 1;
    ownGuild().setAcceptPolicy(1);
    markFetched(0);
    home = openHome();
    // Leaves time for a request to go out, so that the unchanged count means something.
    testing::runFor(0.5f);
    EXPECT_EQ(requestsTo("/team/apply_users").size(), asked);
    EXPECT_FALSE(visible(home, "badge"));
}

// A refused fetch uncovers the page and leaves the four doors shut; a failed one uncovers it
// without a message; a broken body leaves the page usable.
TEST_F(TeamHomeLayerTest, ARefusedOrFailedFetchUncoversThePage) {
    struct Case {
        const char* what;
        StatusSwitch::Failure failure;
        std::vector<bool> doors;
    };
    const std::vector<Case> cases = {
        {"refused", StatusSwitch::statusBody(-3), {false, false, false, false}},
        {"failed", StatusSwitch::status(500), {false, false, false, false}},
        {"broken", StatusSwitch::brokenBody(), {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In place before the home opens, since entering it sends the request. A fetch that fails
        // leaves the cache unfetched, so the next case asks again.
        world.statusSwitch().set("/team/members", c.failure);
        open(LayoutNames::TeamHomeLayer);
        auto* home = shown<TeamHomeLayer>();
        ASSERT_NE(home, nullptr);
        ASSERT_TRUE(pumpFrames([home] { return !visible(home, "shade"); }));
        EXPECT_EQ(fourDoors(home), c.doors);
        // Unlike the founding screen, the home puts up no connection error for these failures.
        EXPECT_EQ(home->getChildByTag(QVLayer::kPopupTagConnectionError), nullptr);
        // The name comes from the client's own copy of the guild, so it is there without an
        // answer.
        EXPECT_EQ(text(home, "heading"), "Returners' Lodge");
        EXPECT_TRUE(doorEnabled(home, "requestButton"));
        EXPECT_TRUE(inputEnabled());
    }
}

// The name holds printf signs. Used as a format, %s would read an argument that is not there and
// %n would write through one; as plain text it appears unchanged.
TEST_F(TeamHomeLayerTest, AGuildNamedWithFormatSignsShowsItsNameAsItIs) {
    lodge().name = "%s%n";
    TeamHomeLayer* home = openHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(text(home, "heading"), "%s%n");
}

// The home is left while its request is delayed by 0.3 s. The full second run afterwards outlasts
// that delay, so the answer comes when another screen is showing.
TEST_F(TeamHomeLayerTest, AnAnswerArrivingAfterTheHomeHasGoneReachesNothing) {
    world.statusSwitch().set("/team/members", StatusSwitch::slow(0.3));
    open(LayoutNames::TeamHomeLayer);
    ASSERT_NE(shown<TeamHomeLayer>(), nullptr);
    open(LayoutNames::TeamMemberListLayer);
    ASSERT_TRUE(pumpFrames([&] { return requestsTo("/team/members").size() == 1u; }));
    testing::runFor(1);
    EXPECT_NE(shown<TeamMemberListLayer>(), nullptr);
}

// Each door plays the yes sound and the outro, then moves by layout name.
TEST_F(TeamHomeLayerTest, EachDoorLeadsToItsScreen) {
    const std::vector<std::pair<std::string, std::string>> doors = {
        {"menuButton", LayoutNames::TeamMenuLayer},
        {"towerButton", LayoutNames::TeamBuildingTopLayer},
        {"rankingButton", LayoutNames::RankingLayer},
        {"teamName", LayoutNames::TeamInputNameLayer},
        {"editIntroductionButton", LayoutNames::TeamInputCommentLayer},
    };
    for (const auto& [door, layout] : doors) {
        SCOPED_TRACE(door);
        // Opened anew for each door, because the door before has led away from the page.
        TeamHomeLayer* home = openHome();
        ASSERT_NE(home, nullptr);
        const std::size_t sounds = kivtest::soundsPlayed("se/se_yes.mp3");
        ASSERT_TRUE(press(home, door));
        EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), sounds + 1);
        // Arrived, with the new screen taking touches again (its intro played).
        const std::string target = layout;
        // Waiting for the layout alone would be too early: the next round needs input on again.
        ASSERT_TRUE(pumpFrames([&target] { return showsLayout(target) && inputEnabled(); }));
    }
}

// The same button has two outcomes, decided by who leads. Each change of leader is made in the
// sandbox and needs a stale cache before the page learns of it.
TEST_F(TeamHomeLayerTest, OnlyTheLeaderOpensTheApplicationsOthersSeeTheLeaderOnlyNotice) {
    TeamHomeLayer* home = openHome();
    ASSERT_NE(home, nullptr);
    lodge().leaderUserId = playerNamed("Kai").userId;
    markFetched(101);
    home = openHome();
    ASSERT_NE(home, nullptr);
    // Makes sure the fetch brought the new leader; otherwise the checks below would test the wrong
    // role.
    ASSERT_FALSE(ownGuild().isLeader());
    // These stay shut even after a good answer, since they change the guild and belong to its
    // leader.
    EXPECT_FALSE(enabled(home, "teamName"));
    EXPECT_FALSE(enabled(home, "editIntroductionButton"));
    ASSERT_TRUE(press(home, "requestButton"));
    auto notices = testing::findAll<TeamLeaderOnlyPopupLayer>(home);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(shown<TeamHomeLayer>(), home);
    // The notice takes the touches meant for the page.
    ASSERT_TRUE(press(home, "menuButton"));
    // Long enough for a move to show, had the menu button received the touch.
    testing::runFor(0.5f);
    EXPECT_EQ(shown<TeamHomeLayer>(), home);
    ASSERT_TRUE(press(notices.front(), "leaderOnlyCloseButton"));
    testing::runFor(0.5f);
    EXPECT_TRUE(testing::findAll<TeamLeaderOnlyPopupLayer>(home).empty());

    lodge().leaderUserId = returning().userId;
    markFetched(101);
    home = openHome();
    ASSERT_TRUE(press(home, "requestButton"));
    // Either the applications layout or any change away from this home counts as having left.
    ASSERT_TRUE(pumpFrames([&] {
        return showsLayout(LayoutNames::TeamApplyListLayer) || shownScreen() != home;
    }));
}

TEST_F(TeamHomeLayerTest, AMembersTileOpensTheProfileTheEmptyTileNothingAndBackGoesHome) {
    TeamHomeLayer* home = openHome();
    ASSERT_NE(home, nullptr);
    testing::runFor(0.5f);
    ASSERT_TRUE(testing::tap(tile(home, 250)));
    testing::step();
    EXPECT_EQ(testing::findAll<UserInfoPopupLayer>(home).size(), 1u);
    // Removed so it cannot cover the next tile or be counted as that tile's popup.
    home->removeChild(testing::findAll<UserInfoPopupLayer>(home).front());
    // Tile 249 is the empty place just before member 0, so a tap there has no profile to open.
    ASSERT_TRUE(testing::tap(tile(home, 249)));
    testing::step();
    EXPECT_TRUE(testing::findAll<UserInfoPopupLayer>(home).empty());

    testing::back();
    ASSERT_TRUE(pumpFrames([] { return shown<HomeLayer>() != nullptr; }));
}

}  // namespace

namespace {

// Members that are no objects or lack keys are left out by the guild; the page shows the others
// and stays usable.
TEST_F(TeamHomeLayerTest, MembersThatAreNoObjectsOrLackKeysLeaveThePageUsable) {
    // Six entries, one usable: a number, a string, a null, an array and a member without most of
    // its keys precede the complete one.
    engine::Dictionary* guild = engine::json::parseDictionary(R"({
      "team_id": 3, "name": "Returners' Lodge", "member_count": 2, "max_member_count": 30,
      "members": [7, "Gale", null, [1],
                  {"user_id": 5, "name": "Nameless"},
                  {"user_id": 1, "role": 1, "lv": 12, "display_rank": 1, "power": 1200, "name": "Returner",
                   "last_play_at": 0, "created_at": 0, "battle_info": {}, "deck_kivs": []}]
    })");
    ASSERT_NE(guild, nullptr);
    ownGuild().updateData(guild);
    // A fresh time and one remaining member keep the home from fetching, which would replace this
    // data with the sandbox's.
    markFetched(0);
    TeamHomeLayer* home = openHome();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(requestsTo("/team/members").empty());
    // A single member still gets a round of five, so tile 250 holds it and 251 is empty.
    EXPECT_EQ(home->getLoopCount(), 5);
    EXPECT_EQ(text(tile(home, 250), "nameLabel"), "Returner");
    EXPECT_TRUE(visible(tile(home, 251), "empty"));
    ASSERT_TRUE(press(home, "menuButton"));
    ASSERT_TRUE(pumpFrames([] { return showsLayout(LayoutNames::TeamMenuLayer); }));
}

}  // namespace
