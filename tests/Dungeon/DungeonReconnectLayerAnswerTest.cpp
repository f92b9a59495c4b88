#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/DungeonReconnectLayer.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "engine/testing/Frames.h"
#include "engine/testing/TreeDump.h"
#include "tests/ScreenFixture.h"
#include "tests/support/SignedInFixture.h"

namespace {

namespace testing = engine::testing;
using testsupport::SigningGameServer;

// The login screen's request answered with HTTP 498 by a loopback game server: the body decides
// whether there is a battle to return to.
class DungeonReconnectLayerAnswerTest : public testsupport::SignedInFixture {
protected:
    DungeonReconnectLayerAnswerTest() : SignedInFixture(7300, "acct-back", "sess-back") {
        kivtest::ScreenFixture::startScreens(harness);
    }
};

TEST_F(DungeonReconnectLayerAnswerTest, TheStageOfTheBodyIsTakenAsItCameAndABodyWithoutOneChangesNothing) {
    struct Case {
        const char* body;
        bool returns;
    };
    const std::vector<Case> cases = {
        {R"({"status": 498, "server": "battle-7.example:9443", "stage": {"id": 12, "name": "Cave", "wave_num": 3, "is_hard": true}})", true},
        {R"({"status": 498, "server": "battle-7.example:9443"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        server.on("/login", SigningGameServer::Signing::AccountOnly, {498, c.body});
        kiv::transitionTo(LayoutNames::LoginLayer);
        testing::step();
        testing::step();
        engine::Node* login = kivtest::ScreenFixture::shownScreen();
        ASSERT_NE(login, nullptr) << testing::dumpTree();
        ASSERT_TRUE(testing::pumpUntil([&] { return acceptedRequestsTo("/login") > 0; }, 10));
        testing::runFor(0.5f);
        // The answer comes from the server's thread: under load it may come after those frames, and
        // its screen change then needs frames of its own to fade in, so the clock keeps running.
        if (c.returns) {
            testing::runUntil([] { return dynamic_cast<DungeonReconnectLayer*>(kivtest::ScreenFixture::shownScreen()) != nullptr; }, 10);
        }
        auto* screen = dynamic_cast<DungeonReconnectLayer*>(kivtest::ScreenFixture::shownScreen());
        if (!c.returns) {
            EXPECT_EQ(kivtest::ScreenFixture::shownScreen(), login);
            continue;
        }
        ASSERT_NE(screen, nullptr) << testing::dumpTree();
        EXPECT_EQ(screen->getStage().id, 12);
        EXPECT_EQ(screen->getStage().name, "Cave");
        EXPECT_EQ(screen->getStage().waveNum, 3);
        EXPECT_TRUE(screen->getStage().isHard);
        EXPECT_EQ(screen->getStage().battleServer, "battle-7.example:9443");
    }
}

}  // namespace
