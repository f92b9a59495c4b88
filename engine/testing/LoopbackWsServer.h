#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/TestCertificates.h"

namespace engine::testing {

// A WebSocket server (ws:// or wss://) on 127.0.0.1 at a free port, on its own thread, for
// tests. Clients are numbered from 0 in the order their upgrade completed. The message handler
// runs on the server's thread; every public function is thread-safe.
class LoopbackWsServer {
public:
    using MessageHandler = std::function<void(int client, const std::string& text)>;

    explicit LoopbackWsServer(bool tls, ServerIdentity identity = ServerIdentity::Localhost);
    // Cuts every connection and joins the thread.
    ~LoopbackWsServer();
    LoopbackWsServer(const LoopbackWsServer&) = delete;
    LoopbackWsServer& operator=(const LoopbackWsServer&) = delete;

    // "ws://127.0.0.1:PORT/" or "wss://127.0.0.1:PORT/".
    std::string url() const { return urlWithHost("127.0.0.1"); }
    // The same port under another host name, such as "localhost".
    std::string urlWithHost(const std::string& host) const;
    unsigned short port() const;

    // Waits for the next client not yet returned by an earlier call; its index, or -1 when none
    // completed its upgrade within realSeconds of real time.
    int waitForClient(double realSeconds);
    int clientCount() const;

    // Frames and closes go out in the order they were asked for. Unknown clients are ignored.
    void send(int client, const std::string& text);
    // The frames sent to that client that its connection has not written yet: they grow while
    // the client reads nothing and the socket's window is full.
    std::size_t unsent(int client) const;
    void closeClient(int client, int code = 1000);
    // Cuts the TCP connection without a close frame.
    void dropClient(int client);

    // The texts received from that client since the last call, in order: what is read is taken.
    // The server keeps at most that many unread texts of all its clients (enough for a whole
    // battle), dropping the oldest.
    static constexpr std::size_t kDefaultKeptFrames = 100000;
    std::vector<std::string> received(int client);
    void keepAtMost(std::size_t frames);
    // The Sec-WebSocket-Protocol header of that client's upgrade request ("" when none); the
    // server accepts the first protocol offered.
    std::string requestedProtocols(int client) const;
    // The path of that client's upgrade request, with its query ("" for an unknown client).
    std::string requestPath(int client) const;
    // Waits until that client's connection has ended: the close code it sent, 0 when it ended
    // without one, -1 when it is still connected after realSeconds.
    int waitForClose(int client, double realSeconds) const;

    // Called for every text received; may call send() for a scripted reply.
    void onMessage(MessageHandler handler);
    // While on, new connections are accepted but their upgrade request is never answered.
    void stallHandshake(bool stall);
    // Closes the listening socket, so that later connections are refused.
    void stopListening();

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::testing
