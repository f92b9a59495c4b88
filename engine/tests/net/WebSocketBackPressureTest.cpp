#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/network/UndeliveredMessages.h"
#include "engine/network/WebSocket.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LoopbackWsServer.h"

namespace engine::network {
namespace {

using engine::testing::LoopbackWsServer;
using engine::testing::pumpUntil;

constexpr float kPatience = 10.0f;  // real seconds

// Keeps the text of each message, in arrival order.
class Inbox : public WebSocket::Delegate {
public:
    std::vector<std::string> texts;
    bool opened = false;
    bool closed = false;
    bool failed = false;

    void onOpen(WebSocket*) override { opened = true; }
    void onMessage(WebSocket*, const WebSocket::Data& data) override {
        texts.emplace_back(data.bytes, static_cast<std::size_t>(data.len));
    }
    void onClose(WebSocket*) override { closed = true; }
    void onError(WebSocket*, WebSocket::ErrorCode) override { failed = true; }
};

// Message i: its number, then padding to exactly `size` bytes.
std::string numbered(int i, std::size_t size) {
    std::string text = std::to_string(i) + ":";
    text.resize(std::max(size, text.size()), 'x');
    return text;
}

// Waits, running no frame, until the server's unsent frames stop going down: the client has read
// all it will read.
std::size_t unsentOnceSettled(const LoopbackWsServer& server, int client) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kPatience));
    std::size_t last = server.unsent(client);
    int steady = 0;
    while (steady < 3 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::size_t now = server.unsent(client);
        steady = now == last ? steady + 1 : 0;
        last = now;
    }
    return last;
}

TEST(WebSocketBackPressureTest, AFloodWaitsInTheSocketWhileTheMainThreadHoldsTheBoundAndArrivesWhole) {
    struct Case {
        const char* name;
        int messages;
        std::size_t size;
        std::size_t heldAtOnce;  // what the main thread holds when the reading stops
    };
    // Both floods are far more than the socket buffers of both ends take.
    const std::vector<Case> cases = {
        {"many small messages", 4000, 8 * 1024, UndeliveredMessages::kMaxMessages},
        {"a few large messages", 160, 256 * 1024, UndeliveredMessages::kMaxBytes / (256 * 1024)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::Harness harness;
        LoopbackWsServer server(false);
        Inbox inbox;
        WebSocket ws;
        ASSERT_TRUE(ws.init(inbox, server.url()));
        const int client = server.waitForClient(kPatience);
        ASSERT_GE(client, 0);
        ASSERT_TRUE(pumpUntil([&] { return inbox.opened; }, kPatience));

        std::vector<std::string> sent;
        for (int i = 0; i < c.messages; ++i) {
            sent.push_back(numbered(i, c.size));
            server.send(client, sent.back());
        }
        server.closeClient(client);

        // With no frame run, the session stops at the bound and the rest stays with the server:
        // its socket's window is full.
        EXPECT_GT(unsentOnceSettled(server, client), 0u);
        EXPECT_TRUE(inbox.texts.empty());
        engine::testing::step(0.0f);
        EXPECT_EQ(inbox.texts.size(), c.heldAtOnce);

        // Each frame delivers what was read before it began, never more than the bound; the
        // reading resumes as the main thread drains, so everything arrives, in order, then the
        // close.
        std::size_t mostInOneFrame = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kPatience) * 3);
        while (!inbox.closed && std::chrono::steady_clock::now() < deadline) {
            const std::size_t before = inbox.texts.size();
            pumpUntil([&] { return inbox.texts.size() > before || inbox.closed; }, kPatience);
            mostInOneFrame = std::max(mostInOneFrame, inbox.texts.size() - before);
        }
        EXPECT_TRUE(inbox.closed);
        EXPECT_FALSE(inbox.failed);
        EXPECT_LE(mostInOneFrame, c.heldAtOnce);
        ASSERT_EQ(inbox.texts.size(), sent.size());
        EXPECT_TRUE(inbox.texts == sent) << "messages out of order or changed";
        EXPECT_EQ(server.unsent(client), 0u);
    }
}

TEST(WebSocketBackPressureTest, ClosingWhileTheReadingIsHeldEndsTheConnectionAndDeliversNothingMore) {
    engine::testing::Harness harness;
    LoopbackWsServer server(false);
    Inbox inbox;
    auto ws = std::make_unique<WebSocket>();
    ASSERT_TRUE(ws->init(inbox, server.url()));
    const int client = server.waitForClient(kPatience);
    ASSERT_GE(client, 0);
    ASSERT_TRUE(pumpUntil([&] { return inbox.opened; }, kPatience));
    for (int i = 0; i < 4000; ++i) server.send(client, numbered(i, 8 * 1024));
    ASSERT_GT(unsentOnceSettled(server, client), 0u);

    ws->close();
    EXPECT_TRUE(inbox.closed);
    // The held session still sends its close frame and goes away within the close limit.
    EXPECT_EQ(server.waitForClose(client, kPatience), 1000);
    pumpUntil([] { return false; }, 0.3f);
    EXPECT_TRUE(inbox.texts.empty());
    ws.reset();
}

}  // namespace
}  // namespace engine::network
