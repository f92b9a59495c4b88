// 200 signed requests in a row to a small endpoint (the battle count) through the game's request
// accessor, frames stepped until each one is answered, against bare libcurl sending the same 200
// request bodies one after another on one reused easy handle. Both sides talk to the same
// loopback HTTPS server and verify it against the test CA; the accessor's requests reuse their
// connection through the process's shared connection cache, as the easy handle reuses its own.
//
// The game's main thread runs its frames back to back while a request is out, as a game's main
// thread keeps running frames and never sleeps on an answer: what is measured is the request's
// own cost, the hand-off to its request thread and the hand-back on the next frame, not the
// wake-up of a main thread put to sleep by the benchmark.
#include <benchmark/benchmark.h>

#include <curl/curl.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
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

// The loopback game server, and the bodies the accessor sent it, which the curl side sends again.
struct Server {
    Server() {
        engine::testing::TestCertificates::get();
        server.on("POST", "/v2.0/battles/count", [this](const LoopbackHttpServer::Request& request) {
            std::lock_guard<std::mutex> lock(mutex);
            if (recording) bodies.push_back(request.body);
            LoopbackHttpServer::Reply reply;
            reply.headers = {{"Content-Type", "application/json"}};
            reply.body = kAnswer;
            return reply;
        });
    }
    std::string url() const { return server.url() + "/v2.0/battles/count"; }

    std::vector<std::string> recordedBodies() {
        std::lock_guard<std::mutex> lock(mutex);
        recording = false;
        return bodies;
    }

    LoopbackHttpServer server{true};
    std::mutex mutex;
    bool recording = true;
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

void accessorRoundTrips(benchmark::State& state) {
    engine::testing::Harness harness;
    engine::testing::TestCertificates::get();
    pointTheGameAtTheServer();
    AnswerCounter counter;
    auto* endpoint = new HomeApi::BattlesCount(&counter);
    for (auto _ : state) {
        for (int request = 0; request < kRequests; ++request) {
            const int before = counter.answers + counter.failures;
            endpoint->sendRequest(nullptr, true, true);
            if (!stepFramesUntil([&] { return counter.answers + counter.failures > before; }, 30)) {
                state.SkipWithError("a request was not answered");
                break;
            }
        }
    }
    if (counter.failures > 0) state.SkipWithError("a request failed");
    endpoint->release();
}
BENCHMARK(accessorRoundTrips)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

size_t keepNothing(char*, size_t size, size_t count, void*) { return size * count; }

void curlRoundTrips(benchmark::State& state) {
    engine::testing::Harness harness;
    const std::string caFile = engine::testing::TestCertificates::get().caFile();
    const std::vector<std::string> bodies = server().recordedBodies();
    if (bodies.size() < kRequests) {
        state.SkipWithError("the accessor's bodies were not recorded; run both benchmarks");
        return;
    }
    std::unique_ptr<CURL, void (*)(CURL*)> easy(curl_easy_init(), curl_easy_cleanup);
    const std::string url = server().url();
    curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &keepNothing);
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headers);
    for (auto _ : state) {
        for (int request = 0; request < kRequests; ++request) {
            const std::string& body = bodies[static_cast<std::size_t>(request)];
            curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDS, body.c_str());
            long code = 0;
            if (curl_easy_perform(easy.get()) != CURLE_OK ||
                curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &code) != CURLE_OK || code != 200) {
                state.SkipWithError("a request failed");
                break;
            }
        }
    }
    curl_slist_free_all(headers);
}
BENCHMARK(curlRoundTrips)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    constexpr int kTurns = 7;  // each side's runs, taking turns with the other's (see RatioReport.h)
    return bench::runAndPrintRatio(argc, argv, "api_roundtrip_vs_curl", "accessorRoundTrips/iterations:5/real_time",
                                   "curlRoundTrips/iterations:5/real_time", kTurns);
}
