/*
 * Sends the client's requests through their own endpoint classes to the sandbox and checks both
 * ends of each exchange. A test lists its requests as steps, and the fixture sends them in order
 * and compares the calls each owner received with the expected ones. Steps of one test share one
 * account and world, so an earlier step often sets up the state a later one needs. Afterwards the
 * tests compare the client's player and map with the sandbox's records. A refusal can arrive as
 * Completed with an error code or as Failed, so the expected lists name both callback and code.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/API/Banners.h"
#include "Classes/API/BattleEntry.h"
#include "Classes/API/BattleMVP.h"
#include "Classes/API/BattleResult.h"
#include "Classes/API/BattlesCount.h"
#include "Classes/API/BattlesJoinableAll.h"
#include "Classes/API/CreatePartyRoom.h"
#include "Classes/API/Dispose.h"
#include "Classes/API/DungeonFind.h"
#include "Classes/API/Dungeons.h"
#include "Classes/API/Evolve.h"
#include "Classes/API/ExpandBox.h"
#include "Classes/API/FriendGacha.h"
#include "Classes/API/GachaDetails.h"
#include "Classes/API/GachaRecommendation.h"
#include "Classes/API/Informations.h"
#include "Classes/API/InquiryTokenReissue.h"
#include "Classes/API/InquiryTokenTransfer.h"
#include "Classes/API/JoinPartyRoom.h"
#include "Classes/API/Login.h"
#include "Classes/API/MissionOpenAllPresents.h"
#include "Classes/API/PowerUp.h"
#include "Classes/API/PresentsOpenAll.h"
#include "Classes/API/RaidAll.h"
#include "Classes/API/RaidRewardReceive.h"
#include "Classes/API/Ranking.h"
#include "Classes/API/RankingAroundUs.h"
#include "Classes/API/ReceivedPresent.h"
#include "Classes/API/SerialCodeReceiveRewards.h"
#include "Classes/API/SettingNotification.h"
#include "Classes/API/SettingNotificationApply.h"
#include "Classes/API/StaminaRecover.h"
#include "Classes/API/TeamAcceptPolicy.h"
#include "Classes/API/TeamApply.h"
#include "Classes/API/TeamApplyUsers.h"
#include "Classes/API/TeamAssignToRequested.h"
#include "Classes/API/TeamAssignToRecommended.h"
#include "Classes/API/TeamCancelApply.h"
#include "Classes/API/TeamCancelScout.h"
#include "Classes/API/TeamCreate.h"
#include "Classes/API/TeamInvest.h"
#include "Classes/API/TeamKick.h"
#include "Classes/API/TeamLeave.h"
#include "Classes/API/TeamMembers.h"
#include "Classes/API/TeamMyApply.h"
#include "Classes/API/TeamRecommend.h"
#include "Classes/API/TeamRecruit.h"
#include "Classes/API/TeamReply.h"
#include "Classes/API/TeamScoutList.h"
#include "Classes/API/TeamSummary.h"
#include "Classes/API/TeamTransfer.h"
#include "Classes/API/TeamUpdate.h"
#include "Classes/API/Thanks.h"
#include "Classes/API/Tutorial.h"
#include "Classes/API/UpdateName.h"
#include "Classes/API/UserBadge.h"
#include "Classes/API/UserCommentUpdate.h"
#include "Classes/API/UserFind.h"
#include "Classes/API/UserRegistProfile.h"
#include "Classes/API/UserScout.h"
#include "Classes/API/UserScoutAccept.h"
#include "Classes/API/UserScoutDeny.h"
#include "Classes/API/UserScoutList.h"
#include "Classes/API/UserScoutNumberOf.h"
#include "Classes/API/UserSummary.h"
#include "Classes/API/UserinfoDeposit.h"
#include "Classes/API/VersionCheck.h"
#include "Classes/Building.h"
#include "Classes/Coupon.h"
#include "Classes/DataManager.h"
#include "Classes/DungeonWorldCollection.h"
#include "Classes/Guild/Team.h"
#include "Classes/KivEnums.h"
#include "Classes/Player.h"
#include "tests/sandbox/SandboxFixture.h"

namespace {

using namespace sandboxtest;

// One request of the client, sent through its own endpoint class, and how the endpoint told its
// owner about the sandbox's answer.
struct Step {
    // Put into the failure trace, so a mismatch inside the loop tells which request it came from.
    const char* name;
    // Called when the step's turn comes, not when the table is built. What it captures by
    // reference is read at that moment, so it can use the results of earlier steps.
    std::function<void()> send;
    // Compared as a whole vector: an extra call, a missing one or another order fails the step.
    std::vector<OwnerCall> expected;
};

class EndpointAnswersTest : public SandboxFixture {
protected:
    // Every test gets its own fixture object, so this runs anew for each: a version check first,
    // then registration and login. The outcome of the version check is not compared here.
    EndpointAnswersTest() {
        auto* versionCheck = make<HomeApi::VersionCheck>();
        exchange([&] { versionCheck->sendRequest(); });
        registerAndLogin("Answers", 0);
    }

    // A mismatch does not stop the loop, because EXPECT_EQ lets the remaining steps run. One
    // failed step can therefore bring down later ones that rely on it, so read the first failure
    // first.
    void run(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            EXPECT_EQ(exchange(step.send), step.expected);
        }
    }

    // Sends a fresh endpoint of that type with a null dictionary and both signing flags.
    template <class Endpoint>
    std::function<void()> plain() {
        // The endpoint is made when the step runs, so using this twice for one type sends two
        // separate objects, and no result carries over from one to the other.
        return [this] { make<Endpoint>()->sendRequest(nullptr, true, true); };
    }

    // Short for the tables of steps.
    const std::vector<OwnerCall>& ok = completedOne;
};

TEST_F(EndpointAnswersTest, AccountAndGachaAnswersAreTakenByTheClient) {
    // Held by reference, so the checks after the steps see the record as the requests left it.
    sandbox::PlayerRecord& record = signedInRecord();
    run({
        {"banners", plain<HomeApi::Banners>(), ok},
        {"informations", plain<HomeApi::Informations>(), ok},
        {"notification setting", plain<HomeApi::SettingNotification>(), ok},
        {"badge", plain<HomeApi::UserBadge>(), ok},
        {"deposit", plain<HomeApi::UserinfoDeposit>(), ok},
        {"tutorial", [this] { make<HomeApi::Tutorial>()->send("home"); }, ok},
        {"name", [this] { make<HomeApi::UpdateName>()->send("Renamed"); }, ok},
        {"comment", [this] { make<HomeApi::UserCommentUpdate>()->sendPostUserCommentUpdate("hello there"); }, ok},
        {"gacha details", plain<HomeApi::GachaDetails>(), ok},
        {"recommended units", plain<HomeApi::GachaRecommendation>(), ok},
        {"friend draw", [this] { make<HomeApi::FriendGacha>()->drawRequest(1); }, ok},
        {"empty name refused", [this] { make<HomeApi::UpdateName>()->send(""); }, {{Callback::Completed, -1}}},
    });
    EXPECT_EQ(record.tutorial, "home");
    // The refused empty name was sent after this one, so the check also shows that the refusal
    // left the name alone.
    EXPECT_EQ(record.name, "Renamed");
    EXPECT_EQ(player()->getComment(), "hello there");
    // Compared with the record instead of a fixed number, so it holds however many units the draw
    // brought, as long as both sides agree.
    EXPECT_EQ(player()->getKivs().size(), record.units.size());

    // The account-transfer token moves the account, and not again within 30 days.
    auto* reissue = make<HomeApi::InquiryTokenReissue>();
    EXPECT_EQ(exchange([&] { reissue->send(); }), ok);
    // A copy, so that both transfers below send the same token whatever the first one does to the
    // record.
    const std::string token = record.inquiryToken;
    ASSERT_FALSE(token.empty());
    auto* transfer = make<HomeApi::InquiryTokenTransfer>();
    EXPECT_EQ(exchange([&] { transfer->send(record.userId, token); }), ok);
    // This refusal comes through Failed, unlike the empty name above, which was Completed with -1.
    EXPECT_EQ(exchange([&] { transfer->send(record.userId, token); }), (std::vector<OwnerCall>{{Callback::Failed, -4}}));
}

TEST_F(EndpointAnswersTest, UnitAnswersChangeTheBoxAndBalancesOnBothSides) {
    sandbox::PlayerRecord& record = signedInRecord();
    auto* powerUp = make<HomeApi::PowerUp>();
    const auto grown = exchange([&] { powerUp->send({0, 5}); });
    // The code may be any of 1 to 3, so the answer is checked field by field instead of against a
    // fixed list. The size has to be asserted before the first element is read.
    ASSERT_EQ(grown.size(), 1u);
    EXPECT_EQ(grown[0].callback, Callback::Completed);
    EXPECT_GE(grown[0].code, 1);
    EXPECT_LE(grown[0].code, 3);
    EXPECT_EQ(player()->getKivs().size(), 6u);

    // Read before the steps, since the sale is judged by the rise in coins and not by a fixed
    // price.
    const int coinBefore = player()->getCoin();
    run({
        {"sale", [this] { make<HomeApi::Dispose>()->send({5}); }, ok},
        {"a unit in a deck is not sold", [this] { make<HomeApi::Dispose>()->send({0}); },
         {{Callback::Completed, 10000}}},
        {"box expansion", plain<HomeApi::ExpandBox>(), ok},
        {"refill while full", plain<HomeApi::StaminaRecover>(), {{Callback::Completed, -3}}},
    });
    EXPECT_GT(player()->getCoin(), coinBefore);
    // One fewer than the six left by the power-up: the sale took a single unit, and the refused
    // sale of the unit in a deck took none.
    EXPECT_EQ(player()->getKivs().size(), 5u);
    EXPECT_EQ(player()->getBoxSize(), record.boxCapacity);

    // Two change stones arrive (as from a present), the unit reaches its highest level and the
    // gold is there; after the next login the unit evolves.
    world.world().addUnit(record, 91);
    // Added straight to the sandbox's record, so the client knows nothing of the stones until it
    // logs in again.
    world.world().addUnit(record, 91);
    const sandbox::MasterCatalog& catalog = world.world().catalog();
    // The experience is worked out from the top level of this very unit, so the test does not
    // depend on the numbers in the catalog.
    record.units[0].xp = sandbox::MasterCatalog::unitXpForLevel(catalog.maxUnitLevel(record.units[0].id));
    record.coin += 40000;
    auto* login = make<HomeApi::Login>();
    // Brings the client's copy in line with the record edited above. The evolution is sent from
    // the client's side, so this login has to come before it.
    ASSERT_EQ(exchange([&] { login->sendRequest(); }), ok);
    auto* evolve = make<HomeApi::Evolve>();
    // The numbers are places in the box counted from 0. Five units were left at 0 to 4, so the two
    // stones stand at 5 and 6.
    EXPECT_EQ(exchange([&] { evolve->send({0, 5, 6}); }), ok);
    EXPECT_EQ(record.units[0].id, 2);  // the second form of the partner's species
    // Five units plus two stones make seven; the evolution uses up both stones and keeps the unit,
    // which leaves five.
    EXPECT_EQ(player()->getKivs().size(), 5u);
}

TEST_F(EndpointAnswersTest, AdventureAnswersCarryStagesBattlesRoomsAndRaids) {
    sandbox::PlayerRecord& record = signedInRecord();
    auto* dungeons = make<HomeApi::Dungeons>();
    auto* entry = make<HomeApi::BattleEntry>();
    // Kept outside the table because its battle id goes into a later step and its result is
    // checked after the run.
    auto* result = make<HomeApi::BattleResult>();
    const int returningUserId = world.world().returningPlayer().userId;
    // The step that joins the room reads roomId from this object when it is sent, by which time
    // the step before it has filled the id in.
    auto* room = make<HomeApi::CreatePartyRoom>();
    auto* joinable = make<HomeApi::BattlesJoinableAll>();
    // The order matters. The battle entry uses stamina, so the refill after it succeeds, where a
    // refill with full stamina is answered with -3. The first result settles the entry, so the
    // second finds none and gets -1. The room has to be created before it can be joined, and the
    // mvp request needs the battle id that the first result brought.
    run({
        {"normal areas", [&] { dungeons->requestNormalArea(1); }, ok},
        {"hard areas", [&] { dungeons->requestHardArea(1); }, ok},
        {"special areas", [&] { dungeons->requestSpecialArea(); }, ok},
        {"stages by id", [this] { make<HomeApi::DungeonFind>()->send({1, 2, 901}); }, ok},
        {"battle entry", [&] { entry->send(3, 0, "", -1); }, ok},
        {"refill after the entry", plain<HomeApi::StaminaRecover>(), ok},
        {"battle result", [&] { result->sendRequest(nullptr, true, true); }, ok},
        {"a second result without an entry", plain<HomeApi::BattleResult>(), {{Callback::Completed, -1}}},
        {"battle count", plain<HomeApi::BattlesCount>(), ok},
        {"joinable battles", [&] { joinable->sendRequest(nullptr, true, true); }, ok},
        {"room created", [&] { room->sendRequest(1); }, ok},
        {"room joined", [&] { make<HomeApi::JoinPartyRoom>()->sendRequest(room->roomId); }, ok},
        {"unknown room", [this] { make<HomeApi::JoinPartyRoom>()->sendRequest(1); }, {{Callback::Completed, -3}}},
        {"raid", plain<HomeApi::RaidAll>(), ok},
        {"raid rewards", plain<HomeApi::RaidRewardReceive>(), ok},
        {"mvp for a player of no battle of ours",
         [&] { make<HomeApi::BattleMVP>()->send(returningUserId, result->getResult().battleId); },
         {{Callback::Completed, -1}}},
    });
    EXPECT_EQ(entry->stage.id, 3);
    // The address of the battle server has to be the one in the sandbox's directory, as the client
    // goes there to fight.
    EXPECT_EQ(entry->stage.battleServer, world.directory().battleHost);
    EXPECT_EQ(result->getResult().stageName, "Stage 3");
    // The entry was never fought on the battle server: it earns nothing.
    EXPECT_EQ(result->getResult().coin, 0);
    EXPECT_TRUE(result->getResult().obtainedKivs.empty());
    EXPECT_TRUE(result->getFellows().empty());
    // The result alone does not clear the stage: without a fight it must not enter the cleared
    // set.
    EXPECT_FALSE(record.clearedStageIds.count(3));
    EXPECT_EQ(player()->getKivs().size(), record.units.size());
    EXPECT_EQ(joinable->getBattles().size(), 3u);  // one led by each seeded guild's leader
    // Room ids start high enough that the id 1 sent by the unknown room step cannot be this room.
    EXPECT_GE(room->roomId, 100000);
}

TEST_F(EndpointAnswersTest, AreaAnswersFillTheClientsAdventureMap) {
    // The answers are not read from the endpoint but from this shared map, which the requests fill
    // as a side effect.
    Dungeon::WorldCollection* map = Dungeon::WorldCollection::getInstance();
    auto* dungeons = make<HomeApi::Dungeons>();

    ASSERT_EQ(exchange([&] { dungeons->requestNormalArea(1); }), ok);
    ASSERT_EQ(map->worlds.size(), 1u);
    // Used only until the next request. A new answer may refill the vector and leave a reference
    // into it dangling, so the later checks index the map again.
    const Dungeon::World& first = map->worlds[0];
    EXPECT_EQ(first.id, 1);
    ASSERT_FALSE(first.areas.empty());
    EXPECT_EQ(first.areas[0].id, 1);
    ASSERT_FALSE(first.areas[0].normalStages.empty());
    EXPECT_EQ(first.areas[0].normalStages[0].id, 1);
    // Asking for normal areas brings normal stages only. The hard request below turns this round.
    EXPECT_TRUE(first.areas[0].hardStages.empty());
    EXPECT_EQ(map->findWorldIdFromAreaId(1), 1);

    ASSERT_EQ(exchange([&] { dungeons->requestHardArea(1); }), ok);
    ASSERT_EQ(map->worlds.size(), 1u);
    // The hard answer replaces the world's stages instead of adding to them: there is still one
    // world, and its normal stages are gone.
    EXPECT_TRUE(map->worlds[0].areas[0].normalStages.empty());
    EXPECT_FALSE(map->worlds[0].areas[0].hardStages.empty());

    ASSERT_EQ(exchange([&] { dungeons->requestSpecialArea(); }), ok);
    ASSERT_EQ(map->specialAreas.size(), 5u);  // three open, one closed, one without an end
    const Dungeon::Area& special = map->specialAreas[0];
    EXPECT_TRUE(special.isSpecial);
    // The first special area is one of the open ones, so it must have time left.
    EXPECT_GT(special.getRestSeconds(), 0);
    EXPECT_FALSE(special.normalRate.label.empty());
    EXPECT_FALSE(special.normalStages.empty());

    // Asks for stages by id instead of by area. Each must then be found in the map under its own
    // id, and stage 1 must also know its area.
    ASSERT_EQ(exchange([this] { make<HomeApi::DungeonFind>()->send({1, 901}); }), ok);
    EXPECT_EQ(map->findStage(1).id, 1);
    EXPECT_EQ(map->findStage(1).areaId, 1);
    EXPECT_EQ(map->findStage(901).id, 901);
}

TEST_F(EndpointAnswersTest, RewardAnswersOpenPresentsCodesAndMissions) {
    sandbox::PlayerRecord& record = signedInRecord();
    auto* openAll = make<HomeApi::PresentsOpenAll>();
    auto* code = make<HomeApi::SerialCodeReceiveRewards>();
    // The step that opens presents names them by their creation time, so it is taken from the
    // record first. front() needs a list that is not empty, so the new account must already hold a
    // present.
    const long welcome = static_cast<long>(record.presents.front().createdAt);
    // The second use of the code goes through a new endpoint, which leaves the rewards of the
    // first use untouched for the check below. It is refused through Failed, while thanking an
    // outsider is Completed with -1.
    run({
        {"open all", [&] { openAll->sendRequestWithCouponCreatedAt({welcome}); }, ok},
        {"received presents", plain<HomeApi::ReceivedPresent>(), ok},
        {"present code", [&] { code->send(record.userId, "SANDBOX-STARTER"); }, ok},
        {"present code twice",
         [this, &record] { make<HomeApi::SerialCodeReceiveRewards>()->send(record.userId, "SANDBOX-STARTER"); },
         {{Callback::Failed, -2}}},
        {"all mission rewards", [this] { make<HomeApi::MissionOpenAllPresents>()->sendRequestWithMissionIds({2}); },
         ok},
        {"thanks to someone outside the guild", [this] { make<HomeApi::Thanks>()->sendPostThanks(1, 1001); },
         {{Callback::Completed, -1}}},
    });
    ASSERT_FALSE(openAll->rewardProperties.empty());
    EXPECT_EQ(openAll->rewardProperties[0].label, "レアストーン");
    EXPECT_EQ(openAll->rewardProperties[0].amount, 10);
    EXPECT_EQ(player()->getCoupons(1).size(), 1u);
    EXPECT_FALSE(code->rewardProperties.empty());
    // Presents, code and mission rewards may all add units or currency. Comparing with the record
    // shows that the client took in every one without spelling out the totals.
    EXPECT_EQ(player()->getKivs().size(), record.units.size());
    EXPECT_EQ(player()->getVirtualCurrency(), record.vc());
}

TEST_F(EndpointAnswersTest, GuildAndPlayerAnswersFollowTheWorldsGuilds) {
    // The steps that read teamId from this record run after the player has founded a guild, so
    // they send the id of the new guild.
    sandbox::PlayerRecord& record = signedInRecord();
    auto* ranking = make<HomeApi::Ranking>();
    auto* members = make<HomeApi::TeamMembers>();
    // The player passes through three states. As a member of guild 1 he may invest but not
    // recruit, which gives -6. After leaving, he applies to guild 2, where code 2 means the
    // application is waiting, so it can be listed and withdrawn. Then he founds his own guild, and
    // as its leader he may scout, recruit and change texts and policy. The last step is refused
    // with -2 because he is still in that guild.
    run({
        {"join an open guild", [this] { make<HomeApi::TeamApply>()->sendPostTeamApply(1); }, ok},
        {"members", [&] { members->sendPostTeamMembers(1); }, ok},
        {"summary", [this] { make<HomeApi::TeamSummary>()->postTeamSummary(1); }, ok},
        {"ranking", [&] { ranking->sendRequest(0, 50); }, ok},
        {"ranking around us", [this] { make<HomeApi::RankingAroundUs>()->sendRequest(); }, ok},
        {"investment", [this] {
             make<HomeApi::TeamInvest>()->sendPostTeamInvest(1, BuildingType::hp, kiv::Element::fire, 10);
         }, ok},
        {"a member may not recruit", [this] { make<HomeApi::TeamRecruit>()->sendPostTeamRecruit(1, 5, 1, 1, 1); },
         {{Callback::Completed, -6}}},
        {"leave", plain<HomeApi::TeamLeave>(), ok},
        {"apply to a guild that approves", [this] { make<HomeApi::TeamApply>()->sendPostTeamApply(2); },
         {{Callback::Completed, 2}}},
        {"my applications", plain<HomeApi::TeamMyApply>(), ok},
        {"withdraw the application", [this] { make<HomeApi::TeamCancelApply>()->sendPostTeamCancelApply(2); }, ok},
        {"scout profile", [this] { make<HomeApi::UserRegistProfile>()->sendRequest(1, 1, 2, 1); }, ok},
        {"player search", [this] { make<HomeApi::UserFind>()->sendPostUserFind(0, 0, 0, 0, 0); }, ok},
        {"summaries", [this] { make<HomeApi::UserSummary>()->sendRequestUserSummary({1001, 1002}); }, ok},
        {"offers", plain<HomeApi::UserScoutList>(), ok},
        {"offer count", plain<HomeApi::UserScoutNumberOf>(), ok},
        {"own guild", [this] { make<HomeApi::TeamCreate>()->sendPostTeamCreate("Mine"); }, ok},
        {"scout a player", [this] { make<HomeApi::UserScout>()->sendPostUserScout(1006); }, ok},
        {"scouted players", plain<HomeApi::TeamScoutList>(), ok},
        {"withdraw the offer", [this] { make<HomeApi::TeamCancelScout>()->sendPostTeamCancelScout(1006); }, ok},
        {"applicants", plain<HomeApi::TeamApplyUsers>(), ok},
        {"recruiting", [&] { make<HomeApi::TeamRecruit>()->sendPostTeamRecruit(record.teamId, 5, 1, 1, 1); }, ok},
        {"texts", [&] {
             // The name stays as it was founded; only the introduction is new, and it is checked
             // below.
             make<HomeApi::TeamUpdate>()->sendPostTeamUpdate(record.userId, record.teamId, "Mine", "Welcome!");
         }, ok},
        {"policy", [&] { make<HomeApi::TeamAcceptPolicy>()->sendPostTeamAcceptPolicy(record.teamId, 1); }, ok},
        {"recommended guilds", [&] { make<HomeApi::TeamRecommend>()->sendPostTeamRecommend(record.userId); }, ok},
        {"assignment while in a guild", plain<HomeApi::TeamAssignToRecommended>(), {{Callback::Completed, -2}}},
    });
    EXPECT_EQ(ranking->rankers.size(), 50u);  // the first fifty of the seeded guilds
    // The answer was taken while the player belonged to guild 1, and the endpoint still holds it
    // after he has left.
    EXPECT_EQ(members->team.name, "Morning Star");
    sandbox::GuildRecord* mine = world.world().findGuild(record.teamId);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->introduction, "Welcome!");
    // Comes from the recruiting step of the leader, which sent 5 right after the guild id.
    EXPECT_EQ(mine->minLevel, 5);
    EXPECT_EQ(mine->acceptPolicy, 1);
    // The client's own player has to follow into the new guild too, not just the sandbox's record.
    EXPECT_EQ(player()->team->getTeamId(), record.teamId);
}

TEST_F(EndpointAnswersTest, ALeaderAdmitsKicksAndHandsOverAndAPlayerTakesOrRefusesOffers) {
    sandbox::PlayerRecord& record = signedInRecord();
    sandbox::World& state = world.world();
    sandbox::PlayerRecord* fen = state.findPlayer(1006);  // a neighbour without a guild
    ASSERT_NE(fen, nullptr);
    // Two guilds offer to take the player; one offer is refused, the other taken.
    state.findGuild(1)->scoutedUserIds.insert(record.userId);
    state.findGuild(2)->scoutedUserIds.insert(record.userId);
    // An offer is recorded on both sides, in the guild's set of scouted players and in the
    // player's list of guilds. Written by hand like this, both have to be set.
    record.scoutingTeamIds = {1, 2};
    // The braces set every field to zero, so the minutes left unset here come out as 00 in the
    // stored time.
    std::tm nightStart{};
    nightStart.tm_hour = 22;
    std::tm nightEnd{};
    nightEnd.tm_hour = 6;
    nightEnd.tm_min = 30;
    // Guild 2's offer is refused first, so accepting it afterwards finds nothing and gives -1.
    // Accepting guild 1 makes the player a plain member, who may not kick. He has to leave before
    // he can join by request, and leave once more before he can found the guild that the second
    // half of the test needs.
    run({
        {"notification switches", [&] {
             make<HomeApi::SettingNotificationApply>()->send(true, false, true, true, true, false, true, nightStart,
                                                            nightEnd);
         }, ok},
        {"refuse an offer", [this] { make<HomeApi::UserScoutDeny>()->sendPostUserScoutDeny(2); }, ok},
        {"accept an offer never made", [this] { make<HomeApi::UserScoutAccept>()->sendPostUserScoutAccept(2); },
         {{Callback::Completed, -1}}},
        {"accept an offer", [this] { make<HomeApi::UserScoutAccept>()->sendPostUserScoutAccept(1); }, ok},
        {"a member may not kick", [this] { make<HomeApi::TeamKick>()->sendPostTeamKick(1002); },
         {{Callback::Completed, -6}}},
        {"leave", plain<HomeApi::TeamLeave>(), ok},
        {"join by request", [this] { make<HomeApi::TeamAssignToRequested>()->sendPostTeamAssignToRequested(1); }, ok},
        {"leave again", plain<HomeApi::TeamLeave>(), ok},
        {"own guild", [this] { make<HomeApi::TeamCreate>()->sendPostTeamCreate("Leaders"); }, ok},
    });
    EXPECT_EQ(record.sleepStart, "22:00");
    // Hours are padded to two digits: hour 6 and minute 30 are stored as 06:30.
    EXPECT_EQ(record.sleepEnd, "06:30");
    // The second switch sent was false, and it is stored as 0 in the same place.
    EXPECT_EQ(record.notificationSwitches[1], 0);
    // Refusing one offer and accepting the other has taken both off the player's list.
    EXPECT_TRUE(record.scoutingTeamIds.empty());

    // Fen applies to the player's guild, which approves applicants.
    sandbox::GuildRecord* mine = state.findGuild(record.teamId);
    mine->acceptPolicy = sandbox::GuildRecord::kLeaderApproves;
    mine->applicantIds.insert(fen->userId);
    // Like an offer, an application stands on both sides, with the guild and with the applicant.
    fen->appliedTeamIds.insert(mine->teamId);
    // The first reply uses up the application, so the same reply again gives -12. Fen is a member
    // by then and can take over the guild. After that the player is no longer its leader, and his
    // kick is refused with -6, the code a plain member got above.
    run({
        {"admit", [&] { make<HomeApi::TeamReply>()->sendPostTeamReply(fen->userId, true); }, ok},
        {"an application already answered", [&] { make<HomeApi::TeamReply>()->sendPostTeamReply(fen->userId, true); },
         {{Callback::Completed, -12}}},
        {"hand over", [&] { make<HomeApi::TeamTransfer>()->sendPostTeamTransfer(fen->userId); }, ok},
        {"no longer the leader", [&] { make<HomeApi::TeamKick>()->sendPostTeamKick(fen->userId); },
         {{Callback::Completed, -6}}},
    });
    // The refused kick has changed nothing: Fen is still in the guild, and now leads it.
    EXPECT_EQ(fen->teamId, record.teamId);
    EXPECT_EQ(mine->leaderUserId, fen->userId);
}

}  // namespace
