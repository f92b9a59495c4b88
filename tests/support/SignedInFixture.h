#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"
#include "Classes/SaveDataManager.h"
#include "engine/testing/Harness.h"
#include "tests/support/RecordingOwner.h"
#include "tests/support/SigningGameServer.h"

// What endpoint tests share: a signed-in player that the loopback game server knows, and an
// owner that records every callback the endpoints make.
namespace testsupport {

class SignedInFixture : public ::testing::Test {
protected:
    SignedInFixture(int userId, const char* accountId, const char* sessionId) {
        kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
        settings->setUserId(userId);
        settings->setAccountId(accountId);
        settings->setSessionId(sessionId);
        server.setCredentials(userId, accountId, sessionId);
    }
    ~SignedInFixture() override {
        for (HomeApiAccessor* endpoint : owned) endpoint->release();
    }

    // Made with the owner as delegate and kept until the test ends.
    template <class Endpoint>
    Endpoint* makeOwnedBy(HomeApiAccessorDelegate* owner) {
        auto* endpoint = new Endpoint(owner);
        owned.push_back(endpoint);
        return endpoint;
    }

    // How many requests the server has received for the path; each must have been accepted.
    std::size_t acceptedRequestsTo(const std::string& path) const {
        std::size_t count = 0;
        for (const SigningGameServer::Received& received : server.received()) {
            EXPECT_TRUE(received.accepted) << received.refusal;
            if (received.path == path) ++count;
        }
        return count;
    }

    engine::testing::Harness harness;
    SigningGameServer server;
    std::vector<HomeApiAccessor*> owned;
};

}  // namespace testsupport
