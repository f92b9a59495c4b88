/*
 * Follows an evolution through its screens: choosing a unit, checking its materials, level, gold
 * and deck cost, and playing the animation that leads back. The screens share one controller that
 * carries the target's box position, the kind it had before, the position of the evolved unit and
 * the layout to return to. These values have to be set before a screen is opened, because it acts
 * on them as it opens. The last fixture adds a local game server, so one test sends a real request
 * and meets an answer that does not fit the box it brings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/KivImages.h"
#include "Classes/KivScene.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVLayer.h"
#include "Classes/SaveDataManager.h"
#include "Classes/UnitMenu/MonsterDeckLayer.h"
#include "Classes/UnitMenu/MonsterEvolutionAnimationLayer.h"
#include "Classes/UnitMenu/MonsterEvolutionController.h"
#include "Classes/UnitMenu/MonsterEvolutionLayer.h"
#include "Classes/UnitMenu/MonsterEvolutionPopupLayer.h"
#include "Classes/UnitMenu/MonsterEvolutionSelectLayer.h"
#include "Classes/UnitMenu/MonsterMenuLayer.h"
#include "Classes/UnitMenu/MonsterMiniInfoLayer.h"
#include "Classes/UnitMenu/MonsterSelectorCell.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "tests/PlayedSounds.h"
#include "tests/UnitMenu/UnitMenuFixture.h"
#include "tests/support/MemberText.h"
#include "tests/support/SigningGameServer.h"

namespace {

namespace testing = engine::testing;

// Unit kinds of the evolution:
//   1 Ember (fire, rarity 3, cost 8, S, maximum level 50): evolves to 2 with two Shards and a Stone
//   2 Ember II (fire, rarity 5, cost 11, M): the same skill
//   3 Ripple (water, rarity 2, cost 5, S): does not evolve
//   4 Sprout (plant, rarity 2, cost 6, L, maximum level 10): evolves to 5 with a Spark, a Shard and a Stone
//   5 Sprout II (plant, rarity 3, cost 7, L): no skill
//   6 Stone (L), 7 Shard (M), 8 Spark (S): materials
// The growth curve of xp type 1000000 puts level 50 at 125000 and level 10 at 1000.
const char* const kEvolutionMasters = R"({
  "skills": {"100": {"id": 100, "name": "Flame Burst", "description": "Burns one enemy.", "icon": 1, "cooldown": 4, "lv_max": 5}},
  "kivs": {
    "k1": {"id": 1, "name": "Ember", "element": "fire", "type": "attack", "rarity": 3, "cost": 8, "size": "S",
           "max_lv": 50, "xp_type": 1000000, "init_hp": 300, "max_hp": 1200, "init_atk": 120, "max_atk": 600,
           "init_int": 80, "max_int": 400, "skill_id": 100, "evolve": 2, "evolve_materials": [7, 7, 6]},
    "k2": {"id": 2, "name": "Ember II", "element": "fire", "type": "attack", "rarity": 5, "cost": 11, "size": "M",
           "max_lv": 60, "xp_type": 1000000, "init_hp": 500, "max_hp": 2000, "init_atk": 200, "max_atk": 900,
           "init_int": 120, "max_int": 600, "skill_id": 100},
    "k3": {"id": 3, "name": "Ripple", "element": "water", "type": "heal", "rarity": 2, "cost": 5, "size": "S",
           "max_lv": 10, "xp_type": 1000000, "init_hp": 400, "max_hp": 400, "init_atk": 90, "max_atk": 90,
           "init_int": 150, "max_int": 150},
    "k4": {"id": 4, "name": "Sprout", "element": "plant", "type": "balance", "rarity": 2, "cost": 6, "size": "L",
           "max_lv": 10, "xp_type": 1000000, "init_hp": 350, "max_hp": 1500, "init_atk": 150, "max_atk": 700,
           "init_int": 100, "max_int": 500, "evolve": 5, "evolve_materials": [8, 7, 6]},
    "k5": {"id": 5, "name": "Sprout II", "element": "plant", "type": "balance", "rarity": 3, "cost": 7, "size": "L",
           "max_lv": 20, "xp_type": 1000000, "init_hp": 450, "max_hp": 1700, "init_atk": 170, "max_atk": 800,
           "init_int": 110, "max_int": 550},
    "k6": {"id": 6, "name": "Stone", "element": "light", "type": "powerUp", "rarity": 1, "cost": 2, "size": "L",
           "max_lv": 1, "xp_type": 1000000},
    "k7": {"id": 7, "name": "Shard", "element": "dark", "type": "evolution", "rarity": 3, "cost": 3, "size": "M",
           "max_lv": 1, "xp_type": 1000000},
    "k8": {"id": 8, "name": "Spark", "element": "fire", "type": "skillUp", "rarity": 2, "cost": 4, "size": "S",
           "max_lv": 1, "xp_type": 1000000}
  }
})";

// The least xp at which each kind stands at its maximum level, here the cube of that level: 50
// gives 125000 and 10 gives 1000. Changing max_lv or xp_type in the masters means changing these
// as well.
constexpr int kEmberAtMaximum = 125000;
constexpr int kSproutAtMaximum = 1000;

class MonsterEvolutionTest : public unittest::UnitMenuFixture {
protected:
    MonsterEvolutionTest() : UnitMenuFixture(kEvolutionMasters) {
        for (const char* sound : {"se/se_shinka_light.mp3", "se/jingle_evolution.mp3"}) {
            kivtest::writeFile(harness.resourcePath(), sound, "sound");
        }
        clearDecks();
        // Enough for either evolution, 75000 for the Ember and 10000 for the Sprout, so gold is
        // short only where a test lowers it.
        player()->setCoin(100000);
        // The controller is shared and outlives a single test, so a return point left by an
        // earlier one is cleared here.
        MonsterEvolutionController::sharedController()->setReturnPoint("");
    }

    // The caller names the class it expects and gets null when another screen is shown, for
    // instance after the opened one has sent the player elsewhere. Two frames run before the
    // lookup.
    template <class Screen>
    static Screen* openScreen(const std::string& layoutName) {
        kiv::transitionTo(layoutName);
        testing::step();
        testing::step();
        return dynamic_cast<Screen*>(shownScreen());
    }
    // The evolution screen for the unit at the box position.
    static MonsterEvolutionLayer* openEvolution(int target) {
        // The target goes in before the transition: the screen fills its slots, or turns back, by
        // this position when it opens.
        MonsterEvolutionController::sharedController()->settargetKivIndex(target);
        return openScreen<MonsterEvolutionLayer>("MonsterCCB/MonsterEvolutionLayer");
    }
    static std::string text(engine::Node* root, const std::string& member) { return testsupport::memberText(root, member); }
    static bool tapMember(engine::Node* root, const std::string& member) {
        engine::Node* node = testing::findByMember(root, member);
        if (node == nullptr || !testing::tap(node)) return false;
        testing::step();
        return true;
    }
    // One entry for each slot in slot order, with -1 where no unit was found, so a gap keeps its
    // place in the comparison.
    static std::vector<int> boxIndexesOf(const MonsterEvolutionLayer* screen) {
        std::vector<int> indexes;
        for (const auto& slot : screen->getSlots()) indexes.push_back(slot.boxIndex);
        return indexes;
    }
    // The member names count from 1 while the slots count from 0, so callers pass the slot plus
    // one.
    static engine::Sprite* materialIcon(engine::Node* screen, int slot) {
        return dynamic_cast<engine::Sprite*>(testing::findByMember(screen, "materialMonsterIcon" + std::to_string(slot)));
    }
    // The message popups of the screen, by body.
    static PopupLayer* messagePopup(engine::Node* screen) {
        // Found by the default popup tag among the direct children. The refusal and cost popups
        // are of another class and use the screen's own tag, so they are not found this way.
        return dynamic_cast<PopupLayer*>(screen->getChildByTag(QVLayer::kPopupTagDefault));
    }
    // A request shows as an activity indicator or as switched-off input. Either one is enough, so
    // false means that neither is present.
    static bool requestShown() { return testing::findByName("ActivityIndicator") != nullptr || !inputEnabled(); }
};

TEST_F(MonsterEvolutionTest, EachSlotTakesTheFirstFreeOwnedUnitOfItsKindOnce) {
    struct Case {
        const char* what;
        std::vector<int> kinds;
        std::vector<int> deckMembers;  // in deck 3
        std::vector<int> chosen;       // the first three slots
        bool complete;
    };
    // The Ember asks for 7, 7, 6 in this order. With {1, 7, 6, 7} the first slot takes position 1,
    // the second must pass over it and takes 3, and the third takes 2. With one Shard in {7, 1, 6}
    // the second slot stays empty, yet the third is still filled.
    const std::vector<Case> cases = {
        {"every material owned", {1, 7, 6, 7}, {}, {1, 3, 2}, true},
        {"one Shard for two slots", {7, 1, 6}, {}, {0, -1, 2}, false},
        {"a Shard in a deck is passed over", {1, 7, 7, 6, 7}, {1}, {2, 4, 3}, true},
        {"the only Shard in a deck", {1, 7, 7, 6}, {1, 2}, {-1, -1, 3}, false},
    };
    for (const Case& c : cases) {
        setBoxOfKinds(c.kinds);
        clearDecks();
        // Starts as six empty slots; the case's members are then copied over the front ones.
        Player::Deck deck(6, -1);
        std::copy(c.deckMembers.begin(), c.deckMembers.end(), deck.begin());
        setDeck(3, deck);
        // The Ember is not always first, so its position is searched for. Each case must contain a
        // kind 1, or the target would lie past the end of the box.
        const int target = static_cast<int>(std::find(c.kinds.begin(), c.kinds.end(), 1) - c.kinds.begin());
        MonsterEvolutionLayer* screen = openEvolution(target);
        ASSERT_NE(screen, nullptr) << c.what;
        EXPECT_EQ(assertionLines(), 0u) << c.what;
        std::vector<int> expected = c.chosen;
        // The cases give three slots; the rest up to kMaterialSlots have no material and are
        // expected at -1.
        expected.resize(MonsterEvolutionLayer::kMaterialSlots, -1);
        EXPECT_EQ(boxIndexesOf(screen), expected) << c.what;
        // The kind a slot asks for is kept apart from the unit found for it: slot 0 asks for 7
        // even where no Shard is free, and only slots past the list have no kind.
        EXPECT_EQ(screen->getSlots()[0].masterId, 7) << c.what;
        EXPECT_EQ(screen->getSlots()[3].masterId, -1) << c.what;
        // A missing material and the slots past the list are grey; a found one is not.
        for (int slot = 0; slot < MonsterEvolutionLayer::kMaterialSlots; ++slot) {
            const bool grey = slot >= 3 || expected[static_cast<std::size_t>(slot)] < 0;
            EXPECT_EQ(materialIcon(screen, slot + 1)->getColor(),
                      grey ? engine::Color3B(153, 153, 153) : engine::Color3B::WHITE)
                << c.what << " slot " << slot + 1;
        }
        // The target comes first, then the found materials in slot order, with missing ones left
        // out rather than sent as -1. For {7, 1, 6} this makes {1, 0, 2}.
        std::vector<int> sent{target};
        for (int index : c.chosen) {
            if (index >= 0) sent.push_back(index);
        }
        EXPECT_EQ(screen->requestPositions(), sent) << c.what;
        setBoxOfKinds({});
    }
}

TEST_F(MonsterEvolutionTest, TheEvolvedFormItsSkillAndThePriceAreShown) {
    setBox({{1, kEmberAtMaximum, 3}, {7}, {7}, {6}});
    MonsterEvolutionLayer* screen = openEvolution(0);
    ASSERT_NE(screen, nullptr);
    // The factors are the Ember's rarity 3 and its level 50, which is also its maximum. The Sprout
    // further down has rarity 2 and level 10.
    EXPECT_EQ(text(screen, "requiredCoinLabel"), "75000");  // 3 x 50 x 500
    EXPECT_EQ(text(screen, "currentMonsterLvLabel"), "MAX");
    EXPECT_EQ(text(screen, "newMonsterLvLabel"), "Lv.1");
    // The expected values come from the unit's own evolved form rather than from fixed numbers, so
    // this checks what the labels show and not how the values are calculated.
    kiv::Kiv* evolved = box()[0]->createEvolvedKiv();
    EXPECT_EQ(text(screen, "newHpLabel"), std::to_string(evolved->hp));
    EXPECT_EQ(text(screen, "newAtkLabel"), std::to_string(evolved->attack));
    EXPECT_EQ(text(screen, "newIntLabel"), std::to_string(evolved->intelligence));
    EXPECT_EQ(text(screen, "skillNameLabel"), "スキル：Flame Burst");
    EXPECT_EQ(text(screen, "skillDescriptionLabel"), "Burns one enemy.");
    EXPECT_EQ(text(screen, "skillLv"), "3");  // the same skill keeps its level
    EXPECT_EQ(text(screen, "skillCoolDownLabel"), "2");  // cooldown 4 - 3, plus one
    // The skill stands at 3 of 5, so the maximum mark stays hidden.
    EXPECT_FALSE(testing::findByMember(screen, "skillLvMax")->isVisible());
    // Opening the screen stores the kind before the evolution. The animation needs it later, when
    // the box holds only the evolved unit.
    EXPECT_EQ(MonsterEvolutionController::sharedController()->getBaseKivId(), 1);
    auto* menu = dynamic_cast<MainMenuLayer*>(testing::findByMember(screen, "mainMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isSelectedMenuEnabled());

    // An evolved form without a skill.
    setBox({{4, kSproutAtMaximum}, {8}, {7}, {6}});
    // Opened anew for another unit, so the pointer is replaced and the former screen is not used
    // again.
    screen = openEvolution(0);
    ASSERT_NE(screen, nullptr);
    // Sprout II names no skill, so the name turns into the word for none, the description is empty
    // and both numbers become dashes.
    EXPECT_EQ(text(screen, "skillNameLabel"), "スキル：なし");
    EXPECT_EQ(text(screen, "skillDescriptionLabel"), "");
    EXPECT_EQ(text(screen, "skillLv"), "-");
    EXPECT_EQ(text(screen, "skillCoolDownLabel"), "-");
    EXPECT_EQ(text(screen, "requiredCoinLabel"), "10000");  // 2 x 10 x 500
}

TEST_F(MonsterEvolutionTest, AMissingConditionIsToldInOneMessageAndSendsNothing) {
    struct Case {
        const char* what;
        int xp;
        bool materials;
        int coin;
        const char* message;
    };
    // Each row breaks one condition and keeps the others. Gold of exactly 75000 is enough and
    // 74999 is not, which fixes the border, and 1000 xp puts the Ember at level 10 of 50. When
    // several fail, their lines are joined in the order level, materials, gold, each with its own
    // line break.
    const std::vector<Case> cases = {
        {"below the maximum level", 1000, true, 75000, "最大レベルでないと進化することができません\n"},
        {"a material missing", kEmberAtMaximum, false, 75000, "素材ユニットが不足しています\n"},
        {"gold one short", kEmberAtMaximum, true, 74999, "所持ゴールドが不足しています\n"},
        {"all three", 0, false, 0,
         "最大レベルでないと進化することができません\n素材ユニットが不足しています\n所持ゴールドが不足しています\n"},
    };
    for (const Case& c : cases) {
        // One Shard and the Stone are always there and the second Shard is added only for complete
        // materials, so a missing material here means one of three.
        std::vector<unittest::UnitRecord> units{{1, c.xp}, {7}, {6}};
        if (c.materials) units.push_back({7});
        setBox(units);
        player()->setCoin(c.coin);
        MonsterEvolutionLayer* screen = openEvolution(0);
        ASSERT_NE(screen, nullptr) << c.what;
        const std::size_t yes = kivtest::soundsPlayed("se/se_yes.mp3");
        ASSERT_TRUE(tapMember(screen, "evolveButton")) << c.what;
        // The sound answers the tap itself, so it is heard even when the evolution is refused.
        EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yes + 1) << c.what;
        PopupLayer* popup = messagePopup(screen);
        ASSERT_NE(popup, nullptr) << c.what;
        EXPECT_NE(testing::findByText(popup, c.message), nullptr) << c.what << "\n" << testing::dumpTree(popup);
        EXPECT_FALSE(testing::findByMember(popup, "titleBar")->isVisible()) << c.what;
        EXPECT_FALSE(requestShown()) << c.what;
        // The button stays usable after a refusal, so the player can try again once the conditions
        // are met.
        EXPECT_TRUE(dynamic_cast<engine::ControlButton*>(testing::findByMember(screen, "evolveButton"))->isEnabled());
    }
}

TEST_F(MonsterEvolutionTest, ShortGoldAndLevelPulseRedWhileEnoughStaysWhite) {
    // The Ember is at level 10 of 50 and the gold is 10 of 75000, so both labels have a reason to
    // pulse.
    setBox({{1, 1000}, {7}, {7}, {6}});
    player()->setCoin(10);
    MonsterEvolutionLayer* screen = openEvolution(0);
    ASSERT_NE(screen, nullptr);
    auto* coin = testing::findByMember(screen, "requiredCoinLabel");
    auto* level = testing::findByMember(screen, "currentMonsterLvLabel");
    std::uint8_t darkest = 255;
    for (int frame = 0; frame < 72; ++frame) {
        testing::step();
        EXPECT_EQ(coin->getColor().r, 255);
        // Both labels show the same colour in each frame, so they pulse in step and one of them is
        // enough to find the reddest point.
        EXPECT_EQ(coin->getColor(), level->getColor());
        darkest = std::min(darkest, coin->getColor().g);
    }
    EXPECT_LT(darkest, 10);

    setBox({{1, kEmberAtMaximum}, {7}, {7}, {6}});
    player()->setCoin(75000);
    screen = openEvolution(0);
    // Forty steps is a little more than half of the 72 a pulse takes. One that began at white
    // would be close to its reddest now, so white means that there is no pulse.
    for (int frame = 0; frame < 40; ++frame) testing::step();
    EXPECT_EQ(testing::findByMember(screen, "requiredCoinLabel")->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(testing::findByMember(screen, "currentMonsterLvLabel")->getColor(), engine::Color3B::WHITE);
}

TEST_F(MonsterEvolutionTest, AnEvolvedFormOverADecksCostShowsTheCostPopupWhoseEditButtonLeadsToTheDecks) {
    // The Ember in two decks: deck 1 with 29 to spare, deck 5 with 8 + 6 + 6 + 5 + 5 + 5 = 35 of 37
    // used, 2 to spare, while Ember II costs 3 more.
    setBox({{1, kEmberAtMaximum}, {7}, {7}, {6}, {4}, {4}, {4}, {3}, {3}, {3}, {3}, {3}});
    // The first slot holds the Ember alone, so this deck could take the higher cost with ease; it
    // is here to show that one roomy deck does not decide the check.
    setDeck(0, {0, -1, -1, -1, -1, -1});
    setDeck(4, {0, 4, 5, 7, 8, 9});
    player()->setDeckCapacity(37);
    MonsterEvolutionLayer* screen = openEvolution(0);
    ASSERT_NE(screen, nullptr);
    // The tightest deck decides: 37 - 35 leaves 2, while the evolved form costs 11 - 8 = 3 more.
    EXPECT_FALSE(screen->validateDeckCostAfterEvolution());
    ASSERT_TRUE(tapMember(screen, "evolveButton"));
    auto* popup = dynamic_cast<MonsterEvolutionPopupLayer*>(screen->getChildByTag(MonsterEvolutionLayer::kPopupTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), MonsterEvolutionLayer::kPopupZOrder);
    EXPECT_NE(testing::findByText(popup, "コストオーバー"), nullptr);
    EXPECT_NE(testing::findByText(popup, "進化後のコストが編成上限を超えています。コスト上限を超えないように編成をしてください。"),
              nullptr);
    EXPECT_FALSE(requestShown());
    // The log gives the two numbers that were compared, which shows that the refusal came from the
    // tight deck and not from the one with 29 to spare.
    EXPECT_TRUE(testing::logs().contains("delta 3 room 2"));

    // With room for 3 in every deck holding it, the check passes; an empty slot counts nothing.
    setDeck(4, {0, 4, -1, 7, 8, 9});
    // Without the second Sprout the deck costs 29 and has room for 8. The screen was not reopened,
    // so the check reads the decks afresh at each call.
    EXPECT_TRUE(screen->validateDeckCostAfterEvolution());

    // The popup is the one opened by the refused tap above; the change to the deck did not close
    // it.
    testing::runFor(0.3f);
    ASSERT_TRUE(tapMember(popup, "editButton"));
    testing::step();
    testing::step();
    EXPECT_NE(dynamic_cast<MonsterDeckLayer*>(shownScreen()), nullptr);
}

TEST_F(MonsterEvolutionTest, TheRefusalPopupsOwnButtonClosesIt) {
    setBox({{1, kEmberAtMaximum}, {7}, {7}, {6}});
    MonsterEvolutionLayer* screen = openEvolution(0);
    ASSERT_NE(screen, nullptr);
    // Shown directly, because the slots already pass over units in a deck and the usual way
    // through the button would not bring this message up with such a box.
    screen->showPopup(MonsterEvolutionLayer::kMaterialInDeck);
    auto* popup = dynamic_cast<MonsterEvolutionPopupLayer*>(screen->getChildByTag(MonsterEvolutionLayer::kPopupTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(testing::findByText(popup, "合成できません"), nullptr);
    EXPECT_NE(testing::findByText(popup, "素材ユニットが編成に含まれています。編成から外して合成を行ってください。"), nullptr);
    testing::runFor(0.3f);
    ASSERT_TRUE(tapMember(popup, "button"));
    testing::runFor(0.3f);
    // The popup is removed from the screen and not just hidden, so its tag is free again.
    EXPECT_EQ(screen->getChildByTag(MonsterEvolutionLayer::kPopupTag), nullptr);
    EXPECT_EQ(dynamic_cast<MonsterEvolutionLayer*>(shownScreen()), screen);
}

TEST_F(MonsterEvolutionTest, ATargetOutsideTheBoxGoesBackToTheSelectScreen) {
    setBox({{1, kEmberAtMaximum}, {7}});
    // The box has positions 0 and 1, so 2 is the first one past its end.
    MonsterEvolutionController::sharedController()->settargetKivIndex(2);
    kiv::transitionTo("MonsterCCB/MonsterEvolutionLayer");
    // More frames than for a normal opening, since two screens follow each other here: the
    // evolution screen opens and then sends the player on to the select screen.
    for (int frame = 0; frame < 4; ++frame) testing::step();
    EXPECT_NE(dynamic_cast<MonsterEvolutionSelectLayer*>(shownScreen()), nullptr);
    EXPECT_EQ(assertionLines(), 0u);
}

TEST_F(MonsterEvolutionTest, TheSelectScreenOffersOnlyUnitsThatEvolveAndOpensTheEvolutionOfTheChosenOne) {
    // Positions 1 and 3, the Ember and the Sprout, name a kind to evolve to. The Ripple and the
    // Shard do not, and their cells are off.
    setBoxOfKinds({3, 1, 7, 4});
    setDeck(0, {1, -1, -1, -1, -1, -1});
    auto* screen = openScreen<MonsterEvolutionSelectLayer>("MonsterCCB/MonsterEvolutionSelectLayer");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(assertionLines(), 0u);
    MonsterSelectorScrollView* grid = screen->getScrollView();
    EXPECT_EQ(grid->getMode(), MonsterSelectorScrollView::kSingle);
    // Four units give four cells although the capacity is 100: this grid is not padded with empty
    // places as the box and sale grids are.
    ASSERT_EQ(grid->getCells().size(), 4u);
    EXPECT_FALSE(grid->cellAt(0)->isEnabled());
    EXPECT_TRUE(grid->cellAt(1)->isEnabled());
    EXPECT_TRUE(grid->cellAt(1)->isInDeck());  // marked, still chosen
    EXPECT_FALSE(grid->cellAt(2)->isEnabled());
    EXPECT_TRUE(grid->cellAt(3)->isEnabled());
    EXPECT_EQ(text(screen, "monsterNumLabel"), "4");
    EXPECT_EQ(text(screen, "boxCapacityLabel"), "/100");
    EXPECT_EQ(text(screen, "sortLabel"), "入手順");

    grid->setContentOffset(engine::Vec2(0, grid->getViewSize().height - grid->getContentSize().height));
    // A tap only brings up the mini info; the choice is made by its OK button.
    ASSERT_TRUE(testing::tap(grid->cellAt(1)));
    testing::step();
    auto* mini = dynamic_cast<MonsterMiniInfoLayer*>(testing::findByMember(screen, "monsterMiniInfoLayer"));
    ASSERT_NE(mini, nullptr);
    ASSERT_TRUE(mini->isVisible());
    ASSERT_TRUE(tapMember(mini, "okButton"));
    testing::runFor(0.5f);
    // The chosen position reaches the next screen through the controller, not through the
    // transition itself.
    EXPECT_EQ(MonsterEvolutionController::sharedController()->gettargetKivIndex(), 1);
    EXPECT_NE(dynamic_cast<MonsterEvolutionLayer*>(shownScreen()), nullptr);

    // The evolution screen's back leads to the select screen, whose back leads to the units menu.
    ASSERT_TRUE(tapMember(testing::findByMember(shownScreen(), "titleHeader"), "backButton"));
    testing::runFor(0.5f);
    // Looked up again, because the select screen used before was left when the evolution opened.
    screen = dynamic_cast<MonsterEvolutionSelectLayer*>(shownScreen());
    ASSERT_NE(screen, nullptr);
    const std::size_t no = kivtest::soundsPlayed("se/se_no.mp3");
    ASSERT_TRUE(tapMember(testing::findByMember(screen, "titleHeader"), "backButton"));
    testing::runFor(0.5f);
    EXPECT_GT(kivtest::soundsPlayed("se/se_no.mp3"), no);
    EXPECT_NE(dynamic_cast<MonsterMenuLayer*>(shownScreen()), nullptr);
}

class MonsterEvolutionAnimationTest : public MonsterEvolutionTest {
protected:
    // The animation after a Sprout (L) became a Sprout II (L) at box position 1, consuming a Spark
    // (S), a Shard (M) and a Stone (L).
    MonsterEvolutionAnimationLayer* openAnimation(const std::string& returnPoint) {
        // The box as it stands after the evolution, with the three materials already gone. Their
        // kinds can no longer be read from it and are known only through kind 4, whose list names
        // 8, 7 and 6.
        setBoxOfKinds({3, 5});
        MonsterEvolutionController* controller = MonsterEvolutionController::sharedController();
        controller->setEvolvedMonsterIndex(1);
        controller->setBaseKivId(4);
        controller->setReturnPoint(returnPoint);
        return openScreen<MonsterEvolutionAnimationLayer>("MonsterCCB/MonsterEvolutionAnimationLayer");
    }
    // Steps a single frame, enough for a change of section. A tap that leaves the screen is
    // followed by one more step in the tests before the new screen is looked up.
    static void tapAnywhere() {
        testing::tap(engine::Vec2(320, 568));
        testing::step();
    }
};

TEST_F(MonsterEvolutionAnimationTest, ThePicturesAreDressedByTheirSizes) {
    MonsterEvolutionAnimationLayer* screen = openAnimation("MonsterCCB/MonsterEvolutionSelectLayer");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(assertionLines(), 0u);
    engine::SamNode* main = screen->getMainNode();
    ASSERT_NE(main, nullptr);
    // The evolved kind and the kind before it are both L, so each has its picture and a large
    // shadow under the names for that size, and the names for another size stay empty.
    EXPECT_EQ(main->getReplacement("shinka_sac_11x11.png"), kiv::getHomeImageName(5));
    EXPECT_EQ(main->getReplacement("shinka_sac_12x12.png"), "images/home_shadow_l.png");
    EXPECT_EQ(main->getReplacement("shinka_sac_7x7.png"), "");
    EXPECT_EQ(main->getReplacement("shinka_sac_5x5.png"), kiv::getHomeImageName(4));
    EXPECT_EQ(main->getReplacement("shinka_sac_6x6.png"), "images/home_shadow_l.png");
    EXPECT_EQ(main->getReplacement("shinka_sac_1x1.png"), "");
    // Material 1 is S, 2 is M, 3 is L.
    EXPECT_EQ(main->getReplacement("shinka_sac_20x1.png"), kiv::getHomeImageName(8));
    // In the material names the first number goes with the size, 20 for S, 21 for M and 22 for L,
    // and the second is the slot. The M Shard in slot 2 is therefore 21x2.
    EXPECT_EQ(main->getReplacement("shinka_sac_21x2.png"), kiv::getHomeImageName(7));
    EXPECT_EQ(main->getReplacement("shinka_sac_22x3.png"), kiv::getHomeImageName(6));
    // Slot 1 holds an S unit, so its picture for M is empty; only one size is filled for a slot.
    EXPECT_EQ(main->getReplacement("shinka_sac_21x1.png"), "");
    EXPECT_EQ(main->getReplacement("shinka_sac_20x3.png"), "");
    // The light and soul pictures depend on the slot alone, not on the size. Ten slots exist in
    // the animation and this evolution uses three, so slots 4 to 10 must be empty.
    for (int slot = 1; slot <= 10; ++slot) {
        const bool used = slot <= 3;
        const std::string s = std::to_string(slot);
        EXPECT_EQ(main->getReplacement("shinka_sac_30x" + s + ".png"), used ? "sam/evolution/effect_main_shinePurple.png" : "");
        EXPECT_EQ(main->getReplacement("shinka_sac_40x" + s + ".png"), used ? "sam/evolution/effect_soul_purpleBall.png" : "");
        EXPECT_EQ(main->getReplacement("shinka_sac_50x" + s + ".png"), used ? "sam/evolution/effect_soul_purple.png" : "");
        EXPECT_EQ(main->getReplacement("shinka_sac_60x" + s + ".png"), used ? "sam/evolution/soul_kira.png" : "");
    }
    EXPECT_EQ(main->getCurrentSectionName(), "motion_start");
    EXPECT_EQ(screen->getBackgroundNode()->getCurrentSectionName(), "motion_start");
    EXPECT_EQ(kivtest::soundsPlayed("se/se_shinka_light.mp3"), 1u);
}

TEST_F(MonsterEvolutionAnimationTest, TheOpeningRunsIntoTheLoopAndATapThenLeavesForTheReturnPoint) {
    MonsterEvolutionAnimationLayer* screen = openAnimation("MonsterCCB/MonsterEvolutionSelectLayer");
    ASSERT_NE(screen, nullptr);
    // After 4.1 s the opening has ended by itself, which is also when the jingle is heard, and
    // both nodes have gone on to the next section together.
    testing::runFor(4.1f);
    EXPECT_EQ(kivtest::soundsPlayed("se/jingle_evolution.mp3"), 1u);
    EXPECT_EQ(screen->getMainNode()->getCurrentSectionName(), "finishing");
    EXPECT_EQ(screen->getBackgroundNode()->getCurrentSectionName(), "finishing");
    // Not ready until the loop is reached; before that a tap does not leave the screen.
    EXPECT_FALSE(screen->isReady());
    testing::runFor(1.6f);
    EXPECT_TRUE(screen->isReady());
    EXPECT_EQ(screen->getMainNode()->getCurrentSectionName(), "loop");
    // Only the main node goes on in the loop; the background has come to rest.
    EXPECT_FALSE(screen->getBackgroundNode()->isPlaying());
    const std::size_t yes = kivtest::soundsPlayed("se/se_yes.mp3");
    tapAnywhere();
    testing::step();
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yes + 1);
    EXPECT_NE(dynamic_cast<MonsterEvolutionSelectLayer*>(shownScreen()), nullptr);
}

TEST_F(MonsterEvolutionAnimationTest, OnlyTheFirstTapOfTheOpeningSkipsToTheFinishing) {
    MonsterEvolutionAnimationLayer* screen = openAnimation("MonsterCCB/MonsterEvolutionSelectLayer");
    ASSERT_NE(screen, nullptr);
    // One second in, well within the opening, so the tap meets the part that can be skipped.
    testing::runFor(1.0f);
    tapAnywhere();
    EXPECT_EQ(screen->getMainNode()->getCurrentSectionName(), "finishing");
    EXPECT_EQ(screen->getBackgroundNode()->getCurrentSectionName(), "finishing");
    // The skip stops audio once, so the sound of the opening does not run on into the finishing.
    EXPECT_EQ(testing::audio().callsTo("stop").size(), 1u);
    // The frame is kept to compare with the one after the second tap. The same section with a
    // higher frame shows that this tap neither restarted the section nor jumped ahead.
    const int frame = screen->getMainNode()->getCurrentFrame();
    testing::runFor(0.5f);
    tapAnywhere();  // before the loop: nothing
    EXPECT_EQ(screen->getMainNode()->getCurrentSectionName(), "finishing");
    EXPECT_GT(screen->getMainNode()->getCurrentFrame(), frame);
    EXPECT_EQ(dynamic_cast<MonsterEvolutionAnimationLayer*>(shownScreen()), screen);
    // Together with the 0.5 s above this makes 1.6 s, the time the finishing needs before the loop
    // begins.
    testing::runFor(1.1f);
    EXPECT_TRUE(screen->isReady());
    EXPECT_EQ(kivtest::soundsPlayed("se/jingle_evolution.mp3"), 0u);  // skipped with the opening
    tapAnywhere();
    testing::step();
    EXPECT_NE(dynamic_cast<MonsterEvolutionSelectLayer*>(shownScreen()), nullptr);
}

TEST_F(MonsterEvolutionAnimationTest, WithoutAReturnPointTheSceneIsPopped) {
    // The animation pushed above the units menu.
    openScreen<MonsterMenuLayer>("MonsterCCB/MonsterMenuLayer");
    setBoxOfKinds({3, 5});
    MonsterEvolutionController* controller = MonsterEvolutionController::sharedController();
    controller->setEvolvedMonsterIndex(1);
    controller->setBaseKivId(4);
    controller->setReturnPoint("");
    // Pushed through the director, so the scene of the units menu stays beneath it and is there to
    // return to once this one is popped.
    QVScene* scene = QVScene::create();
    scene->addChild(kiv::createNodeFromCCB("MonsterCCB/MonsterEvolutionAnimationLayer"));
    director()->pushScene(scene);
    testing::step();
    testing::step();
    ASSERT_NE(dynamic_cast<MonsterEvolutionAnimationLayer*>(shownScreen()), nullptr);
    tapAnywhere();  // the opening skipped
    // Lets the finishing run out, because the second tap leaves only from the loop.
    testing::runFor(1.6f);
    tapAnywhere();
    testing::step();
    EXPECT_NE(dynamic_cast<MonsterMenuLayer*>(shownScreen()), nullptr);
}

TEST_F(MonsterEvolutionAnimationTest, AnEvolvedUnitNoLongerInTheBoxGoesToTheSelectScreenAtOnce) {
    // The box has one unit, so the evolved position 1 set below is just past its end.
    setBoxOfKinds({3});
    MonsterEvolutionController* controller = MonsterEvolutionController::sharedController();
    controller->setEvolvedMonsterIndex(1);
    controller->setBaseKivId(4);
    controller->setReturnPoint("MonsterCCB/MonsterEvolutionSelectLayer");
    kiv::transitionTo("MonsterCCB/MonsterEvolutionAnimationLayer");
    // Frames for the animation screen to open and for the select screen to take its place.
    for (int frame = 0; frame < 3; ++frame) testing::step();
    EXPECT_NE(dynamic_cast<MonsterEvolutionSelectLayer*>(shownScreen()), nullptr);
    // The opening sound is never played, so the screen turns back before the animation starts.
    EXPECT_EQ(kivtest::soundsPlayed("se/se_shinka_light.mp3"), 0u);
}

}  // namespace

namespace {

// The evolution against a small game server that answers a success naming a position the new
// box does not have.
class MonsterEvolutionResultTest : public MonsterEvolutionTest {
protected:
    // The request is signed with the account and the session, so the game's saved settings and the
    // server must hold the same three values; with different ones the server would not accept the
    // request.
    MonsterEvolutionResultTest() {
        kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
        settings->setUserId(31);
        settings->setAccountId("acct-evolve");
        settings->setSessionId("sess-evolve");
        server.setCredentials(31, "acct-evolve", "sess-evolve");
    }

    // A member of the fixture, so each test has its own server with its own list of received
    // requests.
    testsupport::SigningGameServer server;
};

TEST_F(MonsterEvolutionResultTest, AnEvolvedPositionOutsideTheNewBoxShowsTheConnectionError) {
    // The answer carries all six decks along with the box. They are empty here, so no deck refers
    // to a position the smaller box lacks.
    const std::string decks = R"("deck":[-1,-1,-1,-1,-1,-1],"deck2":[-1,-1,-1,-1,-1,-1],"deck3":[-1,-1,-1,-1,-1,-1],)"
                              R"("deck4":[-1,-1,-1,-1,-1,-1],"deck5":[-1,-1,-1,-1,-1,-1],"deck6":[-1,-1,-1,-1,-1,-1])";
    // The box in the answer has one unit, so 0 is its only position. The gold of 25000 is what
    // remains of 100000 after the price of 75000.
    server.on("/evolve", testsupport::SigningGameServer::Signing::AccountAndSession,
              {200, R"({"status":1,"result":1,"coin":25000,"kivs":[{"id":2,"xp":0,"skill_lv":1}],)" + decks + "}"});
    setBox({{1, kEmberAtMaximum}, {7}, {7}, {6}});
    MonsterEvolutionLayer* screen = openEvolution(0);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapMember(screen, "evolveButton"));
    // The answer comes some frames after the tap, so frames are pumped until the error popup
    // appears, and the test fails if the limit passes first.
    ASSERT_TRUE(testing::pumpUntil([&] { return screen->getChildByTag(QVLayer::kPopupTagConnectionError) != nullptr; },
                                   10));
    // The four units sent from have become one: the box is updated before the evolved position is
    // found not to fit, and it is not rolled back.
    EXPECT_EQ(player()->getKivs().size(), 1u);  // the answer itself was applied
    EXPECT_EQ(dynamic_cast<MonsterEvolutionLayer*>(shownScreen()), screen);
    // Input is switched on again after the error, so the player is not left on a screen that takes
    // no touch.
    EXPECT_TRUE(inputEnabled());
    // Exactly one request arrived, so the error does not lead to a second evolution being sent.
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_TRUE(server.received()[0].accepted) << server.received()[0].refusal;
    // Gives a late transition time to happen, so that the absence of the animation means more than
    // that it had not opened yet.
    testing::runFor(1.0f);
    EXPECT_EQ(testing::findAll<MonsterEvolutionAnimationLayer>().size(), 0u);
}

}  // namespace
