/*
 * Walks a returning player from the list of joinable battles through the unite entry into a
 * running battle, and checks both what the client shows and what the sandbox received or now
 * holds. The first fixture turns a battle id into a row, a tap and the next screen; its tests
 * first arrange stamina, guild records or a forced answer, then tap and compare. The second
 * fixture reuses that sign-in but builds its battles by hand and lays the member confirmation
 * straight over the scene. Screens change after an outro and answers arrive over real connections,
 * so the tests run the clock or pump frames before they look.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/API/BattleEntry.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattleMember.h"
#include "Classes/Battle/DungeonBattle.h"
#include "Classes/Dungeon/DungeonBattleCellNode.h"
#include "Classes/Dungeon/DungeonBattleSelectLayer.h"
#include "Classes/Dungeon/DungeonBattleTableView.h"
#include "Classes/Dungeon/DungeonConfirmLayer.h"
#include "Classes/Dungeon/DungeonConfirmLayerDelegate.h"
#include "Classes/Dungeon/DungeonMenuLayer.h"
#include "Classes/Dungeon/DungeonStaminaInfoLayer.h"
#include "Classes/Dungeon/DungeonUniteEntryLayer.h"
#include "Classes/DungeonDeckPagingLayer.h"
#include "Classes/Guild/Member.h"
#include "Classes/Guild/Team.h"
#include "Classes/LayoutNames.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVLayer.h"
#include "Classes/ScrollSlider.h"
#include "Classes/UserInfoPopupLayer.h"
#include "engine/platform/Clock.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "sandbox/BattleRoom.h"
#include "sandbox/GuildRecord.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/BattleWireClient.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;

// The tests pair battle-1 with guild 1 and stage 2, and battle-2 with guild 2 and stage 3. The
// paid one costs 3 stamina: a player with 3 gets in and is left with 0, and one with 2 gets the
// stamina prompt.
constexpr const char* kHelperBattle = "battle-1";  // the first guild's: costs no stamina
constexpr const char* kPaidBattle = "battle-2";

// The list of the battles under way that the returning player may join (the standing battles
// of the two guilds it does not lead) and the way into one, against the in-process sandbox and
// its battle server over the real socket, with real taps on the manual clock.
class DungeonBattleSelectLayerTest : public UnitScreensFixture {
protected:
    // The music file has to be there for the first test, which counts how often it was played. The
    // small slider pictures are for the scroll slider that a confirmation of three members puts
    // up.
    void SetUp() override {
        signInAsReturningPlayer();
        const std::string root = harness.resourcePath();
        kivtest::writeFile(root, "bgm/bgm_default.mp3", "music");
        for (const char* image : {"slider_back.png", "slider_back_top.png", "slider_back_bottom.png", "slider.png",
                                  "slider_top.png", "slider_bottom.png"}) {
            kivtest::writeFile(root, image, kivtest::pngHeader(6, 6));
        }
    }

    // The list once its battles have been asked for and answered.
    DungeonBattleSelectLayer* openList() {
        // Gives null when the layout does not open as this list or when the activity indicator
        // stays up, so callers assert on the result. A refused or failed request takes the
        // indicator down too: the list is then returned with no battles in it.
        auto* list = dynamic_cast<DungeonBattleSelectLayer*>(open(LayoutNames::DungeonBattleSelectLayer));
        if (list == nullptr || !pumpFrames([list] { return list->getActivityIndicator() == nullptr; })) return nullptr;
        testing::step();
        return list;
    }
    // Null when the table holds no cell at the index, as with an empty list. Tests look the cell
    // up afresh with this helper instead of keeping it over a reload.
    static DungeonBattleCellNode* row(DungeonBattleSelectLayer* list, int index) {
        return dynamic_cast<DungeonBattleCellNode*>(list->getTableView()->cellAtIndex(index));
    }
    static engine::Node* member(engine::Node* root, const char* name) { return testing::findByMember(root, name); }
    // A label that is not found yields a message with its name instead of a null pointer, so a
    // comparison with the expected text fails and tells which label was looked for.
    static std::string text(engine::Node* root, const char* name) {
        auto* label = dynamic_cast<engine::Label*>(member(root, name));
        return label != nullptr ? label->getString() : "(no label " + std::string(name) + ")";
    }
    // The index in the list's battles is also the index of the table row. A battle that is not
    // listed gives -1, which joinFromList treats as a failure and the test of full and ended
    // battles expects.
    static int rowOf(DungeonBattleSelectLayer* list, const std::string& battleId) {
        const auto& battles = list->getBattles();
        for (std::size_t i = 0; i < battles.size(); ++i) {
            if (battles[i].battleId == battleId) return static_cast<int>(i);
        }
        return -1;
    }
    // The leader of a guild is the host of its standing battle, so this id is expected both in the
    // profile request and as join_user_id. The guild has to exist, since the lookup is
    // dereferenced at once.
    int leaderOf(int teamId) { return world.world().findGuild(teamId)->leaderUserId; }
    // The unite entry of the list's row for the battle, after the list's outro.
    DungeonUniteEntryLayer* joinFromList(const std::string& battleId) {
        // Each step is skipped when the one before it failed, and the result is then null. One
        // assertion in the test thus covers opening the list, finding the battle, tapping its
        // button and reaching the next screen.
        DungeonBattleSelectLayer* list = openList();
        const int index = list != nullptr ? rowOf(list, battleId) : -1;
        DungeonBattleCellNode* cell = index >= 0 ? row(list, index) : nullptr;
        if (cell == nullptr || !press(cell, "intrudeButton")) return nullptr;
        return waitFor<DungeonUniteEntryLayer>() ? shown<DungeonUniteEntryLayer>() : nullptr;
    }
    static BattleLayer* battleShown() { return waitFor<BattleLayer>() ? shown<BattleLayer>() : nullptr; }
    // Another player of the world joined to the standing battle over its own socket.
    std::unique_ptr<BattleWireClient> otherPlayerIn(const std::string& battleId, int stageId) {
        // The stage and battle are written straight into the new player's record before its socket
        // opens, since this player sends no /battle/entry request of its own. The caller owns the
        // returned client and can go on using it, for instance to retire.
        sandbox::PlayerRecord& other = world.world().registerPlayer("Other", 2, engine::clock::nowUnixSeconds());
        other.pendingStageId = stageId;
        other.pendingBattleId = battleId;
        auto client = std::make_unique<BattleWireClient>(world.battle().host(), other.userId);
        EXPECT_TRUE(pumpFrames([&] { return client->open(); }));
        // For battle-1 the message reads {"request":"join","battle_id":"battle-1"}. The id is
        // pasted in without escaping, so it must not contain quotes or backslashes.
        client->send(R"({"request":"join","battle_id":")" + battleId + R"("})");
        // The "entering" message is the sign that the server has dealt with the join. Waiting for
        // it here means that the caller's next tap meets a battle this player is already in.
        EXPECT_TRUE(pumpFrames([&] { return !client->messages("entering").empty(); }));
        return client;
    }
};

// Expected texts are read from the sandbox's own map and player records, so the test follows the
// seeded data. Just the battle ids, guilds, stages and the helper flag are fixed here.
TEST_F(DungeonBattleSelectLayerTest, EachRowShowsItsHostAndStageAndAHelperBattleTheBeginnerMarkInPlaceOfItsCost) {
    DungeonBattleSelectLayer* list = openList();
    ASSERT_NE(list, nullptr) << testing::dumpTree();
    EXPECT_EQ(list->getPageTitle(), "乱入先一覧");
    EXPECT_EQ(requestsTo("/battles/joinable/all").size(), 1u);
    EXPECT_EQ(kivtest::soundsPlayed("bgm/bgm_default.mp3"), 1u);
    ASSERT_EQ(list->getBattles().size(), 2u);
    // The not-found panel belongs to the same layout and must stay hidden while there are battles
    // to show.
    EXPECT_FALSE(member(list, "PopUp")->isVisible());
    struct Expected {
        const char* battleId;
        int teamId;
        int stageId;
        bool helper;
    };
    for (const Expected& e : {Expected{kHelperBattle, 1, 2, true}, Expected{kPaidBattle, 2, 3, false}}) {
        SCOPED_TRACE(e.battleId);
        // Rows are found by battle id, so the test does not depend on the order in which the
        // server lists the battles.
        const int index = rowOf(list, e.battleId);
        DungeonBattleCellNode* cell = row(list, index);
        ASSERT_NE(cell, nullptr);
        const sandbox::PlayerRecord* host = world.world().findPlayer(leaderOf(e.teamId));
        const auto* stage = world.world().map().findStage(e.stageId);
        EXPECT_EQ(text(cell, "stageLabel"), stage->name);
        EXPECT_EQ(text(cell, "areaLabel"), world.world().map().findAreaOfStage(e.stageId)->name);
        EXPECT_EQ(text(cell, "difficultyLabel"), std::to_string(stage->difficulty));
        // A battle nobody has advanced yet stands at its first wave: a stage of 3 waves reads
        // "1/3" here and "3" in the label after it.
        EXPECT_EQ(text(cell, "battleCountLabel"), "1/" + std::to_string(stage->waveNum));
        EXPECT_EQ(text(cell, "maxCountLabel"), std::to_string(stage->waveNum));
        EXPECT_EQ(text(cell, "staminaLabel"), std::to_string(stage->stamina));
        // The stamina label holds the stage's cost in both cases. For a helper battle it is merely
        // hidden and the beginner mark is shown in its place, so the text alone does not tell the
        // two kinds apart.
        EXPECT_EQ(member(cell, "staminaLabel")->isVisible(), !e.helper);
        EXPECT_EQ(member(cell, "staminaBeginer")->isVisible(), e.helper);
        EXPECT_FALSE(member(cell, "hardLabel")->isVisible());
        EXPECT_EQ(text(cell, "userNameLabel"), host->name);
        EXPECT_EQ(text(cell, "lvLabel"), std::to_string(host->lv));
    }

    // The host's face opens the host's profile over the list.
    ASSERT_TRUE(press(row(list, rowOf(list, kPaidBattle)), "fellowButton"));
    // The profile is a child of the list and not a new screen, so it is searched for below the
    // list. Its request goes out separately, which is why the test then waits until the sandbox
    // has seen it.
    auto profiles = testing::findAll<UserInfoPopupLayer>(list);
    ASSERT_EQ(profiles.size(), 1u);
    ASSERT_TRUE(pumpFrames([&] { return !requestsTo("/user/summary").empty(); }));
    // The request must ask for the host and nobody else: a leader with id 7 would give the array
    // [7].
    EXPECT_EQ(engine::json::write(requestsTo("/user/summary").back()->getArray("user_ids")),
              "[" + std::to_string(leaderOf(2)) + "]");
}

TEST_F(DungeonBattleSelectLayerTest, AboveTheBeginnersLevelTheGuideFadesInAndTheListGivesItsRoomOtherwise) {
    struct Case {
        int lv;
        bool guided;
    };
    // The two levels sit on either side of the limit: 11 is the first that sees the guide and 10
    // the last that does not. The level is set on the client's player before the list opens.
    for (const Case& c : {Case{11, true}, Case{10, false}}) {
        SCOPED_TRACE(c.lv);
        player()->setLv(c.lv);
        DungeonBattleSelectLayer* list = openList();
        ASSERT_NE(list, nullptr);
        engine::Node* guide = member(list, "guideBack");
        const float tableHeight = list->getTableView()->getViewSize().height;
        // The table gives up exactly the guide's height: the tall height less the plain one equals
        // the height of the guide. A change to the guide's size in the layout therefore has to be
        // matched by the table heights.
        EXPECT_FLOAT_EQ(list->getTallTableHeight() - list->getPlainTableHeight(), guide->getContentSize().height);
        EXPECT_EQ(guide->isVisible(), c.guided);
        if (!c.guided) {
            EXPECT_FLOAT_EQ(tableHeight, list->getTallTableHeight());
            continue;
        }
        EXPECT_FLOAT_EQ(tableHeight, list->getPlainTableHeight());
        EXPECT_EQ(text(list, "guideLvLabel"), "Lv.10以下");
        // This has to be read straight after opening, while the fade is still under way. Running
        // the clock for kGuideFadeSeconds then brings the guide to full opacity.
        EXPECT_LT(guide->getOpacity(), 255) << "fading in";
        testing::runFor(DungeonBattleSelectLayer::kGuideFadeSeconds);
        EXPECT_EQ(guide->getOpacity(), 255);
        // The rows start at the top of the shorter table.
        DungeonBattleCellNode* first = row(list, 0);
        ASSERT_NE(first, nullptr);
        // Y grows upwards and a cell's position is its lower edge, so the row's top is its
        // position plus kRowHeight. The row and the table view have different parents, so both
        // points are taken to world space before they are compared.
        const engine::Vec2 top = first->getParent()->convertToWorldSpace(
            engine::Vec2(first->getPositionX(), first->getPositionY() + DungeonBattleSelectLayer::kRowHeight));
        const engine::Vec2 viewTop = list->getTableView()->convertToWorldSpace(engine::Vec2(0, tableHeight));
        EXPECT_FLOAT_EQ(top.y, viewTop.y);
    }
}

// An empty answer, a refusal in the body and an HTTP error must look the same to the player: a
// visible panel, no rows and working input. The search button then has to recover from each of
// them.
TEST_F(DungeonBattleSelectLayerTest, NoBattleARefusalOrAFailedListOpenTheNotFoundPanelWhoseButtonAsksAgain) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases = {
        {"no battle",
         [&] {
             for (sandbox::GuildRecord* guild : world.world().guilds()) guild->leaderHostsBattle = false;
         }},
        {"refused", [&] { world.statusSwitch().set("/battles/joinable/all", sandbox::StatusSwitch::statusBody(-1)); }},
        {"HTTP 500", [&] { world.statusSwitch().set("/battles/joinable/all", sandbox::StatusSwitch::status(500)); }},
    };
    // Which guilds host a standing battle, as seeded (the one-leader guilds host none).
    std::vector<std::pair<sandbox::GuildRecord*, bool>> seeded;
    // The flags are copied before the loop because the first case clears them for all guilds.
    // Setting them back to true everywhere would also give battles to guilds that were seeded
    // without one.
    for (sandbox::GuildRecord* guild : world.world().guilds()) seeded.emplace_back(guild, guild->leaderHostsBattle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        DungeonBattleSelectLayer* list = openList();
        ASSERT_NE(list, nullptr) << testing::dumpTree();
        engine::Node* panel = member(list, "PopUp");
        // The panel and the input are checked after a quarter of a second on the manual clock,
        // when the list has had time to bring the panel up.
        testing::runFor(0.25f);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_TRUE(list->getBattles().empty());
        EXPECT_EQ(list->getTableView()->cellAtIndex(0), nullptr);
        EXPECT_TRUE(inputEnabled());

        // The cause is removed before the button is pressed, whichever case is running: clearing
        // the switch undoes the two failed answers, and restoring the flags undoes the empty one.
        world.statusSwitch().clearAll();
        for (auto& [guild, hosts] : seeded) guild->leaderHostsBattle = hosts;
        // Counted after the list's own request and before the press, so that one more than this
        // proves that the button asked exactly once.
        const std::size_t asked = requestsTo("/battles/joinable/all").size();
        ASSERT_TRUE(press(list, "searchButton"));
        // The panel goes away with the press itself; the frames that let the new answer in are
        // pumped afterwards.
        EXPECT_FALSE(panel->isVisible());
        ASSERT_TRUE(pumpFrames([&] { return list->getBattles().size() == 2; }));
        EXPECT_EQ(requestsTo("/battles/joinable/all").size(), asked + 1);
        EXPECT_NE(row(list, 0), nullptr);
    }
}

TEST_F(DungeonBattleSelectLayerTest, JoiningARowSendsItsBattleAndHostAndTheBattleServerSeatsThePlayer) {
    struct Case {
        const char* battleId;
        int teamId;
        int stamina;
    };
    // The helper battle with no stamina at all; the other with just its cost.
    for (const Case& c : {Case{kHelperBattle, 1, 0}, Case{kPaidBattle, 2, 3}}) {
        SCOPED_TRACE(c.battleId);
        setStamina(c.stamina);
        DungeonUniteEntryLayer* entry = joinFromList(c.battleId);
        ASSERT_NE(entry, nullptr) << testing::dumpTree();
        // A copy is taken because the battle screen replaces this entry after the press, while the
        // stage id and area name are still needed for the checks below.
        const HomeApi::JoinableBattle battle = entry->getBattle();
        EXPECT_EQ(battle.battleId, c.battleId);
        EXPECT_EQ(entry->getPageTitle(), "冒険ユニット確認");
        // Halfway between the pager's foot and 140 points above the bottom of the window.
        const float windowHeight = engine::Director::getInstance()->getWinSize().height;
        // In a window 960 points high the pager's foot is at 480 - 259 = 221. Halfway between that
        // and 140 is (221 - 140) / 2 + 140 = 180.5.
        EXPECT_FLOAT_EQ(member(entry, "decisionButton")->getPositionY(), ((windowHeight * 0.5f - 259) - 140) * 0.5f + 140);
        ASSERT_TRUE(press(entry, "decisionButton"));
        BattleLayer* shownBattle = battleShown();
        ASSERT_NE(shownBattle, nullptr) << testing::dumpTree();

        const auto bodies = requestsTo("/battle/entry");
        ASSERT_FALSE(bodies.empty());
        EXPECT_EQ(bodies.back()->stringValue("battle_id"), c.battleId);
        EXPECT_EQ(bodies.back()->intValue("join_user_id"), leaderOf(c.teamId));
        EXPECT_EQ(bodies.back()->intValue("stage_id"), battle.stageId);
        // The client counts decks from 0 and the request from 1, so the first deck is sent as 1.
        EXPECT_EQ(bodies.back()->intValue("selected_deck"), player()->getCurrentDeckIndex() + 1);
        EXPECT_EQ(shownBattle->getInitializeType(), BattleLayer::JoinBattle);
        const Dungeon::Stage stage = shownBattle->getController()->getStage();
        EXPECT_EQ(stage.battleId, c.battleId);
        EXPECT_EQ(stage.areaName, battle.areaName);
        EXPECT_EQ(stage.battleServer, world.directory().battleHost);
        // The battle screen can be up before the server has handled the player's join, so the seat
        // is waited for. The room is looked up anew on each try and may still be null.
        ASSERT_TRUE(pumpFrames([&] {
            const sandbox::BattleRoom* room = world.battle().findBattle(c.battleId);
            return room != nullptr && room->hasHuman(returning().userId);
        }));
        // Seat 0 stays with the host; the joining player takes another one.
        EXPECT_EQ(world.battle().findBattle(c.battleId)->state().seats[0].userId, leaderOf(c.teamId));
        // Both cases end at 0: the helper battle takes nothing from 0, and the paid one takes its
        // 3 from 3.
        EXPECT_EQ(world.world().stamina(returning(), engine::clock::nowUnixSeconds()), 0);
        // Out of this battle again, for the next case.
        world.battle().retireUnderWay(returning().userId);
    }
}

TEST_F(DungeonBattleSelectLayerTest, TooLittleStaminaForAPaidBattleOpensThePromptAfterTheOutro) {
    // One below the cost of 3, the highest stamina that still opens the prompt.
    setStamina(2);
    DungeonUniteEntryLayer* entry = joinFromList(kPaidBattle);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(press(entry, "decisionButton"));
    // Here the outro comes before the prompt, so nothing may be there right after the press, and a
    // quarter of a second later exactly one prompt is.
    EXPECT_TRUE(testing::findAll<DungeonStaminaInfoLayer>(entry).empty()) << "after the outro";
    testing::runFor(0.25f);
    auto prompts = testing::findAll<DungeonStaminaInfoLayer>(entry);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0]->getLocalZOrder(), DungeonUniteEntryLayer::kStaminaPromptZOrder);
    // The pager is switched off while the prompt is open, so a drag cannot turn the deck beneath
    // it. Closing the prompt with "laterButton" has to switch it on again, or the player could no
    // longer change decks.
    EXPECT_FALSE(entry->getDeckPager()->isTouchEnabled());

    ASSERT_TRUE(press(prompts[0], "laterButton"));
    testing::runFor(0.3f);
    EXPECT_TRUE(testing::findAll<DungeonStaminaInfoLayer>(entry).empty());
    EXPECT_TRUE(entry->getDeckPager()->isTouchEnabled());
    EXPECT_TRUE(inputEnabled());
    EXPECT_TRUE(requestsTo("/battle/entry").empty());
}

TEST_F(DungeonBattleSelectLayerTest, ABattleThatFilledOrEndedSinceTheListWasShownLeadsBackToTheListThroughAPopup) {
    struct Case {
        const char* what;
        bool ended;
    };
    world.battle().settings().bots = 1;  // the leader and one bot: one other player fills it
    // The cases use different battles, since the first leaves the helper battle full and the
    // second still needs one that the list offers.
    for (const Case& c : {Case{"full: -5", false}, Case{"ended: -7", true}}) {
        SCOPED_TRACE(c.what);
        setStamina(20);
        const std::string battleId = c.ended ? kPaidBattle : kHelperBattle;
        DungeonUniteEntryLayer* entry = joinFromList(battleId);
        ASSERT_NE(entry, nullptr);
        // The other player joins once the entry is already on screen, so the client goes on with
        // what the list told it earlier. With the leader and one bot seated, this join takes the
        // last place.
        auto other = otherPlayerIn(battleId, entry->getBattle().stageId);
        if (c.ended) {
            // The retirement travels over the socket, so the test waits until the room reports its
            // end. Otherwise the tap could meet a battle that is merely full.
            other->send(R"({"request":"retire"})");
            ASSERT_TRUE(pumpFrames([&] { return world.battle().findBattle(battleId)->ended(); }));
        }
        ASSERT_TRUE(press(entry, "decisionButton"));
        PopupLayer* popup = nullptr;
        // The condition also stores the popup it finds, so the pointer is set once the wait
        // succeeds. A full and an ended battle show the same title and message.
        ASSERT_TRUE(pumpFrames([&] {
            return (popup = dynamic_cast<PopupLayer*>(entry->getChildByTag(QVLayer::kPopupTagDefault))) != nullptr;
        }));
        EXPECT_NE(testing::findByText(popup, "乱入に失敗しました"), nullptr);
        EXPECT_NE(testing::findByText(popup, "戦闘がすでに終了しています。"), nullptr);
        EXPECT_EQ(entry->getActivityIndicator(), nullptr);
        testing::runFor(0.3f);
        ASSERT_TRUE(tapMember(popup, "button"));
        ASSERT_TRUE(waitFor<DungeonBattleSelectLayer>()) << testing::dumpTree();
        DungeonBattleSelectLayer* list = shown<DungeonBattleSelectLayer>();
        ASSERT_TRUE(pumpFrames([&] { return list->getActivityIndicator() == nullptr; }));
        // Going back asks the server for the list again, and neither a full nor an ended battle is
        // offered any more.
        EXPECT_EQ(rowOf(list, battleId), -1) << "no longer one to join";
    }
}

TEST_F(DungeonBattleSelectLayerTest, BackFromTheUniteEntryGoesToTheListAndFromTheListToTheMenu) {
    // Reaching the entry through the list matters, because the first step back must lead there and
    // not to the menu. The second step is sent after the list's request has been answered.
    DungeonUniteEntryLayer* entry = joinFromList(kPaidBattle);
    ASSERT_NE(entry, nullptr);
    testing::back();
    ASSERT_TRUE(waitFor<DungeonBattleSelectLayer>());
    DungeonBattleSelectLayer* list = shown<DungeonBattleSelectLayer>();
    ASSERT_TRUE(pumpFrames([&] { return list->getActivityIndicator() == nullptr; }));
    testing::back();
    ASSERT_TRUE(waitFor<DungeonMenuLayer>()) << testing::dumpTree();
}

// --- The member confirmation ------------------------------------------------------------------

class RecordingConfirmDelegate : public DungeonConfirmLayerDelegate {
public:
    // A count instead of a flag lets the tests tell one call from two. After a cancel it has to be
    // still 0.
    void onConfirmIntrude(DungeonConfirmLayer*) override { ++intrudes; }
    int intrudes = 0;
};

// Shows the confirmation on its own, without a list or a server battle behind it. What it displays
// comes from the owner and fellows made here, and its decision goes to the recording delegate.
class DungeonConfirmLayerTest : public DungeonBattleSelectLayerTest {
protected:
    void SetUp() override {
        // The base set-up signs in first; the team filled next belongs to that signed-in player.
        DungeonBattleSelectLayerTest::SetUp();
        // The player's guild lists one mate, whose row shows the guild mark.
        player()->team->updateMember(engine::json::parseArray(
            R"([{"user_id": 501, "name": "Mate", "role": 0, "lv": 9, "display_rank": 1, "power": 300,
                 "last_play_at": 0, "created_at": 0}])"));
        // The fixture keeps the owner alive because a battle refers to it by a plain pointer. Its
        // id 500 is not in the guild list above.
        owner = std::make_unique<Member>();
        owner->setUserId(500);
        owner->name = "Owner";
        owner->lv = 30;
        owner->power = 1200;
    }

    // The battle of the owner and the fellows (user id, name).
    Dungeon::Battle battleWith(const std::vector<std::pair<int, std::string>>& fellows) {
        // The owner is not among the members but held apart, so two fellows make three rows. The
        // fellows differ in id and name alone; the shared deck of two units is what leaves the
        // third unit icon hidden.
        Dungeon::Battle battle;
        battle.owner = owner.get();
        for (const auto& [userId, name] : fellows) {
            engine::Dictionary* entry = engine::json::parseDictionary(
                R"({"user_id": )" + std::to_string(userId) + R"(, "name": ")" + name +
                R"(", "lv": 7, "power": 450, "deck_kivs": [{"id": 1, "lv": 5}, {"id": 4, "lv": 3}]})");
            battle.members.push_back(std::shared_ptr<BattleMember>(BattleMember::battleMemberFromDictionary(entry)));
        }
        return battle;
    }
    DungeonConfirmLayer* show(const Dungeon::Battle& battle) {
        // The delegate is passed by address and is a member of the fixture, so it is still there
        // when the outro ends and the layer reports to it.
        DungeonConfirmLayer* confirmation = DungeonConfirmLayer::createConfirmLayer(battle, &delegate);
        if (confirmation == nullptr) return nullptr;
        scene->addChild(confirmation, 100);
        // Lets the opening animation pass before a test taps a button.
        testing::runFor(0.2f);
        return confirmation;
    }
    // A node that is not found counts as not visible, so a true result also proves that the node
    // is there.
    static bool visible(engine::Node* root, const std::string& name) {
        engine::Node* node = testing::findByMember(root, name);
        return node != nullptr && node->isVisible();
    }

    std::unique_ptr<Member> owner;
    RecordingConfirmDelegate delegate;
};

TEST_F(DungeonConfirmLayerTest, OneMemberShowsTheSmallestBaseWithoutScrollingAndCancelClosesItUntold) {
    // The number of rows picks the base: one member uses popupBase1 and three use popupBase3. The
    // buttons carry the same number, which is why this test presses "cancelButton1" and the next
    // one "intrudeButton3".
    DungeonConfirmLayer* confirmation = show(battleWith({}));
    ASSERT_NE(confirmation, nullptr);
    EXPECT_TRUE(visible(confirmation, "popupBase1"));
    EXPECT_FALSE(visible(confirmation, "popupBase2"));
    EXPECT_FALSE(visible(confirmation, "popupBase3"));
    ASSERT_EQ(confirmation->getRows().size(), 1u);
    EXPECT_EQ(text(confirmation->getRows()[0], "userNameLabel"), "Owner");
    EXPECT_EQ(text(confirmation->getRows()[0], "lvLabel"), "30");
    EXPECT_EQ(text(confirmation->getRows()[0], "attackLabel"), "1200");
    EXPECT_FALSE(dynamic_cast<engine::ScrollView*>(member(confirmation, "scrollView"))->isTouchEnabled());
    EXPECT_EQ(confirmation->getScrollSlider(), nullptr);

    // Sounds are counted over the whole run, so the test compares with the count before the press.
    const std::size_t noes = kivtest::soundsPlayed("se/se_no.mp3");
    ASSERT_TRUE(press(confirmation, "cancelButton1"));
    EXPECT_EQ(kivtest::soundsPlayed("se/se_no.mp3"), noes + 1);
    EXPECT_TRUE(confirmation->isRunning()) << "the outro plays first";
    testing::runFor(0.3f);
    EXPECT_TRUE(testing::findAll<DungeonConfirmLayer>().empty());
    EXPECT_EQ(delegate.intrudes, 0);

    // A touch that begins outside the popup cancels too.
    confirmation = show(battleWith({}));
    ASSERT_NE(confirmation, nullptr);
    // The point lies near the lower left corner of the window, well away from the popup in the
    // middle.
    testing::tap(engine::Vec2(20, 20));
    testing::runFor(0.3f);
    EXPECT_TRUE(testing::findAll<DungeonConfirmLayer>().empty());
    EXPECT_EQ(delegate.intrudes, 0);
}

TEST_F(DungeonConfirmLayerTest, ThreeMembersStackUnderTheOwnerScrollWithAnIndicatorAndIntrudeTellsTheDelegate) {
    // Id 501 is the mate that the set-up put into the player's guild and 502 is not, so the guild
    // mark must show on the second row and stay hidden on the third.
    DungeonConfirmLayer* confirmation = show(battleWith({{501, "Mate"}, {502, "Stranger"}}));
    ASSERT_NE(confirmation, nullptr);
    EXPECT_FALSE(visible(confirmation, "popupBase1"));
    EXPECT_FALSE(visible(confirmation, "popupBase2"));
    EXPECT_TRUE(visible(confirmation, "popupBase3"));
    const std::vector<DungeonConfirmCell*>& rows = confirmation->getRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(text(rows[0], "userNameLabel"), "Owner");
    EXPECT_EQ(text(rows[1], "userNameLabel"), "Mate");
    EXPECT_EQ(text(rows[2], "userNameLabel"), "Stranger");
    // Y grows upwards, so a greater value means a higher row: the owner first, then the fellows in
    // the order given.
    EXPECT_GT(rows[0]->getPositionY(), rows[1]->getPositionY());
    EXPECT_GT(rows[1]->getPositionY(), rows[2]->getPositionY());
    EXPECT_EQ(text(rows[1], "attackLabel"), "450");
    EXPECT_TRUE(visible(rows[1], "teamIcon")) << "a mate of the player's guild";
    EXPECT_FALSE(visible(rows[2], "teamIcon"));
    EXPECT_TRUE(visible(rows[1], "unitIcon0"));
    EXPECT_TRUE(visible(rows[1], "unitIcon1"));
    EXPECT_FALSE(visible(rows[1], "unitIcon2")) << "a deck of two";
    EXPECT_NE(text(rows[1], "leaderSkillNameLabel"), "");
    auto* view = dynamic_cast<engine::ScrollView*>(member(confirmation, "scrollView"));
    EXPECT_TRUE(view->isTouchEnabled());
    ASSERT_NE(confirmation->getScrollSlider(), nullptr);
    EXPECT_FLOAT_EQ(confirmation->getScrollSlider()->getPositionX(),
                    view->getViewSize().width - DungeonConfirmLayer::kSliderRightMargin);
    // The owner's row starts at the top of the view.
    const engine::Vec2 top = view->getContainer()->convertToWorldSpace(
        engine::Vec2(0, rows[0]->getPositionY() + rows[0]->getContentSize().height));
    // The top row hangs in the scrolled container and the view's edge in the view itself, so both
    // are compared in world space. Equal heights mean that the view opens scrolled to the top.
    EXPECT_FLOAT_EQ(top.y, view->convertToWorldSpace(engine::Vec2(0, view->getViewSize().height)).y);

    const std::size_t yeses = kivtest::soundsPlayed("se/se_yes.mp3");
    ASSERT_TRUE(press(confirmation, "intrudeButton3"));
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yeses + 1);
    // The delegate hears of the choice when the outro is over, not at the tap. By then the layer
    // is gone as well, so a delegate can change the screen without it.
    EXPECT_EQ(delegate.intrudes, 0) << "after the outro";
    testing::runFor(0.3f);
    EXPECT_EQ(delegate.intrudes, 1);
    EXPECT_TRUE(testing::findAll<DungeonConfirmLayer>().empty());
}

}  // namespace
