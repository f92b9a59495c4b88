#include "engine/network/HttpClient.h"

#include <mutex>
#include <system_error>
#include <utility>

#include <curl/curl.h>

#include "engine/base/EngineLog.h"
#include "engine/base/MainThread.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/network/CookieStore.h"
#include "engine/network/CurlTransfer.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/network/TlsSettings.h"
#include "engine/network/TransferThreads.h"

namespace engine::network {
namespace {

constexpr const char* kRegistryName = "HttpClient";

std::uint64_t nextGeneration() {
    static std::atomic<std::uint64_t> generations{0};
    return ++generations;
}

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) log::error("HTTP: curl_global_init failed");
    });
}

void invokeCallback(HttpClient* client, HttpRequest* request, HttpResponse* response) {
    // Held locally: the callback may replace the request's callback, which would let go of the
    // target or the function while it runs.
    Ref* target = request->getTarget();
    const SEL_HttpResponse selector = request->getSelector();
    if (target != nullptr && selector != nullptr) {
        target->retain();
        (target->*selector)(client, response);
        target->release();
        return;
    }
    HttpResponseCallback callback = request->getCallback();
    if (callback) callback(client, response);
}

}  // namespace

HttpClient* HttpClient::instance_ = nullptr;

HttpClient* HttpClient::getInstance() {
    ENGINE_ASSERT_MAIN_THREAD();
    if (instance_ == nullptr) {
        instance_ = new HttpClient();
        SingletonRegistry::add(kRegistryName, &HttpClient::destroyInstance);
    }
    return instance_;
}

void HttpClient::destroyInstance() {
    ENGINE_ASSERT_MAIN_THREAD();
    HttpClient* client = instance_;
    if (client == nullptr) return;
    instance_ = nullptr;
    SingletonRegistry::remove(kRegistryName);
    delete client;
}

HttpClient::HttpClient() : generation_(nextGeneration()), threads_(std::make_unique<TransferThreads>()) {
    initCurlOnce();
}

HttpClient::~HttpClient() {
    abortAll();
    cookies_.reset();
}

void HttpClient::enableCookies(bool enable) {
    cookiesEnabled_ = enable;
    // One store for the client's life: switching cookies off and on again keeps what it holds.
    if (enable && !cookies_) cookies_ = std::make_unique<CookieStore>();
}

void HttpClient::send(HttpRequest* request) { start(request); }

void HttpClient::sendImmediate(HttpRequest* request) { start(request); }

void HttpClient::start(HttpRequest* request) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (request == nullptr) {
        log::warn("HTTP: send without a request");
        return;
    }
    request->retain();
    CurlTransfer::Settings settings{connectTimeout_, readTimeout_, getCABundle(),
                                    cookiesEnabled_ ? cookies_.get() : nullptr, &aborting_, maxResponseSize_};
    auto transfer = std::make_unique<CurlTransfer>(*request, std::move(settings));
    const std::uint64_t id = nextId_++;
    const std::uint64_t generation = generation_;
    inFlight_[id] = request;
    const bool started = threads_->run([transfer = std::shared_ptr<CurlTransfer>(std::move(transfer)), generation, id] {
        // Posted by the thread's hand-back, so that the request the answer leads to finds it free.
        return TransferThreads::HandBack([generation, id, outcome = transfer->run()]() mutable {
            runOnMainThread([generation, id, outcome = std::move(outcome)]() mutable {
                deliver(generation, id, std::move(outcome));
            });
        });
    });
    if (!started) {
        log::error("HTTP: could not start a request thread");
        TransferOutcome failed;
        failed.error = "could not start a request thread";
        runOnMainThread([generation, id, failed = std::move(failed)]() mutable {
            deliver(generation, id, std::move(failed));
        });
    }
}

void HttpClient::deliver(std::uint64_t generation, std::uint64_t id, TransferOutcome outcome) {
    HttpClient* client = instance_;
    // Posted by a client that has since shut down: its requests are gone and nobody is told.
    if (client == nullptr || client->generation_ != generation) return;
    client->finish(id, std::move(outcome));
}

void HttpClient::finish(std::uint64_t id, TransferOutcome outcome) {
    auto found = inFlight_.find(id);
    if (found == inFlight_.end()) return;
    HttpRequest* request = found->second;
    inFlight_.erase(found);

    auto* response = new HttpResponse(request);
    response->setResponseCode(outcome.responseCode);
    response->setResponseData(std::move(outcome.body));
    response->setResponseHeader(std::move(outcome.header));
    response->setErrorBuffer(outcome.error);
    // The callback may shut the client down: nothing below touches this object.
    invokeCallback(this, request, response);
    response->release();
    request->release();
}

void HttpClient::abortAll() {
    aborting_ = true;
    threads_.reset();  // waits for the transfers, which stop at their next progress report
    auto abandoned = std::move(inFlight_);
    inFlight_.clear();
    for (auto& [id, request] : abandoned) request->release();
}

}  // namespace engine::network
