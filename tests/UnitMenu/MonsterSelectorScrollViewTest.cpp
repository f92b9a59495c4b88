/*
 * Tests the unit grid inside a small host screen: a layout written to the resource folder brings
 * the grid and its mini info, and a recorder keeps what the grid reports. A test fills the grid in
 * some mode, taps cells by box position, and compares the recorded calls, the state of the cells
 * and the grid's own lists. Other tests put further grids in the scene and follow pooled cells as
 * they pass from one grid to the next. Order matters in the setup: box and decks first, then the
 * mode, then setKivs, because the fill takes the roles from the current deck.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "Classes/KivScene.h"
#include "Classes/UnitMenu/MonsterInfoLayer.h"
#include "Classes/UnitMenu/MonsterMiniInfoLayer.h"
#include "Classes/UnitMenu/MonsterSelectorCell.h"
#include "Classes/UnitMenu/MonsterSelectorDelegate.h"
#include "Classes/UnitMenu/MonsterSelectorRemoveButtonCell.h"
#include "Classes/UnitMenu/MonsterSelectorScrollView.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "tests/PlayedSounds.h"
#include "tests/UnitMenu/UnitMenuFixture.h"

namespace {

namespace testing = engine::testing;
using Grid = MonsterSelectorScrollView;

// The member names are what the fixture's constructor looks up, so the two have to agree. The view
// spans 136 to 936 in height, and the mini info starts hidden.
constexpr const char* kGridHost = R"({ "format": 1,
  "root": { "class": "Layer", "properties": { "size": ["100%", "100%"] }, "children": [
    { "class": "MonsterSelectorScrollView", "member": { "name": "scrollView", "target": "root" },
      "properties": { "position": [0, 136], "size": [640, 800], "direction": "vertical" } },
    { "include": "MonsterCCB/MonsterMiniInfoLayer", "member": { "name": "miniInfoLayer", "target": "root" },
      "properties": { "visible": false } } ] } })";

// What the grid told its host.
struct GridHost : MonsterSelectorDelegate {
    // Reports the final choice, while onCellTouched reports the tap itself. The remove cell causes
    // both, with null and -1 in place of a unit.
    void onSelected(kiv::Kiv* unit, int boxIndex) override { selected.emplace_back(unit, boxIndex); }
    void onChangeSelected() override { ++picksChanged; }
    void onChangeSelected(kiv::Kiv* unit, int role, bool isSelected) override {
        roles.emplace_back(unit, role, isSelected);
    }
    void onCellTouched(kiv::Kiv* unit, int boxIndex) override { touched.emplace_back(unit, boxIndex); }

    std::vector<std::pair<kiv::Kiv*, int>> selected;
    std::vector<std::pair<kiv::Kiv*, int>> touched;
    std::vector<std::tuple<kiv::Kiv*, int, bool>> roles;
    int picksChanged = 0;
};

class MonsterSelectorScrollViewTest : public unittest::UnitMenuFixture {
protected:
    // The ASSERT macros cannot be used in a constructor, so failures are recorded with EXPECT and
    // a missing host returns early.
    MonsterSelectorScrollViewTest() {
        // The file has to exist before the node is created from it; the name used there leaves out
        // the ccb folder and the extension.
        kivtest::writeFile(harness.resourcePath(), "ccb/Test/GridHost.layout", kGridHost);
        engine::Node* host = kiv::createNodeFromCCB("Test/GridHost");
        EXPECT_NE(host, nullptr);
        if (host == nullptr) return;
        scene->addChild(host);
        grid = dynamic_cast<Grid*>(testing::findByMember(host, "scrollView"));
        popup = dynamic_cast<MonsterMiniInfoLayer*>(testing::findByMember(host, "miniInfoLayer"));
        EXPECT_NE(grid, nullptr);
        EXPECT_NE(popup, nullptr);
        // The largest int as z order puts the mini info in front of the grid, which has the same
        // parent.
        popup->setLocalZOrder(2147483647);
        grid->setDelegate(&host_);
        testing::step();
    }

    // A grid of the mode over the box, in box order.
    void fill(Grid::SelectorMode mode, const std::vector<int>& kinds, int order = 0) {
        // The decks are emptied so that no unit starts selected or with a role; tests about decks
        // do these steps by hand. The mode is set before setKivs, since the fill depends on it for
        // the remove cell and the roles.
        setBoxOfKinds(kinds);
        clearDecks();
        grid->setMode(mode);
        // 62 points lie above the first row and 60 below the last.
        grid->setInternalMargin(62, 60);
        grid->setMiniInfoLayer(popup);
        grid->setKivs(box(), order);
        testing::step();
    }
    MonsterSelectorCell* cell(int boxIndex) const { return grid->cellAt(boxIndex); }
    // A second, empty grid in the scene.
    Grid* browseGrid() {
        // No margins are set here, so the tests on these grids compare cells, parents and tags and
        // not positions.
        Grid* other = Grid::create();
        other->setViewSize(engine::Size(640, 800));
        other->setDirection(engine::ScrollView::Direction::VERTICAL);
        other->setMode(Grid::kBrowse);
        scene->addChild(other);
        return other;
    }
    static engine::Vec2 centre(engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }
    // Does not scroll, so the cell must already lie in the view.
    void tapCell(int boxIndex) {
        testing::tap(centre(cell(boxIndex)));
        testing::step();
    }
    std::vector<int> pickNumbers(int count) const {
        std::vector<int> numbers;
        // An unpicked cell gives kNoIndex, which is the -999 in the expected lists.
        for (int i = 0; i < count; ++i) numbers.push_back(cell(i)->getSelectIndex());
        return numbers;
    }
    // One touch event, delivered in a frame of dt.
    static void touch(engine::EventDispatcher::TouchPhase phase, const engine::Vec2& worldPoint, float dt) {
        // Touches are queued in UI coordinates, and the step that follows delivers this one, so a
        // caller sets the time between two events through dt.
        director()->getEventDispatcher()->queueTouch(phase, 0, director()->convertToUI(worldPoint));
        testing::step(dt);
    }
    // Asks for exactly one detail layer, so that one opened twice does not pass for a proper one.
    static bool detailShown() { return testing::findAll<MonsterInfoLayer>().size() == 1; }

    Grid* grid = nullptr;
    MonsterMiniInfoLayer* popup = nullptr;
    GridHost host_;
};

TEST_F(MonsterSelectorScrollViewTest, HoldTimeAndMovementMakeATapADetailOrNothing) {
    struct Case {
        const char* what;
        float hold;      // seconds between press and release
        int moves;       // moves of `step` points each, spread over the hold
        float step;
        bool tap;
        bool detail;
    };
    // Movement counts in two ways. One move of 6 points ends the wait for a long press, while four
    // moves of 5 still open the detail. The distance in all decides about the tap: 7 x 5 = 35
    // points is still a tap, 8 x 5 = 40 is not. A still press let go at 0.19 s falls between the
    // two times and does nothing.
    const std::vector<Case> cases = {
        {"a quick tap", 0.1f, 0, 0, true, false},
        {"a quick tap with a little wobble", 0.1f, 3, 4, true, false},
        {"a press held past the tap limit but short of a long press", 0.19f, 0, 0, false, false},
        {"a long press", 0.3f, 0, 0, false, true},
        {"a long press in moves of five points", 0.3f, 4, 5, false, true},
        {"a press that moves six points at once", 0.3f, 1, 6, false, false},
        {"a quick drag of forty points in small moves", 0.1f, 8, 5, false, false},
        {"a quick drag of thirty-five points", 0.1f, 7, 5, true, false},
    };
    fill(Grid::kBrowse, std::vector<int>(20, 1));
    // Frames of 5 ms, finer than the 15 ms between the tap limit and the long press.
    constexpr float kDt = 0.005f;
    for (const Case& c : cases) {
        host_.touched.clear();
        // A drag scrolls the content, so each case goes back to the top before the cell's place is
        // read. Cell 7 is in the second row, third column.
        grid->setContentOffset(engine::Vec2(0, 800 - grid->getContentSize().height));
        const engine::Vec2 start = centre(cell(7));
        touch(engine::EventDispatcher::TouchPhase::BEGAN, start, kDt);
        // 0.19 s gives 38 frames of 5 ms: 37 in the loop and one that delivers the release. lround
        // keeps a quotient just under 38 from being cut to 37.
        const int frames = static_cast<int>(std::lround(c.hold / kDt));
        engine::Vec2 at = start;
        for (int frame = 1; frame < frames; ++frame) {
            if (frame <= c.moves) {
                at = start + engine::Vec2(0, c.step * static_cast<float>(frame));
                touch(engine::EventDispatcher::TouchPhase::MOVED, at, kDt);
            } else {
                testing::step(kDt);
            }
        }
        touch(engine::EventDispatcher::TouchPhase::ENDED, at, kDt);
        testing::step();
        // A long press opens the detail without reporting a touch, so both results are checked in
        // each case.
        EXPECT_EQ(host_.touched.size(), c.tap ? 1u : 0u) << c.what;
        if (c.tap && !host_.touched.empty()) {
            EXPECT_EQ(host_.touched[0].second, 7) << c.what;
        }
        EXPECT_EQ(detailShown(), c.detail) << c.what;
        // The detail is closed before the next case, which would otherwise find it still shown and
        // over the grid.
        if (detailShown()) {
            testing::runFor(0.4f);
            testing::back();
            testing::runFor(0.1f);
            ASSERT_FALSE(detailShown()) << c.what;
        }
    }
}

TEST_F(MonsterSelectorScrollViewTest, MultiplePicksAreCappedAndRenumberedWhenOneIsTakenBack) {
    fill(Grid::kMultiple, {1, 2, 3, 4, 5, 6, 7, 8});
    for (int i = 0; i < 5; ++i) tapCell(i);
    EXPECT_EQ(grid->getSelectedKivIndexes(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(pickNumbers(6), (std::vector<int>{1, 2, 3, 4, 5, -999}));

    const std::size_t yes = kivtest::soundsPlayed("se/se_yes.mp3");
    tapCell(5);  // a sixth: the yes sound, and nothing more
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yes + 1);
    EXPECT_EQ(grid->getSelectedKivIndexes().size(), 5u);
    EXPECT_FALSE(cell(5)->isSelected());
    EXPECT_EQ(host_.picksChanged, 5);

    // Unit 4 held pick 5, the last, so no other number changes. Taking back unit 1 then moves
    // units 2 and 3 from picks 3 and 4 to picks 2 and 3.
    tapCell(4);
    tapCell(1);  // takes back pick 2 of 4
    EXPECT_EQ(pickNumbers(5), (std::vector<int>{1, -999, 2, 3, -999}));
    EXPECT_EQ(grid->getSelectedKivIndexes(), (std::vector<int>{0, 2, 3}));
    EXPECT_FALSE(cell(1)->isSelected());
    EXPECT_FALSE(cell(1)->isHighlighted());
    EXPECT_EQ(grid->getSelectedKivs(), (std::vector<kiv::Kiv*>{box()[0], box()[2], box()[3]}));

    // A disabled unit cannot be picked; restored picks come back without a report.
    grid->updateDisables({6});
    tapCell(6);
    EXPECT_FALSE(cell(6)->isSelected());
    grid->clearSelected();
    EXPECT_TRUE(grid->getSelectedKivIndexes().empty());
    EXPECT_EQ(pickNumbers(5), std::vector<int>(5, -999));
    // Counted after clearSelected, so the comparison below covers the restored picks alone.
    const int reports = host_.picksChanged;
    grid->setSelectKiv(4);
    grid->setSelectKiv(6);  // disabled
    grid->setSelectKiv(2);
    // Picks keep the order in which they were set, not box order, and the disabled unit uses up no
    // number, so unit 2 becomes pick 2.
    EXPECT_EQ(grid->getSelectedKivIndexes(), (std::vector<int>{4, 2}));
    EXPECT_EQ(cell(2)->getSelectIndex(), 2);
    EXPECT_EQ(host_.picksChanged, reports);
}

TEST_F(MonsterSelectorScrollViewTest, TheCurrentDeckStartsWithItsRolesAndAFreedRoleGoesToTheNextUnit) {
    setBoxOfKinds({1, 2, 3, 4, 5, 6, 7, 8});
    clearDecks();
    // fill() would empty the decks, so its steps stand here one by one. A unit's slot in the deck
    // becomes its role: unit 5 gets role 0 and unit 7 gets role 3.
    setDeck(0, {5, 3, 1, 7, 0, 2});
    grid->setMode(Grid::kRole);
    grid->setKivs(box(), 0);
    EXPECT_EQ(grid->getRoledKivIndexes(), (std::vector<int>{5, 3, 1, 7, 0, 2}));
    EXPECT_EQ(grid->getRoledKivNum(), 6);
    EXPECT_EQ(cell(7)->getRoleIndex(), 3);
    EXPECT_TRUE(cell(7)->isSelected());

    tapCell(1);  // role 2 given back
    ASSERT_EQ(host_.roles.size(), 1u);
    EXPECT_EQ(host_.roles[0], std::make_tuple(box()[1], 2, false));
    // The freed role leaves a gap and the others keep theirs, unlike picks, which close up. The
    // next unit tapped, 4, takes role 2 and fills the gap.
    EXPECT_EQ(grid->getRoledKivIndexes(), (std::vector<int>{5, 3, -999, 7, 0, 2}));
    tapCell(4);
    EXPECT_EQ(host_.roles[1], std::make_tuple(box()[4], 2, true));
    EXPECT_EQ(cell(4)->getRoleIndex(), 2);
    EXPECT_EQ(grid->getRoledKivIndexes()[2], 4);
    // All six given: a seventh unit takes nothing.
    tapCell(6);
    EXPECT_EQ(host_.roles.size(), 2u);
    EXPECT_EQ(cell(6)->getRoleIndex(), -999);

    grid->clearRoledKivIndexes();
    // Clearing empties the six places but keeps them in the list, so its size stays six even when
    // no role is given.
    EXPECT_EQ(grid->getRoledKivIndexes(), std::vector<int>(6, -999));
    EXPECT_EQ(grid->getRoledKivNum(), 0);
    EXPECT_FALSE(cell(5)->isSelected());
}

TEST_F(MonsterSelectorScrollViewTest, TheRemoveCellStandsFirstInEveryOrderAndReportsNoUnit) {
    for (int order = 0; order < 9; ++order) {
        fill(Grid::kRemoveButton, {3, 1, 7, 2}, order);
        ASSERT_EQ(grid->getCells().size(), 5u);
        EXPECT_NE(dynamic_cast<MonsterSelectorRemoveButtonCell*>(grid->getCells()[0]), nullptr) << order;
        EXPECT_FLOAT_EQ(grid->getCells()[0]->getPositionX(), 20) << order;  // the top left place
    }
    const std::size_t no = kivtest::soundsPlayed("se/se_no.mp3");
    // The remove cell reports its choice at once, without the mini info that a unit cell opens
    // first.
    testing::tap(centre(grid->getCells()[0]));
    testing::step();
    EXPECT_EQ(host_.touched.back(), std::make_pair(static_cast<kiv::Kiv*>(nullptr), -1));
    ASSERT_EQ(host_.selected.size(), 1u);
    EXPECT_EQ(host_.selected[0], std::make_pair(static_cast<kiv::Kiv*>(nullptr), -1));
    EXPECT_EQ(kivtest::soundsPlayed("se/se_no.mp3"), no + 1);
    // A unit cell of this mode opens the mini info as in the single mode.
    tapCell(2);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->getKivIndex(), 2);
}

// A script taps a grid's cells by name and place: the I-th "unitCell" in reading order (top to
// bottom, then left to right) is the I-th unit of the order shown, after the "unitRemoveCell";
// a second order moves the names with the cells.
TEST_F(MonsterSelectorScrollViewTest, AScriptFindsTheCellsByTheirNamesInReadingOrder) {
    fill(Grid::kRemoveButton, {3, 1, 7, 2, 5, 6, 4});
    const auto named = [](const std::string& name) {
        std::vector<engine::Node*> found;
        // A name may come from the layout or be set on the node itself, so either one counts.
        for (engine::Node* node : testing::allNodes()) {
            if (node->getLayoutName() == name || node->getName() == name) found.push_back(node);
        }
        // The cells of a row share their lower edge; their faces may differ in height.
        return testing::inReadingOrder(found);
    };
    const std::vector<engine::Node*> removes = named(MonsterSelectorRemoveButtonCell::kName);
    ASSERT_EQ(removes.size(), 1u);
    EXPECT_EQ(removes[0], grid->getCells()[0]);
    for (int order : {0, 3}) {
        // setOrder sorts the shown units again without a new setKivs, and the names have to follow
        // the cells to their new places.
        grid->setOrder(order);
        const std::vector<engine::Node*> cells = named("unitCell");
        ASSERT_EQ(cells.size(), 7u);
        // getCells() has the remove cell at 0, so the first unit is at 1.
        for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(cells[i], grid->getCells()[i + 1]) << order << " " << i;
    }
}

TEST_F(MonsterSelectorScrollViewTest, CellsFillFiveColumnsFromTheTopAndTheContentFitsTheRows) {
    struct Case {
        int units;
        float cellWidth;
        float cellHeight;
    };
    // A view of 640 x 800: cells 119 wide, 5 more with room to spare.
    for (const Case& c : std::vector<Case>{{12, 124, 124}, {30, 124, 119}, {40, 119, 119}, {0, 124, 124}}) {
        fill(Grid::kBrowse, std::vector<int>(static_cast<std::size_t>(c.units), 4));
        // Adding 4 rounds up to whole rows: 12 units make 16 / 5 = 3 rows, and 0 units make none.
        const int rows = (c.units + 4) / 5;
        // 12 units need 62 + 60 + 3 x 124 = 494 points, less than the view, so the offset is 306
        // and the grid does not bounce. 30 units need 122 + 6 x 119 = 836, so the offset is -36
        // and it bounces.
        const float height = 62 + 60 + static_cast<float>(rows) * c.cellHeight;
        EXPECT_EQ(grid->getCellSize(), engine::Size(c.cellWidth, c.cellHeight)) << c.units;
        EXPECT_FLOAT_EQ(grid->getContentSize().height, height) << c.units;
        EXPECT_FLOAT_EQ(grid->getContentOffset().y, 800 - height) << c.units;
        EXPECT_EQ(grid->isBounceable(), height > 800) << c.units;
        if (c.units == 0) continue;
        EXPECT_EQ(cell(0)->getPosition(), engine::Vec2(20, height - c.cellHeight - 62)) << c.units;
        // Unit 7 is in column 2 and row 1, counted from 0. With 12 units that gives x = 2 x 124 +
        // 20 = 268 and y = 494 - 248 - 62 = 184.
        EXPECT_EQ(cell(7)->getPosition(), engine::Vec2(2 * c.cellWidth + 20, height - 2 * c.cellHeight - 62)) << c.units;
        EXPECT_EQ(cell(0)->getAnchorPoint(), engine::Vec2(0, 0));
    }
    // An empty grid is its two margins.
    fill(Grid::kBrowse, {});
    EXPECT_FLOAT_EQ(grid->getContentSize().height, 122);
    EXPECT_TRUE(grid->getCells().empty());
}

TEST_F(MonsterSelectorScrollViewTest, MarksAndHintsFollowTheModeTheSetsAndTheBase) {
    // Box: 0 Ember lv 10 (the base), 1 Ember II, 2 Ripple, 3 Sprout, 4 Spark (fire skill-up),
    // 5 Halo, 6 Stone, 7 Ember. Current deck 0: 1, 2; deck 3: 5.
    const std::vector<unittest::UnitRecord> units = {{1, 2000, 2, 100}, {2}, {3}, {4}, {8}, {5}, {6}, {1, 0, 1, 50}};
    struct Case {
        const char* what;
        Grid::SelectorMode mode;
        std::function<void(Grid&)> mark;
        // A list left empty is not checked at all; it does not say that no unit has the mark.
        std::vector<int> enabled, inDeck, costOver, selected, skillUp, actionExp;
    };
    // In the first cost case units 1 and 2 are spared as members of the current deck, but unit 5,
    // which is in deck 3, is marked and disabled along with unit 3. In role mode unit 1 is spared
    // by its role. For the skill-up, unit 4 gives 50 and unit 7 gives 10, while the base itself
    // and the deck members give 0.
    const std::vector<Case> cases = {
        {"box: every deck member marked, none disabled", Grid::kBrowse, [](Grid& g) { g.updateIsInDecks(false); },
         {1, 1, 1, 1, 1, 1, 1, 1}, {0, 1, 1, 0, 0, 1, 0, 0}, {}, {0, 1, 1, 0, 0, 0, 0, 0}, {}, {}},
        {"picker: deck members disabled", Grid::kSingle, [](Grid& g) { g.updateIsInDecks(true); },
         {1, 0, 0, 1, 1, 0, 1, 1}, {0, 1, 1, 0, 0, 1, 0, 0}, {}, {0, 1, 1, 0, 0, 0, 0, 0}, {}, {}},
        {"replace: the current deck marked only", Grid::kSingle, [](Grid& g) { g.updateIsInDecksByCurrentDeck(false); },
         {1, 1, 1, 1, 1, 1, 1, 1}, {0, 1, 1, 0, 0, 0, 0, 0}, {}, {}, {}, {}},
        {"multiple: the listed disabled", Grid::kMultiple, [](Grid& g) { g.updateDisables({3, 4}); },
         {1, 1, 1, 0, 0, 1, 1, 1}, {}, {}, {}, {}, {}},
        {"role: only the roled stay enabled", Grid::kRole, [](Grid& g) { g.updateDisables({0, 1, 2, 3, 4, 5, 6, 7}); },
         {0, 1, 1, 0, 0, 0, 0, 0}, {}, {}, {0, 1, 1, 0, 0, 0, 0, 0}, {}, {}},
        {"cost: the current deck is never over", Grid::kSingle, [](Grid& g) { g.updateCostOvers({1, 2, 3, 5}); },
         {1, 1, 1, 0, 1, 0, 1, 1}, {}, {0, 0, 0, 1, 0, 1, 0, 0}, {}, {}, {}},
        {"cost in role mode: a roled unit is never over", Grid::kRole, [](Grid& g) { g.updateCostOvers({1, 3, 7}); },
         {1, 1, 1, 0, 1, 1, 1, 0}, {}, {0, 0, 0, 1, 0, 0, 0, 1}, {}, {}, {}},
        {"skill-up: the same skill, an element skill-up, and nothing for a deck member", Grid::kMultiple,
         [](Grid& g) { g.updateSkillUp(box()[0]); }, {}, {}, {}, {}, {0, 0, 0, 0, 50, 0, 0, 10}, {}},
        {"action experience for the base", Grid::kMultiple, [](Grid& g) { g.updateActionLvExp(box()[0]); },
         {}, {}, {}, {}, {}, {0, 0, 0, 0, 0, 0, 0, 60}},
    };
    for (const Case& c : cases) {
        // Box, decks and grid are set up anew for each case so that no mark of the last one
        // remains. The decks come before setKivs, which takes the roles and the selected units
        // from deck 0.
        setBox(units);
        clearDecks();
        setDeck(0, {1, 2, -1, -1, -1, -1});
        setDeck(3, {5, -1, -1, -1, -1, -1});
        grid->setMode(c.mode);
        grid->setKivs(box(), 0);
        c.mark(*grid);
        // Each list, when given, holds the expected value for box positions 0 to 7.
        const auto check = [&](const std::vector<int>& expected, const char* name, auto actual) {
            for (std::size_t i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(actual(cell(static_cast<int>(i))), expected[i]) << c.what << ": " << name << " of " << i;
            }
        };
        check(c.enabled, "enabled", [](MonsterSelectorCell* m) { return m->isEnabled() ? 1 : 0; });
        check(c.inDeck, "in deck", [](MonsterSelectorCell* m) { return m->isInDeck() ? 1 : 0; });
        check(c.costOver, "cost over", [](MonsterSelectorCell* m) { return m->isCostOver() ? 1 : 0; });
        check(c.selected, "selected", [](MonsterSelectorCell* m) { return m->isSelected() ? 1 : 0; });
        check(c.skillUp, "skill-up rate", [](MonsterSelectorCell* m) { return m->getSkillLvUpRate(); });
        check(c.actionExp, "action experience", [](MonsterSelectorCell* m) { return m->getActionExp(); });
    }
}

// A screen's grid takes the pooled cells of the units it shows from the grid that showed them,
// with none of that grid's marks; filled again, it keeps the cells it still shows and gives up
// the others.
TEST_F(MonsterSelectorScrollViewTest, PooledCellsMoveBetweenGridsAndARefillKeepsItsOwn) {
    fill(Grid::kMultiple, {1, 2, 3, 4, 5, 6, 7, 8, 1, 2});
    const std::vector<kiv::Kiv*> units = box();
    std::vector<MonsterSelectorCell*> pooled;
    for (int i = 0; i < 10; ++i) pooled.push_back(cell(i));
    // These three marks sit on cells that are about to move to the other grid, where they have to
    // be gone.
    grid->setSelectKiv(6);
    cell(7)->setIsCostOver(true);
    cell(8)->setEnable(false);

    Grid* other = browseGrid();
    // Box positions 4 to 9 in reverse, and an empty place.
    const std::vector<kiv::Kiv*> shown = {units[9], units[8], units[7], nullptr, units[6], units[5], units[4]};
    other->setKivs(shown, 0);
    for (int k = 0; k < 7; ++k) {
        MonsterSelectorCell* moved = other->cellAt(k);
        ASSERT_NE(moved, nullptr) << k;
        EXPECT_EQ(moved->getParent(), other->getContainer()) << k;
        EXPECT_EQ(moved->getTag(), k + 1) << k;
        EXPECT_EQ(other->getCells()[static_cast<std::size_t>(k)], moved) << k;
        if (k == 3) continue;
        // The empty place at 3 shifts the count: place 2 shows unit 9 - 2 = 7, and place 4 shows
        // unit 9 - 4 + 1 = 6.
        const int boxIndex = 9 - k + (k > 3 ? 1 : 0);
        EXPECT_EQ(moved, pooled[static_cast<std::size_t>(boxIndex)]) << k;
        EXPECT_TRUE(moved->isEnabled()) << k;
        EXPECT_FALSE(moved->isCostOver()) << k;
        EXPECT_EQ(moved->getSelectIndex(), MonsterSelectorCell::kNoIndex) << k;
    }
    EXPECT_EQ(other->cellAt(3)->getKiv(), nullptr);
    // Six of the ten cells have left, so those of units 0 to 3 remain here.
    EXPECT_EQ(grid->getContainer()->getChildrenCount(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pooled[static_cast<std::size_t>(i)]->getParent(), grid->getContainer()) << i;

    // Filled again with positions 2 to 5: 4 and 5 stay, 2 and 3 come over, the rest go.
    other->setKivs({units[2], units[3], units[4], units[5]}, 0);
    // With four children, the empty place of the first fill has to be gone as well as the cells of
    // units 6 to 9.
    EXPECT_EQ(other->getContainer()->getChildrenCount(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(other->cellAt(k), pooled[static_cast<std::size_t>(k + 2)]) << k;
        EXPECT_EQ(other->cellAt(k)->getParent(), other->getContainer()) << k;
        EXPECT_EQ(other->cellAt(k)->getTag(), k + 1) << k;
    }
    for (int i : {6, 7, 8, 9}) EXPECT_EQ(pooled[static_cast<std::size_t>(i)]->getParent(), nullptr) << i;
    EXPECT_EQ(grid->getContainer()->getChildrenCount(), 2u);
}

// The free places of a box: the cells of the places one grid showed serve the next grid, with
// what the first grid marked on them cleared, but never while a grid still shows them.
TEST_F(MonsterSelectorScrollViewTest, EmptyPlaceCellsServeTheNextGridOnceNoGridShowsThem) {
    fill(Grid::kMultiple, {1, 2, 3});
    std::vector<kiv::Kiv*> places = box();
    // The null entries are the free places behind the three units, here places 3 to 5.
    places.resize(6, nullptr);
    Grid* first = browseGrid();
    first->setKivs(places, 0);
    std::vector<MonsterSelectorCell*> empties;
    for (int k = 3; k < 6; ++k) empties.push_back(first->cellAt(k));
    for (MonsterSelectorCell* empty : empties) {
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->getKiv(), nullptr);
    }
    // Two different states are left on the empty cells, so that the last grid can show that both
    // are cleared.
    empties[0]->setHighlighted(true);
    empties[1]->setEnable(false);

    // While the first grid shows them, a second grid gets empty places of its own.
    Grid* second = browseGrid();
    second->setKivs(places, 0);
    for (int k = 3; k < 6; ++k) {
        EXPECT_EQ(std::count(empties.begin(), empties.end(), second->cellAt(k)), 0) << k;
        EXPECT_EQ(second->cellAt(k)->getParent(), second->getContainer()) << k;
    }
    for (MonsterSelectorCell* empty : empties) EXPECT_EQ(empty->getParent(), first->getContainer());

    // Gone with its screen, the first grid's places serve the next fill, cleared.
    first->removeFromParent();
    // Neither grid is used after its removal, as that can end its life; the cells kept in empties
    // are compared by address below.
    second->removeFromParent();
    testing::step();
    Grid* third = browseGrid();
    // Five empty places are needed now: the three from the first grid have to be among them, with
    // two more.
    places.resize(8, nullptr);
    third->setKivs(places, 0);
    std::vector<MonsterSelectorCell*> shown;
    for (int k = 3; k < 8; ++k) {
        MonsterSelectorCell* place = third->cellAt(k);
        ASSERT_NE(place, nullptr) << k;
        EXPECT_EQ(place->getKiv(), nullptr) << k;
        EXPECT_EQ(place->getParent(), third->getContainer()) << k;
        EXPECT_EQ(place->getTag(), k + 1) << k;
        EXPECT_TRUE(place->isEnabled()) << k;
        EXPECT_FALSE(place->isHighlighted()) << k;
        shown.push_back(place);
    }
    for (MonsterSelectorCell* empty : empties) EXPECT_EQ(std::count(shown.begin(), shown.end(), empty), 1);
    // Sorting puts equal addresses side by side, so unique would find a cell that was given to two
    // places.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(std::unique(shown.begin(), shown.end()), shown.end());
}

TEST_F(MonsterSelectorScrollViewTest, AGridTakesItsCellsFromTwoGridsAtOnce) {
    fill(Grid::kBrowse, {1, 2, 3, 4, 5, 6, 7, 8, 1, 2});
    const std::vector<kiv::Kiv*> units = box();
    std::vector<MonsterSelectorCell*> pooled;
    for (int i = 0; i < 10; ++i) pooled.push_back(cell(i));
    Grid* first = browseGrid();
    // Units 0 to 4 move to this grid and 5 to 9 stay in the fixture's grid, so the fill below has
    // two sources to take from.
    first->setKivs({units[0], units[1], units[2], units[3], units[4]}, 0);

    // Two cells from each grid, interleaved.
    Grid* third = browseGrid();
    const int shownFrom[] = {4, 9, 0, 5};
    third->setKivs({units[4], units[9], units[0], units[5]}, 0);
    ASSERT_EQ(third->getCells().size(), 4u);
    for (int k = 0; k < 4; ++k) {
        MonsterSelectorCell* moved = third->cellAt(k);
        EXPECT_EQ(moved, pooled[static_cast<std::size_t>(shownFrom[k])]) << k;
        EXPECT_EQ(moved->getParent(), third->getContainer()) << k;
        // A cell that changed its parent has to be running in the scene again, since its blinking
        // marks depend on that.
        EXPECT_TRUE(moved->isRunning()) << k;
        EXPECT_EQ(moved->getTag(), k + 1) << k;
        EXPECT_EQ(third->getCells()[static_cast<std::size_t>(k)], moved) << k;
    }
    EXPECT_EQ(first->getContainer()->getChildrenCount(), 3u);
    EXPECT_EQ(grid->getContainer()->getChildrenCount(), 3u);
    for (int i : {1, 2, 3}) EXPECT_EQ(pooled[static_cast<std::size_t>(i)]->getParent(), first->getContainer()) << i;
    for (int i : {6, 7, 8}) EXPECT_EQ(pooled[static_cast<std::size_t>(i)]->getParent(), grid->getContainer()) << i;
}

TEST_F(MonsterSelectorScrollViewTest, CellsMoveOverWhateverOrderTheGridBeforeHeldThemIn) {
    fill(Grid::kBrowse, {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4});
    const std::vector<kiv::Kiv*> units = box();
    std::vector<MonsterSelectorCell*> pooled;
    for (int i = 0; i < 12; ++i) pooled.push_back(cell(i));
    // Each grid takes its units from the one before: in box order, reversed, shuffled, a part.
    const std::vector<std::vector<int>> refills{{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
                                                {5, 0, 11, 3, 8, 1, 10, 6, 2, 9, 4, 7},
                                                {7, 4, 9, 2, 6, 10, 1, 8, 3, 11, 0, 5},
                                                {2, 9, 4},
                                                {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
    Grid* previous = grid;
    for (const std::vector<int>& positions : refills) {
        std::vector<kiv::Kiv*> shown;
        for (int position : positions) shown.push_back(units[static_cast<std::size_t>(position)]);
        const std::size_t before = previous->getContainer()->getChildrenCount();
        Grid* next = browseGrid();
        next->setKivs(shown, 0);
        ASSERT_EQ(next->getCells().size(), positions.size());
        for (std::size_t k = 0; k < positions.size(); ++k) {
            MonsterSelectorCell* moved = next->cellAt(static_cast<int>(k));
            EXPECT_EQ(moved, pooled[static_cast<std::size_t>(positions[k])]) << k;
            EXPECT_EQ(moved->getParent(), next->getContainer()) << k;
            EXPECT_TRUE(moved->isRunning()) << k;
            EXPECT_EQ(moved->getTag(), static_cast<int>(k) + 1) << k;
        }
        // The cells the grid before kept stay with it.
        const std::size_t kept = before >= positions.size() ? before - positions.size() : 0;
        // After the refill {2, 9, 4} the grid before keeps 12 - 3 = 9 cells. The last refill asks
        // for 12 while the grid before it has 3, so that one keeps none and the other nine come
        // from an earlier grid. Comparing the sizes first avoids an unsigned subtraction below
        // zero.
        EXPECT_EQ(previous->getContainer()->getChildrenCount(), kept) << positions.size();
        previous = next;
    }
}

TEST_F(MonsterSelectorScrollViewTest, BadInputReadsAsEmptyOrDefault) {
    // A saved order outside 0 to 8 sorts by acquisition.
    fill(Grid::kBrowse, {8, 2, 3, 1}, 12);
    // The bad number is kept as it was given, while the sorting and the name fall back.
    EXPECT_EQ(grid->getOrder(), 12);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(grid->getCells()[static_cast<std::size_t>(k)]->getTag(), k + 1);
    EXPECT_EQ(MonsterSortableCell::orderName(grid->getOrder()), "入手順");

    // A deck entry outside the box is an empty slot.
    setBoxOfKinds({1, 2, 3});
    clearDecks();
    // The box has three units, so 57 and -7 name none of them and read like -1. Units 2 and 0 keep
    // roles 0 and 3, because a bad entry leaves a gap and does not move the later ones up.
    setDeck(0, {2, 57, -1, 0, -7, -1});
    grid->setMode(Grid::kRole);
    grid->setKivs(box(), 0);
    EXPECT_EQ(grid->getRoledKivIndexes(), (std::vector<int>{2, -999, -999, 0, -999, -999}));
    grid->updateIsInDecks(true);
    EXPECT_EQ(cell(1)->isInDeck(), false);
    grid->updateCostOvers({0, 1, 2});
    // Unit 0 has role 3 and is spared; unit 1 has no role, so the same call marks it.
    EXPECT_FALSE(cell(0)->isCostOver());
    EXPECT_TRUE(cell(1)->isCostOver());

    // An empty box.
    fill(Grid::kSingle, {});
    // The point lies inside the view, which has no cell to take the tap.
    testing::tap(engine::Vec2(320, 600));
    testing::step();
    EXPECT_TRUE(host_.touched.empty());
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(MonsterSelectorScrollViewTest, TheSingleModeChoosesThroughTheMiniInfo) {
    fill(Grid::kSingle, {1, 3, 4});
    grid->updateDisables({1});
    const std::size_t yes = kivtest::soundsPlayed("se/se_yes.mp3");
    tapCell(1);
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yes + 1);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->getKivId(), 3);
    // The grid takes no touches while the mini info is open, so a tap cannot reach a cell behind
    // it. Closing the mini info has to turn them on again.
    EXPECT_FALSE(grid->isTouchEnabled());
    // The pointer is used again for the next unit, because the popup is the same layer and sets
    // the button for the unit it shows.
    auto* ok = dynamic_cast<engine::ControlButton*>(testing::findByMember(popup, "okButton"));
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->isEnabled());  // a disabled unit can be looked at, not chosen

    ASSERT_TRUE(testing::tap(testing::findByMember(popup, "backButton")));
    testing::step();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(grid->isTouchEnabled());
    // Back is a way out without a choice, so nothing reaches onSelected.
    EXPECT_TRUE(host_.selected.empty());

    tapCell(2);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_TRUE(ok->isEnabled());
    ASSERT_TRUE(testing::tap(ok));
    testing::step();
    EXPECT_FALSE(popup->isVisible());
    ASSERT_EQ(host_.selected.size(), 1u);
    // The choice is reported by OK and not by the tap on the cell, with the unit and its box
    // position.
    EXPECT_EQ(host_.selected[0], std::make_pair(box()[2], 2));

    tapCell(0);
    engine::Node* detail = testing::findByText(popup, "詳細");
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(testing::tap(detail));
    testing::step();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(detailShown());
}

}  // namespace
