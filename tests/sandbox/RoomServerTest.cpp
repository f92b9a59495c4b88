/*
 * Tests the room server through WebSocket clients, and then the game server's answers to creating
 * and joining a room. The world first admits players to a room; a client's "join" command then
 * makes an admitted player a member, and members hear of changes through "update", "go" and
 * "dissolve" events. Each client stores the raw frames it receives, and tests pump until an
 * expected number has come before they compare events with the world's records. The last fixture
 * sends API requests instead and checks the status, the room server's address and the admission.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/API/CreatePartyRoom.h"
#include "Classes/API/JoinPartyRoom.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"
#include "engine/network/WebSocket.h"
#include "engine/platform/Clock.h"
#include "engine/testing/LogView.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/RoomRecord.h"
#include "tests/sandbox/SandboxFixture.h"

namespace {

using engine::network::WebSocket;

constexpr int kStage = 1;          // 3 stamina
constexpr int kClosedAreaStage = 931;  // the special area closed an hour ago

// One connection to the room server that speaks for a player and keeps the events it receives.
class RoomClient : public WebSocket::Delegate {
public:
    // Returns once the connection has opened or the wait has run out. The flag opened is set by
    // the callback, while open keeps the result of the wait for the caller to check.
    RoomClient(const std::string& host, int userId) : userId(userId) {
        socket.init(*this, "ws://" + host);
        open = engine::testing::pumpUntil([&] { return opened; }, 10);
    }
    // The socket has this object as its delegate, so it is closed before the members its callbacks
    // write to are destroyed. Tests also destroy a client to make its player leave the room.
    ~RoomClient() override { socket.close(); }

    void onOpen(WebSocket*) override { opened = true; }
    // Keeps the text exactly as received, without parsing it, so that a frame that is no JSON can
    // be examined too.
    void onMessage(WebSocket*, const WebSocket::Data& data) override {
        frames.emplace_back(data.bytes, static_cast<std::size_t>(data.len));
    }
    void onClose(WebSocket*) override { closed = true; }
    void onError(WebSocket*, WebSocket::ErrorCode) override { closed = true; }

    // The text in more is pasted in unescaped and must bring its own leading comma: "change_deck"
    // with ,"deck":1 gives {"command":"change_deck","deck":1, followed by the timestamp and user
    // id. An asUser of 0 means the client's own player; another value makes the frame name someone
    // else.
    void command(const std::string& name, const std::string& more = "", int asUser = 0) {
        socket.send("{\"command\":\"" + name + "\"" + more + ",\"timestamp\":1704067200,\"user_id\":" +
                    std::to_string(asUser != 0 ? asUser : userId) + "}");
    }
    void join(int roomId) { command("join", ",\"room_id\":" + std::to_string(roomId)); }
    // Counts every frame, including those that events() skips because they do not parse.
    bool waitFrames(std::size_t count) {
        return engine::testing::pumpUntil([&] { return frames.size() >= count; }, 10);
    }
    // The received events of that name, read as JSON.
    std::vector<engine::Dictionary*> events(const std::string& name) const {
        std::vector<engine::Dictionary*> found;
        for (const std::string& text : frames) {
            engine::Dictionary* event = engine::json::parseDictionary(text);
            if (event != nullptr && event->stringValue("event") == name) found.push_back(event);
        }
        return found;
    }
    // The count is a total since the connection was made, not a number of new events. After one
    // "update" has come, a test waits for the next by asking for 2; asking for 1 would succeed at
    // once.
    bool waitEvent(const std::string& name, std::size_t count = 1) {
        return engine::testing::pumpUntil([&] { return events(name).size() >= count; }, 10);
    }
    // Null when no such event has come, so tests wait for the event before they read from it.
    engine::Dictionary* last(const std::string& name) const {
        const std::vector<engine::Dictionary*> found = events(name);
        return found.empty() ? nullptr : found.back();
    }

    int userId;
    WebSocket socket;
    std::vector<std::string> frames;
    bool opened = false;
    bool open = false;
    bool closed = false;
};

// The user ids of a room description's members, in slot order.
std::vector<int> memberIds(const engine::Dictionary* event) {
    std::vector<int> ids;
    const engine::Dictionary* room = event != nullptr ? event->getDictionary("room") : nullptr;
    const engine::Array* members = room != nullptr ? room->getArray("members") : nullptr;
    for (std::size_t i = 0; members != nullptr && i < members->count(); ++i) {
        ids.push_back(members->getDictionary(i)->intValue("user_id"));
    }
    return ids;
}

// Unlike memberIds this checks nothing: the event must carry a room with more than index members.
const engine::Dictionary* memberOf(const engine::Dictionary* event, std::size_t index) {
    return event->getDictionary("room")->getArray("members")->getDictionary(index);
}

class RoomServerTest : public sandboxtest::SandboxFixture {
protected:
    RoomServerTest() {
        // The pointers lead to the world's own records, so the tests see what the server changes
        // in them, such as the deck or the pending battle.
        const long long now = engine::clock::nowUnixSeconds();
        for (const char* name : {"Hana", "Gil", "Ivo", "Jun", "Kai"}) {
            players.push_back(&world.world().registerPlayer(name, 0, now));
        }
    }

    int user(std::size_t index) const { return players[index]->userId; }
    std::string host() const { return world.directory().roomHost; }
    // A room of the stage created by player 0 with the others given admitted.
    int roomWith(std::vector<std::size_t> admitted, int stageId = kStage) {
        const int roomId = world.world().createRoom(stageId, user(0));
        for (std::size_t index : admitted) world.world().admitToRoom(roomId, user(index));
        return roomId;
    }
    // A client of player `index` that has joined the room.
    std::unique_ptr<RoomClient> joined(std::size_t index, int roomId) {
        auto client = std::make_unique<RoomClient>(host(), user(index));
        EXPECT_TRUE(client->open);
        client->join(roomId);
        EXPECT_TRUE(client->waitEvent("join"));
        return client;
    }

    std::vector<sandbox::PlayerRecord*> players;
};

TEST_F(RoomServerTest, AdmittedPlayersJoinTheCreatorHostsAndTheOthersHearOfEachJoin) {
    const int roomId = roomWith({1, 2});
    // A guest who comes first still leaves the host's place to the creator.
    auto gil = joined(1, roomId);
    EXPECT_EQ(gil->last("join")->intValue("status"), 1);
    EXPECT_EQ(memberIds(gil->last("join")), std::vector<int>{user(1)});
    auto hana = joined(0, roomId);
    // Hana joined second but is listed first: the creator takes the host's place at index 0 and
    // Gil moves to index 1.
    EXPECT_EQ(memberIds(hana->last("join")), (std::vector<int>{user(0), user(1)}));
    ASSERT_TRUE(gil->waitEvent("update"));
    EXPECT_EQ(memberIds(gil->last("update")), (std::vector<int>{user(0), user(1)}));
    EXPECT_EQ(world.room().membersOf(roomId), (std::vector<int>{user(0), user(1)}));

    const engine::Dictionary* room = hana->last("join")->getDictionary("room");
    EXPECT_EQ(room->intValue("room_key"), roomId);
    EXPECT_EQ(room->intValue("status"), 1);
    EXPECT_EQ(room->intValue("stage_id"), kStage);
    EXPECT_EQ(room->stringValue("stage_name"), "Stage 1");
    // Only a raid room's description carries this field; the raid test below reads it.
    EXPECT_FALSE(room->has("raid_team_id"));
    const engine::Dictionary* host = memberOf(hana->last("join"), 0);
    EXPECT_EQ(host->stringValue("name"), "Hana");
    EXPECT_EQ(host->intValue("status"), 0);
    ASSERT_NE(host->getArray("deck"), nullptr);
    EXPECT_GT(host->getArray("deck")->count(), 0u);
    EXPECT_TRUE(host->getArray("deck")->getDictionary(0)->has("kiv_id"));
    EXPECT_TRUE(host->getArray("deck")->getDictionary(0)->has("nature"));
}

TEST_F(RoomServerTest, JoinsAreRefusedOutsideTheAdmittedFullRoomsAndABattleLeft) {
    const int roomId = roomWith({1, 2, 3, 4});
    // Player 1 is not admitted here, which sets up the "not admitted" case. Player 4 is admitted
    // to roomId, so the fifth member is turned away for lack of a place and not for lack of
    // admission.
    auto outsiderRoom = world.world().createRoom(kStage, user(4));
    struct Case {
        const char* name;
        std::size_t player;
        int roomId;
        int status;
    };
    std::vector<std::unique_ptr<RoomClient>> members;
    // Fills the room with four members and keeps their clients alive, since destroying one would
    // free its place.
    for (std::size_t index : {0, 1, 2, 3}) members.push_back(joined(index, roomId));
    const Case cases[] = {
        {"no such room", 1, 999999, -1},
        {"not admitted", 1, outsiderRoom, -1},
        {"a fifth member", 4, roomId, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomClient client(host(), user(c.player));
        client.join(c.roomId);
        ASSERT_TRUE(client.waitEvent("join"));
        EXPECT_EQ(client.last("join")->intValue("status"), c.status);
        // A refusal carries the status alone, with no description of the room.
        EXPECT_FALSE(client.last("join")->has("room"));
    }
    EXPECT_EQ(world.room().membersOf(roomId).size(), 4u);

    // Once the battle is on, a member who leaves it may not come back.
    members[0]->command("ready");
    // Player 3 must have heard "go" before leaving; otherwise this would be a departure from a
    // waiting room, not from a battle.
    ASSERT_TRUE(members[3]->waitEvent("go"));
    members[3].reset();
    // The server learns of the closed connection a little later, so the test waits for the member
    // count to fall from 4 to 3.
    ASSERT_TRUE(pumpUntil([&] { return world.room().membersOf(roomId).size() == 3; }));
    RoomClient back(host(), user(3));
    back.join(roomId);
    ASSERT_TRUE(back.waitEvent("join"));
    EXPECT_EQ(back.last("join")->intValue("status"), -3);

    // Still so once everyone has left the battle and the room is empty.
    members.clear();
    ASSERT_TRUE(pumpUntil([&] { return world.room().membersOf(roomId).empty(); }));
    back.join(roomId);
    back.join(roomId);
    // The count includes the refusal already received above, so the two new answers are the second
    // and third, at indices 1 and 2.
    ASSERT_TRUE(back.waitEvent("join", 3));
    EXPECT_EQ(back.events("join")[1]->intValue("status"), -3);
    EXPECT_EQ(back.events("join")[2]->intValue("status"), -3);
}

TEST_F(RoomServerTest, RoomsApartHearNothingOfEachOther) {
    const int first = roomWith({1});
    const int second = world.world().createRoom(kStage, user(2));
    world.world().admitToRoom(second, user(3));
    // The joins alternate between the rooms, so both are live at once and each has a guest whose
    // arrival its host hears of.
    auto hana = joined(0, first);
    auto ivo = joined(2, second);
    auto gil = joined(1, first);
    auto jun = joined(3, second);
    ASSERT_TRUE(hana->waitEvent("update"));
    ASSERT_TRUE(ivo->waitEvent("update"));
    gil->command("ready");
    // The first "update" was the guest's join, the second is this command. Waiting for it in both
    // rooms means there is traffic to search before the names are looked for.
    ASSERT_TRUE(hana->waitEvent("update", 2));
    jun->command("change_deck", ",\"deck\":1");
    ASSERT_TRUE(ivo->waitEvent("update", 2));
    for (RoomClient* client : {hana.get(), gil.get()}) {
        for (const std::string& frame : client->frames) EXPECT_EQ(frame.find("\"Jun\""), std::string::npos);
    }
    for (RoomClient* client : {ivo.get(), jun.get()}) {
        for (const std::string& frame : client->frames) EXPECT_EQ(frame.find("\"Gil\""), std::string::npos);
    }
}

TEST_F(RoomServerTest, AFrameNamingAnotherUserIsIgnoredAndLogged) {
    const int roomId = roomWith({1});
    auto hana = joined(0, roomId);
    auto gil = joined(1, roomId);
    // Taken before the two frames are sent, so that the count of 2 below covers these lines only.
    const engine::testing::LogView log = engine::testing::LogView::fromNow();
    // Gil's connection claims to be the host and starts the battle.
    gil->command("ready", "", user(0));
    gil->command("join", ",\"room_id\":" + std::to_string(roomId), user(2));
    ASSERT_TRUE(pumpUntil([&] { return log.count("is not this connection's player") == 2; }));
    // The deck change that follows is the first thing anyone hears.
    gil->command("change_deck", ",\"deck\":2");
    // Gil's join was the first update, so the second must be the deck change. Had either frame
    // been obeyed, Hana would have heard a "go" or another update sooner.
    ASSERT_TRUE(hana->waitEvent("update", 2));
    EXPECT_TRUE(hana->events("go").empty());
    EXPECT_EQ(memberOf(hana->last("update"), 0)->intValue("status"), 0);
    // Deck 2 in the command is stored as currentDeck 3 in the record.
    EXPECT_EQ(players[1]->currentDeck, 3);
    EXPECT_TRUE(players[0]->pendingBattleId.empty());
}

TEST_F(RoomServerTest, TheHostsReadyStartsOneBattleForAllAndALaterJoinerFindsItStarted) {
    const int roomId = roomWith({1, 2});
    auto hana = joined(0, roomId);
    auto gil = joined(1, roomId);
    gil->command("ready");
    ASSERT_TRUE(hana->waitEvent("update", 2));
    // A member's status is 0 after joining, 1 once ready and 2 in the "go" event. The room's own
    // status goes from 1 to 2 when the battle starts.
    EXPECT_EQ(memberOf(hana->last("update"), 1)->intValue("status"), 1);
    const long long now = engine::clock::nowUnixSeconds();
    // The same now is passed here and after the start, so stamina recovered over time cannot blur
    // the difference of 3.
    const int staminaBefore = world.world().stamina(*players[1], now);

    hana->command("ready");
    ASSERT_TRUE(hana->waitEvent("go") && gil->waitEvent("go"));
    const engine::Dictionary* go = hana->last("go");
    EXPECT_EQ(go->intValue("status"), 1);
    // The default of true makes a missing field fail this check, so the server has to send false
    // itself.
    EXPECT_FALSE(go->boolValue("started", true));
    EXPECT_EQ(go->stringValue("battle_server"), world.directory().battleHost);
    const std::string battleId = go->stringValue("battle_id");
    EXPECT_FALSE(battleId.empty());
    EXPECT_EQ(gil->last("go")->stringValue("battle_id"), battleId);
    EXPECT_EQ(go->getDictionary("room")->intValue("status"), 2);
    EXPECT_EQ(memberOf(go, 1)->intValue("status"), 2);
    for (std::size_t index : {0, 1}) {
        EXPECT_EQ(players[index]->pendingBattleId, battleId);
        EXPECT_EQ(players[index]->pendingStageId, kStage);
    }
    EXPECT_EQ(world.world().stamina(*players[1], now), staminaBefore - 3);

    // Ivo was admitted but joins after the start. He gets a "go" of his own with started set and
    // the same battle id, and Hana, who already had hers, gets no second one.
    auto ivo = joined(2, roomId);
    ASSERT_TRUE(ivo->waitEvent("go"));
    EXPECT_TRUE(ivo->last("go")->boolValue("started"));
    EXPECT_EQ(ivo->last("go")->stringValue("battle_id"), battleId);
    EXPECT_EQ(players[2]->pendingBattleId, battleId);
    EXPECT_EQ(hana->events("go").size(), 1u);
}

TEST_F(RoomServerTest, AHostLeavingAWaitingRoomDissolvesItAGuestLeavingIsRemoved) {
    const int roomId = roomWith({1, 2});
    auto hana = joined(0, roomId);
    auto gil = joined(1, roomId);
    auto ivo = joined(2, roomId);
    // Gil's and Ivo's joins are Hana's first two updates, so the third is Ivo's departure.
    ASSERT_TRUE(hana->waitEvent("update", 2));
    ivo.reset();
    ASSERT_TRUE(hana->waitEvent("update", 3));
    EXPECT_EQ(memberIds(hana->last("update")), (std::vector<int>{user(0), user(1)}));

    // Only the host's departure ends the room: Gil is told of the dissolution, and the world
    // forgets the room as well as its members.
    hana.reset();
    ASSERT_TRUE(gil->waitEvent("dissolve"));
    EXPECT_FALSE(world.world().roomExists(roomId));
    EXPECT_TRUE(world.room().membersOf(roomId).empty());
}

TEST_F(RoomServerTest, ARaidRoomAdmitsItsGuildAndItsFirstMemberHosts) {
    const long long now = engine::clock::nowUnixSeconds();
    const int guild = world.world().createGuild(*players[1], "Raiders", now).teamId;
    world.world().joinGuild(*players[2], *world.world().findGuild(guild));
    // A raid room is given a guild and no creator, and nobody is admitted by hand: guild
    // membership lets Ivo and Gil in and keeps Hana out.
    const int roomId = world.world().createRaidRoom(7, guild, kStage);
    auto ivo = joined(2, roomId);
    auto gil = joined(1, roomId);
    // Ivo came first and keeps the first place, although Gil founded the guild.
    EXPECT_EQ(memberIds(gil->last("join")), (std::vector<int>{user(2), user(1)}));
    EXPECT_EQ(gil->last("join")->getDictionary("room")->intValue("raid_team_id"), guild);
    RoomClient outsider(host(), user(0));
    outsider.join(roomId);
    ASSERT_TRUE(outsider.waitEvent("join"));
    EXPECT_EQ(outsider.last("join")->intValue("status"), -1);

    // Its host leaving empties it, but the raid battle keeps its room.
    ivo.reset();
    ASSERT_TRUE(gil->waitEvent("dissolve"));
    EXPECT_TRUE(world.world().roomExists(roomId));
    EXPECT_EQ(world.world().findRoom(roomId)->raidBattleId, 7);
}

TEST_F(RoomServerTest, SwitchesFailTheRoomForThePlayerTheyName) {
    const int roomId = roomWith({1});
    sandbox::RoomSwitch& switches = world.room().switches();

    // The refusal is spent on one join. Nothing clears it, yet the same player gets in further
    // down.
    switches.set(user(1), sandbox::RoomSwitch::refuse(-2));
    auto refused = joined(1, roomId);
    EXPECT_EQ(refused->last("join")->intValue("status"), -2);
    refused.reset();

    auto hana = joined(0, roomId);
    switches.set(user(0), sandbox::RoomSwitch::broken());
    // Index of the first frame after the switch, read before Gil's join sets off the broken ones.
    // If Hana had one frame so far, this is 1 and the three expected frames are at 1, 2 and 3.
    const std::size_t broken = hana->frames.size();
    auto gil = joined(1, roomId);
    // The frame that is no JSON, the mistyped room (itself an "update"), then the true update.
    ASSERT_TRUE(hana->waitFrames(broken + 3));
    EXPECT_EQ(engine::json::parse(hana->frames[broken]), nullptr);
    const engine::Dictionary* mistyped = engine::json::parseDictionary(hana->frames[broken + 1]);
    ASSERT_NE(mistyped, nullptr);
    EXPECT_FALSE(mistyped->getDictionary("room")->getArray("members") == nullptr);
    const engine::Dictionary* update = engine::json::parseDictionary(hana->frames[broken + 2]);
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->intValue("status"), 1);

    // The failed "go" reaches the guest as well, and no battle is left pending in his record.
    switches.set(user(0), sandbox::RoomSwitch::go(-1));
    hana->command("ready");
    ASSERT_TRUE(gil->waitEvent("go"));
    EXPECT_EQ(gil->last("go")->intValue("status"), -1);
    EXPECT_TRUE(players[1]->pendingBattleId.empty());

    switches.set(user(1), sandbox::RoomSwitch::silent());
    hana->command("change_deck", ",\"deck\":1");
    // After the mistyped room and Gil's join.
    ASSERT_TRUE(hana->waitEvent("update", 3));
    // Hana's update shows that the server has handled the deck change, so whatever Gil was going
    // to hear of it would be sent by now. The count then rises by exactly 1, for the "dissolve":
    // the silenced update is not delivered late.
    const std::size_t heardByGil = gil->frames.size();
    switches.clear(user(1));

    // Acts on the room as soon as it is set, with no command from a player.
    switches.set(sandbox::RoomSwitch::kEveryPlayer, sandbox::RoomSwitch::dissolve());
    ASSERT_TRUE(gil->waitEvent("dissolve"));
    EXPECT_EQ(gil->frames.size(), heardByGil + 1);
    EXPECT_FALSE(world.world().roomExists(roomId));

    // The first room is gone, so dropping the connections needs a new one with both players
    // joined.
    const int second = roomWith({1});
    auto host = joined(0, second);
    auto guest = joined(1, second);
    switches.set(sandbox::RoomSwitch::kEveryPlayer, sandbox::RoomSwitch::drop());
    ASSERT_TRUE(pumpUntil([&] { return host->closed && guest->closed; }));
}

// --- The game server's room answers -----------------------------------------------------------------

class RoomAnswersTest : public sandboxtest::SandboxFixture {
protected:
    void SetUp() override { registerAndLogin(); }

    // Gives 0 unless the request called its owner exactly once. No case expects 0, so a missing or
    // repeated callback fails the comparison.
    int statusOf(const std::vector<sandboxtest::OwnerCall>& calls) const {
        return calls.size() == 1 ? calls.front().code : 0;
    }
};

TEST_F(RoomAnswersTest, CreationAndJoiningAnswerEachRefusalAndAdmitTheirPlayer) {
    sandbox::PlayerRecord& record = signedInRecord();
    sandbox::World& state = world.world();
    const long long now = engine::clock::nowUnixSeconds();
    auto* create = make<HomeApi::CreatePartyRoom>();
    EXPECT_EQ(statusOf(exchange([&] { create->sendRequest(424242); })), -1);
    record.staminaValue = 0;
    // Dating the value now leaves no past time for which stamina could have been recovered, so the
    // player really has 0 against a cost of 3.
    record.staminaUpdatedAt = now;
    EXPECT_EQ(statusOf(exchange([&] { create->sendRequest(kStage); })), -2);
    state.refillStamina(record, now);
    EXPECT_EQ(statusOf(exchange([&] { create->sendRequest(kStage); })), 1);
    EXPECT_EQ(create->roomServer, world.directory().roomHost);
    EXPECT_TRUE(state.admittedToRoom(create->roomId, record.userId));
    EXPECT_EQ(state.findRoom(create->roomId)->creatorUserId, record.userId);

    sandbox::PlayerRecord& creator = state.registerPlayer("Creator", 0, now);
    const int open = state.createRoom(kStage, creator.userId);
    const int closedArea = state.createRoom(kClosedAreaStage, creator.userId);
    struct Case {
        const char* name;
        int roomId;
        int staminaMax;
        int stamina;
        int status;
        bool admitted;
    };
    // The order matters because admission lasts: "stamina short" admits the player, so the cases
    // that expect no admission to the open room must come before it. With a maximum of 2 and
    // stamina of 2, both fall below the cost of 3, and the answer is -6, not -2.
    const Case cases[] = {
        {"no such room", 1, 50, 50, -3, false},
        {"its special area is over", closedArea, 50, 50, -5, false},
        {"maximum stamina below the cost", open, 2, 2, -6, false},
        {"stamina short", open, 50, 1, -2, true},
        {"joined", open, 50, 50, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record.staminaMax = c.staminaMax;
        record.staminaValue = c.stamina;
        record.staminaUpdatedAt = now;
        // A new request for each case, so an empty roomServer cannot be hidden by an address left
        // from an earlier answer.
        auto* join = make<HomeApi::JoinPartyRoom>();
        EXPECT_EQ(statusOf(exchange([&] { join->sendRequest(c.roomId); })), c.status);
        // Being short of stamina (-2) still gives the address and the admission, just as success
        // does; the other refusals give neither.
        EXPECT_EQ(join->roomServer, c.status == 1 || c.status == -2 ? world.directory().roomHost : "");
        EXPECT_EQ(state.admittedToRoom(c.roomId, record.userId), c.admitted);
    }
}

}  // namespace
