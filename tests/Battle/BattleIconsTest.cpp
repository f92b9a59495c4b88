/*
 * Drives the battle icons, the skill badge and the status icons through their public calls and
 * checks what they then show. Both tests are tables: a row pairs a description with lambdas, and a
 * loop runs the rows one after another, emptying the scene after each so that no row sees the
 * nodes of the one before. Time moves only when a row steps it with runFor, so a check placed
 * straight after a call sees the immediate effect, and one after a step sees what the animation or
 * schedule has done since.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/Battle/BattleIcon.h"
#include "Classes/Battle/BattleLargeIcon.h"
#include "Classes/Battle/BattleSkillBadge.h"
#include "Classes/Battle/BattleSquareIcon.h"
#include "Classes/Battle/BattleStatusIconHolder.h"
#include "Classes/Battle/OneShotAnimation.h"
#include "Classes/Battle/SkillSlider.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/Finders.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleSystem.h"
#include "tests/Battle/BattlePanelFixture.h"

namespace {

namespace testing = engine::testing;

// Declared ahead of the table types because PieceCase::check takes a reference to it; the class
// that TEST_F derives from it converts to that reference when the loop passes *this.
class BattleIconsTest : public kivtest::BattlePanelFixture {};

// A null node counts as not shown, so EXPECT_FALSE(shown(...)) accepts a child that was never made
// as well as a hidden one, while EXPECT_TRUE needs it to exist and be visible.
bool shown(const engine::Node* node) { return node != nullptr && node->isVisible(); }

std::string text(const engine::Label* label) { return label != nullptr ? label->getString() : "<none>"; }

// The hand icons, the skill badge and the status icons: one row per behaviour, each on freshly
// loaded pieces.
struct PieceCase {
    // Goes to SCOPED_TRACE, so a failed check names its row.
    const char* what;
    // Returns void because the ASSERT_ macros need that. A failed ASSERT_ leaves only this lambda,
    // so the loop still clears the scene and goes on to the next row.
    std::function<void(BattleIconsTest&)> check;
};

TEST_F(BattleIconsTest, HandIconsBadgesAndStatusIcons) {
    const std::vector<PieceCase> cases = {
        {"yell points 14 play rank 1, 15 rank 2, 0 take the icon out",
         [](BattleIconsTest& test) {
             BattleStatusIconHolder* holder = BattleStatusIconHolder::create();
             test.runningScene()->addChild(holder);
             holder->setYell(14);
             // The pointer is kept for the whole row: the same node is asked again after the rank
             // changes and after it has left the active list.
             auto* yell = dynamic_cast<engine::SamNode*>(holder->getActiveIcons().at(0));
             ASSERT_NE(yell, nullptr);
             EXPECT_EQ(yell->getCurrentSectionName(), "rank1");
             holder->setYell(15);
             EXPECT_EQ(yell->getCurrentSectionName(), "rank2");
             // Still one entry after two setYell calls: a new rank changes the section of the
             // existing icon and adds no second one.
             EXPECT_EQ(holder->getActiveIcons().size(), 1u);
             holder->setYell(0);
             EXPECT_TRUE(holder->getActiveIcons().empty());
             // Reads the node after it left the active list, so this relies on the holder keeping
             // it alive and only hiding it.
             EXPECT_FALSE(yell->isVisible());
         }},
        {"poison 3 and blind 2 alternate every 1.5 s; when the poison ends the blind shows at once",
         [](BattleIconsTest& test) {
             BattleStatusIconHolder* holder = BattleStatusIconHolder::create();
             test.runningScene()->addChild(holder);
             holder->setPoison(3);
             holder->setBlind(2);
             ASSERT_EQ(holder->getActiveIcons().size(), 2u);
             engine::Node* poison = holder->getActiveIcons()[0];
             engine::Node* blind = holder->getActiveIcons()[1];
             // 1.55 s lands just past the first switch at 1.5 s, and the next step brings the
             // clock to 3.05 s, just past the second, so the two samples fall in different turns.
             testing::runFor(1.55f);
             engine::Node* first = holder->getShownIcon();
             ASSERT_NE(first, nullptr);
             testing::runFor(1.5f);
             engine::Node* second = holder->getShownIcon();
             EXPECT_NE(first, second);
             // Either icon may come first; the row fixes only that they take turns.
             EXPECT_TRUE(second == poison || second == blind);
             // Poison may or may not be the icon on show at this point. In both cases blind has to
             // be there without any time step.
             holder->setPoison(0);
             EXPECT_EQ(holder->getShownIcon(), blind);
             testing::runFor(3.0f);
             EXPECT_EQ(holder->getShownIcon(), blind);
             EXPECT_EQ(holder->getActiveIcons().size(), 1u);
         }},
        {"a cooldown of 0 reads OK; the count-down shows from, then to halfway through",
         [](BattleIconsTest& test) {
             auto* badge = test.show<BattleSkillBadge>("Battle/BattleSkillBadge");
             badge->setCoolDownCount(0);
             EXPECT_EQ(text(badge->getCooldownLabel()), "OK");
             badge->setCoolDownCount(3);
             EXPECT_EQ(text(badge->getCooldownLabel()), "3");
             // The label read 3 before, so the 2 comes from this call's first argument. The second
             // argument is still absent at 0.2 s and present at 0.4 s, which puts the change
             // between those times.
             badge->invokeCountAnimation(2, 1);
             EXPECT_EQ(text(badge->getCooldownLabel()), "2");
             testing::runFor(0.2f);
             EXPECT_EQ(text(badge->getCooldownLabel()), "2");
             testing::runFor(0.2f);
             EXPECT_EQ(text(badge->getCooldownLabel()), "1");
         }},
        {"a square icon for a unit without a skill never shows its badge",
         [](BattleIconsTest& test) {
             auto* icon = test.show<BattleSquareIcon>("Battle/BattleSquareIcon");
             // The last two arguments are the cooldown and its maximum; the tests use 3 with a
             // maximum of 0 for a unit without a skill.
             BattleKiv* noSkill = test.units.make(3, 0, 0);
             icon->setKiv(noSkill);
             EXPECT_FALSE(shown(icon->getSkillBadge()));
             icon->setKivWithOutCoolDown(noSkill);
             EXPECT_FALSE(shown(icon->getSkillBadge()));
             // The same icon is used again on purpose: a badge hidden for the previous unit must
             // come back for one with a skill, here at 3 of 4.
             icon->setKiv(test.units.make(1, 3, 4));
             EXPECT_TRUE(shown(icon->getSkillBadge()));
             EXPECT_EQ(text(icon->getSkillBadge()->getCooldownLabel()), "3");
             EXPECT_EQ(text(icon->getLvLabel()), "Lv.5");
         }},
        {"an attack buff plays the attack-up effect; an intelligence buff shows nothing",
         [](BattleIconsTest& test) {
             auto* icon = test.show<BattleIcon>("Battle/BattleIcon");
             // Has to run before the Both call, since the search covers the whole icon and would
             // find the animation that call adds.
             icon->showBuffEffect(BattleKivBuff::Intelligence);
             EXPECT_TRUE(testing::findAll<kiv::battle::OneShotAnimation>(icon).empty());
             icon->showBuffEffect(BattleKivBuff::Both);
             EXPECT_EQ(testing::findAll<kiv::battle::OneShotAnimation>(icon).size(), 1u);
         }},
        {"a unit on an icon stays alive until the icon is given another; no unit shows no face",
         [](BattleIconsTest& test) {
             auto* icon = test.show<BattleIcon>("Battle/BattleIcon");
             // Created directly so that its references can be counted: the pool holds one, retain
             // adds the test's and setKiv the icon's, which makes 3. Draining the pool leaves 2
             // and the release leaves 1.
             BattleKiv* unit = BattleKiv::create(2, 9, 1, 1, 0);
             unit->retain();
             icon->setKiv(unit);
             EXPECT_EQ(unit->getReferenceCount(), 3u);  // the test, the pool and the icon
             testing::drainPool();
             unit->release();
             // From here the icon holds the only reference, so the unit may be read only until the
             // icon is given another.
             EXPECT_EQ(unit->getReferenceCount(), 1u);
             EXPECT_NE(icon->getTexture(), nullptr);
             EXPECT_EQ(text(icon->getLvLabel()), "Lv.9");
             // This drops the last reference, so unit must not be used below.
             icon->setKiv(nullptr);
             EXPECT_EQ(icon->getTexture(), nullptr);
             EXPECT_EQ(text(icon->getLvLabel()), "");
         }},
        {"sympathy: the sound and the animation, and the icon stays once it ends",
         [](BattleIconsTest& test) {
             auto* icon = test.show<BattleIcon>("Battle/BattleIcon");
             icon->setSympathizeIconVisible(true);
             EXPECT_EQ(kivtest::soundsPlayed("se/se_ale_all.mp3"), 1u);
             EXPECT_TRUE(shown(icon->getSympathyAnimation()));
             // One second is enough for the animation to finish; the icon is a separate node and
             // has to outlast it.
             testing::runFor(1.0f);
             EXPECT_FALSE(icon->getSympathyAnimation()->isPlaying());
             EXPECT_TRUE(shown(icon->getSympathizeIcon()));
         }},
    };
    for (const PieceCase& pieceCase : cases) {
        SCOPED_TRACE(pieceCase.what);
        pieceCase.check(*this);
        scene->removeAllChildren();
    }
}

// The large hand icon of a unit with or without a ready skill, with the slider moved or the
// selection state set; what it then shows.
struct LargeIconCase {
    const char* what;
    // Passed to units.make together with cooldownMax. With a maximum above 0, a cooldown of 0
    // means a ready skill; a maximum of 0 selects the unit without a skill.
    int cooldown;
    int cooldownMax;
    // Runs once the icon has its unit and may check return values itself; expect then looks at the
    // resulting state.
    std::function<void(BattleLargeIcon*)> act;
    std::function<void(BattleLargeIcon*)> expect;
};

TEST_F(BattleIconsTest, LargeIconSkillSliderAndSelectionStates) {
    // The rows capture this and allSet by reference, so both must be declared before the table and
    // live until the loop has run.
    auto circleY = [](BattleLargeIcon* icon) { return icon->getSlider()->getCircle()->getPositionY(); };
    // True only when the particles and the animation are both shown.
    auto allSet = [](BattleLargeIcon* icon) {
        return shown(icon->getAllSetParticles()) && shown(icon->getAllSetAnimation());
    };
    const std::vector<LargeIconCase> cases = {
        {"cooldown 2 of 4: the badge shows 2 and no slider comes", 2, 4,
         [](BattleLargeIcon* icon) { EXPECT_FALSE(icon->setSkillInvokeMode(true)); },
         [](BattleLargeIcon* icon) {
             EXPECT_EQ(text(icon->getSkillBadge()->getCooldownLabel()), "2");
             EXPECT_TRUE(shown(icon->getSkillBadge()));
             EXPECT_FALSE(shown(icon->getSlider()));
             EXPECT_FALSE(icon->isSkillInvokeMode());
         }},
        {"a ready skill shows the slider with its circle at (95, 55)", 0, 4,
         [](BattleLargeIcon* icon) { EXPECT_TRUE(icon->setSkillInvokeMode(true)); },
         [&](BattleLargeIcon* icon) {
             EXPECT_TRUE(shown(icon->getSlider()));
             EXPECT_FLOAT_EQ(icon->getSlider()->getCircle()->getPositionX(), 95);
             EXPECT_FLOAT_EQ(circleY(icon), 55);
             EXPECT_TRUE(shown(icon->getSkillReadyAnimation()));
             EXPECT_EQ(text(icon->getSkillBadge()->getCooldownLabel()), "OK");
         }},
        {"55 up by 109 stays outside the zone, one more reaches 165 inside", 0, 4,
         [](BattleLargeIcon* icon) {
             icon->setSkillInvokeMode(true);
             // 55 + 109 = 164 is still outside and 164 + 1 = 165 is inside, so the zone includes
             // its lower edge.
             icon->addSkillSliderPosition(109);
             EXPECT_FALSE(icon->isSkillInvoked());
             icon->addSkillSliderPosition(1);
         },
         [&](BattleLargeIcon* icon) {
             EXPECT_FLOAT_EQ(circleY(icon), 165);
             EXPECT_TRUE(icon->isSkillInvoked());
         }},
        {"the circle stops at 440 and at 55", 0, 4,
         [&](BattleLargeIcon* icon) {
             icon->setSkillInvokeMode(true);
             icon->addSkillSliderPosition(1000);
             // This check in between is needed for the upper stop: without it, 55 + 1000 - 1000
             // would end at 55 even if nothing had held the circle at 440.
             EXPECT_FLOAT_EQ(circleY(icon), 440);
             icon->addSkillSliderPosition(-1000);
         },
         [&](BattleLargeIcon* icon) { EXPECT_FLOAT_EQ(circleY(icon), 55); }},
        {"a hidden slider invokes nothing, wherever its circle is", 0, 4,
         [](BattleLargeIcon* icon) {
             icon->setSkillInvokeMode(true);
             // 55 + 200 = 255 lies above the edge at 165, so only hiding the slider can make
             // isSkillInvoked false.
             icon->addSkillSliderPosition(200);
             icon->setSkillInvokeMode(false);
         },
         [](BattleLargeIcon* icon) { EXPECT_FALSE(icon->isSkillInvoked()); }},
        {"state 0: no frame, no shade, no effects", 0, 4,
         [](BattleLargeIcon* icon) {
             // Turned on first so that state 0 has a ready animation to take away.
             icon->setSkillInvokeMode(true);
             icon->setSelectionState(0);
         },
         [&](BattleLargeIcon* icon) {
             EXPECT_FALSE(shown(icon->getSelectedSprite()));
             EXPECT_FALSE(shown(icon->getShadeSprite()));
             EXPECT_FALSE(shown(icon->getSkillReadyAnimation()));
             EXPECT_FALSE(allSet(icon));
             EXPECT_FALSE(shown(icon->getCountGoAnimation()));
         }},
        {"state 1: shaded", 2, 4, [](BattleLargeIcon* icon) { icon->setSelectionState(1); },
         [](BattleLargeIcon* icon) {
             EXPECT_FALSE(shown(icon->getSelectedSprite()));
             EXPECT_TRUE(shown(icon->getShadeSprite()));
         }},
        {"state 2: the frame without the all-set effects", 0, 4, [](BattleLargeIcon* icon) { icon->setSelectionState(2); },
         [&](BattleLargeIcon* icon) {
             EXPECT_TRUE(shown(icon->getSelectedSprite()));
             EXPECT_FALSE(shown(icon->getShadeSprite()));
             EXPECT_FALSE(allSet(icon));
         }},
        {"state 3 with a ready skill: the frame, count-go and the all-set effects", 0, 4,
         [](BattleLargeIcon* icon) { icon->setSelectionState(3); },
         [&](BattleLargeIcon* icon) {
             EXPECT_TRUE(shown(icon->getSelectedSprite()));
             EXPECT_TRUE(allSet(icon));
             EXPECT_TRUE(shown(icon->getCountGoAnimation()));
             EXPECT_EQ(icon->getCountGoAnimation()->getCurrentSectionName(), "motion_start");
         }},
        {"state 3 without a ready skill: the frame only", 2, 4, [](BattleLargeIcon* icon) { icon->setSelectionState(3); },
         [&](BattleLargeIcon* icon) {
             EXPECT_TRUE(shown(icon->getSelectedSprite()));
             EXPECT_FALSE(allSet(icon));
             EXPECT_FALSE(shown(icon->getCountGoAnimation()));
         }},
        {"a unit without a skill never shows its badge", 0, 0,
         [](BattleLargeIcon* icon) { EXPECT_FALSE(icon->setSkillInvokeMode(true)); },
         [](BattleLargeIcon* icon) {
             EXPECT_FALSE(shown(icon->getSkillBadge()));
             EXPECT_FALSE(icon->isSkillReady());
         }},
    };
    for (const LargeIconCase& iconCase : cases) {
        SCOPED_TRACE(iconCase.what);
        auto* icon = show<BattleLargeIcon>("Battle/BattleLargeIcon");
        // Unlike an ASSERT_ inside a row's lambda, this one sits in the test body, so an icon that
        // fails to load ends the whole table.
        ASSERT_NE(icon, nullptr);
        // The unit must be set before act, because the slider and the all-set effects depend on
        // whether its skill is ready.
        icon->setKiv(units.make(iconCase.cooldownMax > 0 ? 1 : 3, iconCase.cooldown, iconCase.cooldownMax));
        iconCase.act(icon);
        iconCase.expect(icon);
        scene->removeAllChildren();
    }
}

}  // namespace
