/*
 * Feeds event records as JSON to the battle and checks what they do to the enemies, the
 * participants' panels, the effects and the sounds. SetUp opens the battle, seats the party and
 * clears the recorded audio, so every test starts from an occupied screen and an empty sound list.
 * A test shows a wave, plays its records and runs the clock. When several records are given
 * together, each waits for the interval of the one before it, so the checks follow the summed
 * intervals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattleDropAnimationNode.h"
#include "Classes/Battle/BattleEnemyInfoBar.h"
#include "Classes/Battle/BattleEnemyInfoStatusEffect.h"
#include "Classes/Battle/BattleEnemyMessageNode.h"
#include "Classes/Battle/BattleMenuLayer.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/BattleStatusIconHolder.h"
#include "Classes/Battle/BattleTargetMark.h"
#include "engine/core/LayerColor.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "tests/Battle/BattleEnemyScreenFixture.h"

namespace {

namespace testing = engine::testing;
using kivtest::enemyState;

// The enemy and status events of a record, played through the controller on the packaged screen.
class BattleEnemyHandlersTest : public kivtest::BattleEnemyScreenFixture {
protected:
    void SetUp() override {
        openRealBattle();
        seatParty();
        // Comes last, so that sounds made while the screen opens and the party sits down are not
        // counted.
        testing::audio().clear();
    }
    static std::vector<std::string> soundsSince(std::size_t from) {
        const std::vector<std::string> all = soundsStarted();
        // Limits the start to the list's size, so a start past the end gives an empty list and not
        // an invalid range.
        return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
    }
};

TEST_F(BattleEnemyHandlersTest, AnEnemyAttackHurtsThoseItHitsWithTheirSoundsOnceEachAndFlashesOnlyForTheLocalPlayer) {
    showEnemies({enemyState(52, 0, 50)});
    struct Case {
        std::string attacks;
        std::vector<std::string> delayedSounds;
        bool flash;
    };
    const Case cases[] = {
        // Two guarded hits and a gravity hit on the fellows: each delayed sound once, in file order.
        {R"([{"target":1,"hp":60,"damage":20,"guard":1},{"target":2,"hp":50,"damage":30,"guard":2},
             {"target":2,"hp":25,"damage":25,"guard":0,"type":"percent_of_current"}])",
         {"se/se_en_gravity.mp3", "se/se_shield_guard.mp3"}, false},
        // A hit on the local player that its hold-out skill survives.
        {R"([{"target":0,"hp":1,"damage":79,"guard":0,"is_hold_out_skill_invoked":true},{"target":4,"hp":1,"guard":0},
             {"hp":3,"guard":0},{"target":1,"hp":9}])",
         {"se/se_pc_funbaru.mp3"}, true},
    };
    // In the second case the entries for target 4, without a target and without "guard" add no
    // sound, and they change none of the hit points checked at the end.
    for (const Case& attack : cases) {
        // Hides what an earlier flash may have left, so that the visibility read 0.21 s later
        // belongs to this attack.
        screen->getShadowLayer()->setVisible(false);
        // The sounds of both cases pile up in one list; this marks where the current case begins.
        const std::size_t before = soundsStarted().size();
        play({R"({"event":"monster_attack","interval":3,"by":0,"attacks":)" + attack.attacks + "}"});
        // Just the attack sound starts with the record. Guard, gravity and hold-out sounds follow
        // within the next 0.91 s.
        EXPECT_EQ(soundsSince(before), (std::vector<std::string>{"se/se_skill_attack.mp3"}));
        EXPECT_GT(enemy(0)->getEnemySprite()->getNumberOfRunningActions(), 0);  // the lunge
        testing::runFor(0.21f);
        EXPECT_EQ(screen->getShadowLayer()->isVisible(), attack.flash);
        testing::runFor(0.7f);
        std::vector<std::string> expected{"se/se_skill_attack.mp3"};
        expected.insert(expected.end(), attack.delayedSounds.begin(), attack.delayedSounds.end());
        EXPECT_EQ(soundsSince(before), expected);
    }
    EXPECT_EQ(battle->getPlayer(0)->getHp(), 1);
    EXPECT_EQ(battle->getPlayer(1)->getHp(), 60);  // the hit without "guard" is skipped
    // Two hits land on this player in one record, leaving 50 and then 25; the later entry wins.
    EXPECT_EQ(battle->getPlayer(2)->getHp(), 25);
    testing::runFor(0.5f);
    // The panels are read half a second after the players' data, once their own hit points have
    // caught up.
    EXPECT_EQ(screen->getPanelOfPlayerIndex(2)->getHp(), 25);
    EXPECT_EQ(screen->getPanelOfPlayerIndex(0)->getHp(), 1);
}

TEST_F(BattleEnemyHandlersTest, ABossDropFliesTwoPointSixSecondsLaterAndANormalOneAtOnce) {
    showEnemies({enemyState(51, 0, 0), enemyState(54, 1, 0, 100, R"(,"is_boss":true)")});
    // Marks the enemy with the sight of player 1 by hand, so that its death has something to
    // clear.
    enemy(0)->getTargetMark()->setSightVisible(1, true, kiv::MonsterSize::S);
    play({R"({"event":"monster_died","interval":5,"died":0,"drop":1})",
          R"({"event":"monster_died","interval":5,"died":1,"drop":2})"});
    const auto drops = [&] { return testing::findAll<BattleDropAnimationNode>(screen); };
    ASSERT_EQ(drops().size(), 1u);
    EXPECT_FALSE(enemy(0)->getTargetMark()->getSight(1)->isVisible());
    EXPECT_EQ(kivtest::soundsPlayed("se/se_drop_monster.mp3"), 1u);
    EXPECT_EQ(drops()[0]->getDropCount(), 1);
    EXPECT_FLOAT_EQ(drops()[0]->getEndPosition().x, 472);
    EXPECT_FLOAT_EQ(drops()[0]->getEndPosition().y, screen->getContentSize().height - 60);
    // The wait and the jump add up to 0.6667 + 0.55 = 1.2167 s, just inside this run.
    testing::runFor(1.25f);
    EXPECT_EQ(screen->getCapsuleLabel()->getString(), "1");  // after its 0.6667 s wait and 0.55 s jump
    EXPECT_TRUE(drops().empty());                             // gone once it counted

    testing::runFor(3.8f);  // the boss's record, 5 s after the first
    EXPECT_EQ(kivtest::soundsPlayed("se/se_dead_boss.mp3"), 1u);
    // The boss's drop node exists as soon as its record plays, but it stays silent until its own
    // delay is over.
    ASSERT_EQ(drops().size(), 1u);
    // This ends about 2.5 s after the boss's record and the next run about 2.65 s after it, on
    // either side of the 2.6 s delay that the drop sound marks.
    testing::runFor(2.45f);
    EXPECT_EQ(kivtest::soundsPlayed("se/se_drop_monster.mp3"), 1u);
    testing::runFor(0.15f);
    EXPECT_EQ(kivtest::soundsPlayed("se/se_drop_monster.mp3"), 2u);
    testing::runFor(1.3f);
    // The label takes the number in the record's "drop" field. The records held 1 and 2, and a sum
    // would show 3.
    EXPECT_EQ(screen->getCapsuleLabel()->getString(), "2");
}

TEST_F(BattleEnemyHandlersTest, StatusEffectsPlayByTheEnemysSizeAboveIt) {
    // One enemy of each size, S, M and L in this order, which is where the endings _s, _m and _l
    // of the expected effect names come from.
    showEnemies({enemyState(51, 0, 50), enemyState(52, 1, 50), enemyState(53, 2, 50)});
    struct Case {
        std::string event;
        int target;
        std::string name;
        float y;
        float scale;
        float placedY;
        bool onEffectLayer;
        std::string se;
    };
    // The stun and poison effects stand on the screen itself and vary with the enemy's size; the
    // two blind ones go to the effect layer, scaled down. In enemy_miss the effect belongs to the
    // enemy of the given state, index 1, and not to the 2 in the record's "index" list.
    const Case cases[] = {
        {R"({"event":"stun","interval":1,"enemy":)" + enemyState(53, 2, 50, 100, R"(,"paralyzed":true)") + "}", 2,
         "status_start_stun_l", 190, 1, 554, false, "se_paralyse.mp3"},
        {R"({"event":"paralyzed","interval":1,"enemy":)" + enemyState(52, 1, 50, 100, R"(,"paralyzed":true)") + "}", 1,
         "status_start_stun_m", 160, 1, 554, false, "se_paralyse.mp3"},
        {R"({"event":"blind","interval":1,"target":0,"enemy":)" + enemyState(51, 0, 50, 100, R"(,"blind":{"remain":2})") +
             "}", 0, "pc_blind", -160, 0.6f, 670, true, "pc_blind.mp3"},
        {R"({"event":"poison","interval":1,"target":2,"enemy":)" + enemyState(53, 2, 50, 100, R"(,"poisoned":true,"paralyzed":true)") + "}", 2,
         "status_start_poison_l", 190, 1, 554, false, "se_poison.mp3"},
        {R"({"event":"enemy_miss","interval":1,"index":[2],"enemy":)" + enemyState(52, 1, 50) + "}", 1, "pc_blind_hit", -120,
         0.8f, 670, true, "pc_blind_hit.mp3"},
        {R"({"event":"poison_damage","interval":1,"target":0,"hp":40,"damage":10})", 0, "status_start_poison_s", 160, 1, 554,
         false, "se_poison.mp3"},
    };
    for (const Case& status : cases) {
        play({status.event});
        // The cast gives both arms of the conditional the same pointer type.
        engine::Node* parent = status.onEffectLayer ? screen->getEffectPlayLayer() : static_cast<engine::Node*>(screen);
        const std::vector<kiv::battle::EffectPlayer*> effects = effectsUnder(parent);
        ASSERT_EQ(effects.size(), 1u) << status.event;
        // The setting and the player are read before runFor, because the player removes itself
        // during that run.
        const kiv::battle::EffectSetting& setting = effects[0]->getSetting();
        EXPECT_EQ(setting.name, status.name);
        EXPECT_FLOAT_EQ(setting.y, status.y) << status.name;
        EXPECT_EQ(setting.se, status.se);
        EXPECT_FLOAT_EQ(effects[0]->getScale(), status.scale) << status.name;
        BattleEnemyNode* node = enemy(status.target);
        // The effect is centred on the enemy: the node's left edge plus half its width.
        EXPECT_FLOAT_EQ(effects[0]->getPositionX(), node->getPositionX() + node->getContentSize().width / 2);
        EXPECT_FLOAT_EQ(effects[0]->getPositionY(), status.placedY);
        EXPECT_EQ(effects[0]->getLocalZOrder(), status.onEffectLayer ? 0 : 60);
        // Long enough for the effects listed here to end, so that the next case again finds
        // exactly one under its parent.
        testing::runFor(1.85f);
        EXPECT_TRUE(effectsUnder(parent).empty()) << status.name;  // gone after its length
    }
    // The poison record's state repeats "paralyzed". A state replaces the earlier one as a whole,
    // so without that field the stun loop would have stopped, as it does for enemy 1 after the
    // miss.
    EXPECT_TRUE(enemy(2)->getStunAnimation()->isVisible());
    EXPECT_TRUE(enemy(2)->getPoisonAnimation()->isVisible());
    EXPECT_FALSE(enemy(1)->getStunAnimation()->isVisible());  // the miss's state has it no longer
    // The poison damage record carries hit points but no enemy state, so the blindness set earlier
    // is still there.
    EXPECT_EQ(enemy(0)->getActiveInfoBar()->getStatusEffect()->getShownBadStatus(), BattleEnemyInfoStatusEffect::Blind);
    EXPECT_EQ(enemy(0)->getHp(), 40);
}

TEST_F(BattleEnemyHandlersTest, AMessageShowsItsBubbleAndFlashesTheEnemyUnlessToldNotTo) {
    showEnemies({enemyState(51, 0, 50), enemyState(52, 1, 50)});
    BattleEnemyMessageNode* bubble = screen->getMessageNode();
    play({R"({"event":"message","interval":4,"by":1,"text":"Feel the storm!"})"});
    EXPECT_EQ(kivtest::soundsPlayed("se/se_enemy_announce.mp3"), 1u);
    // The flash is a child added to the speaking enemy's sprite, so the child count shows who
    // flashed.
    EXPECT_EQ(enemy(1)->getEnemySprite()->getChildrenCount(), 1u);  // the flash
    EXPECT_EQ(enemy(0)->getEnemySprite()->getChildrenCount(), 0u);
    EXPECT_FALSE(bubble->isVisible());
    // The bubble opens about a second after the record, later than the sound and the flash.
    testing::runFor(1.05f);
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_EQ(bubble->getMessageLabel()->getString(), "Feel the storm!");
    testing::runFor(3.0f);
    play({R"({"event":"message","interval":4,"by":0,"text":"Quiet now.","flash":false})",
          R"({"event":"message","interval":4,"by":0})", R"({"event":"message","interval":4,"text":"nobody"})"});
    // The count stays at 1: with "flash" false the message makes no announcement sound and adds no
    // flash, yet its text still reaches the bubble.
    EXPECT_EQ(kivtest::soundsPlayed("se/se_enemy_announce.mp3"), 1u);
    EXPECT_EQ(enemy(0)->getEnemySprite()->getChildrenCount(), 0u);
    testing::runFor(1.05f);
    EXPECT_EQ(bubble->getMessageLabel()->getString(), "Quiet now.");
}

TEST_F(BattleEnemyHandlersTest, EnemyHealsGuardsAndCooldownsChangeTheEnemies) {
    showEnemies({enemyState(51, 0, 20), enemyState(53, 1, 50)});
    // Of the three heals one takes effect. Target 2 is outside this wave of two, and the entry for
    // target 1 has no "heal", so its 99 is ignored and that enemy keeps 50.
    play({R"({"event":"monster_heal","interval":1,"heals":[{"target":0,"hp":50,"heal":30},{"target":2,"hp":9,"heal":1},
                                                          {"target":1,"hp":99}]})",
          R"({"event":"enemy_cooldown","interval":1,"enemy":)" + enemyState(53, 1, 50, 100, R"(,"cooldown":1)") + "}",
          R"({"event":"enemy_guard","interval":1,"guard_turns":[{"fire":2},{"guard":3,"light":1}],"guards":["guard","fire"],
              "target_indexes":[1,"x",0]})"});
    // The heal: its effect over the enemy, the bar running to 50 %, a rising "+30".
    const std::vector<kiv::battle::EffectPlayer*> heals = effectsUnder(screen);
    // One effect and one number, although the record lists three heals.
    ASSERT_EQ(heals.size(), 1u);
    EXPECT_EQ(heals[0]->getSetting().name, "waza_recover");
    EXPECT_FLOAT_EQ(heals[0]->getSetting().y, 130);
    EXPECT_EQ(enemy(0)->getHp(), 50);
    EXPECT_EQ(enemy(1)->getHp(), 50);
    const std::vector<engine::Label*> numbers = testing::findAll<engine::Label>(screen->getEnemyDamageLayer());
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]->getString(), "+30");
    EXPECT_FLOAT_EQ(numbers[0]->getParent()->getPositionX(), 320 + enemy(0)->getPositionX());

    // The second record is due 1 s after the first. By then the rising number has removed itself
    // from the damage layer.
    testing::runFor(1.0f);
    EXPECT_EQ(enemy(1)->getCooldown(), 1);
    EXPECT_EQ(enemy(1)->getActiveInfoBar()->getStatusEffect()->getCooldownLabel()->getString(), "1");
    EXPECT_TRUE(testing::findAll<engine::Label>(screen->getEnemyDamageLayer()).empty());

    testing::runFor(1.0f);
    // The position in "guard_turns" is the enemy's index, so enemy 1 receives guard 3 and light 1.
    const BattleEnemyInfoStatusEffect::Entries guarded = {{BattleEnemyInfoStatusEffect::Guard, 3},
                                                          {BattleEnemyInfoStatusEffect::LightGuard, 1}};
    EXPECT_EQ(enemy(1)->getActiveInfoBar()->getStatusEffect()->getBuffs(), guarded);
    // Turns are set for enemy 0 as well, even though the target list ends before reaching it; that
    // list decides just where the effects are shown.
    EXPECT_EQ(enemy(0)->getActiveInfoBar()->getStatusEffect()->getBuffs(),
              (BattleEnemyInfoStatusEffect::Entries{{BattleEnemyInfoStatusEffect::FireGuard, 2}}));
    // Each raised guard over the targets up to the first that is no number, then its sound once.
    const std::vector<kiv::battle::EffectPlayer*> guards = effectsUnder(screen->getEffectPlayLayer());
    // Two raised guards over one target, enemy 1, because the "x" ends the list before the 0.
    // Light has turns but is not among the raised guards, so it gets no effect.
    ASSERT_EQ(guards.size(), 2u);
    EXPECT_EQ(guards[0]->getSetting().name, "en_shield_guard");
    EXPECT_EQ(guards[1]->getSetting().name, "en_fire_guard");
    // 1.7 is the scale for size L, the size of enemy 1.
    EXPECT_FLOAT_EQ(guards[0]->getScale(), 1.7f);
    EXPECT_FLOAT_EQ(guards[0]->getPositionY(), 570);
    EXPECT_EQ(kivtest::soundsPlayed("se/en_shield_guard.mp3"), 1u);
    EXPECT_EQ(kivtest::soundsPlayed("se/en_fire_guard.mp3"), 1u);
}

TEST_F(BattleEnemyHandlersTest, PoisonBlindnessAndDeathOfTheParticipantsReachTheirPanels) {
    showEnemies({enemyState(51, 0, 50), enemyState(52, 1, 50)});
    BattleCharacterLayer* local = screen->getPanelOfPlayerIndex(0);
    BattleCharacterLayer* fellow = screen->getPanelOfPlayerIndex(2);
    // The popup shows player 2 before the poison damage arrives, so the test can see it follow
    // that player's hit points.
    screen->getDeckInfoPopup()->setPlayer(battle->getPlayer(2));
    // The records follow one another at 1 s, so blindness plays at 0 s, poison at 1 s, poison
    // damage at 2 s, the miss at 3 s and the death at 4 s. In the lists of turns the position is
    // the player's index, and null means nothing for that player.
    play({R"({"event":"player_blind","interval":1,"blinds":[{"remain":2},null,{"remain":"x"},{"remain":1}]})",
          R"({"event":"player_poisoned","interval":1,"poisons":[null,null,{"remain":3}]})",
          R"({"event":"player_poison_damage","interval":1,"damages":[null,null,12],"players":[)" + localEntry() + "," +
              partnerEntry(12, 1) + R"(,{"id":13,"name":"P13","hp":33,"hp_max":100,"vital":"living","index":2,"deck":[]},null]})",
          R"({"event":"enemy_miss","interval":1,"index":[2,7],"enemy":)" + enemyState(52, 1, 50) + "}",
          R"({"event":"player_died","interval":1,"died":2})"});
    EXPECT_EQ(local->getStatusIcons()->getBlindTurns(), 2);
    // A "remain" that is not a number counts as 0 turns.
    EXPECT_EQ(fellow->getStatusIcons()->getBlindTurns(), 0);
    // One sound for the whole record, though two of its entries hold turns.
    EXPECT_EQ(kivtest::soundsPlayed("se/en_blind.mp3"), 1u);
    testing::runFor(1.0f);
    EXPECT_EQ(fellow->getStatusIcons()->getPoisonTurns(), 3);
    EXPECT_EQ(kivtest::soundsPlayed("se/en_poison.mp3"), 1u);
    testing::runFor(1.0f);
    // The hit points are those of the player's entry in "players", 33, and the popup shows them at
    // the same moment.
    EXPECT_EQ(battle->getPlayer(2)->getHp(), 33);
    EXPECT_EQ(screen->getDeckInfoPopup()->getHpLabel()->getString(), "33/100");
    EXPECT_EQ(kivtest::soundsPlayed("se/en_poison_hit.mp3"), 1u);
    testing::runFor(1.05f);
    // The panel itself is read a second later, at about 3 s.
    EXPECT_EQ(fellow->getHp(), 33);
    testing::runFor(1.0f);
    // The death reaches the panel of the player named in "died"; the local one keeps its own
    // timeline.
    EXPECT_EQ(fellow->getLastTimeline(), "died");
    EXPECT_NE(local->getLastTimeline(), "died");
}

}  // namespace
