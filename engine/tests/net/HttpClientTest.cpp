/*
 * Tests the HTTP client against servers run by the test process on the loopback address. A typical
 * test starts a server, sends through the singleton client, pumps the main-thread queue until the
 * callback has stored its answer, and compares that with what the server recorded. Transfers run
 * on other threads but callbacks run on the pumping thread, so the result vectors need no lock.
 * Reading a server's requests() also clears them, so a count covers only the time since the last
 * read. Later tests cover object lifetimes, cookies, shutdown and the thread on which callbacks
 * run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/platform/LogCapture.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogView.h"
#include "engine/testing/LoopbackHttpServer.h"
#include "engine/testing/TestCertificates.h"
#include "engine/testing/UnansweredListener.h"

namespace {

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;
using engine::testing::LoopbackHttpServer;
using engine::testing::pumpUntil;
using engine::testing::ServerIdentity;
using engine::testing::UnansweredListener;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Sleeps between checks and never runs the main-thread queue, so no response callback can fire
// while it waits. Use pumpUntil() to wait for an answer. The predicate is tried at least once,
// even with a limit of 0.
bool waitUntil(const std::function<bool()>& pred, double realSeconds) {
    const auto start = Clock::now();
    while (!pred()) {
        if (secondsSince(start) > realSeconds) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Holds copies of the response's values, so a test can examine them after the callback has
// returned. The thread shows where the callback ran.
struct Delivery {
    std::string tag;
    long code = 0;
    bool succeeded = false;
    std::string body;
    std::string header;
    std::string error;
    std::thread::id thread;
};

// `bytes` must not be null. Building from the range and not from a C string keeps embedded NUL
// bytes.
std::string text(const std::vector<char>* bytes) { return std::string(bytes->begin(), bytes->end()); }

Delivery describe(HttpResponse* response) {
    return Delivery{response->getHttpRequest()->getTag(),
                    response->getResponseCode(),
                    response->isSucceed(),
                    text(response->getResponseData()),
                    text(response->getResponseHeader()),
                    response->getErrorBuffer(),
                    std::this_thread::get_id()};
}

// Sends one request whose answer is appended to `deliveries`; the test lets go of the request
// at once, as the game does.
void send(const std::string& url, std::vector<Delivery>& deliveries, const std::string& tag = "",
          HttpRequest::Type type = HttpRequest::Type::GET, const std::string& body = "",
          std::vector<std::string> headers = {}) {
    // Starts with one reference, owned by this function and given up by release() below. The
    // client holds its own from send() on, which keeps the request alive until it is answered.
    auto* request = new HttpRequest();
    request->setUrl(url);
    request->setTag(tag);
    request->setRequestType(type);
    // Passes a length along with the pointer, so a body with a NUL byte is sent whole.
    if (!body.empty()) request->setRequestData(body.data(), body.size());
    request->setHeaders(std::move(headers));
    // Captures the vector by reference, so it must outlive the request or the client: declare it
    // in a scope that does not end before the answer has come.
    request->setResponseCallback(
        [&deliveries](HttpClient*, HttpResponse* response) { deliveries.push_back(describe(response)); });
    HttpClient::getInstance()->send(request);
    request->release();
}

// The body reads "PUT /echo slot=2" for a PUT of slot=2. With an empty body the second space
// stays, giving "GET /echo ", and the expected texts in the tests include it.
LoopbackHttpServer::Reply echo(const LoopbackHttpServer::Request& request) {
    LoopbackHttpServer::Reply reply;
    reply.body = request.method + " " + request.target + " " + request.body;
    reply.headers = {{"X-Echo", request.header("X-Test")}};
    return reply;
}

LoopbackHttpServer::Reply delayed(double seconds, std::string body) {
    LoopbackHttpServer::Reply reply;
    reply.body = std::move(body);
    reply.delaySeconds = seconds;
    return reply;
}

class HttpClientTest : public ::testing::Test {
protected:
    // A new one is built for each test and torn down after it, around the whole test body.
    engine::testing::Harness harness_;
};

TEST_F(HttpClientTest, EchoesMethodBodyAndHeadersOverHttpAndHttps) {
    struct Case {
        HttpRequest::Type type;
        std::string method;
        std::string body;
    };
    // The seven-byte body has a NUL in the middle and shows that lengths, not terminators, decide
    // what is sent. The large one is 1,572,864 bytes.
    const std::vector<Case> cases = {
        {HttpRequest::Type::GET, "GET", ""},
        {HttpRequest::Type::POST, "POST", "name=kai&level=3"},
        {HttpRequest::Type::POST, "POST", std::string("bin\0ary", 7)},
        // Large enough that curl would otherwise ask for "100-continue" first.
        {HttpRequest::Type::POST, "POST", std::string(1536 * 1024, 'x')},
        {HttpRequest::Type::PUT, "PUT", "slot=2"},
        {HttpRequest::Type::DELETE, "DELETE", ""},
    };
    for (bool tls : {false, true}) {
        LoopbackHttpServer server(tls);
        for (const auto& method : {"GET", "POST", "PUT", "DELETE"}) server.on(method, "/echo", echo);
        // Both names lead to the same server; over TLS this also checks that its certificate is
        // accepted for the address as well as for the host name.
        for (const auto& host : {std::string("127.0.0.1"), std::string("localhost")}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(server.urlWithHost(host) + " " + c.method);
                std::vector<Delivery> got;
                send(server.urlWithHost(host) + "/echo?q=1", got, c.method, c.type, c.body, {"X-Test: hello"});
                // An assertion and not an expectation, because `got[0]` below would be out of
                // range if no answer came.
                ASSERT_TRUE(pumpUntil([&] { return !got.empty(); }, 10));
                EXPECT_EQ(got[0].code, 200);
                EXPECT_TRUE(got[0].succeeded);
                EXPECT_EQ(got[0].tag, c.method);
                EXPECT_EQ(got[0].body, c.method + " /echo?q=1 " + c.body);
                EXPECT_NE(got[0].header.find("X-Echo: hello"), std::string::npos);

                // Exactly one entry, as the previous round's read emptied the record. A request
                // sent twice would show up here.
                const auto recorded = server.requests();
                ASSERT_EQ(recorded.size(), 1u);
                const auto& request = recorded.back();
                EXPECT_EQ(request.body, c.body);
                EXPECT_EQ(request.header("X-Test"), "hello");
                EXPECT_FALSE(request.hasHeader("Expect"));
                // The client adds this type by itself when there is a body; the test sets no
                // Content-Type, and the binary body gets the same one.
                if (!c.body.empty()) {
                    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
                }
            }
        }
    }
}

// Requests one after another run on the thread the one before left idle, whose easy handle is
// reset between them: nothing of a request (method, body, headers) reaches the next.
TEST_F(HttpClientTest, ARequestInARowCarriesNothingOfTheOneBefore) {
    LoopbackHttpServer server(true);
    for (const auto& method : {"GET", "POST", "PUT", "DELETE"}) server.on(method, "/echo", echo);
    struct Case {
        HttpRequest::Type type;
        std::string body;
        std::vector<std::string> headers;
        std::string answer;
    };
    // The order is the point: requests without a body follow ones that had one, and the first and
    // last carry X-Test while those between must not. The final POST has an empty body, so the
    // earlier "a=1" must not return.
    const std::vector<Case> cases = {
        {HttpRequest::Type::PUT, "slot=2", {"X-Test: first"}, "PUT /echo slot=2"},
        {HttpRequest::Type::GET, "", {}, "GET /echo "},
        {HttpRequest::Type::POST, "a=1", {}, "POST /echo a=1"},
        {HttpRequest::Type::DELETE, "", {}, "DELETE /echo "},
        {HttpRequest::Type::POST, "", {"X-Test: last"}, "POST /echo "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        std::vector<Delivery> got;
        send(server.url() + "/echo", got, "", c.type, c.body, c.headers);
        ASSERT_TRUE(pumpUntil([&] { return !got.empty(); }, 10));
        EXPECT_EQ(got[0].code, 200);
        EXPECT_EQ(got[0].body, c.answer);
        const auto recorded = server.requests();
        ASSERT_EQ(recorded.size(), 1u);
        EXPECT_EQ(recorded.back().body, c.body);
        EXPECT_EQ(recorded.back().hasHeader("X-Test"), !c.headers.empty());
        EXPECT_FALSE(recorded.back().hasHeader("Expect"));
    }
}

TEST_F(HttpClientTest, NonSuccessAnswersKeepTheirCodeAndRedirectsAreNotFollowed) {
    LoopbackHttpServer server(false);
    // Here `succeeded` is false although an answer arrived, so code and body must still reach the
    // callback. The redirect is handed over as a plain 302.
    server.on("GET", "/moved", [](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Reply{302, {{"Location", "/elsewhere"}}, "", 0, false};
    });
    server.on("GET", "/broken", [](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Reply{500, {}, "oops", 0, false};
    });
    struct Case {
        std::string path;
        long code;
        std::string body;
    };
    // No handler is set for /missing; the server itself answers 404 with "not found".
    for (const Case& c : std::vector<Case>{{"/moved", 302, ""}, {"/broken", 500, "oops"}, {"/missing", 404, "not found"}}) {
        SCOPED_TRACE(c.path);
        std::vector<Delivery> got;
        send(server.url() + c.path, got);
        ASSERT_TRUE(pumpUntil([&] { return !got.empty(); }, 10));
        EXPECT_EQ(got[0].code, c.code);
        EXPECT_FALSE(got[0].succeeded);
        EXPECT_EQ(got[0].body, c.body);
    }
    // The record was not read inside the loop, so it still holds the requests of the whole test,
    // and a followed redirect would be among them.
    for (const auto& request : server.requests()) EXPECT_NE(request.path, "/elsewhere");
}

// Tests both sides of the limit in both ways of sending a body: with 1000 bytes allowed, 1000
// arrive with code 200, while 1001 give -1 and an empty body. A chunked body announces no total
// length, so there the client has to count as it receives.
TEST_F(HttpClientTest, AnAnswerLongerThanTheCapArrivesAsNoAnswer) {
    // The default is 64 MiB, which is 67,108,864 bytes; it is checked before the next statements
    // lower it.
    EXPECT_EQ(HttpClient::getInstance()->getMaxResponseSize(), 64u * 1024 * 1024);
    constexpr std::size_t kCap = 1000;
    HttpClient::getInstance()->setMaxResponseSize(kCap);
    LoopbackHttpServer server(false);
    for (const bool chunked : {false, true}) {
        // Captures `chunked` by value, since the handler runs long after the loop variable is
        // gone. The size depends on the query, which is part of `target` but not of the path the
        // handler is set for.
        server.on("GET", chunked ? "/chunked" : "/announced", [chunked](const LoopbackHttpServer::Request& request) {
            LoopbackHttpServer::Reply reply;
            reply.body = std::string(request.target.find("over") != std::string::npos ? kCap + 1 : kCap, 'b');
            reply.chunked = chunked;
            return reply;
        });
    }
    struct Case {
        std::string target;
        long code;
        std::size_t bodySize;
    };
    const std::vector<Case> cases = {
        {"/announced?at", 200, kCap}, {"/announced?over", -1, 0}, {"/chunked?at", 200, kCap}, {"/chunked?over", -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        engine::testing::LogView log;
        // Cleared for each case, or the message from an earlier oversized answer would still be
        // found in the next one.
        log.clear();
        std::vector<Delivery> got;
        send(server.url() + c.target, got);
        ASSERT_TRUE(pumpUntil([&] { return !got.empty(); }, 10));
        EXPECT_EQ(got[0].code, c.code);
        EXPECT_EQ(got[0].body.size(), c.bodySize);
        EXPECT_EQ(log.contains("the answer is longer than 1000 bytes"), c.code == -1);
    }
}

TEST_F(HttpClientTest, TheLoopbackServerHandsEachRequestOverOnceAndKeepsABoundedBacklog) {
    LoopbackHttpServer server(false);
    server.keepAtMost(3);
    server.on("GET", "/n", [](const LoopbackHttpServer::Request&) { return delayed(0, "ok"); });
    for (int i = 0; i < 5; ++i) {
        std::vector<Delivery> got;
        send(server.url() + "/n?" + std::to_string(i), got);
        // Waiting for each answer before sending the next fixes the order in which the server sees
        // the requests. Of 0 to 4 the newest three are kept, so 2, 3 and 4 remain.
        ASSERT_TRUE(pumpUntil([&] { return !got.empty(); }, 10));
    }
    std::vector<std::string> targets;
    for (const auto& request : server.requests()) targets.push_back(request.target);
    EXPECT_EQ(targets, (std::vector<std::string>{"/n?2", "/n?3", "/n?4"}));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpClientTest, ConcurrentRequestsAreDeliveredAsTheyFinish) {
    LoopbackHttpServer server(false);
    server.on("GET", "/slow", [](const LoopbackHttpServer::Request&) { return delayed(1.2, "slow"); });
    server.on("GET", "/fast", [](const LoopbackHttpServer::Request&) { return delayed(0.1, "fast"); });
    server.on("GET", "/middle", [](const LoopbackHttpServer::Request&) { return delayed(0.6, "middle"); });

    std::vector<Delivery> got;
    const auto start = Clock::now();
    send(server.url() + "/slow", got, "slow");
    // The request is built in a lambda that runs on the spot. It gives up its own reference with
    // autorelease(), so unlike in send() no release() follows the call.
    HttpClient::getInstance()->sendImmediate([&] {
        auto* request = new HttpRequest();
        request->setUrl(server.url() + "/fast");
        request->setTag("fast");
        request->setResponseCallback([&got](HttpClient*, HttpResponse* r) { got.push_back(describe(r)); });
        request->autorelease();
        return request;
    }());
    send(server.url() + "/middle", got, "middle");
    ASSERT_TRUE(pumpUntil([&] { return got.size() == 3; }, 10));

    // Run one after another they would take 1.9 s.
    EXPECT_LT(secondsSince(start), 1.75);
    ASSERT_EQ(got.size(), 3u);
    // Answers come in the order of their delays, 0.1, 0.6 and 1.2 s, and not in the order sent,
    // which was slow, fast, middle.
    EXPECT_EQ(got[0].tag, "fast");
    EXPECT_EQ(got[1].tag, "middle");
    EXPECT_EQ(got[2].tag, "slow");
    for (const auto& delivery : got) EXPECT_EQ(delivery.body, delivery.tag);
}

TEST_F(HttpClientTest, NoAnswerGivesMinusOne) {
    // `url` is a function so that a case's server is created only when its turn comes. The server
    // is kept in the variables outside the loop, as it has to live until the answer has been
    // checked.
    struct Case {
        std::string name;
        std::function<std::string()> url;
        double minimumSeconds;  // how long the failure must take, when it is a time-out
    };
    std::unique_ptr<UnansweredListener> unanswered;
    std::unique_ptr<LoopbackHttpServer> server;
    auto startServer = [&](bool tls, ServerIdentity identity) {
        server = std::make_unique<LoopbackHttpServer>(tls, identity);
        server->on("GET", "/", [](const LoopbackHttpServer::Request&) { return delayed(0, "secret page"); });
        server->on("GET", "/late", [](const LoopbackHttpServer::Request&) { return delayed(4, "too late"); });
        server->on("GET", "/drop", [](const LoopbackHttpServer::Request&) {
            return LoopbackHttpServer::Reply{200, {}, "", 0, true};
        });
    };
    // The first two cases need a minimum time to prove that a time-out ended them; each is 0.1 s
    // below the limit set further down. /late answers after 4 s, well past the 2 s read limit. For
    // the refused connection the server is destroyed after its URL is taken, so nobody listens on
    // that port.
    const std::vector<Case> cases = {
        {"connect time-out", [&] { unanswered = std::make_unique<UnansweredListener>(); return unanswered->url(); }, 0.9},
        {"read time-out", [&] { startServer(false, ServerIdentity::Localhost); return server->url() + "/late"; }, 1.9},
        {"dropped connection", [&] { startServer(false, ServerIdentity::Localhost); return server->url() + "/drop"; }, 0},
        {"unknown certificate authority",
         [&] { startServer(true, ServerIdentity::UnknownAuthority); return server->url() + "/"; }, 0},
        {"wrong host name", [&] { startServer(true, ServerIdentity::WrongHost); return server->urlWithHost("localhost") + "/"; }, 0},
        {"plain http to a TLS server", [&] { startServer(true, ServerIdentity::Localhost); return "http://127.0.0.1:" + std::to_string(server->port()) + "/"; }, 0},
        {"refused connection", [&] { startServer(false, ServerIdentity::Localhost); const std::string url = server->url() + "/"; server.reset(); return url; }, 0},
        {"a scheme other than http", [] { return std::string("file:///etc/hostname"); }, 0},
    };
    HttpClient::getInstance()->setTimeoutForConnect(1);
    HttpClient::getInstance()->setTimeoutForRead(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Delivery> got;
        // Evaluated before the clock starts, so the time to set up the server does not count
        // towards the minimum.
        const std::string url = c.url();
        const auto start = Clock::now();
        send(url, got);
        ASSERT_TRUE(pumpUntil([&] { return !got.empty(); }, 10));
        EXPECT_GE(secondsSince(start), c.minimumSeconds);
        EXPECT_EQ(got[0].code, -1);
        EXPECT_FALSE(got[0].succeeded);
        // Matters most for the certificate cases: the server has a page ready, and none of it may
        // reach the caller.
        EXPECT_EQ(got[0].body, "");
        EXPECT_FALSE(got[0].error.empty());
        unanswered.reset();
        server.reset();
    }
}

// Follows the client's kept connection through three situations: the server stays, it is gone, and
// it has been replaced on the same port. Both schemes are tested, as a TLS connection is reused
// with its session.
TEST_F(HttpClientTest, RequestsInARowReuseOneConnectionAndAServerThatWentAwayGetsANewOne) {
    for (const bool tls : {false, true}) {
        SCOPED_TRACE(tls ? "https" : "http");
        auto server = std::make_unique<LoopbackHttpServer>(tls);
        server->on("POST", "/echo", echo);
        const unsigned short port = server->port();
        auto askOnce = [](const std::string& url) {
            std::vector<Delivery> got;
            send(url + "/echo", got, "", HttpRequest::Type::POST, "n=1");
            EXPECT_TRUE(pumpUntil([&] { return !got.empty(); }, 10));
            // -2 stands for no callback at all and can't be confused with -1, the client's own
            // code for a failed request.
            return got.empty() ? -2L : got[0].code;
        };
        for (int request = 0; request < 3; ++request) EXPECT_EQ(askOnce(server->url()), 200);
        // Three answers over one accepted connection prove the reuse.
        EXPECT_EQ(server->connectionsAccepted(), 1);

        // The server goes away with the connection the client keeps; without it, the next
        // request fails at once, and with a new server on the same port it is answered.
        const std::string url = server->url();
        server.reset();
        EXPECT_EQ(askOnce(url), -1);
        server = std::make_unique<LoopbackHttpServer>(tls, ServerIdentity::Localhost, port);
        server->on("POST", "/echo", echo);
        EXPECT_EQ(askOnce(url), 200);
        // This time no request runs between the old server's end and the new one's start, so the
        // client has had no failure to tell it that its connection is dead. The request must still
        // get 200 over a new connection, and the new server must see it once, not twice.
        server.reset();
        server = std::make_unique<LoopbackHttpServer>(tls, ServerIdentity::Localhost, port);
        server->on("POST", "/echo", echo);
        EXPECT_EQ(askOnce(url), 200);
        EXPECT_EQ(server->requests().size(), 1u);
        EXPECT_EQ(server->connectionsAccepted(), 1);
    }
}

TEST_F(HttpClientTest, FailuresLogNeitherPathQueryNorBody) {
    // A certificate from an unknown authority makes the request fail after the client knows the
    // full URL and body, so there is something it could log by mistake.
    LoopbackHttpServer server(true, ServerIdentity::UnknownAuthority);
    engine::LogCapture::getInstance().clear();
    std::vector<Delivery> got;
    send(server.url() + "/account/secret-path?token=tok123", got, "", HttpRequest::Type::POST, "password=hunter2");
    ASSERT_TRUE(pumpUntil([&] { return !got.empty(); }, 10));
    ASSERT_EQ(got[0].code, -1);
    bool hostLogged = false;
    for (const auto& line : engine::LogCapture::getInstance().lines()) {
        // Scheme and host should be logged, so that a failure can be placed. This check also keeps
        // the test from passing merely because nothing was logged.
        hostLogged = hostLogged || line.text.find("https://127.0.0.1") != std::string::npos;
        for (const char* secret : {"secret-path", "tok123", "hunter2"}) {
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        }
    }
    EXPECT_TRUE(hostLogged);
}

// A callback target that counts its living instances. What the callback saw is kept in static
// fields, because the object may be destroyed before the test reads it.
class Owner : public engine::Ref {
public:
    Owner() { ++alive; }
    ~Owner() override { --alive; }
    void onResponse(HttpClient* client, HttpResponse* response) {
        answeredWhileAlive = alive > 0 && client == HttpClient::getInstance();
        code = response->getResponseCode();
    }
    static inline int alive = 0;
    static inline bool answeredWhileAlive = false;
    static inline long code = 0;
};

// Makes the moment of destruction visible: the counter is static, so it can be read after the
// request is gone.
class TrackedRequest : public HttpRequest {
public:
    ~TrackedRequest() override { ++destroyed; }
    static inline int destroyed = 0;
};

TEST_F(HttpClientTest, RequestKeepsItsTargetAliveUntilTheCallbackHasRun) {
    LoopbackHttpServer server(false);
    server.on("GET", "/", [](const LoopbackHttpServer::Request&) { return delayed(0.2, "ok"); });
    // Static fields keep their values between tests and repeated runs, so a test that uses them
    // resets them first.
    Owner::alive = 0;
    TrackedRequest::destroyed = 0;

    auto* owner = new Owner();
    auto* request = new TrackedRequest();
    request->setUrl(server.url() + "/");
    request->setResponseCallback(owner, httpresponse_selector(Owner::onResponse));
    HttpClient::getInstance()->send(request);
    request->release();
    // After this the test holds no reference of its own. The request keeps the target alive and
    // the client keeps the request, which the next two checks confirm while the answer is still
    // 0.2 s away.
    owner->release();
    EXPECT_EQ(Owner::alive, 1);
    EXPECT_EQ(TrackedRequest::destroyed, 0);

    // Waits for the request's destruction and not for the callback, because the target is released
    // only with the request. Once this holds, both objects must be gone.
    ASSERT_TRUE(pumpUntil([] { return TrackedRequest::destroyed == 1; }, 10));
    EXPECT_TRUE(Owner::answeredWhileAlive);
    EXPECT_EQ(Owner::code, 200);
    EXPECT_EQ(Owner::alive, 0);
}

TEST_F(HttpClientTest, CookiesAreSharedOnlyWhileEnabled) {
    struct Case {
        bool enabledForSet;
        bool enabledForCheck;
        bool cookieSent;
    };
    // The third case is the telling one: a cookie stored while cookies were enabled must not be
    // sent after they are switched off.
    for (const Case& c : std::vector<Case>{{false, false, false}, {true, true, true}, {true, false, false}}) {
        SCOPED_TRACE(std::to_string(c.enabledForSet) + std::to_string(c.enabledForCheck));
        LoopbackHttpServer server(false);
        server.on("GET", "/set", [](const LoopbackHttpServer::Request&) {
            return LoopbackHttpServer::Reply{200, {{"Set-Cookie", "session=abc123; Path=/"}}, "", 0, false};
        });
        server.on("GET", "/check", [](const LoopbackHttpServer::Request&) { return delayed(0, ""); });
        // Gives the case a new client, so neither a cookie nor the setting of the previous case
        // carries over.
        HttpClient::destroyInstance();
        std::vector<Delivery> got;
        HttpClient::getInstance()->enableCookies(c.enabledForSet);
        send(server.url() + "/set", got);
        ASSERT_TRUE(pumpUntil([&] { return got.size() == 1; }, 10));
        HttpClient::getInstance()->enableCookies(c.enabledForCheck);
        send(server.url() + "/check", got);
        // The count goes to 2 because both answers land in the same vector. The first had to
        // arrive before the second request was sent, or the cookie might not have been stored yet.
        ASSERT_TRUE(pumpUntil([&] { return got.size() == 2; }, 10));

        const auto recorded = server.requests();
        ASSERT_EQ(recorded.size(), 2u);
        EXPECT_EQ(recorded[1].path, "/check");
        EXPECT_EQ(recorded[1].header("Cookie"), c.cookieSent ? "session=abc123" : "");
    }
}

TEST_F(HttpClientTest, ShutdownAbortsTransfersInFlightAndCallsNothingAfterwards) {
    LoopbackHttpServer server(false);
    server.on("GET", "/late", [](const LoopbackHttpServer::Request&) { return delayed(8, "late"); });
    TrackedRequest::destroyed = 0;
    bool called = false;
    auto* request = new TrackedRequest();
    request->setUrl(server.url() + "/late");
    request->setResponseCallback([&called](HttpClient*, HttpResponse*) { called = true; });
    HttpClient::getInstance()->send(request);
    request->release();
    // Makes sure the transfer is really in flight before shutdown. waitUntil() is used because the
    // queue must not run here.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }, 10));

    const auto start = Clock::now();
    HttpClient::destroyInstance();
    // The server would answer after 8 s, so finishing within 4 s shows that the transfer was
    // aborted and not waited for.
    EXPECT_LT(secondsSince(start), 4.0);
    // The request is already destroyed when destroyInstance() returns; no later queue run is
    // needed for it.
    EXPECT_EQ(TrackedRequest::destroyed, 1);
    // The predicate never holds, so this just pumps for 0.3 s and gives a stray callback the
    // chance to show itself.
    pumpUntil([] { return false; }, 0.3);
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, CompletionPostedBeforeShutdownIsDropped) {
    LoopbackHttpServer server(false);
    server.on("GET", "/old", [](const LoopbackHttpServer::Request&) { return delayed(0, "old"); });
    server.on("GET", "/new", [](const LoopbackHttpServer::Request&) { return delayed(0.3, "new"); });
    std::vector<Delivery> beforeShutdown;
    send(server.url() + "/old", beforeShutdown);
    auto& queue = engine::MainThreadQueue::getInstance();
    // Returns once the completion is in the queue but does not run it. That leaves the state under
    // test: a finished request whose callback is still pending.
    ASSERT_TRUE(queue.waitForWork(std::chrono::seconds(10)));

    HttpClient::destroyInstance();
    // The next client's first request must not receive its predecessor's completion either.
    std::vector<Delivery> afterShutdown;
    send(server.url() + "/new", afterShutdown);
    // Runs the old completion while a new client exists. Neither vector may change: the old
    // callback is dropped, and the new answer is still 0.3 s away.
    queue.runPending();
    EXPECT_TRUE(beforeShutdown.empty());
    EXPECT_TRUE(afterShutdown.empty());

    ASSERT_TRUE(pumpUntil([&] { return !afterShutdown.empty(); }, 10));
    // Pumps a little longer so that a second, unwanted delivery would be counted by the size check
    // below.
    pumpUntil([] { return false; }, 0.1);
    ASSERT_EQ(afterShutdown.size(), 1u);
    EXPECT_EQ(afterShutdown[0].body, "new");
    EXPECT_TRUE(beforeShutdown.empty());
}

TEST_F(HttpClientTest, CallbacksRunOnlyFromTheMainQueueOnThePumpingThread) {
    LoopbackHttpServer server(false);
    server.on("GET", "/", [](const LoopbackHttpServer::Request&) { return delayed(0, "ok"); });
    std::vector<Delivery> got;
    send(server.url() + "/", got);
    auto& queue = engine::MainThreadQueue::getInstance();
    ASSERT_TRUE(queue.waitForWork(std::chrono::seconds(10)));
    // The completion is already queued; the pause gives a worker thread time to call back on its
    // own, which would fill `got` before the queue is run.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(got.empty());

    queue.runPending();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 200);
    // The callback recorded its thread, which must be the one that called runPending().
    EXPECT_EQ(got[0].thread, std::this_thread::get_id());
}

}  // namespace
