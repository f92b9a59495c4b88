/*
 * Plays the party room from both sides: the returning player through the real screen, another
 * player through a bare socket that sends the room's JSON commands. Rooms and admissions are set
 * up in the sandbox's world, after which each side joins over its own connection and the screen
 * follows the events the room server sends. The tests go through getting ready, starting a battle,
 * the host leaving, forced server failures and arriving by way of the join screen. A player has to
 * be host or admitted before joining, and the other player's object has to stay alive, since
 * destroying it closes its socket.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Dungeon/PartyNumberEntryLayer.h"
#include "Classes/Dungeon/PartyRoomJoinLayer.h"
#include "Classes/Dungeon/PartyRoomReadyLayer.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/PopupLayer.h"
#include "engine/network/WebSocket.h"
#include "engine/platform/Clock.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "sandbox/RoomSwitch.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using engine::network::WebSocket;
using sandbox::RoomSwitch;

constexpr int kStageId = 1;

// Another player in the room, speaking the room protocol on a socket of its own.
class OtherMember : public WebSocket::Delegate {
public:
    // Returns once the socket is open or the wait has run out. The player is connected by then but
    // in no room until it says "join".
    OtherMember(const std::string& host, int userId) : userId_(userId) {
        socket_.init(*this, "ws://" + host);
        testing::pumpUntil([&] { return opened_; }, 10);
    }
    ~OtherMember() override { socket_.close(); }
    void onOpen(WebSocket*) override { opened_ = true; }
    void onMessage(WebSocket*, const WebSocket::Data& data) override {
        // Each frame is kept as its own entry, so a later search cannot match text that runs
        // across two messages.
        heard_.emplace_back(data.bytes, static_cast<std::size_t>(data.len));
    }
    void onClose(WebSocket*) override {}
    void onError(WebSocket*, WebSocket::ErrorCode) override {}

    // The fields are raw JSON and must begin with a comma. With ,"room_id":5 a join becomes
    // {"command":"join","room_id":5,"timestamp":1704067200,"user_id":N}, where N is this player's
    // id.
    void say(const std::string& command, const std::string& fields = "") {
        socket_.send(R"({"command":")" + command + "\"" + fields + R"(,"timestamp":1704067200,"user_id":)" +
                     std::to_string(userId_) + "}");
    }
    bool heard(const std::string& text) const {
        // Searches everything received since the connection opened, so an event that came before
        // the call also counts.
        for (const std::string& frame : heard_) {
            if (frame.find(text) != std::string::npos) return true;
        }
        return false;
    }
    void leave() { socket_.close(); }

private:
    int userId_;
    WebSocket socket_;
    std::vector<std::string> heard_;
    bool opened_ = false;
};

// The party room as the returning player on the sandbox's own room server, with another player
// on a socket of its own, over real sockets on the manual clock and with real taps.
class PartyRoomOnRoomServerTest : public UnitScreensFixture {
protected:
    void SetUp() override {
        signInAsReturningPlayer();
        setStamina(returning().staminaMax);
        // The record belongs to the sandbox's world, and the fixture just points to it. Its name
        // is what the host's screen must show for the second place.
        other = &world.world().registerPlayer("Gil", 0, engine::clock::nowUnixSeconds());
    }

    // The returning player's screen on that room, entered and joined.
    PartyRoomReadyLayer* openRoom(int roomId) {
        // Goes straight to the room, past the join screen and its request, so the test must
        // already have made the player host or admitted them.
        PartyRoomReadyLayer* screen = PartyRoomReadyLayer::create(roomId, world.directory().roomHost);
        if (screen == nullptr) return nullptr;
        screen->setBackCCB(LayoutNames::PartyNumberEntryLayer);
        kiv::transitionTo(screen);
        testing::step();
        // A vanished indicator means that the join was answered, not that it was accepted: the
        // full-room case gets its screen back as well.
        return pumpFrames([&] { return screen->getActivityIndicator() == nullptr; }) ? screen : nullptr;
    }
    std::unique_ptr<OtherMember> otherJoins(int roomId) {
        auto member = std::make_unique<OtherMember>(world.directory().roomHost, other->userId);
        member->say("join", ",\"room_id\":" + std::to_string(roomId));
        // A non-fatal check, because ASSERT macros cannot be used in a function that returns a
        // value. The member is handed back even if the join event did not come.
        EXPECT_TRUE(pumpFrames([&] { return member->heard(R"("event":"join")"); }));
        return member;
    }
    static bool enabled(engine::Node* screen, const std::string& member) {
        auto* button = dynamic_cast<engine::ControlButton*>(testing::findByMember(screen, member));
        return button != nullptr && button->isEnabled();
    }
    static PopupLayer* popupTagged(engine::Node* screen, int tag) {
        PopupLayer* popup = nullptr;
        // The wait stores the popup as it finds it, so null comes back if none with this tag
        // appears in time.
        pumpFrames([&] { return (popup = dynamic_cast<PopupLayer*>(screen->getChildByTag(tag))) != nullptr; });
        return popup;
    }
    static std::string bodyOf(PopupLayer* popup) {
        auto* label = dynamic_cast<engine::Label*>(testing::findByMember(popup, "bodyLabel"));
        return label != nullptr ? label->getString() : "<none>";
    }

    sandbox::PlayerRecord* other = nullptr;
};

TEST_F(PartyRoomOnRoomServerTest, TheHostSeesTheGuestArriveAndGetReadyAndBothEnterOneBattle) {
    const int roomId = world.world().createRoom(kStageId, returning().userId);
    // The guest's socket may join because the world has admitted that player. The host needs no
    // such step, being named when the room is made.
    world.world().admitToRoom(roomId, other->userId);
    PartyRoomReadyLayer* screen = openRoom(roomId);
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    EXPECT_EQ(screen->getRoom().ownIndex, 0);
    EXPECT_EQ(screen->getRoom().stage.id, kStageId);
    EXPECT_TRUE(visible(screen, "menuHost"));

    auto guest = otherJoins(roomId);
    ASSERT_TRUE(pumpFrames([&] { return screen->getRoom().members.size() == 2; }));
    // The host holds index 0 and the first place, so the arriving guest fills roomNode2.
    EXPECT_TRUE(visible(testing::findByMember(screen, "roomNode2"), "memberNode"));
    EXPECT_EQ(dynamic_cast<engine::Label*>(testing::findByMember(testing::findByMember(screen, "roomNode2"), "nameLabel"))
                  ->getString(),
              "Gil");
    guest->say("ready");
    // The guest's "ready" is enough for this to turn true. The host sends none, and starting the
    // battle is their part.
    ASSERT_TRUE(pumpFrames([&] { return screen->getRoom().isAllReady(); }));
    EXPECT_TRUE(enabled(screen, "hostGoButton"));

    ASSERT_TRUE(press(screen, "hostGoButton"));
    // Checked right after the press, before the wait below lets the battle screen replace this
    // one.
    EXPECT_EQ(screen->getChildByTag(PartyRoomReadyLayer::kConfirmTag), nullptr) << "all are ready: no question";
    ASSERT_TRUE(pumpFrames([] { return shown<BattleLayer>() != nullptr; })) << testing::dumpTree();
    EXPECT_EQ(shown<BattleLayer>()->getInitializeType(), BattleLayer::EntryWithParty);
    const std::string battleId = shown<BattleLayer>()->getController()->getStage().battleId;
    // An empty id would be found in any frame, and the comparison at the end would then prove
    // nothing.
    EXPECT_FALSE(battleId.empty());
    ASSERT_TRUE(pumpFrames([&] { return guest->heard(R"("event":"go")"); }));
    EXPECT_TRUE(guest->heard(battleId)) << "one battle for both";
}

TEST_F(PartyRoomOnRoomServerTest, AGuestSeesTheRoomDissolveWhenTheHostLeaves) {
    const int roomId = world.world().createRoom(kStageId, other->userId);
    // The roles are swapped: the other player hosts, and the returning player is admitted as guest
    // and gets index 1.
    world.world().admitToRoom(roomId, returning().userId);
    auto host = otherJoins(roomId);
    PartyRoomReadyLayer* screen = openRoom(roomId);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getRoom().ownIndex, 1);
    EXPECT_TRUE(visible(screen, "menuGuest"));
    ASSERT_TRUE(press(screen, "guestGoButton"));
    // Getting ready goes through the server, so frames must run before the button and the deck
    // choice are checked.
    ASSERT_TRUE(pumpFrames([&] { return screen->getRoom().isReady(); }));
    EXPECT_FALSE(enabled(screen, "guestGoButton")) << "a ready guest";
    EXPECT_FALSE(visible(testing::findByMember(screen, "roomNode2"), "deckSelectButton"));

    // The host sends no command here. Closing the socket is enough for the room to dissolve for
    // the guest.
    host->leave();
    PopupLayer* dissolved = popupTagged(screen, PartyRoomReadyLayer::kDissolvedTag);
    ASSERT_NE(dissolved, nullptr) << testing::dumpTree();
    EXPECT_EQ(bodyOf(dissolved), PartyRoomReadyLayer::kDissolvedBody);
    testing::runFor(0.3f);
    ASSERT_TRUE(press(dissolved, "button"));
    ASSERT_TRUE(pumpFrames([] { return shown<PartyNumberEntryLayer>() != nullptr; })) << testing::dumpTree();
}

TEST_F(PartyRoomOnRoomServerTest, TheRoomServersSwitchesReachTheScreen) {
    struct Case {
        const char* what;
        RoomSwitch::Setting setting;
        bool beforeJoin;  // set before the screen joins
        int tag;
        const char* body;
    };
    // The full-room refusal answers the join itself and so has to be in place first. The other
    // three act on a room already joined, and setting them earlier would disturb openRoom.
    const std::vector<Case> cases = {
        {"a full room", RoomSwitch::refuse(-2), true, PartyRoomReadyLayer::kLeaveTag, "すでにパーティーメンバーが4人います。"},
        {"the connection cut", RoomSwitch::drop(), false, PartyRoomReadyLayer::kLeaveTag,
         PartyRoomReadyLayer::kConnectionLostBody},
        {"dissolved", RoomSwitch::dissolve(), false, PartyRoomReadyLayer::kDissolvedTag, PartyRoomReadyLayer::kDissolvedBody},
        {"a refused start", RoomSwitch::go(-1), false, PartyRoomReadyLayer::kLeaveTag, PartyRoomReadyLayer::kEventEndedBody},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Switches are kept per player and outlast a round, so the last one is cleared before the
        // same player joins a new room.
        world.room().switches().clearAll();
        const int roomId = world.world().createRoom(kStageId, returning().userId);
        if (c.beforeJoin) world.room().switches().set(returning().userId, c.setting);
        PartyRoomReadyLayer* screen = openRoom(roomId);
        ASSERT_NE(screen, nullptr);
        if (!c.beforeJoin) {
            world.room().switches().set(returning().userId, c.setting);
            // A refused start shows only once the host tries to start, so this case needs a press.
            // The cut and the dissolving need nothing from the player.
            if (c.setting.mode == RoomSwitch::Mode::Go) {
                ASSERT_TRUE(press(screen, "hostGoButton"));
            }
        }
        PopupLayer* popup = popupTagged(screen, c.tag);
        ASSERT_NE(popup, nullptr) << testing::dumpTree();
        EXPECT_EQ(bodyOf(popup), c.body);
        testing::runFor(0.3f);
        ASSERT_TRUE(press(popup, "button"));
        // The first condition matters between screens: with nothing shown, the party room would
        // also count as gone.
        ASSERT_TRUE(pumpFrames([] { return shownScreen() != nullptr && shown<PartyRoomReadyLayer>() == nullptr; }))
            << testing::dumpTree();
    }
}

TEST_F(PartyRoomOnRoomServerTest, TheJoinScreenOpensTheRoomTheGameServerAdmitsTo) {
    // The returning player is not admitted here, unlike in the tests above. The join request has
    // to bring that about before the room server lets them in.
    const int roomId = world.world().createRoom(kStageId, other->userId);
    auto host = otherJoins(roomId);
    auto* join = dynamic_cast<PartyRoomJoinLayer*>(kiv::createNodeFromCCB(LayoutNames::PartyRoomJoinLayer));
    ASSERT_NE(join, nullptr);
    join->setRoomNumber(roomId);
    join->setBackCCB(LayoutNames::PartyNumberEntryLayer);
    kiv::transitionTo(join);
    ASSERT_TRUE(pumpFrames([] {
        auto* room = shown<PartyRoomReadyLayer>();
        // Waits past the screen's arrival until both members are listed, because the member list
        // and own index come from the room server's answer.
        return room != nullptr && room->getRoom().members.size() == 2;
    })) << testing::dumpTree();
    EXPECT_EQ(shown<PartyRoomReadyLayer>()->getRoom().ownIndex, 1);
    // Only the host's socket can show this: the guest's arrival reached the other side as well as
    // the screen.
    EXPECT_TRUE(pumpFrames([&] { return host->heard(R"("event":"update")"); })) << "the host hears of the guest";
}

}  // namespace
