/*
 * Checks how monster cells are ordered and how the popup that picks the order reports and saves
 * the choice. The comparison tests turn Unit values into cells, set the current order on the cell
 * class and ask cmpCell about pairs in both directions. That order belongs to the class and not to
 * a cell, so it has to be set before each comparison. The popup tests follow one path: show the
 * popup with a SortHost as delegate, open it with an order, tap, let the outro run out, then look
 * at the host and the stored setting.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Classes/KivScene.h"
#include "Classes/SaveDataManager.h"
#include "Classes/UnitMenu/MonsterSelectorCell.h"
#include "Classes/UnitMenu/MonsterSelectorRemoveButtonCell.h"
#include "Classes/UnitMenu/MonsterSortSelectLayer.h"
#include "Classes/UnitMenu/MonsterSortSelectorDelegate.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/ControlButton.h"
#include "tests/PlayedSounds.h"
#include "tests/UnitMenu/UnitMenuFixture.h"

namespace {

namespace testing = engine::testing;
using Order = MonsterSortableCell::Order;

// A unit of a kind at a level, as a cell at a box position.
struct Unit {
    // 0 stands for an empty place; other values are the ids of the fixture's unit kinds.
    int kind;
    int lv;
    // Counted from 0. It reaches the comparison only through the cell's tag.
    int position;
};

class MonsterSortTest : public unittest::UnitMenuFixture {
protected:
    MonsterSelectorCell* cell(const Unit& unit) {
        MonsterSelectorCell* made = MonsterSelectorCell::create();
        kiv::Kiv* kiv = unit.kind != 0 ? kiv::Kiv::createWithLv(unit.kind, unit.lv, 1, 0, 0) : nullptr;
        made->setKivInfo(kiv);
        // Tags start at 1 for box position 0, which leaves tag 0 to the remove cell.
        made->setTag(unit.position + 1);
        return made;
    }
};

TEST_F(MonsterSortTest, EachOrderComparesItsKeyThenTheTieBreaks) {
    struct Case {
        const char* what;
        // A plain int, so that rows can hold values outside the enumeration, such as 42 and -1.
        int order;
        Unit before;
        Unit after;
    };
    // Where a key should decide, the unit expected first mostly sits at position 9 and the other
    // at 0, so falling back to box order would fail the row. The tie rows also set later keys
    // against earlier ones: at level 10, kind 1 (fire, rarity 3) must precede kind 4 (plant,
    // rarity 4), which shows that element is compared before rarity. Kinds 2 and 1 share element
    // and type, so rarity 5 beats 3 although kind 1 has the lower id and position.
    const std::vector<Case> cases = {
        {"acquisition: box order", MonsterSortableCell::kOrderAcquisition, {2, 40, 3}, {1, 10, 7}},
        {"an order outside 0 to 8 compares as acquisition", 42, {2, 40, 3}, {1, 10, 7}},
        {"a negative order too", -1, {5, 1, 0}, {2, 40, 1}},
        {"element: fire before water", MonsterSortableCell::kOrderElement, {1, 1, 9}, {3, 1, 0}},
        {"element: light before dark", MonsterSortableCell::kOrderElement, {5, 1, 9}, {7, 1, 0}},
        {"element: a unit before an empty place", MonsterSortableCell::kOrderElement, {7, 1, 9}, {0, 0, 0}},
        {"type: heal before balance", MonsterSortableCell::kOrderType, {3, 1, 9}, {4, 1, 0}},
        {"type: balance before reduce", MonsterSortableCell::kOrderType, {4, 1, 9}, {5, 1, 0}},
        {"type: power-up before evolution", MonsterSortableCell::kOrderType, {6, 1, 9}, {7, 1, 0}},
        {"type: skill-up last of the kinds", MonsterSortableCell::kOrderType, {7, 1, 9}, {8, 1, 0}},
        {"rarity: higher first", MonsterSortableCell::kOrderRarity, {2, 1, 9}, {1, 1, 0}},
        {"level: 50 before 40", MonsterSortableCell::kOrderLevel, {2, 50, 9}, {2, 40, 0}},
        {"level tie: element first", MonsterSortableCell::kOrderLevel, {1, 10, 9}, {4, 10, 0}},
        {"level tie, one element: type", MonsterSortableCell::kOrderLevel, {1, 10, 9}, {8, 10, 0}},
        {"level tie, element and type: higher rarity", MonsterSortableCell::kOrderLevel, {2, 10, 9}, {1, 10, 0}},
        {"level tie, one kind: box order", MonsterSortableCell::kOrderLevel, {1, 10, 2}, {1, 10, 5}},
        {"rarity tie: element, then id", MonsterSortableCell::kOrderRarity, {4, 1, 9}, {5, 1, 0}},
        {"cost: higher first", MonsterSortableCell::kOrderCost, {2, 1, 9}, {4, 1, 0}},
        {"hit points: higher first", MonsterSortableCell::kOrderHP, {2, 50, 9}, {1, 1, 0}},
        {"attack: higher first", MonsterSortableCell::kOrderAttack, {4, 40, 9}, {3, 1, 0}},
        {"intelligence: higher first", MonsterSortableCell::kOrderIntelligence, {3, 1, 9}, {6, 1, 0}},
        {"level: an empty place last", MonsterSortableCell::kOrderLevel, {6, 1, 9}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        MonsterSortableCell::setCurrentOrder(static_cast<Order>(c.order));
        MonsterSelectorCell* before = cell(c.before);
        MonsterSelectorCell* after = cell(c.after);
        EXPECT_TRUE(MonsterSortableCell::cmpCell(before, after)) << c.what;
        EXPECT_FALSE(MonsterSortableCell::cmpCell(after, before)) << c.what;
        // A cell must not precede itself; standard sorting needs a strict ordering, and equal
        // elements that claim to be less than each other break it.
        EXPECT_FALSE(MonsterSortableCell::cmpCell(before, before)) << c.what;
    }
}

TEST_F(MonsterSortTest, TheRemoveCellComesFirstInEveryOrder) {
    MonsterSelectorRemoveButtonCell* remove = MonsterSelectorRemoveButtonCell::create();
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->getTag(), 0);
    EXPECT_EQ(remove->getKiv(), nullptr);
    EXPECT_EQ(remove->getAnchorPoint(), engine::Vec2(0, 0));
    for (int order = 0; order < MonsterSortableCell::kOrderCount; ++order) {
        MonsterSortableCell::setCurrentOrder(static_cast<Order>(order));
        // A high-level rarity 5 unit, a dark evolution material and an empty place, all at
        // position 0 and so with tag 1, the closest a box cell gets to the remove cell's tag.
        for (const Unit& unit : {Unit{2, 50, 0}, Unit{7, 1, 0}, Unit{0, 0, 0}}) {
            MonsterSelectorCell* other = cell(unit);
            EXPECT_TRUE(MonsterSortableCell::cmpCell(remove, other)) << order << " " << unit.kind;
            EXPECT_FALSE(MonsterSortableCell::cmpCell(other, remove)) << order << " " << unit.kind;
        }
    }
}

TEST_F(MonsterSortTest, WithoutItsImageThereIsNoRemoveCell) {
    // The fixture's constructor writes this image for each test, so it has to be deleted here,
    // before create looks for it.
    std::filesystem::remove(harness.resourcePath() + "/square_fellow_face_remove.png");
    EXPECT_EQ(MonsterSelectorRemoveButtonCell::create(), nullptr);
}

TEST_F(MonsterSortTest, EveryOrderHasItsName) {
    // The last two rows lie outside 0 to 8 and take the name of order 0, matching how the
    // comparison treats such values.
    const std::vector<std::pair<int, const char*>> names = {
        {0, "入手順"}, {1, "属性"}, {2, "タイプ"}, {3, "レア度"}, {4, "レベル"}, {5, "コスト"},
        {6, "HP"},   {7, "攻撃力"}, {8, "知力"}, {9, "入手順"}, {-3, "入手順"},
    };
    for (const auto& [order, name] : names) EXPECT_EQ(MonsterSortableCell::orderName(order), name) << order;
}

// A screen that hosts the sort popup.
class SortHost : public MonsterSortSelectorDelegate {
public:
    explicit SortHost(int saveType) : saveType(saveType) {}
    // Keeps every call in sequence, so a test can tell no call, one call and a repeated call
    // apart.
    void onSortSelected(Order order) override { chosen.push_back(order); }
    // The number that ends the storage key: type 3 is saved under "monster_sort_3".
    int getSortSaveType() override { return saveType; }

    int saveType;
    std::vector<int> chosen;
};

class MonsterSortPopupTest : public MonsterSortTest {
protected:
    // Returns null if the layout does not load or its root is another class, so callers assert
    // before use. The popup is given the host's address, so the host has to outlive its use. It
    // starts hidden and stays so until open is called.
    MonsterSortSelectLayer* showPopup(SortHost& host) {
        auto* popup = dynamic_cast<MonsterSortSelectLayer*>(kiv::createNodeFromCCB("MonsterCCB/MonsterSortSelectLayer"));
        if (popup == nullptr) return nullptr;
        popup->setVisible(false);
        popup->setDelegate(&host);
        scene->addChild(popup);
        testing::step();
        return popup;
    }
    // Has to cover the whole closing animation, because the delegate is called and the popup
    // hidden only at its end.
    static void letOutroEnd() { testing::runFor(0.25f); }
};

TEST_F(MonsterSortPopupTest, AButtonChoosesItsOrderAndSavesItUnderTheHostsType) {
    const std::vector<std::pair<const char*, int>> buttons = {
        {"defaultButton", 0}, {"elementButton", 1}, {"typeButton", 2}, {"rarityButton", 3},
        {"lvButton", 4},      {"costButton", 5},    {"hpButton", 6},   {"atkButton", 7},
    };
    // Pairs each save type with a different button: type 1 taps defaultButton for order 0, type 8
    // taps atkButton for order 7.
    for (int saveType = 1; saveType <= 8; ++saveType) {
        SortHost host(saveType);
        MonsterSortSelectLayer* popup = showPopup(host);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getLocalZOrder(), MonsterSortSelectLayer::kZOrder);
        const auto& [button, order] = buttons[static_cast<std::size_t>(saveType - 1)];
        // Always differs from the button's order, so a saved value can only come from the tap:
        // order 0 opens with 3, order 7 with 1.
        const int opened = (order + 3) % 9;
        popup->open(opened);
        EXPECT_TRUE(popup->isVisible());
        // The count carries over between rounds, so the check compares against the value just
        // before the tap.
        const std::size_t yes = kivtest::soundsPlayed("se/se_yes.mp3");
        ASSERT_TRUE(testing::tap(testing::findByMember(popup, button))) << button;
        testing::step();
        EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yes + 1);
        EXPECT_TRUE(host.chosen.empty());  // only once "Outro" has ended
        letOutroEnd();
        EXPECT_EQ(host.chosen, std::vector<int>{order}) << button;
        EXPECT_FALSE(popup->isVisible());
        EXPECT_FALSE(popup->isOpen());
        // The fallback of -1 keeps a missing key from passing as order 0.
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("monster_sort_" + std::to_string(saveType), -1),
                  order)
            << saveType;
        EXPECT_EQ(kiv::SaveDataManager::getInstance()->getSortOrder(saveType), order) << saveType;
        // Taken off the scene before the next round adds its own popup and before this round's
        // host goes out of scope.
        popup->removeFromParent();
    }
    // The ninth button, through the last host type again.
    SortHost host(8);
    // Type 8 holds order 7 from the loop, so reading 8 afterwards also shows that a saved order is
    // overwritten.
    MonsterSortSelectLayer* popup = showPopup(host);
    popup->open(0);
    ASSERT_TRUE(testing::tap(testing::findByMember(popup, "intButton")));
    testing::step();
    letOutroEnd();
    EXPECT_EQ(host.chosen, std::vector<int>{8});
    EXPECT_EQ(kiv::SaveDataManager::getInstance()->getSortOrder(8), 8);
}

TEST_F(MonsterSortPopupTest, ATouchOutsideSavesTheOrderItOpenedWithAndOneInsideDoesNothing) {
    SortHost host(kiv::SaveDataManager::UnitBox);
    // The order comes first and the save type second. The stored 6 differs from the 3 passed to
    // open, which shows which of the two a dismissal saves.
    kiv::SaveDataManager::getInstance()->setSortOrder(6, kiv::SaveDataManager::UnitBox);
    MonsterSortSelectLayer* popup = showPopup(host);
    ASSERT_NE(popup, nullptr);
    popup->open(3);

    engine::Node* base = testing::findByMember(popup, "baseLayer");
    ASSERT_NE(base, nullptr);
    const engine::Rect body = base->getBoundingBox();
    testing::tap(engine::Vec2(body.getMinX() + 4, body.getMinY() + 4));  // inside, on no button
    testing::step();
    // Waits as long as a real closing would take, so one wrongly started by the inside tap would
    // show up in the checks below.
    letOutroEnd();
    EXPECT_TRUE(popup->isOpen());
    EXPECT_TRUE(host.chosen.empty());

    const std::size_t no = kivtest::soundsPlayed("se/se_no.mp3");
    // This point has to lie outside baseLayer's bounds for the tap to count as a dismissal.
    testing::tap(engine::Vec2(10, 10));
    testing::step();
    EXPECT_EQ(kivtest::soundsPlayed("se/se_no.mp3"), no + 1);
    letOutroEnd();
    // Dismissing still notifies the host, with the order given to open.
    EXPECT_EQ(host.chosen, std::vector<int>{3});
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(kiv::SaveDataManager::getInstance()->getSortOrder(kiv::SaveDataManager::UnitBox), 3);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("monster_sort_1", -1), 3);

    // Closed, it takes no touch.
    testing::tap(engine::Vec2(10, 10));
    testing::step();
    letOutroEnd();
    // Still the single entry from the dismissal; a second one would mean the hidden popup had
    // reacted again.
    EXPECT_EQ(host.chosen.size(), 1u);
}

}  // namespace
