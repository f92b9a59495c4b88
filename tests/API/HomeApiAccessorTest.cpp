/*
 * Checks HomeApiAccessor from request to callback against a test game server on the loopback
 * address that verifies signatures and returns canned answers. The fixture puts the same
 * credentials into the client settings and the server. A test registers a path, makes a
 * TestEndpoint for it and sends. The endpoint writes what it parsed into a shared EndpointState
 * and then tells the RecordingDelegate, while answers that do not reach the parse hook go to the
 * delegate's failure callbacks directly. Tests pump frames until the delegate's call list has
 * grown, so a path has to be registered before the send that uses it.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "Classes/API/ApiSettings.h"
#include "Classes/API/HomeApiAccessor.h"
#include "Classes/QVDownloadManager.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/json/Json.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "tests/support/SigningGameServer.h"

namespace {

using testsupport::SigningGameServer;
using Signing = SigningGameServer::Signing;

// The fixture hands these three values to both sides, so a signature matches unless a test changes
// one side. The two strings are distinctive enough for the log test to search for them.
constexpr int kUserId = 4242;
constexpr const char* kAccountId = "acct-7f3e0c";
constexpr const char* kSessionId = "sess-91bd44";
// An upper limit and not a delay: pumping ends as soon as its condition holds. It has to stay well
// above the longest answer delay used here, 0.6.
constexpr double kRealSecondsToWait = 10;

// What the endpoint wrote into the client state; outlives the endpoint.
struct EndpointState {
    // Counts over all endpoints of a test, because the fixture shares one state among them. Tests
    // that send repeatedly therefore compare against a value taken before the send.
    int answers = 0;
    int lastStatus = 0;
    // Can only become true in document mode; a dictionary answer sets it to false.
    bool documentWasNull = false;
    // Set by whichever endpoint is destroyed first, so it is only telling in a test that has a
    // single endpoint.
    bool destroyed = false;
};

// An endpoint as the real ones are written: it records what the answer carries, then tells its
// owner with the body status.
class TestEndpoint : public HomeApiAccessor {
public:
    // The state is borrowed and written to even in the destructor, so it has to live longer than
    // the last reference to the endpoint.
    TestEndpoint(HomeApiAccessorDelegate* delegate, std::string path, bool dom, EndpointState* state)
        : HomeApiAccessor(delegate), path_(std::move(path)), dom_(dom), state_(state) {}
    ~TestEndpoint() override { state_->destroyed = true; }

    std::string getPath() const override { return path_; }
    // Chooses which of the two onResponseParsed overloads receives the answer: false for the
    // dictionary one, true for the one with a rapidjson document.
    bool isUseRapidJson() override { return dom_; }

    // There is no document to look at in this mode, so it reports "not null".
    void onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) override { record(false); }
    void onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*,
                          const rapidjson::Document& document) override {
        record(document.IsNull());
    }

private:
    // The state is filled in before the owner is told, so a test woken by the new call already
    // sees the matching counters.
    void record(bool documentWasNull) {
        ++state_->answers;
        state_->lastStatus = getStatusCode();
        state_->documentWasNull = documentWasNull;
        // The owner may have detached itself while the request was in flight. The answer is still
        // counted above, only the call is left out.
        if (getDelegate() != nullptr) getDelegate()->requestCompleted(this, getStatusCode());
    }

    std::string path_;
    bool dom_;
    EndpointState* state_;
};

// Completed comes from the endpoint's own parse hook, Failed from the two-argument requestFailed,
// and Routed from the overload that also carries the answer's body.
enum class Callback { Completed, Failed, Routed };

struct Call {
    Callback callback;
    HomeApiAccessor* accessor;
    // The body's status for Completed. For the two failure callbacks it is the HTTP status, or -1
    // when the connection was dropped.
    int code;
    // Stays empty for Completed and Failed, which keeps them distinct from a Routed call without a
    // body.
    std::string body;  // the routed body as JSON, "null" when there was none
};

class RecordingDelegate : public HomeApiAccessorDelegate {
public:
    void requestCompleted(HomeApiAccessor* accessor, int status) override {
        calls.push_back({Callback::Completed, accessor, status, ""});
    }
    void requestFailed(HomeApiAccessor* accessor, int code) override {
        calls.push_back({Callback::Failed, accessor, code, ""});
    }
    void requestFailed(HomeApiAccessor* accessor, int httpStatus, engine::Dictionary* body) override {
        // The body is written out as text during the callback, so the record does not depend on
        // how long the dictionary lives.
        calls.push_back({Callback::Routed, accessor, httpStatus, body != nullptr ? engine::json::write(body) : "null"});
    }

    std::vector<Call> calls;
};

class HomeApiAccessorTest : public ::testing::Test {
protected:
    // The members already exist when this body runs, so the harness is up before the settings
    // singleton is touched, and the server gets the same three values as the client.
    HomeApiAccessorTest() {
        kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
        settings->setUserId(kUserId);
        settings->setAccountId(kAccountId);
        settings->setSessionId(kSessionId);
        server.setCredentials(kUserId, kAccountId, kSessionId);
    }
    ~HomeApiAccessorTest() override {
        // This body runs before the members are destroyed, so endpoints that die here can still
        // write to state.
        for (TestEndpoint* endpoint : endpoints) endpoint->release();
    }

    // The fixture keeps the creation reference and drops it at the end of the test. Callers get a
    // borrowed pointer that they can send with repeatedly and must not release.
    TestEndpoint* makeEndpoint(const std::string& path, bool dom = false) {
        auto* endpoint = new TestEndpoint(&delegate, path, dom, &state);
        endpoints.push_back(endpoint);
        return endpoint;
    }

    // Sends and waits for the owner to hear of it.
    const Call& sendAndWait(TestEndpoint* endpoint, bool useAccount = true, bool useSession = true,
                            engine::Dictionary* request = nullptr) {
        // Waiting for one call more than before makes this work at any point of a test. The
        // returned reference points into delegate.calls, so read it before the next send: a later
        // push_back may move the elements.
        std::size_t before = delegate.calls.size();
        endpoint->sendRequest(request, useAccount, useSession);
        waitForCalls(before + 1);
        return delegate.calls.back();
    }

    void waitForCalls(std::size_t count) {
        // ASSERT_TRUE can only be used in a function returning void, which is why the wait is
        // separate from sendAndWait. The comparison is "at least", as several answers may arrive
        // within one pump.
        ASSERT_TRUE(engine::testing::pumpUntil([&] { return delegate.calls.size() >= count; }, kRealSecondsToWait));
    }

    // Declared first so that it is constructed before the server and destroyed after everything
    // else in the fixture.
    engine::testing::Harness harness;
    SigningGameServer server;
    RecordingDelegate delegate;
    EndpointState state;
    std::vector<TestEndpoint*> endpoints;
};

TEST(PercentEncodeTest, CopiesUnreservedBytesAndEncodesEveryOtherByteInLowerCaseHex) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    // The encoding works on bytes: "ウ" is the three UTF-8 bytes e3 82 a6 and gives three escapes.
    // The case with a zero byte passes its length explicitly, since a plain literal would end at
    // that byte and test an empty string.
    const std::vector<Case> cases = {
        {"ウ", "%e3%82%a6"},
        {" ", "%20"},
        {"a-b.c_d~e", "a-b.c_d~e"},
        {"AZaz09", "AZaz09"},
        {"{\"k\":\"v=1&w+2\"}", "%7b%22k%22%3a%22v%3d1%26w%2b2%22%7d"},
        {std::string("\x00\xff", 2), "%00%ff"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(percent_encode(c.text), c.encoded) << c.encoded;
}

// Sends three times for each mode: with the server's credentials, with another session id, and
// with another account id. Which of these the server accepts shows what went into the signing key.
TEST_F(HomeApiAccessorTest, EachSigningModeKeysTheSignatureWithItsOwnCredentials) {
    struct Case {
        Signing signing;
        bool useAccount;
        bool useSession;
        // These two flags follow from the mode. AccountOnly, for example, leaves the session out
        // of the key, so a wrong session id still passes while a wrong account id is refused.
        bool acceptedWithOtherSession;
        bool acceptedWithOtherAccount;
    };
    const std::vector<Case> cases = {
        {Signing::AccountAndSession, true, true, false, false},
        {Signing::AccountOnly, true, false, true, false},
        {Signing::SecretOnly, false, false, true, true},
    };
    const SigningGameServer::Answer ok{200, "{\"status\":1}"};
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        std::string path = "/sign/" + std::to_string(i);
        server.on(path, c.signing, ok);
        TestEndpoint* endpoint = makeEndpoint(path);
        // The server collects requests over all cases, so each case looks at its own three from
        // this index on.
        std::size_t first = server.received().size();

        // The previous case ended with another account id in the settings, so both values are put
        // back before the first send.
        settings->setSessionId(kSessionId);
        settings->setAccountId(kAccountId);
        const Call& signedCall = sendAndWait(endpoint, c.useAccount, c.useSession);
        EXPECT_EQ(signedCall.callback, Callback::Completed);
        EXPECT_EQ(signedCall.code, 1);

        settings->setSessionId("sess-other");
        const Call& otherSession = sendAndWait(endpoint, c.useAccount, c.useSession);
        EXPECT_EQ(otherSession.callback, c.acceptedWithOtherSession ? Callback::Completed : Callback::Failed);
        EXPECT_EQ(otherSession.code, c.acceptedWithOtherSession ? 1 : SigningGameServer::kRefusedHttpStatus);

        settings->setSessionId(kSessionId);
        settings->setAccountId("acct-other");
        const Call& otherAccount = sendAndWait(endpoint, c.useAccount, c.useSession);
        EXPECT_EQ(otherAccount.callback, c.acceptedWithOtherAccount ? Callback::Completed : Callback::Failed);

        std::vector<SigningGameServer::Received> received = server.received();
        // Refused requests are recorded as well, hence three per case whatever the outcome.
        ASSERT_EQ(received.size(), first + 3);
        // The frame clock stands still, so all three carry the same JSON text.
        EXPECT_EQ(received[first].requestJson, received[first + 1].requestJson);
        // With the text equal, only the key can make the signatures differ. The first two sends
        // differ in the session id alone, so their signatures differ exactly when the session is
        // part of the key.
        EXPECT_EQ(received[first].signature != received[first + 1].signature, c.useSession);
        engine::Dictionary* sent = engine::json::parseDictionary(received[first].requestJson);
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->has("user_id"), c.useAccount);
        EXPECT_EQ(sent->stringValue("asset_version"), "0");  // no version file installed yet
        if (c.useAccount) {
            EXPECT_EQ(sent->intValue("user_id"), kUserId);
        }
    }
}

// SecretOnly keeps account and session out of the key, so the secret is the one thing the two
// sides disagree on. The request is expected at the second server, which is created after the
// fixture's.
TEST_F(HomeApiAccessorTest, ServerWithAnotherSecretRefusesTheRequest) {
    SigningGameServer otherServer("0123456789abcdef0123456789abcdef01234567");
    otherServer.setCredentials(kUserId, kAccountId, kSessionId);
    otherServer.on("/secret", Signing::SecretOnly, {200, "{\"status\":1}"});

    const Call& call = sendAndWait(makeEndpoint("/secret"), false, false);

    EXPECT_EQ(call.callback, Callback::Failed);
    EXPECT_EQ(call.code, SigningGameServer::kRefusedHttpStatus);
    ASSERT_EQ(otherServer.received().size(), 1u);
    EXPECT_EQ(otherServer.received()[0].refusal, "bad signature");
}

TEST_F(HomeApiAccessorTest, CommonFieldsFollowTheEndpointFieldsAndReplaceTheirNamesakes) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    ASSERT_TRUE(files->createDirectory(files->getWritablePath() + "assets"));
    // The file ends in a line break, yet the field is expected to be "37", so the reader has to
    // strip it.
    ASSERT_TRUE(files->writeStringToFile("37\n", files->getWritablePath() + "assets/__VERSION__"));
    server.on("/fields", Signing::AccountAndSession, {200, "{\"status\":1}"});
    engine::Dictionary* request = engine::Dictionary::create();
    // The endpoint's fields go in as b, timestamp, a, language. The two that share a name with a
    // common field lose both their value and their place, so the sent order starts b, a, user_id,
    // timestamp.
    request->set(engine::Number::create(3), "b");
    request->set(engine::String::create("old"), "timestamp");
    request->set(engine::String::create("ウ &=+%"), "a");
    request->set(engine::String::create("en"), "language");

    const Call& call = sendAndWait(makeEndpoint("/fields"), true, true, request);

    EXPECT_EQ(call.callback, Callback::Completed);
    // These are the timeouts left on the shared HTTP client after a send, so they apply to it as a
    // whole and not just to this endpoint.
    EXPECT_EQ(engine::network::HttpClient::getInstance()->getTimeoutForConnect(), 15);
    EXPECT_EQ(engine::network::HttpClient::getInstance()->getTimeoutForRead(), 20);
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_TRUE(server.received()[0].accepted) << server.received()[0].refusal;
    engine::Dictionary* sent = engine::json::parseDictionary(server.received()[0].requestJson);
    ASSERT_NE(sent, nullptr);
    const std::vector<std::string> order = {"b", "a", "user_id", "timestamp", "client_version",
                                            "asset_version", "os", "os_version", "language"};
    EXPECT_EQ(sent->keys(), order);
    EXPECT_EQ(sent->intValue("b"), 3);
    // Space, &, =, + and % all have a meaning in an encoded form body, so this shows that the text
    // survives the encoding unchanged.
    EXPECT_EQ(sent->stringValue("a"), "ウ &=+%");
    // The value can be fixed because the frame clock stands still. It is sent as a string and not
    // as a number.
    EXPECT_EQ(sent->stringValue("timestamp"), "1704067200");
    EXPECT_EQ(sent->stringValue("asset_version"), "37");
    EXPECT_EQ(sent->stringValue("os"), "android");
    EXPECT_EQ(sent->stringValue("os_version"), "Android");
    EXPECT_NE(sent->getString("client_version"), nullptr);
    EXPECT_EQ(sent->stringValue("language"), "ja");

    // Once a version check has named a newer asset version, requests carry that one.
    QVDownloadManager::getInstance()->assetVersion = 41;
    sendAndWait(makeEndpoint("/fields"), true, true, nullptr);
    ASSERT_EQ(server.received().size(), 2u);
    engine::Dictionary* next = engine::json::parseDictionary(server.received()[1].requestJson);
    ASSERT_NE(next, nullptr);
    // The file on disk still says 37, so 41 can only have come from the download manager.
    EXPECT_EQ(next->stringValue("asset_version"), "41");
}

TEST_F(HomeApiAccessorTest, AnswersAreRoutedByHttpStatusInBothModes) {
    struct Case {
        // Statuses 495 to 499 and 503 go to the owner together with the body, while 500 and 404
        // give just the number. A dropped connection also takes the routed way, with code -1 and
        // no body.
        int httpStatus;
        bool drop;
        Callback callback;
        int code;
        bool withBody;
    };
    const std::vector<Case> cases = {
        {200, false, Callback::Completed, 7, false}, {495, false, Callback::Routed, 495, true},
        {496, false, Callback::Routed, 496, true},   {497, false, Callback::Routed, 497, true},
        {498, false, Callback::Routed, 498, true},   {499, false, Callback::Routed, 499, true},
        {503, false, Callback::Routed, 503, true},   {500, false, Callback::Failed, 500, false},
        {404, false, Callback::Failed, 404, false},  {200, true, Callback::Routed, -1, false},
    };
    // Routed bodies are compared as text, so this literal has to be written just as the JSON
    // writer prints it: no spaces, keys in this order.
    const std::string body = "{\"status\":7,\"server\":\"battle-1\",\"stage\":{\"id\":3}}";
    for (bool dom : {false, true}) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(std::string(dom ? "dom " : "dictionary ") + std::to_string(i));
            std::string path = std::string("/route/") + (dom ? "dom/" : "dict/") + std::to_string(i);
            server.on(path, Signing::AccountAndSession, {c.httpStatus, body, 0, c.drop});
            TestEndpoint* endpoint = makeEndpoint(path, dom);
            // Endpoints of earlier cases have counted into the same state, so only the difference
            // is checked.
            int answersBefore = state.answers;

            const Call& call = sendAndWait(endpoint);

            EXPECT_EQ(call.callback, c.callback);
            EXPECT_EQ(call.accessor, endpoint);
            EXPECT_EQ(call.code, c.code);
            EXPECT_EQ(endpoint->getHTTPResponseStatusCode(), c.drop ? -1 : c.httpStatus);
            // The body's status is read on failing answers too: a 500 with this body still leaves
            // 7 in the endpoint. Without any answer it is 0.
            EXPECT_EQ(endpoint->getStatusCode(), c.drop ? 0 : 7);
            // The parse hook is expected to run for completed answers only, not for failed or
            // routed ones.
            EXPECT_EQ(state.answers - answersBefore, c.callback == Callback::Completed ? 1 : 0);
            if (c.callback == Callback::Routed) {
                EXPECT_EQ(call.body, c.withBody ? body : "null");
            }
        }
    }
}

// The dictionary reader takes any number's integer part; the document reader only an integer.
TEST_F(HomeApiAccessorTest, BodyStatusIsReadAsEachModeReadsNumbers) {
    struct Case {
        const char* body;
        int dictionaryStatus;
        int documentStatus;
    };
    // For 2.9 the dictionary mode gives 2 and the document mode 0. A string, a boolean or a
    // missing status gives 0 in both.
    const std::vector<Case> cases = {
        {"{\"status\":-3}", -3, -3},
        {"{\"status\":2.9}", 2, 0},
        {"{\"status\":\"1\"}", 0, 0},
        {"{\"status\":true}", 0, 0},
        {"{}", 0, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.body);
        for (bool dom : {false, true}) {
            std::string path = "/status/" + std::to_string(i) + (dom ? "/dom" : "/dict");
            // HTTP 500 sends the answer down the failure path, which shows that the status is
            // stored without the parse hook running.
            server.on(path, Signing::AccountAndSession, {500, c.body});
            TestEndpoint* endpoint = makeEndpoint(path, dom);
            const Call& call = sendAndWait(endpoint);
            EXPECT_EQ(call.callback, Callback::Failed);
            EXPECT_EQ(endpoint->getStatusCode(), dom ? c.documentStatus : c.dictionaryStatus);
        }
    }
}

TEST_F(HomeApiAccessorTest, AnswerThatIsNotJsonOnSuccess) {
    server.on("/garbage/dict", Signing::AccountAndSession, {200, "<html>oops</html>"});
    server.on("/garbage/dom", Signing::AccountAndSession, {200, "<html>oops</html>"});

    // Dictionary endpoints cannot read it, so the owner hears of the HTTP status.
    const Call& dictionaryCall = sendAndWait(makeEndpoint("/garbage/dict"));
    EXPECT_EQ(dictionaryCall.callback, Callback::Failed);
    EXPECT_EQ(dictionaryCall.code, 200);
    // The parse hook did not run, unlike in the DOM case below.
    EXPECT_EQ(state.answers, 0);

    // DOM endpoints get the null document and report status 0.
    const Call& domCall = sendAndWait(makeEndpoint("/garbage/dom", true));
    EXPECT_EQ(domCall.callback, Callback::Completed);
    EXPECT_EQ(domCall.code, 0);
    EXPECT_EQ(state.answers, 1);
    EXPECT_TRUE(state.documentWasNull);
    // This is rapidjson's own text for input that does not start a JSON value, so the parse error
    // was logged.
    EXPECT_TRUE(engine::testing::logs().contains("Invalid value."));
}

TEST_F(HomeApiAccessorTest, ADeeplyNestedAnswerIsReadInBothModes) {
    // A million nested arrays. A reader or clean-up that recursed once per level would be likely
    // to exhaust the stack, so both modes have to cope without that.
    constexpr int kDepth = 1000000;
    const std::string body = R"({"status":1,"deep":)" + std::string(kDepth, '[') + std::string(kDepth, ']') + "}";
    server.on("/deep/dict", Signing::AccountAndSession, {200, body});
    server.on("/deep/dom", Signing::AccountAndSession, {200, body});

    for (bool dom : {false, true}) {
        const Call& call = sendAndWait(makeEndpoint(dom ? "/deep/dom" : "/deep/dict", dom));
        EXPECT_EQ(call.callback, Callback::Completed) << dom;
        EXPECT_EQ(call.code, 1) << dom;
        EXPECT_FALSE(state.documentWasNull) << dom;
    }
}

TEST_F(HomeApiAccessorTest, NeedsLoginIsStoredOnlyForLiteralTrueOnSuccess) {
    struct Case {
        bool dom;
        int httpStatus;
        const char* body;
        bool stored;
    };
    // Numbers, strings and false do not count as true, and a literal true is ignored when the HTTP
    // status is not 200.
    const std::vector<Case> cases = {
        {false, 200, "{\"status\":1,\"needs_login\":true}", true},
        {false, 200, "{\"status\":1,\"needs_login\":1}", false},
        {false, 200, "{\"status\":1,\"needs_login\":false}", false},
        {false, 495, "{\"status\":1,\"needs_login\":true}", false},
        {false, 500, "{\"status\":1,\"needs_login\":true}", false},
        {true, 200, "{\"status\":1,\"needs_login\":true}", true},
        {true, 200, "{\"status\":1,\"needs_login\":\"true\"}", false},
        {true, 497, "{\"status\":1,\"needs_login\":true}", false},
    };
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        // The flag lives in the settings singleton. Without this reset, the true stored by the
        // first case would make the second one fail.
        settings->setNeedsLogin(false);
        std::string path = "/login/" + std::to_string(i);
        server.on(path, Signing::AccountAndSession, {c.httpStatus, c.body});
        sendAndWait(makeEndpoint(path, c.dom));
        EXPECT_EQ(settings->isNeedsLogin(), c.stored);
    }
}

TEST_F(HomeApiAccessorTest, OwnerThatLeftWhileInFlightIsNotCalledButTheStateIsUpdated) {
    server.on("/late", Signing::AccountAndSession, {200, "{\"status\":1}", 0.3});
    // Made without makeEndpoint because the test gives up its reference itself; the fixture would
    // otherwise release the endpoint a second time.
    auto* endpoint = new TestEndpoint(&delegate, "/late", false, &state);

    endpoint->sendRequest(nullptr, true, true);
    // The delegate is cleared while the test still holds its reference. After the release below,
    // only the request in flight keeps the endpoint alive, so the pointer must not be used any
    // more.
    endpoint->setDelegate(nullptr);
    endpoint->release();

    // With the owner gone there is no call to wait for, so the destructor's mark shows that the
    // answer was handled and the endpoint let go.
    ASSERT_TRUE(engine::testing::pumpUntil([&] { return state.destroyed; }, kRealSecondsToWait));
    EXPECT_EQ(state.answers, 1);
    EXPECT_EQ(state.lastStatus, 1);
    EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(HomeApiAccessorTest, RequestsInFlightAnswerInCompletionOrder) {
    // The body statuses 1, 2, 3 tell the answers apart. Sent as slow, fast, middle with delays of
    // 0.6, 0 and 0.3, they have to arrive as 2, 3, 1.
    server.on("/slow", Signing::AccountAndSession, {200, "{\"status\":1}", 0.6});
    server.on("/fast", Signing::AccountAndSession, {200, "{\"status\":2}", 0.0});
    server.on("/middle", Signing::AccountAndSession, {200, "{\"status\":3}", 0.3});
    TestEndpoint* slow = makeEndpoint("/slow");
    TestEndpoint* fast = makeEndpoint("/fast");
    TestEndpoint* middle = makeEndpoint("/middle");

    slow->sendRequest(nullptr, true, true);
    fast->sendRequest(nullptr, true, true);
    middle->sendRequest(nullptr, true, true);
    waitForCalls(3);

    ASSERT_EQ(delegate.calls.size(), 3u);
    EXPECT_EQ(delegate.calls[0].accessor, fast);
    EXPECT_EQ(delegate.calls[0].code, 2);
    EXPECT_EQ(delegate.calls[1].accessor, middle);
    EXPECT_EQ(delegate.calls[1].code, 3);
    EXPECT_EQ(delegate.calls[2].accessor, slow);
    EXPECT_EQ(delegate.calls[2].code, 1);
}

TEST_F(HomeApiAccessorTest, LogShowsTheUrlButNoCredentialsOrBodies) {
    server.on("/log/dict", Signing::AccountAndSession, {500, "{\"status\":-2,\"note\":\"answer-marker-9c2\"}"});
    // A body that is not JSON makes the document reader log its parse error, and that message must
    // not quote the body.
    server.on("/log/dom", Signing::AccountAndSession, {200, "answer-marker-9c2 is not json"});
    engine::Dictionary* request = engine::Dictionary::create();
    request->set(engine::String::create("request-marker-5d1"), "note");

    sendAndWait(makeEndpoint("/log/dict"), true, true, request);
    sendAndWait(makeEndpoint("/log/dom", true));

    engine::testing::LogView log = engine::testing::logs();
    // The text is a pattern: the dots are escaped and the port is left open, as it differs with
    // the server. One match means that the request was logged exactly once.
    EXPECT_EQ(log.count("URL=https://127\\.0\\.0\\.1:[0-9]+/v2\\.0/log/dict Port=443"), 1u);
    for (const std::string& secret : {std::string(kAccountId), std::string(kSessionId), ApiSettings::signingSecret(),
                                      std::string("request-marker-5d1"), std::string("answer-marker-9c2")}) {
        EXPECT_EQ(log.count(secret), 0u) << secret;
    }
}

}  // namespace
