/*
 * Drives the sandbox's chat server through WebSocket connections and checks both what each
 * connection receives and what the server stores. The fixture sets up a guild with a leader and a
 * member, plus an outsider, and gives out ticketed addresses. A client connects with one, sends
 * JSON commands and gathers the answers, while the tests run frames until a total of events or
 * message bodies is reached. A connection that is to take part sends "entry" first and waits for
 * its three opening events. Where nothing should arrive, frames run for a fixed time before the
 * check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"
#include "engine/network/WebSocket.h"
#include "engine/platform/Clock.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogView.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/Sandbox.h"
#include "tests/sandbox/SandboxFixture.h"

namespace {

// One connection to the chat server that keeps the events it receives.
class ChatClient : public engine::network::WebSocket::Delegate {
public:
    // Construction blocks and runs frames until the open callback has come or the wait gives up. A
    // refused init skips the wait, and in both failing cases `open` stays false, so the tests
    // assert it before they send anything.
    explicit ChatClient(const std::string& url) { open = socket.init(*this, url) && waitOpen(); }
    // Closing here, in the destructor's body, happens while the event list and the flags still
    // exist, so a callback made during the close finds them alive.
    ~ChatClient() override { socket.close(); }

    void onOpen(engine::network::WebSocket*) override { opened = true; }
    void onMessage(engine::network::WebSocket*, const engine::network::WebSocket::Data& data) override {
        // The length comes from the frame itself, so the text needs no terminator and is not cut
        // short at a zero byte.
        events.emplace_back(data.bytes, static_cast<std::size_t>(data.len));
    }
    void onClose(engine::network::WebSocket*) override { closed = true; }
    // An error changes no flag. A connection that fails before opening shows only as `opened`
    // staying false until the wait ends.
    void onError(engine::network::WebSocket*, engine::network::WebSocket::ErrorCode) override {}

    // `more` is pasted unescaped before the closing brace, so it must be empty or start with a
    // comma and be valid JSON. With user 7, team 3 and `,"body":"hi"` the frame is
    // {"command":"post_message","user_id":7,"team_id":3,"body":"hi"}.
    void command(const std::string& name, int userId, int teamId, const std::string& more = "") {
        socket.send("{\"command\":\"" + name + "\",\"user_id\":" + std::to_string(userId) +
                    ",\"team_id\":" + std::to_string(teamId) + more + "}");
    }
    // Waits for that many events in all.
    bool waitEvents(std::size_t count) {
        // The test is "at least", because several events may arrive within one frame. A test that
        // needs an exact number has to compare the size after the wait.
        return engine::testing::pumpUntil([&] { return events.size() >= count; }, 10);
    }
    // Waits for that many message bodies in all.
    bool waitBodies(std::size_t count) {
        // Parses all events again on each check. Counting bodies instead of events keeps the wait
        // independent of member updates and other events that arrive in between.
        return engine::testing::pumpUntil([&] { return messageBodies().size() >= count; }, 10);
    }
    bool received(const std::string& text) const {
        for (const std::string& event : events) {
            if (event.find(text) != std::string::npos) return true;
        }
        return false;
    }
    // The texts of the "body" of every message of every "get_messages" event, in order.
    std::vector<std::string> messageBodies() const {
        std::vector<std::string> bodies;
        for (const std::string& event : events) {
            const engine::Dictionary* frame = engine::json::parseDictionary(event);
            // Text that is no JSON dictionary and events of other kinds are passed over, so
            // activity lines, which also carry a "body", are not counted as messages.
            if (frame == nullptr || frame->stringValue("event") != "get_messages") continue;
            const engine::Array* messages = frame->getArray("messages");
            // The null test in the loop condition makes an event without a "messages" array add
            // nothing. An empty history adds nothing either, which is why the first post after an
            // entry to a new guild is body number 1.
            for (std::size_t i = 0; messages != nullptr && i < messages->count(); ++i) {
                bodies.push_back(messages->getDictionary(i)->stringValue("body"));
            }
        }
        return bodies;
    }

    engine::network::WebSocket socket;
    std::vector<std::string> events;
    bool opened = false;
    // The constructor's verdict, which stays true after the connection is lost. `opened` is what
    // the callback reports, and `closed` is the flag to watch for the end of the connection.
    bool open = false;
    bool closed = false;

private:
    bool waitOpen() {
        return engine::testing::pumpUntil([&] { return opened; }, 10);
    }
};

// Lea founds the guild and Mo joins it, while Oz belongs to none. The guild is kept by id and
// looked up again when needed.
class ChatServerTest : public ::testing::Test {
protected:
    ChatServerTest() : world(sandboxtest::sandboxOptions()) {
        const long long now = engine::clock::nowUnixSeconds();
        sandbox::World& state = world.world();
        leader = &state.registerPlayer("Lea", 0, now);
        member = &state.registerPlayer("Mo", 1, now);
        outsider = &state.registerPlayer("Oz", 2, now);
        guild = state.createGuild(*leader, "Chatters", now).teamId;
        state.joinGuild(*member, *state.findGuild(guild));
    }

    // The chat server's address with a ticket for the player, as the chat-entry answer gives it.
    std::string url(const sandbox::PlayerRecord* player) {
        // Each call issues a fresh ticket, so a second connection of the same player needs a
        // second call. The ticket names the guild even for the outsider, which leaves it to the
        // entry command to turn him away.
        return "ws://" + world.directory().chatHost + sandbox::ChatServer::kTicketPath +
               world.world().issueChatTicket(player->userId, guild);
    }

    // Declared before the sandbox, so the harness is built first and destroyed last, and the
    // sandbox runs entirely within its lifetime.
    engine::testing::Harness harness;
    sandbox::Sandbox world;
    sandbox::PlayerRecord* leader = nullptr;
    sandbox::PlayerRecord* member = nullptr;
    sandbox::PlayerRecord* outsider = nullptr;
    int guild = 0;
};

TEST_F(ChatServerTest, AnEntryOfAMemberGetsTheHistoryAndMessagesReachEveryMemberOnline) {
    ChatClient lea(url(leader));
    ChatClient mo(url(member));
    ASSERT_TRUE(lea.open && mo.open);
    lea.command("entry", leader->userId, guild, ",\"avatar_kiv_id\":1,\"status\":1");
    // An entry is answered by three events in a fixed order: messages, activities, members. The
    // indexes 0 to 2 below depend on it.
    ASSERT_TRUE(lea.waitEvents(3));
    EXPECT_NE(lea.events[0].find("\"event\":\"get_messages\""), std::string::npos);
    EXPECT_NE(lea.events[1].find("\"event\":\"get_team_activities\""), std::string::npos);
    EXPECT_NE(lea.events[2].find("\"event\":\"get_members\""), std::string::npos);
    // Mo has connected but not entered yet, so the member list names him as a member of the guild
    // and not as someone present in the chat.
    EXPECT_NE(lea.events[2].find("\"name\":\"Mo\""), std::string::npos);

    mo.command("entry", member->userId, guild, ",\"avatar_kiv_id\":4,\"status\":2");
    ASSERT_TRUE(mo.waitEvents(3));
    mo.command("post_message", member->userId, guild, ",\"body\":\"hi all\"");
    ASSERT_TRUE(lea.waitBodies(1));
    // Mo's entry is announced to Lea with the avatar and status he sent. The search is for the
    // serialized text, so it also fixes the order of the keys. No separate wait is needed, since
    // his message was sent after his entry on the same connection.
    EXPECT_TRUE(lea.received("{\"event\":\"update_member\",\"member\":{\"mood\":\"\",\"id\":" +
                             std::to_string(member->userId) + ",\"avatar_kiv_id\":4,\"name\":\"Mo\",\"status\":2}}"));
    EXPECT_EQ(lea.messageBodies(), std::vector<std::string>{"hi all"});
    // The sender gets his own message back from the server like everyone else.
    ASSERT_TRUE(mo.waitBodies(1));
    EXPECT_EQ(mo.messageBodies(), std::vector<std::string>{"hi all"});
}

TEST_F(ChatServerTest, AConnectionSpeaksOnlyForTheMemberOfItsEntry) {
    ChatClient oz(url(outsider));
    ChatClient mo(url(member));
    ChatClient lea(url(leader));
    ASSERT_TRUE(oz.open && mo.open && lea.open);
    lea.command("entry", leader->userId, guild);
    ASSERT_TRUE(lea.waitEvents(3));

    // An outsider naming the guild is not let in, nor is a command sent without an entry.
    oz.command("entry", outsider->userId, guild);
    oz.command("post_message", outsider->userId, guild, ",\"body\":\"let me in\"");
    // A member's connection cannot post as the leader, nor switch to another player.
    mo.command("entry", member->userId, guild);
    // Only the legitimate entry is waited for. The three events also show that Mo's connection is
    // let in before it tries to speak for someone else.
    ASSERT_TRUE(mo.waitEvents(3));
    mo.command("post_message", leader->userId, guild, ",\"body\":\"as the leader\"");
    mo.command("entry", leader->userId, guild);
    mo.command("post_message", member->userId, guild, ",\"body\":\"as myself\"");
    // The permitted message is sent last on Mo's connection, so the two forbidden commands have
    // been read before it arrives.
    ASSERT_TRUE(lea.waitBodies(1));
    // A condition that is never true runs frames for the whole 0.3 seconds. This gives time to an
    // unwanted message from Oz, whose separate connection has no order relative to Mo's.
    engine::testing::pumpUntil([] { return false; }, 0.3f);
    EXPECT_EQ(lea.messageBodies(), std::vector<std::string>{"as myself"});
    EXPECT_TRUE(oz.events.empty());
    // The stored count is checked as well, because a message could be kept without being delivered
    // to anyone.
    EXPECT_EQ(world.chat().messageCount(guild), 1u);

    // Once the member has left, the connection's commands are ignored.
    world.world().leaveGuild(*member);
    mo.command("post_message", member->userId, guild, ",\"body\":\"after leaving\"");
    engine::testing::pumpUntil([] { return false; }, 0.3f);
    EXPECT_EQ(world.chat().messageCount(guild), 1u);
}

TEST_F(ChatServerTest, OldMessagesComeBeforeTheGivenTimestampAndActivitiesTellWhatHappened) {
    ChatClient lea(url(leader));
    ASSERT_TRUE(lea.open);
    lea.command("entry", leader->userId, guild);
    ASSERT_TRUE(lea.waitEvents(3));
    lea.command("post_message", leader->userId, guild, ",\"body\":\"first\"");
    ASSERT_TRUE(lea.waitBodies(1));
    // Sets the two messages ten seconds apart. If "first" is posted at t, "second" and the
    // timestamp asked for are both at about t + 10, so only "first" lies before it.
    engine::clock::advanceMs(10000);
    lea.command("post_message", leader->userId, guild, ",\"body\":\"second\"");
    ASSERT_TRUE(lea.waitBodies(2));
    const long long now = engine::clock::nowUnixSeconds();
    lea.command("get_old_messages", leader->userId, guild, ",\"last_timestamp\":" + std::to_string(now));
    // The third body is the page of old messages. It is appended to the two live ones, hence the
    // expected "first", "second", "first".
    ASSERT_TRUE(lea.waitBodies(3));
    EXPECT_EQ(lea.messageBodies(), (std::vector<std::string>{"first", "second", "first"}));

    // The number of events so far is also the index of the next one, so the two activities are
    // expected at `before` and `before + 1`, in the order of their commands.
    const std::size_t before = lea.events.size();
    // The client sends only the type, level and element. The sentence checked below is put
    // together by the server.
    lea.command("post_team_activity", leader->userId, guild, ",\"type\":3,\"lv\":4,\"element\":\"fire\"");
    lea.command("join_team_by_leader", leader->userId, guild, ",\"join_user_id\":" + std::to_string(member->userId));
    ASSERT_TRUE(lea.waitEvents(before + 2));
    EXPECT_NE(lea.events[before].find("\"body\":\"Lea raised the fire crystal to level 4.\""), std::string::npos);
    EXPECT_NE(lea.events[before + 1].find("\"body\":\"Lea welcomed Mo to the guild.\""), std::string::npos);
    // Only the leader welcomes: the same command from a member tells nothing.
    ChatClient mo(url(member));
    ASSERT_TRUE(mo.open);
    mo.command("entry", member->userId, guild);
    ASSERT_TRUE(mo.waitEvents(3));
    mo.command("join_team_by_leader", member->userId, guild, ",\"join_user_id\":" + std::to_string(leader->userId));
    engine::testing::pumpUntil([] { return false; }, 0.3f);
    EXPECT_FALSE(lea.received("welcomed Lea"));
}

TEST_F(ChatServerTest, EmptyOrOverlongBodiesAndMoodsOverThirtyAreDroppedAndNoTextIsLogged) {
    ChatClient lea(url(leader));
    ASSERT_TRUE(lea.open);
    // The view exists before any text is sent. At the end it is asked for the accepted texts,
    // which have gone the whole way through the server.
    const engine::testing::LogView log;
    lea.command("entry", leader->userId, guild);
    ASSERT_TRUE(lea.waitEvents(3));
    const std::string longest(140, 'b');
    // The cases are empty, one over the limit, far over it, and exactly 140. The valid one goes
    // last, so its arrival shows that the three before it have been dealt with.
    for (const std::string& body : {std::string(), std::string(141, 'b'), std::string(10000, 'b'), longest}) {
        lea.command("post_message", leader->userId, guild, ",\"body\":\"" + body + "\"");
    }
    ASSERT_TRUE(lea.waitBodies(1));
    engine::testing::pumpUntil([] { return false; }, 0.3f);
    EXPECT_EQ(lea.messageBodies(), std::vector<std::string>{longest});
    EXPECT_EQ(world.chat().messageCount(guild), 1u);

    const std::size_t before = lea.events.size();
    // 31 letters are one too many and 30 just fit. The different letters show which of the two
    // moods the single update carries.
    lea.command("update_mood", leader->userId, guild, ",\"mood\":\"" + std::string(31, 'm') + "\"");
    lea.command("update_mood", leader->userId, guild, ",\"mood\":\"" + std::string(30, 'n') + "\"");
    ASSERT_TRUE(lea.waitEvents(before + 1));
    engine::testing::pumpUntil([] { return false; }, 0.3f);
    EXPECT_EQ(lea.events.size(), before + 1);
    EXPECT_NE(lea.events[before].find("\"mood\":\"" + std::string(30, 'n') + "\""), std::string::npos);
    EXPECT_FALSE(log.contains(longest));
    EXPECT_FALSE(log.contains(std::string(30, 'n')));
}

TEST_F(ChatServerTest, TheSwitchesCutEveryConnectionAndWhileDownEachNewOneAtItsFirstFrame) {
    ChatClient lea(url(leader));
    ChatClient mo(url(member));
    ASSERT_TRUE(lea.open && mo.open);
    lea.command("entry", leader->userId, guild);
    mo.command("entry", member->userId, guild);
    ASSERT_TRUE(lea.waitEvents(3) && mo.waitEvents(3));
    world.chat().dropEveryConnection();
    // Waits for the close on both clients, since the drop reaches each of them through its own
    // callback while frames run.
    ASSERT_TRUE(engine::testing::pumpUntil([&] { return lea.closed && mo.closed; }, 10));

    world.chat().cutNewConnectionsFor(5);
    // While the server is down the handshake still succeeds, so `open` is true. The cut comes with
    // the first frame sent, here the entry, and no event precedes it.
    ChatClient early(url(leader));
    ASSERT_TRUE(early.open);
    early.command("entry", leader->userId, guild);
    ASSERT_TRUE(engine::testing::pumpUntil([&] { return early.closed; }, 10));
    EXPECT_TRUE(early.events.empty());

    // One millisecond past the five seconds, so the down time has run out by the clock without a
    // real wait.
    engine::clock::advanceMs(5001);
    ChatClient later(url(leader));
    ASSERT_TRUE(later.open);
    later.command("entry", leader->userId, guild);
    ASSERT_TRUE(later.waitEvents(3));

    // The minute of down time is lifted at once and the clock is not moved, so the last entry can
    // succeed only because of the return to normal service.
    world.chat().cutNewConnectionsFor(60);
    world.chat().serveNormally();
    ChatClient again(url(member));
    ASSERT_TRUE(again.open);
    again.command("entry", member->userId, guild);
    EXPECT_TRUE(again.waitEvents(3));
}

TEST_F(ChatServerTest, AConnectionNeedsAnUnusedTicketAndSpeaksOnlyForItsPlayer) {
    // The plain address, without ticket path or ticket, still opens. The refusal shows at the
    // first command, as a close without any event.
    ChatClient none("ws://" + world.directory().chatHost);
    ASSERT_TRUE(none.open);
    none.command("entry", leader->userId, guild);
    ASSERT_TRUE(engine::testing::pumpUntil([&] { return none.closed; }, 10));
    EXPECT_TRUE(none.events.empty());

    // The address is kept in a variable so that the same ticket can be presented twice. Calling
    // the helper again would issue another one.
    const std::string path = url(member);
    ChatClient mo(path);
    ASSERT_TRUE(mo.open);
    mo.command("entry", leader->userId, guild);  // another player than the ticket's: ignored
    engine::testing::pumpUntil([] { return false; }, 0.3f);
    EXPECT_TRUE(mo.events.empty());
    mo.command("post_message", leader->userId, guild, ",\"body\":\"as the leader\"");
    mo.command("entry", member->userId, guild);
    // The ignored commands have not spoiled the connection: the entry of the ticket's own player
    // is still answered in full.
    ASSERT_TRUE(mo.waitEvents(3));
    EXPECT_EQ(world.chat().messageCount(guild), 0u);

    ChatClient replay(path);  // the same ticket a second time
    // The used ticket does not prevent the opening either. The connection is closed once it sends
    // its entry.
    ASSERT_TRUE(replay.open);
    replay.command("entry", member->userId, guild);
    ASSERT_TRUE(engine::testing::pumpUntil([&] { return replay.closed; }, 10));
    EXPECT_TRUE(replay.events.empty());
}

}  // namespace
