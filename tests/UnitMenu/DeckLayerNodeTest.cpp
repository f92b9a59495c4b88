/*
 * Shows one page of a deck at a time and checks its labels, its totals with their bonuses, and
 * whether a touch counts as a tap, as a hold or as neither. A test first fills the box with units
 * of known kinds, then showDeck() places them on a page by their position in the box and puts the
 * page into the running scene. Taps come back through the PageHost that showDeck() sets as
 * delegate, while a hold is recognised by the detail layer it opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/DeckLayerNode.h"
#include "Classes/Guild/Team.h"
#include "Classes/KivScene.h"
#include "Classes/PagingContentLayerDelegate.h"
#include "Classes/UnitMenu/MonsterInfoLayer.h"
#include "engine/json/Json.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "tests/PlayedSounds.h"
#include "tests/UnitMenu/UnitMenuFixture.h"
#include "tests/support/MemberText.h"

namespace {

namespace testing = engine::testing;

// Keeps the reported taps in order with their page and slot, so a test can check both how many
// came and what the last one was.
struct PageHost : PagingContentLayerDelegate {
    void onTouchContent(PagingContentLayer* page, int value) override { taps.emplace_back(page, value); }
    std::vector<std::pair<PagingContentLayer*, int>> taps;
};

class DeckLayerNodeTest : public unittest::UnitMenuFixture {
protected:
    // A page of the deck (box positions, -1 for empty) in the running scene.
    DeckLayerNode* showDeck(const Player::Deck& deck, int capacity = 45) {
        auto* page = dynamic_cast<DeckLayerNode*>(kiv::createNodeFromCCB("DeckLayerNode"));
        // A layout that yields another type gives null, which the tests assert on before they use
        // the page.
        if (page == nullptr) return nullptr;
        std::vector<kiv::Kiv*> units;
        // An empty slot stays in the list as a null entry, so the units after it keep their slot
        // numbers. Other positions have to lie within the box.
        for (int position : deck) units.push_back(position >= 0 ? box()[static_cast<std::size_t>(position)] : nullptr);
        page->setKivs(units, capacity);
        page->setLongTouchEnabled(true);
        page->setDelegate(&host);
        scene->addChild(page);
        // Lets one step pass with the page in the scene before a test reads or touches it.
        testing::step();
        return page;
    }
    static std::string text(engine::Node* root, const std::string& member) { return testsupport::memberText(root, member); }
    static engine::Vec2 centre(engine::Node* node) {
        // The bounding box is in the parent's space, so it is the parent that converts the middle
        // to world coordinates for the touch.
        const engine::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }
    static bool detailShown() { return !testing::findAll<MonsterInfoLayer>().empty(); }

    PageHost host;
};

TEST_F(DeckLayerNodeTest, TheTotalsCountTheUnitsWithTheirBonusAndAnEmptySlotAsNothing) {
    setBoxOfKinds({1, 2, 3, 4, 7});
    DeckLayerNode* page = showDeck({0, 1, 2, 3, 4, -1});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(assertionLines(), 0u);
    EXPECT_EQ(text(page, "costLabel"), "38/45");
    EXPECT_EQ(text(page, "addHpLabel"), "(+0)");
    EXPECT_EQ(text(page, "addAttackLabel"), "(+0)");
    int hitPoints = 0;
    int power = 0;
    // All five units of the box are in the deck, so summing over the box gives the totals expected
    // on the page.
    for (kiv::Kiv* unit : box()) {
        hitPoints += unit->hp;
        power += unit->getPower();
    }
    EXPECT_EQ(text(page, "hpLabel"), std::to_string(hitPoints));
    EXPECT_EQ(text(page, "attackLabel"), std::to_string(power));
    EXPECT_EQ(text(page, "leaderLvLabel"), "Lv.1");
    EXPECT_EQ(text(page, "leaderSkillLabel"), "Fire banner");
    // Slot 0 is the leader, so member2 is the third unit of the deck.
    EXPECT_EQ(text(page, "member2CostLabel"), "5");
    // The empty sixth slot keeps its face and texts as laid out.
    EXPECT_EQ(text(page, "member5CostLabel"), "");
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(testing::findByMember(page, "member5FaceIcon"))->getContentSize(),
              engine::Size(96, 96));
    // The totals stand right before their bonuses.
    for (const auto& [total, bonus] : {std::pair{"hpLabel", "addHpLabel"}, std::pair{"attackLabel", "addAttackLabel"}}) {
        engine::Node* bonusLabel = testing::findByMember(page, bonus);
        // The total ends up further left as its bonus text gets wider, so the two don't overlap.
        EXPECT_FLOAT_EQ(testing::findByMember(page, total)->getPositionX(),
                        bonusLabel->getPositionX() - bonusLabel->getContentSize().width)
            << total;
    }

    // With a hit-point building of fire, the two fire units add their bonus.
    player()->team->updateBuilding(dynamic_cast<engine::Dictionary*>(
        engine::json::parse(R"({"hp": {"fire": {"lv": 2, "mat": 10, "effect": 1.1}}})")));
    // The same units are set again so that the totals take in the new building; the capacity of 40
    // replaces the 45 in the cost label.
    page->setKivs(page->getKivs(), 40);
    // An effect of 1.1 adds a tenth: 30 for the unit with 300 and 50 for the one with 500.
    EXPECT_EQ(text(page, "addHpLabel"), "(+80)");  // 300 and 500 hit points
    EXPECT_EQ(text(page, "addAttackLabel"), "(+80)");
    EXPECT_EQ(text(page, "costLabel"), "38/40");
}

TEST_F(DeckLayerNodeTest, ThePageNumberCountsSix) {
    setBoxOfKinds({1});
    DeckLayerNode* page = showDeck({0, -1, -1, -1, -1, -1});
    ASSERT_NE(page, nullptr);
    page->setPageIndex(2);
    EXPECT_EQ(text(page, "pageNumberLabel"), "3/6");
    // Indexes run from 0 to 5. Both 6 and -1 are ignored, and the label keeps the 3/6 from index
    // 2.
    page->setPageIndex(6);
    page->setPageIndex(-1);
    EXPECT_EQ(text(page, "pageNumberLabel"), "3/6");
    page->setPageIndex(5);
    EXPECT_EQ(text(page, "pageNumberLabel"), "6/6");
}

TEST_F(DeckLayerNodeTest, ATapOnASlotIsReportedAndATouchMovingToAnotherSlotIsNot) {
    setBoxOfKinds({1, 2, 3, 4, 5, 6});
    DeckLayerNode* page = showDeck({0, 1, 2, 3, 4, 5});
    ASSERT_NE(page, nullptr);
    // The sound is counted from here, since earlier plays may already be in the counter.
    const std::size_t yes = kivtest::soundsPlayed("se/se_yes.mp3");
    testing::tap(centre(testing::findByMember(page, "memberNode2")));
    testing::step();
    ASSERT_EQ(host.taps.size(), 1u);
    EXPECT_EQ(host.taps[0], std::make_pair(static_cast<PagingContentLayer*>(page), 2));
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yes + 1);

    testing::press(centre(testing::findByMember(page, "memberNode2")));
    testing::moveTo(centre(testing::findByMember(page, "memberNode3")));
    testing::release();
    EXPECT_EQ(host.taps.size(), 1u);
    // Letting go over another slot clears the touched slot to -1, so nothing of this touch is left
    // for the next one.
    EXPECT_EQ(page->getTouchedSlot(), -1);

    testing::tap(centre(testing::findByMember(page, "leaderNode")));
    testing::step();
    EXPECT_EQ(host.taps.back().second, 0);
}

TEST_F(DeckLayerNodeTest, HoldingASlotOpensTheDetailUnlessTheFingerMoves) {
    setBoxOfKinds({1, 2});
    DeckLayerNode* page = showDeck({0, 1, -1, -1, -1, -1});
    ASSERT_NE(page, nullptr);
    engine::Node* slot = testing::findByMember(page, "memberNode1");

    testing::press(centre(slot));
    testing::runFor(0.3f);
    EXPECT_FALSE(detailShown());
    // The finger moves by 3 before the hold is complete. The touch then lasts 0.5 s in all, longer
    // than the 0.4 s that open the detail further down, yet nothing opens.
    testing::moveTo(centre(slot) + engine::Vec2(3, 0));
    testing::runFor(0.2f);
    testing::release();
    EXPECT_FALSE(detailShown());
    EXPECT_EQ(host.taps.size(), 1u);  // released on the slot: a tap

    // An empty slot opens nothing.
    ASSERT_TRUE(testing::longPress(testing::findByMember(page, "memberNode3"), 0.5f));
    EXPECT_FALSE(detailShown());

    ASSERT_TRUE(testing::longPress(slot, 0.4f));
    EXPECT_TRUE(detailShown());
    // Waiting on after the hold must not open a second detail layer over the first.
    testing::runFor(0.4f);
    EXPECT_EQ(testing::findAll<MonsterInfoLayer>().size(), 1u);
}

}  // namespace
