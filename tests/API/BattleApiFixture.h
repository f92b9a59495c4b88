#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/SigningGameServer.h"

// Endpoints of the battle and adventure screens, sent through the accessor to the loopback game
// server that checks signatures; the owner records every callback.
namespace battleapi {

using testsupport::SigningGameServer;
using Signing = SigningGameServer::Signing;

using Callback = testsupport::OwnerCallback;
using Call = testsupport::OwnerCall;
using RecordingOwner = testsupport::RecordingOwner;

class BattleApiTest : public testsupport::SignedInFixture {
protected:
    static constexpr int kUserId = 5150;
    static constexpr const char* kAccountId = "acct-b71e";
    static constexpr const char* kSessionId = "sess-0c2d";

    BattleApiTest() : SignedInFixture(kUserId, kAccountId, kSessionId) {}

    // Owned by the fixture, with the recording owner.
    template <class Endpoint>
    Endpoint* make() {
        return makeOwnedBy<Endpoint>(&owner);
    }

    // Every endpoint here is signed with the account and the session: the server refuses
    // anything else with 401.
    void answer(const std::string& path, const std::string& body, int httpStatus = 200) {
        server.on(path, Signing::AccountAndSession, {httpStatus, body});
    }

    // Runs the send and waits until the owner has heard the answer; the calls it heard.
    template <typename Send>
    std::vector<Call> exchange(Send send, std::size_t expectedCalls = 1) {
        owner.calls.clear();
        send();
        EXPECT_TRUE(engine::testing::pumpUntil([&] { return owner.calls.size() >= expectedCalls; }, 10))
            << "no answer reached the owner";
        engine::testing::runFrames(1);
        return owner.calls;
    }

    // The last request the server accepted, as the dictionary it decoded.
    engine::Dictionary* lastRequest(const std::string& expectedPath) {
        std::vector<SigningGameServer::Received> received = server.received();
        if (received.empty()) {
            ADD_FAILURE() << "nothing received";
            return engine::Dictionary::create();
        }
        const SigningGameServer::Received& last = received.back();
        EXPECT_EQ(last.path, expectedPath);
        EXPECT_TRUE(last.accepted) << last.refusal;
        engine::Dictionary* request = engine::json::parseDictionary(last.requestJson);
        return request != nullptr ? request : engine::Dictionary::create();
    }

    // The keys the endpoint itself put before the accessor's own.
    static std::vector<std::string> endpointKeys(const engine::Dictionary* request) {
        std::vector<std::string> keys;
        for (const std::string& key : request->keys()) {
            if (key == "user_id") break;
            keys.push_back(key);
        }
        return keys;
    }

    RecordingOwner owner;
};

inline Call completed(int status) { return {Callback::Completed, status}; }
inline Call failed(int code) { return {Callback::Failed, code}; }

}  // namespace battleapi
