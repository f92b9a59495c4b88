/*
 * Checks the draw endpoints and two gacha information requests: the quantity posted, the units
 * counted as drawn, and the changes to the player's box and currencies. Tests give the player a
 * box of known size, register an answer, and run the send through exchange, which waits until the
 * endpoint has the response. Drawn units are identified by position: they are the last ones in the
 * box, as many as the got list has entries. Box and new-unit marks live in the DataManager
 * singleton, so tests set or clear them before relying on them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/API/FriendGacha.h"
#include "Classes/API/GachaDetails.h"
#include "Classes/API/GachaRecommendation.h"
#include "Classes/API/RareGacha.h"
#include "Classes/Kiv.h"
#include "tests/API/EndpointRoundTrip.h"

namespace {

using namespace roundtrip;

class GachaEndpointsTest : public EndpointRoundTrip {
protected:
    // The entries are empty objects because only their number matters to the draw.
    static std::string gotJson(int count) {
        std::string json = "[";
        for (int i = 0; i < count; ++i) json += (i > 0 ? ",{}" : "{}");
        return json + "]";
    }

    // The units held at these positions, for comparison with a drawn list.
    static std::vector<kiv::Kiv*> unitsAt(int first, int last) {
        // Held in one local vector so that both iterators belong to the same range. The last
        // position is included, hence the + 1, and both must lie inside the box.
        std::vector<kiv::Kiv*> units = player()->getKivs();
        return std::vector<kiv::Kiv*>(units.begin() + first, units.begin() + last + 1);
    }

    static std::vector<int> markedPositions() {
        std::vector<int> marked;
        // The largest box in these tests has 40 units, so 64 positions cover every mark they
        // expect.
        for (int i = 0; i < 64; ++i) {
            if (DataManager::getInstance()->isNewKivIndex(i)) marked.push_back(i);
        }
        return marked;
    }
};

TEST_F(GachaEndpointsTest, EachEndpointPostsItsQuantity) {
    struct Case {
        const char* path;
        std::function<HomeApiAccessor*()> send;
        const char* ownFields;
    };
    // Each lambda returns the endpoint it made, since exchange needs it to wait for the response.
    // The information requests add no fields of their own, so theirs is an empty object.
    const std::vector<Case> cases = {
        {"/lot/normal", [&] { auto* e = make<HomeApi::FriendGacha>(); e->drawRequest(10); return e; },
         R"({"quantity":10})"},
        {"/lot/rare", [&] { auto* e = make<HomeApi::RareGacha>(); e->sendDrawOneRequest(); return e; },
         R"({"quantity":1})"},
        {"/lot/rare", [&] { auto* e = make<HomeApi::RareGacha>(); e->sendDraw11Request(); return e; },
         R"({"quantity":11})"},
        {"/lot/rare", [&] { auto* e = make<HomeApi::RareGacha>(); e->drawRequest(3); return e; },
         R"({"quantity":3})"},
        {"/gacha/details",
         [&] { auto* e = make<HomeApi::GachaDetails>(); e->sendRequest(nullptr, true, true); return e; }, "{}"},
        {"/gacha/monsters/recommended",
         [&] { auto* e = make<HomeApi::GachaRecommendation>(); e->sendRequest(nullptr, true, true); return e; },
         "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownFields);
        // onlyCall expects exactly one recorded callback, so those of the previous case have to
        // go.
        delegate.calls.clear();
        answer(c.path, Signing::AccountAndSession, R"({"status":-4})");
        exchange(c.send);
        expectLastRequest(c.path, c.ownFields);
        EXPECT_EQ(onlyCall(), (Call{Callback::Completed, -4}));
    }
}

// The box grows from 29 to 40 units, and the eleven drawn are found by counting back from the end:
// 40 - 11 = 29, so positions 29 to 39.
TEST_F(GachaEndpointsTest, ElevenDrawListsTheLastElevenUnitsOfTheNewBox) {
    holdUnits(29);
    player()->setVirtualCurrency(60);
    answer("/lot/rare", Signing::AccountAndSession,
           R"({"status":1,"vc":10,"kivs":)" + unitsJson(40, 500) + R"(,"got":)" + gotJson(11) + "}");
    auto* draw = make<HomeApi::RareGacha>();

    exchange(draw, [&] { draw->sendDraw11Request(); });

    EXPECT_EQ(onlyCall(), (Call{Callback::Completed, 1}));
    ASSERT_EQ(unitCount(), 40);
    // The old units had experience from 0 up, so 500 shows that the whole box was replaced, not
    // extended.
    EXPECT_EQ(player()->getKivs()[0]->exp, 500);
    // Compares pointers: the drawn list refers to the very units in the player's box, not to
    // copies.
    EXPECT_EQ(draw->resultKivs, unitsAt(29, 39));
    EXPECT_EQ(markedPositions(), (std::vector<int>{29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}));
    EXPECT_EQ(player()->getVirtualCurrency(), 10);
}

TEST_F(GachaEndpointsTest, DrawsReadWhatTheirAnswerHoldsAndCountTheDrawnFromTheEnd) {
    struct Case {
        const char* name;
        bool rare;
        std::string body;
        int units;             // held afterwards; 5 before
        int firstXp;           // of the first unit held afterwards
        int friendPoints;      // 40 before
        int stones;            // 60 before
        int firstDrawn;        // position of the first drawn unit
        std::size_t drawn;
    };
    // The two draws differ in what they require. A friend draw takes units only along with
    // friend_point, while a rare draw applies vc and units independently. The first drawn position
    // is the box size minus the length of got: 7 - 2 = 5 normally, but 5 - 2 = 3 when the box was
    // not replaced. With four drawn and two held, the count is cut to two and starts at 0.
    const std::vector<Case> cases = {
        {"friend draw", false, R"({"status":1,"friend_point":25,"kivs":)" + unitsJson(7, 500) + R"(,"got":[1,2]})",
         7, 500, 25, 60, 5, 2},
        // Without friend points the box stays as it was, yet the drawn are counted on it.
        {"friend draw without friend points", false,
         R"({"status":1,"kivs":)" + unitsJson(7, 500) + R"(,"got":[1,2]})", 5, 0, 40, 60, 3, 2},
        {"friend draw without status", false, R"({"friend_point":25,"kivs":)" + unitsJson(7, 500) + "}", 5, 0, 40,
         60, 0, 0},
        {"rare draw without units", true, R"({"status":1,"vc":20,"got":[1]})", 5, 0, 40, 20, 4, 1},
        {"rare draw without stones", true, R"({"status":1,"kivs":)" + unitsJson(6, 500) + R"(,"got":[1]})", 6, 500,
         40, 60, 5, 1},
        {"more drawn than held", true, R"({"status":1,"kivs":)" + unitsJson(2, 500) + R"(,"got":[1,2,3,4]})", 2,
         500, 40, 60, 0, 2},
        {"got that is no list", true, R"({"status":1,"kivs":)" + unitsJson(6, 500) + R"(,"got":3})", 6, 500, 40,
         60, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holdUnits(5);
        // Marks outlive a draw, so without this the positions of earlier cases would be found
        // again.
        DataManager::getInstance()->newKivIndexes->clear();
        player()->setFriendPoint(40);
        player()->setVirtualCurrency(60);
        delegate.calls.clear();
        const char* path = c.rare ? "/lot/rare" : "/lot/normal";
        answer(path, Signing::AccountAndSession, c.body);
        std::vector<kiv::Kiv*> drawn;
        HomeApiAccessor* endpoint = nullptr;
        if (c.rare) {
            auto* draw = make<HomeApi::RareGacha>();
            exchange(draw, [&] { draw->drawRequest(1); });
            drawn = draw->resultKivs;
            endpoint = draw;
        } else {
            auto* draw = make<HomeApi::FriendGacha>();
            exchange(draw, [&] { draw->drawRequest(1); });
            drawn = draw->resultKivs;
            endpoint = draw;
        }

        // Compared with the endpoint's own status because one of the answers has none.
        EXPECT_EQ(onlyCall(), (Call{Callback::Completed, endpoint->getStatusCode()}));
        ASSERT_EQ(unitCount(), c.units);
        EXPECT_EQ(player()->getKivs()[0]->exp, c.firstXp);
        EXPECT_EQ(player()->getFriendPoint(), c.friendPoints);
        EXPECT_EQ(player()->getVirtualCurrency(), c.stones);
        std::vector<int> expectedMarks;
        for (std::size_t i = 0; i < c.drawn; ++i) expectedMarks.push_back(c.firstDrawn + static_cast<int>(i));
        EXPECT_EQ(markedPositions(), expectedMarks);
        // Marks and drawn list must name the same units, so both are built from firstDrawn and
        // drawn.
        EXPECT_EQ(drawn, c.drawn == 0 ? std::vector<kiv::Kiv*>{}
                                      : unitsAt(c.firstDrawn, c.firstDrawn + static_cast<int>(c.drawn) - 1));
    }
}

// The result list is emptied even when the next draw fails at HTTP level; otherwise the unit of
// the first draw would look like the outcome of the second.
TEST_F(GachaEndpointsTest, EachDrawForgetsTheUnitsOfThePreviousOne) {
    holdUnits(3);
    auto* draw = make<HomeApi::FriendGacha>();
    answer("/lot/normal", Signing::AccountAndSession, R"({"status":1,"got":[1]})");
    exchange(draw, [&] { draw->drawRequest(1); });
    ASSERT_EQ(draw->resultKivs.size(), 1u);

    answer("/lot/normal", Signing::AccountAndSession, R"({"status":-2})", 500);
    exchange(draw, [&] { draw->drawRequest(1); });

    EXPECT_TRUE(draw->resultKivs.empty());
    // The calls were not cleared between the draws, so the last one is the failure, carrying the
    // HTTP code and not the body's -2.
    EXPECT_EQ(delegate.calls.back(), (Call{Callback::Failed, 500}));
}

}  // namespace
