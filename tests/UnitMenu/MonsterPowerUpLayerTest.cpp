/*
 * Checks the power-up screen from the choice of materials to the server's answer, along with the
 * controller that holds that choice. choose() writes the base and the slots into the shared
 * controller, and openScreen() then builds the screen from them and from the player's box, so the
 * box and the choice have to be set before it opens. Tapping the decide button leads to the gold
 * popup, the confirmation for rare materials or a request. Answers are either handed straight to
 * requestCompleted() or served by a local game server.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/API/PowerUp.h"
#include "Classes/KivScene.h"
#include "Classes/Login/OpeningTitleLayer.h"
#include "Classes/PopupLayer.h"
#include "Classes/UnitMenu/MonsterMaterialConfirmLayer.h"
#include "Classes/UnitMenu/MonsterPowerUpAnimationLayer.h"
#include "Classes/UnitMenu/MonsterPowerUpController.h"
#include "Classes/UnitMenu/MonsterPowerUpLayer.h"
#include "Classes/UnitMenu/MonsterPowerUpMaterialLayer.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "Classes/SaveDataManager.h"
#include "tests/PlayedSounds.h"
#include "tests/support/SigningGameServer.h"
#include "tests/UnitMenu/UnitMenuFixture.h"

namespace {

namespace testing = engine::testing;
using unittest::UnitRecord;

// Total experience of a unit kind at a level.
int xpAtLevel(int kind, int level) { return kiv::Kiv::createWithLv(kind, level, 1, 0, 0)->lvToExp(level); }

// Starts with cleared decks and 100000 coins, far above the prices used here, so that gold runs
// short only where a test lowers it. The destructor resets the controller because it is shared
// with the tests that follow.
class MonsterPowerUpLayerTest : public unittest::UnitMenuFixture {
protected:
    MonsterPowerUpLayerTest() {
        clearDecks();
        player()->setCoin(100000);
    }
    ~MonsterPowerUpLayerTest() override { controller()->reset(); }

    static MonsterPowerUpController* controller() { return MonsterPowerUpController::sharedController(); }
    // The base at box position 0 and the materials in the slots, in order.
    static void choose(const std::vector<int>& materials) {
        controller()->reset();
        controller()->setBaseKivIndex(0);
        // The setter writes to whichever slot the frame index points at, so the index has to be
        // set before each material. After the loop it still points at the last slot written, or
        // stays at -1 when there are no materials.
        for (std::size_t slot = 0; slot < materials.size(); ++slot) {
            controller()->setMaterialFrameIndex(static_cast<int>(slot));
            controller()->setMaterialKivIndex(materials[slot]);
        }
    }
    MonsterPowerUpLayer* openScreen() {
        kiv::transitionTo("MonsterCCB/MonsterPowerUpLayer");
        testing::runFrames(2);
        return dynamic_cast<MonsterPowerUpLayer*>(shownScreen());
    }
    // A missing or differently typed member gives a marker text, so the comparison fails with a
    // readable message instead of a null dereference.
    static std::string text(engine::Node* screen, const char* member) {
        auto* label = dynamic_cast<engine::Label*>(testing::findByMember(screen, member));
        return label != nullptr ? label->getString() : "<none>";
    }
    static engine::ControlButton* button(engine::Node* screen, const std::string& member) {
        return dynamic_cast<engine::ControlButton*>(testing::findByMember(screen, member));
    }
    static MonsterMaterialConfirmLayer* confirmation(engine::Node* screen) {
        return dynamic_cast<MonsterMaterialConfirmLayer*>(testing::findByMember(screen, "confirmLayer"));
    }
    static std::size_t messagePopups(engine::Node* screen, const std::string& body) {
        return testing::findByText(screen, body) != nullptr ? 1 : 0;
    }
};

// Needs no box and no screen, so it is a plain TEST. Without the fixture's destructor it has to
// reset the shared controller itself, before each case and again at the end.
TEST(MonsterPowerUpControllerTest, SlotsStayPackedAndAFrameOutsideTheSlotsChangesNothing) {
    MonsterPowerUpController* controller = MonsterPowerUpController::sharedController();
    using Slots = std::array<int, 5>;
    struct Case {
        Slots start;
        int frame;
        int write;  // -2: remove
        Slots expected;
    };
    // Removing slot 1 of 4, 7, 9 moves the 9 down and gives 4, 9 with -1 behind it, so no gap is
    // left between materials. Writing 8 at slot 2 replaces the 3 and moves nothing. Valid slots
    // are 0 to 4, which is why frames -1 and 5 leave the slots as they were for both a write and a
    // removal.
    const std::vector<Case> cases = {
        {{4, 7, -1, -1, -1}, 0, -2, {7, -1, -1, -1, -1}},
        {{4, 7, 9, -1, -1}, 1, -2, {4, 9, -1, -1, -1}},
        {{1, 2, 3, 4, 5}, 4, -2, {1, 2, 3, 4, -1}},
        {{1, 2, 3, 4, 5}, 2, 8, {1, 2, 8, 4, 5}},
        {{1, 2, -1, -1, -1}, -1, 8, {1, 2, -1, -1, -1}},
        {{1, 2, -1, -1, -1}, 5, -2, {1, 2, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        controller->reset();
        EXPECT_EQ(controller->getBaseKivIndex(), -1);
        EXPECT_EQ(controller->getMaterialFrameIndex(), -1);
        // The start values go through the same setter, with -1 written for an empty slot. All
        // starts have their materials at the front, the packed form the controller is expected to
        // keep.
        for (int slot = 0; slot < 5; ++slot) {
            controller->setMaterialFrameIndex(slot);
            controller->setMaterialKivIndex(c.start[static_cast<std::size_t>(slot)]);
        }
        controller->setMaterialFrameIndex(c.frame);
        if (c.write == -2) {
            controller->removeMaterialKivIndex();
        } else {
            controller->setMaterialKivIndex(c.write);
        }
        EXPECT_EQ(controller->getMaterialKivIndexes(), c.expected) << c.frame << " " << c.write;
    }
    controller->reset();
}

TEST_F(MonsterPowerUpLayerTest, ThePriceAndTheExperienceBlockFollowTheBaseAndItsMaterials) {
    struct Case {
        std::vector<UnitRecord> box;  // the base first
        std::size_t materials;
        std::string price;
        std::string required;
        float addBar;  // below 0: more than the bar at the base's progress
        bool decide;
    };
    const int tenOfEmber = xpAtLevel(1, 10);
    // In the first case the base is at level 10 with one material, and the price is 10 x 100 +
    // 1000 = 2000. In the second the base is at its maximum level, so no experience is required
    // although the power-up can still be decided. Without materials the price is 0 and the button
    // is disabled.
    const std::vector<Case> cases = {
        {{{1, tenOfEmber}, {1}}, 1, "2000", std::to_string(xpAtLevel(1, 11) - tenOfEmber), -1, true},
        {{{8, xpAtLevel(8, 10)}, {6}}, 1, "1250", "0", 0, true},
        {{{1, tenOfEmber}, {6}}, 0, "0", std::to_string(xpAtLevel(1, 11) - tenOfEmber), 0, false},
    };
    for (const Case& c : cases) {
        setBox(c.box);
        std::vector<int> materials;
        // The base takes box position 0, so the materials are the positions from 1 on.
        for (std::size_t i = 1; i <= c.materials; ++i) materials.push_back(static_cast<int>(i));
        choose(materials);
        MonsterPowerUpLayer* screen = openScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(assertionLines(), 0u);
        EXPECT_EQ(screen->getPageTitle(), "強化合成");
        EXPECT_EQ(text(screen, "requiredCoinLabel"), c.price);
        EXPECT_EQ(text(screen, "requiredExpLabel"), c.required);
        EXPECT_EQ(button(screen, "decideButton")->isEnabled(), c.decide);
        const auto bars = testing::findAll<engine::ProgressTimer>(screen);
        ASSERT_EQ(bars.size(), 4u);  // experience, its gain, action experience, its gain
        // The bars are compared in the first two cases. The third has a gain of 0 but still
        // requires experience, so it takes neither branch and is there for the price and the
        // disabled button.
        if (c.addBar < 0) {
            EXPECT_GT(bars[1]->getPercentage(), bars[0]->getPercentage());
            EXPECT_EQ(text(screen, "earningExpLabel"), "150");  // 100 at level 1, x 1.5 for the same element
        } else if (c.required == "0") {
            EXPECT_FLOAT_EQ(bars[1]->getPercentage(), c.addBar);
        }
    }
    // The base at its maximum level: its bar full, the materials' gain empty.
    setBox({{8, xpAtLevel(8, 10)}, {6}});
    choose({1});
    MonsterPowerUpLayer* screen = openScreen();
    std::vector<float> percents;
    for (auto* bar : testing::findAll<engine::ProgressTimer>(screen)) percents.push_back(bar->getPercentage());
    EXPECT_EQ(percents, (std::vector<float>{100, 0, 0, 0}));
    EXPECT_EQ(text(screen, "actionLvLabel"), "-");
    EXPECT_EQ(text(screen, "maxLvLabel"), "(最大Lv.10)");
}

TEST_F(MonsterPowerUpLayerTest, AFilledSlotIsReplacedAndAnyEmptySlotFillsTheFirstEmptyPlace) {
    setBoxOfKinds({1, 6, 6, 6});
    // Buttons are numbered from 1 and frames from 0. With two slots filled, button 2 selects its
    // own frame 1 to replace that material, while buttons 3, 4 and 5 all select frame 2, the first
    // empty one. Filling frame 4 directly would leave a gap in slots that have to stay packed.
    const std::vector<std::pair<const char*, int>> pushes = {
        {"materialMonsterButton2", 1}, {"materialMonsterButton4", 2}, {"materialMonsterButton3", 2},
        {"materialMonsterButton5", 2}};
    for (const auto& [slotButton, frame] : pushes) {
        choose({1, 2});
        MonsterPowerUpLayer* screen = openScreen();
        ASSERT_NE(screen, nullptr);
        // The tag carries the box position of the slot's material, or -1 for an empty slot.
        EXPECT_EQ(button(screen, "materialMonsterButton1")->getTag(), 1);
        EXPECT_EQ(button(screen, "materialMonsterButton3")->getTag(), -1);
        EXPECT_EQ(text(screen, "materialLv1"), "MAX");
        EXPECT_EQ(text(screen, "materialLv3"), "");
        const std::size_t yes = kivtest::soundsPlayed("se/se_yes.mp3");
        ASSERT_TRUE(testing::tap(button(screen, slotButton)));
        testing::runFor(0.4f);
        EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yes + 1);
        EXPECT_EQ(controller()->getMaterialFrameIndex(), frame) << slotButton;
        EXPECT_NE(dynamic_cast<MonsterPowerUpMaterialLayer*>(shownScreen()), nullptr) << slotButton;
    }
}

TEST_F(MonsterPowerUpLayerTest, GoldShortShowsThePopupAndSendsNothing) {
    setBoxOfKinds({1, 6});
    choose({1});
    // One coin less than the price, the closest amount that still has to be refused.
    player()->setCoin(1099);  // 1 x 100 x 1 + 1000 due
    MonsterPowerUpLayer* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(testing::tap(button(screen, "decideButton")));
    testing::step();
    EXPECT_EQ(messagePopups(screen, "所持ゴールドが不足しています"), 1u);
    EXPECT_EQ(screen->getActivityIndicator(), nullptr);
    EXPECT_TRUE(button(screen, "decideButton")->isEnabled());
    // The price keeps pulsing: black at the start of a period, red half way through it.
    auto* price = dynamic_cast<engine::Label*>(testing::findByMember(screen, "requiredCoinLabel"));
    testing::runFor(0.3f);
    // The colour is sampled near the peak of the pulse and not exactly on it, so a high red value
    // is accepted instead of the full 255.
    EXPECT_GT(price->getColor().r, 200);
    EXPECT_EQ(price->getColor().g, 0);
    // Exactly the price is enough: the label is back to black after a single step, so the screen
    // compares the coins again while it is open.
    player()->setCoin(1100);
    testing::step();
    EXPECT_EQ(price->getColor().r, 0);
}

TEST_F(MonsterPowerUpLayerTest, OnlyRareMaterialsAreConfirmedAndCancelGivesTheControlsBack) {
    // 0 the base, 1 Ripple (rarity 2), 2 Shard (rarity 3), 3 Spark (rarity 2).
    setBoxOfKinds({1, 3, 7, 8});
    choose({1, 2, 3});
    MonsterPowerUpLayer* screen = openScreen();
    MonsterMaterialConfirmLayer* confirm = confirmation(screen);
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->isVisible());
    ASSERT_TRUE(testing::tap(button(screen, "decideButton")));
    testing::step();
    EXPECT_TRUE(confirm->isVisible());
    // The icons are filled from the front with the rare materials alone, so the Shard appears in
    // icon 0 although it sits in the second slot.
    EXPECT_TRUE(confirm->getFaceIcon(0)->isVisible());
    EXPECT_FALSE(confirm->getFaceIcon(1)->isVisible());  // only the Shard
    EXPECT_NE(testing::findByText(confirm, "レア以上のユニットが含まれています"), nullptr);
    EXPECT_FALSE(button(screen, "decideButton")->isEnabled());
    EXPECT_FALSE(button(screen, "multipleMaterialButton")->isEnabled());
    EXPECT_EQ(screen->getActivityIndicator(), nullptr);

    ASSERT_TRUE(testing::tap(testing::findByMember(confirm, "cancelButton")));
    testing::step();
    EXPECT_FALSE(confirm->isVisible());
    EXPECT_TRUE(button(screen, "decideButton")->isEnabled());
    EXPECT_TRUE(button(screen, "multipleMaterialButton")->isEnabled());

    // Materials of rarity 2 at most go out at once, with the values before and the ids sent.
    setBox({{1, 40, 2, 5}, {3}, {8}});
    choose({1, 2});
    screen = openScreen();
    ASSERT_TRUE(testing::tap(button(screen, "decideButton")));
    testing::step();
    EXPECT_FALSE(confirmation(screen)->isVisible());
    EXPECT_NE(screen->getActivityIndicator(), nullptr);
    // These have to be stored when the request goes out, because the answer replaces the box and
    // the old values with it.
    EXPECT_EQ(controller()->getBeforeXp(), 40);
    EXPECT_EQ(controller()->getBeforeSkillLv(), 2);
    EXPECT_EQ(controller()->getBeforeActionXp(), 5);
    // The ids are unit kinds and not box positions: positions 0, 1 and 2 hold kinds 1, 3 and 8,
    // with the base first.
    EXPECT_EQ(controller()->getRequestKivIds(), (std::vector<int>{1, 3, 8}));
}

TEST_F(MonsterPowerUpLayerTest, AGradeMovesToTheAnimationWhoseReturnPointFollowsTheGrownUnit) {
    struct Case {
        int status;
        UnitRecord grown;
        const char* returnPoint;  // "" when the screen is rebuilt instead
    };
    const int maxedEmber = xpAtLevel(1, 30);
    // An Ember is fully grown at level 30 with skill 5, so the second case returns to the base
    // picker. With skill 4 it can still gain from a power-up and the same screen comes back, even
    // at level 30. Status -2 is no grade, so no animation is shown.
    const std::vector<Case> cases = {
        {1, {1, 100}, "MonsterCCB/MonsterPowerUpLayer"},
        {2, {1, maxedEmber, 5}, "MonsterCCB/MonsterPowerUpBaseLayer"},
        {3, {1, maxedEmber, 4}, "MonsterCCB/MonsterPowerUpLayer"},
        {-2, {1, 100}, ""},
    };
    for (const Case& c : cases) {
        // The grown unit sits at position 1 while choose() makes position 0 the base, so an index
        // of 1 in the controller can only come from the request's result.
        setBox({{6}, c.grown});
        choose({0});
        // A marker that no screen would write, so that the failing status can be shown to leave
        // the return point alone.
        controller()->setReturnPoint("unset");
        controller()->setRequestKivIds({6, 1});
        MonsterPowerUpLayer* screen = openScreen();
        ASSERT_NE(screen, nullptr);
        // The result index has to be in the request before requestCompleted() runs, since that
        // call reads it to find the grown unit. Calling it directly takes the server out of this
        // test.
        screen->getRequest()->resultKivIndex = 1;
        screen->requestCompleted(screen->getRequest(), c.status);
        testing::runFrames(2);
        if (c.returnPoint[0] == '\0') {
            EXPECT_NE(dynamic_cast<MonsterPowerUpLayer*>(shownScreen()), nullptr) << c.status;
            EXPECT_EQ(controller()->getReturnPoint(), "unset");
            continue;
        }
        EXPECT_NE(dynamic_cast<MonsterPowerUpAnimationLayer*>(shownScreen()), nullptr) << c.status;
        EXPECT_EQ(controller()->getSuccess(), c.status);
        EXPECT_EQ(controller()->getKivIndex(), 1);
        EXPECT_EQ(controller()->getReturnPoint(), c.returnPoint) << c.status;
    }
}

// The power-up screen against a small game server of the test's own, which answers what the
// sandbox never would.
class MonsterPowerUpAnswerTest : public MonsterPowerUpLayerTest {
protected:
    // The client's stored user, account and session have to match the server's, because the answer
    // below is registered with signing by account and session.
    MonsterPowerUpAnswerTest() {
        kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
        settings->setUserId(77);
        settings->setAccountId("acct-77");
        settings->setSessionId("sess-77");
        server.setCredentials(77, "acct-77", "sess-77");
    }
    testsupport::SigningGameServer server;
};

TEST_F(MonsterPowerUpAnswerTest, AResultOutsideTheRefreshedBoxIsAnIncompleteAnswerThatLeadsToTheTitle) {
    setBoxOfKinds({1, 6});
    choose({1});
    // The answer reports success, but its box has a single unit at position 0 while the result
    // points at position 1. The index has to be checked against the box in the answer: the
    // client's box before the request held two units, and there position 1 would have passed.
    server.on("/powerup", testsupport::SigningGameServer::Signing::AccountAndSession,
              {200, R"({"status": 1, "result": 1, "coin": 900, "kivs": [{"id": 1, "xp": 150, "skill_lv": 1,
                         "action_xp": 0, "character_id": 0}], "deck": [0, -1, -1, -1, -1, -1],
                         "deck2": [-1, -1, -1, -1, -1, -1], "deck3": [-1, -1, -1, -1, -1, -1],
                         "deck4": [-1, -1, -1, -1, -1, -1], "deck5": [-1, -1, -1, -1, -1, -1],
                         "deck6": [-1, -1, -1, -1, -1, -1]})"});
    MonsterPowerUpLayer* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(testing::tap(button(screen, "decideButton")));
    // The answer comes from a server and not from a direct call, so the test waits for the popup's
    // text instead of running a fixed number of frames.
    ASSERT_TRUE(testing::pumpUntil([] { return testing::findByText("通信できませんでした") != nullptr; }, 10));
    EXPECT_NE(testing::findByText("インターネット接続を確認してください。\n\nコード：200-1"), nullptr);
    EXPECT_EQ(shownScreen(), screen);  // no animation of a unit the box does not hold
    EXPECT_EQ(box().size(), 1u);  // the answer's box is the client's now
    testing::runFor(0.3f);
    auto* popup = testing::findAll<PopupLayer>().front();
    ASSERT_TRUE(testing::tap(testing::findByMember(popup, "button")));
    testing::runFor(0.5f);
    EXPECT_NE(dynamic_cast<OpeningTitleLayer*>(shownScreen()), nullptr);
}

}  // namespace
