/*
 * Drives the guild endpoint classes with scripted JSON answers and checks what they send, which
 * status they pass on and what they change in the client. Most steps follow one path: an endpoint
 * comes from make, exchange runs its send call against a given path and answer, and the checks
 * then read the endpoint, the player's guild, the settings or the chat queue. These last three are
 * reached through the player, singletons and other shared objects, so steps within a test build on
 * each other and their order matters. Guilds and players returned by the list getters are freed by
 * the tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Classes/API/TeamAcceptPolicy.h"
#include "Classes/API/TeamApply.h"
#include "Classes/API/TeamApplyUsers.h"
#include "Classes/API/TeamAssignToRecommended.h"
#include "Classes/API/TeamAssignToRequested.h"
#include "Classes/API/TeamCancelApply.h"
#include "Classes/API/TeamCancelScout.h"
#include "Classes/API/TeamCreate.h"
#include "Classes/API/TeamFind.h"
#include "Classes/API/TeamInvest.h"
#include "Classes/API/TeamKick.h"
#include "Classes/API/TeamLeave.h"
#include "Classes/API/TeamMembers.h"
#include "Classes/API/TeamMyApply.h"
#include "Classes/API/TeamRecommend.h"
#include "Classes/API/TeamRecruit.h"
#include "Classes/API/TeamReply.h"
#include "Classes/API/TeamScoutList.h"
#include "Classes/API/TeamSearch.h"
#include "Classes/API/TeamSummary.h"
#include "Classes/API/TeamTransfer.h"
#include "Classes/API/TeamUpdate.h"
#include "Classes/ChatManager.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Player.h"
#include "Classes/SaveDataManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "tests/API/EndpointExchange.h"

namespace {

using endpointtest::completed;

// Must equal the team_id in the fixture's JSON. Several requests and answers below spell out 77 as
// well, so a new id has to be changed in all of them.
constexpr int kOwnTeamId = 77;

// Keeps the order and the duplicates of the list, so a comparison with its result checks the
// sequence as well as the members. Null entries are not allowed.
std::vector<int> teamIds(const std::vector<Team*>& teams) {
    std::vector<int> ids;
    for (Team* team : teams) ids.push_back(team->getTeamId());
    return ids;
}

// For lists whose guilds belong to the caller. The vector still holds the old pointers afterwards,
// so nothing may read through it again.
void deleteAll(const std::vector<Team*>& teams) {
    for (Team* team : teams) delete team;
}

// Gives the tests a player who already belongs to guild 77 and owns material, so that both a
// change and the lack of one can be seen.
class GuildEndpointsTest : public endpointtest::EndpointExchange {
protected:
    // The values loaded here are the "before" side of the later checks: name "home", introduction
    // "hello", minimum level 10, accept policy 1, a fire building at level 1 and a water building
    // at level 2. Changing one breaks the tests that expect it to survive a refusal.
    GuildEndpointsTest() {
        DataManager::sharedDataManager()->updateTeamData(engine::json::parseDictionary(
            R"({"team_id":77,"name":"home","member_count":3,"max_member_count":20,"display_rank":4,)"
            R"("introduction":"hello","introduction_updated_at":100,"accept_policy":1,)"
            R"("atmosphere1":1,"atmosphere2":2,"min_level":10,"play_time":3,)"
            R"("buildings":{"hp":{"fire":{"lv":1,"mat":40},"water":{"lv":2,"mat":90}}}})"));
        // Enough for the investment of 120 further down, which must leave exactly 380.
        player()->setMaterial(500);
    }

    // Reads the pointer anew at each call, so a check made after an exchange sees the guild the
    // player holds at that moment. The player keeps the ownership.
    static Team* ownTeam() { return player()->team.get(); }

    // Counts the commands that contain the text, not its occurrences: a command holding it twice
    // adds one. The queue is only read, so commands from earlier steps of a test are counted
    // again.
    int queuedChatCommands(const std::string& text) const {
        int count = 0;
        for (const std::string& command : ChatManager::getInstance()->getSendQueue()) {
            if (command.find(text) != std::string::npos) ++count;
        }
        return count;
    }
    bool chatQueueHolds(const std::string& text) const { return queuedChatCommands(text) > 0; }
};

// Runs one table through a single loop. Each row builds its own endpoint, so no row can depend on
// fields an earlier endpoint object kept.
TEST_F(GuildEndpointsTest, EachEndpointSendsItsFieldsAndPassesTheAnswerStatusOn) {
    struct Case {
        std::string path;
        // Builds the endpoint and sends the request only when it is called, so filling the table
        // sends nothing.
        std::function<void()> send;
        std::string fields;  // with "user_id" only where the endpoint writes one itself
        std::string answer;
        // The status the caller is told, which need not be the one in the answer: the second
        // /team/create row gets status 1 without any guild data and expects 10000, and the
        // /team/find row answered with an empty object expects 0.
        int status;
        // Passed to sentFields. With true the compared text includes "user_id"; the two rows that
        // set it pass 999 to the endpoint and expect 4242 in the request.
        bool keepUserId = false;
    };
    // The expected fields are whole JSON texts, so the order of the keys counts too. The
    // /team/find rows show that zero filters are left out: with only atmosphere2 set to 5, neither
    // min_level, atmosphere1, play_time nor order_by is sent. /team/recruit differs and sends its
    // zeros, as in "min_level":0. /team/reply turns its flag into a number, true into 1 and false
    // into 2.
    const std::vector<Case> cases = {
        {"/team/accept_policy", [this] { make<HomeApi::TeamAcceptPolicy>()->sendPostTeamAcceptPolicy(77, 2); },
         R"({"team_id":77,"accept_policy":2})", R"({"status":-6})", -6},
        {"/team/apply", [this] { make<HomeApi::TeamApply>()->sendPostTeamApply(5); }, R"({"team_id":5})",
         R"({"status":2})", 2},
        {"/team/apply_users", [this] { make<HomeApi::TeamApplyUsers>()->sendRequest(nullptr, true, true); }, "{}",
         R"({"status":1})", 1},
        {"/assign/to/recommended",
         [this] { make<HomeApi::TeamAssignToRecommended>()->sendRequest(nullptr, true, true); }, "{}",
         R"({"status":-2,"team_id":9})", -2},
        {"/assign/to/requested",
         [this] { make<HomeApi::TeamAssignToRequested>()->sendPostTeamAssignToRequested(9); }, R"({"team_id":9})",
         R"({"status":-4})", -4},
        {"/team/cancel_apply", [this] { make<HomeApi::TeamCancelApply>()->sendPostTeamCancelApply(5); },
         R"({"team_id":5})", R"({"status":1})", 1},
        {"/team/scout/withdraw", [this] { make<HomeApi::TeamCancelScout>()->sendPostTeamCancelScout(88); },
         R"({"target_user_id":88})", R"({"status":1})", 1},
        {"/team/create", [this] { make<HomeApi::TeamCreate>()->sendPostTeamCreate("北の湖 2"); },
         R"({"name":"北の湖 2","accept_policy":0})", R"({"status":-106})", -106},
        {"/team/create", [this] { make<HomeApi::TeamCreate>()->sendPostTeamCreate("北の湖 2"); },
         R"({"name":"北の湖 2","accept_policy":0})", R"({"status":1})", 10000},
        {"/team/find", [this] { make<HomeApi::TeamFind>()->sendPostTeamFind(0, 0, false, 0, 0, 0, 0); },
         R"({"for_beginner ":0,"accept_policy":0})", R"({"status":1})", 1},
        {"/team/find", [this] { make<HomeApi::TeamFind>()->sendPostTeamFind(2, 3, true, 10, 1, 2, 4); },
         R"({"for_beginner ":1,"accept_policy":2,"min_level":10,"atmosphere1":1,"atmosphere2":2,"play_time":4,)"
         R"("order_by":3})",
         R"({"status":1})", 1},
        {"/team/find", [this] { make<HomeApi::TeamFind>()->sendPostTeamFind(1, 0, false, 0, 0, 5, 0); },
         R"({"for_beginner ":0,"accept_policy":1,"atmosphere2":5})", R"({})", 0},
        {"/team/invest",
         [this] { make<HomeApi::TeamInvest>()->sendPostTeamInvest(77, BuildingType::hp, kiv::Element::dark, 30); },
         R"({"team_id":77,"amount":30,"type":"hp","element":"dark"})", R"({"status":-8})", -8},
        {"/team/invest",
         [this] {
             // With the element none, both "type" and "element" are expected as empty texts, even
             // though a building type is passed.
             make<HomeApi::TeamInvest>()->sendPostTeamInvest(77, BuildingType::attack, kiv::Element::none, 30);
         },
         R"({"team_id":77,"amount":30,"type":"","element":""})", R"({"status":-8})", -8},
        {"/team/kick", [this] { make<HomeApi::TeamKick>()->sendPostTeamKick(3); }, R"({"kicked_user_id":3})",
         R"({"status":-13})", -13},
        {"/team/leave", [this] { make<HomeApi::TeamLeave>()->sendRequest(nullptr, true, true); }, "{}",
         R"({"status":1})", 1},
        {"/team/members", [this] { make<HomeApi::TeamMembers>()->sendPostTeamMembers(12); }, R"({"team_id":12})",
         R"({"status":-3})", -3},
        {"/team/my_apply", [this] { make<HomeApi::TeamMyApply>()->sendRequest(nullptr, true, true); }, "{}",
         R"({"status":1})", 1},
        // The accessor's own "user_id" replaces the one the endpoint wrote.
        {"/team/recommend", [this] { make<HomeApi::TeamRecommend>()->sendPostTeamRecommend(999); },
         R"({"user_id":4242})", R"({"status":1})", 1, true},
        {"/team/recruit", [this] { make<HomeApi::TeamRecruit>()->sendPostTeamRecruit(77, 0, 1, 0, 3); },
         R"({"team_id":77,"min_level":0,"atmosphere1":1,"atmosphere2":0,"play_time":3})", R"({"status":-6})", -6},
        {"/team/reply", [this] { make<HomeApi::TeamReply>()->sendPostTeamReply(55, true); },
         R"({"target_user_id":55,"status":1})", R"({"status":-12})", -12},
        {"/team/reply", [this] { make<HomeApi::TeamReply>()->sendPostTeamReply(55, false); },
         R"({"target_user_id":55,"status":2})", R"({"status":-4})", -4},
        {"/team/scouted_users", [this] { make<HomeApi::TeamScoutList>()->sendRequest(nullptr, true, true); }, "{}",
         R"({"status":1})", 1},
        {"/team/search", [this] { make<HomeApi::TeamSearch>()->sendPostTeamSearch(5); }, R"({"team_id":5})",
         R"({"status":-3})", -3},
        {"/team/summary", [this] { make<HomeApi::TeamSummary>()->postTeamSummary(12); }, R"({"team_id":12})",
         R"({"status":1,"team_id":12})", 1},
        {"/team/transfer", [this] { make<HomeApi::TeamTransfer>()->sendPostTeamTransfer(3); }, R"({"target_id":3})",
         R"({"status":-13})", -13},
        {"/team/update", [this] { make<HomeApi::TeamUpdate>()->sendPostTeamUpdate(999, 77, "new", "intro"); },
         R"({"team_id":77,"name":"new","introduction":"intro","user_id":4242})", R"({"status":-6})", -6, true},
    };
    // The rows run in table order against the same player, so the checks after the loop cover the
    // sum of all of them.
    for (const Case& c : cases) {
        // Several rows share a path, so the fields are added to tell them apart in a failure
        // message.
        SCOPED_TRACE(c.path + " " + c.fields);
        // Has to come before sentFields, which looks at the request that this exchange sent.
        EXPECT_EQ(exchange(c.path, c.answer, c.send), completed(c.status));
        EXPECT_EQ(sentFields(c.path, c.keepUserId), c.fields);
    }
    // None of these refusals touched the player's guild.
    EXPECT_EQ(ownTeam()->getTeamId(), kOwnTeamId);
    // Rows answered with status 1 are covered by this as well. The /team/summary row, for
    // instance, succeeds for guild 12, which is not the player's own.
    EXPECT_EQ(ownTeam()->name, "home");
    EXPECT_EQ(ownTeam()->getIntroduction(), "hello");
    EXPECT_EQ(ownTeam()->getMinLevel(), 10);
    EXPECT_EQ(ownTeam()->getAcceptPolicy(), 1);
    // Two rows tried to invest 30 each and were answered with -8, so nothing may have been
    // deducted.
    EXPECT_EQ(player()->getMaterial(), 500);
}

// Sends the same investment twice with the same buildings in the answer. Only the status differs,
// so any difference in the outcome comes from it.
TEST_F(GuildEndpointsTest, InvestmentTakesTheMaterialAndTheNewBuildingsOnlyOnSuccess) {
    // The tail of an answer. It starts with a comma because each call below puts its own opening
    // brace and status in front.
    const std::string answer = R"(,"hp":{"fire":{"lv":2,"mat":70},"dark":{"lv":1,"mat":30}}})";
    auto* invest = make<HomeApi::TeamInvest>();
    exchange("/team/invest", R"({"status":-8)" + answer,
             [&] { invest->sendPostTeamInvest(77, BuildingType::hp, kiv::Element::fire, 120); });
    // The refused answer carried fire at level 2 and a new dark building, yet the amount, the old
    // level and the missing building must all stay as the fixture set them.
    EXPECT_EQ(player()->getMaterial(), 500);
    EXPECT_EQ(ownTeam()->getBuilding(BuildingType::hp, kiv::Element::fire)->lv, 1);
    EXPECT_EQ(ownTeam()->getBuilding(BuildingType::hp, kiv::Element::dark), nullptr);

    exchange("/team/invest", R"({"status":1)" + answer,
             [&] { invest->sendPostTeamInvest(77, BuildingType::hp, kiv::Element::fire, 120); });
    // 500 less the 120 passed to the call; the answer itself names no remaining material.
    EXPECT_EQ(player()->getMaterial(), 380);
    // The fixture has no dark building, so finding one shows that the answer can add entries as
    // well as change them.
    ASSERT_NE(ownTeam()->getBuilding(BuildingType::hp, kiv::Element::dark), nullptr);
    EXPECT_EQ(ownTeam()->getBuilding(BuildingType::hp, kiv::Element::fire)->lv, 2);
    // The stored material is taken over from the answer. Adding the 120 to the fixture's 40 would
    // give 160 instead of 70.
    EXPECT_EQ(ownTeam()->getBuilding(BuildingType::hp, kiv::Element::fire)->mat, 70);
    // The answer is merged into the buildings: those it does not name keep their values.
    EXPECT_EQ(ownTeam()->getBuilding(BuildingType::hp, kiv::Element::water)->lv, 2) << "not in the answer";
}

// Uses one endpoint object for three answers, to show which results are replaced by each answer
// and which outlast it.
TEST_F(GuildEndpointsTest, ApplicantsComeLastFirstAndTheirCountGoesIntoTheSettings) {
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    auto* applicants = make<HomeApi::TeamApplyUsers>();
    exchange("/team/apply_users", R"({"status":1,"users":[{"user_id":1},{},{"user_id":2},{"user_id":3}]})",
             [&] { applicants->sendRequest(nullptr, true, true); });
    // Each player in the list comes with a reference that the caller has to give back, which the
    // loop below does.
    std::vector<Player*> players = applicants->getApplyUsers();
    std::vector<int> ids;
    for (Player* p : players) {
        ids.push_back(p->getPlayerId());
        // A count of 1 means the list holds the sole reference, so the release that follows is the
        // last one and the player must not be used after it.
        EXPECT_EQ(p->getReferenceCount(), 1u);
        p->release();
    }
    // The answer lists 1, an empty element, 2 and 3. The empty element gives no player, and the
    // rest come out in reverse.
    EXPECT_EQ(ids, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(settings->getApplyUserCount(), 4) << "every element of the list counts";

    exchange("/team/apply_users", R"({"status":1,"users":[{"user_id":1},{"user_id":2}]})",
             [&] { applicants->sendRequest(nullptr, true, true); });
    // The new list replaces the count of 4 instead of adding to it.
    EXPECT_EQ(settings->getApplyUserCount(), 2);
    exchange("/team/apply_users", R"({"status":1})", [&] { applicants->sendRequest(nullptr, true, true); });
    EXPECT_EQ(settings->getApplyUserCount(), 2) << "an answer without the list leaves the count";
    // The two results part here: without a list in the answer the applicants are gone, while the
    // count in the settings stays at 2.
    EXPECT_TRUE(applicants->getApplyUsers().empty());
}

// Covers three endpoints that turn an answer into objects the caller must free, and what each does
// with an empty or missing element.
TEST_F(GuildEndpointsTest, GuildListsAreReadIntoNewGuilds) {
    auto* find = make<HomeApi::TeamFind>();
    exchange("/team/find", R"({"status":1,"teams":[{"team_id":4,"name":"a"},{"team_id":5},{},{"team_id":4}]})",
             [&] { find->sendPostTeamFind(1, 0, false, 0, 0, 0, 0); });
    // Asking for the guilds twice must give separate objects. Both lists are deleted below, so a
    // guild shared between them would be freed twice.
    std::vector<Team*> found = find->getTeams();
    // Here an empty element does not end the list: it becomes a guild with the id 0, and the
    // elements after it are still read.
    EXPECT_EQ(teamIds(found), (std::vector<int>{4, 5, 0, 4}));
    std::vector<Team*> others = find->getTeamsExceptSpecified(4);
    // From 4, 5, 0, 4 only the leading 4 is dropped, so the second guild with that id stays at the
    // end.
    EXPECT_EQ(teamIds(others), (std::vector<int>{5, 0, 4})) << "only the first guild of the id goes";
    deleteAll(found);
    deleteAll(others);

    auto* scouted = make<HomeApi::TeamScoutList>();
    exchange("/team/scouted_users", R"({"status":1,"users":[{"user_id":8},{"user_id":9},null,{"user_id":10}]})",
             [&] { scouted->sendRequest(nullptr, true, true); });
    std::vector<Player*> users = scouted->getUsers();
    // The null element ends the list, so user 10 after it is not read. The assertion also guards
    // the access to users[1] below.
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[1]->getPlayerId(), 9);
    // Players are reference counted and have to be released, whereas guilds are plain objects that
    // are deleted.
    for (Player* p : users) p->release();

    auto* search = make<HomeApi::TeamSearch>();
    // Before an answer has arrived there is no guild to return, so callers have to expect null.
    EXPECT_EQ(search->getTeam(), nullptr);
    exchange("/team/search", R"({"status":1,"team_id":6,"name":"six","introduction":"hi"})",
             [&] { search->sendPostTeamSearch(6); });
    Team* six = search->getTeam();
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->getTeamId(), 6);
    EXPECT_EQ(six->getIntroduction(), "hi");
    // The guild handed out by getTeam belongs to the caller.
    delete six;
}

// The first guild's members are arranged to rule out simpler choices: the first member has a deck
// but no role, the second has role 2, and two have role 1, of whom the earlier one must win.
TEST_F(GuildEndpointsTest, AppliedGuildsTakeTheirLeaderFromTheFirstMemberWithTheLeaderRole) {
    auto* applied = make<HomeApi::TeamMyApply>();
    exchange("/team/my_apply",
             R"({"status":1,"teams":[)"
             R"({"team_id":3,"members":[{"name":"nobody","deck_kivs":[{"id":1}]},{"role":2,"name":"sub"},)"
             R"({"role":1,"name":"boss","deck_kivs":[{"id":301},{"id":302}]},{"role":1,"name":"second"}]},)"
             R"({"team_id":4},{},{"team_id":5}]})",
             [&] { applied->sendRequest(nullptr, true, true); });
    std::vector<Team*> teams = applied->getTeams();
    // The empty element ends this list, so guild 5 behind it is missing. The assertion protects
    // the indexed reads that follow.
    ASSERT_EQ(teamIds(teams), (std::vector<int>{3, 4}));
    EXPECT_EQ(teams[0]->getLeaderName(), "boss");
    // The avatar is the first entry of the leader's deck, 301, not 302 and not the 1 from the
    // member without a role.
    EXPECT_EQ(teams[0]->leaderAvatarKivId, 301);
    // A guild without a member list gets an empty leader name and is still kept.
    EXPECT_EQ(teams[1]->getLeaderName(), "");
    deleteAll(teams);
}

// Random picks are made repeatable by seeding before each one, then checked over many seeds.
TEST_F(GuildEndpointsTest, RandomRecommendationLeavesOutTheGivenGuild) {
    auto* recommend = make<HomeApi::TeamRecommend>();
    EXPECT_EQ(recommend->getTeamByRandomExceptSpecified(kOwnTeamId), nullptr) << "nothing kept yet";
    exchange("/team/recommend", R"({"status":1,"teams":[{"team_id":77},{"team_id":8}]})",
             [&] { recommend->sendPostTeamRecommend(4242); });
    // With 77 left out only guild 8 remains, so the seed must make no difference. A pick that
    // could still hit 77, or return null instead, should show up within 20 seeds.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::random::seed(seed);
        Team* picked = recommend->getTeamByRandomExceptSpecified(kOwnTeamId);
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(picked->getTeamId(), 8);
        // Each pick is an object of its own that the caller frees, and the kept list has to stay
        // usable for the next round.
        delete picked;
    }

    exchange("/team/recommend", R"({"status":1,"teams":[{"team_id":7},{"team_id":8},{"team_id":9},{},{"team_id":10}]})",
             [&] { recommend->sendPostTeamRecommend(4242); });
    // Gathers the distinct ids over 60 seeds. The comparison fails if a wrong guild is ever picked
    // and also if 7 or 9 never comes up.
    std::set<int> picks;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        engine::random::seed(seed);
        Team* picked = recommend->getTeamByRandomExceptSpecified(8);
        picks.insert(picked->getTeamId());
        delete picked;
    }
    EXPECT_EQ(picks, (std::set<int>{7, 9})) << "the list ends at the empty element and leaves out 8";

    exchange("/team/recommend", R"({"status":1,"teams":[{"team_id":77}]})",
             [&] { recommend->sendPostTeamRecommend(4242); });
    // When the left-out guild is the only one kept, the result is null, so callers must check it.
    EXPECT_EQ(recommend->getTeamByRandomExceptSpecified(kOwnTeamId), nullptr);
    exchange("/team/recommend", R"({"status":1})", [&] { recommend->sendPostTeamRecommend(4242); });
    // An answer without a list clears the guilds kept from the answer before it.
    EXPECT_TRUE(recommend->getTeams().empty());
}

// The order of the rows matters: the ones that must leave the guild alone come first, because
// their check expects guild 77, which a successful join replaces.
TEST_F(GuildEndpointsTest, JoiningOrCreatingLoadsTheGuildOnlyOnSuccess) {
    struct Case {
        std::string path;
        std::function<void()> send;
        std::string answer;
        int joinedTeamId;  // 0: the old guild stays
    };
    // /team/apply carries the guild in a nested "team" object, /team/create at the top level of
    // the answer. An application answered with status 2 brings the guild's data but is not yet a
    // join.
    const std::vector<Case> cases = {
        {"/team/create", [this] { make<HomeApi::TeamCreate>()->sendPostTeamCreate("x"); },
         R"({"status":-106,"team_id":40,"name":"made"})", 0},
        {"/team/apply", [this] { make<HomeApi::TeamApply>()->sendPostTeamApply(41); },
         R"({"status":2,"team":{"team_id":41,"name":"applied"}})", 0},
        {"/team/apply", [this] { make<HomeApi::TeamApply>()->sendPostTeamApply(41); },
         R"({"status":1,"team":{"team_id":41,"name":"joined"}})", 41},
        {"/team/create", [this] { make<HomeApi::TeamCreate>()->sendPostTeamCreate("x"); },
         R"({"status":1,"team_id":40,"name":"made"})", 40},
    };
    DataManager* data = DataManager::sharedDataManager();
    // Grows along with the chat queue, which keeps the announcements of earlier rows.
    int joins = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Cleared for each row so that a time left by an earlier join cannot pass for a new one.
        data->lastUpdateMyTeamTime = 0;
        // Moves the clock on before the exchange, giving each row a time of its own, 5 seconds
        // after the last.
        engine::clock::advanceMs(5000);
        exchange(c.path, c.answer, c.send);
        if (c.joinedTeamId == 0) {
            EXPECT_EQ(ownTeam()->getTeamId(), kOwnTeamId);
            EXPECT_EQ(ownTeam()->name, "home");
            EXPECT_EQ(data->lastUpdateMyTeamTime, 0);
        } else {
            ++joins;
            EXPECT_EQ(ownTeam()->getTeamId(), c.joinedTeamId);
            // The time is kept in whole seconds, and joining must stamp it with the clock's
            // current value.
            EXPECT_EQ(data->lastUpdateMyTeamTime, engine::clock::nowUnixSeconds());
        }
        // Each join moves the chat client to the new guild and announces the player there.
        EXPECT_EQ(queuedChatCommands("post_team_activity"), joins);
    }
}

// Goes through recruiting terms, name and introduction, and accept policy, and reads the result
// from the player's own guild, not from the endpoint.
TEST_F(GuildEndpointsTest, LeaderToolsChangeTheOwnGuildOnlyOnSuccess) {
    auto* recruit = make<HomeApi::TeamRecruit>();
    exchange("/team/recruit", R"({"status":1,"min_level":30,"atmosphere1":4,"atmosphere2":5,"play_time":6})",
             [&] { recruit->sendPostTeamRecruit(77, 30, 4, 5, 6); });
    EXPECT_EQ(ownTeam()->getMinLevel(), 30);
    EXPECT_EQ(ownTeam()->getAtmosphere1(), 4);
    EXPECT_EQ(ownTeam()->getPlayTime(), 6);

    auto* update = make<HomeApi::TeamUpdate>();
    exchange("/team/update",
             R"({"status":1,"team_id":77,"name":"renamed","member_count":4,"max_member_count":20,)"
             R"("display_rank":2,"introduction":"new words","introduction_updated_at":300})",
             [&] { update->sendPostTeamUpdate(4242, 77, "renamed", "new words"); });
    EXPECT_EQ(ownTeam()->name, "renamed");
    // The member count, raised from 3 to 4, and the introduction time are not among the call's
    // arguments, so they can only come from the answer.
    EXPECT_EQ(ownTeam()->getMemberCount(), 4);
    EXPECT_EQ(ownTeam()->getIntroduction(), "new words");
    EXPECT_EQ(ownTeam()->getIntroductionUpdatedAt(), 300);

    // The refusal is sent first, while the policy is still the fixture's 1; after the success the
    // old value could no longer be told from a changed one.
    auto* policy = make<HomeApi::TeamAcceptPolicy>();
    exchange("/team/accept_policy", R"({"status":-6})", [&] { policy->sendPostTeamAcceptPolicy(77, 2); });
    EXPECT_EQ(ownTeam()->getAcceptPolicy(), 1);
    exchange("/team/accept_policy", R"({"status":1})", [&] { policy->sendPostTeamAcceptPolicy(77, 2); });
    // The answer holds nothing but the status, so the 2 has to come from the request's argument.
    EXPECT_EQ(ownTeam()->getAcceptPolicy(), 2);
}

// Each endpoint keeps the guild it read in its own team member, whichever guild it is. The
// player's guild is updated only if the ids match, so looking at another guild must not overwrite
// it.
TEST_F(GuildEndpointsTest, GuildDetailsReachTheCacheOnlyForTheOwnGuild) {
    const std::string otherGuild = R"({"status":1,"team_id":12,"name":"other","member_count":9,"introduction":"o"})";
    const std::string ownGuild = R"({"status":1,"team_id":77,"name":"home2","member_count":5,"introduction":"i2"})";
    DataManager* data = DataManager::sharedDataManager();

    auto* members = make<HomeApi::TeamMembers>();
    exchange("/team/members", otherGuild, [&] { members->sendPostTeamMembers(12); });
    EXPECT_EQ(members->team.name, "other");
    EXPECT_EQ(ownTeam()->name, "home");
    // Nothing in this test resets the time beforehand, so the check relies on it starting at 0.
    EXPECT_EQ(data->lastUpdateMyTeamTime, 0);
    exchange("/team/members", ownGuild, [&] { members->sendPostTeamMembers(77); });
    EXPECT_EQ(members->team.name, "home2");
    EXPECT_EQ(ownTeam()->name, "home2");
    EXPECT_EQ(ownTeam()->getIntroduction(), "i2");
    // Reading the own guild's details counts as a refresh and stamps the time, unlike the look at
    // guild 12 above.
    EXPECT_EQ(data->lastUpdateMyTeamTime, engine::clock::nowUnixSeconds());

    auto* summary = make<HomeApi::TeamSummary>();
    exchange("/team/summary", otherGuild, [&] { summary->postTeamSummary(12); });
    EXPECT_EQ(summary->team.getMemberCount(), 9);
    // The 5 comes from the /team/members answer above; the 9 of guild 12 must stay in the
    // endpoint.
    EXPECT_EQ(ownTeam()->getMemberCount(), 5);
    exchange("/team/summary",
             R"({"status":1,"team_id":77,"name":"home3","member_count":6,"introduction":"not applied"})",
             [&] { summary->postTeamSummary(77); });
    EXPECT_EQ(summary->team.getIntroduction(), "not applied");
    EXPECT_EQ(ownTeam()->name, "home3");
    EXPECT_EQ(ownTeam()->getMemberCount(), 6);
    EXPECT_EQ(ownTeam()->getIntroduction(), "i2") << "the summary takes the summary fields alone";

    exchange("/team/summary", R"({"status":-3,"team_id":77,"name":"refused"})", [&] { summary->postTeamSummary(77); });
    EXPECT_EQ(ownTeam()->name, "home3");
    // A refused answer changes neither copy: the endpoint also keeps the guild from its last
    // success, although the refusal carried the id 77 and a name.
    EXPECT_EQ(summary->team.name, "home3");
}

// Steps through refusal, pending approval and two joins. The checks for an empty chat queue have
// to come before the first join, since its command stays queued.
TEST_F(GuildEndpointsTest, AssignmentKeepsTheGuildAndMovesTheChatOnlyWhenJoined) {
    auto* recommended = make<HomeApi::TeamAssignToRecommended>();
    exchange("/assign/to/recommended", R"({"status":-2,"team_id":9,"name":"already"})",
             [&] { recommended->sendRequest(nullptr, true, true); });
    EXPECT_TRUE(recommended->isStatusBelongingToTeam());
    EXPECT_FALSE(recommended->isResponseSucceeded());
    // The id is read even from this refusal, while the name is left empty.
    EXPECT_EQ(recommended->getTeamId(), 9);
    EXPECT_EQ(recommended->getTeamName(), "");
    EXPECT_EQ(ownTeam()->getTeamId(), kOwnTeamId);
    EXPECT_FALSE(chatQueueHolds("post_team_activity"));

    auto* requested = make<HomeApi::TeamAssignToRequested>();
    // With status 2 the endpoint keeps the guild's id and name for display, but the player has not
    // joined and stays in guild 77.
    exchange("/assign/to/requested", R"({"status":2,"team_id":21,"name":"approves"})",
             [&] { requested->sendPostTeamAssignToRequested(21); });
    EXPECT_EQ(requested->teamId, 21);
    EXPECT_EQ(requested->teamName, "approves");
    EXPECT_EQ(ownTeam()->getTeamId(), kOwnTeamId);
    EXPECT_FALSE(chatQueueHolds("post_team_activity"));

    exchange("/assign/to/recommended", R"({"status":1,"team_id":22,"name":"given"})",
             [&] { recommended->sendRequest(nullptr, true, true); });
    // The same endpoint object served the refusal above, so its earlier result must give way to
    // the new one.
    EXPECT_TRUE(recommended->isResponseSucceeded());
    EXPECT_EQ(recommended->getTeamName(), "given");
    EXPECT_EQ(ownTeam()->getTeamId(), 22);
    EXPECT_EQ(ownTeam()->name, "home") << "only the id is taken; the guild screens load the rest";
    EXPECT_TRUE(chatQueueHolds("post_team_activity"));

    exchange("/assign/to/requested", R"({"status":1,"team_id":23,"name":"joined"})",
             [&] { requested->sendPostTeamAssignToRequested(23); });
    // The queue already holds an announcement from the join of guild 22, so the id is what shows
    // this second join.
    EXPECT_EQ(ownTeam()->getTeamId(), 23);
}

// The announcement needs both a status of 1 and an admission. The two answers that lack one of
// them come first, as a queued command would spoil their checks.
TEST_F(GuildEndpointsTest, AnAdmittedApplicantIsAnnouncedInTheChat) {
    auto* reply = make<HomeApi::TeamReply>();
    exchange("/team/reply", R"({"status":1,"reply_status":2,"target_user_id":55})",
             [&] { reply->sendPostTeamReply(55, false); });
    EXPECT_FALSE(chatQueueHolds("join_team_by_leader"));
    // The reply status says admitted here, but the request itself failed, so nothing may be
    // announced.
    exchange("/team/reply", R"({"status":-4,"reply_status":1,"target_user_id":55})",
             [&] { reply->sendPostTeamReply(55, true); });
    EXPECT_FALSE(chatQueueHolds("join_team_by_leader"));
    exchange("/team/reply", R"({"status":1,"reply_status":1,"target_user_id":55})",
             [&] { reply->sendPostTeamReply(55, true); });
    EXPECT_TRUE(chatQueueHolds("join_team_by_leader"));
    // The command has to name the admitted applicant, 55, as a number and not as a quoted text.
    EXPECT_TRUE(chatQueueHolds("\"join_user_id\":55"));
}

}  // namespace
