/*
 * Exercises battle, party room and dungeon requests against the loopback server, checking what was
 * sent, which callback the owner heard and what state the answer left behind. A test sets the
 * answer for a path, sends through exchange, which waits for the callback, and then reads the
 * endpoint's results. Dungeon and stage search answers land in the shared world collection, so
 * those tests inspect map() instead. Endpoints are reused across answers within a test, so a value
 * that wrongly survives from an earlier answer shows up.
 */
#include <string>
#include <vector>

#include "Classes/API/BattlesCount.h"
#include "Classes/API/BattlesJoinableAll.h"
#include "Classes/API/CreatePartyRoom.h"
#include "Classes/API/DungeonFind.h"
#include "Classes/API/Dungeons.h"
#include "Classes/API/JoinPartyRoom.h"
#include "Classes/DataManager.h"
#include "Classes/DungeonWorldCollection.h"
#include "Classes/Player.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "tests/API/BattleApiFixture.h"

namespace {

using namespace battleapi;

class AdventureEndpointsTest : public BattleApiTest {
protected:
    // Shared singleton, so worlds put there by one request are still present at the next unless
    // the test clears them or an answer replaces them.
    static Dungeon::WorldCollection* map() { return Dungeon::WorldCollection::getInstance(); }
};

// Only a fragment of an object: callers put the opening brace and status before it and the closing
// brace after it. Stage 300 sits in area 30 of world 3, which lets a lookup by stage prove that
// the whole nesting was read.
constexpr const char* kOneWorld =
    R"("normal":[{"id":3,"name":"火山","description":"d","areas":[{"id":30,"name":"麓","stages":[{"id":300}]}]}])";

TEST_F(AdventureEndpointsTest, BattlesCountTakesOnlyIntegersAndStartsWithoutARaidCount) {
    struct Case {
        std::string answer;
        int count;
        int raidCount;
        Call call;
    };
    // Order matters, because one endpoint takes all the answers. The second has no raid, so the 2
    // from the first must fall back to -1; in the third, 2.5 and "7" are not integers and give the
    // defaults 0 and -1. A raid of 0 is a real count, distinct from -1. Negative status still
    // applies the counts, and unparsable text completes with status 0.
    const std::vector<Case> cases = {
        {R"({"status":1,"count":4,"raid":2})", 4, 2, completed(1)},
        {R"({"status":1,"count":3})", 3, -1, completed(1)},
        {R"({"status":1,"count":2.5,"raid":"7"})", 0, -1, completed(1)},
        {R"({"status":-1,"count":9,"raid":0})", 9, 0, completed(-1)},
        {"not json", 0, -1, completed(0)},
    };
    auto* counter = make<HomeApi::BattlesCount>();
    EXPECT_EQ(counter->getCount(), 0);
    EXPECT_EQ(counter->getRaidCount(), -1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        answer("/battles/count", c.answer);

        std::vector<Call> calls = exchange([&] { counter->sendRequest(nullptr, true, true); });

        // The endpoint adds no keys of its own; the request holds nothing ahead of user_id.
        EXPECT_TRUE(endpointKeys(lastRequest("/battles/count")).empty());
        EXPECT_EQ(calls, std::vector<Call>{c.call});
        EXPECT_EQ(counter->getCount(), c.count);
        EXPECT_EQ(counter->getRaidCount(), c.raidCount);
    }
}

TEST_F(AdventureEndpointsTest, JoinableBattlesAreListedWithTheFirstFellowAsHost) {
    // The second battle probes loose types and an empty fellows list, and the third entry is not
    // an object at all.
    answer("/battles/joinable/all", R"({"status":1,"beginner_mode_threshold":15,"battles":[
        {"battle_id":"bt-1","stage_name":"洞窟","area_name":"東","stamina":8,"stage_id":41,"is_hard":true,
         "difficulty":3,"wave_max":5,"wave":2,"is_helper":true,
         "fellows":[{"user_id":9001,"name":"主","lv":33,"icon":120},{"user_id":9002,"name":"客","lv":1,"icon":1}]},
        {"battle_id":"bt-2","is_hard":1,"is_helper":"yes","fellows":[]},
        "not a battle"
    ]})");
    auto* list = make<HomeApi::BattlesJoinableAll>();

    std::vector<Call> calls = exchange([&] { list->sendRequest(nullptr, true, true); });

    lastRequest("/battles/joinable/all");
    EXPECT_EQ(calls, std::vector<Call>{completed(1)});
    EXPECT_EQ(list->getBeginnerModeThreasholdLv(), 15);
    const std::vector<HomeApi::JoinableBattle>& battles = list->getBattles();
    // Stops the test here on a wrong size, since the checks below index up to battles[2].
    ASSERT_EQ(battles.size(), 3u);
    const HomeApi::JoinableBattle& first = battles[0];
    EXPECT_EQ(first.battleId, "bt-1");
    EXPECT_EQ(first.stageName, "洞窟");
    EXPECT_EQ(first.areaName, "東");
    EXPECT_EQ(first.stamina, 8);
    EXPECT_EQ(first.stageId, 41);
    EXPECT_TRUE(first.isHard);
    EXPECT_EQ(first.difficulty, 3);
    EXPECT_EQ(first.waveMax, 5);
    EXPECT_EQ(first.wave, 2);
    EXPECT_TRUE(first.isHelper);
    // Host fields come from fellows[0], user 9001; the second fellow, 9002, is not used.
    EXPECT_EQ(first.hostUserId, 9001);
    EXPECT_EQ(first.hostName, "主");
    EXPECT_EQ(first.hostLv, 33);
    EXPECT_EQ(first.hostIcon, 120);
    EXPECT_EQ(battles[1].battleId, "bt-2");
    // Only a JSON true counts: the number 1 and the string "yes" both read as false.
    EXPECT_FALSE(battles[1].isHard);
    EXPECT_FALSE(battles[1].isHelper);
    EXPECT_EQ(battles[1].hostUserId, 0);
    EXPECT_EQ(battles[1].hostName, "");
    // An entry that is not an object still takes a slot, with an empty id, so list positions match
    // those of the answer.
    EXPECT_EQ(battles[2].battleId, "");

    // The next answer replaces the list, also when it carries none.
    answer("/battles/joinable/all", R"({"status":1,"battles":{"bt-1":{}},"beginner_mode_threshold":20})");
    // Here battles is an object rather than an array, which counts as no list, yet the threshold
    // beside it is still taken.
    exchange([&] { list->sendRequest(nullptr, true, true); });
    EXPECT_TRUE(list->getBattles().empty());
    EXPECT_EQ(list->getBeginnerModeThreasholdLv(), 20);
}

TEST_F(AdventureEndpointsTest, PartyRoomsAreCreatedWithTheCurrentDeckAndJoinedByNumber) {
    // The index is zero-based while the request counts from one, so 3 must arrive as current_deck
    // 4.
    DataManager::getInstance()->getPlayer()->setCurrentDeckIndex(3);
    auto* create = make<HomeApi::CreatePartyRoom>();
    auto* join = make<HomeApi::JoinPartyRoom>();

    answer("/rooms/create", R"({"status":1,"room_id":123456,"room_server":"ws://room-2:8100"})");
    EXPECT_EQ(exchange([&] { create->sendRequest(55); }), std::vector<Call>{completed(1)});
    // Read before the next send, because lastRequest returns only the newest request.
    engine::Dictionary* created = lastRequest("/rooms/create");
    // Compares order as well as names: stage_id has to come before current_deck.
    EXPECT_EQ(endpointKeys(created), (std::vector<std::string>{"stage_id", "current_deck"}));
    EXPECT_EQ(created->intValue("stage_id"), 55);
    EXPECT_EQ(created->intValue("current_deck"), 4);
    EXPECT_EQ(create->roomId, 123456);
    EXPECT_EQ(create->roomServer, "ws://room-2:8100");

    // A refusal arrives as Completed with its status, not as Failed, and resets the room number
    // and server left by the first answer.
    answer("/rooms/create", R"({"status":-7})");
    EXPECT_EQ(exchange([&] { create->sendRequest(55); }), std::vector<Call>{completed(-7)});
    EXPECT_EQ(create->roomId, 0);
    EXPECT_EQ(create->roomServer, "");

    answer("/rooms/join", R"({"status":1,"room_server":"ws://room-5:8100"})");
    EXPECT_EQ(exchange([&] { join->sendRequest(654321); }), std::vector<Call>{completed(1)});
    engine::Dictionary* joined = lastRequest("/rooms/join");
    EXPECT_EQ(endpointKeys(joined), std::vector<std::string>{"room_id"});
    EXPECT_EQ(joined->intValue("room_id"), 654321);
    EXPECT_EQ(join->roomServer, "ws://room-5:8100");

    // The server is a number here, not a string, so the earlier address gives way to an empty one.
    answer("/rooms/join", R"({"status":-2,"room_server":8100})");
    EXPECT_EQ(exchange([&] { join->sendRequest(1); }), std::vector<Call>{completed(-2)});
    EXPECT_EQ(join->roomServer, "");
}

TEST_F(AdventureEndpointsTest, DungeonsAskForTheWorldInItsModeOrForTheSpecialAreas) {
    struct Case {
        const char* name;
        void (*send)(HomeApi::Dungeons*);
        std::string path;
        std::vector<std::string> sentKeys;
        int sentMode;
        // The special request leaves the world id alone, so its case expects the 3 set by the hard
        // case before it; reordering the cases breaks this.
        int worldIdAfter;
    };
    const std::vector<Case> cases = {
        {"normal", [](HomeApi::Dungeons* d) { d->requestNormalArea(5); }, "/battle/dungeons/normals",
         {"world_id", "mode"}, 1, 5},
        {"hard", [](HomeApi::Dungeons* d) { d->requestHardArea(3); }, "/battle/dungeons/normals",
         {"world_id", "mode"}, 2, 3},
        {"special", [](HomeApi::Dungeons* d) { d->requestSpecialArea(); }, "/battle/dungeons/specials", {}, 0, 3},
    };
    auto* dungeons = make<HomeApi::Dungeons>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer(c.path, std::string(R"({"status":1,"new_event_stage_exist":true,)") + kOneWorld + "}");

        std::vector<Call> calls = exchange([&] { c.send(dungeons); });

        engine::Dictionary* sent = lastRequest(c.path);
        EXPECT_EQ(endpointKeys(sent), c.sentKeys);
        EXPECT_EQ(sent->intValue("mode"), c.sentMode);
        // With no keys sent, the lookup yields 0 even though the endpoint still holds world 3.
        EXPECT_EQ(sent->intValue("world_id"), c.sentKeys.empty() ? 0 : c.worldIdAfter);
        EXPECT_EQ(dungeons->getWorldId(), c.worldIdAfter);
        EXPECT_EQ(calls, std::vector<Call>{completed(1)});
        ASSERT_EQ(map()->worlds.size(), 1u);
        EXPECT_EQ(map()->findStage(300).areaId, 30);
        // Emptied so that the next case must fill it again; otherwise one leftover world would
        // satisfy the size check.
        map()->worlds.clear();
    }
    DataManager::getInstance()->getPlayer()->clearedStageIds = {1};
    EXPECT_TRUE(DataManager::getInstance()->existNewEventStage());
}

TEST_F(AdventureEndpointsTest, DungeonsPassARefusalOnAfterApplyingTheAnswer) {
    auto* dungeons = make<HomeApi::Dungeons>();
    // Contrasts with the stage search below: a negative status here still fills the special areas
    // and is reported as Completed.
    answer("/battle/dungeons/specials", R"({"status":-1,"special":[{"id":50,"stages":[{"id":500}]}]})");

    EXPECT_EQ(exchange([&] { dungeons->requestSpecialArea(); }), std::vector<Call>{completed(-1)});

    ASSERT_EQ(map()->specialAreas.size(), 1u);
    EXPECT_EQ(map()->specialAreas[0].id, 50);
}

TEST_F(AdventureEndpointsTest, StageSearchUpdatesTheMapOnlyOnSuccess) {
    struct Case {
        std::string answer;
        Call call;
        std::size_t worldsAfter;
    };
    // The cases build on each other. The first stores one world; the next two carry an empty
    // normal list that would clear it, but status -2 and a missing status, read as 0, fail and
    // leave it in place. The last succeeds without any normal list, which empties the collection.
    const std::vector<Case> cases = {
        {std::string(R"({"status":1,)") + kOneWorld + "}", completed(1), 1},
        {R"({"status":-2,"normal":[]})", failed(-2), 1},
        {R"({"normal":[]})", failed(0), 1},
        {R"({"status":1})", completed(1), 0},
    };
    auto* find = make<HomeApi::DungeonFind>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        answer("/battle/dungeons/find_by_stage_ids", c.answer);

        // Deliberately unsorted ids, so the checks below show that they travel in the order given.
        std::vector<Call> calls = exchange([&] { find->send({300, 7, 42}); });

        engine::Dictionary* sent = lastRequest("/battle/dungeons/find_by_stage_ids");
        EXPECT_EQ(endpointKeys(sent), std::vector<std::string>{"stage_ids"});
        const engine::Array* ids = sent->getArray("stage_ids");
        // Ends the test before a null array is dereferenced.
        ASSERT_NE(ids, nullptr);
        ASSERT_EQ(ids->count(), 3u);
        EXPECT_EQ(ids->intValue(0), 300);
        EXPECT_EQ(ids->intValue(1), 7);
        EXPECT_EQ(ids->intValue(2), 42);
        EXPECT_EQ(calls, std::vector<Call>{c.call});
        EXPECT_EQ(map()->worlds.size(), c.worldsAfter);
    }
}

}  // namespace
