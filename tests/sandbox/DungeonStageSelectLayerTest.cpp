/*
 * Opens stage lists through showForArea and checks the rows, the mode icon, the guide arrow and
 * the screen that taps or the back key lead to. The set-up signs in and reads the normal area list
 * before any screen is shown, because the lists are built from the worlds held by the client;
 * tests that need hard or special stages read those too before opening. The saved hard mode, the
 * player and the world data are reached through shared objects, so tests write what they depend
 * on. Sounds and logs are judged by a count taken before the tap or after clearing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Dungeon/DungeonAreaSelectLayer.h"
#include "Classes/API/Dungeons.h"
#include "Classes/DataManager.h"
#include "Classes/Dungeon/DungeonEntryLayer.h"
#include "Classes/Dungeon/DungeonSpecialAreaSelectLayer.h"
#include "Classes/Dungeon/DungeonStageCell.h"
#include "Classes/Dungeon/DungeonStageSelectLayer.h"
#include "Classes/Dungeon/DungeonTableView.h"
#include "Classes/DungeonWorld.h"
#include "Classes/DungeonWorldCollection.h"
#include "Classes/GuideArrowNode.h"
#include "Classes/LayoutNames.h"
#include "Classes/Player.h"
#include "Classes/SaveDataManager.h"
#include "Classes/TitleHeader.h"
#include "engine/json/Json.h"
#include "engine/testing/Captures.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/UnitScreensFixture.h"
#include "tests/support/MemberText.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;

// The stage lists of the sandbox's areas as the returning player sees them, read from the
// sandbox over HTTPS, on the manual clock and with real taps.
class DungeonStageSelectLayerTest : public UnitScreensFixture {
protected:
    static constexpr int kFirstArea = 1;   // stages 1 to 3, each costing 3
    static constexpr int kSecondArea = 2;  // stages 4 to 6, each costing 4
    static constexpr int kSpecialArea = 900;
    static constexpr int kWorld = 1;

    void SetUp() override {
        signInAsReturningPlayer();
        // The saved mode picks the list when a world's area opens, so it is set to normal
        // explicitly. A test below turns it on for the same world through the same singleton.
        kiv::SaveDataManager::getInstance()->setWorldHardMode(false, kWorld);
        readAreas(HomeApi::Dungeons::Normal);
    }

    // ASSERT_EQ in a helper returns from the helper alone, so a failed exchange is recorded here
    // while the calling test runs on.
    void readAreas(HomeApi::Dungeons::PlayMode mode) {
        auto* areas = make<HomeApi::Dungeons>();
        ASSERT_EQ(exchange([&] { mode == HomeApi::Dungeons::Hard ? areas->requestHardArea(kWorld) : areas->requestNormalArea(kWorld); }),
                  completedOne);
    }
    void readSpecialAreas() {
        auto* areas = make<HomeApi::Dungeons>();
        ASSERT_EQ(exchange([&] { areas->requestSpecialArea(); }), completedOne);
    }

    // The list of the area as its openers show it, entered.
    DungeonStageSelectLayer* showArea(int areaId, int worldId = -1) {
        // The first step lets the requested screen come up and the second lets it finish entering,
        // which is when the hard icon is set. The result is null when another screen is up, so
        // callers assert on it before use. With the default worldId of -1 the screen has to find
        // the world from the area.
        DungeonStageSelectLayer::showForArea(areaId, worldId);
        testing::step();
        testing::step();
        return shown<DungeonStageSelectLayer>();
    }

    // Null when the table has no cell at that index or the cell is of another type, since the cast
    // passes null through. Callers check before reading labels.
    static DungeonStageCell* row(DungeonStageSelectLayer* screen, ssize_t index) {
        return dynamic_cast<DungeonStageCell*>(screen->getTableView()->cellAtIndex(index));
    }
    static std::string text(engine::Node* root, const std::string& member) { return testsupport::memberText(root, member); }
    // The names of the rows, top to bottom.
    static std::vector<std::string> rowNames(DungeonStageSelectLayer* screen) {
        // Rows are ordered by where they are drawn, not by index, so a table laid out upside down
        // would be noticed. The height is negated because y grows upwards and the sort is
        // ascending: rows at y 700 and 600 become -700 and -600, and the upper one comes first.
        // Indexes without a cell are skipped and add no name.
        std::vector<std::string> names;
        std::vector<std::pair<float, std::string>> placed;
        for (ssize_t i = 0; i < screen->numberOfCellsInTableView(screen->getTableView()); ++i) {
            DungeonStageCell* cell = row(screen, i);
            if (cell == nullptr) continue;
            placed.emplace_back(-centre(cell).y, text(cell, "nameLabel"));
        }
        std::sort(placed.begin(), placed.end());
        for (const auto& entry : placed) names.push_back(entry.second);
        return names;
    }
    static bool hardIconShown(DungeonStageSelectLayer* screen) { return testing::findByMember(screen, "hardIcon")->isVisible(); }
    // An arrow that has not been created counts as not shown, so this can be asked at any time
    // after the screen opens.
    static bool guideShown(DungeonStageSelectLayer* screen) {
        return screen->getGuideArrow() != nullptr && screen->getGuideArrow()->isVisible();
    }

    static Player* player() { return DataManager::sharedDataManager()->getPlayer(); }
};

TEST_F(DungeonStageSelectLayerTest, TheListFollowsTheModeSavedForTheAreasWorldAndASpecialAreaListsItsNormalStages) {
    DungeonStageSelectLayer* screen = showArea(kFirstArea, kWorld);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(rowNames(screen), (std::vector<std::string>{"Stage 1", "Stage 2", "Stage 3"}));
    EXPECT_EQ(text(testing::findByMember(screen, "titleHeader"), "titleLabel"), "Green Hollow 1");
    EXPECT_FALSE(hardIconShown(screen));
    DungeonStageCell* first = row(screen, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(text(first, "battleNumLabel"), "2");
    EXPECT_EQ(text(first, "staminaLabel"), "3");
    EXPECT_EQ(text(first, "difficultyLabel"), "1");
    // count gives 0 or 1 here, so the new marker is expected exactly when the server's record does
    // not list stage 1 as cleared.
    EXPECT_EQ(testing::findByMember(first, "newCCBNode")->isVisible(), !returning().clearedStageIds.count(1));

    // Opened without a world id, as from the stage entry: the world is found from the area and
    // its saved hard mode chooses the list; the hard icon shows once the screen has entered.
    kiv::SaveDataManager::getInstance()->setWorldHardMode(true, kWorld);
    // The set-up fetched normal stages only, so the hard ones are read before the list that shows
    // them is opened.
    readAreas(HomeApi::Dungeons::Hard);
    screen = showArea(kFirstArea);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getWorldId(), kWorld);
    EXPECT_EQ(rowNames(screen), (std::vector<std::string>{"Stage 1 (hard)", "Stage 2 (hard)", "Stage 3 (hard)"}));
    EXPECT_TRUE(hardIconShown(screen));

    // A special area lists its normal stages whatever the mode of any world.
    readSpecialAreas();
    // The hard mode of kWorld is still on from the step above. That is what gives the normal stage
    // and the hidden icon below their meaning.
    screen = showArea(kSpecialArea);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(rowNames(screen), (std::vector<std::string>{"Vault Gate"}));
    EXPECT_FALSE(hardIconShown(screen));
}

TEST_F(DungeonStageSelectLayerTest, AStageCostingTheMaximumStaminaOpensItsEntryAndOneAboveIsGreyedAndIgnoresTaps) {
    // A maximum of 3 puts the two areas on either side of the limit: stages costing 4 are greyed,
    // while those costing exactly 3 stay enabled. The comparison is with the maximum, not with the
    // stamina left.
    player()->setStaminaMax(3);
    DungeonStageSelectLayer* screen = showArea(kSecondArea, kWorld);
    ASSERT_NE(screen, nullptr);
    DungeonStageCell* costly = row(screen, 0);
    ASSERT_NE(costly, nullptr);
    EXPECT_FALSE(costly->isEnabled());
    EXPECT_EQ(dynamic_cast<engine::Label*>(testing::findByMember(costly, "nameLabel"))->getColor(), engine::Color3B(180, 180, 180));
    testing::logs().clear();
    const std::size_t yesBefore = kivtest::soundsPlayed("se/se_yes.mp3");
    // A greyed row still takes the tap: it plays the sound and logs a line, but starts no
    // transition. Half a second is run so that an outro, had one begun, would have time to change
    // the screen.
    testing::tap(centre(costly));
    testing::runFor(0.5f);
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yesBefore + 1);
    EXPECT_EQ(testing::logs().count("stamin is tarinai!"), 1u);
    EXPECT_EQ(shown<DungeonStageSelectLayer>(), screen);
    EXPECT_TRUE(inputEnabled());

    screen = showArea(kFirstArea, kWorld);
    ASSERT_NE(screen, nullptr);
    DungeonStageCell* second = row(screen, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isEnabled());
    EXPECT_EQ(dynamic_cast<engine::Label*>(testing::findByMember(second, "nameLabel"))->getColor(), engine::Color3B::WHITE);
    // Index 1 of the first area is stage 2, which is the id the entry screen must carry. One step
    // later the list is still up, so the entry is waited for instead of being expected at once.
    testing::tap(centre(second));
    testing::step();
    EXPECT_EQ(shown<DungeonStageSelectLayer>(), screen) << "the outro plays first";
    ASSERT_TRUE(waitFor<DungeonEntryLayer>()) << testing::dumpTree();
    EXPECT_EQ(shown<DungeonEntryLayer>()->getStage().id, 2);
    EXPECT_EQ(shown<DungeonEntryLayer>()->getStage().areaId, kFirstArea);
}

TEST_F(DungeonStageSelectLayerTest, AnAreaTheMapDoesNotHoldLeadsToTheAreaListAtOnce) {
    testing::logs().clear();
    // No world read in the set-up has this id. The area list is expected after a single step, with
    // no stage list and no outro in between.
    DungeonStageSelectLayer::showForArea(4242);
    testing::step();
    EXPECT_NE(shown<DungeonAreaSelectLayer>(), nullptr) << testing::dumpTree();
    EXPECT_EQ(testing::logs().count("area 4242 not found."), 1u);
}

TEST_F(DungeonStageSelectLayerTest, TheFirstBattleGuideShowsOverAreaOneOnlyOnceTheIntroHasPlayed) {
    // Each case after the first changes one condition of the guided one, first the cleared stage
    // and then the area, so a failure points to the condition that was ignored.
    struct Case {
        const char* what;
        int areaId;
        bool stageOneCleared;
        bool guided;
    };
    for (const Case& c : {Case{"area 1, stage 1 not cleared", kFirstArea, false, true},
                          Case{"area 1, stage 1 cleared", kFirstArea, true, false},
                          Case{"area 2, stage 1 not cleared", kSecondArea, false, false}}) {
        SCOPED_TRACE(c.what);
        // The same player serves all the cases, so the cleared stages are replaced on every pass,
        // before the screen opens and reads them.
        player()->clearedStageIds = c.stageOneCleared ? std::vector<int>{1} : std::vector<int>{};
        DungeonStageSelectLayer* screen = showArea(c.areaId, kWorld);
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(guideShown(screen)) << "not before the intro has played";
        testing::runFor(0.3f);
        EXPECT_EQ(guideShown(screen), c.guided);
        // Without a guide the arrow may be null, so the position checks, which dereference it, are
        // left to the guided case.
        if (!c.guided) continue;
        // The arrow is placed from the centre of the top row: half a cell below the table's upper
        // edge, then moved by the offsets. With an upper edge at 800 and cells 100 high, the row's
        // centre is at 750 before kGuideOffsetY is added.
        const engine::Rect table = screen->getTableView()->getBoundingBox();
        EXPECT_FLOAT_EQ(screen->getGuideArrow()->getPositionX(), table.getMidX() + DungeonStageSelectLayer::kGuideOffsetX);
        EXPECT_FLOAT_EQ(screen->getGuideArrow()->getPositionY(),
                        table.getMaxY() - DungeonStageSelectLayer::kCellHeight / 2 + DungeonStageSelectLayer::kGuideOffsetY);
    }
}

TEST_F(DungeonStageSelectLayerTest, BackLeadsToTheListTheAreaCameFrom) {
    struct Case {
        const char* what;
        int areaId;
        // Polled frame by frame until true. The world's area also waits for input to be on again,
        // so that case covers the end of the transition and not just the appearance of the list.
        std::function<bool()> arrived;
    };
    const std::vector<Case> cases = {
        {"a world's area", kFirstArea, [] { return shown<DungeonAreaSelectLayer>() != nullptr && inputEnabled(); }},
        {"a special area", kSpecialArea, [] { return shown<DungeonSpecialAreaSelectLayer>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.areaId == kSpecialArea) readSpecialAreas();
        // No world id is passed, so the way back has to follow from the area itself.
        DungeonStageSelectLayer* screen = showArea(c.areaId);
        ASSERT_NE(screen, nullptr);
        const std::size_t noBefore = kivtest::soundsPlayed("se/se_no.mp3");
        testing::back();
        testing::step();
        EXPECT_GT(kivtest::soundsPlayed("se/se_no.mp3"), noBefore);
        EXPECT_EQ(shown<DungeonStageSelectLayer>(), screen) << "the outro plays first";
        ASSERT_TRUE(pumpFrames(c.arrived)) << testing::dumpTree();
    }
}

TEST_F(DungeonStageSelectLayerTest, AnAreaWhoseStagesAreNoListShowsNoRowsAndTheScreenStaysUsable) {
    // The stages value is an object where a list is expected. The area keeps id 1, so it is still
    // found and the screen opens with no rows, instead of falling through to the area list as an
    // unknown id does.
    Dungeon::World::update(engine::json::parseDictionary(
        R"({"normal": [{"id": 1, "name": "w", "description": "d", "areas": [{"id": 1, "name": "Broken", "stages": {"id": 1}}]}]})"));
    DungeonStageSelectLayer* screen = showArea(kFirstArea);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->numberOfCellsInTableView(screen->getTableView()), 0);
    // With no rows there is nothing under this tap to select. The wait shows that it neither
    // closes the screen nor opens another, and the back key afterwards shows that input still
    // works.
    testing::tap(centre(screen->getTableView()));
    testing::runFor(0.3f);
    EXPECT_EQ(shown<DungeonStageSelectLayer>(), screen);
    testing::back();
    ASSERT_TRUE(pumpFrames([] { return shown<DungeonAreaSelectLayer>() != nullptr; })) << testing::dumpTree();
}

}  // namespace
