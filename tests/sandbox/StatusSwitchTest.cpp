/*
 * Switches the sandbox's answers per path and checks what the client makes of each failure. The
 * tests on the first fixture watch the callbacks of a request's owner: they set a failure, send,
 * wait until the owner has heard something, then compare what it heard. The parameterized test
 * sends the same request on behalf of a live screen and checks which screen is shown afterwards.
 * The failure has to be set before the request is sent, and a test that wants a normal answer
 * later clears the path first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "Classes/API/BattlesCount.h"
#include "Classes/API/MyData.h"
#include "Classes/ConnectionErrorLayer.h"
#include "Classes/DungeonReconnectLayer.h"
#include "Classes/BattleResult/DungeonTipsLayer.h"
#include "Classes/JoinToRecommendedTeamLayer.h"
#include "Classes/Maintenance/MaintenanceInfoLayer.h"
#include "Classes/QVLayer.h"
#include "Classes/Maintenance/UpdateRequiredLayer.h"
#include "Classes/Login/VersionCheckLayer.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"
#include "engine/platform/Clock.h"
#include "tests/sandbox/SandboxScreenFixture.h"

namespace {

using namespace sandboxtest;
using sandbox::StatusSwitch;

// Hears the routed failures with their bodies.
class RoutedOwner : public RecordingOwner {
public:
    // Adds one entry per routed failure, the text "null" included when no body came, so that an
    // index into bodies is the index of the case that caused it as long as each case routes
    // exactly once.
    void requestFailed(HomeApiAccessor* accessor, int httpStatus, engine::Dictionary* body) override {
        RecordingOwner::requestFailed(accessor, httpStatus, body);
        bodies.push_back(body != nullptr ? engine::json::write(body) : "null");
    }
    using RecordingOwner::requestFailed;
    std::vector<std::string> bodies;
};

class StatusSwitchTest : public SandboxFixture {
protected:
    StatusSwitchTest() { registerAndLogin(); }
};

TEST_F(StatusSwitchTest, SwitchedStatusesAndADroppedConnectionReachTheRoutingCallback) {
    struct Case {
        StatusSwitch::Failure failure;
        // The status the callback should carry; -1 stands for the dropped connection, which has no
        // HTTP status.
        int routed;
    };
    const std::vector<Case> cases = {
        {StatusSwitch::status(495), 495}, {StatusSwitch::status(496), 496}, {StatusSwitch::status(497), 497},
        {StatusSwitch::status(498), 498}, {StatusSwitch::status(499), 499}, {StatusSwitch::status(503), 503},
        {StatusSwitch::drop(), -1},
    };
    RoutedOwner routed;
    auto* myData = new HomeApi::MyData(&routed);
    endpoints.push_back(myData);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routed);
        world.statusSwitch().set("/mydata", c.failure);
        // One owner collects the calls of all the cases, so the wait looks for growth beyond this
        // count. Waiting for a non-empty list would end at once from the second case on and
        // compare the previous answer.
        const std::size_t before = routed.calls.size();
        myData->sendRequest(nullptr, true, true);
        ASSERT_TRUE(pumpUntil([&] { return routed.calls.size() > before; }));
        EXPECT_EQ(routed.calls.back(), (OwnerCall{Callback::Routed, c.routed}));
        // The dropped connection brings no status line, so only the positive cases compare the
        // request's own code.
        if (c.routed > 0) {
            EXPECT_EQ(myData->getStatusCode(), c.routed);
        }
    }
    // Index 3 is the 498 case, counted from 495 at 0; reordering the cases would move this body.
    // It must name the directory's battle host and stage 1.
    EXPECT_NE(routed.bodies[3].find("\"server\":\"" + world.directory().battleHost + "\""), std::string::npos)
        << routed.bodies[3];
    EXPECT_NE(routed.bodies[3].find("\"stage\":{\"id\":1,"), std::string::npos) << routed.bodies[3];
    EXPECT_EQ(routed.bodies.back(), "null");

    // The same request object is sent again after seven failures and must now complete with 1, so
    // no failure may leave it stuck.
    world.statusSwitch().clear("/mydata");
    const std::size_t before = routed.calls.size();
    myData->sendRequest(nullptr, true, true);
    ASSERT_TRUE(pumpUntil([&] { return routed.calls.size() > before; }));
    EXPECT_EQ(routed.calls.back(), (OwnerCall{Callback::Completed, 1}));
}

TEST_F(StatusSwitchTest, ABrokenBodyReachesADomEndpointAsANullDocument) {
    world.statusSwitch().set("/battles/count", StatusSwitch::brokenBody());
    auto* count = make<HomeApi::BattlesCount>();
    // Unreadable content still ends in Completed, but with 0 where a good answer gives 1, and the
    // count reads 0.
    EXPECT_EQ(exchange([&] { count->sendRequest(nullptr, true, true); }),
              (std::vector<OwnerCall>{{Callback::Completed, 0}}));
    EXPECT_EQ(count->getCount(), 0);
}

TEST_F(StatusSwitchTest, ASlowAnswerArrivesAfterItsDelayAndAOnceFailureIsUsedUp) {
    world.statusSwitch().set("/mydata", StatusSwitch::slow(0.5));
    auto* myData = make<HomeApi::MyData>();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(exchange([&] { myData->sendRequest(nullptr, true, true); }), completedOne);
    // Only the lower bound is checked, because the upper one depends on the speed of the machine.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));

    StatusSwitch::Failure once = StatusSwitch::status(503);
    once.once = true;
    world.statusSwitch().set(StatusSwitch::kEveryPath, once);
    // Removes the slow setting of this path, leaving the failure set for every path to answer it.
    // The first request then takes the 503 and uses it up, and the second completes.
    world.statusSwitch().clear("/mydata");
    EXPECT_EQ(exchange([&] { myData->sendRequest(nullptr, true, true); }),
              (std::vector<OwnerCall>{{Callback::Routed, 503}}));
    EXPECT_EQ(exchange([&] { myData->sendRequest(nullptr, true, true); }), completedOne);
}

// A screen of the game that owns a request, as screens do.
class OwnerScreen : public QVLayer {
public:
    static OwnerScreen* create() { return engine::create<OwnerScreen>(); }
    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {}
};

struct RouteCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    StatusSwitch::Failure failure;
    // Asked about the screen shown at the end; true if the route led to the right place.
    std::function<bool(engine::Node*)> arrived;
};

template <class T>
std::function<bool(engine::Node*)> screenOf() {
    // The cast also accepts classes derived from T, and a null node gives false.
    return [](engine::Node* node) { return dynamic_cast<T*>(node) != nullptr; };
}

// GoogleTest finds this through the parameter's namespace; without it a failing case would be
// printed as raw bytes.
void PrintTo(const RouteCase& route, std::ostream* out) { *out << route.name; }

class SwitchedRouteTest : public SandboxScreenFixture, public ::testing::WithParamInterface<RouteCase> {
protected:
    SwitchedRouteTest() {
        sandbox::PlayerRecord& router = signInAs("Router");
        // A battle waits for its result, so that the tips screen that 497 opens waits with it.
        router.pendingStageId = 1;
        router.pendingBattleId = "routed-battle";
        // The version-check screen checks again when it enters; refused plainly, it stays.
        world.statusSwitch().set("/ver", StatusSwitch::status(400));
    }
};

TEST_P(SwitchedRouteTest, TheScreenThatOwnsTheRequestMovesOn) {
    const RouteCase& route = GetParam();
    world.statusSwitch().set("/mydata", route.failure);
    OwnerScreen* screen = OwnerScreen::create();
    scene->addChild(screen);
    engine::testing::step();
    auto* myData = new HomeApi::MyData(screen);
    myData->sendRequest(nullptr, true, true);
    // The screen is the delegate here and records no calls, so the end of the exchange is read
    // from the request itself: its code must leave 0 even when the connection is dropped.
    EXPECT_TRUE(engine::testing::pumpUntil([&] { return myData->getHTTPResponseStatusCode() != 0; }, 15));
    // Detached before this test gives up its reference, so that a request which lives on elsewhere
    // can't call into the screen. The half second after it gives the change of screen time to
    // happen.
    myData->setDelegate(nullptr);
    myData->release();
    engine::testing::runFor(0.5f);
    EXPECT_TRUE(route.arrived(shownScreen()));
}

const std::vector<RouteCase> kRoutes = {
    {"VersionCheck", StatusSwitch::status(495), screenOf<VersionCheckLayer>()},
    {"RecommendedGuild", StatusSwitch::status(496), screenOf<JoinToRecommendedTeamLayer>()},
    {"Tips", StatusSwitch::status(497), screenOf<DungeonTipsLayer>()},
    {"Reconnect", StatusSwitch::status(498),
     [](engine::Node* node) {
         // The type alone isn't enough for this route: the screen must also hold stage 1, the
         // pending stage set by the fixture. A search with rfind from position 0 can match only at
         // the start, so the port behind the host is left open.
         auto* screen = dynamic_cast<DungeonReconnectLayer*>(node);
         return screen != nullptr && screen->getStage().id == 1 && screen->getStage().battleServer.rfind("127.0.0.1:", 0) == 0;
     }},
    {"UpdateRequired", StatusSwitch::status(499), screenOf<UpdateRequiredLayer>()},
    {"Maintenance", StatusSwitch::status(503), screenOf<MaintenanceInfoLayer>()},
    {"NoResponse", StatusSwitch::drop(), screenOf<ConnectionErrorLayer>()},
};

INSTANTIATE_TEST_SUITE_P(Routes, SwitchedRouteTest, ::testing::ValuesIn(kRoutes),
                         [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

}  // namespace
