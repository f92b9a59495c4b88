/*
 * Fills the battle's data models from small JSON dictionaries and reads them back through their
 * getters, with no screen involved. The fixture seeds the master records and hands each test one
 * participant, and several tests fill it twice, since what a second dictionary keeps or clears
 * matters as much as the first fill. Player and master data live in shared objects outside the
 * fixture, so a test that depends on guild, stamina or master values sets them before it builds
 * the model. The last part derives a second fixture that puts guild members into battles and asks
 * which of those can be joined.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Battle/BattleEnemy.h"
#include "Classes/Battle/BattleFellow.h"
#include "Classes/Battle/BattleKiv.h"
#include "Classes/Battle/BattleKivBuff.h"
#include "Classes/Battle/BattleMember.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/DungeonBattle.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Member.h"
#include "Classes/Guild/Team.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/Player.h"
#include "engine/platform/Clock.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "tests/MasterDataLoading.h"
#include "tests/ParsedJson.h"

namespace {

using kivtest::array;
using kivtest::object;

class BattleModelsTest : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so the harness already exists when the
    // first records and the participant are made.
    BattleModelsTest() {
        // Units read their id from their kind's master record.
        for (int id = 1; id <= 9; ++id) kivtest::changeKind(id, [id](kiv::KivMasterData& kind) { kind.id = id; });
        // The extra reference keeps the participant alive when a test drains the pool; the
        // destructor gives it back.
        participant = BattlePlayer::create();
        participant->retain();
    }
    // The body runs before the harness member is destroyed, so the participant goes first. The
    // master records are static and would otherwise reach the next test.
    ~BattleModelsTest() override {
        participant->release();
        kiv::KivMasterDataManager::masters.clear();
    }

    // Builds a deck entry with the keys a unit needs. The extra text is pasted in front of the
    // closing brace, so it must begin with a comma: ',"skill_lv":2' gives
    // '..."character_id":3,"skill_lv":2}'.
    static std::string unit(int id, const std::string& extra = "") {
        return R"({"id":)" + std::to_string(id) + R"(,"lv":10,"action_lv":2,"character_id":3)" + extra + "}";
    }
    static Player* player() { return DataManager::getInstance()->getPlayer(); }

    engine::testing::Harness harness;
    BattlePlayer* participant = nullptr;
};

TEST_F(BattleModelsTest, AParticipantIsFilledFromTheServersDictionary) {
    participant->setPlayerInfo(object(R"({"id":12,"name":"Aki","lv":8,"hp":70,"hp_max":90,"targetting":2,
        "unused_yell_point":4,"vital":"living","room_id":123456,"guard":500,"poison":{"remain":3},"blind":{},
        "deck":[)" + unit(1, R"(,"skill_lv":2,"cooldown":2,"cooldown_max":4,"buff":{"atk":5})") + "," +
                                      R"({"id":2,"lv":3,"character_id":1})" + "," + unit(3) + "]}"));
    EXPECT_EQ(participant->getUserId(), 12);
    EXPECT_EQ(participant->getName(), "Aki");
    EXPECT_EQ(participant->getLv(), 8);
    EXPECT_EQ(participant->getHp(), 70);
    EXPECT_EQ(participant->getHpMax(), 90);
    EXPECT_EQ(participant->getTarget(), 2);
    EXPECT_EQ(participant->getReservedYellPoint(), 4);
    EXPECT_EQ(participant->getRoomId(), 123456);
    EXPECT_EQ(participant->getGuard(), 500);
    EXPECT_EQ(participant->getPoisonRemain(), 3);
    EXPECT_EQ(participant->getBlindRemain(), 0);  // "blind": {} has no turns left
    // No "is_cpu" key was sent, and its absence means a human player.
    EXPECT_FALSE(participant->isCpu());

    // The entry without "action_lv" is skipped; the next still follows in order.
    ASSERT_EQ(participant->getDeck().size(), 2u);
    const BattleKiv* first = participant->getKivFromDeck(0);
    EXPECT_EQ(first->getId(), 1);
    EXPECT_EQ(first->lv, 10);
    EXPECT_EQ(first->actionLv, 2);
    EXPECT_EQ(first->getCooldown(), 2);
    EXPECT_EQ(first->getMaxCooldown(), 4);
    EXPECT_EQ(first->getBuff().getAttackBonus(), 5);
    // The buff dictionary names "atk" alone; the missing part reads as 0.
    EXPECT_EQ(first->getBuff().getIntelligenceBonus(), 0);
    EXPECT_EQ(participant->getKivFromDeck(1)->getId(), 3);
    // unit(3) carries no cooldown keys, so its maximum is 0.
    EXPECT_EQ(participant->getKivFromDeck(1)->getMaxCooldown(), 0);
    // Three entries were sent but two were kept, so position 2 lies past the end and yields null.
    EXPECT_EQ(participant->getKivFromDeck(2), nullptr);

    // Absent keys keep what the participant had, but the guard falls to 0 and the statuses go.
    participant->setPlayerInfo(object(R"({"id":12,"hp":10})"));
    EXPECT_EQ(participant->getName(), "Aki");
    EXPECT_EQ(participant->getHp(), 10);
    EXPECT_EQ(participant->getRoomId(), 123456);
    EXPECT_EQ(participant->getGuard(), 0);
    EXPECT_EQ(participant->getPoisonRemain(), 0);
    // The deck is not among the kept values: a dictionary without "deck" empties it.
    EXPECT_TRUE(participant->getDeck().empty());
}

TEST_F(BattleModelsTest, AnEmptySeatOnlyTurnsTheParticipantDead) {
    participant->setPlayerInfo(object(R"({"id":5,"name":"Ren","lv":3,"vital":"living","deck":[)" + unit(1) + "]}"));
    // A null dictionary takes another path than one with missing keys: the vital changes, while
    // the name, the level and even the deck stay.
    participant->setPlayerInfo(nullptr);
    EXPECT_EQ(participant->getVital(), "dead");
    EXPECT_EQ(participant->getName(), "Ren");
    EXPECT_EQ(participant->getLv(), 3);
    EXPECT_EQ(participant->getDeck().size(), 1u);
}

TEST_F(BattleModelsTest, OnlyTheFirstSixDeckEntriesCount) {
    std::string deck;
    // Eight entries, of which number 2 lacks the keys of a usable unit. The std::string around it
    // gives both branches of the conditional the same type.
    for (int id = 1; id <= 8; ++id) deck += (id > 1 ? "," : "") + (id == 2 ? std::string(R"({"id":2})") : unit(id));
    participant->setPlayerInfo(object(R"({"id":1,"deck":[)" + deck + "]}"));
    // The limit counts entries sent, not units kept. Entries 1 to 6 are looked at and 2 is
    // skipped, which leaves 1, 3, 4, 5, 6. Counting kept units instead would let number 7 in and
    // give six.
    ASSERT_EQ(participant->getDeck().size(), 5u);
    EXPECT_EQ(participant->getKivFromDeck(4)->getId(), 6);
}

TEST_F(BattleModelsTest, AComputerIsNeverAGuildMateAndAPlayerIsOneWhenTheGuildListsIt) {
    player()->team->updateMember(array(R"([{"user_id":31,"name":"Mio","role":0,"lv":1,"display_rank":1,"power":1,
        "last_play_at":0}])"));
    participant->setPlayerInfo(object(R"({"id":31})"));
    EXPECT_TRUE(participant->getIsTeamMember());
    // The same listed id, now marked as a computer: the flag outweighs the guild's list.
    participant->setPlayerInfo(object(R"({"id":31,"is_cpu":true})"));
    EXPECT_TRUE(participant->isCpu());
    EXPECT_FALSE(participant->getIsTeamMember());
    participant->setPlayerInfo(object(R"({"id":32})"));
    EXPECT_FALSE(participant->getIsTeamMember());
}

TEST_F(BattleModelsTest, HandsPointIntoTheDeckAndOutOfRangePositionsStayEmpty) {
    participant->setPlayerInfo(object(R"({"id":1,"deck":[)" + unit(1) + "," + unit(2) + "," + unit(3) + "]}"));
    // The arguments are deck positions for hand slots 0, 1 and 2. The deck has three units, so 7
    // leaves slot 1 empty without shifting slot 2.
    participant->setHand(2, 7, 0);
    // Comparing pointers shows that a hand slot shares the deck's unit, so a change made through
    // one is seen through the other.
    EXPECT_EQ(participant->getKivFromHand(0), participant->getKivFromDeck(2));
    EXPECT_EQ(participant->getKivFromHand(1), nullptr);
    EXPECT_EQ(participant->getKivFromHand(2), participant->getKivFromDeck(0));
    EXPECT_EQ(participant->getKivFromHand(3), nullptr);

    // These calls take a hand slot, not a deck position: slot 0 holds the unit at deck position 2.
    // Slot 5 does not exist and must be ignored.
    participant->setEnableCombiSkillForHand(0, true);
    participant->setEnableCombiSkillForHand(1, true);  // an empty slot
    participant->setEnableCombiSkillForHand(5, true);
    EXPECT_TRUE(participant->getKivFromDeck(2)->isCombinationEnabled());
    // This unit sits in hand slot 2, which was not enabled.
    EXPECT_FALSE(participant->getKivFromDeck(0)->isCombinationEnabled());

    // Here the first argument is a deck position, followed by the cooldown and its maximum.
    // Position 6 is outside the deck and changes nothing.
    participant->setKivCooldown(1, 2, 5);
    participant->setKivCooldown(6, 9, 9);
    EXPECT_EQ(participant->getKivFromDeck(1)->getCooldown(), 2);
    EXPECT_EQ(participant->getKivFromDeck(1)->getMaxCooldown(), 5);
}

TEST_F(BattleModelsTest, TheRolledUnitOutlivesTheDeckThatHeldIt) {
    participant->setPlayerInfo(object(R"({"id":1,"deck":[)" + unit(9) + "]}"));
    participant->setRolledKiv(participant->getKivFromDeck(0));
    // Replacing the deck drops its hold on the unit. Draining the pool then removes references
    // that are merely pending, so the unit survives only if the participant holds one of its own.
    participant->setPlayerInfo(object(R"({"id":1,"deck":[]})"));
    engine::testing::drainPool();
    ASSERT_NE(participant->getRolledKiv(), nullptr);
    EXPECT_EQ(participant->getRolledKiv()->getId(), 9);
    participant->setRolledKiv(nullptr);
    EXPECT_EQ(participant->getRolledKiv(), nullptr);
}

TEST_F(BattleModelsTest, ABuffReportsTheKindOfItsIncrease) {
    BattleKivBuff buff;
    // updateBuff() takes attack and intelligence and answers which of them rose against the values
    // held before. From 0/0 to 5/0 it is attack; from 5/0 to 5/3 it is intelligence.
    EXPECT_EQ(buff.updateBuff(5, 0), BattleKivBuff::Attack);
    EXPECT_EQ(buff.updateBuff(5, 3), BattleKivBuff::Intelligence);
    // getBuffType() looks at the values held, not at the change: 5/3 has both.
    EXPECT_EQ(buff.getBuffType(), BattleKivBuff::Both);
    // Attack falls from 5 to 2 and intelligence stays at 3, so nothing increased.
    EXPECT_EQ(buff.updateBuff(2, 3), BattleKivBuff::None);
    EXPECT_EQ(BattleKivBuff::getBuffType(0, 0), BattleKivBuff::None);
}

TEST_F(BattleModelsTest, BlindFlagsFollowTheTrueBooleansOfTheFirstSixElements) {
    BattleKiv* unit = BattleKiv::create(1, 1, 0, 1, 1);
    // Seven elements for six slots: the last true must have no effect.
    unit->setBlindStatus(array("[false, true, false, false, false, true, true]"));
    for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(unit->isActionBlindedAtIndex(slot), slot == 1 || slot == 5) << slot;
    EXPECT_FALSE(unit->isActionBlindedAtIndex(6));
    // The number 1 and the string "true" are not booleans and leave their slots unblinded, yet
    // they still take up a position, so the real true lands in slot 2.
    unit->setBlindStatus(array(R"([1, "true", true])"));
    EXPECT_FALSE(unit->isActionBlindedAtIndex(0));
    EXPECT_TRUE(unit->isActionBlindedAtIndex(2));
    // A null array clears the flags of the previous one.
    unit->setBlindStatus(nullptr);
    EXPECT_FALSE(unit->isActionBlindedAtIndex(2));
}

TEST_F(BattleModelsTest, AnEnemyStateTakesItsElementAndSizeFromTheMasterRecord) {
    // Id 15 is outside the fixture's records 1 to 9, so its record is made here. The status below
    // carries no element or size; both can come from this record alone.
    kiv::KivMasterData master;
    master.id = 15;
    master.element = kiv::Element::water;
    master.size = kiv::MonsterSize::L;
    kiv::KivMasterDataManager::masters.put(15, master);
    const kiv::battle::BattleEnemy enemy = kiv::battle::BattleEnemy::fromStatus(object(
        R"({"id":15,"index":2,"hp":40,"hp_max":90,"cooldown":1,"defence":7,"is_boss":true,"paralyzed":true,
            "blind":{"remain":2},"guard_turns":{"fire":2,"guard":1,"ice":5}})"));
    EXPECT_EQ(enemy.getIndex(), 2);
    EXPECT_EQ(enemy.getHp(), 40);
    EXPECT_EQ(enemy.getHpMax(), 90);
    EXPECT_EQ(enemy.getCooldown(), 1);
    EXPECT_EQ(enemy.getDefence(), 7);
    EXPECT_TRUE(enemy.isBoss());
    EXPECT_TRUE(enemy.isParalyzed());
    EXPECT_FALSE(enemy.isPoisoned());
    EXPECT_EQ(enemy.getBlindTurn(), 2);
    EXPECT_EQ(enemy.getElement(), kiv::Element::water);
    EXPECT_EQ(enemy.getSize(), kiv::MonsterSize::L);
    // "ice" is not one of the six guard kinds and is dropped, while the four kinds that were not
    // sent appear with 0 turns.
    const kiv::battle::BattleEnemy::GuardList expected = {{"fire", 2}, {"guard", 1}, {"plant", 0},
                                                          {"water", 0}, {"dark", 0},  {"light", 0}};
    EXPECT_EQ(enemy.getEnemyGuard(), expected);

    // No master record has id 999, so element and size fall back to none and S. The hit points
    // come as a string and read as 0, not 9. Without "guard_turns" the guard list is empty rather
    // than six zeros.
    const kiv::battle::BattleEnemy unknown = kiv::battle::BattleEnemy::fromStatus(object(R"({"id":999,"hp":"9"})"));
    EXPECT_EQ(unknown.getElement(), kiv::Element::none);
    EXPECT_EQ(unknown.getSize(), kiv::MonsterSize::S);
    EXPECT_EQ(unknown.getHp(), 0);
    EXPECT_TRUE(unknown.getEnemyGuard().empty());
}

TEST_F(BattleModelsTest, MembersAndFellowsNeedTheirKeys) {
    // A member counts as a team mate when its "team_id" equals the player's own, here 8.
    player()->team->setTeamId(8);
    const auto member = BattleMember::battleMemberFromDictionary(object(
        R"({"user_id":4,"name":"Sora","lv":12,"power":345,"team_id":8,"deck_kivs":[{"id":1,"lv":5}]})"));
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->getPower(), 345);
    EXPECT_EQ(member->getLv(), 12);
    EXPECT_TRUE(member->getIsTeamMeber());
    ASSERT_EQ(member->getDeck().size(), 1u);
    EXPECT_EQ(member->getDeck()[0]->lv, 5);
    // Without "power" and "team_id" there is no member at all, rather than one with zeros.
    EXPECT_EQ(BattleMember::battleMemberFromDictionary(object(R"({"user_id":4,"name":"Sora","lv":12})")), nullptr);

    // Both team ids are now 0. They match, but 0 stands for no guild, so two guildless players are
    // not team mates. This dictionary also shows that "deck_kivs" may be absent.
    player()->team->setTeamId(0);
    const auto guildless = BattleMember::battleMemberFromDictionary(object(
        R"({"user_id":4,"name":"Sora","lv":12,"power":345,"team_id":0})"));
    EXPECT_FALSE(guildless->getIsTeamMeber());

    const auto fellow = BattleFellow::battleFellowFromDictionary(object(R"({"id":9,"name":"Yu","friend_status":1})"));
    ASSERT_NE(fellow, nullptr);
    EXPECT_TRUE(fellow->getIsTeamMeber());
    // An id alone is not enough for a fellow, and a null dictionary is answered with null as well.
    EXPECT_EQ(BattleFellow::battleFellowFromDictionary(object(R"({"id":9})")), nullptr);
    EXPECT_EQ(BattleFellow::battleFellowFromDictionary(nullptr), nullptr);
}

class JoinableBattleTest : public BattleModelsTest {
protected:
    // A guild member in a battle with that many fellows, at that wave of a three-wave stage.
    std::shared_ptr<Member> memberInBattle(const std::string& battleId, int fellows, int wave, bool beginner = false) {
        auto member = std::make_shared<Member>();
        std::string list;
        // Each entry ends in a comma because a last one without an id always follows. With no
        // fellows the list is still valid JSON, and the entry without an id must not be counted as
        // a fellow.
        for (int i = 0; i < fellows; ++i) list += R"({"id":)" + std::to_string(i + 1) + R"(,"name":"F"},)";
        member->setBattleInfo(object(R"({"area":{"name":"Ash Ridge"},"stage":{"id":3,"name":"Stage 3","stamina":5,
            "wave_num":3,"battle_id":")" + battleId + R"("},"begined_at":1700000000,"wave":)" + std::to_string(wave) +
                                     R"(,"is_beginner_mode":)" + (beginner ? "true" : "false") +
                                     R"(,"fellows":[)" + list + R"({"name":"no id"}]})"));
        return member;
    }
};

TEST_F(JoinableBattleTest, ABattleIsJoinableWithAWaveLeftTheStaminaAndASeat) {
    // The stage costs 5 stamina. Dating the value to this moment leaves no elapsed time that could
    // raise it, so the player has exactly enough.
    player()->setStaminaMax(10);
    player()->setStaminaLastUpdatedValue(5);
    player()->setStaminaLastUpdatedAt(static_cast<int>(engine::clock::nowUnixSeconds()));
    auto open = memberInBattle("a", 2, 1);
    const Dungeon::Battle battle = Dungeon::Battle::battleFromMember(open.get());
    EXPECT_EQ(battle.owner, open.get());
    // The dictionary listed three entries; the one without an id is gone.
    EXPECT_EQ(battle.fellows.size(), 2u);
    EXPECT_TRUE(battle.members.empty());
    EXPECT_EQ(battle.stage.areaName, "Ash Ridge");
    EXPECT_EQ(battle.stage.battleId, "a");
    EXPECT_DOUBLE_EQ(battle.beginTime, 1700000000);
    EXPECT_TRUE(battle.canJoin());

    // Three fellows and the owner fill the battle, whereas two fellows left a seat.
    auto full = memberInBattle("b", 3, 1);
    EXPECT_FALSE(Dungeon::Battle::battleFromMember(full.get()).canJoin());
    // Wave 3 of 3 is under way, so none is left, although seats are free.
    auto lastWave = memberInBattle("c", 1, 3);
    EXPECT_FALSE(Dungeon::Battle::battleFromMember(lastWave.get()).canJoin());
    // One stamina short of the cost. The battle that was open a moment ago now refuses.
    player()->setStaminaLastUpdatedValue(4);
    EXPECT_FALSE(Dungeon::Battle::battleFromMember(open.get()).canJoin());
    // The stamina is still 4, yet a battle in beginner mode can be joined.
    auto beginner = memberInBattle("d", 0, 0, true);
    EXPECT_TRUE(Dungeon::Battle::battleFromMember(beginner.get()).canJoin());

    auto sameBattle = memberInBattle("d", 1, 0, true);
    // The full battle is left out, the second member with battle id "d" is a duplicate of the
    // first, and the new member has no battle. The temporary shared_ptr lives until the end of
    // this statement, so its raw pointer is valid during the call.
    const auto battles =
        Dungeon::Battle::battleFromMembers({full.get(), beginner.get(), sameBattle.get(), std::make_shared<Member>().get()});
    ASSERT_EQ(battles.size(), 1u);
    // Of two members in the same battle, the first in the list becomes the owner.
    EXPECT_EQ(battles[0].owner, beginner.get());
}

}  // namespace
