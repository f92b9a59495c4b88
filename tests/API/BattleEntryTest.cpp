/*
 * Runs the battle entry and MVP endpoints against prepared answers and checks the fields sent, the
 * callback the owner gets and the stage the entry holds afterwards. A test registers the answer
 * first, sends inside exchange, which returns the owner's calls, and then reads the request back
 * with lastRequest. The first test keeps one endpoint for its whole case list, so later cases
 * depend on what earlier ones left in it.
 */
#include <string>
#include <vector>

#include "Classes/API/BattleEntry.h"
#include "Classes/API/BattleMVP.h"
#include "engine/base/Dictionary.h"
#include "tests/API/BattleApiFixture.h"

namespace {

using namespace battleapi;

class BattleEntryTest : public BattleApiTest {};

TEST_F(BattleEntryTest, SendsTheStageAndDeckAndKeepsTheAnsweredStageUntilAnotherArrives) {
    struct Case {
        const char* name;
        int stageId;
        int deckIndex;
        std::string battleId;
        int hostUserId;
        std::vector<std::string> sentKeys;
        // One more than deckIndex, because decks count from 1 in the request: index 2 goes out as
        // 3.
        int sentDeck;
        std::string answer;
        Call call;
        int stageIdAfter;
        bool hardAfter;
        std::string serverAfter;
    };
    // The order matters: the refusal expects stage 12 from the first case, and the last case
    // expects stage 8 from the third. That last answer has a proper server text, yet battleServer
    // stays empty, so the server is taken over only together with a stage object.
    const std::vector<Case> cases = {
        {"new entry", 12, 0, "", HomeApi::BattleEntry::kNoHost, {"stage_id", "selected_deck", "battle_id"}, 1,
         R"({"status":1,"server":"ws://battle-3:9000","stage":{"id":12,"name":"洞窟","wave_num":3,"is_hard":true}})",
         completed(1), 12, true, "ws://battle-3:9000"},
        {"joining a listed battle; a refusal without a stage keeps the last one", 7, 2, "bt-9", 4711,
         {"stage_id", "selected_deck", "battle_id", "join_user_id"}, 3, R"({"status":-3})", completed(-3), 12, true,
         "ws://battle-3:9000"},
        {"mistyped hard flag and server", 8, 5, "", HomeApi::BattleEntry::kNoHost, {"stage_id", "selected_deck", "battle_id"},
         6, R"({"status":1,"server":7,"stage":{"id":8,"is_hard":1}})", completed(1), 8, false, ""},
        {"a stage that is not an object", 9, 0, "", HomeApi::BattleEntry::kNoHost, {"stage_id", "selected_deck", "battle_id"},
         1, R"({"status":1,"server":"ws://b","stage":[1]})", completed(1), 8, false, ""},
    };
    auto* entry = make<HomeApi::BattleEntry>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer("/battle/entry", c.answer);

        std::vector<Call> calls = exchange([&] { entry->send(c.stageId, c.deckIndex, c.battleId, c.hostUserId); });

        engine::Dictionary* sent = lastRequest("/battle/entry");
        EXPECT_EQ(endpointKeys(sent), c.sentKeys);
        EXPECT_EQ(sent->intValue("stage_id"), c.stageId);
        EXPECT_EQ(sent->intValue("selected_deck"), c.sentDeck);
        // A new entry must still send battle_id as an empty text; an absent or non-text value
        // shows up as the marker instead.
        EXPECT_EQ(sent->getString("battle_id") != nullptr ? sent->stringValue("battle_id") : "<not a text>",
                  c.battleId);
        // Without a host the key is absent, so the fallback of -1 has to equal kNoHost.
        EXPECT_EQ(sent->intValue("join_user_id", -1), c.hostUserId);
        EXPECT_EQ(calls, std::vector<Call>{c.call});
        EXPECT_EQ(entry->stage.id, c.stageIdAfter);
        EXPECT_EQ(entry->stage.isHard, c.hardAfter);
        EXPECT_EQ(entry->stage.battleServer, c.serverAfter);
    }
    // The first stage had three waves and the third had no wave_num, so 0 shows that a new stage
    // replaces the old one whole.
    EXPECT_EQ(entry->stage.waveNum, 0);
}

TEST_F(BattleEntryTest, AnsweredStageCarriesItsDescription) {
    answer("/battle/entry",
           R"({"status":1,"server":"ws://b","stage":{"id":4,"name":"森の奥","stamina":6,"wave_num":5,"bg":"bg04"}})");
    auto* entry = make<HomeApi::BattleEntry>();

    exchange([&] { entry->send(4, 1, "", HomeApi::BattleEntry::kNoHost); });

    EXPECT_EQ(entry->stage.name, "森の奥");
    EXPECT_EQ(entry->stage.stamina, 6);
    EXPECT_EQ(entry->stage.waveNum, 5);
    EXPECT_EQ(entry->stage.bg, "bg04");
}

TEST_F(BattleEntryTest, MvpSendsTheFellowAndTheBattleAndPassesTheStatusOn) {
    struct Case {
        std::string answer;
        Call call;
    };
    // A missing status still arrives as a completion, with 0.
    const std::vector<Case> cases = {{R"({"status":1})", completed(1)},
                                     {R"({"status":-2})", completed(-2)},
                                     {R"({})", completed(0)}};
    auto* mvp = make<HomeApi::BattleMVP>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        answer("/battle/mvp", c.answer);

        std::vector<Call> calls = exchange([&] { mvp->send(88, "bt-1"); });

        engine::Dictionary* sent = lastRequest("/battle/mvp");
        EXPECT_EQ(endpointKeys(sent), (std::vector<std::string>{"fellow_user_id", "battle_id"}));
        EXPECT_EQ(sent->intValue("fellow_user_id"), 88);
        EXPECT_EQ(sent->stringValue("battle_id"), "bt-1");
        EXPECT_EQ(calls, std::vector<Call>{c.call});
    }
}

}  // namespace
