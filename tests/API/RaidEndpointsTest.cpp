/*
 * Checks how the raid overview and the raid reward endpoint turn an answer into typed data, and
 * how received rewards change the player. One JSON template supplies the raid part for both; its
 * status is filled in per test, and the reward tests append a "received" object. The receive
 * endpoint is checked with the same raid helpers as the overview, since it fills the same data.
 * Its fixture first loads master data, layouts and a player with known balances and units, because
 * a successful answer changes that shared player.
 */
#include <map>
#include <string>
#include <vector>

#include "Classes/API/RaidAll.h"
#include "Classes/API/RaidRewardReceive.h"
#include "Classes/DataManager.h"
#include "Classes/Kiv.h"
#include "Classes/Player.h"
#include "Classes/UnitMenu/MonsterSelectorCellCache.h"
#include "Classes/UnitMenu/MonsterSelectorCellLoader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/platform/FileUtils.h"
#include "tests/API/BattleApiFixture.h"
#include "tests/MasterDataLoading.h"
#include "tests/PackagedResources.h"

namespace {

using namespace battleapi;

// A plain copy of the four compared fields, so that expected rewards can be written as brace
// lists.
struct RewardRow {
    int clearCount, type, value, state;
};

// Keeps the grouping and the order within it, so a comparison fails when a reward lands in the
// wrong group as well as when its values are wrong.
std::vector<std::vector<RewardRow>> rowsOf(const std::vector<HomeApi::RaidAll::RewardGroup>& groups) {
    std::vector<std::vector<RewardRow>> rows;
    for (const HomeApi::RaidAll::RewardGroup& group : groups) {
        rows.emplace_back();
        for (const kiv::RaidReward& r : group) rows.back().push_back({r.clearCount, r.type, r.value, r.state});
    }
    return rows;
}

// Comparing the nested vectors needs this operator, and it has to be in the same namespace as
// RewardRow to be found from inside the standard library.
bool operator==(const RewardRow& a, const RewardRow& b) {
    return a.clearCount == b.clearCount && a.type == b.type && a.value == b.value && a.state == b.state;
}

// Lets gtest print the rows as [clearCount,type,value,state] when a comparison fails.
std::ostream& operator<<(std::ostream& out, const RewardRow& r) {
    return out << "[" << r.clearCount << "," << r.type << "," << r.value << "," << r.state << "]";
}

// The first battle is complete, the second has values of the wrong type, and the third has almost
// no fields. The rewards likewise mix full, short and unusable entries, and raid 2 appears twice
// among the personal ones. Several tests depend on these oddities.
constexpr const char* kRaidAnswer = R"({
  "status": %STATUS%,
  "event": {"name": "炎竜討伐", "start_at": 1704000000, "end_at": 1704600000, "receive_end_at": 1704700000},
  "raids": [{"id": 1, "name": "炎竜", "boss": 900}, {"id": 2, "name": "氷竜", "boss": 901}],
  "battles": [
    {"raid_id": 1, "battle_id": "rb-1", "finder_name": "発見者", "finder_icon_id": 12, "finder_id": 77,
     "expire_at": 1704100000, "room_id": 4242, "room_server": "ws://room-1:8100", "remain": 0.25,
     "user_ids": [1, 2, 3, 4, 5, 6]},
    {"raid_id": 2, "battle_id": "rb-2", "finder_icon_id": 12.5, "room_id": "4242", "room_server": 5,
     "remain": 0, "user_ids": [7, "x", 8]},
    {"raid_id": 2, "remain": 1e-1}
  ],
  "personal_rewards": [
    {"raid_id": 1, "clear_count": 3, "rewards": [[1, 0, 100, 2], [3, 4, 555, 0], [1, 1, 50, 0]]},
    {"raid_id": 2, "clear_count": 1, "rewards": [[2, 0, 1, 0]]},
    {"raid_id": 2, "clear_count": 6, "rewards": [[4, 0, 9, 0], "not a reward", [4, 3]]}
  ],
  "guild_rewards": [[5, 0, 1000, 0], [10, 2, 5, 0], [5, 1, 300, 2]],
  "guild_clear_count": 12
})";

std::string raidAnswer(int status) {
    std::string body = kRaidAnswer;
    // The placeholder is 8 characters long, percent signs included. It stands unquoted in the
    // template, so the status becomes a JSON number.
    body.replace(body.find("%STATUS%"), 8, std::to_string(status));
    return body;
}

class RaidEndpointsTest : public BattleApiTest {
protected:
    static void expectEmpty(const HomeApi::RaidAll* raid) {
        EXPECT_EQ(raid->getEvent().name, "");
        EXPECT_EQ(raid->getEvent().startAt, 0);
        EXPECT_EQ(raid->getEvent().receiveEndAt, 0);
        EXPECT_TRUE(raid->getRaids().empty());
        EXPECT_TRUE(raid->getRaidBattles().empty());
        EXPECT_TRUE(raid->getPersonalRewards().empty());
        EXPECT_TRUE(raid->getGuildRewards().empty());
        EXPECT_TRUE(raid->getClearCount().empty());
        EXPECT_EQ(raid->getGuildClearCount(), 0);
    }

    // Also used before a refused answer, so that a later expectEmpty proves the data was cleared
    // and not merely never filled.
    static void expectFullRaid(const HomeApi::RaidAll* raid) {
        EXPECT_EQ(raid->getEvent().name, "炎竜討伐");
        EXPECT_EQ(raid->getEvent().startAt, 1704000000);
        EXPECT_EQ(raid->getEvent().endAt, 1704600000);
        EXPECT_EQ(raid->getEvent().receiveEndAt, 1704700000);
        ASSERT_EQ(raid->getRaids().size(), 2u);
        EXPECT_EQ(raid->getRaids()[1].id, 2);
        EXPECT_EQ(raid->getRaids()[1].name, "氷竜");
        EXPECT_EQ(raid->getRaids()[1].boss, 901);
        EXPECT_EQ(raid->getGuildClearCount(), 12);
        EXPECT_EQ(raid->getRaidBattles().size(), 3u);
    }
};

TEST_F(RaidEndpointsTest, RaidBattlesReadTheirRoomRemainAndParticipants) {
    answer("/raid/all", raidAnswer(1));
    auto* raid = make<HomeApi::RaidAll>();

    EXPECT_EQ(exchange([&] { raid->sendRequest(nullptr, true, true); }), std::vector<Call>{completed(1)});

    // The endpoint adds no fields of its own to the request.
    EXPECT_TRUE(endpointKeys(lastRequest("/raid/all")).empty());
    expectFullRaid(raid);
    const std::vector<kiv::RaidBattle>& battles = raid->getRaidBattles();
    ASSERT_EQ(battles.size(), 3u);
    const kiv::RaidBattle& found = battles[0];
    EXPECT_EQ(found.raidId, 1);
    EXPECT_EQ(found.battleId, "rb-1");
    EXPECT_EQ(found.finderName, "発見者");
    EXPECT_EQ(found.finderIconId, 12);
    EXPECT_EQ(found.finderId, 77);
    EXPECT_EQ(found.expireAt, 1704100000);
    EXPECT_EQ(found.roomId, 4242);
    EXPECT_EQ(found.roomServer, "ws://room-1:8100");
    EXPECT_DOUBLE_EQ(found.remain, 0.25);
    // The count covers all six listed users, while the array has room for just the first four.
    EXPECT_EQ(found.participantCount, 6);
    EXPECT_EQ(found.participantIds, (std::array<int, 4>{1, 2, 3, 4}));

    const kiv::RaidBattle& mistyped = battles[1];
    // 12.5 is no integer, "4242" is a string and the server is a number, so all three fields keep
    // their defaults instead of being converted.
    EXPECT_EQ(mistyped.finderIconId, 0);
    EXPECT_EQ(mistyped.roomId, 0);
    EXPECT_EQ(mistyped.roomServer, "");
    EXPECT_DOUBLE_EQ(mistyped.remain, 1.0);  // a whole number leaves the default
    EXPECT_EQ(mistyped.participantCount, 3);
    // The "x" keeps its place as 0 and is included in the count of three; the fourth slot was not
    // filled.
    EXPECT_EQ(mistyped.participantIds, (std::array<int, 4>{7, 0, 8, 0}));

    // Written as 1e-1, which JSON readers take as a real number, so it is accepted where the plain
    // 0 above was not.
    EXPECT_DOUBLE_EQ(battles[2].remain, 0.1);
    EXPECT_EQ(battles[2].participantCount, 0);
}

TEST_F(RaidEndpointsTest, RewardsAreGroupedByClearCountInTheOrderTheyFirstAppear) {
    // Status 2 is used on purpose: it counts as a success just like 1 and fills the data.
    answer("/raid/all", raidAnswer(2));
    auto* raid = make<HomeApi::RaidAll>();

    EXPECT_EQ(exchange([&] { raid->sendRequest(nullptr, true, true); }), std::vector<Call>{completed(2)});

    using Groups = std::vector<std::vector<RewardRow>>;
    // The clear counts arrive as 5, 10, 5, so the third reward joins the first group and no new
    // one is opened. Raid 1 works the same way with 1, 3, 1.
    EXPECT_EQ(rowsOf(raid->getGuildRewards()),
              (Groups{{{5, 0, 1000, 0}, {5, 1, 300, 2}}, {{10, 2, 5, 0}}}));
    const auto& personal = raid->getPersonalRewards();
    ASSERT_EQ(personal.size(), 2u);
    EXPECT_EQ(rowsOf(personal.at(1)), (Groups{{{1, 0, 100, 2}, {1, 1, 50, 0}}, {{3, 4, 555, 0}}}));
    // A later entry of the same raid replaces its groups and its clear count.
    EXPECT_EQ(rowsOf(personal.at(2)), (Groups{{{4, 0, 9, 0}, {4, 3, 0, 0}}}));
    EXPECT_EQ(raid->getClearCount(), (std::map<int, int>{{1, 3}, {2, 6}}));
}

TEST_F(RaidEndpointsTest, AnAnswerThatIsNotASuccessEmptiesEverything) {
    auto* raid = make<HomeApi::RaidAll>();
    answer("/raid/all", raidAnswer(1));
    exchange([&] { raid->sendRequest(nullptr, true, true); });
    expectFullRaid(raid);

    // The three refusals are a negative status, an answer without a status and a body that is not
    // JSON. Each has to end in a completed call, not in a failure callback.
    for (const std::string& refusal : {raidAnswer(-3), std::string("{}"), std::string("not json")}) {
        SCOPED_TRACE(refusal.substr(0, 16));
        answer("/raid/all", raidAnswer(1));
        // Filled again on every round; otherwise the second and third refusal would find the data
        // already empty and prove nothing.
        exchange([&] { raid->sendRequest(nullptr, true, true); });
        answer("/raid/all", refusal);

        std::vector<Call> calls = exchange([&] { raid->sendRequest(nullptr, true, true); });

        EXPECT_EQ(calls, std::vector<Call>{completed(raid->getStatusCode())});
        expectEmpty(raid);
    }
}

class RaidRewardReceiveTest : public RaidEndpointsTest {
protected:
    RaidRewardReceiveTest() {
        // Holds the ids of the starting units and also 31, which the player does not own at first
        // but receives in an answer.
        kivtest::loadMasterData(R"({"kivs":{"a":{"id":11},"b":{"id":12},"c":{"id":13},"d":{"id":14},"e":{"id":15},
                                            "f":{"id":31}}})");
        kivtest::copyPackagedLayouts(harness.resourcePath());
        engine::FileUtils::getInstance()->setSearchPaths({"ccb"});
        engine::LoaderLibrary::getShared()->registerLoader("MonsterSelectorCell", MonsterSelectorCellLoader::loader());
        Player* player = DataManager::getInstance()->getPlayer();
        // Four different starting balances, so an amount added to the wrong one shows up in the
        // checks.
        player->setVirtualCurrency(100);
        player->setFriendPoint(10);
        player->setMaterial(20);
        player->setCoin(1000);
        // The unit with id 15 sits at position 4 and is the only one with experience. The tests
        // below rely on both.
        player->setKivs(ownUnits({{11, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 40}}));
        receive = new HomeApi::RaidRewardReceive(&owner);
    }
    ~RaidRewardReceiveTest() override {
        // The endpoint was created with new in the constructor, so its one reference is dropped
        // here, before the master data is cleared.
        receive->release();
        kivtest::clearMasterData();
    }

    // One reference each, for the player to take.
    static std::vector<kiv::Kiv*> ownUnits(const std::vector<std::pair<int, int>>& idsAndExp) {
        std::vector<kiv::Kiv*> units;
        for (const auto& [id, exp] : idsAndExp) {
            kiv::Kiv* unit = kiv::Kiv::createWithExp(id, exp, 1, 0, 1);
            unit->retain();
            units.push_back(unit);
        }
        return units;
    }

    static std::vector<int> boxIds() {
        std::vector<int> ids;
        for (const kiv::Kiv* unit : DataManager::getInstance()->getPlayer()->getKivs()) ids.push_back(unit->getId());
        return ids;
    }

    std::string rewardAnswer(int status, const std::string& received) {
        std::string body = raidAnswer(status);
        // Cuts the raid answer at its last closing brace, adds the "received" member and closes
        // the object again, so both parts lie side by side in one answer.
        return body.substr(0, body.rfind('}')) + R"(,"received":)" + received + "}";
    }

    HomeApi::RaidRewardReceive* receive = nullptr;
};

TEST_F(RaidRewardReceiveTest, ReceivedAmountsGrowTheBalancesAndTheNewBoxReplacesTheUnits) {
    // Marks unit 15 as new. The answer lists the same unit, with the same 40 experience, at
    // position 1.
    DataManager::getInstance()->setNewKivIndex(4, true);
    answer("/raid/rewards/receive",
           rewardAnswer(1, R"({"coin":50,"friend_point":5,"vc":5,"guild_material":7,
             "kivs":[{"id":11,"xp":0,"skill_lv":1,"action_xp":0,"character_id":1},
                     {"id":15,"xp":40,"skill_lv":1,"action_xp":0,"character_id":1},
                     {"id":31,"xp":0,"skill_lv":1,"action_xp":0,"character_id":2},
                     "not a unit"],
             "got":[2,0,9,-1,"1"]})"));

    std::vector<Call> calls = exchange([&] { receive->sendRequest(nullptr, true, true); });

    EXPECT_TRUE(endpointKeys(lastRequest("/raid/rewards/receive")).empty());
    EXPECT_EQ(calls, std::vector<Call>{completed(1)});
    expectFullRaid(receive);
    EXPECT_EQ(receive->getGold(), 50);
    EXPECT_EQ(receive->getFriendPoint(), 5);
    EXPECT_EQ(receive->getVirtualCurrency(), 5);
    EXPECT_EQ(receive->getGuildMaterial(), 7);
    // The entries of "got" are positions in the new box: 2 is unit 31 and 0 is unit 11, in that
    // order. 9 and -1 lie outside the box and "1" is a string, so these three are dropped.
    EXPECT_EQ(receive->getUnitIds(), (std::vector<int>{31, 11}));

    Player* player = DataManager::getInstance()->getPlayer();
    // The amounts are added to the starting balances, as in 100 + 5 here, and do not replace them.
    EXPECT_EQ(player->getVirtualCurrency(), 105);
    EXPECT_EQ(player->getFriendPoint(), 15);
    EXPECT_EQ(player->getMaterial(), 27);
    EXPECT_EQ(player->getCoin(), 1050);
    // The element that is not a unit still takes up a place, with id 0, so the positions of the
    // others are unaffected by it.
    EXPECT_EQ(boxIds(), (std::vector<int>{11, 15, 31, 0}));
    // The unit marked new at position 4 moved down with the shorter box.
    EXPECT_TRUE(DataManager::getInstance()->isNewKivIndex(1));
    EXPECT_FALSE(DataManager::getInstance()->isNewKivIndex(4));
    // The selector cells are bound to the new box.
    for (kiv::Kiv* unit : player->getKivs()) {
        // A unit without a cell would mean that the cache still belongs to the replaced box.
        EXPECT_NE(MonsterSelectorCellCache::getInstance()->getCell(unit), nullptr);
        // Only the player holds the new units.
        EXPECT_EQ(unit->getReferenceCount(), 1u);
    }
}

TEST_F(RaidRewardReceiveTest, AnswerWithoutABoxKeepsTheUnitsAndNamesReceivedOnesFromThem) {
    answer("/raid/rewards/receive", rewardAnswer(2, R"({"vc":3,"got":[4]})"));

    EXPECT_EQ(exchange([&] { receive->sendRequest(nullptr, true, true); }), std::vector<Call>{completed(2)});

    EXPECT_EQ(boxIds(), (std::vector<int>{11, 12, 13, 14, 15}));
    // Without a "kivs" list, position 4 refers to the box the player already has, where it is unit
    // 15.
    EXPECT_EQ(receive->getUnitIds(), std::vector<int>{15});
    EXPECT_EQ(DataManager::getInstance()->getPlayer()->getVirtualCurrency(), 103);
    // The answer names no coins, so the balance stays at its starting value.
    EXPECT_EQ(DataManager::getInstance()->getPlayer()->getCoin(), 1000);
}

TEST_F(RaidRewardReceiveTest, AnAnswerThatIsNotASuccessClearsTheAmountsAndTouchesNothing) {
    // An empty "kivs" list is different from a missing one: it empties the box. This first success
    // also raises the balances to 105 and 1050.
    answer("/raid/rewards/receive", rewardAnswer(1, R"({"coin":50,"vc":5,"kivs":[],"got":[]})"));
    exchange([&] { receive->sendRequest(nullptr, true, true); });
    ASSERT_EQ(receive->getGold(), 50);
    ASSERT_TRUE(boxIds().empty());

    // Carries amounts, a unit and a position that would all be visible if a refused answer were
    // applied.
    answer("/raid/rewards/receive", rewardAnswer(-2, R"({"coin":70,"vc":9,"kivs":[{"id":1}],"got":[0]})"));
    EXPECT_EQ(exchange([&] { receive->sendRequest(nullptr, true, true); }), std::vector<Call>{completed(-2)});

    EXPECT_EQ(receive->getGold(), 0);
    EXPECT_EQ(receive->getVirtualCurrency(), 0);
    EXPECT_TRUE(receive->getUnitIds().empty());
    expectEmpty(receive);
    EXPECT_TRUE(boxIds().empty());
    // Still the sums from the first answer: neither the 9 nor the 70 of the refused one was added.
    EXPECT_EQ(DataManager::getInstance()->getPlayer()->getVirtualCurrency(), 105);
    EXPECT_EQ(DataManager::getInstance()->getPlayer()->getCoin(), 1050);
}

}  // namespace
