#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

namespace engine::network {

// The one thread that runs every WebSocket connection. getInstance() and destroyInstance() are
// for the main thread; post() is thread-safe. Destroying it stops the thread, joins it, and
// destroys every connection still running on it.
class NetworkThread {
public:
    static NetworkThread* getInstance();
    static void destroyInstance();

    // Runs the closure on the network thread, in posting order. Dropped when no network thread
    // exists (it is never created from here).
    static void post(std::function<void()> closure);

    boost::asio::io_context& context() { return context_; }

    NetworkThread(const NetworkThread&) = delete;
    NetworkThread& operator=(const NetworkThread&) = delete;

private:
    NetworkThread();
    ~NetworkThread();
    void run();

    boost::asio::io_context context_;
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work_;
    std::thread thread_;
};

}  // namespace engine::network
