/*
 * Runs the party room WebSocket wrapper against a loopback server and checks the text it sends,
 * the calls its owner gets and the lines it logs. A recording owner turns callbacks into strings,
 * and the fixture joins server, owner and wrapper. Network events arrive while frames are pumped,
 * so a test acts, pumps until a condition holds, then compares the recorded calls. Where nothing
 * is expected, it pumps for a fixed time or sends a marker frame behind the one under test.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <vector>

#include "Classes/ConnectionSetting.h"
#include "Classes/Dungeon/PartyRoomDelegate.h"
#include "Classes/Dungeon/PartyRoomWsWrapper.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/network/WebSocket.h"
#include "engine/platform/Clock.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogView.h"
#include "engine/testing/LoopbackWsServer.h"
#include "engine/testing/ReceivedTexts.h"

namespace {

constexpr int kUserId = 5150;
constexpr float kRealSecondsToWait = 10;
constexpr float kQuietRealSeconds = 0.3f;
// Matched against the log exactly as spelt. A corrected spelling here alone would let the zero
// counts pass for nothing and fail the counts of two.
constexpr const char* kNoResponse = "No Resoponse";

// What the wrapper told its owner, one line a call: "open", "error 0", "close", or
// "message EVENT TEXT" with the document written out again.
class RecordingRoomOwner : public PartyRoomDelegate {
public:
    void onOpenPartyRoom() override { calls.push_back("open"); }
    void onMessagePartyRoom(const std::string& event, const rapidjson::Document& document) override {
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        document.Accept(writer);
        calls.push_back("message " + event + " " + text.GetString());
        // Grows only with messages, while calls also takes opens, errors and closes, so the two
        // lists share indexes only when messages alone were recorded.
        statuses.push_back(PartyRoomWsWrapper::statusOf(document));
    }
    void onErrorPartyRoom(int code) override { calls.push_back("error " + std::to_string(code)); }
    void onClosePartyRoom() override { calls.push_back("close"); }

    std::vector<std::string> calls;
    std::vector<int> statuses;
};

class PartyRoomWsWrapperTest : public ::testing::Test {
protected:
    PartyRoomWsWrapperTest() {
        kiv::SaveDataManager::getInstance()->setUserId(kUserId);
        kiv::SaveDataManager::getInstance()->setAccountId("acct-room-1");
        ConnectionSetting::setConnectionSetting(ConnectionSetting::Production);
        wrapper = new PartyRoomWsWrapper(&owner);
    }
    // The body runs before the members are destroyed, so the wrapper lets go while the owner it
    // points to still exists. A test that releases the wrapper itself must null the pointer, or it
    // would be released twice.
    ~PartyRoomWsWrapperTest() override {
        if (wrapper != nullptr) wrapper->release();
    }

    std::string host() const { return "127.0.0.1:" + std::to_string(server.port()); }
    // Connects and waits for the open; the server's index of the connection.
    int connectAndOpen() {
        wrapper->connect(host());
        const int client = server.waitForClient(kRealSecondsToWait);
        EXPECT_GE(client, 0);
        waitFor([&] { return !owner.calls.empty(); });
        EXPECT_EQ(owner.calls, std::vector<std::string>{"open"});
        EXPECT_EQ(wrapper->getConnectionState(), 1);
        owner.calls.clear();
        return client;
    }
    // The assertion returns from this helper alone: after a timeout the test is marked failed, yet
    // the caller carries on with its next line.
    static void waitFor(const std::function<bool()>& condition) {
        ASSERT_TRUE(engine::testing::pumpUntil(condition, kRealSecondsToWait));
    }
    // For what leaves no trace: time for frames on their way to arrive.
    static void settle() {
        // The condition is never true, so the pump runs its full 0.3 seconds.
        engine::testing::pumpUntil([] { return false; }, kQuietRealSeconds);
    }
    static engine::Dictionary* dictionary(const char* key, int value) {
        engine::Dictionary* dictionary = engine::Dictionary::create();
        dictionary->set(engine::Number::create(value), key);
        return dictionary;
    }

    engine::testing::Harness harness;
    engine::testing::LoopbackWsServer server{false};
    // Built from server, which therefore has to be declared first.
    engine::testing::ReceivedTexts received{server};
    RecordingRoomOwner owner;
    PartyRoomWsWrapper* wrapper = nullptr;
};

TEST_F(PartyRoomWsWrapperTest, CommandsGoOutOnlyWhenOpenStampedWithTheTimeAndTheStoredUser) {
    // 3 is the state before a connect and again after a close; 1 is the state while open.
    EXPECT_EQ(wrapper->getConnectionState(), 3);
    const engine::testing::LogView log = engine::testing::LogView::fromNow();
    wrapper->sendCommand("join", dictionary("room_id", 123456));
    // 5.5 seconds passes the five-second mark at which a sent command logs its lack of a response,
    // so the zero shows that the unsent one armed no check.
    engine::testing::runFor(5.5f);
    EXPECT_EQ(log.count(kNoResponse), 0u);

    const int client = connectAndOpen();
    EXPECT_TRUE(log.contains("Connect Room server ws://" + host()));
    EXPECT_TRUE(log.contains("Party Room onOpen"));
    const long long now = engine::clock::nowUnixSeconds();
    wrapper->sendCommand("join", dictionary("room_id", 42));
    wrapper->sendCommand("change_deck", dictionary("deck", 5));
    waitFor([&] { return received.of(client).size() == 2; });
    // An exact text comparison, so it also pins the key order: the caller's own key first, then
    // command, timestamp and user_id.
    EXPECT_EQ(received.of(client)[0], R"({"room_id":42,"command":"join","timestamp":)" + std::to_string(now) +
                                          R"(,"user_id":5150})");
    rapidjson::Document second;
    second.Parse(received.of(client)[1].c_str());
    ASSERT_TRUE(second.IsObject());
    EXPECT_STREQ(second["command"].GetString(), "change_deck");
    EXPECT_TRUE(second["timestamp"].IsInt64());
    EXPECT_TRUE(second["user_id"].IsInt());
    EXPECT_TRUE(log.contains(R"("command":"change_deck")"));

    // Each send arms a check of its own, which only writes its line.
    engine::testing::runFor(4.9f);
    EXPECT_EQ(log.count(kNoResponse), 0u);
    // 4.9 and 0.2 add up to 5.1 seconds, just over the mark. Two sends give two lines, and six
    // more seconds add none, so a check neither repeats nor closes the connection.
    engine::testing::runFor(0.2f);
    EXPECT_EQ(log.count(kNoResponse), 2u);
    engine::testing::runFor(6);
    EXPECT_EQ(log.count(kNoResponse), 2u);
    EXPECT_EQ(wrapper->getConnectionState(), 1);
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(PartyRoomWsWrapperTest, FramesReachTheOwnerWithTheirEventName) {
    const int client = connectAndOpen();
    const engine::testing::LogView log = engine::testing::LogView::fromNow();
    struct Case {
        const char* frame;
        const char* call;  // empty: nothing reaches the owner
        int status;
    };
    // An absent status, or one that is not an integer, such as "2" or 1.5, reads as 1. An event
    // that is absent or not text becomes an empty name, which is why those calls show two spaces
    // after "message".
    const Case cases[] = {
        {R"({"event":"join","status":-2})", R"(message join {"event":"join","status":-2})", -2},
        {R"({"event":"join"})", R"(message join {"event":"join"})", 1},
        {R"({"status":3,"room":{}})", R"(message  {"status":3,"room":{}})", 3},
        {R"({"event":7,"status":"2"})", R"(message  {"event":7,"status":"2"})", 1},
        {R"({"event":"go","status":1.5})", R"(message go {"event":"go","status":1.5})", 1},
        {R"([1,2])", "message  [1,2]", 1},
        {R"({"event":"update", not json)", "", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        owner.calls.clear();
        owner.statuses.clear();
        server.send(client, c.frame);
        // A marker after each frame tells that the frame has been handled.
        server.send(client, R"({"event":"marker"})");
        waitFor([&] { return !owner.calls.empty() && owner.calls.back().find("marker") != std::string::npos; });
        const std::vector<std::string> expected =
            *c.call == '\0' ? std::vector<std::string>{R"(message marker {"event":"marker"})"}
                            : std::vector<std::string>{c.call, R"(message marker {"event":"marker"})"};
        EXPECT_EQ(owner.calls, expected);
        if (*c.call != '\0') {
            // The marker's own status follows in the list, so the case's value is the first.
            EXPECT_EQ(owner.statuses.front(), c.status);
        }
    }
    EXPECT_EQ(log.count("GetParseError"), 2u);

    // A message nested past the limit is dropped before its readers walk it.
    owner.calls.clear();
    const int levels = 100000;
    // The brackets balance, so the text is valid JSON and its depth alone gets it dropped.
    server.send(client, R"({"event":"go","status":1,"x":)" + std::string(levels, '[') + std::string(levels, ']') + "}");
    server.send(client, R"({"event":"marker"})");
    waitFor([&] { return !owner.calls.empty() && owner.calls.back().find("marker") != std::string::npos; });
    EXPECT_EQ(owner.calls, std::vector<std::string>{R"(message marker {"event":"marker"})"});
    EXPECT_TRUE(log.contains("a message nested deeper than 64 levels is dropped"));
    EXPECT_TRUE(log.contains("Received 28[bytes]\n ----\n{\"event\":\"join\",\"status\":-2}\n----\n"));

    // A binary frame is no message, whatever it holds.
    owner.calls.clear();
    std::string bytes = R"({"event":"join"})";
    // Called directly, with no socket and the last field set to true for binary. The same bytes in
    // a text frame would reach the owner as a join message.
    wrapper->onMessage(nullptr, engine::network::WebSocket::Data{bytes.data(), static_cast<ssize_t>(bytes.size()), true});
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(PartyRoomWsWrapperTest, ClosesAndFailuresReachTheOwnerAsTheyHappen) {
    const int client = connectAndOpen();
    server.closeClient(client);
    waitFor([&] { return !owner.calls.empty(); });
    EXPECT_EQ(owner.calls, std::vector<std::string>{"close"});
    EXPECT_EQ(wrapper->getConnectionState(), 3);

    // Nobody listens any more: the connection fails.
    owner.calls.clear();
    const std::string gone = host();
    server.stopListening();
    const engine::testing::LogView log = engine::testing::LogView::fromNow();
    wrapper->connect(gone);
    // A failed connect reports an error and then a close, so waiting for the close has both in the
    // list.
    waitFor([&] { return !owner.calls.empty() && owner.calls.back() == "close"; });
    EXPECT_EQ(owner.calls.front(), "error 0");
    EXPECT_TRUE(log.contains("WebSocket::ErrorCode = CONNECTION_FAILURE"));

    // A socket the engine will not start is reported at once rather than left waiting.
    owner.calls.clear();
    wrapper->connect("");
    // No frame is pumped between the connect and this check: the error is reported inside the call
    // itself.
    EXPECT_EQ(owner.calls, std::vector<std::string>{"error 0"});
    EXPECT_EQ(wrapper->getConnectionState(), 3);
}

TEST_F(PartyRoomWsWrapperTest, AConnectReplacesTheEarlierSocketWithoutTellingTheOwner) {
    const int first = connectAndOpen();
    wrapper->connect(host());
    const int second = server.waitForClient(kRealSecondsToWait);
    ASSERT_EQ(second, first + 1);
    EXPECT_GE(server.waitForClose(first, kRealSecondsToWait), 0);
    waitFor([&] { return !owner.calls.empty(); });
    EXPECT_EQ(owner.calls, std::vector<std::string>{"open"});
}

TEST_F(PartyRoomWsWrapperTest, NothingReachesTheOwnerAfterItAskedToDisconnect) {
    const int client = connectAndOpen();
    wrapper->userRequestsDisconnect();
    EXPECT_EQ(wrapper->getConnectionState(), 3);
    // The close has not been waited for yet, so this frame can still be on its way to a wrapper
    // that no longer passes anything on.
    server.send(client, R"({"event":"dissolve"})");
    EXPECT_GE(server.waitForClose(client, kRealSecondsToWait), 0);
    settle();
    wrapper->sendCommand("ready", engine::Dictionary::create());
    settle();
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_TRUE(received.of(client).empty());
}

TEST_F(PartyRoomWsWrapperTest, ADestroyedWrapperLeavesNoCheckOrCallbackBehind) {
    const int client = connectAndOpen();
    const engine::testing::LogView log = engine::testing::LogView::fromNow();
    wrapper->sendCommand("ready", engine::Dictionary::create());
    waitFor([&] { return received.of(client).size() == 1; });
    // No frame is pumped between this send and the release, so the wrapper goes with a check armed
    // and a message possibly under way.
    server.send(client, R"({"event":"update"})");
    wrapper->release();
    wrapper = nullptr;
    EXPECT_GE(server.waitForClose(client, kRealSecondsToWait), 0);
    engine::testing::runFor(5.5f);
    settle();
    EXPECT_EQ(log.count(kNoResponse), 0u);
    EXPECT_TRUE(owner.calls.empty());
}

}  // namespace
