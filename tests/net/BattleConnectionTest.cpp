/*
 * Tests the battle's WebSocket traffic against a local server that records each frame: what is
 * sent, in which form, and what happens when the socket fails or cannot start. openBattle() from
 * the fixture connects and, for the four known ways in, the entry or a similar request is frame
 * one; requests made by a test therefore start at the second frame. Sending is asynchronous, so
 * tests wait for a frame count before they read the last request. Some tests build controller and
 * screen by hand because they need a special controller, stage or server state before the
 * connection starts.
 */
#include <gtest/gtest.h>
#include <openssl/provider.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/Battle/BattleReconnectConfirmLayer.h"
#include "Classes/BattleResult/DungeonTipsLayer.h"
#include "engine/base/Bool.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "tests/Battle/BattleScreenFixture.h"
#include "tests/PlayedSounds.h"

namespace {

using kivtest::BattleRequest;
using kivtest::BattleScreenFixture;

class BattleConnectionTest : public BattleScreenFixture {
protected:
    // Every request's common part: a valid signature, "timestamp" now and the local user id.
    void expectSignedAndStamped(const BattleRequest& request) const {
        // EXPECT lets the remaining checks run after a bad signature, while the two ASSERTs guard
        // pointers used right after them. The timestamp may differ by one second, which covers the
        // time between sending and checking.
        EXPECT_TRUE(request.signedRight) << request.body;
        ASSERT_NE(request.fields, nullptr) << request.body;
        EXPECT_EQ(request.fields->intValue("player_id"), kMyId) << request.body;
        const engine::Number* timestamp = request.fields->getNumber("timestamp");
        ASSERT_NE(timestamp, nullptr) << request.body;
        EXPECT_NEAR(timestamp->doubleValue(), static_cast<double>(engine::clock::nowUnixSeconds()), 1.0);
    }
};

// One row of the table: the call on the controller, the name expected in "request" and a check of
// the fields that belong to this request alone. The common fields are checked for all rows by
// expectSignedAndStamped().
struct RequestCase {
    const char* label;
    std::function<void(BattleController*)> send;
    const char* request;
    std::function<void(const engine::Dictionary*)> check;
};

TEST_F(BattleConnectionTest, EachRequestReachesTheServerSignedWithItsKeys) {
    openBattle();
    // A phase other than ReadySent to start from, so the check after the loop proves that the
    // requests moved it.
    controller->setPhase(BattleController::HandSelection);
    const std::vector<RequestCase> cases = {
        {"entry", [](BattleController* c) { c->sendEntry(); }, "entry",
         [](const engine::Dictionary* r) { EXPECT_EQ(r->intValue("stage_id"), 7); }},
        {"entry with party", [](BattleController* c) { c->sendEntryWithParty(); }, "entry_with_party",
         [](const engine::Dictionary* r) {
             EXPECT_EQ(r->intValue("stage_id"), 7);
             // Asking for the object first tells a missing key or another type apart from a wrong
             // value. ASSERT leaves just the lambda here.
             ASSERT_NE(r->getString("battle_id"), nullptr);
             EXPECT_EQ(r->stringValue("battle_id"), "b-77");
         }},
        {"join", [](BattleController* c) { c->sendJoin(); }, "join",
         [](const engine::Dictionary* r) {
             ASSERT_NE(r->getString("battle_id"), nullptr);
             EXPECT_EQ(r->stringValue("battle_id"), "b-77");
         }},
        {"reconnect", [](BattleController* c) { c->sendReconnect(); }, "reconnect", [](const engine::Dictionary*) {}},
        {"ready to deal", [](BattleController* c) { c->sendReadyForDistribute(); }, "ready",
         [](const engine::Dictionary* r) { EXPECT_EQ(r->stringValue("for"), "distribute"); }},
        {"ready to fight", [](BattleController* c) { c->sendReadyForBattle(); }, "ready",
         [](const engine::Dictionary* r) { EXPECT_EQ(r->stringValue("for"), "battle"); }},
        {"choice", [](BattleController* c) { c->sendKivChoice(0, 2, true); }, "select_kiv",
         [](const engine::Dictionary* r) {
             EXPECT_EQ(r->intValue("kiv_index"), 2);
             ASSERT_NE(r->getBool("use_skill"), nullptr);
             EXPECT_TRUE(r->boolValue("use_skill"));
         }},
        {"target", [](BattleController* c) { c->sendTargetting(1); }, "targetting",
         [](const engine::Dictionary* r) { EXPECT_EQ(r->intValue("target"), 1); }},
        {"vorl", [](BattleController* c) { c->sendVorl("がんばろう", 42); }, "vorl",
         [](const engine::Dictionary* r) {
             EXPECT_EQ(r->intValue("y"), 42);
             EXPECT_EQ(r->stringValue("vorl"), "がんばろう");
         }},
        {"resurrect", [](BattleController* c) { c->sendResurrect(); }, "resurrect", [](const engine::Dictionary*) {}},
    };
    for (const RequestCase& requestCase : cases) {
        // Counting before the send and waiting for one more makes sure that lastRequest() is this
        // row's frame and not the previous one.
        const std::size_t before = frames.of(client).size();
        requestCase.send(controller);
        waitForRequests(before + 1);
        const BattleRequest request = lastRequest();
        EXPECT_EQ(request.name(), requestCase.request) << requestCase.label;
        expectSignedAndStamped(request);
        // The null check is needed although the helper asserts the same, because a failed ASSERT
        // there returns to this loop.
        if (request.fields != nullptr) requestCase.check(request.fields);
    }
    EXPECT_EQ(controller->getPhase(), BattleController::ReadySent);
}

TEST_F(BattleConnectionTest, TheSocketOpensWithTheFirstRequestOfTheWayIn) {
    const std::vector<std::pair<int, std::string>> ways = {
        {BattleLayer::NewEntry, "entry"},
        {BattleLayer::JoinBattle, "join"},
        {BattleLayer::ReconnectBattle, "reconnect"},
        {BattleLayer::EntryWithParty, "entry_with_party"},
    };
    for (const auto& [type, expected] : ways) {
        openBattle(type);
        EXPECT_EQ(requests().front().name(), expected);
        // A deadline above zero shows that the watchdog was armed along with the first request.
        EXPECT_GT(controller->getSentinelDeadline(), 0u);
        // Each round takes its screen down completely: off the scene, the held reference released
        // and the pointer cleared. The extra frame lets the removal settle before the next battle
        // opens.
        screen->removeFromParent();
        screen->release();
        screen = nullptr;
        engine::testing::step();
    }
}

TEST_F(BattleConnectionTest, AnotherWayInSendsNothingOnOpen) {
    openBattle(0);
    // An absence can't be waited for, so the test pumps for a fixed 0.2 seconds, in which a
    // wrongly sent frame would have time to arrive.
    engine::testing::pumpUntil([] { return false; }, 0.2f);
    EXPECT_TRUE(frames.of(client).empty());
}

TEST_F(BattleConnectionTest, ARequestWhileConnectingIsDroppedAndReportsFalse) {
    // Must come before the screen is created, as that starts the connection. The stalled handshake
    // then keeps the socket in its connecting state for the whole test.
    server.stallHandshake(true);
    controller = kivtest::RecordingController::create();
    screen = BattleLayer::createBattleLayer(stage(), BattleLayer::NewEntry, controller);
    ASSERT_NE(screen, nullptr);
    screen->retain();
    scene->addChild(screen);
    engine::testing::step();
    EXPECT_FALSE(controller->sendEntry());
    EXPECT_FALSE(controller->sendSkip());
    // The skip sounds its confirmation only when it was really sent; the client count below
    // confirms that the connection was still unfinished.
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), 0u);
    EXPECT_EQ(server.clientCount(), 0);
}

TEST_F(BattleConnectionTest, TimestampAndPlayerIdGivenByTheCallerAreReplaced) {
    openBattle();
    // The values 1 and 9 can't be mistaken for the current time or the player's id, so the checks
    // show that send() overwrites both keys while it leaves "sequence" at 3.
    engine::Dictionary* request = kivtest::object(R"({"request":"ping","sequence":3,"timestamp":1,"player_id":9})");
    ASSERT_TRUE(controller->send(request));
    waitForRequests(2);
    expectSignedAndStamped(lastRequest());
    EXPECT_EQ(lastRequest().fields->intValue("sequence"), 3);
}

TEST_F(BattleConnectionTest, TheBodyIsPercentEncodedWhileTheSignatureCoversTheJson) {
    openBattle();
    ASSERT_TRUE(controller->sendVorl("よろしく ね", 7));
    waitForRequests(2);
    // The raw frame is JSON whose "body" is a string holding the encoded request. Its escapes are
    // in lower case and a space becomes "%20", not "+". The signature is checked through
    // lastRequest(), which also decodes the text back.
    const std::string frame = frames.of(client).back();
    const engine::Dictionary* fields = kivtest::object(frame);
    const std::string body = fields->stringValue("body");
    EXPECT_NE(body.find("%e3%82%88"), std::string::npos) << body;  // よ, one escape per byte
    EXPECT_NE(body.find("%20"), std::string::npos) << body;
    EXPECT_EQ(body.find(' '), std::string::npos);
    EXPECT_TRUE(lastRequest().signedRight);
    EXPECT_EQ(lastRequest().fields->stringValue("vorl"), "よろしく ね");
}

// Replaces just the id. It needs its own create(), since the inherited one would build the base
// class and the override would never run.
class OwnIdController : public kivtest::RecordingController {
public:
    static OwnIdController* create() {
        auto* controller = new OwnIdController();
        controller->init();
        controller->autorelease();
        return controller;
    }
    int getMyId() override { return 5555; }
};

TEST_F(BattleConnectionTest, ASubclassWithItsOwnIdSendsIt) {
    auto* own = OwnIdController::create();
    // The fixture's members are filled by hand as openBattle() is not used; waitForRequests() and
    // lastRequest() depend on client being set.
    controller = own;
    screen = BattleLayer::createBattleLayer(stage(), BattleLayer::NewEntry, own);
    screen->retain();
    scene->addChild(screen);
    client = server.waitForClient(kRealSeconds);
    waitForRequests(1);
    EXPECT_EQ(lastRequest().fields->intValue("player_id"), 5555);
}

TEST_F(BattleConnectionTest, TheSkipStopsOnTheServerAndShowsTheDecision) {
    openBattle();
    ASSERT_TRUE(controller->sendSkip());
    waitForRequests(2);
    EXPECT_EQ(lastRequest().name(), "skip");
    // Sound and animation belong to a skip that was sent, in contrast to the tests where sending
    // fails and neither appears.
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), 1u);
    EXPECT_TRUE(panelOfOrder(0)->called("playDecideAnimation"));
}

TEST_F(BattleConnectionTest, RetiringTellsTheServerAndLeavesForTheTipsScreen) {
    openBattle();
    controller->sendRetire();
    waitForRequests(2);
    EXPECT_EQ(lastRequest().name(), "retire");
    // Leaving goes through a change of screen, so half a second of frames has to run before the
    // shown screen is the new one.
    engine::testing::runFor(0.5f);
    EXPECT_NE(dynamic_cast<DungeonTipsLayer*>(shownScreen()), nullptr);
}

TEST_F(BattleConnectionTest, TheKeepAlivePingsEveryFiveSecondsWithGrowingSequences) {
    openBattle();
    controller->invokeSentinelAfter(60000);  // a record would keep the watchdog away like this
    // Pings fall due at 5 and 10 seconds; the extra 0.05 lets the second one through and stays far
    // from a third at 15. Together with the entry that makes the three frames awaited next.
    engine::testing::runFor(10.05f);
    waitForRequests(3);
    const std::vector<BattleRequest> pings = requestsNamed("ping");
    ASSERT_EQ(pings.size(), 2u);
    EXPECT_EQ(pings[0].fields->intValue("sequence"), 1);
    EXPECT_EQ(pings[1].fields->intValue("sequence"), 2);
}

TEST_F(BattleConnectionTest, ASocketThatCannotStartCountsAsAConnectionError) {
    controller = kivtest::RecordingController::create();
    // A changed copy of the stage, so the fixture's own value stays usable. The address has to be
    // set before the screen is created, because that starts the connection.
    Dungeon::Stage nowhere = stage();
    nowhere.battleServer = "";
    screen = BattleLayer::createBattleLayer(nowhere, BattleLayer::NewEntry, controller);
    ASSERT_NE(screen, nullptr);
    screen->retain();
    scene->addChild(screen);
    engine::testing::step();
    EXPECT_EQ(controller->getWebSocket(), nullptr);
    EXPECT_EQ(controller->getError(), BattleController::WebSocketError);
    EXPECT_TRUE(screen->getReconnectConfirmLayer()->isVisible());
    EXPECT_TRUE(engine::testing::logs().contains("WebSocket Initialize Error at ws://"));

    // Reconnecting to nowhere fails the same way instead of hanging behind the indicator.
    screen->getReconnectConfirmLayer()->setVisible(false);
    // The confirmation was hidden first, so finding it visible below proves that this second
    // attempt reported its own failure.
    controller->reconnect();
    EXPECT_EQ(screen->getInitializeType(), BattleLayer::ReconnectBattle);
    EXPECT_TRUE(screen->getReconnectConfirmLayer()->isVisible());
    EXPECT_TRUE(inputEnabled());
}

TEST_F(BattleConnectionTest, AReconnectionFromTheConfirmationSendsReconnectOnTheNewSocket) {
    openBattle();
    // Closing from the server's side stands for a lost connection; the client notices it only
    // while frames run, hence the pump.
    server.dropClient(client);
    ASSERT_TRUE(pump([&] { return screen->getReconnectConfirmLayer()->isVisible(); }));
    EXPECT_EQ(controller->getError(), BattleController::WebSocketError);
    EXPECT_TRUE(inputEnabled());
    screen->getReconnectConfirmLayer()->onReconnectButtonTapped(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    // Input stays blocked while the new connection is being made, so the button can't start a
    // second one.
    EXPECT_FALSE(inputEnabled());
    // The new socket gets its own client number, and its frames are read under that number because
    // the fixture's client still names the dropped one. The front frame must be the reconnect,
    // with no entry before it.
    const int second = server.waitForClient(kRealSeconds);
    ASSERT_GE(second, 0);
    ASSERT_TRUE(pump([&] { return !frames.of(second).empty(); }));
    EXPECT_EQ(kivtest::decodeBattleFrame(frames.of(second).front()).name(), "reconnect");
}

// A library context without providers for this thread makes the digest fail.
class FailingDigests {
public:
    // A bare context would load OpenSSL's default provider by itself on first use; loading "null",
    // which offers no algorithms, prevents that. The context is declared before the provider
    // because members are initialised in that order. The default is set for the calling thread,
    // and the old one is kept for the destructor.
    FailingDigests() : context(OSSL_LIB_CTX_new()), nullProvider(OSSL_PROVIDER_load(context, "null")) {
        previous = OSSL_LIB_CTX_set0_default(context);
    }
    // The order is fixed: the thread gets its old context back before the provider is unloaded and
    // the context freed, so it never points at freed memory.
    ~FailingDigests() {
        OSSL_LIB_CTX_set0_default(previous);
        OSSL_PROVIDER_unload(nullProvider);
        OSSL_LIB_CTX_free(context);
    }

private:
    OSSL_LIB_CTX* context;
    OSSL_PROVIDER* nullProvider;
    OSSL_LIB_CTX* previous = nullptr;
};

TEST_F(BattleConnectionTest, ARequestThatCannotBeSignedIsNotSent) {
    openBattle();
    // Starts as true so that the false expected below can only come from sendSkip().
    bool sent = true;
    {
        // The inner block limits the failure to one call: its end restores the digests, which the
        // logging and the last send need no longer do without.
        FailingDigests failing;
        sent = controller->sendSkip();
    }
    EXPECT_FALSE(sent);
    EXPECT_FALSE(panelOfOrder(0)->called("playDecideAnimation"));
    EXPECT_TRUE(engine::testing::logs().contains("could not be signed"));
    engine::testing::pumpUntil([] { return false; }, 0.2f);
    EXPECT_EQ(frames.of(client).size(), 1u);  // the entry alone
    // The same call works once the digests are back, so the failed attempt left the socket and the
    // controller usable.
    EXPECT_TRUE(controller->sendSkip());
}

}  // namespace
