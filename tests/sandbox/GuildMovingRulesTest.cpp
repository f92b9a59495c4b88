#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/API/BattlesJoinableAll.h"
#include "Classes/API/Ranking.h"
#include "Classes/API/TeamAcceptPolicy.h"
#include "Classes/API/TeamApply.h"
#include "Classes/API/TeamCancelApply.h"
#include "Classes/API/TeamCreate.h"
#include "Classes/API/TeamFind.h"
#include "Classes/API/TeamRecommend.h"
#include "Classes/API/TeamReply.h"
#include "Classes/API/TeamSearch.h"
#include "Classes/API/UserRegistProfile.h"
#include "Classes/API/UserScoutAccept.h"
#include "Classes/API/VersionCheck.h"
#include "Classes/Guild/Team.h"
#include "engine/base/Dictionary.h"
#include "sandbox/OneLeaderGuilds.h"
#include "tests/sandbox/SandboxFixture.h"

namespace {

using namespace sandboxtest;

constexpr int kMorningStar = 1;  // joins at once, for beginners
constexpr int kIronVow = 2;      // the leader approves, for beginners
constexpr int kLodge = 3;

// The sandbox's guild membership as the client's endpoints reach it: accept policy 1 joins at
// once and 2 waits for the leader; joining moves a member or a lone leader out of the old guild
// (whose last member closes it) and refuses a leader who still has members.
class GuildMovingRulesTest : public SandboxFixture {
protected:
    GuildMovingRulesTest() {
        auto* versionCheck = make<HomeApi::VersionCheck>();
        exchange([&] { versionCheck->sendRequest(); });
        registerAndLogin("Mover", 0);
    }

    int apply(int teamId) { return statusOf([&] { make<HomeApi::TeamApply>()->sendPostTeamApply(teamId); }); }
    int statusOf(const std::function<void()>& send) {
        const std::vector<OwnerCall> calls = exchange(send);
        return calls.empty() ? 0 : calls.back().code;
    }
    sandbox::GuildRecord* guild(int teamId) { return world.world().findGuild(teamId); }
    bool isMemberOf(int teamId, int userId) {
        const sandbox::GuildRecord* found = guild(teamId);
        if (found == nullptr) return false;
        return std::find(found->memberIds.begin(), found->memberIds.end(), userId) != found->memberIds.end();
    }
    // A guild of the player's own, led alone.
    int foundOwnGuild(const std::string& name) {
        auto* create = make<HomeApi::TeamCreate>();
        EXPECT_EQ(exchange([&] { create->sendPostTeamCreate(name); }), completedOne);
        return signedInRecord().teamId;
    }
    // The client signs as that player from now on.
    void signInAs(sandbox::PlayerRecord& player) {
        world.world().issueSession(player);
        kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
        settings->setUserId(player.userId);
        settings->setAccountId(player.accountId);
        settings->setSessionId(player.sessionId);
    }
};

TEST_F(GuildMovingRulesTest, APolicyOneGuildTakesTheApplicantAtOnceAndAPolicyTwoGuildRecordsTheApplication) {
    sandbox::PlayerRecord& me = signedInRecord();
    EXPECT_EQ(apply(kIronVow), 2);
    EXPECT_EQ(me.teamId, 0);
    EXPECT_TRUE(guild(kIronVow)->applicantIds.count(me.userId));
    EXPECT_EQ(apply(kMorningStar), 1);
    EXPECT_EQ(me.teamId, kMorningStar);
    EXPECT_EQ(player()->team->getTeamId(), kMorningStar);
    // Joining ended the other application on both sides.
    EXPECT_TRUE(me.appliedTeamIds.empty());
    EXPECT_FALSE(guild(kIronVow)->applicantIds.count(me.userId));
    EXPECT_EQ(apply(kMorningStar), -2);  // already its member
    EXPECT_EQ(apply(404), -3);
    guild(kIronVow)->memberIds.resize(sandbox::GuildRecord::kMaxMembers, 1001);
    EXPECT_EQ(apply(kIronVow), -4);
}

TEST_F(GuildMovingRulesTest, AMemberMovesOutOfTheOldGuildOnJoiningAndStaysWhileOnlyApplying) {
    sandbox::PlayerRecord& me = signedInRecord();
    ASSERT_EQ(apply(kMorningStar), 1);
    const std::size_t morningStarMembers = guild(kMorningStar)->memberIds.size();
    EXPECT_EQ(apply(kIronVow), 2);
    EXPECT_EQ(me.teamId, kMorningStar);
    // The withdrawal of an application, then one that does not stand.
    EXPECT_EQ(statusOf([&] { make<HomeApi::TeamCancelApply>()->sendPostTeamCancelApply(kIronVow); }), 1);
    EXPECT_EQ(statusOf([&] { make<HomeApi::TeamCancelApply>()->sendPostTeamCancelApply(kIronVow); }), -1);
    EXPECT_EQ(apply(kIronVow), 2);

    // Iron Vow's leader accepts: the member leaves Morning Star.
    sandbox::PlayerRecord& mover = me;
    signInAs(*world.world().findPlayer(guild(kIronVow)->leaderUserId));
    EXPECT_EQ(statusOf([&] { make<HomeApi::TeamReply>()->sendPostTeamReply(mover.userId, 1); }), 1);
    EXPECT_EQ(mover.teamId, kIronVow);
    EXPECT_TRUE(isMemberOf(kIronVow, mover.userId));
    EXPECT_FALSE(isMemberOf(kMorningStar, mover.userId));
    EXPECT_EQ(guild(kMorningStar)->memberIds.size(), morningStarMembers - 1);
}

TEST_F(GuildMovingRulesTest, ALeaderWithMembersCannotMoveAndALoneLeadersGuildClosesWhenTheLeaderMoves) {
    sandbox::PlayerRecord& me = signedInRecord();
    const int mine = foundOwnGuild("Lonely");
    // An application and an offer that name the lone guild end with it.
    sandbox::PlayerRecord* fen = world.world().findPlayer(1006);
    ASSERT_NE(fen, nullptr);
    guild(mine)->applicantIds.insert(fen->userId);
    fen->appliedTeamIds.insert(mine);
    fen->scoutingTeamIds.insert(mine);
    EXPECT_EQ(apply(kIronVow), 2);
    EXPECT_NE(guild(mine), nullptr);  // applying keeps it
    EXPECT_EQ(apply(kMorningStar), 1);
    EXPECT_EQ(guild(mine), nullptr);
    EXPECT_FALSE(fen->appliedTeamIds.count(mine));
    EXPECT_FALSE(fen->scoutingTeamIds.count(mine));
    EXPECT_EQ(statusOf([&] { make<HomeApi::TeamSearch>()->sendPostTeamSearch(mine); }), -3);

    // Morning Star's leader has members: refused everywhere, applications included.
    sandbox::PlayerRecord& leader = *world.world().findPlayer(guild(kMorningStar)->leaderUserId);
    signInAs(leader);
    EXPECT_EQ(apply(kIronVow), -2);
    EXPECT_EQ(apply(kLodge), -2);
    EXPECT_EQ(leader.teamId, kMorningStar);
    EXPECT_TRUE(leader.appliedTeamIds.empty());
    // A member who became a leader after applying waits: the accept is refused, the
    // application kept.
    guild(kIronVow)->applicantIds.insert(leader.userId);
    leader.appliedTeamIds.insert(kIronVow);
    signInAs(*world.world().findPlayer(guild(kIronVow)->leaderUserId));
    EXPECT_EQ(statusOf([&] { make<HomeApi::TeamReply>()->sendPostTeamReply(leader.userId, 1); }), -2);
    EXPECT_TRUE(guild(kIronVow)->applicantIds.count(leader.userId));
    EXPECT_EQ(leader.teamId, kMorningStar);
    EXPECT_EQ(me.teamId, kMorningStar);
}

TEST_F(GuildMovingRulesTest, CreationReadsZeroAsOneAndThePolicyTakesOnlyOneOrTwo) {
    const int mine = foundOwnGuild("Policy");
    EXPECT_EQ(guild(mine)->acceptPolicy, 1);
    EXPECT_EQ(player()->team->getAcceptPolicy(), 1);
    struct Case {
        int policy;
        int status;
        int kept;
    };
    for (const Case& c : std::vector<Case>{{2, 1, 2}, {0, -1, 2}, {3, -1, 2}, {-1, -1, 2}, {1, 1, 1}}) {
        EXPECT_EQ(statusOf([&] { make<HomeApi::TeamAcceptPolicy>()->sendPostTeamAcceptPolicy(mine, c.policy); }),
                  c.status)
            << c.policy;
        EXPECT_EQ(guild(mine)->acceptPolicy, c.kept) << c.policy;
    }
}

TEST_F(GuildMovingRulesTest, TheSeededGuildsAreMarkedAndTheCrowdRanksTheLodgeSixtiethWithoutBattles) {
    EXPECT_EQ(guild(kMorningStar)->acceptPolicy, 1);
    EXPECT_EQ(guild(kIronVow)->acceptPolicy, 2);
    // A beginner's search finds the two marked guilds only.
    auto* find = make<HomeApi::TeamFind>();
    ASSERT_EQ(exchange([&] { find->sendPostTeamFind(1, 1, true, 0, 0, 0, 0); }), completedOne);
    std::vector<std::unique_ptr<Team>> found;
    for (Team* team : find->getTeams()) found.emplace_back(team);
    ASSERT_EQ(found.size(), 2u);
    std::vector<int> ids = {found[0]->getTeamId(), found[1]->getTeamId()};
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{kMorningStar, kIronVow}));

    auto* ranking = make<HomeApi::Ranking>();
    ASSERT_EQ(exchange([&] { ranking->sendRequest(51, 70); }), completedOne);
    ASSERT_GE(ranking->rankers.size(), 10u);
    EXPECT_EQ(ranking->rankers[9]->getTeamId(), kLodge);  // 51 + 9: the 60th
    EXPECT_EQ(ranking->rankers[8]->getTeamId(), kIronVow);
    EXPECT_EQ(sandbox::OneLeaderGuilds::scoreOf(6), sandbox::OneLeaderGuilds::scoreOf(7));
    EXPECT_EQ(world.world().guilds().size(), 3u + sandbox::OneLeaderGuilds::kCount);

    // Only the three seeded leaders fight battles others may join; the crowd's leaders take no
    // scout offers.
    auto* joinable = make<HomeApi::BattlesJoinableAll>();
    ASSERT_EQ(exchange([&] { joinable->sendRequest(nullptr, true, true); }), completedOne);
    EXPECT_EQ(joinable->getBattles().size(), 3u);
    for (sandbox::GuildRecord* crowd : world.world().guilds()) {
        if (crowd->teamId <= kLodge) continue;
        EXPECT_EQ(crowd->memberIds.size(), 1u);
        EXPECT_FALSE(world.world().findPlayer(crowd->leaderUserId)->wantsScout);
        EXPECT_LE(crowd->name.size(), 8u);
    }
}

TEST_F(GuildMovingRulesTest, TheFoundGuildsFollowTheOrderAsked) {
    struct Case {
        int order;
        int first;
    };
    // Iron Vow has two members, Morning Star three; Iron Vow is the newer.
    guild(kIronVow)->createdAt = 10;
    for (const Case& c : std::vector<Case>{{1, kIronVow}, {2, kMorningStar}, {5, kMorningStar}, {6, kIronVow}}) {
        auto* find = make<HomeApi::TeamFind>();
        ASSERT_EQ(exchange([&] { find->sendPostTeamFind(1, c.order, true, 0, 0, 0, 0); }), completedOne);
        std::vector<std::unique_ptr<Team>> found;
        for (Team* team : find->getTeams()) found.emplace_back(team);
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(found.front()->getTeamId(), c.first) << c.order;
    }
}

TEST_F(GuildMovingRulesTest, AnAcceptedOfferMovesAMemberAsJoiningDoesAndWaitsForALeaderWithMembers) {
    sandbox::PlayerRecord& me = signedInRecord();
    const auto offer = [&](sandbox::PlayerRecord& player, int teamId) {
        guild(teamId)->scoutedUserIds.insert(player.userId);
        player.scoutingTeamIds.insert(teamId);
    };
    const auto accept = [&](int teamId) {
        return statusOf([&] { make<HomeApi::UserScoutAccept>()->sendPostUserScoutAccept(teamId); });
    };
    EXPECT_EQ(apply(kMorningStar), 1);
    // A member holding an offer moves, leaving the old guild.
    offer(me, kLodge);
    EXPECT_EQ(accept(kLodge), 1);
    EXPECT_EQ(me.teamId, kLodge);
    EXPECT_FALSE(isMemberOf(kMorningStar, me.userId));
    EXPECT_FALSE(guild(kLodge)->scoutedUserIds.count(me.userId));
    // Accepting again, or an offer never made, is refused.
    EXPECT_EQ(accept(kLodge), -1);
    EXPECT_EQ(accept(kIronVow), -1);

    // A leader with members keeps the guild and the offer.
    sandbox::PlayerRecord& leader = *world.world().findPlayer(guild(kIronVow)->leaderUserId);
    offer(leader, kLodge);
    signInAs(leader);
    EXPECT_EQ(accept(kLodge), -1);
    EXPECT_EQ(leader.teamId, kIronVow);
    EXPECT_TRUE(leader.scoutingTeamIds.count(kLodge));
}

TEST_F(GuildMovingRulesTest, TheScoutProfileAnswerEchoesWhatItStored) {
    auto* profile = make<HomeApi::UserRegistProfile>();
    ASSERT_EQ(statusOf([&] { profile->sendRequest(3, 1, 4, 2); }), 1);
    ASSERT_NE(profile->responseDictionary, nullptr);
    const struct {
        const char* key;
        int value;
    } echoed[] = {{"team_scale", 3}, {"atmosphere1", 1}, {"atmosphere2", 4}, {"play_time", 2}};
    for (const auto& field : echoed) EXPECT_EQ(profile->responseDictionary->intValue(field.key), field.value) << field.key;
    EXPECT_TRUE(signedInRecord().wantsScout);
    EXPECT_EQ(signedInRecord().atmosphere2, 4);
}

}  // namespace
