/*
 * Owns one io_context and the thread that runs it, created by the first getInstance(). A mutex
 * guards the instance pointer, so a post() from another thread either reaches a live context or
 * drops its closure.
 */
#include "engine/network/NetworkThread.h"

#include <exception>

#include <boost/asio/post.hpp>

#include "engine/base/EngineLog.h"
#include "engine/base/SingletonRegistry.h"

namespace engine::network {
namespace {

std::mutex& instanceMutex() {
    static std::mutex mutex;
    return mutex;
}

NetworkThread*& instance() {
    static NetworkThread* current = nullptr;
    return current;
}

}  // namespace

NetworkThread* NetworkThread::getInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex());
    if (!instance()) {
        instance() = new NetworkThread();
        SingletonRegistry::add("NetworkThread", &NetworkThread::destroyInstance);
    }
    return instance();
}

void NetworkThread::destroyInstance() {
    NetworkThread* doomed = nullptr;
    {
        std::lock_guard<std::mutex> lock(instanceMutex());
        doomed = instance();
        instance() = nullptr;
    }
    if (!doomed) return;
    SingletonRegistry::remove("NetworkThread");
    // Deleted outside the lock: the destructor joins the thread, and a handler still running there
    // may call post(), which needs the same mutex.
    delete doomed;
}

void NetworkThread::post(std::function<void()> closure) {
    std::lock_guard<std::mutex> lock(instanceMutex());
    if (instance()) boost::asio::post(instance()->context_, std::move(closure));
}

// The work guard keeps run() from returning while no handler is pending.
NetworkThread::NetworkThread() : work_(boost::asio::make_work_guard(context_)) {
    thread_ = std::thread([this] { run(); });
}

NetworkThread::~NetworkThread() {
    work_.reset();
    context_.stop();
    if (thread_.joinable()) thread_.join();
    // The io_context's destructor now destroys the handlers that were still waiting, and with
    // them the connections they kept alive.
}

void NetworkThread::run() {
    while (true) {
        try {
            context_.run();
            return;
        } catch (const std::exception& e) {
            // An exception does not stop the context, so the loop enters it again and the
            // remaining handlers still run.
            log::error("network thread: unexpected exception: %s", e.what());
        }
    }
}

}  // namespace engine::network
