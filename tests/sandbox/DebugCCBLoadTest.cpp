/*
 * Opens the debug list of layouts as a developer would, taps its rows and checks what each one
 * lays over the list. openList waits for the version check, openRow taps a row and hands back the
 * list's open node, and close taps that node away again. One list serves a whole test, so a layout
 * has to be closed before the next row is tapped. The last test takes a layout file away to see a
 * row open nothing, then leaves through the title button.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Classes/BattleResult/DungeonEarnLayer.h"
#include "Classes/Dungeon/PartyRoomReadyLayer.h"
#include "Classes/Gacha/GachaRenzokuResultLayer.h"
#include "Classes/Home/SpecialLoginBonusCell.h"
#include "Classes/Login/OpeningTitleLayer.h"
#include "Classes/Maintenance/MaintenanceInfoLayer.h"
#include "Classes/SpecialLoginBonusLayer.h"
#include "debug/DebugCCBLoad.h"
#include "debug/DeveloperScreens.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Label.h"
#include "engine/ui/TableViewCell.h"
#include "tests/sandbox/SandboxScreenFixture.h"
#include "tests/support/CellLabels.h"
#include "tests/support/Held.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;

// Compared as a whole with the labels on screen, so order and count matter as well as the words.
// Entry 0 must stay the maintenance layout, because tests open it by index.
const std::vector<std::string> kRowLabels = {
    "MaintenanceCCB/MaintenanceInfoLayer", "DungeonCCB/PartyRoomReadyLayer", "DungeonResult/DungeonEarnLayer",
    "vc only", "coin", "coin, material", "coin, material, fp", "unit only", "1", "4", "7", "OthersCCB/EditVorlMenuLayer",
};

class DebugCCBLoadTest : public SandboxScreenFixture {
protected:
    // The list as `debug layouts` opens it, once the version check has answered.
    DebugCCBLoad* openList() {
        if (!developer::openScreen("layouts")) return nullptr;
        DebugCCBLoad* list = nullptr;
        // The cast is made afresh at each poll, so list stays null until the shown screen really
        // is the debug list.
        settle([&] {
            list = dynamic_cast<DebugCCBLoad*>(shownScreen());
            return list != nullptr && list->getActivityIndicator() == nullptr;
        });
        return list;
    }
    static engine::Node* row(DebugCCBLoad* list, const std::string& label) {
        // Names are matched in full, so "coin" does not pick the row "coin, material".
        for (engine::TableViewCell* cell : testing::findAll<engine::TableViewCell>(list)) {
            if (cell->getName() == label) return cell;
        }
        return nullptr;
    }
    // A tap on the row; the node laid over the list, or null.
    static engine::Node* openRow(DebugCCBLoad* list, const std::string& label) {
        engine::Node* cell = row(list, label);
        if (cell == nullptr || !testing::tap(cell)) return nullptr;
        // The open node is read only after half a second of frames, which gives the layout time to
        // appear.
        testing::runFor(0.5f);
        return list->getOpenNode();
    }
    static void close() {
        // The tap goes to a fixed point of the screen, so the same call closes layouts of
        // different classes. The step lets the closing take effect before getOpenNode is read.
        testing::tap(engine::Vec2(320, 100));
        testing::step();
    }
};

TEST_F(DebugCCBLoadTest, TheTwelveRowsAreListedByDisplayNameOrLayout) {
    DebugCCBLoad* list = openList();
    ASSERT_NE(list, nullptr) << testing::dumpTree();
    EXPECT_EQ(testsupport::cellLabels(list), kRowLabels);
}

TEST_F(DebugCCBLoadTest, EachRowOpensItsLayoutWithItsCannedDataAndATapOnlyClosesIt) {
    DebugCCBLoad* list = openList();
    ASSERT_NE(list, nullptr) << testing::dumpTree();

    // A cast of null is null, so this catches both a row that opens nothing and one that opens
    // another class.
    EXPECT_NE(dynamic_cast<MaintenanceInfoLayer*>(openRow(list, kRowLabels[0])), nullptr);
    close();
    ASSERT_EQ(list->getOpenNode(), nullptr);

    // The room without a room server fails its connection and stays, numbered.
    engine::Node* room = openRow(list, "DungeonCCB/PartyRoomReadyLayer");
    ASSERT_NE(dynamic_cast<PartyRoomReadyLayer*>(room), nullptr) << testing::dumpTree();
    testing::runFor(1);
    EXPECT_EQ(testing::findByMember(room, "bmNoLabel")->getTestText(), "111111");
    close();

    auto* earnings = dynamic_cast<DungeonEarnLayer*>(openRow(list, "DungeonResult/DungeonEarnLayer"));
    ASSERT_NE(earnings, nullptr) << testing::dumpTree();
    // This is a reference, so keep the reads below ahead of close().
    const std::vector<kiv::BonusReward>& rewards = earnings->getResult().bonusRewards;
    ASSERT_EQ(rewards.size(), 3u);
    // Type and amount are joined so that one comparison covers both: "coin" and 100 give
    // "coin100".
    EXPECT_EQ(rewards[0].type + std::to_string(rewards[0].coin), "coin100");
    EXPECT_EQ(rewards[1].type + std::to_string(rewards[1].kivId), "kiv17");
    EXPECT_EQ(rewards[2].type + std::to_string(rewards[2].kivId), "kiv160");
    close();

    // The number is the cells expected in the bonus layer, one for each kind named: "coin,
    // material, fp" gives 3.
    const std::vector<std::pair<std::string, std::size_t>> bonusRows = {
        {"vc only", 1}, {"coin", 1}, {"coin, material", 2}, {"coin, material, fp", 3}, {"unit only", 1}};
    for (const auto& [label, cells] : bonusRows) {
        SCOPED_TRACE(label);
        auto* bonus = dynamic_cast<SpecialLoginBonusLayer*>(openRow(list, label));
        ASSERT_NE(bonus, nullptr) << testing::dumpTree();
        EXPECT_EQ(testing::findAll<SpecialLoginBonusCell>(bonus).size(), cells);
        close();
    }

    // The grid holds three icons more than the label says: "1" shows 4, "4" shows 7 and "7" shows
    // 10.
    for (const auto& [label, icons] : std::vector<std::pair<std::string, std::size_t>>{{"1", 4}, {"4", 7}, {"7", 10}}) {
        SCOPED_TRACE(label);
        auto* grid = dynamic_cast<GachaRenzokuResultLayer*>(openRow(list, label));
        ASSERT_NE(grid, nullptr) << testing::dumpTree();
        EXPECT_EQ(grid->getIcons().size(), icons);
        // A tap on the grid's own close button only closes the layout laid over the list.
        const testsupport::Held<GachaRenzokuResultLayer> watched(grid);
        testing::tap(testing::findByMember(grid, "closeButton"));
        testing::step();
        EXPECT_EQ(list->getOpenNode(), nullptr);
        // The grid has already left the list here, and watched is what holds it for this read.
        EXPECT_EQ(grid->getParent(), nullptr);
        EXPECT_NE(dynamic_cast<DebugCCBLoad*>(shownScreen()), nullptr);
    }

    EXPECT_NE(openRow(list, "coin"), nullptr) << "the next tap opens a row again";
}

TEST_F(DebugCCBLoadTest, ALayoutThatCannotBeReadOpensNothingAndBackToTopGoesToTheTitle) {
    DebugCCBLoad* list = openList();
    ASSERT_NE(list, nullptr) << testing::dumpTree();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string layout = files->fullPathForFilename("ccb/MaintenanceCCB/MaintenanceInfoLayer.layout");
    ASSERT_FALSE(layout.empty());
    // remove returns 0 on success, so the test stops here if the file is still in place.
    ASSERT_EQ(std::remove(layout.c_str()), 0);
    EXPECT_EQ(openRow(list, kRowLabels[0]), nullptr);

    ASSERT_TRUE(testing::tap(testing::findByName(list, "Back to Top")));
    EXPECT_TRUE(settle([] { return shows<OpeningTitleLayer>(); })) << testing::dumpTree();
}

}  // namespace
