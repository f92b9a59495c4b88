/*
 * Sends the power-up, evolution, sale, deck, box expansion and stamina endpoints through round
 * trips and checks the posted fields, the owner's callback and the player afterwards. The answer
 * tests walk a table: restore the player, clear the recorded calls, register the answer, then send
 * and compare. All rows share one player and one delegate, so a skipped reset would let leftovers
 * of one row decide the next. Several rows drop one part of a complete answer, which shows what an
 * endpoint applies together and what it applies on its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/API/Deck.h"
#include "Classes/API/Dispose.h"
#include "Classes/API/Evolve.h"
#include "Classes/API/ExpandBox.h"
#include "Classes/API/PowerUp.h"
#include "Classes/API/StaminaRecover.h"
#include "Classes/Kiv.h"
#include "tests/API/EndpointRoundTrip.h"

namespace {

using namespace roundtrip;

// The player before each answer: three units, 50 gold, current deck 4 (index 3), deck i leading
// with unit i.
class UnitEndpointsTest : public EndpointRoundTrip {
protected:
    // Calling this again undoes what an earlier answer did to the units, gold and decks. decksJson
    // yields only the members of an object, hence the braces added before parsing.
    void holdStartingBox() {
        holdUnits(3);
        player()->setCoin(50);
        player()->setCurrentDeckIndex(3);
        DataManager::getInstance()->updateDeckWithDictionary(engine::json::parseDictionary("{" + decksJson(0) + "}"));
    }

    // The first slot is enough to recognise a deck, since each generated deck has its own leader:
    // decksJson(10) leads with 10 to 15, the starting decks with 0 to 5.
    static int leaderOfDeck(int deck) { return player()->getDeckAtIndex(deck).at(0); }
    // The experience of each unit held, which tells the lists apart.
    static std::vector<int> unitXps() {
        std::vector<int> xps;
        for (const kiv::Kiv* unit : player()->getKivs()) xps.push_back(unit->exp);
        return xps;
    }
};

TEST_F(UnitEndpointsTest, EachEndpointPostsTheBoxPositionsItIsGiven) {
    struct Case {
        const char* path;
        std::function<HomeApiAccessor*()> send;
        const char* ownFields;
    };
    // The box holds positions 0 to 2, so 3 is the first one past the end. Evolution turns {2, -1,
    // 3, 0, 1, 7} into [2,0,1], which also shows that the given order is kept.
    const std::vector<Case> cases = {
        // The power-up sends its list unchanged; the others leave out what the box does not hold.
        {"/powerup", [&] { auto* e = make<HomeApi::PowerUp>(); e->send({0, -1, 5, 3, 99}); return e; },
         R"({"materials":[0,-1,5,3,99]})"},
        {"/evolve", [&] { auto* e = make<HomeApi::Evolve>(); e->send({2, -1, 3, 0, 1, 7}); return e; },
         R"({"materials":[2,0,1]})"},
        {"/dispose", [&] { auto* e = make<HomeApi::Dispose>(); e->send({-1, 1, 2, 3}); return e; },
         R"({"kivs":[1,2]})"},
        {"/deck", [&] { auto* e = make<HomeApi::Deck>(); e->sendDecks(); return e; },
         R"({"current_deck":4,"deck":[0,-1,-1,-1,-1,-1],"deck2":[1,-1,-1,-1,-1,-1],"deck3":[2,-1,-1,-1,-1,-1],
             "deck4":[3,-1,-1,-1,-1,-1],"deck5":[4,-1,-1,-1,-1,-1],"deck6":[5,-1,-1,-1,-1,-1]})"},
        {"/box/expand", [&] { auto* e = make<HomeApi::ExpandBox>(); e->sendRequest(nullptr, true, true); return e; },
         "{}"},
        {"/stamina/recover",
         [&] { auto* e = make<HomeApi::StaminaRecover>(); e->sendRequest(nullptr, true, true); return e; }, "{}"},
    };
    // One setup serves the whole table because the answers below carry a status and nothing to
    // apply; the /deck row relies on the starting decks still being there.
    holdStartingBox();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        answer(c.path, Signing::AccountAndSession, R"({"status":-99})");
        exchange(c.send);
        expectLastRequest(c.path, c.ownFields);
    }
}

// Pairs an answer with the single owner call it must cause and the player it must leave. Starting
// values mean that a part was not applied, so new decks can stand beside old units.
struct AnswerCase {
    const char* name;
    std::string body;
    Call call;
    int coin;
    std::vector<int> xps;  // of the units held afterwards
    std::vector<int> deckLeaders;
};

// The starting box and decks, unchanged.
const std::vector<int> kStartXps = {0, 1, 2};
const std::vector<int> kStartLeaders = {0, 1, 2, 3, 4, 5};
// What the answers below carry.
const std::vector<int> kNewXps = {100, 101, 102, 103};
const std::vector<int> kNewLeaders = {10, 11, 12, 13, 14, 15};
// The answer has no deck6, so the last deck keeps its starting leader 5 while the others are
// replaced.
const std::vector<int> kFirstFiveNewLeaders = {10, 11, 12, 13, 14, 5};

TEST_F(UnitEndpointsTest, PowerUpAppliesTheGoldUnitsAndDecksAndNeedsThemAll) {
    const std::string units = R"("kivs":)" + unitsJson(4, 100);
    // Result, coin and units are applied as a group: without coin or result the old units and the
    // 50 gold stay. Decks are applied on their own and change in each of these rows. A missing
    // deck6 fails the call with 10000 although the rest is taken over.
    const std::vector<AnswerCase> cases = {
        {"complete", R"({"status":2,"result":1,"coin":900,)" + units + "," + decksJson(10) + "}",
         {Callback::Completed, 2}, 900, kNewXps, kNewLeaders},
        {"refused but complete", R"({"status":-1,"result":1,"coin":900,)" + units + "," + decksJson(10) + "}",
         {Callback::Completed, -1}, 900, kNewXps, kNewLeaders},
        {"without deck6", R"({"status":1,"result":1,"coin":900,)" + units + "," + decksJson(10, 5) + "}",
         {Callback::Failed, 10000}, 900, kNewXps, kFirstFiveNewLeaders},
        {"without coin", R"({"status":1,"result":1,)" + units + "," + decksJson(10) + "}", {Callback::Failed, 10000},
         50, kStartXps, kNewLeaders},
        {"without result", R"({"status":1,"coin":900,)" + units + "," + decksJson(10) + "}", {Callback::Failed, 10000},
         50, kStartXps, kNewLeaders},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        holdStartingBox();
        delegate.calls.clear();
        answer("/powerup", Signing::AccountAndSession, c.body);
        auto* powerUp = make<HomeApi::PowerUp>();

        exchange(powerUp, [&] { powerUp->send({0, 2}); });

        EXPECT_EQ(onlyCall(), c.call);
        // Only a completion moves the index to the answer's result of 1; the row without deck6
        // carries the same result and still ends at 0.
        EXPECT_EQ(powerUp->resultKivIndex, c.call.callback == Callback::Completed ? 1 : 0);
        EXPECT_EQ(player()->getCoin(), c.coin);
        EXPECT_EQ(unitXps(), c.xps);
        for (int deck = 0; deck < Player::kDeckCount; ++deck) EXPECT_EQ(leaderOfDeck(deck), c.deckLeaders[deck]);
    }
}

TEST_F(UnitEndpointsTest, EvolutionAppliesASuccessAndPassesRefusalsOnUntouched) {
    const std::string units = R"("kivs":)" + unitsJson(4, 100);
    // The status decides first here: at -2 a complete answer leaves gold, units and decks alone,
    // where the power-up applies one even at -1. On a success without units the coin is held back
    // too, but the decks change.
    const std::vector<AnswerCase> cases = {
        {"complete", R"({"status":1,"result":2,"coin":900,)" + units + "," + decksJson(10) + "}",
         {Callback::Completed, 1}, 900, kNewXps, kNewLeaders},
        {"without units", R"({"status":1,"result":2,"coin":900,)" + decksJson(10) + "}", {Callback::Failed, 10000},
         50, kStartXps, kNewLeaders},
        {"without deck6", R"({"status":1,"result":2,"coin":900,)" + units + "," + decksJson(10, 5) + "}",
         {Callback::Failed, 10000}, 900, kNewXps, kFirstFiveNewLeaders},
        {"refused", R"({"status":-2,"result":2,"coin":900,)" + units + "," + decksJson(10) + "}",
         {Callback::Completed, -2}, 50, kStartXps, kStartLeaders},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        holdStartingBox();
        delegate.calls.clear();
        answer("/evolve", Signing::AccountAndSession, c.body);
        auto* evolve = make<HomeApi::Evolve>();
        // No answer contains 8, so finding -1 afterwards shows that the endpoint itself reset the
        // index.
        evolve->setResultKivIndex(8);

        exchange(evolve, [&] { evolve->send({0, 1}); });

        EXPECT_EQ(onlyCall(), c.call);
        // The whole call is compared and not just the callback, because a refusal also completes
        // and must yield -1 rather than the 2 in its body.
        EXPECT_EQ(evolve->getResultKivIndex(), (c.call == Call{Callback::Completed, 1}) ? 2 : -1);
        EXPECT_EQ(player()->getCoin(), c.coin);
        EXPECT_EQ(unitXps(), c.xps);
        for (int deck = 0; deck < Player::kDeckCount; ++deck) EXPECT_EQ(leaderOfDeck(deck), c.deckLeaders[deck]);
    }
}

TEST_F(UnitEndpointsTest, SaleReportsAnIncompleteAnswerAsCompletedWith10000) {
    struct Case {
        const char* name;
        std::string body;
        Call call;
        int coin;
        std::vector<int> xps;
        int currentDeck;
    };
    const std::string units = R"("kivs":)" + unitsJson(2, 100);
    const std::vector<int> soldDown = {100, 101};
    // The answer's current_deck counts from 1, so 2 becomes index 1; with 0 or no such key the
    // index stays 3 and the sale still counts as complete. It is applied even without units, when
    // coin 70 is held back.
    const std::vector<Case> cases = {
        {"complete", R"({"status":1,"coin":70,"current_deck":2,)" + units + "," + decksJson(10) + "}",
         {Callback::Completed, 1}, 70, soldDown, 1},
        {"current deck 0", R"({"status":1,"coin":70,"current_deck":0,)" + units + "," + decksJson(10) + "}",
         {Callback::Completed, 1}, 70, soldDown, 3},
        {"without current deck", R"({"status":1,"coin":70,)" + units + "," + decksJson(10) + "}",
         {Callback::Completed, 1}, 70, soldDown, 3},
        {"without units", R"({"status":1,"coin":70,"current_deck":2,)" + decksJson(10) + "}",
         {Callback::Completed, 10000}, 50, kStartXps, 1},
        {"without deck6", R"({"status":1,"coin":70,)" + units + "," + decksJson(10, 5) + "}",
         {Callback::Completed, 10000}, 70, soldDown, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holdStartingBox();
        delegate.calls.clear();
        answer("/dispose", Signing::AccountAndSession, c.body);
        auto* sale = make<HomeApi::Dispose>();

        exchange(sale, [&] { sale->send({1}); });

        // An incomplete sale also arrives as Completed, so the owner can tell it from a real one
        // only by the code 10000.
        EXPECT_EQ(onlyCall(), c.call);
        EXPECT_EQ(player()->getCoin(), c.coin);
        EXPECT_EQ(unitXps(), c.xps);
        EXPECT_EQ(player()->getCurrentDeckIndex(), c.currentDeck);
    }
}

TEST_F(UnitEndpointsTest, DeckSaveIsJudgedByTheDecksOfTheAnswer) {
    struct Case {
        std::string body;
        Call call;
        std::vector<int> leaders;
    };
    // The decks pick the callback and the status goes along unchanged: all six give Completed even
    // at -1, fewer give Failed with the body's own status and not 10000. Five decks are still
    // applied when the sixth is missing.
    const std::vector<Case> cases = {
        {R"({"status":1,)" + decksJson(10) + "}", {Callback::Completed, 1}, kNewLeaders},
        {R"({"status":-1,)" + decksJson(10) + "}", {Callback::Completed, -1}, kNewLeaders},
        {R"({"status":1,)" + decksJson(10, 5) + "}", {Callback::Failed, 1}, kFirstFiveNewLeaders},
        {R"({"status":-1})", {Callback::Failed, -1}, kStartLeaders},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        holdStartingBox();
        delegate.calls.clear();
        answer("/deck", Signing::AccountAndSession, c.body);
        auto* deck = make<HomeApi::Deck>();

        exchange(deck, [&] { deck->sendDecks(); });

        EXPECT_EQ(onlyCall(), c.call);
        for (int i = 0; i < Player::kDeckCount; ++i) EXPECT_EQ(leaderOfDeck(i), c.leaders[i]);
    }
}

// Each of these answers completes with the body's status, or 0 if it has none, so one that was not
// applied shows only in the player. Box expansion needs both values: with box_capacity 55 but no
// vc, the box stays at 50 and the stones at 40.
TEST_F(UnitEndpointsTest, BoxExpansionAndStaminaRefillApplyOnlyCompleteAnswers) {
    struct Case {
        const char* path;
        const char* body;
        int status;
        int vc, boxSize, stamina, staminaMax, staminaUpdatedAt;
        // Chosen by the status for a stamina refill: 1, -2 and -3 have their own text, while -9
        // leaves it empty.
        std::string message;
    };
    // Before each answer: 40 stones, a box of 50, stamina 3 of 20 at time 1000.
    const std::vector<Case> cases = {
        {"/box/expand", R"({"status":1,"box_capacity":55,"vc":35})", 1, 35, 55, 3, 20, 1000, ""},
        {"/box/expand", R"({"status":1,"box_capacity":55})", 1, 40, 50, 3, 20, 1000, ""},
        {"/box/expand", R"({"box_capacity":55,"vc":35})", 0, 40, 50, 3, 20, 1000, ""},
        {"/stamina/recover", R"({"status":1,"stamina":22,"stamina_max":22,"stamina_last_updated_at":1704067200,
                                 "vc":30})",
         1, 30, 50, 22, 22, 1704067200, "スタミナが全回復しました。"},
        {"/stamina/recover", R"({"status":-3})", -3, 40, 50, 3, 20, 1000, "すでに体力が満タンです。"},
        {"/stamina/recover", R"({"status":-2,"stamina":22,"stamina_max":22,"vc":30})", -2, 40, 50, 3, 20, 1000,
         "レアストーンが足りません。"},
        {"/stamina/recover", R"({"status":-9})", -9, 40, 50, 3, 20, 1000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Set again for each row, since a success such as the first one leaves 35 stones and a box
        // of 55 behind.
        player()->setVirtualCurrency(40);
        player()->setBoxSize(50);
        player()->setStaminaLastUpdatedValue(3);
        player()->setStaminaMax(20);
        player()->setStaminaLastUpdatedAt(1000);
        delegate.calls.clear();
        answer(c.path, Signing::AccountAndSession, c.body);
        // Keeps the concrete type for getResponseMessage; it stays null for a box expansion, which
        // skips the message check at the end.
        HomeApi::StaminaRecover* refill = nullptr;
        HomeApiAccessor* endpoint = nullptr;
        if (std::string(c.path) == "/box/expand") {
            endpoint = make<HomeApi::ExpandBox>();
        } else {
            endpoint = refill = make<HomeApi::StaminaRecover>();
        }

        exchange(endpoint, [&] { endpoint->sendRequest(nullptr, true, true); });

        EXPECT_EQ(onlyCall(), (Call{Callback::Completed, c.status}));
        EXPECT_EQ(player()->getVirtualCurrency(), c.vc);
        EXPECT_EQ(player()->getBoxSize(), c.boxSize);
        EXPECT_EQ(player()->getStaminaLastUpdatedValue(), c.stamina);
        EXPECT_EQ(player()->getStaminaMax(), c.staminaMax);
        EXPECT_EQ(player()->getStaminaLastUpdatedAt(), c.staminaUpdatedAt);
        if (refill != nullptr) {
            EXPECT_EQ(refill->getResponseMessage(), c.message);
        }
    }
}

}  // namespace
