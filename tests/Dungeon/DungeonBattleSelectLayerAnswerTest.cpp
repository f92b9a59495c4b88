/*
 * Opens the battle list screen against a local server whose answer each test sets, then checks the
 * list, the popup and the table. A request counts as finished once the screen has dropped its
 * activity indicator. The test first serves a malformed list, then a proper one, and taps the
 * update button on the same screen to show that the first answer did not leave it stuck.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/Dungeon/DungeonBattleSelectLayer.h"
#include "Classes/Dungeon/DungeonBattleTableView.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "tests/ScreenFixture.h"
#include "tests/TestResourceFiles.h"
#include "tests/support/SignedInFixture.h"

namespace {

namespace testing = engine::testing;
using testsupport::SigningGameServer;

constexpr const char* kPath = "/battles/joinable/all";

// The battle list against answers no sandbox gives: a loopback game server that answers what
// the test says.
class DungeonBattleSelectLayerAnswerTest : public testsupport::SignedInFixture {
protected:
    DungeonBattleSelectLayerAnswerTest() : SignedInFixture(7200, "acct-join", "sess-join") {
        kivtest::ScreenFixture::startScreens(harness);
        kivtest::writeFile(harness.resourcePath(), "se/se_yes.mp3", "sound");
    }
    // Sets the body served with HTTP 200 for later requests to the path. It has to be called
    // before the step that sends the request: before the transition for the first one, before the
    // tap for the second.
    void answer(const std::string& body) { server.on(kPath, SigningGameServer::Signing::AccountAndSession, {200, body}); }
    static bool answered(DungeonBattleSelectLayer* list) {
        return testing::pumpUntil([list] { return list->getActivityIndicator() == nullptr; }, 10);
    }
};

TEST_F(DungeonBattleSelectLayerAnswerTest, BattlesThatAreAnObjectListNothingAndTheScreenStillAsksAgain) {
    // Here battles is an object keyed by id where the screen takes an array, so it has to read as
    // an empty list.
    answer(R"({"status": 1, "battles": {"bt-1": {"battle_id": "bt-1"}}, "beginner_mode_threshold": 20})");
    kiv::transitionTo(LayoutNames::DungeonBattleSelectLayer);
    testing::step();
    testing::step();
    auto* list = dynamic_cast<DungeonBattleSelectLayer*>(kivtest::ScreenFixture::shownScreen());
    ASSERT_NE(list, nullptr) << testing::dumpTree();
    ASSERT_TRUE(answered(list));
    testing::runFor(0.25f);
    EXPECT_TRUE(list->getBattles().empty());
    EXPECT_TRUE(testing::findByMember(list, "PopUp")->isVisible());
    // Input has to be enabled again after the bad answer, or the tap on the update button below
    // would not arrive.
    EXPECT_TRUE(engine::Director::getInstance()->getEventDispatcher()->isEnabled());

    answer(R"({"status": 1, "beginner_mode_threshold": 20, "battles": [{"battle_id": "bt-2", "stage_name": "S",
        "area_name": "A", "stage_id": 3, "wave": 1, "wave_max": 3, "stamina": 4,
        "fellows": [{"user_id": 9, "name": "Host", "lv": 3, "icon": 1}]}]})");
    engine::Node* update = testing::findByMember(list, "updateButton");
    ASSERT_NE(update, nullptr);
    testing::tap(update);
    // The indicator is already gone since the first answer, so the tap gets a frame to take effect
    // before the wait begins; otherwise the wait could end before the second request starts.
    testing::step();
    ASSERT_TRUE(answered(list));
    // One request came from opening the screen and one from the tap.
    EXPECT_EQ(acceptedRequestsTo(kPath), 2u);
    ASSERT_EQ(list->getBattles().size(), 1u);
    EXPECT_EQ(list->getBattles()[0].hostName, "Host");
    EXPECT_NE(list->getTableView()->cellAtIndex(0), nullptr);
}

}  // namespace
