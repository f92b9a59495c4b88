#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"
#include "Classes/DataManager.h"
#include "Classes/Player.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/SigningGameServer.h"

namespace endpointtest {

using Callback = testsupport::OwnerCallback;
using OwnerCall = testsupport::OwnerCall;
using RecordingOwner = testsupport::RecordingOwner;

// Endpoints sent through the real accessor to the loopback game server that checks every
// signature, owned by a recording owner.
class EndpointExchange : public testsupport::SignedInFixture {
protected:
    static constexpr int kUserId = 4242;
    static constexpr double kRealSecondsToWait = 10;

    EndpointExchange() : SignedInFixture(kUserId, "acct-5d1e", "sess-a07c") {}

    template <class Endpoint>
    Endpoint* make() {
        return makeOwnedBy<Endpoint>(&owner);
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

    static Player* player() { return DataManager::sharedDataManager()->getPlayer(); }

    RecordingOwner owner;
};

inline std::vector<OwnerCall> completed(int status) { return {{Callback::Completed, status}}; }

}  // namespace endpointtest
