/*
 * Sends the chat entry request to a local signing game server and checks the signed request, the
 * chat server address read from the answer and the way success and failure reach the delegate. A
 * test registers an answer, then sendAndWait sends and pumps frames until the delegate has an
 * outcome. Fixture, delegate and entry live for one test, and the entry is reused across its
 * cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/API/ChatEntry.h"
#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"
#include "engine/testing/Frames.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/SigningGameServer.h"

namespace {

using testsupport::SigningGameServer;

constexpr int kUserId = 5150;
constexpr const char* kAccountId = "acct-chat-1";
constexpr const char* kSessionId = "sess-chat-1";
constexpr double kRealSecondsToWait = 10;

// Both flags false means nothing was heard yet. The code is the answer's status after a completion
// and the error code after a failure.
struct Outcome {
    bool completed = false;
    bool failed = false;
    int code = 0;
};

class OutcomeDelegate : public HomeApiAccessorDelegate {
public:
    void requestCompleted(HomeApiAccessor*, int status) override { outcome = {true, false, status}; }
    void requestFailed(HomeApiAccessor*, int code) override { outcome = {false, true, code}; }
    Outcome outcome;
};

class ChatEntryTest : public testsupport::SignedInFixture {
protected:
    ChatEntryTest() : SignedInFixture(kUserId, kAccountId, kSessionId) {}
    // The delegate is detached first, so an entry still held elsewhere cannot call into a
    // destroyed fixture.
    ~ChatEntryTest() override {
        entry->setDelegate(nullptr);
        entry->release();
    }

    // The outcome is reset before sending, or the wait would end on the previous one.
    void sendAndWait(int teamId) {
        delegate.outcome = {};
        entry->sendRequest(teamId);
        ASSERT_TRUE(engine::testing::pumpUntil(
            [&] { return delegate.outcome.completed || delegate.outcome.failed; }, kRealSecondsToWait));
    }

    OutcomeDelegate delegate;
    HomeApi::ChatEntry* entry = new HomeApi::ChatEntry(&delegate);
};

TEST_F(ChatEntryTest, SendsTheGuildSignedWithAccountAndSessionAndReadsTheChatServer) {
    struct Case {
        std::string body;
        std::string chatServer;
        int status;
    };
    // The address is read whatever the status, and anything but a text gives an empty one. A body
    // that is not JSON still completes, with status 0, because HTTP succeeded.
    const std::vector<Case> cases = {
        {R"({"status":1,"chat_server":"chat3.example:8080"})", "chat3.example:8080", 1},
        {R"({"status":-2,"chat_server":"chat4.example"})", "chat4.example", -2},
        {R"({"status":1,"chat_server":12})", "", 1},
        {R"({"status":1})", "", 1},
        {R"(not json)", "", 0},
    };
    int teamId = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // A leftover value makes the empty results meaningful: the old address must be wiped.
        entry->chatServer = "stale";
        server.on("/chat/entry", SigningGameServer::Signing::AccountAndSession, {200, c.body});
        // A new team each time, from 301 on, ties the request checked below to this case.
        sendAndWait(++teamId);
        EXPECT_TRUE(delegate.outcome.completed);
        EXPECT_EQ(delegate.outcome.code, c.status);
        EXPECT_EQ(entry->chatServer, c.chatServer);

        const SigningGameServer::Received sent = server.received().back();
        EXPECT_TRUE(sent.accepted) << sent.refusal;
        EXPECT_EQ(sent.path, "/chat/entry");
        engine::Dictionary* request = engine::json::parseDictionary(sent.requestJson);
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->intValue("team_id", -1), teamId);
    }
}

// The body claims status 1, but the HTTP code decides and is what the delegate gets.
TEST_F(ChatEntryTest, AnHttpErrorIsAPlainFailureWithThatStatus) {
    server.on("/chat/entry", SigningGameServer::Signing::AccountAndSession, {500, R"({"status":1})"});
    sendAndWait(7);
    EXPECT_TRUE(delegate.outcome.failed);
    EXPECT_EQ(delegate.outcome.code, 500);
}

}  // namespace
