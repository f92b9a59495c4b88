/*
 * Runs the client's own login and take-over requests against the sandbox and checks the result
 * handed to their owner, the fields they parsed and the player's record on the server. A take-over
 * yields a user id and account id, and these must be saved before a login can act for that player.
 * The wall clock is moved by hand to cross the limit between take-overs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/API/InquiryTokenTransfer.h"
#include "Classes/API/Login.h"
#include "Classes/SaveDataManager.h"
#include "engine/testing/Seams.h"
#include "tests/sandbox/SandboxFixture.h"

namespace {

using namespace sandboxtest;
using sandbox::StatusSwitch;

constexpr long long kDayMs = 24LL * 3600 * 1000;

// What the boot road reads of the sandbox: its returning player, the take-over, the login's
// bonuses, bans and the gate's refusals, all through the client's own endpoints.
class BootAnswersTest : public SandboxFixture {
protected:
    // Asks the world on each call and returns a reference to the live record, so values needed for
    // a later comparison must be copied first.
    const sandbox::PlayerRecord& returning() { return world.world().returningPlayer(); }

    // Makes a new request each time and remembers it, so that a test can read the ids it received
    // after the exchange is over.
    std::vector<OwnerCall> takeOver(int userId, const std::string& token) {
        auto* transfer = make<HomeApi::InquiryTokenTransfer>();
        lastTransfer = transfer;
        return exchange([&] { transfer->send(userId, token); });
    }

    // The ids a take-over gave, saved as the take-over screen saves them.
    void saveIdsOf(const HomeApi::InquiryTokenTransfer* transfer) {
        kiv::SaveDataManager::getInstance()->setUserId(transfer->userId);
        kiv::SaveDataManager::getInstance()->setAccountId(transfer->accountId);
    }

    HomeApi::InquiryTokenTransfer* lastTransfer = nullptr;
};

TEST_F(BootAnswersTest, TheReturningPlayerTakesOverOnceIn30DaysAndAWrongPairIsRefused) {
    const int userId = returning().userId;
    const std::string token = returning().inquiryToken;
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(returning().tutorial, "TEND");

    // A wrong token, a wrong user and an empty pair all give the same -3. None of them uses up the
    // take-over, since the right pair succeeds right after.
    EXPECT_EQ(takeOver(userId, token + "0"), (std::vector<OwnerCall>{{Callback::Failed, -3}}));
    EXPECT_EQ(takeOver(userId + 1, token), (std::vector<OwnerCall>{{Callback::Failed, -3}}));
    EXPECT_EQ(takeOver(0, ""), (std::vector<OwnerCall>{{Callback::Failed, -3}}));
    EXPECT_EQ(takeOver(userId, token), completedOne);
    EXPECT_EQ(lastTransfer->userId, userId);
    EXPECT_EQ(lastTransfer->accountId, returning().accountId);

    // After 29 days the pair is still refused, now with -4. Two more days make 31, past the limit
    // of 30, and the refusal in between has not restarted the count.
    engine::testing::advanceWallClock(29 * kDayMs);
    EXPECT_EQ(takeOver(userId, token), (std::vector<OwnerCall>{{Callback::Failed, -4}}));
    engine::testing::advanceWallClock(2 * kDayMs);
    EXPECT_EQ(takeOver(userId, token), completedOne);
}

TEST_F(BootAnswersTest, TheFirstLoginOfADayBringsTheCampaignBesideTheDailyBonusAndTheNextBringsNeither) {
    ASSERT_EQ(takeOver(returning().userId, returning().inquiryToken), completedOne);
    saveIdsOf(lastTransfer);
    // Copied as a number because the login changes the record itself. Both bonuses are added to it
    // on the server.
    const int coinBefore = returning().coin;

    auto* login = make<HomeApi::Login>();
    ASSERT_EQ(exchange([&] { login->sendRequest(); }), completedOne);
    EXPECT_EQ(login->tutorial, "TEND");
    EXPECT_TRUE(login->loginBonus.present);
    EXPECT_GT(login->loginBonus.coin, 0);
    const HomeApi::SpecialLoginBonusData& campaign = login->specialLoginBonus;
    EXPECT_TRUE(campaign.present);
    EXPECT_EQ(campaign.title, "Sandbox Spring Campaign");
    EXPECT_EQ(campaign.period, "2024/01/01 00:00 ~ 2030/12/31 23:59");
    EXPECT_GT(campaign.vc, 0);
    EXPECT_GT(campaign.coin, 0);
    EXPECT_GT(campaign.friendPoint, 0);
    EXPECT_GT(campaign.material, 0);
    EXPECT_EQ(campaign.kivIds, std::vector<int>{4});
    EXPECT_FALSE(campaign.titleImagePath.empty());
    EXPECT_FALSE(campaign.smallBaseImagePath.empty());
    EXPECT_FALSE(campaign.largeBaseImagePath.empty());
    EXPECT_EQ(returning().coin, coinBefore + login->loginBonus.coin + campaign.coin);

    // No time has passed on the wall clock, so this is a second login on the same day.
    auto* again = make<HomeApi::Login>();
    ASSERT_EQ(exchange([&] { again->sendRequest(); }), completedOne);
    EXPECT_FALSE(again->loginBonus.present);
    EXPECT_FALSE(again->specialLoginBonus.present);
}

TEST_F(BootAnswersTest, ANewPlayerStartsAtInitialABannedOneGets403AndTheGateRefuses401) {
    registerAndLogin("Newcomer", 3);
    auto* login = make<HomeApi::Login>();
    ASSERT_EQ(exchange([&] { login->sendRequest(); }), completedOne);
    EXPECT_EQ(login->tutorial, "initial");

    signedInRecord().banned = true;
    EXPECT_EQ(exchange([&] { login->sendRequest(); }), (std::vector<OwnerCall>{{Callback::Failed, 403}}));

    // The ban is lifted first, so that the 401 can only come from the account id that does not
    // match.
    signedInRecord().banned = false;
    kiv::SaveDataManager::getInstance()->setAccountId("someone-else");
    EXPECT_EQ(exchange([&] { login->sendRequest(); }), (std::vector<OwnerCall>{{Callback::Failed, 401}}));
}

TEST_F(BootAnswersTest, ABareStatusBodyReachesTheLoginAndTheTakeOverAsTheirEndpointsReadIt) {
    registerAndLogin();
    world.statusSwitch().set("/login", StatusSwitch::statusBody(1));
    auto* login = make<HomeApi::Login>();
    // For the login a body with nothing but status 1 counts as completed, with 10000 as the value
    // its owner gets. The take-over below passes its -7 on unchanged as a failure.
    EXPECT_EQ(exchange([&] { login->sendRequest(); }), (std::vector<OwnerCall>{{Callback::Completed, 10000}}));

    world.statusSwitch().set("/inquiry_token/transfer", StatusSwitch::statusBody(-7));
    EXPECT_EQ(takeOver(returning().userId, returning().inquiryToken), (std::vector<OwnerCall>{{Callback::Failed, -7}}));
}

}  // namespace
