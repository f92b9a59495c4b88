/*
 * Drives the guild's building screens with taps and compares them with the team handed over, the
 * server's records and the activities meant for chat. openWith builds a layout, gives it the team
 * and returns the screen that ends up on display. The tower tests open the invest popup on one
 * page, press an amount, wait for the answer and read the result popup and the page behind it. The
 * status switch turns the server's answers into errors or holds them back. Answers are waited for
 * by condition with pumpFrames, animations mostly by a fixed time with runFor.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/API/TeamSearch.h"
#include "Classes/Building.h"
#include "Classes/ChatManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Guild/TeamBuildingTopLayer.h"
#include "Classes/Guild/TeamTowerLayer.h"
#include "Classes/LayoutNames.h"
#include "Classes/PagingLayer.h"
#include "Classes/Player.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVLayer.h"
#include "Classes/TeamBuildingEffectPopupLayer.h"
#include "Classes/TeamTowerElementNode.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "sandbox/ChatServer.h"
#include "sandbox/GuildRecord.h"
#include "sandbox/StatusSwitch.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/UnitScreensFixture.h"
#include "tests/support/MemberText.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

// The guild's buildings page, its effect list and the tower, as the returning player, who leads
// "Returners' Lodge" (crystals: fire 1, water 3, plant 4 five short of 5, light 5, dark 10 at the
// top), against the in-process sandbox with real taps on the manual clock.
class GuildBuildingScreensTest : public UnitScreensFixture {
protected:
    void SetUp() override { signInAsReturningPlayer(); }

    // The player keeps the ownership; callers get a plain pointer for comparing and for handing to
    // a screen.
    static Team* ownGuild() { return player()->team.get(); }

    template <class Screen>
    Screen* openWith(const char* layout, Team* team) {
        // The cast gives nullptr when the layout's root is of another class, and the tests then
        // stop at their own assertion.
        auto* screen = dynamic_cast<Screen*>(kiv::createNodeFromCCB(layout));
        if (screen == nullptr) return nullptr;
        // The team is set before the transition, so that the screen already has its guild when it
        // is shown.
        screen->setTeam(team);
        kiv::transitionTo(screen, layout);
        testing::step();
        testing::step();
        return shown<Screen>();
    }
    // The default argument is evaluated at each call, so every opening takes the guild the player
    // has at that moment.
    TeamTowerLayer* openTower(Team* team = ownGuild()) { return openWith<TeamTowerLayer>(LayoutNames::TeamTowerLayer, team); }

    static std::string text(engine::Node* root, const std::string& member) { return testsupport::memberText(root, member); }
    // Looks for a member of that name first and for a node of that name second. The result is
    // nullptr when neither exists or the node is no ControlButton.
    static engine::ControlButton* button(engine::Node* root, const std::string& name) {
        engine::Node* node = testing::findByMember(root, name);
        return dynamic_cast<engine::ControlButton*>(node != nullptr ? node : testing::findByName(root, name));
    }
    static std::vector<TeamTowerElementNode*> pagesOf(TeamTowerLayer* tower) {
        std::vector<TeamTowerElementNode*> pages;
        // Keeps the pager's order, so that an index here is also the pager's page index. A page of
        // another class becomes a nullptr entry.
        for (engine::Ref* page : *tower->getPager()->getLayers()) pages.push_back(dynamic_cast<TeamTowerElementNode*>(page));
        return pages;
    }
    static engine::Node* result(TeamTowerLayer* tower) { return testing::findByMember(tower, "resultPopup"); }
    // Returns the percentage of the first progress timer under root, or -1 when there is none,
    // which cannot be mistaken for a real reading.
    static float barOf(engine::Node* root) {
        for (auto* bar : testing::findAll<engine::ProgressTimer>(root)) return bar->getPercentage();
        return -1;
    }
    // Also false when there is no such member, so a false result alone does not prove that the
    // node exists and is hidden.
    static bool visible(engine::Node* root, const std::string& member) {
        engine::Node* node = testing::findByMember(root, member);
        return node != nullptr && node->isVisible();
    }
    // The height of the crystal's picture: the "1" pictures are 140 high, the "2" pictures 160.
    static float crystalHeight(TeamTowerLayer* tower, int crystal) {
        // Crystals are numbered from 1 and pages from 0: page 0 belongs to cristal1.
        engine::ControlButton* cristal = button(tower, "cristal" + std::to_string(crystal));
        engine::Scale9Sprite* background = cristal->getBackgroundSpriteForState(engine::Control::State::NORMAL);
        return background != nullptr ? background->getSprite()->getContentSize().height : 0;
    }
    // Opens the invest popup of the page shown and lets "PopupIn" play.
    static void openInvestPopup(TeamTowerLayer* tower, int page) {
        // Jumps instead of sliding, and lets a few frames pass so that the page's button is in
        // place before it is pressed. The page counts from 0.
        tower->getPager()->jumpTo(page);
        testing::runFor(0.1f);
        ASSERT_TRUE(press(pagesOf(tower)[static_cast<std::size_t>(page)], "investButton"));
        testing::runFor(0.3f);
        ASSERT_TRUE(visible(tower, "popup")) << testing::dumpTree();
    }
    // Matches a part of a text, for messages of which only the beginning is fixed, such as an
    // error code with more behind it.
    static bool showsText(engine::Node* root, const std::string& part) {
        for (engine::Node* node : testing::allNodes(root)) {
            if (node->getTestText().find(part) != std::string::npos) return true;
        }
        return false;
    }
    template <class Screen>
    static Screen* settleOn() {
        // The wait's own result is dropped: if the screen never came, shown() gives nullptr and
        // the caller's assertion tells.
        pumpFrames([] { return shown<Screen>() != nullptr; });
        return shown<Screen>();
    }
    // The tower activities the game has sent to the chat server or still holds for it.
    std::size_t towerActivities() {
        // Adds the commands still queued in the client to those the server has received, because a
        // post moves from one to the other at its own pace. The server's count covers all of the
        // guild's activities, so tests compare with a count taken before the action rather than
        // with a fixed number.
        std::size_t queued = 0;
        for (const std::string& command : ChatManager::getInstance()->getSendQueue()) {
            if (command.find("post_team_activity") != std::string::npos && command.find("\"type\":3") != std::string::npos) ++queued;
        }
        return queued + world.chat().activityCount(lodge().teamId);
    }
    sandbox::GuildRecord& lodge() { return *world.world().findGuild(returning().teamId); }
};

TEST_F(GuildBuildingScreensTest, TheVillageLoopsAndTheBuildingLeadsToTheTowerOfTheSameGuild) {
    auto* buildings = openWith<TeamBuildingTopLayer>(LayoutNames::TeamBuildingTopLayer, ownGuild());
    ASSERT_NE(buildings, nullptr);
    EXPECT_EQ(text(buildings, "titleLabel"), "施設");
    const auto villages = testing::findAll<engine::SamNode>(testing::findByMember(buildings, "bgNode"));
    ASSERT_EQ(villages.size(), 1u);
    EXPECT_EQ(villages[0]->getCurrentSectionName(), "motion_start");
    // Longer than one pass of the section, so that a motion played just once would have stopped by
    // now.
    testing::runFor(4.5f);
    EXPECT_TRUE(villages[0]->isPlaying()) << "a four-second section, looped";

    ASSERT_TRUE(press(buildings, "button1"));
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), 1u);
    auto* tower = settleOn<TeamTowerLayer>();
    ASSERT_NE(tower, nullptr);
    // The same Team pointer is expected, so the building passes its own guild on instead of
    // looking one up.
    EXPECT_EQ(tower->getTeam(), ownGuild());
    EXPECT_EQ(text(tower, "titleLabel"), "祭壇");

    // The header's back button returns to the buildings of the same guild, whose back leads home.
    ASSERT_TRUE(press(tower, "backButton"));
    buildings = settleOn<TeamBuildingTopLayer>();
    ASSERT_NE(buildings, nullptr);
    EXPECT_EQ(buildings->getTeam(), ownGuild());
    testing::back();
    ASSERT_TRUE(pumpFrames([] { return showsLayout(LayoutNames::TeamHomeLayer); }));
}

TEST_F(GuildBuildingScreensTest, AFingerDraggedOffTheBuildingAndLiftedOutsideOpensNothing) {
    auto* buildings = openWith<TeamBuildingTopLayer>(LayoutNames::TeamBuildingTopLayer, ownGuild());
    engine::Node* building = button(buildings, "button1");
    // testing::press puts the finger down and leaves it there until release(), unlike the
    // fixture's press(root, name), which is a whole tap.
    testing::press(centre(building));
    testing::step();
    EXPECT_FLOAT_EQ(building->getScale(), 1.1f);
    // 260 points up is off the building: the pressed scale of 1.1 goes back to 1.0 while the
    // finger is still down, and lifting it there must not count as a press.
    testing::moveTo(centre(building) + engine::Vec2(0, 260));
    testing::step();
    EXPECT_FLOAT_EQ(building->getScale(), 1.0f);
    testing::release();
    testing::runFor(0.5f);
    EXPECT_EQ(shown<TeamBuildingTopLayer>(), buildings);

    // The layout's own popup closes on a touch outside it, and once.
    engine::Node* popup = testing::findByMember(buildings, "popup");
    popup->setVisible(true);
    testing::findByMember(buildings, "swallowLayer")->setVisible(true);
    testing::tap(engine::Vec2(320, 200));
    testing::step();
    // The second tap comes one frame later, while the popup is still closing. The single closing
    // sound below shows that it was ignored.
    testing::tap(engine::Vec2(320, 200));
    testing::runFor(0.3f);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(kivtest::soundsPlayed("se/se_no.mp3"), 1u);
    EXPECT_EQ(shown<TeamBuildingTopLayer>(), buildings);
}

TEST_F(GuildBuildingScreensTest, TheEffectListShowsEachElementsCrystalAndBonusesAndClosesOnce) {
    auto* buildings = openWith<TeamBuildingTopLayer>(LayoutNames::TeamBuildingTopLayer, ownGuild());
    ASSERT_TRUE(press(buildings, "effectListButton"));
    auto effects = testing::findAll<TeamBuildingEffectPopupLayer>();
    ASSERT_EQ(effects.size(), 1u);
    TeamBuildingEffectPopupLayer* popup = effects[0];
    EXPECT_EQ(text(popup, "teamNameLabel"), "Returners' Lodge");
    const std::vector<std::string> levels = {"1", "3", "4", "5", "10"};  // fire, water, plant, light, dark
    // Columns count from 1 and the list from 0: column 4, light, reads levels[3], "5", and so
    // expects "+5%" for hp. The buildings give one per cent of hp a level and nothing to the other
    // two values.
    for (int column = 1; column <= 5; ++column) {
        SCOPED_TRACE(column);
        const std::string n = std::to_string(column);
        EXPECT_EQ(text(popup, "towerLv" + n), levels[static_cast<std::size_t>(column - 1)]);
        EXPECT_EQ(text(popup, "hp" + n), "+" + levels[static_cast<std::size_t>(column - 1)] + "%");
        EXPECT_EQ(text(popup, "attack" + n), "+0%");
        EXPECT_EQ(text(popup, "intelligence" + n), "+0%");
    }
    // A guild without buildings.
    popup->setTeam(Team());
    // An element without a building reads as level 0 with no bonus, not as an empty label.
    EXPECT_EQ(text(popup, "towerLv2"), "0");
    EXPECT_EQ(text(popup, "hp2"), "+0%");

    // Two taps on the close button while "Outro" plays close it once; the screen stays.
    popup->retain();
    ASSERT_TRUE(press(popup, "closeButton"));
    ASSERT_TRUE(press(popup, "closeButton"));
    testing::runFor(0.3f);
    // The retain() above keeps the popup alive after it has left the tree; without it this
    // question would go to a deleted node. release() then gives that reference back.
    EXPECT_EQ(popup->getParent(), nullptr);
    popup->release();
    EXPECT_EQ(shown<TeamBuildingTopLayer>(), buildings);

    // A touch outside the frame closes it too.
    ASSERT_TRUE(press(buildings, "effectListButton"));
    ASSERT_EQ(testing::findAll<TeamBuildingEffectPopupLayer>().size(), 1u);
    testing::tap(engine::Vec2(320, 1000));
    testing::runFor(0.3f);
    EXPECT_TRUE(testing::findAll<TeamBuildingEffectPopupLayer>().empty());
}

TEST_F(GuildBuildingScreensTest, TheTowerShowsOnePagePerElementInItsOrderAndItsCrystalsByLevel) {
    TeamTowerLayer* tower = openTower();
    ASSERT_NE(tower, nullptr);
    const std::vector<TeamTowerElementNode*> pages = pagesOf(tower);
    ASSERT_EQ(pages.size(), 5u);
    struct Case {
        kiv::Element element;
        std::string title, lv, caption, effect;
        float bar;
        bool investable;
        float crystal;
    };
    // Caption and bar show one figure from two sides. Plant lacks 5 of the 100 a level takes, so
    // its bar stands at 95; water lacks 50 and stands at 50; fire lacks all 100 and stands at 0.
    // Dark is at the top level, where the bar is full and investing is off. The effect is the
    // level in per cent.
    const std::vector<Case> cases = {
        {kiv::Element::plant, "草属性", "4", "レベルアップまで:5", "+4%", 95, true, 140},
        {kiv::Element::water, "水属性", "3", "レベルアップまで:50", "+3%", 50, true, 140},
        {kiv::Element::fire, "火属性", "1", "レベルアップまで:100", "+1%", 0, true, 140},
        {kiv::Element::light, "光属性", "5", "レベルアップまで:50", "+5%", 50, true, 160},
        {kiv::Element::dark, "闇属性", "10", "Lvが上限に達しています", "+10%", 100, false, 160},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.title);
        EXPECT_EQ(pages[i]->getElement(), c.element);
        EXPECT_EQ(text(pages[i], "elementLabel"), c.title);
        EXPECT_EQ(text(pages[i], "lvLabel"), c.lv);
        EXPECT_EQ(text(pages[i], "expCaption"), c.caption);
        EXPECT_EQ(text(pages[i], "effectValueLabel"), c.effect);
        EXPECT_FLOAT_EQ(barOf(pages[i]), c.bar);
        EXPECT_EQ(button(pages[i], "investButton")->isEnabled(), c.investable);
        // The picture changes at level 5: plant at 4 still has the lower one, light at 5 the
        // higher one.
        EXPECT_FLOAT_EQ(crystalHeight(tower, static_cast<int>(i) + 1), c.crystal);
    }
    EXPECT_FLOAT_EQ(tower->getPager()->getPositionY(), 30) << "on a window 1136 high";
    // The first page has nothing to its left, so that arrow is hidden until a later page is shown.
    EXPECT_FALSE(visible(tower, "arrowSpriteL"));

    // The crystals and the arrows turn the pages.
    ASSERT_TRUE(press(tower, "cristal4"));
    testing::runFor(0.6f);
    EXPECT_EQ(tower->getPager()->getPageIndex(), 3);
    EXPECT_TRUE(visible(tower, "arrowSpriteL"));
    // One page to the left of index 3, where cristal4 led.
    ASSERT_TRUE(press(tower, "lButton"));
    testing::runFor(0.8f);
    EXPECT_EQ(tower->getPager()->getPageIndex(), 2);
}

TEST_F(GuildBuildingScreensTest, OnAWindow960PointsHighThePagerStandsHigher) {
    // Set before the tower is built, so that its layout is worked out for the lower window.
    engine::Director::getInstance()->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::SHOW_ALL);
    TeamTowerLayer* tower = openTower();
    ASSERT_NE(tower, nullptr);
    // 266 here against 30 on the window 1136 high, while the pager's own height follows the
    // window.
    EXPECT_FLOAT_EQ(tower->getPager()->getPositionY(), 266);
    EXPECT_FLOAT_EQ(tower->getPager()->getContentSize().height, 960);
}

TEST_F(GuildBuildingScreensTest, AnotherGuildsTowerShowsItsCrystalsWithEveryInvestButtonOff) {
    auto* search = make<HomeApi::TeamSearch>();
    ASSERT_EQ(exchange([&] { search->sendPostTeamSearch(1); }), completedOne);
    // The test takes ownership of the Team from the search and holds it to the end, so that it
    // outlives its use by the tower.
    const std::unique_ptr<Team> other(search->getTeam());
    TeamTowerLayer* tower = openTower(other.get());
    ASSERT_NE(tower, nullptr);
    const std::vector<TeamTowerElementNode*> pages = pagesOf(tower);
    ASSERT_EQ(pages.size(), 5u);
    for (TeamTowerElementNode* page : pages) {
        EXPECT_EQ(text(page, "lvLabel"), "1");
        // The buttons are off because the guild is not the player's own; level 1 would leave room
        // to invest.
        EXPECT_FALSE(button(page, "investButton")->isEnabled());
    }
}

TEST_F(GuildBuildingScreensTest, ATowerWhoseRecordsLackKeysOrElementsShowsWhatItHas) {
    Team guild;
    guild.setTeamId(ownGuild()->getTeamId());
    // One sound record and four poor ones: water has no level, dark is a string, plant is null and
    // light is absent. Of these only fire gets a page below, so a record needs to be a dictionary
    // with a level.
    guild.updateBuilding(engine::json::parseDictionary(
        R"({"hp": {"fire": {"lv": 2, "mat": 150}, "water": {"mat": 30}, "dark": "broken", "plant": null}})"));
    TeamTowerLayer* tower = openTower(&guild);
    ASSERT_NE(tower, nullptr);
    // Only the crystals of the player's own guild are read for its tower; another guild id keeps
    // the records handed over.
    guild.setTeamId(ownGuild()->getTeamId() + 1000);
    tower = openTower(&guild);
    ASSERT_NE(tower, nullptr);
    const std::vector<TeamTowerElementNode*> pages = pagesOf(tower);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->getElement(), kiv::Element::fire);
    EXPECT_EQ(text(pages[0], "lvLabel"), "2");
    // Without the span of the level there is nothing to divide by, and the bar is shown full.
    EXPECT_FLOAT_EQ(barOf(pages[0]), 100) << "a record without its span";
    EXPECT_FALSE(button(pages[0], "investButton")->isEnabled());
    ASSERT_TRUE(press(tower, "cristal1"));  // plant: no page to go to
    testing::runFor(0.3f);
    EXPECT_EQ(tower->getPager()->getPageIndex(), 0);
}

TEST_F(GuildBuildingScreensTest, TheMaterialHeldDecidesWhichInvestButtonsWork) {
    struct Case {
        int material;
        bool small, medium, large;
    };
    // The amounts are 10, 100 and 1000, and holding exactly the amount is enough. Each limit is
    // tried from both sides: 9 and 10, 99 and 100, 999 and 1000.
    const std::vector<Case> cases = {{9, false, false, false}, {10, true, false, false}, {99, true, false, false},
                                     {100, true, true, false}, {999, true, true, false}, {1000, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        // Set on the client's player before the tower is opened, and the tower is opened anew for
        // each case, so that the buttons are worked out from this figure.
        player()->setMaterial(c.material);
        TeamTowerLayer* tower = openTower();
        ASSERT_NE(tower, nullptr);
        EXPECT_EQ(button(tower, "investButtonS")->isEnabled(), c.small);
        EXPECT_EQ(button(tower, "investButtonM")->isEnabled(), c.medium);
        EXPECT_EQ(button(tower, "investButtonL")->isEnabled(), c.large);
    }
}

TEST_F(GuildBuildingScreensTest, ASwipeAcrossThePageOpensNoInvestPopupButManyTinyMovesStillPress) {
    TeamTowerLayer* tower = openTower();
    engine::Node* invest = button(pagesOf(tower)[0], "investButton");
    const engine::Vec2 at = centre(invest);
    testing::press(at);
    testing::step();
    // 15 points out and 15 back make 30, although the finger ends where it began: the length of
    // the path decides, not the distance between press and release.
    testing::moveTo(at + engine::Vec2(15, 0));
    testing::step();
    testing::moveTo(at);
    testing::step();
    testing::release();
    testing::runFor(0.3f);
    EXPECT_FALSE(visible(tower, "popup")) << "30 points moved";

    testing::press(at);
    testing::step();
    for (int i = 1; i <= 40; ++i) {
        // i % 2 is 1, 0, 1 and so on, so the finger swings between half a point and none. The 40
        // moves add up to 20 points on paper, but each is too small to be counted.
        testing::moveTo(at + engine::Vec2(0.5f * static_cast<float>(i % 2), 0));
        testing::step();
    }
    testing::release();
    testing::runFor(0.3f);
    EXPECT_TRUE(visible(tower, "popup")) << "each move under one point adds nothing";
}

TEST_F(GuildBuildingScreensTest, AnInvestmentThatRaisesTheLevelPostsOneActivityAndShowsBothLevels) {
    TeamTowerLayer* tower = openTower();
    openInvestPopup(tower, 0);
    // Read before investing, since the investment changes the material held.
    const std::string material = std::to_string(player()->getMaterial());
    EXPECT_EQ(text(tower, "popupHeading"), "草属性のクリスタル");
    EXPECT_EQ(text(tower, "materialNum"), material);
    EXPECT_EQ(text(tower, "levelLabel"), "4");
    EXPECT_EQ(text(tower, "levelUpLabel"), "レベルアップまで:5");

    const std::size_t activities = towerActivities();
    // Plant stands at 95 of 100. The small button invests 10, which passes the 5 still missing and
    // lifts level 4 to 5.
    ASSERT_TRUE(press(tower, "investButtonS"));
    ASSERT_NE(tower->getChildByTag(TeamTowerLayer::kIndicatorTag), nullptr);
    // The indicator is put up by the press and taken away when the answer has been dealt with, so
    // its going marks the end of the request.
    ASSERT_TRUE(pumpFrames([&] { return tower->getChildByTag(TeamTowerLayer::kIndicatorTag) == nullptr; }));
    EXPECT_EQ(requestsTo("/team/invest").size(), 1u);
    EXPECT_EQ(requestsTo("/team/invest").front()->stringValue("element"), "plant");
    EXPECT_TRUE(pumpFrames([&] { return towerActivities() == activities + 1; }));
    EXPECT_NE(button(tower, "cristal1")->getChildByTag(TeamTowerLayer::kLevelUpEffectTag), nullptr);

    // The result popup waits for the level-up effect on the crystal, so this run is much longer
    // than the one for an ordinary popup.
    testing::runFor(2.3f);
    EXPECT_TRUE(visible(tower, "resultPopup"));
    EXPECT_EQ(text(tower, "investedLabel"), "資材を 10 投資しました！");
    EXPECT_EQ(text(result(tower), "preLvLabel"), "Lv.4");
    EXPECT_EQ(text(result(tower), "lvLabel"), "Lv.5");
    EXPECT_TRUE(visible(tower, "resultLevelUpSprite"));
    EXPECT_FALSE(visible(tower, "levelUpBreakerBar"));
    EXPECT_EQ(text(result(tower), "preEffectLabel"), "+4%");
    EXPECT_EQ(text(result(tower), "effectLabel"), "+5%");
    // With an old and a new effect side by side the new one stands at 370; without a level-up it
    // moves to the arrow's place, as the next test checks.
    EXPECT_FLOAT_EQ(testing::findByMember(result(tower), "effectLabel")->getPositionX(), 370);
    EXPECT_EQ(text(tower, "resultElementDescriptionLabel"), "ユニットのHP");
    // The page behind the popup is refreshed as well, not just the result.
    EXPECT_EQ(text(pagesOf(tower)[0], "lvLabel"), "5");
    EXPECT_FLOAT_EQ(crystalHeight(tower, 1), 160) << "the level-5 picture";
    // A post on its way from the send queue to the chat server is counted in neither for a moment.
    EXPECT_TRUE(pumpFrames([&] { return towerActivities() == activities + 1; }));

    ASSERT_TRUE(press(tower, "resultOkButton"));
    testing::runFor(0.3f);
    EXPECT_FALSE(visible(tower, "resultPopup"));
}

TEST_F(GuildBuildingScreensTest, AnInvestmentWithinTheLevelPostsNothingAndShowsTheMaterialStillNeeded) {
    TeamTowerLayer* tower = openTower();
    openInvestPopup(tower, 1);  // water, level 3 at 250
    const std::size_t activities = towerActivities();
    ASSERT_TRUE(press(tower, "investButtonS"));
    // No level-up effect plays here, so the popup is awaited by its visibility instead of a fixed
    // time.
    ASSERT_TRUE(pumpFrames([&] { return visible(tower, "resultPopup"); }));
    EXPECT_EQ(towerActivities(), activities);
    // Within a level the two level labels carry the material still needed instead: 50 before, 40
    // after investing 10. The bar between them and the missing "Lv." tell the two uses apart.
    EXPECT_EQ(text(result(tower), "preLvLabel"), "50");
    EXPECT_EQ(text(result(tower), "lvLabel"), "40");
    EXPECT_TRUE(visible(tower, "levelUpBreakerBar"));
    EXPECT_FALSE(visible(tower, "resultLevelUpSprite"));
    EXPECT_FALSE(visible(tower, "effectArrow"));
    EXPECT_FALSE(visible(tower, "preEffectLabel"));
    // There is no change of effect to show, so the arrow and the old value are hidden and the
    // single value takes the arrow's place.
    EXPECT_FLOAT_EQ(testing::findByMember(result(tower), "effectLabel")->getPositionX(),
                    testing::findByMember(result(tower), "effectArrow")->getPositionX());
    // A touch outside the result closes it.
    testing::runFor(0.3f);
    testing::tap(engine::Vec2(320, 1050));
    testing::runFor(0.3f);
    EXPECT_FALSE(visible(tower, "resultPopup"));
}

TEST_F(GuildBuildingScreensTest, RefusalsAndFailuresAreToldAndLeaveTheInvestPopupAndThePagesAsTheyWere) {
    TeamTowerLayer* tower = openTower();
    openInvestPopup(tower, 0);
    // The client believes the player holds more than the server knows of.
    returning().material = 50;
    // The medium button invests 100. The client's own figure lets it be pressed, but the server
    // holds only 50 for the player and refuses.
    ASSERT_TRUE(press(tower, "investButtonM"));
    ASSERT_TRUE(pumpFrames([&] { return popupTitled("エラー") != nullptr; }));
    EXPECT_NE(testing::findByText(popupTitled("エラー"), "資源が足りません"), nullptr);
    EXPECT_NE(tower->getChildByTag(QVLayer::kPopupTagDefault), nullptr);
    EXPECT_TRUE(visible(tower, "popup"));
    EXPECT_EQ(text(pagesOf(tower)[0], "lvLabel"), "4");
    // A refusal takes nothing: the server's record still has the full 50.
    EXPECT_EQ(returning().material, 50);

    world.statusSwitch().set("/team/invest", StatusSwitch::status(500));
    // Lets the refusal's popup finish opening before its button is tapped.
    testing::runFor(0.3f);
    ASSERT_TRUE(tapMember(popupTitled("エラー"), "button"));
    testing::runFor(0.3f);
    // The small amount of 10 is covered by the 50 the server holds, so this failure comes from the
    // status 500 alone.
    ASSERT_TRUE(press(tower, "investButtonS"));
    // A failed connection has its own popup tag, separate from the default one used for the
    // refusal above.
    ASSERT_TRUE(pumpFrames([&] { return tower->getChildByTag(QVLayer::kPopupTagConnectionError) != nullptr; }))
        << testing::dumpTree();
    EXPECT_TRUE(showsText(tower->getChildByTag(QVLayer::kPopupTagConnectionError), "コード：500-"));
    EXPECT_TRUE(visible(tower, "popup"));
    EXPECT_EQ(tower->getChildByTag(TeamTowerLayer::kIndicatorTag), nullptr);
}

TEST_F(GuildBuildingScreensTest, AnAnswerAfterTheTowerIsLeftReachesNothing) {
    TeamTowerLayer* tower = openTower();
    openInvestPopup(tower, 0);
    // The answer is held back for one second, so that the tower can be left while the request is
    // still under way.
    world.statusSwitch().set("/team/invest", StatusSwitch::slow(1.0));
    ASSERT_TRUE(press(tower, "investButtonS"));
    // From here on the tower may be gone, so the test no longer touches its pointer and looks only
    // at what is on display.
    kiv::transitionTo(LayoutNames::TeamHomeLayer);
    testing::runFor(0.1f);
    ASSERT_TRUE(showsLayout(LayoutNames::TeamHomeLayer));
    testing::runFor(1.5f);
    // Waits for the request to show up at the server, and the half second after it gives a late
    // answer time to do harm if it could.
    pumpFrames([&] { return !requestsTo("/team/invest").empty(); });
    testing::runFor(0.5f);
    EXPECT_TRUE(showsLayout(LayoutNames::TeamHomeLayer));
    // Searches everything on display, so a result or error popup would be found on the guild's
    // home screen too.
    EXPECT_TRUE(testing::findAll<PopupLayer>().empty());
}

}  // namespace
