#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "tests/support/SigningGameServer.h"

namespace endpointtest {

enum class Callback { Completed, Failed, Routed };

struct OwnerCall {
    Callback callback;
    int code;
    bool operator==(const OwnerCall& other) const { return callback == other.callback && code == other.code; }
};

inline std::ostream& operator<<(std::ostream& out, const OwnerCall& call) {
    static const char* names[] = {"completed", "failed", "routed"};
    return out << names[static_cast<int>(call.callback)] << "(" << call.code << ")";
}

class RecordingOwner : public HomeApiAccessorDelegate {
public:
    void requestCompleted(HomeApiAccessor*, int status) override { calls.push_back({Callback::Completed, status}); }
    void requestFailed(HomeApiAccessor*, int code) override { calls.push_back({Callback::Failed, code}); }
    void requestFailed(HomeApiAccessor*, int httpStatus, engine::Dictionary*) override {
        calls.push_back({Callback::Routed, httpStatus});
    }

    std::vector<OwnerCall> calls;
};

// Endpoints sent through the real accessor to the loopback game server that checks every
// signature, owned by a recording owner.
class EndpointExchange : public ::testing::Test {
protected:
    static constexpr int kUserId = 4242;
    static constexpr double kRealSecondsToWait = 10;

    EndpointExchange() {
        kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
        settings->setUserId(kUserId);
        settings->setAccountId("acct-5d1e");
        settings->setSessionId("sess-a07c");
        server.setCredentials(kUserId, "acct-5d1e", "sess-a07c");
    }
    ~EndpointExchange() override {
        for (HomeApiAccessor* endpoint : endpoints) endpoint->release();
    }

    template <class Endpoint>
    Endpoint* make() {
        auto* endpoint = new Endpoint(&owner);
        endpoints.push_back(endpoint);
        return endpoint;
    }

    // Answers the path with the body on HTTP 200, sends, and waits until the owner has heard
    // the given number of callbacks more. Returns the callbacks of this exchange.
    std::vector<OwnerCall> exchange(const std::string& path, const std::string& body, const std::function<void()>& send,
                                    std::size_t callbacks = 1) {
        server.on(path, testsupport::SigningGameServer::Signing::AccountAndSession, {200, body});
        std::size_t before = owner.calls.size();
        send();
        bool heard = engine::testing::pumpUntil([&] { return owner.calls.size() >= before + callbacks; },
                                                kRealSecondsToWait);
        EXPECT_TRUE(heard) << path;
        return {owner.calls.begin() + static_cast<std::ptrdiff_t>(before), owner.calls.end()};
    }

    // The accepted request last sent to the path; fails the test when there is none.
    engine::Dictionary* lastRequest(const std::string& path) {
        std::vector<testsupport::SigningGameServer::Received> received = server.received();
        for (auto it = received.rbegin(); it != received.rend(); ++it) {
            if (it->path != path) continue;
            EXPECT_TRUE(it->accepted) << it->refusal;
            return engine::json::parseDictionary(it->requestJson);
        }
        ADD_FAILURE() << "nothing sent to " << path;
        return engine::Dictionary::create();
    }

    // The endpoint's own fields of that request as JSON, in the order sent: the accessor's
    // common fields are taken out, and "user_id" too unless asked for.
    std::string sentFields(const std::string& path, bool keepUserId = false) {
        engine::Dictionary* request = lastRequest(path);
        for (const char* common : {"timestamp", "client_version", "asset_version", "os", "os_version", "language"}) {
            EXPECT_TRUE(request->remove(common)) << common;
        }
        EXPECT_EQ(request->intValue("user_id"), kUserId);
        if (!keepUserId) request->remove("user_id");
        return engine::json::write(request);
    }

    engine::testing::Harness harness;
    testsupport::SigningGameServer server;
    RecordingOwner owner;
    std::vector<HomeApiAccessor*> endpoints;
};

inline std::vector<OwnerCall> completed(int status) { return {{Callback::Completed, status}}; }

}  // namespace endpointtest
