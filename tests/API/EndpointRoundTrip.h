#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"
#include "Classes/DataManager.h"
#include "Classes/Player.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/SigningGameServer.h"

// Endpoints sent through the accessor to the loopback game server that checks signatures, with
// the owner's callbacks recorded.
namespace roundtrip {

using testsupport::SigningGameServer;
using Signing = SigningGameServer::Signing;

using Callback = testsupport::OwnerCallback;
using Call = testsupport::OwnerCall;
using RecordingDelegate = testsupport::RecordingOwner;

constexpr int kUserId = 5150;
constexpr const char* kAccountId = "acct-21d9e7";
constexpr const char* kSessionId = "sess-6a0c33";
constexpr double kRealSecondsToWait = 10;

class EndpointRoundTrip : public testsupport::SignedInFixture {
protected:
    EndpointRoundTrip() : SignedInFixture(kUserId, kAccountId, kSessionId) {}

    // Owned by the fixture, with the recording delegate.
    template <class Endpoint>
    Endpoint* make() {
        return makeOwnedBy<Endpoint>(&delegate);
    }
    // Keeps an endpoint made elsewhere alive until the test ends.
    template <class Endpoint>
    Endpoint* keep(Endpoint* endpoint) {
        endpoint->retain();
        owned.push_back(endpoint);
        return endpoint;
    }

    void answer(const std::string& path, Signing signing, const std::string& body, int httpStatus = 200) {
        server.on(path, signing, {httpStatus, body});
    }

    // Runs the send and pumps frames until the endpoint has handled the answer.
    void exchange(HomeApiAccessor* endpoint, const std::function<void()>& send) {
        std::size_t before = server.received().size();
        send();
        awaitAnswer(endpoint, before);
    }
    // The same for a send that makes its endpoint.
    void exchange(const std::function<HomeApiAccessor*()>& send) {
        std::size_t before = server.received().size();
        HomeApiAccessor* endpoint = send();
        awaitAnswer(endpoint, before);
    }
    void awaitAnswer(const HomeApiAccessor* endpoint, std::size_t receivedBefore) {
        ASSERT_NE(endpoint, nullptr);
        ASSERT_TRUE(engine::testing::pumpUntil([&] { return endpoint->getHTTPResponseStatusCode() != 0; },
                                               kRealSecondsToWait));
        ASSERT_EQ(server.received().size(), receivedBefore + 1);
    }

    // The one callback of the last exchange.
    Call onlyCall() {
        EXPECT_EQ(delegate.calls.size(), 1u);
        return delegate.calls.empty() ? Call{Callback::Routed, 0} : delegate.calls.back();
    }

    SigningGameServer::Received lastReceived() {
        std::vector<SigningGameServer::Received> received = server.received();
        EXPECT_FALSE(received.empty());
        return received.empty() ? SigningGameServer::Received{} : received.back();
    }

    // The endpoint's own fields of the last request, without those the accessor adds, as JSON.
    std::string lastOwnFields() {
        static const std::set<std::string> kCommon = {"user_id", "timestamp", "client_version", "asset_version",
                                                      "os",      "os_version", "language"};
        engine::Dictionary* sent = engine::json::parseDictionary(lastReceived().requestJson);
        if (sent == nullptr) return "not an object";
        for (const std::string& key : sent->keys()) {
            if (kCommon.count(key) != 0) sent->remove(key);
        }
        return engine::json::write(sent);
    }

    static std::string normalJson(const std::string& json) { return engine::json::write(engine::json::parse(json)); }

    // The last request went to the path, was accepted, and carried these fields of its own.
    void expectLastRequest(const std::string& path, const std::string& ownFields) {
        SigningGameServer::Received received = lastReceived();
        EXPECT_EQ(received.path, path);
        EXPECT_TRUE(received.accepted) << received.refusal;
        EXPECT_EQ(lastOwnFields(), normalJson(ownFields));
    }

    static Player* player() { return DataManager::getInstance()->getPlayer(); }
    static int unitCount() { return static_cast<int>(player()->getKivs().size()); }

    // A unit list of the given size, as the server writes one; the experience tells units apart.
    static std::string unitsJson(int count, int firstXp = 0) {
        std::string json = "[";
        for (int i = 0; i < count; ++i) {
            if (i > 0) json += ",";
            json += R"({"id":1,"xp":)" + std::to_string(firstXp + i) +
                    R"(,"skill_lv":1,"action_xp":0,"character_id":1})";
        }
        return json + "]";
    }

    // The player holds this many units.
    static void holdUnits(int count) {
        engine::Array* units = engine::json::parseArray(unitsJson(count));
        DataManager::getInstance()->updateKivsWithArray(units);
    }

    // "deck": [...], ... "deck6": [...] as members of an object, each deck six positions
    // starting at first + its index; leaving out the decks from `decks` on.
    static std::string decksJson(int first, int decks = Player::kDeckCount) {
        std::string json;
        for (int deck = 0; deck < decks; ++deck) {
            if (deck > 0) json += ",";
            json += "\"deck" + (deck == 0 ? std::string() : std::to_string(deck + 1)) + "\":[";
            json += std::to_string(first + deck) + ",-1,-1,-1,-1,-1]";
        }
        return json;
    }

    RecordingDelegate delegate;
};

}  // namespace roundtrip
