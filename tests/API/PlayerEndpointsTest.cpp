/*
 * Checks the player search, profile, scout and summary endpoints: which fields they send and what
 * they make of the answer. Each exchange registers a canned answer for a path, runs a lambda that
 * sends, and returns the calls the owner received. The tests then read the endpoint's getters, or
 * the shared player and chat state that an accepted offer changes. Who owns the players differs:
 * the search hands new ones to the caller, while the summary keeps its own until the next answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Classes/API/UserFind.h"
#include "Classes/API/UserRegistProfile.h"
#include "Classes/API/UserScout.h"
#include "Classes/API/UserScoutAccept.h"
#include "Classes/API/UserScoutDeny.h"
#include "Classes/API/UserScoutList.h"
#include "Classes/API/UserScoutNumberOf.h"
#include "Classes/API/UserSummary.h"
#include "Classes/ChatManager.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Player.h"
#include "tests/API/EndpointExchange.h"

namespace {

using endpointtest::Callback;
using endpointtest::completed;
using endpointtest::OwnerCall;

std::vector<int> playerIds(const std::vector<Player*>& players) {
    std::vector<int> ids;
    for (Player* player : players) ids.push_back(player->getPlayerId());
    return ids;
}

// For the lists of the player search, whose callers own one reference to each player. The
// summary's players must not be passed here, as the summary releases them itself.
void releaseAll(const std::vector<Player*>& players) {
    for (Player* player : players) player->release();
}

class PlayerEndpointsTest : public endpointtest::EndpointExchange {};

TEST_F(PlayerEndpointsTest, EachEndpointSendsItsFieldsAndPassesTheAnswerStatusOn) {
    struct Case {
        std::string path;
        // Run inside exchange, so the endpoint is created and sent only once the answer is in
        // place.
        std::function<void()> send;
        // Compared as text, so the order of the fields matters as well as their values.
        std::string fields;
        std::string answer;
        int status;
    };
    // Filters of zero are sent and not left out, and endpoints without fields of their own give
    // "{}". Negative statuses still reach the owner as completed calls, and an answer without a
    // status counts as 0.
    const std::vector<Case> cases = {
        {"/user/find", [this] { make<HomeApi::UserFind>()->sendPostUserFind(0, 0, 0, 0, 0); },
         R"({"team_scale":0,"atmosphere1":0,"atmosphere2":0,"play_time":0,"order_by":0})", R"({"status":1})", 1},
        {"/user/find", [this] { make<HomeApi::UserFind>()->sendPostUserFind(3, 1, 2, 4, 5); },
         R"({"team_scale":3,"atmosphere1":1,"atmosphere2":2,"play_time":4,"order_by":5})", R"({"status":1})", 1},
        {"/user/regist_profile", [this] { make<HomeApi::UserRegistProfile>()->sendRequest(2, 0, 3, 4); },
         R"({"team_scale":2,"atmosphere1":0,"atmosphere2":3,"play_time":4})", R"({"status":-1})", -1},
        {"/user/scout", [this] { make<HomeApi::UserScout>()->sendPostUserScout(77); }, R"({"target_id":77})",
         R"({"status":-6})", -6},
        {"/user/scout/accept", [this] { make<HomeApi::UserScoutAccept>()->sendPostUserScoutAccept(12); },
         R"({"team_id":12})", R"({"status":-3})", -3},
        {"/user/scout/deny", [this] { make<HomeApi::UserScoutDeny>()->sendPostUserScoutDeny(12); },
         R"({"team_id":12})", R"({"message":"no status"})", 0},
        {"/user/scout/list", [this] { make<HomeApi::UserScoutList>()->sendRequest(nullptr, true, true); }, "{}",
         R"({"status":1,"teams":[]})", 1},
        {"/user/scout/number_of", [this] { make<HomeApi::UserScoutNumberOf>()->sendRequest(nullptr, true, true); },
         "{}", R"({"status":1,"number_of_scout":2})", 1},
        {"/user/summary", [this] { make<HomeApi::UserSummary>()->sendRequestUserSummary({7, 9}); },
         R"({"user_ids":[7,9]})", R"({"status":1,"users":[]})", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        EXPECT_EQ(exchange(c.path, c.answer, c.send), completed(c.status));
        EXPECT_EQ(sentFields(c.path), c.fields);
    }
}

TEST_F(PlayerEndpointsTest, PlayerSearchReadsBothListsUpToTheFirstEmptyElementAndFindsTheScoutedOnes) {
    auto* find = make<HomeApi::UserFind>();
    exchange("/user/find",
             R"({"status":1,"users":[{"user_id":10,"name":"a"},{"user_id":11,"scouted":1},{"scouted":1},)"
             R"({"user_id":13,"scouted":1},{"user_id":14,"scouted":0},{},{"user_id":16,"scouted":1}],)"
             R"("new_users":[{"user_id":20},{"user_id":21}]})",
             [&] { find->sendPostUserFind(1, 1, 1, 1, 1); });

    std::vector<Player*> users = find->getUsers();
    // The third element has no id but is not empty, so it becomes a player with id 0. The {} at
    // position 5 ends the list, and player 16 behind it is not read.
    EXPECT_EQ(playerIds(users), (std::vector<int>{10, 11, 0, 13, 14}));
    ASSERT_FALSE(users.empty());
    EXPECT_EQ(users[0]->getName(), "a");
    // The single reference belongs to the caller, which is why the test releases all three lists
    // below.
    EXPECT_EQ(users[0]->getReferenceCount(), 1u);
    // Position 2 is scouted but names no user; it still counts, and the list ends at the empty one.
    EXPECT_EQ(find->getScoutedUserIdxes(), (std::vector<int>{1, 3}));

    std::vector<Player*> newUsers = find->getNewUsers();
    EXPECT_EQ(playerIds(newUsers), (std::vector<int>{20, 21}));
    std::vector<Player*> again = find->getUsersFromResponse(HomeApi::UserFind::Users);
    EXPECT_NE(again.front(), users.front()) << "every call builds new players";
    // The value 2 is cast in from outside and gives an empty list instead of an error.
    EXPECT_TRUE(find->getUsersFromResponse(static_cast<HomeApi::UserFind::UserTypes>(2)).empty());
    releaseAll(users);
    releaseAll(newUsers);
    releaseAll(again);

    // The same endpoint is used again, which shows that nothing of the first answer is left when
    // the lists are missing.
    exchange("/user/find", R"({"status":1})", [&] { find->sendPostUserFind(1, 1, 1, 1, 1); });
    EXPECT_TRUE(find->getUsers().empty());
    EXPECT_TRUE(find->getNewUsers().empty());
    EXPECT_TRUE(find->getScoutedUserIdxes().empty());
}

TEST_F(PlayerEndpointsTest, SummaryHoldsThePlayersInReverseOrderAndEachAnswerReplacesThem) {
    auto* summary = make<HomeApi::UserSummary>();
    exchange("/user/summary", R"({"status":1,"users":[{"user_id":7,"name":"seven"},{"user_id":9}]})",
             [&] { summary->sendRequestUserSummary({7, 9}); });
    ASSERT_EQ(playerIds(summary->getUsers()), (std::vector<int>{9, 7}));
    Player* kept = summary->getUsers()[1];
    // The extra reference lets the test look at the player after the summary has dropped it: the
    // count goes from 2 to 1 with the next answer.
    kept->retain();
    EXPECT_EQ(kept->getReferenceCount(), 2u);

    // Reading from the last element, the walk stops at the first empty one it meets.
    exchange("/user/summary", R"({"status":1,"users":[{"user_id":3},null,{"user_id":4},{"user_id":5}]})",
             [&] { summary->sendRequestUserSummary({3, 4, 5}); });
    // From the back, 5 and 4 are read, then null ends the walk, so player 3 is left out although
    // it has an id.
    EXPECT_EQ(playerIds(summary->getUsers()), (std::vector<int>{5, 4}));
    EXPECT_EQ(kept->getReferenceCount(), 1u) << "the first answer's players are released";
    EXPECT_EQ(kept->getName(), "seven");
    kept->release();

    // An answer without a user list clears the players too, so earlier ones do not linger after a
    // failure.
    exchange("/user/summary", R"({"status":-1})", [&] { summary->sendRequestUserSummary({3}); });
    EXPECT_TRUE(summary->getUsers().empty());
}

TEST_F(PlayerEndpointsTest, ScoutListAndCountAreReplacedByEveryAnswer) {
    auto* list = make<HomeApi::UserScoutList>();
    exchange("/user/scout/list", R"({"status":1,"teams":[{"team_id":5,"name":"north"},3,{"team_id":6}]})",
             [&] { list->sendRequest(nullptr, true, true); });
    // The number 3 keeps its place as a blank team, so the list has three entries. The player
    // lists, in contrast, stop at an empty element.
    ASSERT_EQ(list->getTeams().size(), 3u);
    EXPECT_EQ(list->getTeams()[0].getTeamId(), 5);
    EXPECT_EQ(list->getTeams()[0].name, "north");
    EXPECT_FALSE(list->getTeams()[1].isBelong()) << "an element that is not an object reads nothing";
    EXPECT_EQ(list->getTeams()[2].getTeamId(), 6);
    exchange("/user/scout/list", R"({"status":1})", [&] { list->sendRequest(nullptr, true, true); });
    EXPECT_TRUE(list->getTeams().empty());

    auto* count = make<HomeApi::UserScoutNumberOf>();
    exchange("/user/scout/number_of", R"({"status":1,"number_of_scout":4})",
             [&] { count->sendRequest(nullptr, true, true); });
    EXPECT_EQ(count->getScoutsNumber(), 4);
    exchange("/user/scout/number_of", R"({"status":1})", [&] { count->sendRequest(nullptr, true, true); });
    // A missing count reads as 0 and does not leave the earlier 4 standing.
    EXPECT_EQ(count->getScoutsNumber(), 0);
}

TEST_F(PlayerEndpointsTest, AcceptingAnOfferLoadsTheGuildOnlyOnSuccess) {
    struct Case {
        std::string answer;
        bool joined;
    };
    // The case that joins comes last, because the guild and the chat queue are shared by all cases
    // and are not reset between them.
    const std::vector<Case> cases = {
        {R"({"status":-5,"team":{"team_id":31,"name":"lake"}})", false},
        {R"({"status":1})", false},
        {R"({"status":1,"team":{"team_id":31,"name":"lake"}})", true},
    };
    // Taken once and borrowed from the player; the checks rely on joining filling this same object
    // in place.
    Team* guild = DataManager::sharedDataManager()->getPlayer()->team.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        auto* accept = make<HomeApi::UserScoutAccept>();
        int status = exchange("/user/scout/accept", c.answer, [&] { accept->sendPostUserScoutAccept(31); })
                         .front()
                         .code;
        // Depends on the status alone: the second case counts as joined here although it brings no
        // team and the guild stays empty.
        EXPECT_EQ(accept->isJoinSuccess(), status == 1);
        EXPECT_EQ(guild->isBelong(), c.joined);
        EXPECT_EQ(guild->name, c.joined ? "lake" : "");
        // Joining moves the chat client to the new guild, where it announces the player.
        const auto& queue = ChatManager::getInstance()->getSendQueue();
        // The queue may hold other commands as well, so it is searched for the announcement and
        // not compared as a whole.
        const bool announced = std::any_of(queue.begin(), queue.end(), [](const std::string& command) {
            return command.find("post_team_activity") != std::string::npos;
        });
        EXPECT_EQ(announced, c.joined);
    }
}

}  // namespace
