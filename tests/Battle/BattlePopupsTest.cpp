/*
 * Opens the unit and deck popups by touch on the real battle screen and reads their labels, icons
 * and opacity. The unit popup follows a held hand icon and changes as the finger slides, while the
 * deck popup opens as soon as a participant's area is pressed. Both close on release, and time is
 * run after a touch so that fades finish before opacity or visibility is checked. The expected
 * texts come from the battle masters and the dealt decks.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/Battle/BattleDeckInfoPopup.h"
#include "Classes/Battle/BattleMonsterInfoPopup.h"
#include "Classes/Battle/BattleSkillBadge.h"
#include "Classes/Battle/BattleSquareIcon.h"
#include "Classes/UnitMenu/MonsterInfoRouletteCell.h"
#include "engine/json/Json.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "tests/Battle/BattlePanelScreenFixture.h"

namespace {

namespace testing = engine::testing;

// The colour of a stat that the guild's building raises; the other stats stay white.
constexpr engine::Color3B kYellow{255, 255, 0};

class BattlePopupsTest : public kivtest::BattlePanelScreenFixture {
protected:
    static std::string labelText(engine::Node* root, const std::string& member) {
        auto* label = dynamic_cast<engine::Label*>(testing::findByMember(root, member));
        return label != nullptr ? label->getString() : "<none>";
    }
    static bool memberShown(engine::Node* root, const std::string& member) {
        // A missing member counts as not shown, the same as a hidden one.
        engine::Node* node = testing::findByMember(root, member);
        return node != nullptr && node->isVisible();
    }
};

// Holds Ember, slides to Ripple and releases, so one touch covers a unit with a skill and a bonus,
// a unit with neither, and the emptied popup.
TEST_F(BattlePopupsTest, TheUnitPopupShowsTheHeldUnitWithTheGuildsBonus) {
    openAndDeal();
    auto* buildings = dynamic_cast<engine::Dictionary*>(
        engine::json::parse(R"({"hp": {"fire": {"lv": 2, "mat": 10, "effect": 1.1}}})"));
    // The building affects hp for fire units alone. Ember's HP is therefore raised and its attack
    // and intelligence are not, and Ripple, being water, shows its HP in white.
    player()->team->updateBuilding(buildings);
    BattleMonsterInfoPopup* popup = screen->getMonsterInfoPopup();
    ASSERT_NE(popup, nullptr);
    BattleKiv* ember = hand(0)->getKiv();

    testing::longPress(hand(0), 0.45f);
    EXPECT_EQ(popup->getKiv(), nullptr);  // the release empties it again
    // longPress includes the release, so the popup can be read while open only when press and
    // waiting are separate steps.
    testing::press(centreOf(hand(0)));
    testing::runFor(0.45f);
    ASSERT_EQ(popup->getKiv(), ember);
    EXPECT_TRUE(popup->getAppeared());
    testing::runFor(0.25f);
    EXPECT_EQ(popup->getOpacity(), 238);
    EXPECT_EQ(labelText(popup, "nameLabel"), "Ember");
    EXPECT_EQ(popup->getHpLabel()->getString(), std::to_string(ember->getRevisedHP(player()->team->getBuildingMap())));
    // Without this check the line above would also pass if the building had no effect and both
    // values were equal.
    EXPECT_NE(popup->getHpLabel()->getString(), std::to_string(ember->hp));
    EXPECT_EQ(popup->getHpLabel()->getColor(), kYellow);
    EXPECT_EQ(popup->getAtkLabel()->getString(), std::to_string(ember->attack));
    EXPECT_EQ(popup->getAtkLabel()->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(popup->getIntLabel()->getColor(), engine::Color3B::WHITE);
    // Ember is dealt at level 5 of 30, so the number shows and the maximum mark is hidden. Sprout
    // at the end is level 1 of 1 and shows the reverse.
    EXPECT_EQ(popup->getUnitLv()->getString(), "5");
    EXPECT_FALSE(popup->getUnitLvMax()->isVisible());
    EXPECT_EQ(popup->getSkillLabel()->getString(), "Flame Burst");
    EXPECT_EQ(popup->getSpLabel()->getString(), "4");
    EXPECT_EQ(labelText(popup, "combinationSkillLabel"), "Twin Flame");
    EXPECT_EQ(labelText(testing::findByMember(popup, "roulette1"), "skillName"), "strike");
    EXPECT_TRUE(popup->getFaceIcon()->getSkillBadge()->isVisible());
    EXPECT_FALSE(popup->getFaceIcon()->getLvLabel()->isVisible());

    // Clearing the log first makes the count of one belong to the next move, which goes 5 up and
    // stays on the same icon.
    testing::logs().clear();
    testing::moveTo(centreOf(hand(0)) + engine::Vec2(0, 5));
    EXPECT_EQ(testing::logs().count("same unit\\. nothing to do\\."), 1u);
    testing::moveTo(centreOf(hand(2)));
    EXPECT_EQ(popup->getKiv(), hand(2)->getKiv());
    EXPECT_EQ(popup->getSkillLv()->getString(), "-");
    EXPECT_EQ(popup->getSkillLabel()->getString(), "なし");
    EXPECT_EQ(popup->getSpLabel()->getString(), "-");
    EXPECT_EQ(popup->getHpLabel()->getColor(), engine::Color3B::WHITE);
    testing::release();
    // The unit is dropped at the release, but the popup still fades, so its opacity is checked
    // 0.25 s later.
    EXPECT_EQ(popup->getKiv(), nullptr);
    EXPECT_TRUE(testing::logs().contains("null unit specified. hide."));
    testing::runFor(0.25f);
    EXPECT_EQ(popup->getOpacity(), 0);

    // Sprout is the fourth deck unit and not in the dealt hand, so it is given to the popup
    // directly.
    popup->setKiv(units.make(4, 1, 4, 1));
    EXPECT_TRUE(popup->getUnitLvMax()->isVisible());
    EXPECT_FALSE(popup->getUnitLv()->isVisible());
}

TEST_F(BattlePopupsTest, ATouchOnAParticipantsAreaShowsItsDeckUntilTheRelease) {
    openAndDeal();
    BattleDeckInfoPopup* popup = screen->getDeckInfoPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isVisible());
    // The area names count from 1 and the seats from 0: area 1 belongs to player 0, area 2 to
    // player 1, and area 4 to the empty seat 3.
    engine::Node* localArea = testing::findByMember(screen, "playerTouchArea1");
    testing::press(centreOf(localArea));
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->getPlayer(), controller->getPlayer(0));
    testing::runFor(0.45f);
    EXPECT_EQ(popup->getOpacity(), 255);
    EXPECT_EQ(popup->getHpBar()->getOpacity(), 255);
    EXPECT_EQ(labelText(popup, "userNameLabel"), "P4101");
    for (const char* kind : {"cpuIcon", "teamIcon", "playerIcon"}) EXPECT_FALSE(memberShown(popup, kind)) << kind;
    EXPECT_TRUE(popup->getFace(0)->getSkillBadge()->isVisible());
    EXPECT_FALSE(popup->getFace(2)->getSkillBadge()->isVisible());  // Ripple has no skill
    // The local deck has four units on faces 0 to 3, so the fifth face stays hidden. The partner's
    // three units end at face 2.
    EXPECT_FALSE(popup->getFace(4)->isVisible());
    EXPECT_EQ(labelText(popup, "leaderSkillNameLabel"), "リーダースキル : Fire banner");
    EXPECT_EQ(labelText(popup, "leaderSkillContentLabel"), "効果 : Fire units attack +20%.");
    EXPECT_EQ(popup->getHpLabel()->getString(), "80/100");
    EXPECT_FLOAT_EQ(popup->getHpBar()->getPercentage(), 80);
    testing::release();
    testing::runFor(0.25f);
    EXPECT_FALSE(popup->isVisible());

    testing::press(centreOf(testing::findByMember(screen, "playerTouchArea2")));
    EXPECT_EQ(popup->getPlayer(), controller->getPlayer(1));
    EXPECT_TRUE(memberShown(popup, "playerIcon"));
    // Blaze does have a skill, but its badge stays hidden on a partner's deck.
    EXPECT_FALSE(popup->getFace(0)->getSkillBadge()->isVisible());
    EXPECT_TRUE(popup->getFace(2)->isVisible());
    EXPECT_FALSE(popup->getFace(3)->isVisible());
    // The partner's deck starts with Blaze, which has no leader skill. Ember in second place has
    // one, so the text follows the first unit alone.
    EXPECT_EQ(labelText(popup, "leaderSkillNameLabel"), "リーダースキル : なし");
    EXPECT_EQ(labelText(popup, "leaderSkillContentLabel"), "効果 : ");
    testing::release();

    // The empty seat opens nothing.
    testing::runFor(0.25f);
    // The wait before this press lets the previous popup finish fading; while fading it would
    // still be visible and the check would fail.
    testing::press(centreOf(testing::findByMember(screen, "playerTouchArea4")));
    EXPECT_FALSE(popup->isVisible());
    testing::release();
}

}  // namespace
