/*
 * Tests the developer screen that sets states on a battle enemy by a grid of buttons, without a
 * battle server. Some tests call its static helpers directly to check the dictionaries and events
 * they build. The others open the screen by its developer name, wait for the version check to make
 * it visible, press buttons by their labels and read the result from the controller's enemy or the
 * nodes shown. Presses build on each other within a test, so their order matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleEnemiesLayer.h"
#include "Classes/Battle/BattleEnemyInfoBar.h"
#include "Classes/Battle/BattleEnemyInfoStatusEffect.h"
#include "Classes/Battle/BattleEnemyNode.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/BattleStateIndicationLayer.h"
#include "Classes/Battle/EffectPlayer.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/KivScene.h"
#include "Classes/Login/OpeningTitleLayer.h"
#include "debug/DebugBattleEnemyStatus.h"
#include "debug/DeveloperScreens.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/PackagedResources.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/SandboxScreenFixture.h"

namespace {

using namespace sandboxtest;
using sandbox::StatusSwitch;
namespace testing = engine::testing;

class DebugBattleEnemyStatusTest : public SandboxScreenFixture {
protected:
    // The grid's buttons are drawn from the packaged images.
    DebugBattleEnemyStatusTest() {
        // The copy goes into the harness's resource folder, which the base class has set up by
        // now. Overwriting is allowed, since files already there would otherwise make the copy
        // throw.
        std::filesystem::copy(kivtest::packagedResourcesPath() / "images", std::filesystem::path(harness.resourcePath()) / "images",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    // The screen as `debug enemy` opens it, once the version check has answered.
    DebugBattleEnemyStatus* openScreen() {
        if (!developer::openScreen("enemy")) return nullptr;
        DebugBattleEnemyStatus* screen = nullptr;
        settle([&] {
            // The shown screen is asked for again on each check, because opening replaces the
            // scene while frames run. A failed version check never makes this screen visible, so
            // the wait then ends without it.
            screen = dynamic_cast<DebugBattleEnemyStatus*>(shownScreen());
            return screen != nullptr && screen->isVisible();
        });
        // The wait may also end with the screen found but still hidden, and that counts as a
        // failure too.
        return screen != nullptr && screen->isVisible() ? screen : nullptr;
    }
    // Finds the button by its label, which is also its node name, and then runs frames for 0.2
    // seconds so that its effect is in place. A fatal check here leaves only this helper, not the
    // calling test.
    static void press(DebugBattleEnemyStatus* screen, const std::string& label) {
        ASSERT_TRUE(testing::tap(testing::findByName(screen, label))) << label;
        testing::runFor(0.2f);
    }
    // Needs at least one enemy in the controller. The tests ask anew after each press instead of
    // keeping the reference, since a press may exchange the enemy.
    static const kiv::battle::BattleEnemy& enemyOf(DebugBattleEnemyStatus* screen) {
        return screen->getController()->getEnemies().front();
    }
    static int guardTurns(DebugBattleEnemyStatus* screen, const std::string& type) {
        for (const auto& [guard, turns] : enemyOf(screen).getEnemyGuard()) {
            if (guard == type) return turns;
        }
        // No entry for this type at all. That differs from 0, which is a guard that has run out
        // but is still listed.
        return -1;
    }
    static std::vector<std::string> effectsPlayed(DebugBattleEnemyStatus* screen) {
        std::vector<std::string> names;
        for (kiv::battle::EffectPlayer* effect : testing::findAll<kiv::battle::EffectPlayer>(screen)) {
            names.push_back(effect->getSetting().name);
        }
        return names;
    }
};

TEST_F(DebugBattleEnemyStatusTest, TheRecordEventFormsOfAnEnemyAParticipantAndTheButtonTags) {
    kiv::battle::BattleEnemy plain;
    plain.setId(3);
    plain.setHp(1000);
    plain.setHpMax(1000);
    // The whole text is compared, so the order of the keys counts as well. Without blindness
    // "blind" is null, and without guards "guard_turns" is an empty object.
    EXPECT_EQ(engine::json::write(DebugBattleEnemyStatus::enemyToDict(plain)),
              R"({"id":3,"index":0,"hp":1000,"hp_max":1000,"cooldown":0,"is_boss":false,"paralyzed":false,)"
              R"("poisoned":false,"defence":0,"blind":null,"guard_turns":{}})");
    engine::Dictionary* state = engine::json::parseDictionary(
        R"({"id":2,"index":1,"hp":5,"hp_max":9,"is_boss":true,"blind":{"remain":2},"guard_turns":{"fire":3}})");
    const std::string blindAndGuarded = engine::json::write(DebugBattleEnemyStatus::enemyToDict(kiv::battle::BattleEnemy::fromStatus(state)));
    EXPECT_NE(blindAndGuarded.find(R"("is_boss":true)"), std::string::npos) << blindAndGuarded;
    EXPECT_NE(blindAndGuarded.find(R"("blind":{"remain":2})"), std::string::npos) << blindAndGuarded;
    EXPECT_NE(blindAndGuarded.find(R"("fire":3)"), std::string::npos) << blindAndGuarded;

    BattlePlayer* player = BattlePlayer::create();
    // Poison with 2 turns left is written back as it came, while blindness with 0 turns left
    // becomes null. The player info names no deck, so the six equal units expected below are the
    // defaults.
    player->setPlayerInfo(engine::json::parseDictionary(
        R"({"id":7,"is_cpu":true,"lv":4,"hp":30,"hp_max":40,"name":"p","vital":"dying","poison":{"remain":2},"blind":{"remain":0}})"));
    const std::string unit = R"({"id":1,"lv":1,"skill_lv":1,"action_lv":1,"character_id":1,"cooldown":5,"cooldown_max":5})";
    std::string deck;
    for (int i = 0; i < 6; ++i) deck += (i == 0 ? "" : ",") + unit;
    EXPECT_EQ(engine::json::write(DebugBattleEnemyStatus::playerToDict(*player)),
              R"({"deck":[)" + deck + R"(],"id":7,"is_cpu":true,"lv":4,"hp":30,"hp_max":40,"name":"p","vital":"dying",)"
              R"("poison":{"remain":2},"blind":null})");

    // Tags 2 to 6 name the five elements. Both 1 and 7, on either side of that range, fall back to
    // "guard".
    const std::vector<std::pair<int, std::string>> tags = {{1, "guard"}, {2, "fire"}, {3, "water"}, {4, "plant"},
                                                           {5, "light"}, {6, "dark"}, {7, "guard"}};
    for (const auto& [tag, type] : tags) EXPECT_EQ(DebugBattleEnemyStatus::guardTypeByTag(tag), type) << tag;
}

TEST_F(DebugBattleEnemyStatusTest, TheScreenWaitsForTheVersionCheckThenShowsOneLargeEnemyAndFourDummiesWithoutASocket) {
    ASSERT_TRUE(developer::openScreen("enemy"));
    // Two frames bring the screen up but leave the version check unanswered, which is the only
    // moment when the hidden state can be seen.
    testing::step();
    testing::step();
    auto* screen = dynamic_cast<DebugBattleEnemyStatus*>(shownScreen());
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    EXPECT_FALSE(screen->isVisible()) << "hidden until the version check answers";
    ASSERT_TRUE(settle([&] { return screen->isVisible(); }));
    EXPECT_FALSE(screen->getStateIndicationLayer()->isVisible());

    ASSERT_EQ(screen->getController()->getEnemies().size(), 1u);
    EXPECT_EQ(enemyOf(screen).getId(), 3) << "the sandbox's first kind of size L";
    EXPECT_EQ(enemyOf(screen).getHp(), 1000);
    ASSERT_EQ(screen->getEnemiesLayer()->getEnemyNodes().size(), 1u);
    for (int index = 0; index < 4; ++index) {
        BattlePlayer* dummy = screen->getController()->getPlayer(index);
        ASSERT_NE(dummy, nullptr) << index;
        // The index counts from 0 and the names from 1, so index 3 is "player 4".
        EXPECT_EQ(dummy->getName(), "player " + std::to_string(index + 1));
        EXPECT_EQ(dummy->getHp(), 1000);
    }
    EXPECT_EQ(screen->getController()->getWebSocket(), nullptr);
}

TEST_F(DebugBattleEnemyStatusTest, TheGridsLabelsTagsAndPlaces) {
    DebugBattleEnemyStatus* screen = openScreen();
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    struct Button {
        const char* label;
        int tag;
        float x;
        float y;
    };
    // Columns are 70 apart and rows 60 apart, downwards. The fire attack in column 1 of row 2 is
    // thus at (70, -120). Tags repeat between rows, and even within one, so a tag alone does not
    // identify a button.
    const std::vector<Button> grid = {
        {"毒", 1, 0, 0},       {"スタン", 2, 70, 0},    {"暗闇", 3, 140, 0},   {"暗闇ス", 3, 210, 0},
        {"ガード", 1, 0, -60},  {"炎ガ", 2, 70, -60},   {"水ガ", 3, 140, -60},  {"草ガ", 4, 210, -60},
        {"光ガ", 5, 280, -60},  {"闇ガ", 6, 350, -60},  {"物功", 1, 0, -120},  {"炎功", 2, 70, -120},
        {"水功", 3, 140, -120}, {"草功", 4, 210, -120}, {"光功", 5, 280, -120}, {"闇功", 6, 350, -120},
        {"S", 1, 0, -180},     {"M", 2, 70, -180},     {"L", 3, 140, -180},   {"Clr", 3, 0, -240},
        {"Incr", 3, 70, -240},
    };
    // The items are compared by index, so the table above must list them in the order in which the
    // search finds them, row by row.
    const std::vector<engine::MenuItemSprite*> items = testing::findAll<engine::MenuItemSprite>(screen);
    ASSERT_EQ(items.size(), grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i) {
        SCOPED_TRACE(grid[i].label);
        engine::MenuItemSprite* item = items[i];
        EXPECT_NE(testing::findByText(item, grid[i].label), nullptr);
        EXPECT_EQ(item->getTag(), grid[i].tag);
        EXPECT_EQ(item->getPosition(), engine::Vec2(grid[i].x, grid[i].y));
    }
    engine::Node* menu = items.front()->getParent();
    // The places in the table are relative to this menu, so "S" at (0, -180) lies at (50, 120) in
    // the parent's space. The high z-order puts the grid above the battle.
    EXPECT_EQ(menu->getPosition(), engine::Vec2(50, 300));
    EXPECT_EQ(menu->getLocalZOrder(), 10000);
}

TEST_F(DebugBattleEnemyStatusTest, BlindnessThenTheBlindMissAndAFireGuardCountedDownToNothing) {
    DebugBattleEnemyStatus* screen = openScreen();
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    press(screen, "暗闇");
    EXPECT_EQ(enemyOf(screen).getBlindTurn(), 5);
    BattleEnemyNode* node = screen->getEnemiesLayer()->getEnemyNodes().front();
    EXPECT_EQ(node->getActiveInfoBar()->getStatusEffect()->getShownBadStatus(), BattleEnemyInfoStatusEffect::Blind);
    // The blind miss is pressed after blindness was set, and its effect has to be the last one
    // found on the screen.
    press(screen, "暗闇ス");
    EXPECT_EQ(effectsPlayed(screen).back(), "pc_blind_hit");

    press(screen, "炎ガ");
    EXPECT_EQ(guardTurns(screen, "fire"), 3);
    // The guard starts with 3 turns, and three presses bring it to 2, 1 and 0. The entry stays in
    // the list at 0.
    for (int left = 2; left >= 0; --left) {
        press(screen, "Incr");
        EXPECT_EQ(guardTurns(screen, "fire"), left);
    }
    // The node pointers are copied before the extra press. Equal pointers afterwards show that the
    // enemies were not built anew, which the count of 0 alone would not tell.
    const std::vector<BattleEnemyNode*> before = screen->getEnemiesLayer()->getEnemyNodes();
    press(screen, "Incr");
    EXPECT_EQ(guardTurns(screen, "fire"), 0);
    EXPECT_EQ(screen->getEnemiesLayer()->getEnemyNodes(), before) << "a fourth press updates nothing";
}

TEST_F(DebugBattleEnemyStatusTest, TheAttacksElementAndDefenceAndTheSizesPickTheirFirstKinds) {
    // The event builder is static, so these cases need only a default enemy and no screen. Tag 1
    // is the special one: its element is "none" but its defence is "guard", while the other tags
    // use one name for both.
    const kiv::battle::BattleEnemy enemy;
    const struct {
        int tag;
        const char* element;
        const char* defend;
    } attacks[] = {{1, "none", "guard"}, {5, "light", "light"}, {2, "fire", "fire"}};
    for (const auto& attack : attacks) {
        engine::Dictionary* event = DebugBattleEnemyStatus::attackEvent(attack.tag, enemy);
        EXPECT_EQ(event->stringValue("element"), attack.element) << attack.tag;
        EXPECT_EQ(event->getArray("attacks")->getDictionary(0)->stringValue("defend"), attack.defend) << attack.tag;
        EXPECT_EQ(event->getArray("attacks")->getDictionary(0)->intValue("damage"), 1000);
    }

    DebugBattleEnemyStatus* screen = openScreen();
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    press(screen, "物功");
    // The damage figure comes up only in the course of the attack's animation, so the usual 0.2
    // seconds after a press are not enough.
    testing::runFor(1.5f);
    EXPECT_NE(testing::findByText(screen->getEnemyDamageLayer(), "1000"), nullptr) << testing::dumpTree(screen->getEnemyDamageLayer());
    // "Clr" follows "S" on purpose: the enemy then has id 1, so the 3 expected afterwards proves
    // that it went back to the kind shown at the start.
    for (const auto& [label, id] : std::vector<std::pair<std::string, int>>{{"S", 1}, {"M", 2}, {"L", 3}, {"S", 1}, {"Clr", 3}}) {
        press(screen, label);
        EXPECT_EQ(enemyOf(screen).getId(), id) << label;
    }

    // Without a kind of size M the enemy stays as it is.
    kiv::KivMasterTable kept = kiv::KivMasterDataManager::masters;
    std::vector<int> medium;
    for (const auto& entry : kept) {
        // The ids are gathered first and erased afterwards, because the record lookup reads the
        // same table that is being thinned out.
        if (kiv::KivMasterDataManager::recordOf(entry.first).size == kiv::MonsterSize::M) medium.push_back(entry.first);
    }
    for (int id : medium) kiv::KivMasterDataManager::masters.erase(id);
    press(screen, "M");
    // Still the enemy that "Clr" set before. The log line names the size by its number.
    EXPECT_EQ(enemyOf(screen).getId(), 3);
    EXPECT_TRUE(testing::logs().contains("no unit kind of size 1"));
    kiv::KivMasterDataManager::masters = kept;
}

TEST_F(DebugBattleEnemyStatusTest, AFailedVersionCheckGoesToTheTitleAndTheBattleLayoutIsTheBattleScreenAgain) {
    // The failure is set before the screen opens, since the version check goes out as part of
    // opening.
    world.statusSwitch().set("/ver", StatusSwitch::status(500));
    ASSERT_TRUE(developer::openScreen("enemy"));
    EXPECT_TRUE(settle([] { return shows<OpeningTitleLayer>(); })) << testing::dumpTree();

    engine::Node* battle = kiv::createNodeFromCCB("Battle/BattleLayer");
    EXPECT_NE(dynamic_cast<BattleLayer*>(battle), nullptr);
    // The first cast would also accept a class derived from the battle layer, so this one makes
    // sure that the layout no longer yields the developer screen.
    EXPECT_EQ(dynamic_cast<DebugBattleEnemyStatus*>(battle), nullptr);
}

}  // namespace
