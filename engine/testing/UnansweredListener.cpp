/*
 * Binds a loopback socket to port 0, so that the system picks a free one, and uses up its queue
 * with connections of its own that are not accepted. The constructor does all the work, and the
 * destructor closes the fillers and then the listener.
 */
#include "engine/testing/UnansweredListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace engine::testing {

UnansweredListener::UnansweredListener() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
    ::listen(listener_, 0);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    for (int& filler : fillers_) {
        filler = ::socket(AF_INET, SOCK_STREAM, 0);
        ::fcntl(filler, F_SETFL, O_NONBLOCK);
        ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    // The fillers connect without blocking, so they need a moment to take their places before a
    // caller tries to connect.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

UnansweredListener::~UnansweredListener() {
    for (int filler : fillers_) ::close(filler);
    ::close(listener_);
}

std::string UnansweredListener::hostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }

}  // namespace engine::testing
