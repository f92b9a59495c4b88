/*
 * Feeds canned JSON answers to the present, mission, serial code and thanks endpoints and checks
 * what they send, which callbacks their owner gets and what they change. A test gives exchange a
 * path, an answer and a lambda that sends, and compares the owner calls it returns. The player and
 * DataManager keep what was applied from one exchange to the next within a test, so the order of
 * exchanges matters. Where an answer lacks a needed part, such as the presents or the user data,
 * the expected code is 10000 in place of the body's status or ahead of it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/API/MissionList.h"
#include "Classes/API/MissionOpenAllPresents.h"
#include "Classes/API/MissionRewardReceive.h"
#include "Classes/API/PresentReceive.h"
#include "Classes/API/PresentsOpenAll.h"
#include "Classes/API/ReceivedPresent.h"
#include "Classes/API/SerialCodeReceiveRewards.h"
#include "Classes/API/Thanks.h"
#include "Classes/API/UnreceivedPresent.h"
#include "Classes/Coupon.h"
#include "Classes/DataManager.h"
#include "Classes/Player.h"
#include "engine/platform/Clock.h"
#include "tests/API/EndpointExchange.h"

namespace {

using endpointtest::Callback;
using endpointtest::completed;
using endpointtest::OwnerCall;
using Lines = std::vector<std::pair<std::string, int>>;

std::vector<OwnerCall> failed(int code) { return {{Callback::Failed, code}}; }

// Keeps the order of the rewards, so comparing with a Lines literal checks the sequence of the
// lines as well as their labels and amounts.
Lines lines(const std::vector<OpenAllResultPopupLayer::RewardProperty>& rewards) {
    Lines out;
    for (const auto& reward : rewards) out.emplace_back(reward.label, reward.amount);
    return out;
}

const std::string kTwoPresents =
    R"([{"user_id":12,"created_at":1000,"body":"a"},{"user_id":13,"created_at":2000,"body":"b"}])";
// Listed twice in one answer, it must give the player two units: entries with the same id 1 are
// not merged.
const std::string kUnit = R"({"id":1,"xp":0,"skill_lv":1,"action_xp":0,"character_id":0})";

class RewardEndpointsTest : public endpointtest::EndpointExchange {
protected:
    static DataManager* data() { return DataManager::sharedDataManager(); }
};

TEST_F(RewardEndpointsTest, EachEndpointSendsItsFieldsAndReportsThroughItsOwnCallback) {
    struct Case {
        std::string path;
        std::function<void()> send;
        std::string fields;  // with "user_id" only where the endpoint writes one itself
        std::string answer;
        std::vector<OwnerCall> calls;
        // Set for the serial code row, whose send passes 999, so that the comparison shows 4242
        // going out instead.
        bool keepUserId = false;
    };
    // A negative status is not a failure everywhere: -2 completes for /coupon/receive but fails
    // for /mission/list, so the callback is spelled out per row.
    const std::vector<Case> cases = {
        {"/mails", [this] { make<HomeApi::UnreceivedPresent>()->sendRequest(nullptr, true, true); }, "{}",
         R"({"status":1,"coupons":[]})", completed(1)},
        {"/coupon/received", [this] { make<HomeApi::ReceivedPresent>()->sendRequest(nullptr, true, true); }, "{}",
         R"({"status":1,"coupons":[]})", completed(1)},
        {"/coupon/receive", [this] { make<HomeApi::PresentReceive>()->send(12, 1700000000L); },
         R"({"coupon_user_id":12,"created_at":1700000000})", R"({"status":-2,"coupons":[]})", completed(-2)},
        {"/coupon/receive_multi",
         [this] { make<HomeApi::PresentsOpenAll>()->sendRequestWithCouponCreatedAt({1000L, 2000L}); },
         R"({"created_at_list":[1000,2000]})", R"({"status":-3})", failed(-3)},
        {"/mission/list", [this] { make<HomeApi::MissionList>()->sendRequest(nullptr, true, true); }, "{}",
         R"({"status":-2})", failed(-2)},
        {"/mission/reward/receive", [this] { make<HomeApi::MissionRewardReceive>()->sendRequest(5); },
         R"({"mission_id":5})", R"({"status":-1})", completed(-1)},
        {"/mission/reward/receive_multi",
         [this] { make<HomeApi::MissionOpenAllPresents>()->sendRequestWithMissionIds({3, 4}); },
         R"({"mission_ids":[3,4]})", R"({"status":-1})", completed(-1)},
        // The accessor's own "user_id" replaces the endpoint's and follows the code.
        {"/serial_code/receive_rewords", [this] { make<HomeApi::SerialCodeReceiveRewards>()->send(999, "AB-12 c"); },
         R"({"serial_code":"AB-12 c","user_id":4242})", R"({"status":-2})", failed(-2), true},
        {"/thanks", [this] { make<HomeApi::Thanks>()->sendPostThanks(301, 55); },
         R"({"kiv_id":301,"target_user_id":55})", R"({"status":-6})", completed(-6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(exchange(c.path, c.answer, c.send), c.calls);
        EXPECT_EQ(sentFields(c.path, c.keepUserId), c.fields);
    }
}

TEST_F(RewardEndpointsTest, PresentListsReportTheirStatusOnlyWithTheirPresents) {
    struct Case {
        std::string path;
        std::string answer;
        int status;
        bool freshBox;
    };
    // An array of presents lets the body status through; without one, or with an object in its
    // place, the code is 10000 even if the body says 1. When the status itself is missing, /mails
    // reports -1 and /coupon/received reports 0.
    const std::vector<Case> cases = {
        {"/mails", R"({"coupons":)" + kTwoPresents + "}", -1, true},
        {"/mails", R"({"status":1,"coupons":{}})", 10000, false},
        {"/mails", R"({"status":1})", 10000, false},
        {"/mails", R"({"status":1,"coupons":)" + kTwoPresents + "}", 1, true},
        {"/coupon/received", R"({"status":1})", 10000, false},
        {"/coupon/received", R"({"coupons":)" + kTwoPresents + "}", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The clock moves ten seconds so that a new stamp differs from the old one. If the first
        // row stamps T, the next two run at T+10 and T+20 and must still read T.
        engine::clock::advanceMs(10000);
        int before = data()->getLastUpdateMailsTime();
        std::function<void()> send = [this, &c] {
            if (c.path == "/mails") {
                make<HomeApi::UnreceivedPresent>()->sendRequest(nullptr, true, true);
            } else {
                make<HomeApi::ReceivedPresent>()->sendRequest(nullptr, true, true);
            }
        };
        EXPECT_EQ(exchange(c.path, c.answer, send), completed(c.status));
        EXPECT_EQ(data()->getLastUpdateMailsTime(), c.freshBox ? engine::clock::nowUnixSeconds() : before);
    }
    EXPECT_EQ(player()->getCoupons(0).size(), 2u);
    ASSERT_EQ(player()->getCoupons(1).size(), 2u);
    EXPECT_EQ(player()->getCoupons(1)[0]->createdAt, 2000) << "last element first";
}

// Balances, units and decks are applied even at status -4. The missing presents turn the reported
// code into 10000 and leave the update time at 0, which relies on that time being unset when the
// test starts.
TEST_F(RewardEndpointsTest, OnePresentAppliesTheAnswerWhateverItsStatus) {
    auto* receive = make<HomeApi::PresentReceive>();
    const std::string balances =
        R"("vc":30,"coin":100,"friend_point":5,"current_deck":2,"kivs":[)" + kUnit + "," + kUnit +
        R"(],"deck":[1,0,-1,-1,-1,-1])";
    EXPECT_EQ(exchange("/coupon/receive", R"({"status":-4,)" + balances + "}", [&] { receive->send(12, 1000); }),
              completed(10000));
    EXPECT_EQ(player()->getVirtualCurrency(), 30);
    EXPECT_EQ(player()->getCoin(), 100);
    EXPECT_EQ(player()->getFriendPoint(), 5);
    EXPECT_EQ(player()->getKivs().size(), 2u);
    // The answer counts decks from 1 and the player from 0, so current_deck 2 becomes index 1; the
    // key "deck" without a number fills index 0.
    EXPECT_EQ(player()->getCurrentDeckIndex(), 1);
    EXPECT_EQ(player()->getDeckAtIndex(0), (Player::Deck{1, 0, -1, -1, -1, -1}));
    EXPECT_EQ(data()->getLastUpdateMailsTime(), 0);

    EXPECT_EQ(exchange("/coupon/receive", R"({"status":1,"coin":150,"coupons":)" + kTwoPresents + "}",
                       [&] { receive->send(12, 1000); }),
              completed(1));
    EXPECT_EQ(player()->getCoin(), 150);
    EXPECT_EQ(player()->getVirtualCurrency(), 30) << "an absent balance stays";
    EXPECT_EQ(player()->getCoupons(0).size(), 2u);
    EXPECT_EQ(data()->getLastUpdateMailsTime(), engine::clock::nowUnixSeconds());
}

// Amounts inside "reward" are gains shown as lines, while those beside it are new totals: coin 500
// makes a line and coin 900 becomes the balance.
TEST_F(RewardEndpointsTest, OpeningAllPresentsBuildsTheRewardLinesAndFallsBackWithoutThePresents) {
    auto* openAll = make<HomeApi::PresentsOpenAll>();
    EXPECT_EQ(exchange("/coupon/receive_multi",
                       R"({"status":1,"reward":{"vc":0,"coin":500},"vc":40,"coin":900,"friend_point":7,)"
                       R"("current_deck":3,"deck2":[2,-1,-1,-1,-1,-1],"coupons":)" +
                           kTwoPresents + "}",
                       [&] { openAll->sendRequestWithCouponCreatedAt({1000}); }),
              completed(1));
    // A zero amount still gets its line here; friend points and units are absent from the reward
    // and get none.
    EXPECT_EQ(lines(openAll->rewardProperties), (Lines{{"レアストーン", 0}, {"ゴールド", 500}}));
    EXPECT_TRUE(openAll->getKivIds().empty());
    EXPECT_EQ(player()->getVirtualCurrency(), 40);
    EXPECT_EQ(player()->getCoin(), 900);
    EXPECT_EQ(player()->getFriendPoint(), 7);
    EXPECT_EQ(player()->getCurrentDeckIndex(), 2);
    EXPECT_EQ(player()->getDeckAtIndex(1), (Player::Deck{2, -1, -1, -1, -1, -1}));
    EXPECT_EQ(data()->getLastUpdateMailsTime(), engine::clock::nowUnixSeconds());

    // Without "coupons": the rest is applied, then 10000 and the body status.
    EXPECT_EQ(exchange("/coupon/receive_multi",
                       R"({"status":1,"reward":{"friend_point":3,"coin":20,"kivs":[101,"x",102]},"kivs":[)" + kUnit +
                           "]}",
                       [&] { openAll->sendRequestWithCouponCreatedAt({1000, 2000}); }, 2),
              (std::vector<OwnerCall>{{Callback::Completed, 10000}, {Callback::Failed, 1}}));
    // Coin comes before friend points although the answer has them the other way round. The unit
    // line counts all 3 array elements, while the ids below skip "x" and keep two.
    EXPECT_EQ(lines(openAll->rewardProperties), (Lines{{"ゴールド", 20}, {"友情ポイント", 3}, {"ユニット", 3}}));
    EXPECT_EQ(openAll->getKivIds(), (std::vector<int>{101, 102}));
    EXPECT_EQ(player()->getKivs().size(), 1u);

    // A refusal changes nothing but the lines the send emptied.
    EXPECT_EQ(exchange("/coupon/receive_multi", R"({"status":-1,"reward":{"coin":1},"coin":5})",
                       [&] { openAll->sendRequestWithCouponCreatedAt({1000}); }),
              failed(-1));
    EXPECT_TRUE(openAll->rewardProperties.empty());
    EXPECT_TRUE(openAll->getKivIds().empty());
    // The 900 is from the first answer: the second named no total for coin, and the 5 of this
    // refusal is ignored.
    EXPECT_EQ(player()->getCoin(), 900);
}

TEST_F(RewardEndpointsTest, CollectingAllMissionsAddsUpTheRewardsWhateverTheStatus) {
    struct Case {
        std::string reward;
        int status;
        Lines expected;
    };
    // Zero amounts get no line here, unlike when opening all presents, and the unit line counts
    // only usable ids, so [7,"x"] gives 1. A null reward gives no lines but does not stop the user
    // and missions from being applied.
    const std::vector<Case> cases = {
        {R"({"coin":0,"vc":20,"material":0,"kiv_ids":[5,6]})", 1, {{"レアストーン", 20}, {"ユニット", 2}}},
        {R"({"coin":300,"vc":0,"material":15,"kiv_ids":[]})", 1, {{"ゴールド", 300}, {"商材", 15}}},
        {R"({"coin":1,"vc":2,"material":3,"kiv_ids":[7,"x"]})", -4,
         {{"ゴールド", 1}, {"レアストーン", 2}, {"商材", 3}, {"ユニット", 1}}},
        {"null", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        auto* openAll = make<HomeApi::MissionOpenAllPresents>();
        const std::string answer = R"({"status":)" + std::to_string(c.status) + R"(,"reward":)" + c.reward +
                                   R"(,"user":{"name":"me","coin":77},"missions":{"login":[{"id":3},{"id":4}]}})";
        EXPECT_EQ(exchange("/mission/reward/receive_multi", answer, [&] { openAll->sendRequestWithMissionIds({3, 4}); }),
                  completed(c.status));
        EXPECT_EQ(lines(openAll->rewardProperties), c.expected);
        EXPECT_EQ(player()->getName(), "me");
        // The balance is taken from "user" and the reward is not added: a reward of 300 still
        // leaves 77.
        EXPECT_EQ(player()->getCoin(), 77);
        EXPECT_EQ(player()->getMissionCount(), 2);
        EXPECT_EQ(openAll->getUnit(), 0);
    }
}

// One endpoint sends twice and gets the same answer, so totals carried over would show as coin 20
// and two ids.
TEST_F(RewardEndpointsTest, MissionTotalsStartAgainWithEachSend) {
    auto* openAll = make<HomeApi::MissionOpenAllPresents>();
    const std::string answer = R"({"status":1,"reward":{"coin":10,"vc":1,"material":2,"kiv_ids":[9]}})";
    exchange("/mission/reward/receive_multi", answer, [&] { openAll->sendRequestWithMissionIds({1}); });
    exchange("/mission/reward/receive_multi", answer, [&] { openAll->sendRequestWithMissionIds({2}); });
    EXPECT_EQ(openAll->getCoin(), 10);
    EXPECT_EQ(openAll->getVC(), 1);
    EXPECT_EQ(openAll->getMaterial(), 2);
    EXPECT_EQ(openAll->getKivIds(), (std::vector<int>{9}));
    EXPECT_EQ(lines(openAll->rewardProperties), (Lines{{"ゴールド", 10}, {"レアストーン", 1}, {"商材", 2}, {"ユニット", 1}}));
}

TEST_F(RewardEndpointsTest, APresentCodeBuildsItsLinesOnlyWhenTheUserDataArrives) {
    auto* code = make<HomeApi::SerialCodeReceiveRewards>();
    EXPECT_EQ(exchange("/serial_code/receive_rewords",
                       R"({"status":1,"user":{"name":"me","vc":8},)"
                       R"("rewards":{"material":4,"friend_point":0,"vc":8,"coin":"many","kivs":[1,2]}})",
                       [&] { code->send(4242, "A"); }),
              completed(1));
    // A numeric zero keeps its line, but the text "many" is no amount and leaves coin out. Stones
    // come first although the answer starts with material.
    EXPECT_EQ(lines(code->rewardProperties), (Lines{{"レアストーン", 8}, {"友情ポイント", 0}, {"資材", 4}, {"ユニット", 2}}));
    EXPECT_EQ(player()->getVirtualCurrency(), 8);

    EXPECT_EQ(exchange("/serial_code/receive_rewords", R"({"status":1,"user":{"name":"me"},"rewards":{"kivs":[]}})",
                       [&] { code->send(4242, "B"); }),
              completed(1));
    EXPECT_TRUE(code->rewardProperties.empty()) << "no unit line for no units, nothing left of the first code";

    // Status 1 and a reward are not enough: without "user" the owner gets a failure, and the name
    // from the earlier answers stays.
    EXPECT_EQ(exchange("/serial_code/receive_rewords", R"({"status":1,"rewards":{"coin":5}})",
                       [&] { code->send(4242, "C"); }),
              failed(10000));
    EXPECT_TRUE(code->rewardProperties.empty());
    EXPECT_EQ(player()->getName(), "me");
}

TEST_F(RewardEndpointsTest, MissionListAndOneRewardApplyTheAnswerOnlyOnSuccess) {
    auto* list = make<HomeApi::MissionList>();
    EXPECT_EQ(exchange("/mission/list", R"({"status":1,"missions":{"login":[{"id":1},{"id":2},{"id":3}]}})",
                       [&] { list->sendRequest(nullptr, true, true); }),
              completed(1));
    EXPECT_EQ(player()->getMissionCount(), 3);
    // Status 0 is no success, so the empty list here must not wipe the three missions held.
    exchange("/mission/list", R"({"status":0,"missions":{"login":[]}})", [&] { list->sendRequest(nullptr, true, true); });
    EXPECT_EQ(player()->getMissionCount(), 3);

    auto* receive = make<HomeApi::MissionRewardReceive>();
    // The opening brace is cut off below so that each call can put its own status in front of the
    // same content.
    const std::string answer = R"({"user":{"name":"after","coin":5},"missions":{"login":[{"id":2}]}})";
    // The refusal goes first, while the name is still empty; after the success an applied refusal
    // would leave no trace.
    exchange("/mission/reward/receive", R"({"status":-1,)" + answer.substr(1), [&] { receive->sendRequest(1); });
    EXPECT_EQ(player()->getName(), "");
    exchange("/mission/reward/receive", R"({"status":1,)" + answer.substr(1), [&] { receive->sendRequest(1); });
    EXPECT_EQ(player()->getName(), "after");
    EXPECT_EQ(player()->getCoin(), 5);
    EXPECT_EQ(player()->getMissionCount(), 3) << "the owner applies the missions when it asks";
    // Until this call the endpoint holds back the one mission of its last answer, which then
    // replaces the three.
    receive->updateMissionData();
    EXPECT_EQ(player()->getMissionCount(), 1);
}

}  // namespace
