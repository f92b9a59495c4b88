/*
 * Plays server-style action records through the battle controller on a real battle screen and
 * checks what they do to enemies, player panels, effects and sounds. A test puts enemies on the
 * screen where it needs them, passes JSON events to play() and then advances simulated time with
 * runFor(). The first event of a record acts at once and each later one waits for the intervals
 * before it, so the moments of the checks follow from those sums. Effects are looked up in a
 * static master table, which is filled before each test and emptied after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattleEnemyDamagePopup.h"
#include "Classes/Battle/BattleKiv.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/ResurrectEffectLayer.h"
#include "Classes/BattleEffectMasterDataManager.h"
#include "engine/core/LayerColor.h"
#include "engine/layout/AnimationManager.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/Label.h"
#include "tests/Battle/BattleEnemyScreenFixture.h"

namespace {

namespace testing = engine::testing;
using kivtest::enemyState;
using kivtest::object;

constexpr int kSlash = 7;       // over each enemy, its damage 0.4 s in
constexpr int kStorm = 8;       // once over the whole screen, its damage at once
constexpr int kNoSuchEffect = 99;

// The players' action events of a record, played through the controller on the packaged screen.
class BattleActionHandlersTest : public kivtest::BattleEnemyScreenFixture {
protected:
    void SetUp() override {
        addEffect(kSlash, false, 0.4f, "slash");
        addEffect(kStorm, true, 0, "storm");
        openRealBattle();
        seatParty();
        // Drops the sounds made while the battle opened, so that the counts in the tests hold only
        // what the records start.
        testing::audio().clear();
    }
    // The table is static, so these records would otherwise reach the tests that run later.
    void TearDown() override { kiv::BattleEffectMasterDataManager::masters.clear(); }

    static void addEffect(int id, bool fullScreen, float damagePopAt, const std::string& name) {
        kiv::BattleEffectMasterData record;
        record.id = id;
        record.isFullScreen = fullScreen;
        record.damagePopAt = damagePopAt;
        record.name = name;
        record.length = 0.5f;
        // Three different heights let a test tell from the effect's y which one was chosen: 11
        // over the S enemy, 33 over the L enemy and 22 for the full-screen effect.
        record.yS = 11;
        record.yM = 22;
        record.yL = 33;
        record.se = "se_" + name + ".mp3";
        kiv::BattleEffectMasterDataManager::masters[id] = record;
    }
    // Builds an attack by player 0 that holds back the next event for 2 s. The hits are inserted
    // as they are, so the caller passes a complete JSON array with its brackets.
    static std::string attack(const std::string& element, int effect, const std::string& hits) {
        return R"({"event":"attack","interval":2,"doers":[0],"element":")" + element + R"(","effect":)" +
               std::to_string(effect) + R"(,"attacks":)" + hits + "}";
    }
    // A hit carries the enemy's remaining hit points as well as the damage. They are worked out
    // from a start of 100, so a damage of 30 sends 70 whatever the enemy has at that moment. The
    // extra text goes in after the enemy object and must begin with its own comma.
    static std::string hitOn(int target, int damage, const std::string& extra = "") {
        return R"({"target":)" + std::to_string(target) + R"(,"damage":)" + std::to_string(damage) +
               R"(,"enemy":{"hp":)" + std::to_string(100 - damage) + "}" + extra + "}";
    }
    std::vector<BattleEnemyDamagePopup*> popups() const {
        return testing::findAll<BattleEnemyDamagePopup>(screen->getEnemyDamageLayer());
    }
    // Gives an empty string when the node's user object is not an AnimationManager, so a popup
    // without timelines fails the comparison and does not crash the test.
    static std::string timelineOf(engine::Node* node) {
        auto* manager = dynamic_cast<engine::AnimationManager*>(node->getUserObject());
        return manager != nullptr ? manager->getRunningSequenceName() : "";
    }
    // Removes what earlier records left behind, so that the searches in these two layers count
    // only the next one.
    void clearEffects() {
        screen->getEnemyDamageLayer()->removeAllChildren();
        screen->getEffectPlayLayer()->removeAllChildren();
    }
};

TEST_F(BattleActionHandlersTest, AHitPopsItsDamageAfterTheEffectsMomentWithTheElementsAdvantage) {
    struct Case {
        std::string element;
        int enemyKind;  // 51 plant, 52 water, 53 light, 54 dark, 55 fire
        // Fixed damage ignores the elements: fire on the plant enemy 51 runs "up", but the same
        // hit marked as fixed runs "normal".
        bool fixed;
        std::string timeline;
    };
    const Case cases[] = {
        {"fire", 51, false, "up"},    {"fire", 52, false, "down"},  {"fire", 53, false, "normal"},
        {"fire", 51, true, "normal"}, {"water", 55, false, "up"},   {"water", 51, false, "down"},
        {"plant", 52, false, "up"},   {"plant", 55, false, "down"}, {"light", 54, false, "up"},
        {"light", 51, false, "normal"}, {"dark", 53, false, "up"},  {"none", 51, false, "normal"},
    };
    for (const Case& hit : cases) {
        clearEffects();
        // Fresh enemies in each round bring the hit points back to 100, which the checks before
        // and after the popup rely on.
        showEnemies({enemyState(hit.enemyKind, 0, 100)});
        play({attack(hit.element, kSlash, "[" + hitOn(0, 30, hit.fixed ? R"(,"fixed":true)" : "") + "]")});
        // 0.35 s falls just short of the slash's 0.4 s, so neither the popup nor the loss of hit
        // points may have come yet. The next 0.1 s carries the time to 0.45 s, when both must be
        // there.
        testing::runFor(0.35f);
        EXPECT_TRUE(popups().empty()) << hit.element << " on " << hit.enemyKind;
        EXPECT_EQ(enemy(0)->getHp(), 100);
        testing::runFor(0.1f);
        ASSERT_EQ(popups().size(), 1u) << hit.element << " on " << hit.enemyKind;
        EXPECT_EQ(timelineOf(popups()[0]), hit.timeline) << hit.element << " on " << hit.enemyKind << " fixed " << hit.fixed;
        EXPECT_EQ(enemy(0)->getHp(), 70);
    }
    // An effect the table lacks: no files, and the damage at once.
    clearEffects();
    play({attack("fire", kNoSuchEffect, "[" + hitOn(0, 5) + "]")});
    testing::step();
    EXPECT_EQ(popups().size(), 1u);
}

TEST_F(BattleActionHandlersTest, AFullScreenEffectPlaysOnceAndAnotherOncePerHitOverItsEnemy) {
    showEnemies({enemyState(51, 0, 100), enemyState(52, 1, 100), enemyState(53, 2, 100)});
    // The four hits share a single effect because the storm covers the whole screen, but the
    // damage still pops separately on each enemy.
    play({attack("fire", kStorm, "[" + hitOn(0, 1) + "," + hitOn(1, 2) + "," + hitOn(2, 3) + "," + hitOn(3, 4) + "]")});
    std::vector<kiv::battle::EffectPlayer*> effects = effectsUnder(screen->getEffectPlayLayer());
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->getSetting().name, "storm");
    EXPECT_FLOAT_EQ(effects[0]->getPositionX(), screen->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(effects[0]->getPositionY(), 741);
    EXPECT_FLOAT_EQ(effects[0]->getSetting().y, 22);
    EXPECT_EQ(effects[0]->getSetting().se, "se_storm.mp3");
    testing::step();
    EXPECT_EQ(popups().size(), 3u);  // the hit on a fourth enemy of three is skipped

    clearEffects();
    // Enemy 1 is left out on purpose: the second effect has to stand over enemy 2, which shows
    // that its place comes from the hit's target and not from the hit's position in the list.
    play({attack("fire", kSlash, "[" + hitOn(0, 1) + "," + hitOn(2, 3) + "]")});
    effects = effectsUnder(screen->getEffectPlayLayer());
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_FLOAT_EQ(effects[0]->getPositionX(), enemy(0)->getPositionX() + enemy(0)->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(effects[0]->getSetting().y, 11);  // size S
    EXPECT_FLOAT_EQ(effects[1]->getPositionX(), enemy(2)->getPositionX() + enemy(2)->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(effects[1]->getSetting().y, 33);  // size L
}

TEST_F(BattleActionHandlersTest, GuardSoundsPlayOncePerRunOfTheSameGuard) {
    showEnemies({enemyState(51, 0, 100), enemyState(52, 1, 100), enemyState(53, 2, 100)});
    struct Case {
        std::vector<std::string> defends;
        std::vector<std::string> sounds;
    };
    // A guard is silent when the hit before it had the same one. Three fire guards therefore sound
    // once, while fire, water, fire sounds three times, because the water guard ends the first
    // run. The plain "guard" uses the shield's sound file.
    const Case cases[] = {
        {{"fire", "fire", "fire"}, {"se/en_fire_guard_hit.mp3"}},
        {{"fire", "water", "fire"}, {"se/en_fire_guard_hit.mp3", "se/en_water_guard_hit.mp3", "se/en_fire_guard_hit.mp3"}},
        {{"", "guard", ""}, {"se/en_shield_guard_hit.mp3"}},
    };
    for (const Case& guards : cases) {
        clearEffects();
        testing::audio().clear();
        std::string hits;
        for (std::size_t i = 0; i < guards.defends.size(); ++i) {
            // An empty entry in the case leaves the "defend" key out of the hit altogether.
            const std::string defend = guards.defends[i].empty() ? "" : R"(,"defend":")" + guards.defends[i] + "\"";
            hits += (hits.empty() ? "" : ",") + hitOn(static_cast<int>(i), 10, defend);
        }
        // An effect that the table lacks starts no sound of its own, so the list of started sounds
        // can be compared whole with the guards' sounds.
        play({attack("plant", kNoSuchEffect, "[" + hits + "]")});
        EXPECT_EQ(soundsStarted(), guards.sounds);
        std::size_t guardEffects = 0;
        for (kiv::battle::EffectPlayer* effect : effectsUnder(screen->getEffectPlayLayer())) {
            // Guard effects are picked out by name, so that anything else in the same layer does
            // not disturb the count.
            if (effect->getSetting().name.find("_guard_hit") == std::string::npos) continue;
            ++guardEffects;
            EXPECT_FLOAT_EQ(effect->getPositionY(), 570);
            EXPECT_FLOAT_EQ(effect->getSetting().length, 0.52f);
        }
        // Only the sounds are merged. Every guarded hit still gets its own effect, so three fire
        // guards mean one sound and three effects.
        std::size_t expected = 0;
        for (const std::string& defend : guards.defends) expected += defend.empty() ? 0 : 1;
        EXPECT_EQ(guardEffects, expected);
    }
}

TEST_F(BattleActionHandlersTest, HealsAndGuardsReachThePanelsAndTheDeckPopupShowsTheNewHitPoints) {
    // The popup shows player 1 before the heal arrives, so its label has to follow a later change
    // and not merely read the right value on opening.
    screen->getDeckInfoPopup()->setPlayer(battle->getPlayer(1));
    // The entry without "heal" stands between two complete ones: passing over it must not end the
    // loop, or player 2 would stay unhealed.
    play({R"({"event":"heal","interval":1,"heals":[{"target":1,"hp":95,"heal":15},{"target":0,"hp":90},
              {"target":2,"hp":70,"heal":5}]})",
          R"({"event":"reduce","interval":1,"value":1200})", R"({"event":"reduce","interval":1})"});
    EXPECT_EQ(battle->getPlayer(1)->getHp(), 95);
    EXPECT_EQ(screen->getPanelOfPlayerIndex(1)->getHp(), 95);
    EXPECT_EQ(screen->getDeckInfoPopup()->getHpLabel()->getString(), "95/100");
    EXPECT_EQ(battle->getPlayer(0)->getHp(), 80);  // no "heal": skipped
    EXPECT_EQ(battle->getPlayer(2)->getHp(), 70);
    EXPECT_EQ(kivtest::soundsPlayed("se/se_recover.mp3"), 1u);
    // The heal's interval of 1 s is over, so the first "reduce" plays. It names no target and
    // raises the guard on all three panels, yet with a single sound.
    testing::runFor(1.0f);
    EXPECT_EQ(kivtest::soundsPlayed("se/se_difend.mp3"), 1u);
    for (int index = 0; index < 3; ++index) {
        ASSERT_NE(screen->getPanelOfPlayerIndex(index)->getGuardAnimation(), nullptr) << index;
        EXPECT_TRUE(screen->getPanelOfPlayerIndex(index)->getGuardHolder()->isVisible()) << index;
    }
    testing::runFor(1.0f);
    EXPECT_EQ(kivtest::soundsPlayed("se/se_difend.mp3"), 1u);  // without "value" nothing
}

TEST_F(BattleActionHandlersTest, ActionsRaiseTheirDoersAndASkillDimsTheScreenUntilItEnds) {
    BattlePlayer* me = battle->getPlayer(0);
    // The skill event names its doer but no unit, so the hand and the rolled unit are put in place
    // before the record starts.
    me->setHand(0, 1, 2);
    me->setRolledKiv(me->getKivFromDeck(0));
    // The intervals add up to these starts: the skill at 0 s, its end at 1.5 s, the miss at 2.5 s,
    // the sympathy at 3.5 s and the combination at 4.5 s. The runFor() calls below stop at or
    // between these moments. Doer 9 of the miss has no seat and must not disturb doer 1.
    play({R"({"event":"action_start","interval":1.5,"doers":[0],"type":"skill"})",
          R"({"event":"action_end","interval":1,"doers":[0],"type":"skill"})",
          R"({"event":"miss","interval":1,"doers":[1,9]})", R"({"event":"sympathize","interval":1,"sympathize_sets":[[0,2]]})",
          R"({"event":"combined","interval":1,"doers":[2]})"});
    engine::LayerColor* dim = screen->getBackground();
    EXPECT_TRUE(dim->isVisible());
    EXPECT_EQ(screen->getPanelOfPlayerIndex(0)->getLastTimeline(), "scaleup");
    EXPECT_TRUE(screen->getCutinLayer()->isVisible());
    testing::runFor(1.0f);
    // The dimming is partial, 63 of 255 or about a quarter, and it is gone again by 2.0 s, half a
    // second after the skill's end event.
    EXPECT_EQ(dim->getOpacity(), 63);
    testing::runFor(0.5f);
    EXPECT_EQ(screen->getPanelOfPlayerIndex(0)->getLastTimeline(), "scaledown");
    testing::runFor(0.5f);
    EXPECT_EQ(dim->getOpacity(), 0);
    testing::runFor(0.5f);
    ASSERT_NE(screen->getPanelOfPlayerIndex(1)->getMissAnimation(), nullptr);
    testing::runFor(1.0f);
    EXPECT_EQ(screen->getPanelOfPlayerIndex(0)->getLocalZOrder(), 225);
    EXPECT_EQ(screen->getPanelOfPlayerIndex(2)->getLocalZOrder(), 227);
    testing::runFor(1.0f);
    EXPECT_EQ(kivtest::soundsPlayed("se/se_recover.mp3"), 1u);
}

TEST_F(BattleActionHandlersTest, BuffsChangeTheDeckUnitsAndPlayTheirSoundEvenWhenNothingChanged) {
    BattleKiv* first = battle->getPlayer(0)->getKivFromDeck(0);
    BattleKiv* partners = battle->getPlayer(1)->getKivFromDeck(1);
    // The outer list goes by player and the inner one by deck slot: player 0 gets 5 attack in slot
    // 0, and player 1 loses 3 intelligence in slot 1. Null slots, a seventh entry and a string in
    // place of a player's list are mixed in and must not stop the valid ones.
    play({R"({"event":"buff","interval":1,"buffs":[[{"atk":5,"int":0},null,null,null,null,null,{"atk":9,"int":9}],
              [null,{"atk":0,"int":-3}],"x"]})",
          R"({"event":"buff","interval":1,"buffs":"none"})"});
    EXPECT_EQ(first->getBuff().getAttackBonus(), 5);
    EXPECT_EQ(partners->getBuff().getIntelligenceBonus(), -3);
    testing::runFor(1.0f);
    // One sound for each event: the second has no list at all under "buffs" and changes no unit,
    // but it still counts.
    EXPECT_EQ(kivtest::soundsPlayed("se/pc_attack_up.mp3"), 2u);
}

TEST_F(BattleActionHandlersTest, AResurrectionGoesToThePanelOfEachIndexAndPlaysLowerForLaterFellows) {
    // Seats a fourth player, so that the record can raise index 3 as well as index 1.
    battle->setPlayers(object("{\"p\":[" + localEntry() + "," + partnerEntry(12, 1) + "," + partnerEntry(13, 2) + "," +
                              partnerEntry(14, 3) + "]}")
                           ->getArray("p"));
    const auto raised = [](int userId, int index, int hp) {
        return R"({"id":)" + std::to_string(userId) + R"(,"name":"Back)" + std::to_string(userId) +
               R"(","lv":7,"hp":)" + std::to_string(hp) + R"(,"hp_max":100,"vital":"living","index":)" +
               std::to_string(index) + R"(,"deck":[]})";
    };
    // The server lists them out of order: each goes to the panel of its own "index".
    screen->getDeckInfoPopup()->setPlayer(battle->getPlayer(3));
    play({R"({"event":"resurrect","interval":3,"by":3,"players":[)" + raised(14, 3, 40) + "," + raised(12, 1, 66) + "]}"});
    EXPECT_EQ(battle->getPlayer(3)->getHp(), 40);
    EXPECT_EQ(battle->getPlayer(1)->getHp(), 66);
    EXPECT_EQ(screen->getPanelOfPlayerIndex(3)->getHp(), 40);
    EXPECT_EQ(screen->getPanelOfPlayerIndex(1)->getHp(), 66);
    EXPECT_EQ(screen->getDeckInfoPopup()->getHpLabel()->getString(), "40/100");
    std::vector<ResurrectEffectLayer*> layers = testing::findAll<ResurrectEffectLayer>(screen);
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0]->getLocalZOrder(), 280);
    EXPECT_EQ(layers[0]->getClientOrder(), 3);
    // Copied now because the layer removes itself before the second record plays, and its pointer
    // must not be read after that.
    const float orderThreeY = layers[0]->getRaiseAnimation()->getPositionY();
    EXPECT_EQ(layers[0]->getHealAnimation(), nullptr);
    // The layer works in two stages: at first there is only the raise animation, and by 0.53 s the
    // heal animation has been added. At 0.53 + 1.55 = 2.08 s the whole layer is gone, which leaves
    // the pointers in the vector dangling until it is filled again.
    testing::runFor(0.53f);
    ASSERT_NE(layers[0]->getHealAnimation(), nullptr);
    EXPECT_EQ(layers[0]->getHealAnimation()->getCurrentSectionName(), "motion_start");
    testing::runFor(1.55f);
    EXPECT_TRUE(testing::findAll<ResurrectEffectLayer>(screen).empty());  // gone at the heal's end

    // Nobody is raised here, yet the effect still plays. Its height therefore comes from "by" and
    // not from the players listed: for 1 it stands 180 above the place it had for 3.
    play({R"({"event":"resurrect","interval":3,"by":1,"players":[]})"});
    layers = testing::findAll<ResurrectEffectLayer>(screen);
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_FLOAT_EQ(layers[0]->getRaiseAnimation()->getPositionY() - orderThreeY, 180);
}

TEST_F(BattleActionHandlersTest, ADamageStillDueOutlivesANewRecordAndGoesWithItsEnemy) {
    showEnemies({enemyState(51, 0, 100), enemyState(52, 1, 100)});
    play({attack("fire", kSlash, "[" + hitOn(0, 10) + "," + hitOn(1, 20) + "]")});
    // This record replaces the first one while both hits still wait for the slash's 0.4 s. Ending
    // the old chain must not drop them: at 0.45 s both have popped and enemy 1 has gone from 100
    // to 80.
    play({R"({"event":"enemy_cooldown","interval":1,"enemy":)" + enemyState(51, 0, 100, 100, R"(,"cooldown":2)") + "}"});
    // A new wave on the same nodes: the hits still due pop on them once due.
    testing::runFor(0.45f);
    EXPECT_EQ(popups().size(), 2u);
    EXPECT_EQ(enemy(1)->getHp(), 80);

    // A reconnection mid-turn stops the chain and sets the server's enemies; a damage still due
    // pops on the enemy it was for, and the dead stay hidden.
    clearEffects();
    play({attack("fire", kSlash, "[" + hitOn(0, 10) + "," + hitOn(1, 20) + "]"),
          R"({"event":"enemy_cooldown","interval":1,"enemy":)" + enemyState(51, 0, 100, 100, R"(,"cooldown":1)") + "}"});
    // The reconnection arrives before either hit is due and sets enemy 0 to 77 and enemy 1 to 0,
    // so the late damage meets enemies whose state has changed underneath it.
    deliver(R"({"name":"reconnect","status":1,"players":[)" + localEntry() + "," + partnerEntry(12, 1) + "," +
            partnerEntry(13, 2) + R"(,null],"enemies":[)" + enemyState(51, 0, 77) + "," + enemyState(52, 1, 0) + "]}");
    EXPECT_EQ(enemy(0)->getHp(), 77);
    EXPECT_FALSE(enemy(1)->isVisible());
    testing::runFor(0.45f);
    EXPECT_EQ(popups().size(), 2u);
    // The late hit writes the hit points it brought along, 100 - 10 = 90. It replaces the server's
    // 77 and does not subtract from it, which would give 67.
    EXPECT_EQ(enemy(0)->getHp(), 90);
    testing::runFor(2.0f);
    EXPECT_EQ(enemy(0)->getCooldown(), 3);  // the stopped chain's cooldown, due at 2 s, never came

    play({attack("fire", kSlash, "[" + hitOn(0, 10) + "]")});
    screen->removeFromParent();  // the screen goes before its damage pops
    // Time runs past the 0.4 s at which the damage was due. Nothing is compared here: the test
    // passes if the pending damage does not touch the removed screen.
    testing::runFor(0.5f);
}

}  // namespace
