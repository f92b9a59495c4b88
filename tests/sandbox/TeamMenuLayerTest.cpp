/*
 * Runs the guild menu screen against the sandbox server and checks which entries are enabled, what
 * the guild cell shows, where the entries lead and when the applicant badge is visible. The
 * helpers edit the sandbox's lodge record directly, which changes the server side alone, so the
 * tests log in again before opening the menu that is meant to show the change. Entries are looked
 * up by member name in the live node tree, and requests are read back from what the sandbox
 * received.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/API/Login.h"
#include "Classes/BadgeNode.h"
#include "Classes/Guild/TeamEditConditionLayer.h"
#include "Classes/Guild/TeamMenuLayer.h"
#include "Classes/LayoutNames.h"
#include "Classes/SaveDataManager.h"
#include "Classes/UserInfoPopupLayer.h"
#include "engine/base/Array.h"
#include "engine/json/Json.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/MenuItem.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/GuildScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;

// The guild menu against the sandbox, as its returning player in each place a player can hold in
// a guild, the world changed first and the player signed in again to learn of it.
class TeamMenuLayerTest : public GuildScreensFixture {
protected:
    // The ASSERT leaves just this function when the login fails. A caller that must stop as well
    // wraps the call in ASSERT_NO_FATAL_FAILURE, as the table test does, because its later cases
    // build on earlier ones.
    void logInAgain() {
        auto* login = make<HomeApi::Login>();
        ASSERT_EQ(exchange([&] { login->sendRequest(); }), completedOne);
    }

    TeamMenuLayer* openMenu() { return openScreen<TeamMenuLayer>(LayoutNames::TeamMenuLayer); }

    // A missing entry, or one that is not a MenuItem, records a failure naming the item and then
    // reads as disabled. Without that failure, a case expecting false would pass on an entry that
    // does not exist.
    static bool enabled(TeamMenuLayer* menu, const std::string& item) {
        auto* found = dynamic_cast<engine::MenuItem*>(testing::findByMember(menu, item));
        EXPECT_NE(found, nullptr) << item;
        return found != nullptr && found->isEnabled();
    }

    void leaveTheLodge() { world.world().leaveGuild(returning()); }
    void beLeftAlone() {
        // Copied so that the loop does not walk the guild's own list while players are leaving it.
        const std::vector<int> members = lodge().memberIds;
        for (int userId : members) {
            if (userId != returning().userId) world.world().leaveGuild(*world.world().findPlayer(userId));
        }
    }
    // Picks the last id in memberIds, so the list must not be empty and must end with someone
    // other than the returning player.
    void handTheLeadOver() { lodge().leaderUserId = lodge().memberIds.back(); }
    void takeTheLeadBack() { lodge().leaderUserId = returning().userId; }
};

TEST_F(TeamMenuLayerTest, TheEntriesFollowThePlayersPlaceInTheGuild) {
    // The flags follow the order in which the loop below checks the five entries.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool member, recruit, scout, move, invite;
    };
    // In this order, each from the place the one before left.
    const std::vector<Case> cases = {
        {"no guild", [this] { registerAndLogin("Guildless"); }, false, false, false, false, true},
        {"a leader with members", [this] { signInAsReturningPlayer(); }, true, true, true, false, true},
        {"a member", [this] { handTheLeadOver(); }, false, false, false, true, true},
        {"a leader left alone", [this] { takeTheLeadBack(), beLeftAlone(); }, true, true, true, true, true},
    };
    // The second and fourth cases differ in the move flag alone: a leader may move on once nobody
    // else is left in the guild. In the fourth, the lead comes back before the others leave.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        ASSERT_NO_FATAL_FAILURE(logInAgain());
        TeamMenuLayer* menu = openMenu();
        ASSERT_NE(menu, nullptr) << testing::dumpTree();
        EXPECT_EQ(enabled(menu, "memberButton"), c.member);
        EXPECT_EQ(enabled(menu, "recruitButton"), c.recruit);
        EXPECT_EQ(enabled(menu, "scoutButton"), c.scout);
        EXPECT_EQ(enabled(menu, "moveButton"), c.move);
        EXPECT_EQ(enabled(menu, "inviteFriendsButton"), c.invite);
        EXPECT_EQ(labelText(testing::findByMember(menu, "titleHeader"), "titleLabel"), "ギルド詳細");
    }
}

TEST_F(TeamMenuLayerTest, TheInfoCellShowsTheGuildAndItsLeadersIconHeldOpensTheLeadersProfile) {
    // A name made of printf conversions shows that it reaches the label as plain text; used as a
    // format string, it would not come out unchanged.
    lodge().name = "%s%n";
    signInAsReturningPlayer();
    handTheLeadOver();
    logInAgain();
    TeamMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    engine::Node* cell = testing::findByMember(menu, "teamInfo");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(labelText(cell, "nameLabel"), "%s%n");
    EXPECT_EQ(labelText(cell, "memberLabel"), "4/" + std::to_string(sandbox::GuildRecord::kMaxMembers));
    EXPECT_FALSE(isShown(cell, "joinButton"));

    // The request goes out some frames after the hold, so frames are pumped before anything is
    // counted. Expecting one popup and one request catches a hold that fires twice.
    ASSERT_TRUE(testing::longPress(testing::findByMember(cell, "faceIcon"), 0.3f));
    ASSERT_TRUE(pumpFrames([&] { return !requestsTo("/user/summary").empty(); }));
    EXPECT_EQ(testing::findAll<UserInfoPopupLayer>(menu).size(), 1u);
    const std::vector<engine::Dictionary*> asked = requestsTo("/user/summary");
    ASSERT_EQ(asked.size(), 1u);
    // Compares the whole array as JSON text: for a leader id of 7 it must read [7], with no
    // further ids.
    EXPECT_EQ(engine::json::write(asked[0]->getArray("user_ids")), "[" + std::to_string(lodge().leaderUserId) + "]");
    // Guards the check above: if the player were still the leader, asking for the player's own id
    // would look just the same.
    EXPECT_NE(lodge().leaderUserId, returning().userId);
}

TEST_F(TeamMenuLayerTest, EachEnabledEntryLeadsToItsScreenAndADisabledOneDoesNothing) {
    signInAsReturningPlayer();
    handTheLeadOver();
    logInAgain();
    TeamMenuLayer* member = openMenu();
    ASSERT_NE(member, nullptr);
    ASSERT_TRUE(pressAndSettle(member, "memberButton"));
    // The touch itself succeeds on a disabled entry, so the proof is that the very same screen
    // object is still showing.
    EXPECT_EQ(shownScreen(), member) << "a member's leader entries are off";
    testing::back();
    testing::runFor(kTimelineSeconds);
    EXPECT_TRUE(showsLayout(LayoutNames::TeamHomeLayer));
    // The guild home asks for its members as it enters; an answer that came after the next login
    // would put the member's place back into the player's guild.
    EXPECT_TRUE(pumpFrames([] {
        auto* menuButton = dynamic_cast<engine::MenuItem*>(testing::findByMember(shownScreen(), "menuButton"));
        return menuButton != nullptr && menuButton->isEnabled();
    }));

    // Leading the guild alone is the place where the first test's table has all five entries on,
    // so each can be followed here.
    takeTheLeadBack();
    beLeftAlone();
    logInAgain();
    struct Case {
        const char* item;
        const char* layout;
    };
    const std::vector<Case> cases = {
        {"memberButton", LayoutNames::TeamMemberListLayer},
        {"scoutButton", LayoutNames::TeamSearchMemberLayer},
        {"moveButton", LayoutNames::TeamSearchTopLayer},
        {"inviteFriendsButton", LayoutNames::TeamRecruitLayer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        TeamMenuLayer* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        // The sound count keeps growing from case to case, so it is read before the press and
        // compared with one more afterwards.
        const std::size_t yes = kivtest::soundsPlayed("se/se_yes.mp3");
        ASSERT_TRUE(pressAndSettle(menu, c.item));
        EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yes + 1);
        EXPECT_TRUE(showsLayout(c.layout));
        EXPECT_TRUE(inputEnabled());
    }
    // Handled apart from the table because this entry is recognised by the class of the layer it
    // brings up, not by a layout name.
    ASSERT_NE(openMenu(), nullptr);
    ASSERT_TRUE(press(shownScreen(), "recruitButton"));
    EXPECT_TRUE(waitFor<TeamEditConditionLayer>());
}

TEST_F(TeamMenuLayerTest, TheBottomMenuShowsTheNewApplicantsToTheLeaderOnly) {
    signInAsReturningPlayer();
    // Written straight into the save data before the menu opens, so no applications have to be
    // made on the sandbox.
    kiv::SaveDataManager::getInstance()->setApplyUserCount(3);
    TeamMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    auto* badge = dynamic_cast<BadgeNode*>(testing::findByMember(menu, "teamApplyBadge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(labelText(badge, "numberLabel"), "3");

    handTheLeadOver();
    logInAgain();
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // For a member the badge is expected to be in the tree but hidden, not left out.
    EXPECT_FALSE(dynamic_cast<BadgeNode*>(testing::findByMember(menu, "teamApplyBadge"))->isVisible());
}

}  // namespace
