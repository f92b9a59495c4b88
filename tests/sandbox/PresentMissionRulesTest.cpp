/*
 * Sends mission and present requests straight through the client's API classes, without a screen,
 * and compares the callback and status heard with the sandbox's records. A refused mission reward
 * still arrives as a completed request with a negative status, whereas an overfilled box arrives
 * as a failed one. Both tests then go on to a request that succeeds, which shows that the refusal
 * changed nothing it should not have.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/API/MissionRewardReceive.h"
#include "Classes/API/PresentsOpenAll.h"
#include "engine/platform/Clock.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;

// The sandbox's own refusals of the present box and the mission rewards, as the client hears them.
class PresentMissionRulesTest : public UnitScreensFixture {
protected:
    void SetUp() override { signInAsReturningPlayer(); }

    // Gives -100 for an id the player does not have, so a missing mission fails the comparison
    // instead of passing as some status.
    int missionStatus(int missionId) {
        for (const sandbox::MissionRecord& mission : returning().missions) {
            if (mission.id == missionId) return mission.status;
        }
        return -100;
    }
};

TEST_F(PresentMissionRulesTest, AMissionRewardIsRefusedWhenUnknownOrNotWaiting) {
    int waiting = 0;
    int inProgress = 0;
    for (const sandbox::MissionRecord& mission : returning().missions) {
        // Takes the first mission of each state; 0 stands for "not found yet", which is why both
        // ids are asserted to be nonzero before use.
        if (mission.status == sandbox::MissionRecord::kRewardWaiting && waiting == 0) waiting = mission.id;
        if (mission.status == sandbox::MissionRecord::kInProgress && inProgress == 0) inProgress = mission.id;
    }
    ASSERT_NE(waiting, 0);
    ASSERT_NE(inProgress, 0);
    const int stonesBefore = returning().vc();
    struct Case {
        const char* what;
        int missionId;
        int status;
    };
    const std::vector<Case> cases = {
        {"unknown", 9999, -1},
        {"in progress", inProgress, -2},
        {"waiting", waiting, 1},
        {"already received", waiting, -2},
    };
    // The cases share one player and their order matters: "waiting" succeeds and turns the mission
    // to received, so the same id sent again in the last case is refused with -2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* receive = make<HomeApi::MissionRewardReceive>();
        EXPECT_EQ(exchange([&] { receive->sendRequest(c.missionId); }),
                  (std::vector<OwnerCall>{{Callback::Completed, c.status}}));
    }
    EXPECT_EQ(missionStatus(waiting), sandbox::MissionRecord::kReceived);
    EXPECT_EQ(missionStatus(inProgress), sandbox::MissionRecord::kInProgress);
    EXPECT_GE(returning().vc(), stonesBefore);
}

TEST_F(PresentMissionRulesTest, ReceivingSeveralPresentsThatOverfillTheBoxReceivesNone) {
    sandbox::PlayerRecord& player = returning();
    sandbox::PresentRecord unit;
    unit.title = "A unit";
    unit.body = "For your box";
    unit.unitIds = {1};
    world.world().sendPresent(player, unit, engine::clock::nowUnixSeconds());
    std::vector<long> all;
    std::size_t units = 0;
    // Gathers the ids of the unreceived presents and the number of units they bring, from which
    // the capacity is set. With 10 units owned and 3 to come, for example, it becomes 12, so 13
    // cannot fit.
    for (const sandbox::PresentRecord& present : player.presents) {
        if (present.received) continue;
        all.push_back(static_cast<long>(present.createdAt));
        units += present.unitIds.size();
    }
    // One place short.
    player.boxCapacity = static_cast<int>(player.units.size() + units) - 1;
    ASSERT_GE(all.size(), 2u);
    const int coinBefore = player.coin;
    const int friendPointsBefore = player.friendPoint;

    auto* openAll = make<HomeApi::PresentsOpenAll>();
    EXPECT_EQ(exchange([&] { openAll->sendRequestWithCouponCreatedAt(all); }),
              (std::vector<OwnerCall>{{Callback::Failed, -3}}));
    // Presents without units would fit, yet they are refused too: the request is granted whole or
    // not at all. The coins and friend points below confirm that no part was paid.
    for (const sandbox::PresentRecord& present : player.presents) EXPECT_FALSE(present.received) << present.title;
    EXPECT_EQ(player.coin, coinBefore);
    EXPECT_EQ(player.friendPoint, friendPointsBefore);

    player.boxCapacity += 1;
    // The same request object and the same ids are used again; the one added place is the sole
    // difference between refusal and success.
    EXPECT_EQ(exchange([&] { openAll->sendRequestWithCouponCreatedAt(all); }), completedOne);
    for (const sandbox::PresentRecord& present : player.presents) EXPECT_TRUE(present.received) << present.title;
    EXPECT_GT(player.friendPoint, friendPointsBefore);
}

}  // namespace
