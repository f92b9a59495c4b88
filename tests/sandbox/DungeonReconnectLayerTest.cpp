#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/API/BattleEntry.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/DungeonReconnectLayer.h"
#include "Classes/LayoutNames.h"
#include "Classes/Login/LoginLayer.h"
#include "Classes/PopupLayer.h"
#include "engine/platform/Clock.h"
#include "engine/testing/LogView.h"
#include "engine/testing/TreeDump.h"
#include "sandbox/BattleRoom.h"
#include "tests/sandbox/BattleWireClient.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;

constexpr int kStageId = 4;

// The way back into a battle left behind: the login screen's request answered with HTTP 498,
// the return screen, and the battle client reconnecting to the sandbox's battle server.
class DungeonReconnectLayerTest : public UnitScreensFixture {
protected:
    void SetUp() override {
        signInAsReturningPlayer();
        returning().staminaValue = returning().staminaMax;
        returning().staminaUpdatedAt = engine::clock::nowUnixSeconds();
    }

    // The returning player enters a battle of the stage over a socket of its own, which then
    // drops, leaving the seat without a connection.
    void leaveABattleBehind() {
        auto* entry = make<HomeApi::BattleEntry>();
        ASSERT_EQ(exchange([&] { entry->send(kStageId, 0, "", HomeApi::BattleEntry::kNoHost); }), completedOne);
        BattleWireClient client(world.battle().host(), returning().userId);
        ASSERT_TRUE(pumpFrames([&] { return client.open(); }));
        client.send(R"({"request":"entry","stage_id":4})");
        ASSERT_TRUE(pumpFrames([&] { return !client.messages("entering").empty(); }));
        client.close();
        ASSERT_TRUE(pumpFrames([&] { return world.world().battleLedger()->stageLeftBy(returning().userId) == kStageId; }));
    }
    const sandbox::BattleRoom* battleLeft() { return world.battle().findBattle(returning().pendingBattleId); }
};

TEST_F(DungeonReconnectLayerTest, ALoginAnsweredWith498OpensTheReturnScreenWhoseButtonReconnectsToTheBattle) {
    leaveABattleBehind();
    open(LayoutNames::LoginLayer);
    ASSERT_TRUE(waitFor<DungeonReconnectLayer>()) << testing::dumpTree();
    DungeonReconnectLayer* screen = shown<DungeonReconnectLayer>();
    const Dungeon::Stage stage = screen->getStage();
    EXPECT_EQ(stage.id, kStageId);
    EXPECT_EQ(stage.name, world.world().map().findStage(kStageId)->name);
    EXPECT_EQ(stage.battleServer, world.directory().battleHost);
    PopupLayer* popup = screen->getPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), DungeonReconnectLayer::kPopupZOrder);
    EXPECT_NE(testing::findByText(popup, DungeonReconnectLayer::kMessage), nullptr);
    // No way back: the back key leaves the screen where it is.
    testing::back();
    testing::runFor(0.5f);
    EXPECT_EQ(shown<DungeonReconnectLayer>(), screen);

    ASSERT_TRUE(tapMember(popup, "button"));
    // The indicator shows while the battle screen fades in.
    ASSERT_TRUE(pumpFrames([&] { return screen->getChildByTag(DungeonReconnectLayer::kIndicatorZOrder) != nullptr; }));
    ASSERT_TRUE(waitFor<BattleLayer>()) << testing::dumpTree();
    BattleLayer* battle = shown<BattleLayer>();
    EXPECT_EQ(battle->getInitializeType(), BattleLayer::ReconnectBattle);
    EXPECT_EQ(battle->getController()->getStage().id, kStageId);
    ASSERT_TRUE(pumpFrames([&] { return testing::logs().contains("Receive Event: reconnect"); }));
    EXPECT_EQ(world.world().battleLedger()->stageLeftBy(returning().userId), 0) << "the seat is back";
    ASSERT_NE(battleLeft(), nullptr);
    EXPECT_FALSE(battleLeft()->ended());
    EXPECT_TRUE(battleLeft()->hasHuman(returning().userId));
}

TEST_F(DungeonReconnectLayerTest, OnceTheBattleIsOverTheLoginGoesOnAsBefore) {
    leaveABattleBehind();
    world.battle().retireUnderWay(returning().userId);
    ASSERT_NE(dynamic_cast<LoginLayer*>(open(LayoutNames::LoginLayer)), nullptr);
    // The login leads on from the login screen, and not to the return screen.
    ASSERT_TRUE(pumpFrames([] { return shown<LoginLayer>() == nullptr; })) << testing::dumpTree();
    testing::runFor(0.5f);
    EXPECT_EQ(shown<DungeonReconnectLayer>(), nullptr);
    EXPECT_FALSE(testing::logs().contains("answers 498"));
}

}  // namespace
