/*
 * Checks the notice shown when the player owns more units than the box holds: the number it
 * displays, and the three buttons that lead to a bigger box, to fusion and to disposal. The set-up
 * overfills the box on the server and logs in again, so the client learns of the excess by the
 * usual exchange.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/API/Login.h"
#include "Classes/Dungeon/DungeonBoxIsFullLayer.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Shop/ShopExpandMonsterBoxLayer.h"
#include "Classes/UnitMenu/MonsterDisposalLayer.h"
#include "Classes/UnitMenu/MonsterPowerUpBaseLayer.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Label.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;

// The full-box notice as the returning player with 103 units in a box of 100, against the
// in-process sandbox, on the manual clock and with real taps.
class DungeonBoxIsFullLayerTest : public UnitScreensFixture {
protected:
    // The record is changed in the sandbox first and the login sent afterwards. Without this
    // second login the client would keep the units it read at sign-in.
    void SetUp() override {
        signInAsReturningPlayer();
        sandbox::PlayerRecord& record = returning();
        while (record.units.size() < 103) world.world().addUnit(record, record.units.front().id);
        record.boxCapacity = 100;
        auto* login = make<HomeApi::Login>();
        ASSERT_EQ(exchange([&] { login->sendRequest(); }), completedOne);
        ASSERT_EQ(player()->getKivs().size(), 103u);
    }
};

TEST_F(DungeonBoxIsFullLayerTest, TheNoticeCountsTheUnitsOverTheCapacityUnderTheDungeonEntry) {
    auto* notice = dynamic_cast<DungeonBoxIsFullLayer*>(open(LayoutNames::DungeonBoxIsFullLayer));
    ASSERT_NE(notice, nullptr) << testing::dumpTree();
    auto* count = dynamic_cast<engine::Label*>(testing::findByMember(notice, "overNumberLabel"));
    ASSERT_NE(count, nullptr);
    // 103 units less a capacity of 100 leaves 3.
    EXPECT_EQ(count->getString(), "3");
    auto* menu = dynamic_cast<MainMenuLayer*>(testing::findByMember(notice, "mainMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getSelectedMenu(), MainMenuLayer::Dungeon);
}

TEST_F(DungeonBoxIsFullLayerTest, EachWayToMakeRoomPlaysTheOutroAndMovesOn) {
    struct Case {
        const char* button;
        std::function<bool()> arrived;
    };
    const std::vector<Case> cases = {
        {"expandButton", [] { return shown<ShopExpandMonsterBoxLayer>() != nullptr; }},
        {"fusionButton", [] { return shown<MonsterPowerUpBaseLayer>() != nullptr; }},
        {"disposeButton", [] { return shown<MonsterDisposalLayer>() != nullptr; }},
    };
    // Each button leaves the notice, so every round opens a new one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto* notice = dynamic_cast<DungeonBoxIsFullLayer*>(open(LayoutNames::DungeonBoxIsFullLayer));
        ASSERT_NE(notice, nullptr);
        const std::size_t noes = kivtest::soundsPlayed("se/se_no.mp3");
        engine::Node* button = testing::findByName(notice, c.button);
        ASSERT_NE(button, nullptr);
        testing::tap(centre(button));
        testing::step();
        // These buttons play the "no" sound although they lead onwards.
        EXPECT_EQ(kivtest::soundsPlayed("se/se_no.mp3"), noes + 1);
        EXPECT_FALSE(inputEnabled()) << "while the outro plays";
        // The notice stays the shown screen, with input off, until its outro ends; the next screen
        // then has to switch input on again.
        EXPECT_EQ(shown<DungeonBoxIsFullLayer>(), notice);
        ASSERT_TRUE(testing::runUntil(c.arrived, 1)) << testing::dumpTree();
        EXPECT_TRUE(inputEnabled());
    }
}

}  // namespace
