/*
 * Shows waves of enemies on the opened battle screen and checks how their nodes react to state,
 * touch and time. Most tests open the battle, build a wave from status strings, act on the nodes
 * directly and then step the clock to read bars, icons, labels and particles. Touches take a
 * longer path: a tap at a world point picks an enemy, and the choice is read back from the
 * requests sent. The order matters, because a wave needs an open battle and a tap needs targeting
 * switched on. The last test calls the guard helpers without a screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Battle/BattleEnemyDamagePopup.h"
#include "Classes/Battle/BattleEnemyGuard.h"
#include "Classes/Battle/BattleEnemyInfoBar.h"
#include "Classes/Battle/BattleEnemyInfoStatusEffect.h"
#include "Classes/Battle/BattleTargetMark.h"
#include "engine/layout/AnimationManager.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"
#include "tests/Battle/BattleEnemyScreenFixture.h"
#include "tests/MasterDataLoading.h"

namespace {

namespace testing = engine::testing;
using kivtest::enemyState;
using kivtest::object;

class BattleEnemiesTest : public kivtest::BattleEnemyScreenFixture {
protected:
    // The animation manager is kept as the node's user object. A node with no user object, or one
    // of another type, gives an empty name, so a comparison with a timeline fails instead of
    // crashing.
    static std::string runningTimeline(engine::Node* node) {
        auto* manager = dynamic_cast<engine::AnimationManager*>(node->getUserObject());
        return manager != nullptr ? manager->getRunningSequenceName() : "";
    }
    // The world point of the enemy's centre line, `dx` to its side, at the height `y` above its feet.
    engine::Vec2 pointBeside(int index, float dx, float y) const {
        BattleEnemyNode* node = enemy(index);
        // Node space starts at the left edge, so half the width is added to reach the centre line.
        return node->convertToWorldSpace(engine::Vec2(node->getContentSize().width / 2 + dx, y));
    }
    std::vector<int> targetsSent() {
        std::vector<int> targets;
        for (const kivtest::BattleRequest& request : requestsNamed("targetting")) {
            // A request without a target still adds an entry, -99, so it makes the comparison fail
            // instead of going unnoticed.
            targets.push_back(request.fields->intValue("target", -99));
        }
        return targets;
    }
};

TEST_F(BattleEnemiesTest, EachWaveSizeShowsItsOwnFormationWithTheEnemiesInArrayOrder) {
    openRealBattle();
    struct Case {
        int count;
        std::vector<std::string> slots;
    };
    // The slot names carry the wave size and then the place, so enemy_32 is the second of three.
    // Waves of 0 and 5 have no formation and expect no nodes at all.
    const Case cases[] = {{0, {}},
                          {1, {"enemy_11"}},
                          {2, {"enemy_21", "enemy_22"}},
                          {3, {"enemy_31", "enemy_32", "enemy_33"}},
                          {4, {"enemy_41", "enemy_42", "enemy_43", "enemy_44"}},
                          {5, {}}};
    for (const Case& wave : cases) {
        std::vector<std::string> states;
        // Ids run from 51 and hit points from 10, so an enemy placed in the wrong slot shows up in
        // both: the third of four is id 53 with 12 hit points.
        for (int i = 0; i < wave.count; ++i) states.push_back(enemyState(51 + (i % 5), i, 10 + i));
        showEnemies(states);
        // Formation 0 holds one enemy, so a wave of n uses n - 1. The -1 equals no index of the
        // loop and therefore expects every formation to be hidden.
        const int shown = wave.slots.empty() ? -1 : wave.count - 1;
        for (int formation = 0; formation < 4; ++formation) {
            EXPECT_EQ(enemies()->getFormation(formation)->isVisible(), formation == shown) << wave.count;
        }
        const std::vector<BattleEnemyNode*>& nodes = enemies()->getEnemyNodes();
        ASSERT_EQ(nodes.size(), wave.slots.size()) << wave.count;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_EQ(nodes[i]->getLayoutMemberName(), wave.slots[i]);
            EXPECT_EQ(nodes[i]->getHp(), 10 + static_cast<int>(i));
            EXPECT_EQ(nodes[i]->getUnitId(), 51 + static_cast<int>(i % 5));
        }
        // One past the last node gives null. For the waves of 0 and 5 this asks for index 0.
        EXPECT_EQ(enemies()->getEnemyNode(static_cast<int>(nodes.size())), nullptr);
    }

    // An id the master table lacks: element none and size S, and the wave is shown.
    showEnemies({enemyState(999, 0, 40)});
    EXPECT_TRUE(enemies()->getFormation(0)->isVisible());
    EXPECT_EQ(enemy(0)->getElement(), kiv::Element::none);
    EXPECT_EQ(enemy(0)->getMonsterSize(), kiv::MonsterSize::S);
    EXPECT_TRUE(enemy(0)->isVisible());
    EXPECT_EQ(enemy(0)->getActiveInfoBar(), enemy(0)->getInfoBar(kiv::MonsterSize::S));
}

TEST_F(BattleEnemiesTest, ATouchTargetsTheFirstLivingEnemyInsideItsSizesBox) {
    openRealBattle();
    seatParty();
    showEnemies({enemyState(51, 0, 50), enemyState(52, 1, 0), enemyState(54, 2, 50)});
    // Leaves only the sounds of the taps below for the comparison with soundsStarted.
    testing::audio().clear();

    testing::tap(pointBeside(0, 0, 100));  // targeting still off
    testing::step();
    enemies()->setTargetEnabled(true);
    testing::tap(pointBeside(1, 0, 100));  // the dead enemy
    testing::step();
    // The box reaches 136 / 2 = 68 points to either side of the centre line, so 60 hits and the 75
    // of the next tap misses.
    testing::tap(pointBeside(0, 60, 100));  // inside S's 136-point box
    testing::step();
    testing::tap(pointBeside(0, 75, 100));  // outside it
    testing::step();
    testing::tap(pointBeside(2, 0, 100));
    testing::step();
    flushFrames();
    // Five taps give two requests: the one made before targeting was on, the one on the dead enemy
    // and the one outside the box send nothing and make no sound.
    EXPECT_EQ(targetsSent(), (std::vector<int>{0, 2}));
    EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"se/se_select.mp3", "se/se_select.mp3"}));

    // A size-L enemy is hit 200 points beside its centre line, a size-S one is not.
    showEnemies({enemyState(53, 0, 50)});
    // Targeting stays on across a new wave; it is not enabled again before this tap.
    testing::tap(pointBeside(0, -200, 150));
    testing::step();
    showEnemies({enemyState(51, 0, 50)});
    testing::tap(pointBeside(0, -200, 150));
    testing::step();
    // An empty wave: nothing to select.
    showEnemies({});
    testing::tap(engine::Vec2(320, 700));
    testing::step();
    flushFrames();
    // The list still holds the first two targets. The one new entry is the tap on the size-L
    // enemy; the same tap on the size-S enemy and the one on the empty wave add none.
    EXPECT_EQ(targetsSent(), (std::vector<int>{0, 2, 0}));
}

TEST_F(BattleEnemiesTest, OverlappingBoxesSelectTheEarlierEnemyAndTheLocalSightFollows) {
    openRealBattle();
    seatParty();
    showEnemies({enemyState(52, 0, 50), enemyState(52, 1, 50), enemyState(52, 2, 50), enemyState(52, 3, 50)});
    enemies()->setTargetEnabled(true);
    // Size M boxes are 150 wide on nodes 160 apart: 75 points right of the first is inside it only.
    testing::tap(pointBeside(0, 74, 100));
    testing::step();
    flushFrames();
    EXPECT_EQ(targetsSent(), (std::vector<int>{0}));
    // No event record is played in this test, so the sight comes from the tap itself. Sight 0 is
    // the one that lights up, on the chosen enemy alone.
    EXPECT_TRUE(enemy(0)->getTargetMark()->getSight(0)->isVisible());
    EXPECT_FALSE(enemy(1)->getTargetMark()->getSight(0)->isVisible());
}

TEST_F(BattleEnemiesTest, TheEntranceShowsTheLivingOneAfterAnotherAndLeavesTheDeadHidden) {
    openRealBattle();
    showEnemies({enemyState(51, 0, 50), enemyState(52, 1, 0), enemyState(54, 2, 50)});
    // The argument is the wait in seconds before the first enemy appears. The living enemies are
    // hidden and made fully transparent at once, so they cannot be seen during the wait.
    enemies()->playEnemyAriseAnimationAfter(2);
    testing::step();
    EXPECT_FALSE(enemy(0)->isVisible());
    EXPECT_EQ(enemy(0)->getEnemySprite()->getOpacity(), 0);
    // Just under 2 s have passed after this run and just over 2 s after the next one, which
    // brackets the moment the first enemy appears.
    testing::runFor(1.97f);
    EXPECT_FALSE(enemy(0)->isVisible());
    testing::runFor(0.05f);
    EXPECT_TRUE(enemy(0)->isVisible());
    EXPECT_FALSE(enemy(2)->isVisible());
    // The second living enemy follows within this 0.2 s. Enemy 1 has 0 hit points and stays hidden
    // even when its neighbours are shown.
    testing::runFor(0.2f);
    EXPECT_TRUE(enemy(2)->isVisible());
    EXPECT_FALSE(enemy(1)->isVisible());
    testing::runFor(0.2f);
    EXPECT_EQ(enemy(2)->getEnemySprite()->getOpacity(), 255);
}

TEST_F(BattleEnemiesTest, AnEnemyShowsTheBarAndAuraOfItsSizeAndElementAndClampsItsHitPoints) {
    openRealBattle();
    // The kind is changed before the wave is shown, so that the new node picks up the element
    // light.
    kivtest::changeKind(52, [](kiv::KivMasterData& kind) { kind.element = kiv::Element::light; });
    showEnemies({enemyState(52, 0, 30, 120)});
    BattleEnemyNode* node = enemy(0);
    EXPECT_EQ(node->getActiveInfoBar(), node->getInfoBar(kiv::MonsterSize::M));
    EXPECT_TRUE(node->getInfoBar(kiv::MonsterSize::M)->isVisible());
    EXPECT_FALSE(node->getInfoBar(kiv::MonsterSize::S)->isVisible());
    EXPECT_FALSE(node->getInfoBar(kiv::MonsterSize::L)->isVisible());
    EXPECT_EQ(node->getActiveInfoBar()->getBarImage(), "Battle/images/enemyHPBar_M_Light.png");
    // 30 of 120 hit points are 25 %.
    EXPECT_FLOAT_EQ(node->getActiveInfoBar()->getProgressBar()->getPercentage(), 25.0f);
    for (const char* letter : {"a", "b", "c"}) {
        // Layers 20, 30 and 50 stand for the file letters a, b and c.
        const int layer = letter[0] == 'a' ? 20 : letter[0] == 'b' ? 30 : 50;
        EXPECT_EQ(BattleEnemyNode::getParticleFilePath(kiv::MonsterSize::M, kiv::Element::light, layer),
                  std::string("battleEffects/enemy_aura/attribute_light_sentou_r_") + letter + "_p.plist");
    }
    // Layer 40 has no letter, which leaves its place empty and gives the double underscore. The
    // size part differs from the size's own name: M files carry r and L files carry s.
    EXPECT_EQ(BattleEnemyNode::getParticleFilePath(kiv::MonsterSize::L, kiv::Element::dark, 40),
              "battleEffects/enemy_aura/attribute_dark_sentou_s__p.plist");
    // There is no bar image of its own for the element none; it falls back to the Fire one.
    EXPECT_EQ(BattleEnemyInfoBar::barImageOf(kiv::Element::none, kiv::MonsterSize::L), "Battle/images/enemyHPBar_L_Fire.png");

    // With false the bar jumps to its new value, so it can be read without stepping the clock.
    // Values below 0 are stored as 0.
    node->setHp(-5, false);
    EXPECT_EQ(node->getHp(), 0);
    EXPECT_FLOAT_EQ(node->getActiveInfoBar()->getProgressBar()->getPercentage(), 0.0f);
    // With true the bar runs from 0 to 60 / 120 = 50 % in about half a second: near 25 % after
    // 0.25 s, with 2 points of tolerance for frame steps, and exactly 50 % once the run has ended.
    node->setHp(60, true);
    testing::runFor(0.25f);
    EXPECT_NEAR(node->getActiveInfoBar()->getProgressBar()->getPercentage(), 25.0f, 2.0f);
    testing::runFor(0.3f);
    EXPECT_FLOAT_EQ(node->getActiveInfoBar()->getProgressBar()->getPercentage(), 50.0f);

    // Hit points max 0: an empty bar; hit points 0: hidden.
    showEnemies({enemyState(51, 0, 30, 0), enemyState(51, 1, 0, 100)});
    // 30 hit points over a maximum of 0 count as an empty bar, and the enemy stays visible because
    // visibility follows the hit points, not the percentage.
    EXPECT_FLOAT_EQ(enemy(0)->getActiveInfoBar()->getProgressBar()->getPercentage(), 0.0f);
    EXPECT_TRUE(enemy(0)->isVisible());
    EXPECT_FALSE(enemy(1)->isVisible());
}

TEST_F(BattleEnemiesTest, GuardsAndBadStatusesTakeTurnsEveryTwoSecondsAndTheCooldownBlinksAtOne) {
    openRealBattle();
    showEnemies({enemyState(51, 0, 30, 100, R"(,"guard_turns":{"water":2},"paralyzed":true,"poisoned":true)")});
    BattleEnemyNode* node = enemy(0);
    BattleEnemyInfoStatusEffect* icons = node->getActiveInfoBar()->getStatusEffect();
    const kiv::battle::BattleEnemy::GuardList guards = battle->getEnemies()[0].getEnemyGuard();
    // The state lists all six guard types in a fixed order, with 0 for those the status leaves
    // out. The icons further down take just the ones with turns left, here water with 2.
    const kiv::battle::BattleEnemy::GuardList expected = {{"water", 2}, {"fire", 0}, {"plant", 0},
                                                          {"dark", 0},  {"light", 0}, {"guard", 0}};
    EXPECT_EQ(guards, expected);
    EXPECT_EQ(icons->getBuffs(), (BattleEnemyInfoStatusEffect::Entries{{BattleEnemyInfoStatusEffect::WaterGuard, 2}}));
    EXPECT_TRUE(icons->getBuffIcon()->isVisible());
    EXPECT_EQ(icons->getBuffTurnLabel()->getString(), "2");

    // Stun and poison alternate, without numbers.
    EXPECT_EQ(icons->getBadStatuses().size(), 2u);
    // Asks the icons again at every call, since the shown status changes with time.
    const auto shownBadStatus = [&] { return icons->getShownBadStatus(); };
    const int first = shownBadStatus();
    EXPECT_EQ(first, BattleEnemyInfoStatusEffect::Stun);
    EXPECT_EQ(icons->getBadStatusTurnLabel()->getString(), "");
    testing::runFor(1.0f);
    EXPECT_EQ(shownBadStatus(), first);
    EXPECT_EQ(icons->getBadStatusIcon()->getOpacity(), 255);
    // At about 1.9 s the first icon is already fading ahead of the change at 2 s, which the next
    // run of 0.15 s passes. Another 2 s bring the first status back.
    testing::runFor(0.9f);
    EXPECT_LT(icons->getBadStatusIcon()->getOpacity(), 255);
    EXPECT_EQ(icons->getBuffIcon()->getOpacity(), 255);  // one guard: no fade
    testing::runFor(0.15f);
    EXPECT_NE(shownBadStatus(), first);
    testing::runFor(2.0f);
    EXPECT_EQ(shownBadStatus(), first);
    EXPECT_TRUE(node->getStunAnimation()->isVisible());
    EXPECT_TRUE(node->getPoisonAnimation()->isVisible());
    EXPECT_EQ(node->getStunAnimation()->getCurrentSectionName(), "motion_start");

    // Cooldown 3 is white and still; 1 blinks red every 0.15 s.
    node->setCooldown(3);
    testing::runFor(0.1f);
    EXPECT_EQ(icons->getCooldownLabel()->getString(), "3");
    EXPECT_EQ(icons->getCooldownLabel()->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(icons->getCooldownLabel()->getNumberOfRunningActions(), 0);
    // The single step lets the blink action start before its time is measured; after that the
    // colour changes at every 0.15 s, first to red and then back to white.
    node->setCooldown(1);
    testing::step();
    testing::runFor(0.15f);
    EXPECT_EQ(icons->getCooldownLabel()->getColor(), (engine::Color3B{255, 0, 0}));
    testing::runFor(0.15f);
    EXPECT_EQ(icons->getCooldownLabel()->getColor(), (engine::Color3B{255, 255, 255}));

    // A new state with the guard gone and no statuses clears the icons and hides the loops.
    const kiv::battle::BattleEnemy cleared =
        kiv::battle::BattleEnemy::fromStatus(object(enemyState(51, 0, 30, 100, R"(,"guard_turns":{})")));
    // The new state has neither the paralyzed nor the poisoned field. Missing flags count as off,
    // so updating the node is enough to end both statuses.
    node->update(cleared);
    EXPECT_TRUE(icons->getBuffs().empty());
    EXPECT_FALSE(icons->getBuffIcon()->isVisible());
    EXPECT_FALSE(node->getStunAnimation()->isVisible());
}

TEST_F(BattleEnemiesTest, DamageNumbersCountUpOrDownAndShowTheEffectsFont) {
    openRealBattle();
    showEnemies({enemyState(51, 0, 100)});
    engine::Node* damageLayer = screen->getEnemyDamageLayer();
    struct Case {
        int damage;
        int affinity;
        int effect;
        std::string timeline;
        int firstShown;
        std::string font;
    };
    // A count starts 20 away from the damage, below it for affinity 1 and above it for -1, and not
    // under 0: 40 counts up from 20, 15 counts down from 35, and 15 counts up from 0 because 15 -
    // 20 is negative. Affinity 0 shows the number without counting.
    const Case cases[] = {{15, 1, 1, "up", 0, "fonts/numseat_003_leaf.fnt"},
                          {15, -1, 7, "down", 35, "fonts/numseat_003_poison.fnt"},
                          {40, 1, 3, "up", 20, "fonts/numseat_003_fire.fnt"},
                          {-5, 0, 5, "normal", 0, "fonts/numseat_003_dark.fnt"}};
    for (const Case& hit : cases) {
        // Removes the last popup, so that the single child found below belongs to this hit.
        damageLayer->removeAllChildren();
        enemy(0)->popDamageLabel(hit.damage, 60, hit.effect, damageLayer, hit.affinity);
        ASSERT_EQ(damageLayer->getChildrenCount(), 1u);
        auto* popup = dynamic_cast<BattleEnemyDamagePopup*>(damageLayer->getChildren()[0]);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(runningTimeline(popup), hit.timeline);
        EXPECT_EQ(popup->getCountableLabel()->getBMFontFilePath(), hit.font);
        EXPECT_FLOAT_EQ(popup->getPositionX(), 320 + enemy(0)->getPositionX());
        EXPECT_FLOAT_EQ(popup->getPositionY(), enemy(0)->getPositionY() - 25);
        // Negative damage is shown as 0.
        const int end = hit.damage < 0 ? 0 : hit.damage;
        // The final damage shows first; a count then runs from near its start to its end.
        std::vector<int> shown{std::stoi(popup->getCountableLabel()->getString())};
        for (int frame = 0; frame < 24; ++frame) {
            testing::step();
            const int now = std::stoi(popup->getCountableLabel()->getString());
            // Repeated values are dropped, so the list holds the changes of the label and not one
            // entry for each frame.
            if (now != shown.back()) shown.push_back(now);
        }
        EXPECT_EQ(shown.front(), end);
        EXPECT_EQ(shown.back(), end);
        if (hit.affinity == 0) {
            EXPECT_EQ(shown.size(), 1u);
        } else {
            // At least the final number, the start of the count and one later value.
            ASSERT_GE(shown.size(), 3u);
            // The first change seen may already be a little past the start, hence the tolerance of
            // 2.
            EXPECT_LE(std::abs(shown[1] - hit.firstShown), 2) << hit.damage;
            // Begins at 2 because the step from entry 0 to entry 1 is the jump from the final
            // number back to the start, which goes against the direction of the count.
            for (std::size_t i = 2; i < shown.size(); ++i) EXPECT_EQ(shown[i] > shown[i - 1], hit.affinity == 1);
        }
    }
    // The second argument of popDamageLabel is the hit points left after the hit. They are set as
    // given, not worked out from the damage, so four hits on an enemy with 100 still leave 60.
    EXPECT_EQ(enemy(0)->getHp(), 60);
}

TEST_F(BattleEnemiesTest, ABossDiesInAWhiteoutWithALateBurstAndAnotherEnemyByItsTimeline) {
    openRealBattle();
    showEnemies({enemyState(51, 0, 0), enemyState(54, 1, 0, 100, R"(,"is_boss":true)")});
    testing::audio().clear();
    // The ordinary enemy gets no copy on its sprite; its death is a timeline of the node, and its
    // bar is hidden at once.
    enemy(0)->died();
    EXPECT_EQ(runningTimeline(enemy(0)), "died");
    EXPECT_EQ(enemy(0)->getEnemySprite()->getChildrenCount(), 0u);
    EXPECT_FALSE(enemy(0)->getActiveInfoBar()->isVisible());

    enemy(1)->died();
    EXPECT_EQ(enemy(1)->getEnemySprite()->getChildrenCount(), 1u);  // the whiteout copy
    EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"se/se_dead_enemy.mp3", "se/se_dead_boss.mp3"}));
    const auto bursts = [&] { return testing::findAll<engine::ParticleSystem>(enemy(1)).size(); };
    // Counted after died, so the aura particles already under the node cancel out and only a later
    // burst can raise the number. It comes between 1.44 s and 1.47 s.
    const std::size_t aurasAndBursts = bursts();
    testing::runFor(1.44f);
    EXPECT_EQ(bursts(), aurasAndBursts);
    testing::runFor(0.03f);
    EXPECT_EQ(bursts(), aurasAndBursts + 1);
    testing::runFor(1.2f);
    EXPECT_EQ(enemy(1)->getEnemySprite()->getChildrenCount(), 0u);  // the copy faded and went
}

TEST_F(BattleEnemiesTest, GuardListsEffectsAndSoundsByType) {
    kiv::battle::BattleEnemy::GuardList guards;
    // A type is held once in the list: the second call replaces the 2 rather than adding an entry,
    // and its -3 is stored as 0. The entry remains, with no turns left.
    BattleEnemyGuard::setGuard(guards, "fire", 2);
    BattleEnemyGuard::setGuard(guards, "fire", -3);
    EXPECT_EQ(guards, (kiv::battle::BattleEnemy::GuardList{{"fire", 0}}));
    // A null source empties the list.
    BattleEnemyGuard::setGuards(guards, nullptr);
    EXPECT_TRUE(guards.empty());
    // File names use their own words for the types: light is shine, plant is leaf and guard is
    // shield. An unknown type such as "ice" has no word, so just the suffix is left.
    EXPECT_EQ(BattleEnemyGuard::makeGuardSoundByType("light"), "se/en_shine_guard.mp3");
    EXPECT_EQ(BattleEnemyGuard::hitGuardSoundByType("plant"), "se/en_leaf_guard_hit.mp3");
    EXPECT_EQ(BattleEnemyGuard::hitGuardEffectByType("ice"), "_hit");
    const kiv::battle::EffectSetting guard = BattleEnemyGuard::makeGuardEffectSetting("guard", kiv::MonsterSize::L);
    EXPECT_EQ(guard.name, "en_shield_guard");
    EXPECT_FLOAT_EQ(guard.length, 1.57f);
    EXPECT_FLOAT_EQ(guard.y, 140);
    // The setting carries no sound; the sound name comes from makeGuardSoundByType, so one guard
    // raised over several enemies need not repeat it.
    EXPECT_TRUE(guard.se.empty());
    const kiv::battle::EffectSetting hit = BattleEnemyGuard::hitGuardEffectSetting("water", kiv::MonsterSize::S);
    EXPECT_EQ(hit.name, "en_water_guard_hit");
    EXPECT_FLOAT_EQ(hit.length, 0.52f);
    EXPECT_FLOAT_EQ(hit.y, 40);
    EXPECT_FLOAT_EQ(BattleEnemyGuard::getEffectScaleByMonsterSize(kiv::MonsterSize::M), 1.3f);
    EXPECT_FLOAT_EQ(BattleEnemyGuard::getEffectScaleByMonsterSize(kiv::MonsterSize::L), 1.7f);
    EXPECT_FLOAT_EQ(BattleEnemyGuard::getEffectScaleByMonsterSize(kiv::MonsterSize::S), 1.0f);
}

}  // namespace
