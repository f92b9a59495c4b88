/*
 * Drives the party room screen from outside: a scripted server speaks the room's JSON events over
 * a socket, and the checks read the screen's nodes, its popups and the commands it sent back.
 * Every test goes through openJoined, which prepares the answer to the join, shows the screen and
 * waits until the room has members. Later events go out through push or, in one test, straight
 * into the screen's handler. The client id stored by openJoined is what push, commands and
 * dropClient address, so in a test that loops over cases it means the connection of the latest
 * screen.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Classes/Battle/BattleLayer.h"
#include "Classes/Dungeon/DungeonAreaSelectLayer.h"
#include "Classes/Dungeon/DungeonEntryLayer.h"
#include "Classes/Dungeon/PartyDeckSelectLayer.h"
#include "Classes/Dungeon/PartyNumberEntryLayer.h"
#include "Classes/Dungeon/PartyRoomInvitationPopup.h"
#include "Classes/Dungeon/PartyRoomNode.h"
#include "Classes/Dungeon/PartyRoomPopupLayer.h"
#include "Classes/Dungeon/PartyRoomReadyLayer.h"
#include "Classes/Dungeon/PartyRoomWsWrapper.h"
#include "Classes/API/Deck.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Home/HomeLayer.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/Player.h"
#include "Classes/PopupLayer.h"
#include "Classes/UserInfoPopupLayer.h"
#include "engine/testing/LoopbackWsServer.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

// The screen's number label pads it to six digits, so 42 is expected as "000042".
constexpr int kRoomNumber = 42;
constexpr int kStageId = 1;
// Must differ from 0, which the case tables use for the own player; the invitation test also takes
// the next two ids for further guests.
constexpr int kGuestId = 900001;

// One member of a scripted room description.
struct SlotMember {
    // 0 in the case tables stands for the own player, whose id is known only after signing in;
    // such tests put the real id in before they build the room.
    int userId;
    // 0 while preparing, 1 when ready, 2 in battle.
    int status;
    int teamId;
};

// The party room as the returning player, against a room server scripted on a loopback
// WebSocket server and the in-process sandbox for the game server and the battle server, on the
// manual clock and with real taps.
class PartyRoomReadyLayerTest : public UnitScreensFixture {
protected:
    PartyRoomReadyLayerTest() : roomServer(false) {}

    // The own id and the unit kind are read from the signed-in world instead of being fixed here,
    // so the scripted rooms name the real player and a kind the catalog has.
    void SetUp() override {
        signInAsReturningPlayer();
        ownId = returning().userId;
        unitKind = world.world().catalog().unitKinds().front().id;
    }

    // Each member gets the name "P" plus its id and a deck of one unit of the same kind, so only
    // id, status and team tell two members apart.
    std::string member(const SlotMember& m) const {
        return R"({"xp": 0, "name": "P)" + std::to_string(m.userId) + R"(", "user_id": )" + std::to_string(m.userId) +
               R"(, "status": )" + std::to_string(m.status) + R"(, "team_id": )" + std::to_string(m.teamId) +
               R"(, "deck": [{"kiv_id": )" + std::to_string(unitKind) +
               R"(, "xp": 0, "skill_lv": 1, "action_xp": 0, "nature": 1}]})";
    }
    // A room description of stage 1 with these members; a raid room names its guild.
    std::string room(const std::vector<SlotMember>& members, int status = 1, int raidTeam = 0) const {
        std::string list;
        // The separator goes in front of each member but the first, so the list is valid JSON for
        // one member as for four.
        for (const SlotMember& m : members) list += (list.empty() ? "" : ", ") + member(m);
        std::string text = R"({"room_key": )" + std::to_string(kRoomNumber) + R"(, "status": )" + std::to_string(status) +
                           R"(, "stage_id": 1, "stage_name": "Stage 1", "area_name": "The first area", "area_id": 1, "members": [)" +
                           list + "]";
        // An ordinary room leaves the member out altogether instead of sending a 0.
        if (raidTeam != 0) text += R"(, "raid_team_id": )" + std::to_string(raidTeam);
        return text + "}";
    }
    // The server answers the join with this room; then the screen is shown and joined.
    PartyRoomReadyLayer* openJoined(const std::string& description, const std::string& back = LayoutNames::PartyNumberEntryLayer) {
        {
            // The server's callback reads joinAnswer under the same mutex. The block ends before
            // the screen is created, so the lock is not held while the join is awaited.
            std::lock_guard<std::mutex> lock(mutex);
            joinAnswer = R"({"event": "join", "status": 1, "room": )" + description + "}";
        }
        // Set before the screen exists, so its join cannot arrive unanswered. The match is on the
        // exact text, without a space after the colon; other commands get no answer.
        roomServer.onMessage([this](int client, const std::string& text) {
            if (text.find(R"("command":"join")") == std::string::npos) return;
            std::lock_guard<std::mutex> lock(mutex);
            roomServer.send(client, joinAnswer);
        });
        PartyRoomReadyLayer* screen = PartyRoomReadyLayer::create(kRoomNumber, serverHost());
        if (screen == nullptr) return nullptr;
        screen->setBackCCB(back);
        kiv::transitionTo(screen);
        testing::step();
        // Replaces the id of an earlier case's connection. A negative id means that no client came
        // in time.
        client = roomServer.waitForClient(10);
        // Both conditions count: a missing indicator alone would not prove that the room has
        // arrived. On a timeout the caller gets null, which is why the tests assert on the screen
        // before they use it.
        if (client < 0 || !pumpFrames([&] { return screen->getActivityIndicator() == nullptr && !screen->getRoom().members.empty(); })) {
            return nullptr;
        }
        return screen;
    }
    std::string serverHost() const { return "127.0.0.1:" + std::to_string(roomServer.port()); }
    void push(const std::string& frame) { roomServer.send(client, frame); }

    // The commands the screen has sent since the last call.
    std::vector<std::string> commands() {
        std::vector<std::string> names;
        // Text that is not a JSON object with a "command" is skipped. IsObject has to be asked
        // first, because rapidjson allows HasMember on objects only.
        for (const std::string& text : roomServer.received(client)) {
            rapidjson::Document document;
            document.Parse(text.c_str());
            if (document.IsObject() && document.HasMember("command")) names.emplace_back(document["command"].GetString());
        }
        return names;
    }
    // Indexes count from 0 and the layout's names from 1, so index 3 is "roomNode4".
    static engine::Node* slot(engine::Node* screen, int index) {
        return testing::findByMember(screen, "roomNode" + std::to_string(index + 1));
    }
    // Pumps frames until the child with this tag is a PopupLayer. The lambda stores what it found
    // at each try, so after a timeout the result is null, also when the tag belongs to a node of
    // another type.
    static PopupLayer* popupTagged(engine::Node* screen, int tag) {
        PopupLayer* popup = nullptr;
        pumpFrames([&] { return (popup = dynamic_cast<PopupLayer*>(screen->getChildByTag(tag))) != nullptr; });
        return popup;
    }
    static std::string bodyOf(PopupLayer* popup) {
        auto* label = dynamic_cast<engine::Label*>(testing::findByMember(popup, "bodyLabel"));
        return label != nullptr ? label->getString() : "<none>";
    }
    // Time runs before the tap so the popup can finish opening, and after it so the button's
    // effect can play out. The result tells only whether the tap succeeded.
    static bool pressPopupButton(PopupLayer* popup, const std::string& name) {
        testing::runFor(0.3f);
        const bool tapped = press(popup, name);
        testing::runFor(0.3f);
        return tapped;
    }

    engine::testing::LoopbackWsServer roomServer;
    std::mutex mutex;
    std::string joinAnswer;  // guarded by mutex
    // -1 until openJoined has waited for a connection.
    int client = -1;
    int ownId = 0;
    int unitKind = 1;
};

// Each row is a new screen with its own join. The host sits in slot 0, so the own slot decides
// between the host's and the guest's menu; a room of status 2 shows the entry menu alone, even to
// the player in slot 0.
TEST_F(PartyRoomReadyLayerTest, TheScreenJoinsOnOpenAndRedrawsForEachRoom) {
    struct Case {
        const char* what;
        std::vector<SlotMember> members;  // the own player is 0 in user ids, filled in below
        int status;
        int raidTeam;
        bool host, guest, entry;          // the menus shown
        // The host's button is enabled even beside a guest who is still preparing; the guest's is
        // disabled once that guest is ready.
        bool hostGoEnabled, guestGoEnabled;
        // The host has one of two cancel buttons: the raid one when the room names a raid team,
        // the ordinary one otherwise.
        bool raidCancel;
        int ownSlot;
    };
    const std::vector<Case> cases = {
        {"a host alone", {{0, 0, 1}}, 1, 0, true, false, false, true, false, false, 0},
        {"a host with a guest preparing", {{0, 0, 1}, {kGuestId, 0, 1}}, 1, 0, true, false, false, true, false, false, 0},
        {"a guest preparing", {{kGuestId, 0, 1}, {0, 0, 2}}, 1, 0, false, true, false, false, true, false, 1},
        {"a guest ready", {{kGuestId, 0, 1}, {0, 1, 2}}, 1, 0, false, true, false, false, false, false, 1},
        {"a raid host", {{0, 0, 1}}, 1, 7, true, false, false, true, false, true, 0},
        {"a room in battle", {{0, 2, 1}, {kGuestId, 2, 1}}, 2, 0, false, false, true, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SlotMember> members = c.members;
        for (SlotMember& m : members) {
            if (m.userId == 0) m.userId = ownId;
        }
        PartyRoomReadyLayer* screen = openJoined(room(members, c.status, c.raidTeam));
        ASSERT_NE(screen, nullptr) << testing::dumpTree();
        // Comparing the whole list also shows that opening the screen sends nothing besides the
        // join.
        EXPECT_EQ(commands(), std::vector<std::string>{"join"});
        EXPECT_EQ(screen->getRoom().ownIndex, c.ownSlot);
        EXPECT_EQ(dynamic_cast<engine::Label*>(testing::findByMember(screen, "bmNoLabel"))->getString(), "000042");
        EXPECT_EQ(visible(screen, "menuHost"), c.host);
        EXPECT_EQ(visible(screen, "menuGuest"), c.guest);
        EXPECT_EQ(visible(screen, "menuEntry"), c.entry);
        if (c.host) {
            auto* go = dynamic_cast<engine::ControlButton*>(testing::findByMember(screen, "hostGoButton"));
            EXPECT_EQ(go->isEnabled(), c.hostGoEnabled);
            EXPECT_EQ(visible(screen, "raidCancelButton"), c.raidCancel);
            EXPECT_EQ(visible(screen, "hostCancelButton"), !c.raidCancel);
        }
        if (c.guest) {
            auto* go = dynamic_cast<engine::ControlButton*>(testing::findByMember(screen, "guestGoButton"));
            EXPECT_EQ(go->isEnabled(), c.guestGoEnabled);
        }
        // The own slot: framed, no guild mark, the deck button only while preparing.
        engine::Node* own = slot(screen, c.ownSlot);
        EXPECT_TRUE(visible(own, "frameSelected"));
        EXPECT_FALSE(visible(own, "teamIcon"));
        // The table row still has 0 for the own id, but its statuses are those of the room sent.
        // For "a guest ready" slot 1 has status 1, so the deck button is hidden and the ready
        // image shown.
        const bool preparing = c.members[static_cast<std::size_t>(c.ownSlot)].status == 0;
        EXPECT_EQ(visible(own, "deckSelectButton"), preparing);
        EXPECT_EQ(visible(own, "readyStateImg"), !preparing);
        // An empty slot invites for the host and says "recruiting" to a guest.
        engine::Node* empty = slot(screen, 3);
        EXPECT_TRUE(visible(empty, "noneNode"));
        EXPECT_FALSE(visible(empty, "memberNode"));
        EXPECT_EQ(visible(empty, "inviteNode"), c.ownSlot == 0);
        EXPECT_EQ(visible(empty, "inviteStateLabel"), c.ownSlot != 0);
    }
}

// Each of these events ends the stay in the room: a popup with the given tag and body appears, and
// its button leads to another screen. The join refusals are pushed after a join that succeeded, so
// the screen has to act on them at that point too.
TEST_F(PartyRoomReadyLayerTest, EachEventHasItsEffect) {
    struct Case {
        const char* what;
        std::string frame;
        int tag;
        const char* body;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        bool (*arrived)();
    };
    // Looks for the number entry screen, which is the way back that openJoined sets by default,
    // not for the home screen.
    const auto home = [] { return showsLayout(LayoutNames::PartyNumberEntryLayer) && shownScreen() != nullptr; };
    const std::vector<Case> cases = {
        {"join: no such room", R"({"event": "join", "status": -1})", PartyRoomReadyLayer::kLeaveTag,
         "パーティーが見つかりません。", home},
        {"join: four members", R"({"event": "join", "status": -2})", PartyRoomReadyLayer::kLeaveTag,
         "すでにパーティーメンバーが4人います。", home},
        {"join: left its battle", R"({"event": "join", "status": -3})", PartyRoomReadyLayer::kLeaveTag,
         "一度参加した戦闘には復帰できません。", home},
        {"dissolve", R"({"event": "dissolve"})", PartyRoomReadyLayer::kDissolvedTag, "パーティーが解散されました", home},
        {"a refused go: the area selection", R"({"event": "go", "status": 0})", PartyRoomReadyLayer::kLeaveTag,
         PartyRoomReadyLayer::kEventEndedBody, [] { return showsLayout(LayoutNames::DungeonAreaSelectLayer) && shownScreen() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PartyRoomReadyLayer* screen = openJoined(room({{kGuestId, 0, 1}, {ownId, 0, 1}}));
        ASSERT_NE(screen, nullptr);
        push(c.frame);
        PopupLayer* popup = popupTagged(screen, c.tag);
        ASSERT_NE(popup, nullptr) << testing::dumpTree();
        EXPECT_EQ(bodyOf(popup), c.body);
        ASSERT_TRUE(pressPopupButton(popup, "button"));
        ASSERT_TRUE(pumpFrames(c.arrived)) << testing::dumpTree();
    }
}

// The own player is a guest here, so after the dialog the way leads back to the number entry
// screen.
TEST_F(PartyRoomReadyLayerTest, ALostConnectionShowsTheDialogAndNothingArrivesAfterIt) {
    PartyRoomReadyLayer* screen = openJoined(room({{kGuestId, 0, 1}, {ownId, 0, 1}}));
    ASSERT_NE(screen, nullptr);
    // No event announces the end; the screen has to notice it from the socket.
    roomServer.dropClient(client);
    PopupLayer* popup = popupTagged(screen, PartyRoomReadyLayer::kLeaveTag);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(bodyOf(popup), PartyRoomReadyLayer::kConnectionLostBody);
    // 3 is the closed state, which the test for leaving expects as well.
    EXPECT_EQ(screen->getClient()->getConnectionState(), 3);
    ASSERT_TRUE(pressPopupButton(popup, "button"));
    ASSERT_TRUE(pumpFrames([] { return shown<PartyNumberEntryLayer>() != nullptr; }));
}

// The two rows differ only in the "started" member: with it set to true the battle is opened as a
// join, without it as a party entry.
TEST_F(PartyRoomReadyLayerTest, GoOpensTheBattleAsAPartyEntryOrAsAJoinOfABattleUnderWay) {
    struct Case {
        const char* what;
        const char* started;
        int type;
    };
    for (const Case& c : {Case{"new", "", BattleLayer::EntryWithParty}, Case{"started", R"(, "started": true)", BattleLayer::JoinBattle}}) {
        SCOPED_TRACE(c.what);
        PartyRoomReadyLayer* screen = openJoined(room({{ownId, 0, 1}}));
        ASSERT_NE(screen, nullptr);
        // The raw string stops just after the opening quote of the battle server's value; the host
        // and the escaped quote complete it, and c.started adds its member before the closing
        // brace.
        push(std::string(R"({"event": "go", "status": 1, "battle_id": "b-77", "battle_server": ")") +
             world.directory().battleHost + "\"" + c.started + "}");
        ASSERT_TRUE(pumpFrames([] { return shown<BattleLayer>() != nullptr; })) << testing::dumpTree();
        EXPECT_EQ(shown<BattleLayer>()->getInitializeType(), c.type);
        EXPECT_EQ(shown<BattleLayer>()->getController()->getStage().battleId, "b-77");
        // The go event carries no stage; the id was given by the room description.
        EXPECT_EQ(shown<BattleLayer>()->getController()->getStage().id, kStageId);
    }
}

// The confirmation depends on the guests' statuses alone: none or all ready sends at once, one
// still at 0 asks first. Both ways of dismissing it must send nothing.
TEST_F(PartyRoomReadyLayerTest, GoAsksTheHostToConfirmOnlyWhileAGuestIsNotReady) {
    struct Case {
        const char* what;
        std::vector<SlotMember> members;
        const char* answer;  // the confirmation's button, or "" when there is none
        bool sent;
    };
    const std::vector<Case> cases = {
        {"a host alone", {{0, 0, 1}}, "", true},
        {"all guests ready", {{0, 0, 1}, {kGuestId, 1, 1}}, "", true},
        {"confirmed", {{0, 0, 1}, {kGuestId, 0, 1}}, "button", true},
        {"closed", {{0, 0, 1}, {kGuestId, 0, 1}}, "closeButton", false},
        {"touched outside", {{0, 0, 1}, {kGuestId, 0, 1}}, "outside", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SlotMember> members = c.members;
        // The own player comes first in each row and is therefore the host.
        members[0].userId = ownId;
        PartyRoomReadyLayer* screen = openJoined(room(members));
        ASSERT_NE(screen, nullptr);
        // Discards the join, so the list read at the end holds only what followed the tap.
        commands();
        ASSERT_TRUE(press(screen, "hostGoButton"));
        auto* confirmation = dynamic_cast<PartyRoomPopupLayer*>(screen->getChildByTag(PartyRoomReadyLayer::kConfirmTag));
        // Checked both ways: a confirmation that opens where the row expects none fails too.
        EXPECT_EQ(confirmation != nullptr, std::string(c.answer) != "");
        if (confirmation != nullptr) {
            testing::runFor(0.3f);
            if (std::string(c.answer) == "outside") {
                // A point near the corner of the screen, away from the popup; touching it has to
                // close the confirmation as the close button does.
                testing::tap(engine::Vec2(20, 20));
                testing::step();
            } else {
                ASSERT_TRUE(press(confirmation, c.answer));
            }
            testing::runFor(0.3f);
            EXPECT_EQ(screen->getChildByTag(PartyRoomReadyLayer::kConfirmTag), nullptr);
        }
        // The condition never becomes true, so this simply pumps for 0.3 seconds, giving a command
        // that must not be sent the time to arrive.
        testing::pumpUntil([] { return false; }, 0.3f);
        const std::vector<std::string> sent = commands();
        // The host's go travels as the command "ready"; "go" is the name of the server's event.
        EXPECT_EQ(sent, c.sent ? std::vector<std::string>{"ready"} : std::vector<std::string>{});
    }
}

// The rows follow the order of precedence. The raid and host rows also have a way back set, which
// shows that it gives way to the raid selection and to the stage; a guest uses it, and without one
// goes home.
TEST_F(PartyRoomReadyLayerTest, LeavingGoesToTheRaidThenTheHostsStageThenTheWayBackThenHome) {
    struct Case {
        const char* what;
        std::vector<SlotMember> members;
        int raidTeam;
        std::string back;
        const char* cancel;
        bool (*arrived)();
    };
    const std::vector<Case> cases = {
        {"a raid room", {{0, 0, 1}}, 7, LayoutNames::PartyNumberEntryLayer, "raidCancelButton",
         [] { return showsLayout(LayoutNames::RaidSelect); }},
        {"the host of a stage", {{0, 0, 1}}, 0, LayoutNames::PartyNumberEntryLayer, "hostCancelButton",
         [] { return shown<DungeonEntryLayer>() != nullptr; }},
        {"a guest", {{kGuestId, 0, 1}, {0, 0, 1}}, 0, LayoutNames::PartyNumberEntryLayer, "guestCancelButton",
         [] { return shown<PartyNumberEntryLayer>() != nullptr; }},
        {"a guest without a way back", {{kGuestId, 0, 1}, {0, 0, 1}}, 0, "", "guestCancelButton",
         [] { return shown<HomeLayer>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SlotMember> members = c.members;
        for (SlotMember& m : members) {
            if (m.userId == 0) m.userId = ownId;
        }
        PartyRoomReadyLayer* screen = openJoined(room(members, 1, c.raidTeam), c.back);
        ASSERT_NE(screen, nullptr);
        // The count runs on across the rows, so the check is for one more than before this tap.
        const std::size_t nos = kivtest::soundsPlayed("se/se_no.mp3");
        ASSERT_TRUE(press(screen, c.cancel));
        EXPECT_EQ(kivtest::soundsPlayed("se/se_no.mp3"), nos + 1);
        // Asked before pumping on to the next screen, so the tap itself must have closed the
        // socket. After the move the old screen may be gone and its pointer must not be used.
        EXPECT_EQ(screen->getClient()->getConnectionState(), 3) << "the socket closes at once";
        ASSERT_TRUE(pumpFrames(c.arrived)) << testing::dumpTree();
    }
}

// Calls both handlers directly with no frame in between, which a tap and a pushed message could
// not guarantee. The battle has to win in either order: a cancel neither undoes an earlier go nor
// blocks a later one.
TEST_F(PartyRoomReadyLayerTest, CancelAndGoInOneFrameMoveOnce) {
    for (const bool goFirst : {true, false}) {
        SCOPED_TRACE(goFirst ? "go, then cancel" : "cancel, then go");
        PartyRoomReadyLayer* screen = openJoined(room({{ownId, 0, 1}}));
        ASSERT_NE(screen, nullptr);
        rapidjson::Document go;
        go.Parse((std::string(R"({"event": "go", "status": 1, "battle_id": "b-1", "battle_server": ")") +
                  world.directory().battleHost + "\"}").c_str());
        auto* cancel = dynamic_cast<engine::ControlButton*>(testing::findByMember(screen, "hostCancelButton"));
        ASSERT_NE(cancel, nullptr);
        if (goFirst) screen->onMessagePartyRoom("go", go);
        screen->onCancelPushed(cancel, engine::Control::EventType::TOUCH_UP_INSIDE);
        if (!goFirst) screen->onMessagePartyRoom("go", go);
        ASSERT_TRUE(pumpFrames([] { return shown<BattleLayer>() != nullptr; })) << testing::dumpTree();
        // One more second, in which a move left over from the cancel would replace the battle.
        testing::runFor(1);
        EXPECT_NE(shown<BattleLayer>(), nullptr) << "no move back after the battle opened";
    }
}

TEST_F(PartyRoomReadyLayerTest, HoldingAFaceForAFifthOfASecondOpensTheProfile) {
    PartyRoomReadyLayer* screen = openJoined(room({{ownId, 0, 1}, {kGuestId, 0, 1}}));
    ASSERT_NE(screen, nullptr);
    engine::Node* face = testing::findByMember(slot(screen, 1), "avatarIcon");
    ASSERT_NE(face, nullptr);
    // Counts the popups anywhere below the screen, so a second profile opened by one hold would be
    // noticed as well.
    const auto profiles = [&] { return testing::findAll<UserInfoPopupLayer>(screen).size(); };
    testing::press(centre(face));
    testing::runFor(0.15f);
    testing::release();
    // 0.15 seconds of holding stay below the fifth of a second. With these 0.2 the total is 0.35,
    // so a timer that the lift had not stopped would have fired by now.
    testing::runFor(0.2f);
    EXPECT_EQ(profiles(), 0u) << "lifted early";
    testing::press(centre(face));
    // Passes the 0.2 seconds with the finger still down; the profile must open during the hold, so
    // it is counted before the release.
    testing::runFor(0.25f);
    EXPECT_EQ(profiles(), 1u);
    testing::release();
}

// The go arrives while the room screen is covered by the deck screen. In the first row nothing is
// tapped there, so the event itself has to bring the return about; in the second the pending save
// comes first.
TEST_F(PartyRoomReadyLayerTest, GoDuringTheDeckChangeStartsTheBattleOnceTheDeckScreenHasReturned) {
    struct Case {
        const char* what;
        bool save;  // the shown deck changes, so the decks are saved when decided
    };
    for (const Case& c : {Case{"at once", false}, Case{"after the save", true}}) {
        SCOPED_TRACE(c.what);
        player()->setCurrentDeckIndex(0);
        PartyRoomReadyLayer* screen = openJoined(room({{ownId, 0, 1}}));
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(press(slot(screen, 0), "deckSelectButton"));
        ASSERT_TRUE(pumpFrames([] { return shown<PartyDeckSelectLayer>() != nullptr; })) << testing::dumpTree();
        PartyDeckSelectLayer* deck = shown<PartyDeckSelectLayer>();
        if (c.save) {
            // Holds the save's answer back for half a second, so that the go falls into the wait.
            world.statusSwitch().set("/deck", StatusSwitch::slow(0.5));
            ASSERT_TRUE(press(deck, "arrowButtonR"));
            // Gives the change to the next deck time to end before the choice is confirmed.
            testing::runFor(0.6f);
            ASSERT_TRUE(press(deck, "decideButton"));
            // The indicator shows that the save is still under way; without this check the go
            // might come after it and the row would test nothing new.
            ASSERT_NE(deck->getActivityIndicator(), nullptr);
        }
        push(std::string(R"({"event": "go", "status": 1, "battle_id": "b-9", "battle_server": ")") +
             world.directory().battleHost + "\"}");
        ASSERT_TRUE(pumpFrames([] { return shown<BattleLayer>() != nullptr; })) << testing::dumpTree();
        EXPECT_EQ(shown<BattleLayer>()->getInitializeType(), BattleLayer::EntryWithParty);
        world.statusSwitch().clear("/deck");
    }
}

// The arrow moves on from deck 0 and the save of that choice fails. The player has to be back on
// deck 0, and the room server has to hear of 0, not of the deck that was tried.
TEST_F(PartyRoomReadyLayerTest, AFailedDeckSaveRestoresTheDeckAndTheRoomReportsIt) {
    player()->setCurrentDeckIndex(0);
    PartyRoomReadyLayer* screen = openJoined(room({{ownId, 0, 1}}));
    ASSERT_NE(screen, nullptr);
    commands();
    ASSERT_TRUE(press(slot(screen, 0), "deckSelectButton"));
    ASSERT_TRUE(pumpFrames([] { return shown<PartyDeckSelectLayer>() != nullptr; }));
    PartyDeckSelectLayer* deck = shown<PartyDeckSelectLayer>();
    deck->retain();  // held past its scene, to see what the request was left with
    world.statusSwitch().set("/deck", StatusSwitch::status(500));
    ASSERT_TRUE(press(deck, "arrowButtonR"));
    testing::runFor(0.6f);
    ASSERT_TRUE(press(deck, "decideButton"));
    // The very same screen has to return, not a newly created one.
    ASSERT_TRUE(pumpFrames([&] { return shown<PartyRoomReadyLayer>() == screen; })) << testing::dumpTree();
    EXPECT_EQ(player()->getCurrentDeckIndex(), 0);
    // With the delegate cleared, an answer that comes late has no deck screen to call. The check
    // needs the extra reference, so the release follows it.
    EXPECT_EQ(deck->getRequest()->getDelegate(), nullptr);
    deck->release();
    rapidjson::Document change;
    // The document starts as JSON null, so IsObject stays false until a "change_deck" message has
    // been parsed, and frames are pumped until then.
    ASSERT_TRUE(pumpFrames([&] {
        for (const std::string& text : roomServer.received(client)) {
            if (text.find(R"("command":"change_deck")") != std::string::npos) change.Parse(text.c_str());
        }
        return change.IsObject();
    }));
    ASSERT_TRUE(change.HasMember("deck"));
    EXPECT_EQ(change["deck"].GetInt(), 0) << "the deck before the failed save";
}

}  // namespace

namespace {

// The socket is lost while the room screen is covered. Its dialog is added to it all the same and
// must still be there on return, without the screen joining a second time.
TEST_F(PartyRoomReadyLayerTest, ALossWhileTheDeckScreenShowsIsKeptAndNoNewConnectionFollows) {
    PartyRoomReadyLayer* screen = openJoined(room({{kGuestId, 0, 1}, {ownId, 0, 1}}));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(press(slot(screen, 1), "deckSelectButton"));
    ASSERT_TRUE(pumpFrames([] { return shown<PartyDeckSelectLayer>() != nullptr; }));
    roomServer.dropClient(client);
    ASSERT_TRUE(pumpFrames([&] { return screen->getChildByTag(PartyRoomReadyLayer::kLeaveTag) != nullptr; }));
    ASSERT_TRUE(press(shown<PartyDeckSelectLayer>(), "decideButton"));
    ASSERT_TRUE(pumpFrames([&] { return shown<PartyRoomReadyLayer>() == screen; })) << testing::dumpTree();
    // Half a second on the returned screen, in which a new attempt to connect would start.
    testing::pumpUntil([] { return false; }, 0.5f);
    EXPECT_EQ(roomServer.waitForClient(0.2), -1) << "no second connection";
    // An indicator here would mean that the screen is waiting for a room again.
    EXPECT_EQ(screen->getActivityIndicator(), nullptr);
    auto* dialog = dynamic_cast<PopupLayer*>(screen->getChildByTag(PartyRoomReadyLayer::kLeaveTag));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(bodyOf(dialog), PartyRoomReadyLayer::kConnectionLostBody);
    ASSERT_TRUE(pressPopupButton(dialog, "button"));
    ASSERT_TRUE(pumpFrames([] { return shown<PartyNumberEntryLayer>() != nullptr; })) << testing::dumpTree();
}

TEST_F(PartyRoomReadyLayerTest, TheHostInvitesIntoAFreeSlotUntilTheRoomIsFull) {
    PartyRoomReadyLayer* screen = openJoined(room({{ownId, 0, 1}, {kGuestId, 0, 1}}));
    ASSERT_NE(screen, nullptr);
    engine::Node* guest = slot(screen, 1);
    // Compared with the power the screen keeps for this member, so the test does not depend on the
    // catalog's figures.
    EXPECT_EQ(dynamic_cast<engine::Label*>(testing::findByMember(guest, "powerLabel"))->getString(),
              std::to_string(screen->getRoom().members[1].power));
    EXPECT_TRUE(visible(guest, "teamIcon")) << "another player's guild mark";
    ASSERT_TRUE(press(slot(screen, 2), "slotInviteButton"));
    const auto invitations = testing::findAll<PartyRoomInvitationPopup>(screen);
    ASSERT_EQ(invitations.size(), 1u);
    EXPECT_EQ(invitations.front()->getRoom().roomNumber, kRoomNumber);
    // Taken away so that the last check, which expects no invitation at all, sees only what is
    // opened after the update.
    invitations.front()->removeFromParent();

    // The update carries the complete room, so its four members replace the former two.
    push(R"({"event": "update", "room": )" +
         room({{ownId, 0, 1}, {kGuestId, 0, 1}, {kGuestId + 1, 0, 1}, {kGuestId + 2, 1, 1}}) + "}");
    ASSERT_TRUE(pumpFrames([&] { return screen->getRoom().members.size() == 4; }));
    EXPECT_FALSE(visible(slot(screen, 3), "inviteNode"));
    // Called directly because a taken slot shows no invitation button to tap; the method has to
    // refuse a full room by itself.
    screen->openInvitePop(dynamic_cast<PartyRoomNode*>(slot(screen, 3)));
    // Looked up without running a frame, so the popup must be in place when openInvitePop returns.
    auto* full = dynamic_cast<PopupLayer*>(screen->getChildByTag(QVLayer::kPopupTagDefault));
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(bodyOf(full), PartyRoomReadyLayer::kMembersFullBody);
    EXPECT_TRUE(testing::findAll<PartyRoomInvitationPopup>(screen).empty());
}

}  // namespace
