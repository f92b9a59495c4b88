/*
 * Feeds battle result answers to the endpoint and checks what it parses, what it writes to the
 * shared player and what it leaves alone. The fixture first gives the player known values, since
 * the result compares the state before the battle with the answer. Each test then calls fetch,
 * which sends and waits for completion, and reads the result object, the player or both. The
 * player belongs to the DataManager singleton, so the values set in the constructor are the
 * baseline for the expected numbers.
 */
#include <map>
#include <string>
#include <vector>

#include "Classes/API/BattleResult.h"
#include "Classes/DataManager.h"
#include "Classes/Player.h"
#include "engine/platform/Clock.h"
#include "tests/API/BattleApiFixture.h"

namespace {

using namespace battleapi;

// Notes what the result holds at the moment the owner hears of it.
class ResultOwner : public RecordingOwner {
public:
    // Takes the sizes before the base class records the call, since fetch stops waiting on that
    // record. The cast holds because this owner is given to a BattleResult and nothing else.
    void requestCompleted(HomeApiAccessor* accessor, int status) override {
        auto* result = static_cast<HomeApi::BattleResult*>(accessor);
        unitsAtCompletion = result->getResult().obtainedKivs.size();
        fellowsAtCompletion = result->getFellows().size();
        RecordingOwner::requestCompleted(accessor, status);
    }

    std::size_t unitsAtCompletion = 0;
    std::size_t fellowsAtCompletion = 0;
};

class BattleResultTest : public BattleApiTest {
protected:
    // These are the values from before the battle. Several differ on purpose from the full answer,
    // such as level 10 against 12 and stamina 20 against 3, so a test can tell which side a number
    // came from.
    BattleResultTest() {
        Player* player = DataManager::getInstance()->getPlayer();
        player->setLv(10);
        player->setDeckCapacity(30);
        player->setStaminaMax(50);
        player->setXp(1234);
        player->setStaminaLastUpdatedValue(20);
        player->setStaminaLastUpdatedAt(static_cast<int>(engine::clock::nowUnixSeconds()));
        result = new HomeApi::BattleResult(&resultOwner);
    }
    // The owner is a member, so it still exists while the result is released here.
    ~BattleResultTest() override { result->release(); }

    // Old calls are cleared first, or the wait would end at once on the completion of an earlier
    // fetch. Only a completion ends the wait; a failure callback lets the ten seconds run out and
    // fails the test. Returns the calls of this fetch alone.
    std::vector<Call> fetch(const std::string& body) {
        answer("/battle/result", body);
        resultOwner.calls.clear();
        result->sendRequest(nullptr, true, true);
        EXPECT_TRUE(engine::testing::pumpUntil(
            [&] {
                return !resultOwner.calls.empty() && resultOwner.calls.back().callback == Callback::Completed;
            },
            10));
        lastRequest("/battle/result");
        return resultOwner.calls;
    }

    ResultOwner resultOwner;
    HomeApi::BattleResult* result = nullptr;
};

// Mixes whole entries with ones that must be dropped. Unit 202 lacks three of its numbers, fellow
// 22 has no deck and so no leader, and fellow 23 has false where scouted needs a number. Fellow 24
// is the borderline case that stays: its leader has just an id and a level. Level 13 is a text
// instead of an object.
constexpr const char* kFullAnswer = R"({
  "status": 1,
  "battle_id": "bt-77",
  "area": {"name": "東の森", "is_special": true},
  "stage": {"name": "森の入口", "is_hard": true},
  "user": {"name": "勇者", "lv": 12, "xp": 9999, "coin": 500, "deck_capacity": 32, "stamina_max": 52,
           "last_stamina": 3, "stamina_last_updated_at": 1704067200, "current_deck": 2},
  "worlds": {"1": {"normal": true, "hard": false}, "2": {"normal": true, "hard": true}},
  "level_master": {
    "9": {"xp": 800, "deck_capacity": 1, "stamina_max": 1, "vc": 1},
    "11": {"xp": 1500.5, "deck_capacity": 1, "stamina_max": 2, "vc": 1},
    "12": {"xp": 2100, "deck_capacity": 1},
    "13": "not a row"
  },
  "new_event_stage_exist": true,
  "before_level": 10, "after_level": 12, "before_xp": 1234, "after_xp": 2345.5,
  "fellows": [
    {"id": 21, "name": "花子", "lv": 30, "last_play_at": 1704000000, "friend_point": 10, "friend_status": 2,
     "scouted": 1, "power": 4000, "team_name": "森の会", "comment": "よろしく",
     "profile": {"team_scale": 2, "atmosphere1": 3, "atmosphere2": 1, "play_time": 4},
     "deck_kivs": [{"id": 101, "lv": 40, "skill_lv": 2, "action_xp": 30, "character_id": 5},
                   {"id": 102, "lv": 8},
                   {"id": 103, "lv": 9, "skill_lv": 1, "action_xp": 0, "character_id": 1}]},
    {"id": 22, "name": "空の山", "lv": 5, "last_play_at": 1, "friend_point": 0, "friend_status": 0,
     "scouted": 0, "power": 1, "team_name": "", "comment": "", "deck_kivs": []},
    {"id": 23, "name": "真偽", "lv": 5, "last_play_at": 1, "friend_point": 0, "friend_status": 0,
     "scouted": false, "power": 1, "team_name": "", "comment": "", "deck_kivs": [{"id": 1, "lv": 1}]},
    {"id": 24, "name": "無所属", "lv": 6, "last_play_at": 2, "friend_point": 3, "friend_status": 1,
     "scouted": 0, "power": 9, "team_name": "", "comment": "", "deck_kivs": [{"id": 7, "lv": 2}]}
  ],
  "obtained": {"coin": 120, "xp": 300, "material": 4, "friend_point": 15,
               "kivs": [{"id": 201, "xp": 0, "skill_lv": 1, "action_xp": 0, "character_id": 3},
                        {"id": 202, "xp": 10},
                        {"id": 203, "xp": 50, "skill_lv": 2, "action_xp": 5, "character_id": 4}]},
  "beginner_bonus_rewards": {"coin": 0, "material": 5, "vc": 10},
  "raid": {"raid_id": 3, "name": "炎竜", "boss_id": 900, "battle_id": "raid-bt-1", "expire_at": 1704100000}
})";

TEST_F(BattleResultTest, FullAnswerFillsTheResultAndThePlayerButKeepsTheExperienceFromBefore) {
    std::vector<Call> calls = fetch(kFullAnswer);

    EXPECT_EQ(calls, std::vector<Call>{completed(1)});
    // Both lists are already filled when the owner is told, so it may read them inside its
    // callback.
    EXPECT_EQ(resultOwner.unitsAtCompletion, 2u);
    EXPECT_EQ(resultOwner.fellowsAtCompletion, 2u);

    const kiv::battle::Result& r = result->getResult();
    EXPECT_EQ(r.battleId, "bt-77");
    EXPECT_EQ(r.areaName, "東の森");
    EXPECT_EQ(r.stageName, "森の入口");
    EXPECT_TRUE(r.isSpecialArea);
    EXPECT_TRUE(r.isHard);
    // Comes from the player as it was, not from last_stamina, which is 3.
    EXPECT_EQ(r.beforeStamina, 20);
    EXPECT_EQ(r.beforeLv, 10);
    EXPECT_EQ(r.afterLv, 12);
    EXPECT_DOUBLE_EQ(r.beforeXp, 1234);
    EXPECT_DOUBLE_EQ(r.afterXp, 2345.5);
    EXPECT_EQ(r.coin, 120);
    EXPECT_EQ(r.xp, 300);
    EXPECT_EQ(r.material, 4);
    EXPECT_EQ(r.friendPoint, 15);
    ASSERT_EQ(r.obtainedKivs.size(), 2u);
    EXPECT_EQ(r.obtainedKivs[0].id, 201);
    EXPECT_EQ(r.obtainedKivs[0].characterId, 3);
    EXPECT_EQ(r.obtainedKivs[1].id, 203);
    EXPECT_EQ(r.obtainedKivs[1].xp, 50);
    EXPECT_EQ(r.obtainedKivs[1].skillLv, 2);
    EXPECT_EQ(r.obtainedKivs[1].actionXp, 5);
    // One raid object fills two records: raid_id goes to both, boss_id to the raid, and battle_id
    // and expire_at to its battle. The finder is not in the answer and stays empty.
    EXPECT_EQ(r.raid.id, 3);
    EXPECT_EQ(r.raid.name, "炎竜");
    EXPECT_EQ(r.raid.boss, 900);
    EXPECT_EQ(r.raidBattle.raidId, 3);
    EXPECT_EQ(r.raidBattle.battleId, "raid-bt-1");
    EXPECT_EQ(r.raidBattle.expireAt, 1704100000);
    EXPECT_EQ(r.raidBattle.finderName, "");
    EXPECT_EQ(r.raidBattle.finderId, 0);

    Player* player = DataManager::getInstance()->getPlayer();
    EXPECT_EQ(player->getLv(), 12);
    EXPECT_EQ(player->getCoin(), 500);
    EXPECT_EQ(player->getName(), "勇者");
    // The user object says 9999, but the experience is left at its old value while level, coins
    // and name are taken over.
    EXPECT_DOUBLE_EQ(player->getXp(), 1234);
    // The answer counts decks from 1, the player from 0.
    EXPECT_EQ(player->getCurrentDeckIndex(), 1);
    EXPECT_TRUE(player->isAvailableWorld(2));
    EXPECT_TRUE(player->isAvailableHardMode(2));
    EXPECT_FALSE(player->isAvailableHardMode(1));
    player->clearedStageIds = {1};
    EXPECT_TRUE(DataManager::getInstance()->existNewEventStage());
}

// The table holds totals, not gains. Starting from capacity 30 and stamina 50, level 11 adds 1 and
// 2, giving 31 and 52, and level 12 adds 1 for 32. A field missing from a row shows as 0 instead
// of the running total, as with stamina at level 12. The currency is not summed: it stays 1 at
// level 11. A row that is not an object keeps its level with zeros.
TEST_F(BattleResultTest, LevelTableRunsDeckCapacityAndStaminaMaximumAboveTheLevelFromBefore) {
    fetch(kFullAnswer);

    struct Row {
        int lv;
        double xp;
        int deckCapacity;
        int staminaMax;
        int virtualCurrency;
    };
    // Level 9 is below the level from before (10), so it shows the running values unchanged.
    const std::vector<Row> expected = {
        {9, 800, 30, 50, 1}, {11, 1500.5, 31, 52, 1}, {12, 2100, 32, 0, 0}, {13, 0, 0, 0, 0}};
    const std::map<int, LevelInfo>& table = result->getLevelUpInfo();
    ASSERT_EQ(table.size(), expected.size());
    // The map runs in ascending level order, as the expected rows do; the size check above keeps
    // the iterator in range.
    auto row = table.begin();
    for (const Row& e : expected) {
        SCOPED_TRACE(e.lv);
        EXPECT_EQ(row->first, e.lv);
        EXPECT_EQ(row->second.lv, e.lv);
        EXPECT_DOUBLE_EQ(row->second.xp, e.xp);
        EXPECT_EQ(row->second.deckCapacity, e.deckCapacity);
        EXPECT_EQ(row->second.staminaMax, e.staminaMax);
        EXPECT_EQ(row->second.virtualCurrency, e.virtualCurrency);
        ++row;
    }
}

// Level 11 appears twice, as "11" and "011". The first row stays in the table with 30 + 2 = 32,
// but the second still adds its 100 to the running total, so level 12 shows 132 + 1 = 133. Had the
// new level 1 been used as the start, level 10 would have gained 4. The empty worlds object is
// needed for the user to be applied at all.
TEST_F(BattleResultTest, LevelTableGrowsOnlyAboveTheLevelBeforeTheUserUpdateAndKeepsTheFirstRowOfALevel) {
    // The remembered values are the player's before "user" is applied (lv 10, capacity 30).
    fetch(R"({"status":1,"user":{"lv":1,"deck_capacity":5},"worlds":{},
              "level_master":{"10":{"deck_capacity":4},"11":{"deck_capacity":2},"011":{"deck_capacity":100},"12":{"deck_capacity":1}}})");

    const std::map<int, LevelInfo>& table = result->getLevelUpInfo();
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at(10).deckCapacity, 30);  // the level from before gains nothing
    EXPECT_EQ(table.at(11).deckCapacity, 32);
    EXPECT_EQ(table.at(12).deckCapacity, 133);
}

TEST_F(BattleResultTest, FellowsNeedTheirFieldsAndALeaderWithALevel) {
    fetch(kFullAnswer);

    const std::vector<kiv::Fellow>& fellows = result->getFellows();
    ASSERT_EQ(fellows.size(), 2u);
    const kiv::Fellow& first = fellows[0];
    EXPECT_EQ(first.userId, 21);
    EXPECT_EQ(first.name, "花子");
    EXPECT_EQ(first.lv, 30);
    EXPECT_EQ(first.friendPoint, 10);
    EXPECT_EQ(first.friendStatus, 2);
    // The leader is the first unit of the deck.
    EXPECT_EQ(first.leaderKivId, 101);
    EXPECT_EQ(first.leaderKivLv, 40);
    EXPECT_EQ(first.lastPlayAt, 1704000000);
    EXPECT_EQ(first.teamName, "森の会");
    EXPECT_EQ(first.comment, "よろしく");
    EXPECT_TRUE(first.scouted);
    EXPECT_EQ(first.profileTeamScale, 2);
    EXPECT_EQ(first.profileAtmosphere1, 3);
    EXPECT_EQ(first.profileAtmosphere2, 1);
    EXPECT_EQ(first.profilePlaytime, 4);
    EXPECT_EQ(first.power, 4000);
    ASSERT_EQ(first.deckKivs.size(), 2u);  // the second unit lacks its skill level
    EXPECT_EQ(first.deckKivs[1].id, 103);
    EXPECT_EQ(first.deckKivs[1].characterId, 1);

    // Fellows 22 and 23 are skipped, so the second entry is user 24. A missing profile leaves
    // zeros and does not drop the fellow.
    const kiv::Fellow& withoutProfile = fellows[1];
    EXPECT_EQ(withoutProfile.userId, 24);
    EXPECT_FALSE(withoutProfile.scouted);
    EXPECT_EQ(withoutProfile.profileTeamScale, 0);
    EXPECT_EQ(withoutProfile.profilePlaytime, 0);
    EXPECT_TRUE(withoutProfile.deckKivs.empty());  // its leader lacks the other three numbers
}

// At most one bonus comes out, even when several kinds have amounts. In the mixed cases coin wins
// over material, material over vc, and vc over units. Zero and negative amounts are passed over,
// and of several units only the first is given.
TEST_F(BattleResultTest, BeginnerBonusIsTheFirstKindWithAnAmount) {
    struct Case {
        const char* bonus;
        std::vector<std::string> types;
        int coin, material, virtualCurrency, kivId;
    };
    const std::vector<Case> cases = {
        {R"({"coin":0,"material":5,"vc":10})", {"material"}, 0, 5, 0, 0},
        {R"({"coin":3,"material":5})", {"coin"}, 3, 0, 0, 0},
        {R"({"vc":10,"kivs":[{"id":77}]})", {"vc"}, 0, 0, 10, 0},
        {R"({"coin":-1,"kivs":[{"id":77},{"id":78}]})", {"kiv"}, 0, 0, 0, 77},
        {R"({"coin":0,"kivs":[]})", {}, 0, 0, 0, 0},
        {R"({})", {}, 0, 0, 0, 0},
        {R"([{"coin":4}])", {}, 0, 0, 0, 0},
    };
    // All cases share one result, so an empty list after the unit case also proves that the old
    // bonus was cleared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonus);
        fetch(std::string(R"({"status":1,"beginner_bonus_rewards":)") + c.bonus + "}");

        const std::vector<kiv::BonusReward>& bonuses = result->getResult().bonusRewards;
        std::vector<std::string> types;
        for (const kiv::BonusReward& bonus : bonuses) types.push_back(bonus.type);
        EXPECT_EQ(types, c.types);
        // The comparison of types has already covered the empty case, and there is no first bonus
        // to read.
        if (bonuses.empty()) continue;
        EXPECT_EQ(bonuses[0].coin, c.coin);
        EXPECT_EQ(bonuses[0].material, c.material);
        EXPECT_EQ(bonuses[0].virtualCurrency, c.virtualCurrency);
        EXPECT_EQ(bonuses[0].kivId, c.kivId);
    }
}

TEST_F(BattleResultTest, SparseAnswerLeavesThePlayerAndGivesAnEmptyResult) {
    std::vector<Call> calls =
        fetch(R"({"status":-4,"area":{"name":"a"},"stage":{"name":5,"is_hard":true},"user":{"lv":50}})");

    EXPECT_EQ(calls, std::vector<Call>{completed(-4)});
    const kiv::battle::Result& r = result->getResult();
    // The name is a proper text, but without is_special beside it the area is not taken. The stage
    // is read field by field: its mistyped name becomes empty while the hard flag still counts.
    EXPECT_EQ(r.areaName, "");
    EXPECT_EQ(r.stageName, "");
    EXPECT_TRUE(r.isHard);
    EXPECT_TRUE(r.obtainedKivs.empty());
    EXPECT_TRUE(result->getFellows().empty());
    EXPECT_TRUE(result->getLevelUpInfo().empty());
    EXPECT_EQ(r.raid.id, 0);
    // Without a raid the remaining share keeps its default of 1, not 0.
    EXPECT_DOUBLE_EQ(r.raidBattle.remain, 1.0);
    // Without "worlds" the user is not applied.
    EXPECT_EQ(DataManager::getInstance()->getPlayer()->getLv(), 10);
}

}  // namespace
