/*
 * Checks which signed requests the sandbox's game server answers and which it turns away. Each
 * test registers and logs in a player, then either sends through a client accessor, where exchange
 * yields the callbacks its owner received, or hands a body from signedBody straight to
 * world.game().answer and reads the status. The session, account and user id come from
 * SaveDataManager, so a test changes them there before a request is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/API/MyData.h"
#include "Classes/API/VersionCheck.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Dictionary.h"
#include "engine/network/HttpRequest.h"
#include "engine/platform/Clock.h"
#include "sandbox/RequestGate.h"
#include "sandbox/SignedForm.h"
#include "tests/sandbox/SandboxFixture.h"

namespace {

using namespace sandboxtest;

// Gives the tests a request body without sending it, so that they can alter it, let it age or keep
// it across a login.
class GameServerGateTest : public SandboxFixture {
protected:
    // The body the client's accessor would post for the endpoint now.
    static std::string signedBody(HomeApiAccessor* endpoint, bool useAccount, bool useSession) {
        // data refers to bytes inside the request, so they are copied into the string before
        // release() gives up the only reference taken here.
        auto* request = new engine::network::HttpRequest();
        endpoint->setupRequestFromDictionary(request, engine::Dictionary::create(), useAccount, useSession);
        const std::vector<char>& data = request->getRequestData();
        std::string body(data.begin(), data.end());
        request->release();
        return body;
    }
};

TEST_F(GameServerGateTest, SignedRequestsOfTheClientAreAnsweredAndTamperedOnesRefused) {
    registerAndLogin();
    auto* myData = make<HomeApi::MyData>();
    // The untouched identity is answered first, so that each refusal below can be put down to the
    // one value its row changes.
    EXPECT_EQ(exchange([&] { myData->sendRequest(nullptr, true, true); }), completedOne);

    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    const std::string session = settings->getSessionId();
    const std::string account = settings->getAccountId();
    const int userId = settings->getUserId();
    struct Case {
        const char* what;
        std::string account;
        std::string session;
        int userId;
    };
    const std::vector<Case> cases = {
        {"unknown session", account, "0123456789abcdef0123456789abcdef", userId},
        {"no session", account, "", userId},
        {"wrong account", "ffffffffffffffffffffffffffffffff", session, userId},
        {"unknown user", account, session, 999999},
    };
    // All three values are written on every pass, which also restores what the previous row
    // spoiled.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings->setAccountId(c.account);
        settings->setSessionId(c.session);
        settings->setUserId(c.userId);
        EXPECT_EQ(exchange([&] { myData->sendRequest(nullptr, true, true); }),
                  (std::vector<OwnerCall>{{Callback::Failed, sandbox::RequestGate::kRefusedStatus}}));
    }
}

TEST_F(GameServerGateTest, EnvelopeRefusalsArePlainHttpFailures) {
    registerAndLogin();
    auto* myData = make<HomeApi::MyData>();
    const std::string good = signedBody(myData, true, true);
    ASSERT_EQ(world.game().answer("/mydata", good).status, 200);

    // The separator is 11 characters long, so split + 11 in the cases below is where the signature
    // itself begins.
    const std::size_t split = good.find("&signature=");
    ASSERT_NE(split, std::string::npos);
    std::string flipped = good;
    // Swaps the last character for one that surely differs, keeping the length: '0' becomes '1',
    // anything else becomes '0'.
    flipped.back() = flipped.back() == '0' ? '1' : '0';
    struct Case {
        const char* what;
        std::string body;
        int status;
    };
    // Two kinds of failure are told apart. A body that can be read but whose signature does not
    // match is refused; one with a missing or extra field, broken JSON or a broken escape is
    // malformed. An empty signature counts as a wrong one, not as a missing one.
    const std::vector<Case> cases = {
        {"signature changed", flipped, sandbox::RequestGate::kRefusedStatus},
        {"signature missing", good.substr(0, split), sandbox::RequestGate::kMalformedStatus},
        {"signature empty", good.substr(0, split) + "&signature=", sandbox::RequestGate::kRefusedStatus},
        {"request not JSON", "request=abc&signature=" + good.substr(split + 11), sandbox::RequestGate::kMalformedStatus},
        {"extra field", good + "&user_id=1", sandbox::RequestGate::kMalformedStatus},
        {"bad escape", "request=%zz&signature=00", sandbox::RequestGate::kMalformedStatus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reply = world.game().answer("/mydata", c.body);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.body, "{\"status\":-1}");
    }
}

TEST_F(GameServerGateTest, ARequestReplayedAfterTheAllowedSkewIsRefusedAsStale) {
    registerAndLogin();
    auto* myData = make<HomeApi::MyData>();
    const std::string captured = signedBody(myData, true, true);
    EXPECT_EQ(world.game().answer("/mydata", captured).status, 200);

    // The body ages to one second under the allowed skew and is still answered; two more seconds
    // put it one second over. It has been answered twice by then, so its age refuses it, not its
    // reuse.
    engine::clock::advanceMs((sandbox::RequestGate::kAllowedSkewSeconds - 1) * 1000);
    EXPECT_EQ(world.game().answer("/mydata", captured).status, 200);
    engine::clock::advanceMs(2000);
    EXPECT_EQ(world.game().answer("/mydata", captured).status, sandbox::RequestGate::kRefusedStatus);
    // The client signing afresh is answered again.
    EXPECT_EQ(exchange([&] { myData->sendRequest(nullptr, true, true); }), completedOne);
}

TEST_F(GameServerGateTest, EachPathChecksItsOwnSigningMode) {
    registerAndLogin();
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    // The version check is signed with the secret alone: any session or account will do.
    settings->setSessionId("not-a-session");
    settings->setAccountId("not-an-account");
    auto* versionCheck = make<HomeApi::VersionCheck>();
    EXPECT_EQ(exchange([&] { versionCheck->sendRequest(); }), completedOne);
    // The login leaves the session out but needs the account.
    auto* login = make<HomeApi::Login>();
    EXPECT_EQ(exchange([&] { login->sendRequest(); }),
              (std::vector<OwnerCall>{{Callback::Failed, sandbox::RequestGate::kRefusedStatus}}));
    // Only the account is put back. The session is still "not-a-session", so the login's success
    // shows that the session has no part in its signature.
    settings->setAccountId(signedInRecord().accountId);
    EXPECT_EQ(exchange([&] { login->sendRequest(); }), completedOne);
    // A session-signed request made with the login's key alone is refused.
    auto* myData = make<HomeApi::MyData>();
    EXPECT_EQ(world.game().answer("/mydata", signedBody(myData, true, false)).status,
              sandbox::RequestGate::kRefusedStatus);
}

TEST_F(GameServerGateTest, EveryLoginIssuesANewSessionAndTheOldOneStopsWorking) {
    registerAndLogin();
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    const std::string first = settings->getSessionId();
    auto* myData = make<HomeApi::MyData>();
    // Built before the second login, because the login replaces the session in the settings and a
    // body signed later would carry the new one.
    const std::string withFirst = signedBody(myData, true, true);
    auto* login = make<HomeApi::Login>();
    ASSERT_EQ(exchange([&] { login->sendRequest(); }), completedOne);
    EXPECT_NE(settings->getSessionId(), first);
    EXPECT_EQ(settings->getSessionId(), signedInRecord().sessionId);
    EXPECT_EQ(world.game().answer("/mydata", withFirst).status, sandbox::RequestGate::kRefusedStatus);
}

}  // namespace
