/*
 * Checks the server's rules for expanding the box, refilling stamina and redeeming present codes,
 * by sending the client's own requests without any screens. Each test writes a starting state into
 * the returning player's record, sends a request through exchange() and compares the callbacks
 * heard with the expected list. It then compares the record with the client's player, since both
 * have to agree after a refusal as well as after a success.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/API/ExpandBox.h"
#include "Classes/API/SerialCodeReceiveRewards.h"
#include "Classes/API/StaminaRecover.h"
#include "engine/platform/Clock.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;

// The sandbox's own rules for the shop's purchases and for present codes, as the client hears
// them.
class ShopAndPresentCodeRulesTest : public UnitScreensFixture {
protected:
    void SetUp() override { signInAsReturningPlayer(); }

    // Puts the whole balance into the free part and empties the paid one, so that vc() equals the
    // number given.
    void setStones(int stones) {
        returning().freeVc = stones;
        returning().paidVc = 0;
    }
    std::vector<OwnerCall> redeem(const std::string& code) {
        auto* request = make<HomeApi::SerialCodeReceiveRewards>();
        return exchange([&] { request->send(returning().userId, code); });
    }
    std::vector<OwnerCall> expand() {
        auto* request = make<HomeApi::ExpandBox>();
        return exchange([&] { request->sendRequest(nullptr, true, true); });
    }
    // The whole list of callbacks is compared, so an extra one fails the test too. A refused
    // purchase is still heard as Completed, with a negative status, whereas a refused code is
    // heard as Failed.
    static std::vector<OwnerCall> completed(int status) { return {{Callback::Completed, status}}; }
    static std::vector<OwnerCall> failed(int status) { return {{Callback::Failed, status}}; }
};

TEST_F(ShopAndPresentCodeRulesTest, TheReturningPlayerStartsWithThreeHundredStonesAndHalfItsStamina) {
    // A second world that nobody has signed in to, because the sign-in in SetUp adds the login
    // bonus to the stones of the first.
    const sandbox::World fresh(1);
    const sandbox::PlayerRecord& seeded = fresh.returningPlayer();
    EXPECT_EQ(seeded.freeVc, 200);
    EXPECT_EQ(seeded.paidVc, 100);
    EXPECT_EQ(seeded.staminaMax, 20);
    EXPECT_EQ(fresh.stamina(seeded, engine::clock::nowUnixSeconds()), 10);
    // The signed-in client sees the same, once the day's login bonus is counted.
    EXPECT_EQ(player()->getVirtualCurrency(), returning().vc());
    EXPECT_EQ(returning().paidVc, 100);
    EXPECT_EQ(player()->getStamina(), 10);
}

TEST_F(ShopAndPresentCodeRulesTest, TheBoxGrowsByFiveForFiveStonesUpToTwoHundredForty) {
    struct Case {
        const char* what;
        int capacity;
        int stones;
        int status;
        int capacityAfter;
        int stonesAfter;
    };
    // Growth stops at 240 but the price stays: 238 + 5 would be 243, so the box becomes 240 and
    // all 5 stones are taken. From 235 with 12 stones it reaches 240 and 7 are left. At the
    // largest size the answer is -3 even with 100 stones; with 4 stones it is -2.
    const std::vector<Case> cases = {
        {"five more", 230, 5, 1, 235, 0},
        {"up to the largest", 235, 12, 1, 240, 7},
        {"a few short of the largest", 238, 5, 1, 240, 0},
        {"at the largest", 240, 100, -3, 240, 100},
        {"four stones", 100, 4, -2, 100, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        returning().boxCapacity = c.capacity;
        setStones(c.stones);
        EXPECT_EQ(expand(), completed(c.status));
        EXPECT_EQ(returning().boxCapacity, c.capacityAfter);
        EXPECT_EQ(returning().vc(), c.stonesAfter);
        // A refusal still tells the client the box and the balance as they stand.
        EXPECT_EQ(player()->getBoxSize(), c.capacityAfter);
        EXPECT_EQ(player()->getVirtualCurrency(), c.stonesAfter);
    }
}

TEST_F(ShopAndPresentCodeRulesTest, ARefillCostsThreeStonesAndIsRefusedWhenFullOrShort) {
    struct Case {
        const char* what;
        int stamina;
        int stones;
        int status;
        int stonesAfter;
    };
    const int full = returning().staminaMax;
    const std::vector<Case> cases = {
        {"refilled", 10, 3, 1, 0},
        {"already full", full, 3, -3, 3},
        {"two stones", 10, 2, -2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        returning().staminaValue = c.stamina;
        // The current stamina is worked out from the stored value and its time, so the time is set
        // to now to keep recovery from adding to the row's value.
        returning().staminaUpdatedAt = engine::clock::nowUnixSeconds();
        setStones(c.stones);
        auto* refill = make<HomeApi::StaminaRecover>();
        EXPECT_EQ(exchange([&] { refill->sendRequest(nullptr, true, true); }), completed(c.status));
        EXPECT_EQ(returning().vc(), c.stonesAfter);
        // Status 1 means filled to the maximum; after -3 or -2 the stamina must be what the row
        // began with.
        EXPECT_EQ(world.world().stamina(returning(), engine::clock::nowUnixSeconds()), c.status == 1 ? full : c.stamina);
    }
}

TEST_F(ShopAndPresentCodeRulesTest, ACodeIsRefusedWhenUnknownUsedExpiredOrOfACampaignAlreadyRewarded) {
    const int stonesBefore = returning().vc();
    struct Case {
        const char* what;
        std::string code;
        std::vector<OwnerCall> heard;
    };
    // The rows share one player and depend on their order: SPRING-ALPHA has to succeed before its
    // repeat gives -2 and SPRING-BETA gives -6. The leading space in the second row is not
    // trimmed, which makes it an unknown code.
    const std::vector<Case> cases = {
        {"unknown", "NO-SUCH-CODE", failed(-1)},
        {"spaced", " SPRING-ALPHA", failed(-1)},
        {"over-long", std::string(4000, 'A'), failed(-1)},
        {"first of its campaign", "SPRING-ALPHA", completed(1)},
        {"sent twice", "SPRING-ALPHA", failed(-2)},
        {"second of the campaign", "SPRING-BETA", failed(-6)},
        {"expired", "WINTER-2020", failed(-4)},
        {"another campaign", "SANDBOX-STONES", completed(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(redeem(c.code), c.heard);
    }
    // 5 stones come from SPRING-ALPHA and 10 from SANDBOX-STONES, so the six refused rows have
    // added nothing.
    EXPECT_EQ(returning().vc(), stonesBefore + 5 + 10);
    EXPECT_EQ(player()->getVirtualCurrency(), returning().vc());
}

TEST_F(ShopAndPresentCodeRulesTest, ACodesRewardsNameOnlyWhatItGrantsAndItsUnitsReachTheBox) {
    const std::size_t unitsBefore = returning().units.size();
    auto* request = make<HomeApi::SerialCodeReceiveRewards>();
    ASSERT_EQ(exchange([&] { request->send(returning().userId, "SPRING-ALPHA"); }), completed(1));
    ASSERT_EQ(request->rewardProperties.size(), 2u);
    EXPECT_EQ(request->rewardProperties[0].label, "レアストーン");
    EXPECT_EQ(request->rewardProperties[0].amount, 5);
    EXPECT_EQ(request->rewardProperties[1].label, "ユニット");
    EXPECT_EQ(request->rewardProperties[1].amount, 2);
    // The reward's amount of 2 has to appear as two more units in the server's record and in the
    // client's list alike.
    EXPECT_EQ(returning().units.size(), unitsBefore + 2);
    EXPECT_EQ(player()->getKivs().size(), unitsBefore + 2);
}

}  // namespace
