/*
 * Checks the pooled unit cells: which cell the cache hands out for a unit, and how a cell looks
 * after its state is set. Filling the box through the fixture also refills the pool, so cells can
 * be compared by address before and after the box shrinks or grows. Looks are read from the cell's
 * child nodes, found by their layout member name or, for children without one, by type. A cell
 * keeps its state between calls, so a test that sets several states on one cell also checks that
 * the earlier ones have gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UnitMenu/MonsterSelectorCell.h"
#include "Classes/UnitMenu/MonsterSelectorCellCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "tests/UnitMenu/UnitMenuFixture.h"

namespace {

namespace testing = engine::testing;

class MonsterSelectorCellTest : public unittest::UnitMenuFixture {
protected:
    static MonsterSelectorCellCache* cache() { return MonsterSelectorCellCache::getInstance(); }
    // A pooled cell in the running scene, so that its marks blink.
    MonsterSelectorCell* shownCell(int position) {
        // getCell gives null for a unit that the pool does not hold. The cell is added to the
        // scene just when it has no parent, since a node can have one parent at a time.
        MonsterSelectorCell* cell = cache()->getCell(box()[static_cast<std::size_t>(position)]);
        if (cell != nullptr && cell->getParent() == nullptr) scene->addChild(cell);
        return cell;
    }
    static engine::Node* mark(MonsterSelectorCell* cell, const std::string& member) {
        return testing::findByMember(cell, member);
    }
    // A member that the cell does not have reads as not shown, the same as a hidden one.
    static bool shown(MonsterSelectorCell* cell, const std::string& member) {
        engine::Node* node = mark(cell, member);
        return node != nullptr && node->isVisible();
    }
    static bool blinking(MonsterSelectorCell* cell, const std::string& member) {
        engine::Node* node = mark(cell, member);
        return node != nullptr && node->getNumberOfRunningActions() > 0;
    }
    // The label child of the cell (role or pick number) showing the text, or null.
    static engine::Label* numberShown(MonsterSelectorCell* cell, const std::string& text) {
        for (engine::Node* child : cell->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            // Role and pick labels carry no layout member name, while lvLabel does. Without that
            // condition a level label reading "3" could pass for role 3.
            if (label != nullptr && label->isVisible() && label->getString() == text &&
                label->getLayoutMemberName().empty()) {
                return label;
            }
        }
        return nullptr;
    }
};

TEST_F(MonsterSelectorCellTest, AShrinkingBoxKeepsItsPooledCellsAndTheSpareOnesAreNotFound) {
    std::vector<unittest::UnitRecord> units(120, {1});
    setBox(units);
    EXPECT_EQ(cache()->getPoolSize(), 120u);
    const std::vector<kiv::Kiv*> first = box();
    MonsterSelectorCell* cell100 = cache()->getCell(first[100]);
    ASSERT_NE(cell100, nullptr);
    EXPECT_EQ(assertionLines(), 0u);

    // Shrinking to 100 drops the tail; the {3} would fill new places and there are none.
    units.resize(100, {3});
    setBox(units);
    EXPECT_EQ(cache()->getPoolSize(), 120u);
    // The pool still has these cells, but they no longer belong to a unit of the box, so a lookup
    // by the old units 100 to 119 must find nothing.
    for (std::size_t i = 100; i < 120; ++i) EXPECT_EQ(cache()->getCell(first[i]), nullptr) << i;
    for (kiv::Kiv* unit : box()) {
        ASSERT_NE(cache()->getCell(unit), nullptr);
        EXPECT_EQ(cache()->getCell(unit)->getKiv(), unit);
    }
    // The spare cell keeps its old unit until the pool reuses it.
    EXPECT_EQ(cell100->getKiv(), first[100]);

    // Growing again reuses the pool before it reads a single further cell.
    units.resize(110, {4});
    // Here the {4} is used, for places 100 to 109. Their cells come from the 20 spare ones, so the
    // pool stays at 120 and place 100 gets the very cell it had before.
    setBox(units);
    EXPECT_EQ(cache()->getPoolSize(), 120u);
    EXPECT_EQ(cache()->getCell(box()[100]), cell100);
}

TEST_F(MonsterSelectorCellTest, CellsLookedUpTogetherAreTheCellsOfEachUnitInAnyOrder) {
    setBox(std::vector<unittest::UnitRecord>(30, {1}));
    const std::vector<kiv::Kiv*> old = box();
    setBox(std::vector<unittest::UnitRecord>(20, {2}));
    const std::vector<kiv::Kiv*> units = box();
    std::vector<kiv::Kiv*> reversed(units.rbegin(), units.rend());
    // Repeats, gaps, units of the old list (not pooled any more) and a stride through the list.
    std::vector<kiv::Kiv*> mixed{units[3], units[3], nullptr, old[25], units[19], units[0], units[1], old[29]};
    for (std::size_t i = 0; i < units.size(); i += 3) mixed.push_back(units[i]);
    for (const std::vector<kiv::Kiv*>& list : {units, reversed, mixed, std::vector<kiv::Kiv*>{}}) {
        // The single lookup is the yardstick: getCells must answer entry by entry, with null for a
        // gap or for a unit of the old box, and with an empty result for an empty list.
        const std::vector<MonsterSelectorCell*> cells = cache()->getCells(list);
        ASSERT_EQ(cells.size(), list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(cells[i], list[i] != nullptr ? cache()->getCell(list[i]) : nullptr) << i;
            if (cells[i] != nullptr) {
                EXPECT_EQ(cells[i]->getKiv(), list[i]) << i;
            }
        }
    }
}

TEST_F(MonsterSelectorCellTest, TheInDeckMarkHidesTheNewMarkUntilTheNewMarkIsSetAgain) {
    setBoxOfKinds({1});
    MonsterSelectorCell* cell = shownCell(0);
    ASSERT_NE(cell, nullptr);
    cell->setIsNew(true);
    testing::step();
    EXPECT_TRUE(shown(cell, "isNew"));
    EXPECT_TRUE(blinking(cell, "isNew"));

    // Setting the deck mark drops the new state itself and not just its picture, so isNew() turns
    // false too. The reverse does not happen: when the new mark is set last, both show.
    cell->setIsInDeck(true);
    testing::step();
    EXPECT_TRUE(shown(cell, "inDeck"));
    EXPECT_TRUE(blinking(cell, "inDeck"));
    EXPECT_FALSE(shown(cell, "isNew"));
    EXPECT_FALSE(blinking(cell, "isNew"));
    EXPECT_FALSE(cell->isNew());

    cell->setIsNew(true);
    testing::step();
    EXPECT_TRUE(shown(cell, "isNew"));
    EXPECT_TRUE(shown(cell, "inDeck"));

    // The next screen's grid clears the cell: no mark stays unless that screen sets it again.
    cell->clearAllStatus();
    testing::step();
    for (const char* member : {"inDeck", "isNew", "costOver", "skillUpWeak", "skillUpStrong", "actionExp"}) {
        EXPECT_FALSE(shown(cell, member)) << member;
        EXPECT_FALSE(blinking(cell, member)) << member;
    }
    EXPECT_TRUE(cell->isEnabled());
}

TEST_F(MonsterSelectorCellTest, RolesPicksAndEnablingChangeTheCellsLook) {
    setBox({{1, 1000}});
    MonsterSelectorCell* cell = shownCell(0);
    ASSERT_NE(cell, nullptr);

    // Roles, picks and enabling all tint the same cell, so each is undone before the next is tried
    // and a colour read belongs to one cause.
    cell->setRoleIndex(0);
    EXPECT_EQ(cell->getColor(), engine::Color3B(166, 166, 166));
    // The leader mark: the one sprite of the cell that its layout does not name.
    int leaderMarks = 0;
    for (engine::Node* child : cell->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        // Layout sprites have a member name and hidden sprites do not count, so what is left is
        // the mark that role 0 brings.
        leaderMarks += sprite != nullptr && sprite->isVisible() && sprite->getLayoutMemberName().empty() ? 1 : 0;
    }
    EXPECT_EQ(leaderMarks, 1);
    cell->setRoleIndex(3);
    EXPECT_NE(numberShown(cell, "3"), nullptr);
    cell->setRoleIndex(MonsterSelectorCell::kNoIndex);
    EXPECT_EQ(numberShown(cell, "3"), nullptr);
    EXPECT_EQ(cell->getColor(), engine::Color3B::WHITE);

    cell->setSelectIndex(2);
    EXPECT_NE(numberShown(cell, "2"), nullptr);
    EXPECT_EQ(cell->getColor(), engine::Color3B(166, 166, 166));
    cell->setSelectIndex(MonsterSelectorCell::kNoIndex);
    EXPECT_EQ(numberShown(cell, "2"), nullptr);

    engine::Node* overlay = engine::Node::create();
    cell->attachOverlay(overlay);
    // The overlay stays on a disabled cell. Enabling removes it and also clears getOverlay(), so a
    // caller that wants it again has to attach it anew.
    cell->setEnable(false);
    EXPECT_EQ(cell->getColor(), engine::Color3B(102, 102, 102));
    EXPECT_EQ(mark(cell, "lvLabel")->getColor(), engine::Color3B(102, 102, 102));
    EXPECT_EQ(overlay->getParent(), cell);
    cell->setEnable(true);
    EXPECT_EQ(cell->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(overlay->getParent(), nullptr);
    EXPECT_EQ(cell->getOverlay(), nullptr);

    cell->setHighlighted(true);
    EXPECT_TRUE(cell->isHighlighted());
    cell->setHighlighted(false);
    EXPECT_FALSE(cell->isHighlighted());
}

TEST_F(MonsterSelectorCellTest, HintsShowTheSkillUpRateAndTheActionExperience) {
    setBoxOfKinds({1});
    MonsterSelectorCell* cell = shownCell(0);
    ASSERT_NE(cell, nullptr);
    struct Case {
        int rate;
        bool weak;
        bool strong;
    };
    // The step to the strong mark lies between 99 and 100, and 0 shows neither mark. The cell is
    // the same throughout, so each round also checks that the mark of the round before has gone.
    for (const Case& c : std::vector<Case>{{50, true, false}, {100, false, true}, {99, true, false}, {0, false, false}}) {
        cell->setSkillLvUpRate(c.rate);
        testing::step();
        EXPECT_EQ(shown(cell, "skillUpWeak"), c.weak) << c.rate;
        EXPECT_EQ(blinking(cell, "skillUpWeak"), c.weak) << c.rate;
        EXPECT_EQ(shown(cell, "skillUpStrong"), c.strong) << c.rate;
    }
    cell->setActionExp(30);
    EXPECT_TRUE(shown(cell, "actionExp"));
    EXPECT_TRUE(shown(cell, "actionLvFlash"));
    EXPECT_EQ(dynamic_cast<engine::Label*>(mark(cell, "actionExp"))->getString(), "+30");
    cell->setActionExp(0);
    EXPECT_FALSE(shown(cell, "actionExp"));
    EXPECT_FALSE(shown(cell, "actionLvFlash"));

    cell->setIsCostOver(true);
    testing::step();
    EXPECT_TRUE(blinking(cell, "costOver"));
    cell->setIsCostOver(false);
    EXPECT_FALSE(shown(cell, "costOver"));
    EXPECT_FALSE(blinking(cell, "costOver"));
}

TEST_F(MonsterSelectorCellTest, TheValueLabelShowsTheCurrentOrdersValue) {
    setBox({{2, 5000}});
    MonsterSelectorCell* cell = shownCell(0);
    ASSERT_NE(cell, nullptr);
    const kiv::Kiv* unit = box()[0];
    auto* value = dynamic_cast<engine::Label*>(mark(cell, "lvLabel"));
    ASSERT_NE(value, nullptr);
    struct Case {
        // Held as an int so that a value which is no order, here 17, can stand in the list and be
        // cast.
        int order;
        std::string text;
    };
    const std::vector<Case> cases = {
        {MonsterSortableCell::kOrderLevel, unit->getLvStringMixed()},
        {MonsterSortableCell::kOrderCost, "12"},
        {MonsterSortableCell::kOrderHP, std::to_string(unit->hp)},
        {MonsterSortableCell::kOrderAttack, std::to_string(unit->attack)},
        {MonsterSortableCell::kOrderIntelligence, std::to_string(unit->intelligence)},
        {MonsterSortableCell::kOrderAcquisition, ""},
        {MonsterSortableCell::kOrderRarity, ""},
        {17, ""},
    };
    for (const Case& c : cases) {
        // The order belongs to the class and not to the cell, so it is set first and
        // displaySortData then writes the label from it.
        MonsterSortableCell::setCurrentOrder(static_cast<MonsterSortableCell::Order>(c.order));
        cell->displaySortData();
        EXPECT_EQ(value->getString(), c.text) << c.order;
        // Acquisition, rarity and the unknown order have no value to print, so the label is hidden
        // and not just blank.
        EXPECT_EQ(value->isVisible(), !c.text.empty()) << c.order;
    }
}

TEST_F(MonsterSelectorCellTest, ACellWithoutUnitShowsAnEmptyPlace) {
    MonsterSelectorCell* cell = cache()->loadCell();
    ASSERT_NE(cell, nullptr);
    cell->setKivInfo(nullptr);
    EXPECT_EQ(cell->getKiv(), nullptr);
    // A place without a unit is still drawn, at opacity 160 of 255 and with a blank level label.
    // Its size and its corner anchor are fixed, so that a grid can place it.
    EXPECT_EQ(cell->getOpacity(), 160);
    EXPECT_EQ(dynamic_cast<engine::Label*>(mark(cell, "lvLabel"))->getString(), "");
    EXPECT_EQ(cell->getContentSize(), engine::Size(96, 96));
    EXPECT_EQ(cell->getAnchorPoint(), engine::Vec2(0, 0));
}

}  // namespace
