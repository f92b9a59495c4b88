/*
 * Drives the unit box screen and its mini info popup the way a player would: the box and decks are
 * filled, a layout is opened by name, touches are sent, and labels, cells and sounds are read back
 * after stepped frames. The box fixture supplies the opening and text helpers; the popup fixture
 * derives from it and hangs the popup straight on the scene with a delegate that records its
 * calls. Nothing moves by itself between frames, so an expectation about a later state needs a
 * step or a run of time before it. The saved sort order is shared with the save data, so it is set
 * before the screen opens and read again after a choice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/KivScene.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/SaveDataManager.h"
#include "Classes/UnitMenu/MonsterBoxLayer.h"
#include "Classes/UnitMenu/MonsterInfoLayer.h"
#include "Classes/UnitMenu/MonsterMiniInfoLayer.h"
#include "Classes/UnitMenu/MonsterMiniInfoLayerDelegate.h"
#include "Classes/UnitMenu/MonsterSelectorCell.h"
#include "Classes/UnitMenu/MonsterSortSelectLayer.h"
#include "engine/ui/Label.h"
#include "tests/PlayedSounds.h"
#include "tests/TouchableNames.h"
#include "tests/UnitMenu/UnitMenuFixture.h"
#include "tests/support/MemberText.h"

namespace {

namespace testing = engine::testing;

class MonsterBoxLayerTest : public unittest::UnitMenuFixture {
protected:
    // Returns null when another screen is shown, so callers assert on the result before using it.
    // The pointer is taken after the first frame and one more frame runs before it is handed out.
    MonsterBoxLayer* openBox() {
        kiv::transitionTo("MonsterCCB/MonsterBoxLayer");
        testing::step();
        auto* shown = dynamic_cast<MonsterBoxLayer*>(shownScreen());
        testing::step();
        return shown;
    }
    // The bounding box is in the parent's coordinates, so the parent converts it and the node must
    // have one. Scrolling moves the result, so the point is computed after the content offset is
    // set, not before.
    static engine::Vec2 centre(engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }
    static std::string text(engine::Node* root, const std::string& member) { return testsupport::memberText(root, member); }
    // A detail layer counts wherever it is found, so the later true only proves that a tap opened
    // it because the same check was false just before.
    static bool detailShown() { return !testing::findAll<MonsterInfoLayer>().empty(); }
};

TEST_F(MonsterBoxLayerTest, ABoxShortOfItsCapacityShowsEmptyPlacesThatDoNothing) {
    // Eighty units against a capacity of 100 leave positions 80 to 99 as cells without a unit.
    setBoxOfKinds(std::vector<int>(80, 4));
    clearDecks();
    // A deck lists box positions and -1 is an empty slot. Positions 0 and 5 are therefore members,
    // which is why cell 5 carries the mark and cell 6 does not.
    setDeck(2, {0, 5, -1, -1, -1, -1});
    MonsterBoxLayer* screen = openBox();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(assertionLines(), 0u);
    EXPECT_EQ(kivtest::unnamedTouchables(screen), std::vector<std::string>{});  // a script taps them by name
    MonsterSelectorScrollView* grid = screen->getScrollView();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getMode(), MonsterSelectorScrollView::kBrowse);
    ASSERT_EQ(grid->getCells().size(), 100u);
    EXPECT_EQ(grid->cellAt(99)->getKiv(), nullptr);
    EXPECT_TRUE(grid->cellAt(5)->isInDeck());
    // While browsing, a deck member is marked but can still be tapped; the sale grid switches such
    // a cell off.
    EXPECT_TRUE(grid->cellAt(5)->isEnabled());
    EXPECT_FALSE(grid->cellAt(6)->isInDeck());
    EXPECT_EQ(text(screen, "monsterNumLabel"), "80");
    EXPECT_EQ(text(screen, "boxCapacityLabel"), "/100");
    EXPECT_EQ(text(screen, "sortLabel"), "入手順");
    auto* menu = dynamic_cast<MainMenuLayer*>(testing::findByMember(screen, "mainMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getSelectedMenu(), MainMenuLayer::Monster);
    EXPECT_TRUE(menu->isSelectedMenuEnabled());

    // The last place lies at the bottom of the content; scroll there and tap it.
    grid->setContentOffset(engine::Vec2(0, 0));
    testing::tap(centre(grid->cellAt(99)));
    testing::step();
    EXPECT_FALSE(detailShown());

    // A unit opens its detail screen with the yes sound.
    grid->setContentOffset(engine::Vec2(0, grid->getViewSize().height - grid->getContentSize().height));
    // The count is taken just before the tap and compared with plus one, so sounds played earlier
    // in the test do not matter.
    const std::size_t yes = kivtest::soundsPlayed("se/se_yes.mp3");
    testing::tap(centre(grid->cellAt(0)));
    testing::step();
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yes + 1);
    EXPECT_TRUE(detailShown());
}

TEST_F(MonsterBoxLayerTest, ABoxOverItsCapacityShowsEveryUnitAndACounterPulsingRed) {
    setBoxOfKinds(std::vector<int>(105, 3));
    MonsterBoxLayer* screen = openBox();
    ASSERT_NE(screen, nullptr);
    // The grid is not cut at the capacity of 100: the five units beyond it get cells too.
    EXPECT_EQ(screen->getScrollView()->getCells().size(), 105u);
    EXPECT_EQ(text(screen, "monsterNumLabel"), "105");
    auto* count = testing::findByMember(screen, "monsterNumLabel");
    std::vector<engine::Color3B> colours;
    // The 72 steps are one period of 1.2 s at 60 steps to the second, so both ends of the pulse
    // are passed wherever it stands at the start.
    for (int frame = 0; frame < 72; ++frame) {
        testing::step();
        colours.push_back(count->getColor());
        // Red stays full while green and blue fall together, so the colour moves only between
        // white and red and green alone tells how far it has gone.
        EXPECT_EQ(count->getColor().r, 255);
        EXPECT_EQ(count->getColor().g, count->getColor().b);
    }
    // Over one period of 1.2 s the colour runs from white through red and back.
    const auto [darkest, lightest] = std::minmax_element(
        colours.begin(), colours.end(), [](const engine::Color3B& a, const engine::Color3B& b) { return a.g < b.g; });
    // The bounds leave some slack because the pulse is seen only once a frame and its exact
    // extreme may fall between two frames.
    EXPECT_LT(darkest->g, 10);
    EXPECT_GT(lightest->g, 245);

    // Back within its capacity, the counter is white.
    setBoxOfKinds(std::vector<int>(50, 3));
    // One frame is enough and the screen is not reopened: the open screen follows the change of
    // the box by itself.
    testing::step();
    EXPECT_EQ(count->getColor(), engine::Color3B::WHITE);
}

TEST_F(MonsterBoxLayerTest, TheBoxSortsByItsSavedOrderAndSavesANewOne) {
    // Positions 0, 1 and 2 hold kinds 3, 2 and 1 with costs 5, 12 and 8, so sorting by cost must
    // give positions 1, 2, 0, which differs from the order received.
    setBoxOfKinds({3, 2, 1});
    // Saved before the screen opens, because the grid is expected to have this order from the
    // start, with no choice made.
    kiv::SaveDataManager::getInstance()->setSortOrder(MonsterSortableCell::kOrderRarity, kiv::SaveDataManager::UnitBox);
    MonsterBoxLayer* screen = openBox();
    ASSERT_NE(screen, nullptr);
    MonsterSelectorScrollView* grid = screen->getScrollView();
    EXPECT_EQ(grid->getOrder(), MonsterSortableCell::kOrderRarity);
    EXPECT_EQ(grid->getCells()[0]->getKiv(), box()[1]);  // rarity 5 first
    EXPECT_EQ(text(screen, "sortLabel"), "レア度");

    engine::Node* sortButton = testing::findByText(screen, "並び替え");
    ASSERT_TRUE(testing::tap(sortButton));
    testing::step();
    auto* popup = dynamic_cast<MonsterSortSelectLayer*>(testing::findByMember(screen, "sortSelectLayer"));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isOpen());
    ASSERT_TRUE(testing::tap(testing::findByMember(popup, "costButton")));
    testing::runFor(0.3f);
    EXPECT_EQ(grid->getOrder(), MonsterSortableCell::kOrderCost);
    EXPECT_EQ(grid->getCells()[0]->getKiv(), box()[1]);  // cost 12
    EXPECT_EQ(grid->getCells()[2]->getKiv(), box()[0]);  // cost 5
    EXPECT_EQ(text(screen, "sortLabel"), "コスト");
    EXPECT_EQ(kiv::SaveDataManager::getInstance()->getSortOrder(kiv::SaveDataManager::UnitBox),
              MonsterSortableCell::kOrderCost);
}

// Told of the mini info's buttons.
struct MiniInfoHost : MonsterMiniInfoLayerDelegate {
    // Each callback appends its own word, so a test can compare which buttons were reported, how
    // often and in what order.
    void onBackPushed(MonsterMiniInfoLayer*) override { calls.push_back("back"); }
    void onDetailPushed(MonsterMiniInfoLayer*) override { calls.push_back("detail"); }
    void onOkPushed(MonsterMiniInfoLayer*) override { calls.push_back("ok"); }
    std::vector<std::string> calls;
};

class MonsterMiniInfoLayerTest : public MonsterBoxLayerTest {
protected:
    // The popup is given the address of the host, so the host must live as long as the popup can
    // still report to it. Null means the layout did not produce a mini info layer.
    MonsterMiniInfoLayer* showPopup(MiniInfoHost& host) {
        auto* popup = dynamic_cast<MonsterMiniInfoLayer*>(kiv::createNodeFromCCB("MonsterCCB/MonsterMiniInfoLayer"));
        if (popup == nullptr) return nullptr;
        popup->setDelegate(&host);
        scene->addChild(popup);
        testing::step();
        return popup;
    }
    // A missing member gives false just like a hidden one. The tests therefore check each name
    // both ways, visible for one unit and hidden for another, so that a wrong name cannot pass
    // unnoticed.
    static bool visible(engine::Node* root, const std::string& member) {
        engine::Node* node = testing::findByMember(root, member);
        return node != nullptr && node->isVisible();
    }
};

TEST_F(MonsterMiniInfoLayerTest, TheTextsFollowTheUnit) {
    // A record reads kind, xp, skill level. Position 0 is an Ember at level 1 with its skill at 2
    // of 5, and position 2 is the same kind with its skill at 5 of 5.
    setBox({{1, 0, 2}, {3}, {1, 0, 5}});
    MiniInfoHost host;
    MonsterMiniInfoLayer* popup = showPopup(host);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(assertionLines(), 0u);

    popup->setKivIndex(0);
    EXPECT_EQ(popup->getKivIndex(), 0);
    EXPECT_EQ(popup->getKivId(), 1);
    EXPECT_EQ(text(popup, "nameLabel"), "Ember");
    EXPECT_EQ(text(popup, "lvLabel"), "1");
    EXPECT_TRUE(visible(popup, "lvLabel"));
    EXPECT_FALSE(visible(popup, "maxBigSprite"));
    EXPECT_EQ(text(popup, "maxLvLabel"), "(最大Lv.30)");
    EXPECT_EQ(text(popup, "costLabel"), "8");
    EXPECT_EQ(text(popup, "hpLabel"), "300");
    EXPECT_EQ(text(popup, "skillLabel"), "Flame Burst");
    // This label carries the skill's level, 2 from the record, not a number of turns.
    EXPECT_EQ(text(popup, "skillTurnLabel"), "2");
    EXPECT_EQ(text(popup, "skillTurnMaxLabel"), "（最大Lv.5）");
    EXPECT_EQ(text(popup, "leaderSkillNameLabel"), "Fire banner");
    EXPECT_EQ(testing::findByMember(popup, "faceIcon")->getChildrenCount(), 1u);

    popup->setKivIndex(1);  // at its maximum level, without skill or leader skill
    EXPECT_FALSE(visible(popup, "lvLabel"));
    EXPECT_TRUE(visible(popup, "maxBigSprite"));
    EXPECT_EQ(text(popup, "skillLabel"), "なし");
    EXPECT_EQ(text(popup, "skillTurnLabel"), " -");
    // Without a skill the label stays and shows a dash; it gives way to the small maximum mark
    // only for a skill at its top level.
    EXPECT_TRUE(visible(popup, "skillTurnLabel"));
    EXPECT_FALSE(visible(popup, "maxSmallSprite"));
    EXPECT_EQ(text(popup, "skillTurnMaxLabel"), "");
    EXPECT_EQ(text(popup, "skillDescriptionLabel"), "");
    EXPECT_EQ(text(popup, "leaderSkillNameLabel"), "なし");
    // Still one child after the second unit: the earlier face is replaced, not covered by another.
    EXPECT_EQ(testing::findByMember(popup, "faceIcon")->getChildrenCount(), 1u);

    popup->setKivIndex(2);  // its skill at the maximum
    EXPECT_FALSE(visible(popup, "skillTurnLabel"));
    EXPECT_TRUE(visible(popup, "maxSmallSprite"));

    popup->setKivIndex(7);  // outside the box: nothing changes
    EXPECT_EQ(popup->getKivIndex(), 2);
}

TEST_F(MonsterMiniInfoLayerTest, HoldingTheFaceAsksForTheDetailAndSlidingOffDoesNot) {
    setBoxOfKinds({1});
    MiniInfoHost host;
    MonsterMiniInfoLayer* popup = showPopup(host);
    ASSERT_NE(popup, nullptr);
    popup->setKivIndex(0);
    engine::Node* face = testing::findByMember(popup, "faceIcon");

    ASSERT_TRUE(testing::longPress(face, 0.25f));
    EXPECT_EQ(host.calls, std::vector<std::string>{"detail"});

    host.calls.clear();
    const engine::Vec2 onFace = centre(face);
    testing::press(onFace);
    testing::moveTo(onFace + engine::Vec2(200, 0));  // off the face, still on the body
    // Longer than the 0.25 s that was enough for the detail above, so only the slide off the face
    // can explain that nothing is reported.
    testing::runFor(0.3f);
    testing::release();
    EXPECT_TRUE(host.calls.empty());

    // A touch outside the body plays the outro, then reports back with the no sound.
    const std::size_t no = kivtest::soundsPlayed("se/se_no.mp3");
    testing::tap(engine::Vec2(320, 40));
    // The delegate is told after the outro, not at the touch, so time has to run before the calls
    // are read.
    testing::runFor(0.2f);
    EXPECT_EQ(host.calls, std::vector<std::string>{"back"});
    EXPECT_EQ(kivtest::soundsPlayed("se/se_no.mp3"), no + 1);

    // Hidden, it takes no touch.
    popup->setVisible(false);
    host.calls.clear();
    // The same point and the same wait produced a report above, so only the hidden state makes the
    // difference here.
    testing::tap(engine::Vec2(320, 40));
    testing::runFor(0.2f);
    EXPECT_TRUE(host.calls.empty());
}

}  // namespace
