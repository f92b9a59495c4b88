// 200 signed requests in a row to a small endpoint (the battle count), each sent when the answer
// to the one before has been handed back, three ways, all to the same loopback HTTPS server,
// verified against the test CA, with the same 200 request bodies:
// - the game's request accessor: the endpoint builds and signs its body on the main thread, the
//   HTTP client hands the transfer to a transfer thread that sleeps between requests, which
//   sends it with libcurl (the thread's easy handle, reset for each transfer, on the thread's
//   multi handle, the connection kept in the process's shared connection cache) and posts the
//   answer to the main queue; the frame loop delivers it to the endpoint, which parses it and
//   tells its delegate;
// - the least design doing the same work, the reference of `api_roundtrip_vs_curl`: the frame
//   loop hands each recorded body to one worker thread that sleeps between requests (woken by a
//   condition variable), which sends it with libcurl on one easy handle it reuses and puts the
//   answer's body on a queue; the frame loop reads the queue once a frame;
// - bare libcurl, the figure of `api_roundtrip_vs_bare_curl` (no goal): the bodies sent one after
//   another on one reused easy handle, blocking the calling thread, no frames and no thread hop.
//
// Both frame loops run their frames back to back (engine frames of dt = 0) while a request is out,
// as a game's main thread keeps running frames and never sleeps on an answer: what is measured is
// the request's own cost, the hand-off to the sending thread and the hand-back on a frame, not the
// wake-up of a main thread put to sleep by the benchmark.
#include <benchmark/benchmark.h>

#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Classes/API/BattlesCount.h"
#include "Classes/API/HomeApiAccessorDelegate.h"
#include "Classes/ConnectionSetting.h"
#include "Classes/GameSettings.h"
#include "Classes/SaveDataManager.h"
#include "bench/support/RatioReport.h"
#include "engine/network/TlsSettings.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LoopbackHttpServer.h"
#include "engine/testing/TestCertificates.h"

namespace {

using engine::testing::LoopbackHttpServer;

constexpr int kRequests = 200;
constexpr const char* kAnswer = R"({"status":1,"count":3,"raid":1})";

// Counts the answers the endpoint hands its owner.
class AnswerCounter : public HomeApiAccessorDelegate {
public:
    void requestCompleted(HomeApiAccessor*, int) override { ++answers; }
    void requestFailed(HomeApiAccessor*, int) override { ++failures; }
    void requestFailed(HomeApiAccessor*, int, engine::Dictionary*) override { ++failures; }
    int answers = 0;
    int failures = 0;
};

// The loopback game server, and the first bodies the accessor sent it, which the curl side sends
// again.
struct Server {
    Server() {
        engine::testing::TestCertificates::get();
        server.on("POST", "/v2.0/battles/count", [this](const LoopbackHttpServer::Request& request) {
            std::lock_guard<std::mutex> lock(mutex);
            if (bodies.size() < kRequests) bodies.push_back(request.body);
            LoopbackHttpServer::Reply reply;
            reply.headers = {{"Content-Type", "application/json"}};
            reply.body = kAnswer;
            return reply;
        });
    }
    std::string url() const { return server.url() + "/v2.0/battles/count"; }

    std::vector<std::string> recordedBodies() {
        std::lock_guard<std::mutex> lock(mutex);
        return bodies;
    }

    LoopbackHttpServer server{true};
    std::mutex mutex;
    std::vector<std::string> bodies;
};

Server& server() {
    static Server instance;
    return instance;
}

void pointTheGameAtTheServer() {
    GameSettings::ServerHosts hosts = GameSettings::serverHosts();
    hosts.production = "127.0.0.1:" + std::to_string(server().server.port());
    GameSettings::setServerHosts(hosts);
    ConnectionSetting::setConnectionSetting(ConnectionSetting::Production);
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    settings->setUserId(4242);
    settings->setAccountId("bench-account");
    settings->setSessionId("bench-session");
}

// Frames of dt = 0, back to back, until answered() holds; false after `seconds` of real time.
bool stepFramesUntil(const std::function<bool()>& answered, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                                  std::chrono::duration<double>(seconds));
    while (!answered()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        engine::testing::step(0.0f);
    }
    return true;
}

// The game's side: kRequests requests through the endpoint, one after another.
class AccessorSide {
public:
    AccessorSide() {
        engine::testing::TestCertificates::get();
        pointTheGameAtTheServer();
    }
    ~AccessorSide() { endpoint_->release(); }
    AccessorSide(const AccessorSide&) = delete;
    AccessorSide& operator=(const AccessorSide&) = delete;

    // Frames are stepped until each one is answered; false when one was not.
    bool sendAll() {
        for (int request = 0; request < kRequests; ++request) {
            const int before = counter_.answers + counter_.failures;
            endpoint_->sendRequest(nullptr, true, true);
            if (!stepFramesUntil([&] { return counter_.answers + counter_.failures > before; }, 30)) return false;
        }
        return true;
    }
    bool anyFailed() const { return counter_.failures > 0; }

private:
    AnswerCounter counter_;
    HomeApi::BattlesCount* endpoint_ = new HomeApi::BattlesCount(&counter_);
};

void accessorRoundTrips(benchmark::State& state) {
    engine::testing::Harness harness;
    AccessorSide accessor;
    for (auto _ : state) {
        if (!accessor.sendAll()) {
            state.SkipWithError("a request was not answered");
            break;
        }
    }
    if (accessor.anyFailed()) state.SkipWithError("a request failed");
}
BENCHMARK(accessorRoundTrips)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

size_t keepNothing(char*, size_t size, size_t count, void*) { return size * count; }

size_t keepBody(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The accessor's bodies: recorded by the server, made here when the accessor side has not run yet
// (the turns run in a random order), before any timing starts. Empty, with the benchmark marked
// as failed, when they could not be made.
std::vector<std::string> accessorBodies(benchmark::State& state) {
    if (server().recordedBodies().size() < kRequests) {
        AccessorSide accessor;
        if (!accessor.sendAll() || accessor.anyFailed()) {
            state.SkipWithError("the accessor's bodies could not be recorded");
            return {};
        }
    }
    return server().recordedBodies();
}

// One easy handle set up for the server's endpoint, TLS verified against the test CA.
std::unique_ptr<CURL, void (*)(CURL*)> easyForTheServer(curl_slist* headers) {
    static const std::string caFile = engine::testing::TestCertificates::get().caFile();
    static const std::string url = server().url();
    std::unique_ptr<CURL, void (*)(CURL*)> easy(curl_easy_init(), curl_easy_cleanup);
    curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headers);
    return easy;
}

// Posts the body on the handle; false unless the server answered 200.
bool post(CURL* easy, const std::string& body) {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
    long code = 0;
    return curl_easy_perform(easy) == CURLE_OK && curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK &&
           code == 200;
}

// The reference's sending thread: it sleeps until the main thread hands it a body, sends it on
// its one easy handle and queues the answer's body (empty when the request failed) for the main
// thread. Touched by the main thread and its own.
class CurlWorker {
public:
    CurlWorker() : thread_([this] { serve(); }) {}
    ~CurlWorker() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    // Main thread: the body must stay until its answer is taken.
    void send(const std::string& body) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(&body);
        }
        wake_.notify_one();
    }

    // Main thread: the oldest answer, if one has come.
    bool takeAnswer(std::string& body) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (answers_.empty()) return false;
        body = std::move(answers_.front());
        answers_.pop_front();
        return true;
    }

private:
    void serve() {
        curl_slist* headers = curl_slist_append(nullptr, "Expect:");
        auto easy = easyForTheServer(headers);
        std::string answer;
        curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &keepBody);
        curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, static_cast<void*>(&answer));
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
            if (requests_.empty()) break;
            const std::string* body = requests_.front();
            requests_.pop_front();
            lock.unlock();
            answer.clear();
            if (!post(easy.get(), *body)) answer.clear();
            lock.lock();
            answers_.push_back(std::move(answer));
        }
        lock.unlock();
        easy.reset();
        curl_slist_free_all(headers);
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<const std::string*> requests_;
    std::deque<std::string> answers_;
    bool stopping_ = false;
    std::thread thread_;
};

void curlWorkerRoundTrips(benchmark::State& state) {
    engine::testing::Harness harness;
    const std::vector<std::string> bodies = accessorBodies(state);
    if (bodies.size() < kRequests) return;
    CurlWorker worker;
    std::string answer;
    for (auto _ : state) {
        for (int request = 0; request < kRequests; ++request) {
            worker.send(bodies[static_cast<std::size_t>(request)]);
            if (!stepFramesUntil([&] { return worker.takeAnswer(answer); }, 30) || answer != kAnswer) {
                state.SkipWithError("a request failed");
                return;
            }
        }
    }
}
BENCHMARK(curlWorkerRoundTrips)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void curlRoundTrips(benchmark::State& state) {
    engine::testing::Harness harness;
    const std::vector<std::string> bodies = accessorBodies(state);
    if (bodies.size() < kRequests) return;
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    auto easy = easyForTheServer(headers);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &keepNothing);
    for (auto _ : state) {
        for (int request = 0; request < kRequests; ++request) {
            if (!post(easy.get(), bodies[static_cast<std::size_t>(request)])) {
                state.SkipWithError("a request failed");
                break;
            }
        }
    }
    easy.reset();
    curl_slist_free_all(headers);
}
BENCHMARK(curlRoundTrips)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // Each side's runs, taking turns with the others' (see RatioReport.h). A turn takes about a
    // second; the thread hops of two of the sides swing with the machine's load, so many turns.
    constexpr int kTurns = 21;
    return bench::runAndPrintRatios(
        argc, argv,
        {bench::Ratio{"api_roundtrip_vs_curl", "accessorRoundTrips/iterations:5/real_time",
                      "curlWorkerRoundTrips/iterations:5/real_time"},
         bench::Ratio{"api_roundtrip_vs_bare_curl", "accessorRoundTrips/iterations:5/real_time",
                      "curlRoundTrips/iterations:5/real_time"}},
        kTurns);
}
