#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "engine/network/WebSocketEvent.h"
#include "engine/network/WebSocketLink.h"
#include "engine/network/WebSocketUrl.h"

namespace engine::network {

// One WebSocket connection, on the network thread only: connects, upgrades, reads and writes,
// and reports what happens through its link to the main thread. It reads no further message
// while the main thread holds the bound of undelivered ones (UndeliveredMessages). Kept alive
// by its own pending operations, so a socket that gives it up can go away at once while the
// close handshake finishes here.
class WebSocketSession : public std::enable_shared_from_this<WebSocketSession> {
public:
    struct Settings {
        WebSocketUrl url;
        std::vector<std::string> protocols;
        std::chrono::milliseconds connectTimeout{10000};
        std::string caBundle;  // empty: the system's trusted authorities
    };

    WebSocketSession(boost::asio::io_context& context, std::shared_ptr<WebSocketLink> link, Settings settings);

    void start();
    // Queues one text frame; dropped unless the connection is open.
    void send(std::string text);
    // The socket gave the connection up: finish the queued frames and the close handshake
    // without reporting anything, or cut the connection after at most a second.
    void abandon();
    // The main thread has delivered enough of the messages that stopped the reading.
    void resumeReading();

private:
    using PlainStream = boost::beast::websocket::stream<boost::beast::tcp_stream>;
    using TlsStream = boost::beast::websocket::stream<boost::beast::ssl_stream<boost::beast::tcp_stream>>;
    using error_code = boost::system::error_code;
    enum class Phase { Connecting, Open, Closing, Done };

    template <class Visitor>
    void withStream(Visitor&& visit) {
        if (tls_) {
            visit(*tls_);
        } else {
            visit(*plain_);
        }
    }
    boost::beast::tcp_stream& tcp();

    void onResolved(const error_code& ec, const boost::asio::ip::tcp::resolver::results_type& endpoints);
    void onConnected(const error_code& ec);
    void onTlsHandshake(const error_code& ec);
    void startUpgrade();
    void onUpgraded(const error_code& ec);
    void readNext();
    void onRead(const error_code& ec);
    void holdReading();
    void writeNext();
    void onWritten(const error_code& ec);
    void startClose();
    void onClosed();

    void armTimer(std::chrono::milliseconds duration);
    void onTimer(std::uint64_t generation, const error_code& ec);
    void fail(int errorCode, const char* stage, const error_code& ec);
    void finish();
    void report(WebSocketEvent event);
    // False when the reading must wait for resumeReading().
    bool reportMessage(WebSocketEvent message);

    std::shared_ptr<WebSocketLink> link_;
    Settings settings_;
    Phase phase_ = Phase::Connecting;
    error_code setupError_;

    boost::asio::ip::tcp::resolver resolver_;
    boost::asio::steady_timer timer_;
    boost::asio::steady_timer readHold_;  // waits, without an end, while the reading is held
    std::uint64_t timerGeneration_ = 0;
    std::optional<boost::asio::ssl::context> sslContext_;
    std::optional<PlainStream> plain_;
    std::optional<TlsStream> tls_;

    boost::beast::flat_buffer readBuffer_;
    std::deque<std::string> outgoing_;
    bool writing_ = false;
    bool closeStarted_ = false;
};

}  // namespace engine::network
