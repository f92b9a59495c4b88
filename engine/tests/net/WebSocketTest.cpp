/*
 * Runs WebSocket clients against a loopback server and checks what the delegate is told, in which
 * order and in which ready state. Network events reach the delegate while frames are pumped, so
 * tests wait on a condition with a time limit and often run some more frames to catch stray
 * callbacks. The recorder turns callbacks into short strings, which lets a test compare a whole
 * session with one list. A close() by the game differs: its onClose runs inside the call, without
 * a frame. The last test covers URL splitting alone, with no server.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/MainThread.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/network/TlsSettings.h"
#include "engine/network/WebSocket.h"
#include "engine/network/WebSocketUrl.h"
#include "engine/platform/LogCapture.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LoopbackWsServer.h"

namespace engine::network {
namespace {

using engine::testing::LoopbackWsServer;
using engine::testing::pumpUntil;
using engine::testing::ServerIdentity;

constexpr float kPatience = 5.0f;  // real seconds for anything that should happen at once

// Writes down every callback as "kind:detail@state", the state being the ready state the
// game saw during the callback.
class Recorder : public WebSocket::Delegate {
public:
    // Kept in arrival order. Tests compare the whole list, so an extra, missing or reordered
    // callback fails them.
    std::vector<std::string> events;
    // Optional hooks, run after their event is noted. A hook that closes the socket on "a"
    // therefore gives "message:a@1" first and "close@3" after it.
    std::function<void(WebSocket*, const std::string&)> afterMessage;
    std::function<void(WebSocket*)> afterClose;

    void onOpen(WebSocket* ws) override { note(ws, "open"); }
    void onMessage(WebSocket* ws, const WebSocket::Data& data) override {
        const std::string text(data.bytes, static_cast<std::size_t>(data.len));
        // Looks one byte past the length: for "a", len is 1 and bytes[1] must be zero. If it is
        // not, the marker added below makes the event differ from the expected text.
        const bool terminated = data.bytes[data.len] == '\0';
        note(ws, std::string(data.isBinary ? "binary:" : "message:") + text + (terminated ? "" : "(unterminated)"));
        if (afterMessage) afterMessage(ws, text);
    }
    void onClose(WebSocket* ws) override {
        note(ws, "close");
        // Has to stay the last step, because the hook may delete ws.
        if (afterClose) afterClose(ws);
    }
    void onError(WebSocket* ws, WebSocket::ErrorCode error) override {
        note(ws, "error:" + std::to_string(static_cast<int>(error)));
    }

    bool has(const std::string& event) const {
        for (const auto& e : events) {
            if (e == event) return true;
        }
        return false;
    }
    // Looks at the last event alone, so a callback that arrives after the close makes this false
    // again. The state after the @ is not compared.
    bool closed() const { return !events.empty() && events.back().rfind("close@", 0) == 0; }

private:
    void note(WebSocket* ws, const std::string& what) {
        // The state is written as its number: 1 while open and 3 once closed. The suffix for a
        // wrong thread matches no expected string, so the comparisons check the thread as well.
        events.push_back(what + "@" + std::to_string(static_cast<int>(ws->getReadyState())) +
                         (isMainThread() ? "" : "(off main thread)"));
    }
};

bool logged(const std::string& text) {
    for (const auto& line : LogCapture::getInstance().lines()) {
        if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

// Runs frames for a while so that anything still on its way would arrive.
void settle(float realSeconds = 0.3f) {
    // The condition is never true, so this runs for the full time. Tests call it before they
    // assert that nothing more came.
    pumpUntil([] { return false; }, realSeconds);
}

using Events = std::vector<std::string>;

class WebSocketTest : public ::testing::Test {
protected:
    // Built before the test body and destroyed after it, so it outlives the servers and sockets
    // that are locals of a test.
    engine::testing::Harness harness;
};

TEST_F(WebSocketTest, OpensExchangesMessagesAndReportsAServerClose) {
    LoopbackWsServer server(false);
    Recorder recorder;
    WebSocket ws;
    ASSERT_TRUE(ws.init(recorder, server.url()));
    EXPECT_EQ(ws.getReadyState(), WebSocket::State::CONNECTING);

    ASSERT_TRUE(pumpUntil([&] { return recorder.has("open@1"); }, kPatience));
    ASSERT_EQ(server.waitForClient(kPatience), 0);
    // Both directions carry the word "secret", so one search of the log at the end shows that
    // neither text was written there.
    ws.send("secret-hello");
    server.send(0, "secret-reply");
    ASSERT_TRUE(pumpUntil([&] { return recorder.events.size() == 2; }, kPatience));
    server.closeClient(0, 1000);
    ASSERT_TRUE(pumpUntil([&] { return recorder.closed(); }, kPatience));
    settle();

    EXPECT_EQ(recorder.events, (Events{"open@1", "message:secret-reply@1", "close@3"}));
    EXPECT_EQ(ws.getReadyState(), WebSocket::State::CLOSED);
    EXPECT_EQ(server.received(0), (Events{"secret-hello"}));
    EXPECT_FALSE(logged("secret"));
}

TEST_F(WebSocketTest, DeliversMessagesInOrderBothWays) {
    LoopbackWsServer server(false);
    server.onMessage([&server](int client, const std::string& text) { server.send(client, "echo " + text); });
    Recorder recorder;
    WebSocket ws;
    ASSERT_TRUE(ws.init(recorder, server.url()));
    ASSERT_TRUE(pumpUntil([&] { return ws.getReadyState() == WebSocket::State::OPEN; }, kPatience));

    Events sent;
    Events expected{"open@1"};
    for (int i = 0; i < 40; ++i) {
        // Lengths run from 1 byte (i = 0) to 3785 (i = 39, two digits and 3783 x's). From i = 2,
        // at 195 bytes, a message no longer fits the short WebSocket length field, which ends at
        // 125, so both that form and the longer one are used.
        sent.push_back(std::to_string(i) + std::string(static_cast<std::size_t>(i) * 97, 'x'));
        expected.push_back("message:echo " + sent.back() + "@1");
        ws.send(sent.back());
    }
    ASSERT_TRUE(pumpUntil([&] { return recorder.events.size() == expected.size(); }, kPatience));
    EXPECT_EQ(recorder.events, expected);
    EXPECT_EQ(server.received(0), sent);
}

TEST_F(WebSocketTest, FailuresReportAnErrorThenClose) {
    struct Case {
        const char* name;
        // Runs once the server is up and before the socket starts, so it can change the server or
        // the trust settings as well as choose the URL.
        std::function<std::string(LoopbackWsServer&)> prepare;  // returns the URL to open
        bool tls;
        ServerIdentity identity;
    };
    // The TLS cases fail on the host name, the authority, the protocol or the trust bundle; the
    // first has no listener at its port. The game must see the same two callbacks for all of them.
    const std::vector<Case> cases = {
        {"refused", [](LoopbackWsServer& s) { s.stopListening(); return s.url(); }, false, ServerIdentity::Localhost},
        {"wrong host name", [](LoopbackWsServer& s) { return s.url(); }, true, ServerIdentity::WrongHost},
        {"unknown authority", [](LoopbackWsServer& s) { return s.url(); }, true, ServerIdentity::UnknownAuthority},
        {"plain socket to a TLS server", [](LoopbackWsServer& s) { return "ws://127.0.0.1:" + std::to_string(s.port()); },
         true, ServerIdentity::Localhost},
        {"unreadable trust bundle", [](LoopbackWsServer& s) { setCABundle("/nonexistent/ca.pem"); return s.url(); },
         true, ServerIdentity::Localhost},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackWsServer server(c.tls, c.identity);
        const std::string url = c.prepare(server);
        Recorder recorder;
        WebSocket ws;
        ASSERT_TRUE(ws.init(recorder, url));
        ASSERT_TRUE(pumpUntil([&] { return recorder.closed(); }, kPatience));
        settle(0.1f);
        // The error comes while the socket is still connecting (state 0), and the close follows in
        // state 3. No open is reported.
        EXPECT_EQ(recorder.events, (Events{"error:1@0", "close@3"}));
        EXPECT_EQ(ws.getReadyState(), WebSocket::State::CLOSED);
        engine::testing::TestCertificates::get();  // trusts the test authority again
    }
}

TEST_F(WebSocketTest, AConnectionLostWithoutACloseFrameIsAFailure) {
    LoopbackWsServer server(false);
    Recorder recorder;
    WebSocket ws;
    ASSERT_TRUE(ws.init(recorder, server.url()));
    ASSERT_EQ(server.waitForClient(kPatience), 0);
    ASSERT_TRUE(pumpUntil([&] { return recorder.has("open@1"); }, kPatience));
    server.dropClient(0);
    ASSERT_TRUE(pumpUntil([&] { return recorder.closed(); }, kPatience));
    // Here the error is seen in state 1, because the connection had opened before it was lost.
    EXPECT_EQ(recorder.events, (Events{"open@1", "error:1@1", "close@3"}));
}

TEST_F(WebSocketTest, AStalledHandshakeTimesOut) {
    LoopbackWsServer server(false);
    server.stallHandshake(true);
    Recorder recorder;
    WebSocket ws;
    // Set before init(), which starts the connection attempt.
    ws.setTimeoutForConnect(0.3f);
    // Taken before init(), so the measured time includes the whole timeout. The lower bound of 290
    // ms leaves 10 ms of tolerance under the 300 ms that was set.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(ws.init(recorder, server.url()));
    ASSERT_TRUE(pumpUntil([&] { return recorder.closed(); }, kPatience));
    const auto waited = std::chrono::steady_clock::now() - started;

    // A timeout has its own code, 0, where the other failures tested here give 1.
    EXPECT_EQ(recorder.events, (Events{"error:0@0", "close@3"}));
    EXPECT_GE(waited, std::chrono::milliseconds(290));
    EXPECT_EQ(server.clientCount(), 0);
}

TEST_F(WebSocketTest, CloseInsideOnMessageEndsEverythingAtOnce) {
    LoopbackWsServer server(false);
    Recorder recorder;
    WebSocket ws;
    int closesReturned = 0;
    // Closes on the first message, when "b" and "c" may already be queued for the main thread.
    // Neither may be delivered afterwards.
    recorder.afterMessage = [&](WebSocket* socket, const std::string&) {
        socket->close();
        // onClose ran inside close(), before it returned.
        EXPECT_TRUE(recorder.closed());
        // Shows that control came back from close() to the hook, and that the hook ran for one
        // message.
        ++closesReturned;
    };
    ASSERT_TRUE(ws.init(recorder, server.url()));
    ASSERT_EQ(server.waitForClient(kPatience), 0);
    server.send(0, "a");
    server.send(0, "b");
    server.send(0, "c");
    ASSERT_TRUE(pumpUntil([&] { return recorder.closed(); }, kPatience));
    settle();

    EXPECT_EQ(recorder.events, (Events{"open@1", "message:a@1", "close@3"}));
    EXPECT_EQ(closesReturned, 1);
    EXPECT_EQ(server.waitForClose(0, kPatience), 1000);  // the close handshake finished detached
    ws.close();                                           // already closed: nothing happens
    EXPECT_EQ(recorder.events.size(), 3u);
}

TEST_F(WebSocketTest, CloseWhileConnectingDeliversOnlyOnClose) {
    LoopbackWsServer server(false);
    Recorder recorder;
    WebSocket ws;
    ASSERT_TRUE(ws.init(recorder, server.url()));
    // No frame has run since init(), so the outcome of the connection attempt cannot have reached
    // the delegate yet. The frames run below show that it is dropped when it does come.
    ws.close();
    EXPECT_EQ(recorder.events, (Events{"close@3"}));
    settle();
    EXPECT_EQ(recorder.events, (Events{"close@3"}));
    EXPECT_EQ(ws.getReadyState(), WebSocket::State::CLOSED);
}

TEST_F(WebSocketTest, TheDelegateMayDeleteTheSocketInsideOnClose) {
    struct Case {
        const char* name;
        std::function<void(LoopbackWsServer&, WebSocket*)> end;
        Events expected;
    };
    const std::vector<Case> cases = {
        {"server close", [](LoopbackWsServer& s, WebSocket*) { s.closeClient(0, 1000); }, {"open@1", "close@3"}},
        {"lost connection", [](LoopbackWsServer& s, WebSocket*) { s.dropClient(0); }, {"open@1", "error:1@1", "close@3"}},
        {"own close()", [](LoopbackWsServer&, WebSocket* ws) { ws->close(); }, {"open@1", "close@3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackWsServer server(false);
        Recorder recorder;
        // A raw pointer, because the delegate's hook deletes the socket. An owner here would
        // delete it a second time.
        auto* ws = new WebSocket();
        recorder.afterClose = [](WebSocket* socket) { delete socket; };
        ASSERT_TRUE(ws->init(recorder, server.url()));
        ASSERT_EQ(server.waitForClient(kPatience), 0);
        ASSERT_TRUE(pumpUntil([&] { return recorder.has("open@1"); }, kPatience));
        server.send(0, "late");  // may still be on its way when the socket is gone
        c.end(server, ws);
        // From c.end() on, ws may be dangling, so the waiting and the checks use the recorder
        // alone.
        ASSERT_TRUE(pumpUntil([&] { return recorder.closed(); }, kPatience));
        settle(0.1f);
        Events withoutLate;
        // Whether "late" gets through depends on timing, so it is filtered out. Open, message,
        // close and plain open, close both count as correct for a server close.
        for (const auto& e : recorder.events) {
            if (e != "message:late@1") withoutLate.push_back(e);
        }
        EXPECT_EQ(withoutLate, c.expected);
    }
}

TEST_F(WebSocketTest, DeletingASocketDiscardsItsQueuedEventsSilently) {
    LoopbackWsServer server(false);
    Recorder recorder;
    auto* ws = new WebSocket();
    ASSERT_TRUE(ws->init(recorder, server.url()));
    ASSERT_EQ(server.waitForClient(kPatience), 0);
    ASSERT_TRUE(pumpUntil([&] { return recorder.has("open@1"); }, kPatience));
    // No frame runs between these sends and the delete, so the events stay in the main queue and
    // the delegate cannot have seen them.
    for (const char* text : {"one", "two", "three"}) server.send(0, text);
    server.closeClient(0, 1000);
    ASSERT_GE(server.waitForClose(0, kPatience), 0);  // every event has been sent to the main queue
    ASSERT_FALSE(MainThreadQueue::getInstance().empty());

    delete ws;
    // Gives the queued events their chance to run after the socket is gone; they must neither
    // touch it nor call the delegate.
    settle();
    EXPECT_EQ(recorder.events, (Events{"open@1"}));
}

TEST_F(WebSocketTest, ASocketOutlivingTheNetworkThreadStillClosesCleanly) {
    LoopbackWsServer server(false);
    Recorder recorder;
    WebSocket ws;
    ASSERT_TRUE(ws.init(recorder, server.url()));
    ASSERT_TRUE(pumpUntil([&] { return recorder.has("open@1"); }, kPatience));
    ASSERT_EQ(server.waitForClient(kPatience), 0);

    SingletonRegistry::destroyAll();  // joins the network thread, dropping its connections
    // Zero stands for an end without a close code, unlike the 1000 seen after a close() with the
    // network running.
    EXPECT_EQ(server.waitForClose(0, kPatience), 0);
    ws.send("nobody carries this");
    // Nothing is left to carry a close handshake, yet onClose must still run at once, in state 3
    // and with no error before it.
    ws.close();
    EXPECT_EQ(recorder.events, (Events{"open@1", "close@3"}));
    settle(0.1f);
    EXPECT_TRUE(server.received(0).empty());
}

TEST_F(WebSocketTest, TheLoopbackServerHandsEachTextOverOnceAndKeepsABoundedBacklog) {
    LoopbackWsServer server(false);
    // With room for three texts, sending "0" to "4" pushes out "0" and "1" and leaves "2", "3",
    // "4".
    server.keepAtMost(3);
    // Counts each arrival, including texts that the backlog later drops, so the test can wait for
    // all five. Atomic because the handler may run outside the test's thread.
    std::atomic<int> arrivals{0};
    server.onMessage([&arrivals](int, const std::string&) { ++arrivals; });
    Recorder recorder;
    WebSocket ws;
    ASSERT_TRUE(ws.init(recorder, server.url()));
    ASSERT_TRUE(pumpUntil([&] { return recorder.has("open@1"); }, kPatience));
    for (int i = 0; i < 5; ++i) ws.send(std::to_string(i));
    ASSERT_TRUE(pumpUntil([&] { return arrivals == 5; }, kPatience));

    EXPECT_EQ(server.received(0), (Events{"2", "3", "4"}));
    // The read above emptied the backlog, so a second read finds nothing and the next one returns
    // "5" alone.
    EXPECT_TRUE(server.received(0).empty());
    ws.send("5");
    ASSERT_TRUE(pumpUntil([&] { return arrivals == 6; }, kPatience));
    EXPECT_EQ(server.received(0), (Events{"5"}));
}

TEST_F(WebSocketTest, SendingWhileNotOpenIsDroppedAndLogged) {
    LoopbackWsServer server(false);
    Recorder recorder;
    WebSocket ws;
    ws.send("before init");
    ASSERT_TRUE(ws.init(recorder, server.url()));
    // Removes what the send before init() logged, so the line found below must come from the send
    // while connecting.
    LogCapture::getInstance().clear();
    ws.send("while connecting");
    EXPECT_TRUE(logged("send while not open"));
    ASSERT_TRUE(pumpUntil([&] { return recorder.has("open@1"); }, kPatience));
    ws.send("while open");
    ASSERT_EQ(server.waitForClient(kPatience), 0);
    Events arrived;
    ASSERT_TRUE(pumpUntil(
        [&] {
            // Reading takes the texts away from the server, so each poll adds what it got to the
            // list instead of replacing it.
            for (std::string& text : server.received(0)) arrived.push_back(std::move(text));
            return arrived.size() == 1;
        },
        kPatience));
    ws.close();
    ws.send("after close");
    settle(0.1f);
    EXPECT_EQ(arrived, (Events{"while open"}));
    // The dropped texts would show up here or in the list above if they had been queued for later
    // instead of discarded.
    EXPECT_TRUE(server.received(0).empty());
    EXPECT_FALSE(logged("connecting"));  // the dropped text itself is never logged
}

TEST_F(WebSocketTest, SecureSocketsVerifyAgainstTheConfiguredAuthority) {
    // The server's certificate has to match both the address and the name, since verification also
    // checks the host that was asked for.
    for (const char* host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        LoopbackWsServer server(true);
        server.onMessage([&server](int client, const std::string& text) { server.send(client, text + "!"); });
        Recorder recorder;
        WebSocket ws;
        ASSERT_TRUE(ws.init(recorder, server.urlWithHost(host)));
        ASSERT_TRUE(pumpUntil([&] { return recorder.has("open@1"); }, kPatience));
        ws.send("hi");
        ASSERT_TRUE(pumpUntil([&] { return recorder.has("message:hi!@1"); }, kPatience));
        ws.close();
        EXPECT_EQ(server.waitForClose(0, kPatience), 1000);
        EXPECT_EQ(recorder.events, (Events{"open@1", "message:hi!@1", "close@3"}));
    }
}

TEST_F(WebSocketTest, SubProtocolsAreOfferedAndMustBeTokens) {
    LoopbackWsServer server(false);
    Recorder recorder;
    WebSocket ws;
    const std::vector<std::string> protocols{"chat", "chat.v2"};
    ASSERT_TRUE(ws.init(recorder, server.url(), &protocols));
    ASSERT_TRUE(pumpUntil([&] { return recorder.has("open@1"); }, kPatience));
    ASSERT_EQ(server.waitForClient(kPatience), 0);
    // The names go out in the order given, as one comma-separated header value.
    EXPECT_EQ(server.requestedProtocols(0), "chat, chat.v2");

    // A line break inside a name would start a header line of its own in the handshake request, so
    // init() must refuse the name before connecting.
    const std::vector<std::string> badName{"chat\r\nX-Injected: 1"};
    WebSocket other;
    EXPECT_FALSE(other.init(recorder, server.url(), &badName));
}

TEST_F(WebSocketTest, InvalidUrlsAreRefusedWithoutACallback) {
    LoopbackWsServer server(false);
    const std::string port = std::to_string(server.port());
    // Each breaks one rule: a ws or wss scheme, a host that is not empty, a numeric port from 1 to
    // 65535 (hence 0, 65536 and 8x), no user part, no space or line break in the target, and a
    // closed IPv6 bracket. Several use the live server's port, so an attempt to connect despite
    // the refusal could show in the client count.
    const std::vector<std::string> urls = {
        "",
        "127.0.0.1:" + port,
        "http://127.0.0.1:" + port + "/",
        "ws://",
        "ws:///path",
        "wss://:443/",
        "ws://127.0.0.1:0/",
        "ws://127.0.0.1:65536/",
        "ws://127.0.0.1:8x/",
        "ws://user@127.0.0.1:" + port + "/",
        "ws://127.0.0.1:" + port + "/a b",
        "ws://127.0.0.1:" + port + "/\r\nX-Injected: 1",
        "ws://[::1/",
    };
    Recorder recorder;
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        WebSocket ws;
        EXPECT_FALSE(ws.init(recorder, url));
        // A refused init() leaves the socket closed, not connecting, and reports this through its
        // return value alone.
        EXPECT_EQ(ws.getReadyState(), WebSocket::State::CLOSED);
    }
    settle(0.1f);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(server.clientCount(), 0);
}

TEST(WebSocketUrlTest, SplitsHostPortAndTarget) {
    struct Case {
        std::string url;
        bool secure;
        std::string host, port, hostHeader, target;
    };
    const std::vector<Case> cases = {
        {"ws://example.org", false, "example.org", "80", "example.org", "/"},
        {"WSS://Example.org/chat?room=1#top", true, "Example.org", "443", "Example.org", "/chat?room=1"},
        {"ws://127.0.0.1:8080?x=1", false, "127.0.0.1", "8080", "127.0.0.1:8080", "/?x=1"},
        {"wss://[::1]:9443/a", true, "::1", "9443", "[::1]:9443", "/a"},
        {"ws://host:80/", false, "host", "80", "host", "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto parsed = WebSocketUrl::parse(c.url);
        // Must stop the test on failure, since the lines below dereference the result.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->secure, c.secure);
        EXPECT_EQ(parsed->host, c.host);
        EXPECT_EQ(parsed->port, c.port);
        EXPECT_EQ(parsed->hostHeader, c.hostHeader);
        EXPECT_EQ(parsed->target, c.target);
    }
}

}  // namespace
}  // namespace engine::network
