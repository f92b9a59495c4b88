/*
 * Drives the chat client against two local servers: a game server that answers the entry request
 * with a chat address, and a WebSocket server that records what it receives. Creating the
 * ChatManager starts the path: entry request, socket, an "entry" command as the first frame, then
 * the commands that waited in the queue. Incoming events fill lists of messages, activities and
 * members, and a lost or refused connection is retried after growing pauses. The fixture prepares
 * the answer and a guild before the client exists, and destroys the client before the servers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/ChatManager.h"
#include "Classes/DataManager.h"
#include "Classes/DungeonWorldCollection.h"
#include "Classes/Guild/Team.h"
#include "Classes/Player.h"
#include "Classes/SaveDataManager.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Frames.h"
#include "engine/testing/LogView.h"
#include "engine/testing/LoopbackWsServer.h"
#include "engine/testing/ReceivedTexts.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/SigningGameServer.h"

namespace {

using testsupport::SigningGameServer;

// The user and guild numbers are written out again in the expected frames below, so a change here
// must be made there too.
constexpr int kUserId = 6021;
constexpr const char* kAccountId = "acct-chat-9";
constexpr const char* kSessionId = "sess-chat-9";
constexpr int kTeamId = 77;
constexpr const char* kEntryPath = "/chat/entry";
// An upper limit: waiting ends as soon as the condition holds, so a generous value costs time only
// when a test fails.
constexpr float kRealSecondsToWait = 10;
constexpr float kQuietRealSeconds = 0.3f;

// Frames are compared as whole strings, so the order of the keys counts as well as their values.
std::string entryCommand(int status = 1) {
    return R"({"command":"entry","user_id":6021,"team_id":77,"avatar_kiv_id":0,"status":)" + std::to_string(status) +
           "}";
}

class ChatManagerTest : public testsupport::SignedInFixture {
protected:
    ChatManagerTest() : SignedInFixture(kUserId, kAccountId, kSessionId) {
        // Must be in place before the first getInstance(), which asks for the entry without
        // further calls.
        answerEntryWith(chatServer.port());
        // The client connects only for a player with a guild, so the fixture gives it one; the
        // test without a guild sets it back to 0.
        DataManager::getInstance()->getPlayer()->team->setTeamId(kTeamId);
    }
    // Before the servers go, so that no socket outlives its server.
    ~ChatManagerTest() override { ChatManager::destroyInstance(); }

    // The port goes into the answer because the client learns the chat server's address from there
    // and nowhere else in these tests.
    void answerEntryWith(unsigned short port) {
        server.on(kEntryPath, SigningGameServer::Signing::AccountAndSession,
                  {200, R"({"status":1,"chat_server":"127.0.0.1:)" + std::to_string(port) + R"("})"});
    }

    std::size_t entryRequests() const { return acceptedRequestsTo(kEntryPath); }

    static void waitFor(const std::function<bool()>& condition) {
        // A failed ASSERT leaves only this function, so the test goes on after a timeout and may
        // report further failures that follow from the first.
        ASSERT_TRUE(engine::testing::pumpUntil(condition, kRealSecondsToWait));
    }
    // For what leaves no trace on the client: time for frames on their way to arrive.
    static void settle() {
        // The condition never holds, so the whole quiet time is spent on each call.
        engine::testing::pumpUntil([] { return false; }, kQuietRealSeconds);
    }

    // The index of the next client, once its "entry" has arrived.
    int waitForOpenClient() {
        // Clients are numbered from 0 in the order they connect. The counter moves on with each
        // call, so a test must call this exactly once for each connection it expects, or later
        // indexes point at the wrong client.
        const int client = expectedClients++;
        waitFor([&] { return chatServer.clientCount() > client && !framesOf(client).empty(); });
        return client;
    }

    int connect() {
        // Creating the instance is enough to make it connect.
        ChatManager::getInstance();
        return waitForOpenClient();
    }

    void waitForFrames(int client, std::size_t count) {
        // The count includes the "entry" frame, so waiting for one command means waiting for 2.
        waitFor([&] { return framesOf(client).size() >= count; });
    }

    // The pattern is a regular expression, which is why the tests escape the dots in the pauses.
    // The count covers the whole log of the test and not just new lines.
    static std::size_t logged(const std::string& pattern) { return engine::testing::logs().count(pattern); }

    // Every frame the chat server has received from that client so far, in order.
    const std::vector<std::string>& framesOf(int client) { return chatFrames.of(client); }

    engine::testing::LoopbackWsServer chatServer{false};
    // Built from chatServer, so it has to be declared after it: members are initialised in the
    // order of declaration.
    engine::testing::ReceivedTexts chatFrames{chatServer};
    int expectedClients = 0;
};

TEST_F(ChatManagerTest, TheLoginPathOpensOneSocketAnnouncesEntryFirstAndThenSendsOneQueuedCommandPerFifth) {
    ChatManager* chat = ChatManager::getInstance();
    // The login clears the client and reconnects it at once, while its first request is in flight.
    chat->clear();
    chat->reconnect();
    chat->postMessage("おはよう");
    // No socket is open yet, so both commands wait in the queue.
    chat->postUpdateMood("sleepy");

    const int client = waitForOpenClient();
    EXPECT_EQ(framesOf(client).front(), entryCommand());
    EXPECT_EQ(kiv::SaveDataManager::getInstance()->getChatConnectionStatus(), 1);  // 0 was never valid
    // The entry goes straight to the socket and does not pass through the queue, so both commands
    // are still there.
    EXPECT_EQ(chat->getSendQueue().size(), 2u);

    // The queue gives up one command every 0.2 seconds: one is gone at 0.21 and the second at
    // 0.41.
    engine::testing::runFor(0.21f);
    EXPECT_EQ(chat->getSendQueue().size(), 1u);
    engine::testing::runFor(0.2f);
    EXPECT_TRUE(chat->getSendQueue().empty());
    waitForFrames(client, 3);
    const std::vector<std::string> frames = framesOf(client);
    EXPECT_EQ(frames[1], R"({"command":"post_message","user_id":6021,"team_id":77,"body":"おはよう"})");
    EXPECT_EQ(frames[2], R"({"command":"update_mood","user_id":6021,"team_id":77,"mood":"sleepy"})");

    // A second socket or request from the doubled start would need time to show up, so the counts
    // below are taken after a pause.
    settle();
    EXPECT_EQ(chatServer.clientCount(), 1);
    EXPECT_EQ(entryRequests(), 1u);
    // The chat text stays out of the log: a frame shows as its command and size.
    EXPECT_EQ(logged("おはよう"), 0u);
    EXPECT_GE(logged("post_message, " + std::to_string(frames[1].size()) + " bytes\n"), 1u);
}

TEST_F(ChatManagerTest, WhileASocketExistsNoEntryIsRequestedAndALateAnswerIsIgnored) {
    connect();
    ChatManager* chat = ChatManager::getInstance();
    engine::network::WebSocket* socket = chat->getSocket();
    // Both calls imitate leftovers of an earlier attempt: a retry timer that fires late and an
    // entry answer, here null, that comes when the socket is already open.
    chat->connectToServer(0);
    chat->requestCompleted(nullptr, 1);
    settle();
    // The pointer is compared because a replaced socket would otherwise go unnoticed while the
    // chat still worked.
    EXPECT_EQ(chat->getSocket(), socket);
    EXPECT_EQ(chatServer.clientCount(), 1);
    EXPECT_EQ(entryRequests(), 1u);
}

TEST_F(ChatManagerTest, CommandsOnTheWire) {
    // An invitation names a stage by its id alone. The other fields come from this map: stage 501
    // leads to area 12, and the area to world 3.
    Dungeon::Stage stage;
    stage.id = 501;
    stage.name = "Ember Gate";
    stage.areaId = 12;
    stage.stamina = 8;
    stage.waveNum = 4;
    stage.difficulty = 3;
    stage.isHard = true;
    Dungeon::Area area;
    area.id = 12;
    area.name = "Ash Road";
    area.endAt = 1700009999;
    area.isSpecial = true;
    Dungeon::World world;
    world.id = 3;
    world.areas.push_back(area);
    Dungeon::WorldCollection* map = Dungeon::WorldCollection::getInstance();
    map->worlds.push_back(world);
    map->addStages({stage});

    const int client = connect();
    ChatManager* chat = ChatManager::getInstance();
    // Each post is wrapped in a function, so that it runs in its turn in the loop and its frame
    // can be awaited before the next one starts.
    struct Case {
        std::function<void()> post;
        std::string frame;
    };
    const std::string head = R"("user_id":6021,"team_id":77,)";
    const std::vector<Case> cases = {
        {[&] { chat->postJoinTeamActivity(); }, R"({"command":"post_team_activity",)" + head + R"("type":1})"},
        {[&] { chat->postGachaActivity(9999); },
         R"({"command":"post_team_activity",)" + head + R"("type":2,"kiv_id":9999,"kiv_name":""})"},
        {[&] { chat->postTowerLvUPActivity(6, "fire"); },
         R"({"command":"post_team_activity",)" + head + R"("type":3,"lv":6,"element":"fire"})"},
        {[&] { chat->postRaidOccurredActivity(); }, R"({"command":"post_team_activity",)" + head + R"("type":4})"},
        {[&] { chat->postJoinTeamByLeader(31337); },
         R"({"command":"join_team_by_leader",)" + head + R"("join_user_id":31337})"},
        {[&] { chat->postMessage("a \"quoted\" line"); },
         R"({"command":"post_message",)" + head + R"("body":"a \"quoted\" line"})"},
        {[&] { chat->postRoomInvitationMessage("join us", 424242, 501); },
         R"({"command":"post_room_invitation",)" + head +
             R"("body":"join us","room_id":424242,"stage":{"name":"Ember Gate","area_name":"Ash Road","is_hard":true,)"
             R"("stamina":8,"difficulty":3,"id":501,"area_id":12,"wave_num":4,"end_at":1700009999,"is_special":1,)"
             R"("world_id":3}})"},
        {[&] { chat->postRoomInvitationMessage("lost", 7, 999); },
         R"({"command":"post_room_invitation",)" + head +
             R"("body":"lost","room_id":7,"stage":{"name":"","area_name":"","is_hard":false,)"
             R"("stamina":0,"difficulty":0,"id":999,"area_id":0,"wave_num":0,"end_at":0,"is_special":0,)"
             R"("world_id":-1}})"},
        {[&] { chat->postUpdateStatus(2); },
         R"({"command":"update_status",)" + head + R"("status":2,"avatar_kiv_id":0})"},
        {[&] { chat->postUpdateStatus(9); },
         R"({"command":"update_status",)" + head + R"("status":1,"avatar_kiv_id":0})"},
        {[&] { chat->postUpdateName("Rin"); }, R"({"command":"update_name",)" + head + R"("user_name":"Rin"})"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].frame);
        cases[i].post();
        EXPECT_TRUE(chat->getSendQueue().empty());  // an open socket takes it at once
        // Frame 0 is the entry, so case i is frame i + 1 and needs i + 2 frames to have arrived:
        // the first case waits for 2 and reads frame 1.
        waitForFrames(client, i + 2);
        EXPECT_EQ(framesOf(client)[i + 1], cases[i].frame);
    }
    EXPECT_EQ(kiv::SaveDataManager::getInstance()->getChatConnectionStatus(), 1);
}

TEST_F(ChatManagerTest, MessagesAreKeptNewestFirstWithoutDuplicatesAndRoomInvitationsNeedTheirType) {
    const int client = connect();
    ChatManager* chat = ChatManager::getInstance();
    // The four entries cover one rule each: m3 is newer than m2 and must move ahead of it, the
    // second m2 is a duplicate, and m1 carries a room although its type is text.
    chatServer.send(client, R"({"event":"get_messages","messages":[
        {"uuid":"m2","body":"second","user_id":5,"leader_kiv_id":140,"timestamp":1700000200,"user_name":"Aki","chat_type":1},
        {"uuid":"m3","body":"come","user_id":6,"leader_kiv_id":141,"timestamp":1700000300,"user_name":"Bo","chat_type":2,
         "room":{"id":880011,"stage":{"id":501,"name":"Ember Gate","area_name":"Ash Road","is_hard":true,"stamina":8,"difficulty":3}}},
        {"uuid":"m2","body":"again","user_id":5,"timestamp":1700000900},
        {"uuid":"m1","body":"typed","user_id":7,"timestamp":1700000100,"chat_type":1,
         "room":{"id":5,"stage":{"id":9,"name":"Nope"}}}]})");
    // Four entries arrive but the repeated m2 is dropped, which leaves three.
    waitFor([&] { return chat->getSizeOfChats() == 3; });
    // The log gets the event and its size but none of its content.
    EXPECT_EQ(logged("get_messages, \\d+ bytes"), 1u);
    EXPECT_EQ(logged("Ember Gate"), 0u);

    const kiv::chat::Chat newest = chat->getChat(0);
    EXPECT_EQ(newest.uuid, "m3");
    EXPECT_EQ(newest.chatType, kiv::chat::Chat::kTypeRoomInvitation);
    EXPECT_EQ(newest.roomId, 880011);
    EXPECT_EQ(newest.userName, "Bo");
    EXPECT_EQ(newest.leaderKivId, 141);
    EXPECT_EQ(newest.timestamp, 1700000300);
    EXPECT_EQ(newest.stage.id, 501);
    EXPECT_EQ(newest.stage.name, "Ember Gate");
    EXPECT_EQ(newest.stage.areaName, "Ash Road");
    EXPECT_TRUE(newest.stage.isHard);
    EXPECT_EQ(newest.stage.stamina, 8);
    EXPECT_EQ(newest.stage.difficulty, 3);
    // The duplicate had the latest timestamp of all, 1700000900, so if it had replaced the first
    // copy m2 would stand in front of m3.
    EXPECT_EQ(chat->getChat(1).body, "second");  // the first copy of m2 stays
    const kiv::chat::Chat typed = chat->getChat(2);
    EXPECT_EQ(typed.chatType, kiv::chat::Chat::kTypeText);
    // The room is read only for the invitation type, so the one sent with this text message leaves
    // no trace.
    EXPECT_EQ(typed.roomId, 0);
    EXPECT_EQ(typed.stage.id, 0);
    // Index 3 is one past the end and gives an empty chat, so callers can ask without checking the
    // size first.
    EXPECT_EQ(chat->getChat(3).uuid, "");

    // An older message fetched later is sorted into place.
    chatServer.send(client, R"({"event":"get_messages","messages":[{"uuid":"m0","timestamp":1700000250}]})");
    waitFor([&] { return chat->getSizeOfChats() == 4; });
    std::vector<std::string> order;
    for (int i = 0; i < chat->getSizeOfChats(); ++i) order.push_back(chat->getChat(i).uuid);
    // m0 with 1700000250 belongs between m3 with 1700000300 and m2 with 1700000200, although it
    // came last.
    EXPECT_EQ(order, (std::vector<std::string>{"m3", "m0", "m2", "m1"}));

    chat->clear();
    EXPECT_EQ(chat->getSizeOfChats(), 0);
}

TEST_F(ChatManagerTest, AServerThatSendsWithoutEndFillsNoMoreThanTheKeptMessagesAndTheOldestGo) {
    const int client = connect();
    ChatManager* chat = ChatManager::getInstance();
    // Five more than are kept, so exactly m0 to m4 have to go.
    const int sent = static_cast<int>(ChatManager::kMostKeptRecords) + 5;
    std::string messages;
    // The timestamps rise with the index, so the last message sent is the newest and ends up in
    // front.
    for (int i = 0; i < sent; ++i) {
        messages += (i == 0 ? "" : ",") + std::string(R"({"uuid":"m)") + std::to_string(i) + R"(","timestamp":)" +
                    std::to_string(1700000000 + i) + "}";
    }
    chatServer.send(client, R"({"event":"get_messages","messages":[)" + messages + "]}");
    // The size alone could be reached before the last messages are in, so the newest one is
    // awaited too.
    waitFor([&] { return chat->getChats().size() == ChatManager::kMostKeptRecords && chat->getChat(0).uuid == "m" + std::to_string(sent - 1); });
    EXPECT_EQ(chat->getChats().size(), ChatManager::kMostKeptRecords);
    EXPECT_EQ(chat->getChats().back().uuid, "m5") << "the five oldest went";
}

TEST_F(ChatManagerTest, OldMessagesAreAskedForOncePerOldestMessage) {
    const int client = connect();
    ChatManager* chat = ChatManager::getInstance();
    // Without any message there is no oldest one to ask from, so the request below sends nothing;
    // the frames checked at the end would show it.
    EXPECT_FALSE(chat->canLoadOldMessage());
    chat->requestOldMessage();

    chatServer.send(client, R"({"event":"get_messages","messages":[{"uuid":"n2","timestamp":1700000500},
        {"uuid":"n1","timestamp":1700000400}]})");
    waitFor([&] { return chat->getSizeOfChats() == 2; });
    EXPECT_TRUE(chat->canLoadOldMessage());
    // The request goes by the oldest message held, here n1 with 1700000400, and blocks further
    // ones until an older message has arrived.
    chat->requestOldMessage();
    EXPECT_FALSE(chat->canLoadOldMessage());
    chat->requestOldMessage();
    chat->postRaidOccurredActivity();  // marks where a second request would have been

    chatServer.send(client, R"({"event":"get_messages","messages":[{"uuid":"n0","timestamp":1700000300}]})");
    waitFor([&] { return chat->getSizeOfChats() == 3; });
    // n0 is now the oldest, and nothing has been asked for its timestamp yet, so loading is
    // possible again.
    EXPECT_TRUE(chat->canLoadOldMessage());
    chat->requestOldMessage();

    waitForFrames(client, 4);
    const std::vector<std::string> frames = framesOf(client);
    // Entry, first request, marker, second request. Frames keep their order on one socket, so an
    // unwanted request would stand before the marker and make five.
    ASSERT_EQ(frames.size(), 4u);
    const std::string head = R"("user_id":6021,"team_id":77,)";
    EXPECT_EQ(frames[1], R"({"command":"get_old_messages",)" + head + R"("last_timestamp":1700000400})");
    EXPECT_EQ(frames[2], R"({"command":"post_team_activity",)" + head + R"("type":4})");
    EXPECT_EQ(frames[3], R"({"command":"get_old_messages",)" + head + R"("last_timestamp":1700000300})");
}

TEST_F(ChatManagerTest, ActivitiesAreKeptNewestFirstWithoutDuplicates) {
    const int client = connect();
    ChatManager* chat = ChatManager::getInstance();
    chatServer.send(client, R"({"event":"get_team_activities","activities":[
        {"uuid":"a1","body":"joined","user_id":5,"avatar_kiv_id":12,"timestamp":1700000100,"user_name":"Aki"},
        {"uuid":"a3","body":"drew","user_id":6,"timestamp":1700000300},
        {"uuid":"a1","body":"duplicate","timestamp":1700000900},
        {"uuid":"a2","body":"tower","timestamp":1700000200}]})");
    // As with messages, the first copy of a uuid stays: the second a1 is dropped, and with it the
    // later timestamp that would have put it in front.
    waitFor([&] { return chat->getActivities().size() == 3; });
    const auto& activities = chat->getActivities();
    EXPECT_EQ(activities[0].uuid, "a3");
    EXPECT_EQ(activities[1].uuid, "a2");
    EXPECT_EQ(activities[2].uuid, "a1");
    EXPECT_EQ(activities[2].body, "joined");
    EXPECT_EQ(activities[2].avatarKivId, 12);
    EXPECT_EQ(activities[2].userName, "Aki");
    EXPECT_TRUE(chat->hasSameActivity("a2"));
    EXPECT_FALSE(chat->hasSameActivity("a9"));
}

TEST_F(ChatManagerTest, MembersAreUpsertedByIdAndKeptHighestIdFirst) {
    const int client = connect();
    ChatManager* chat = ChatManager::getInstance();
    // Sent with the lower id first, so the expected order cannot come from simply keeping the
    // order of arrival.
    chatServer.send(client, R"({"event":"get_members","members":[
        {"id":10,"name":"Aki","status":1,"avatar_kiv_id":100,"mood":"ok"},
        {"id":30,"name":"Bo","status":3,"avatar_kiv_id":300,"mood":""}]})");
    waitFor([&] { return chat->getGuildMembers().size() == 2; });
    // Id 10 is known, so its entry is updated in place of adding one; id 20 is new and has to land
    // between 30 and 10.
    chatServer.send(client, R"({"event":"update_member","member":{"id":10,"name":"Aki2","status":2,"avatar_kiv_id":101,"mood":"busy"}})");
    chatServer.send(client, R"({"event":"update_member","member":{"id":20,"name":"Cy","status":1,"avatar_kiv_id":200,"mood":"hi"}})");
    chatServer.send(client, R"({"event":"unknown_event","member":{"id":99}})");
    chatServer.send(client, R"({"event":"update_member"})");
    waitFor([&] { return chat->getGuildMembers().size() == 3; });
    // The third member is there before the last two events need have been handled. They must
    // change nothing, so they get time to arrive before the list is checked.
    settle();

    const auto& members = chat->getGuildMembers();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].id, 30);
    EXPECT_EQ(members[1].id, 20);
    EXPECT_EQ(members[2].id, 10);
    EXPECT_EQ(members[2].name, "Aki2");
    EXPECT_EQ(members[2].status, 2);
    EXPECT_EQ(members[2].avatarKivId, 101);
    EXPECT_EQ(members[2].mood, "busy");
    EXPECT_EQ(logged("NEW MEBER Cy"), 1u);
    // The pattern would match "Aki2" as well, so a count of one also proves that the update was
    // not taken for a new member.
    EXPECT_EQ(logged("NEW MEBER Aki"), 1u);
}

TEST_F(ChatManagerTest, RefusedConnectionsBackOffZeroOneThenThreeSeconds) {
    // Closed before the client starts, so that the entry request succeeds and only the socket is
    // refused.
    chatServer.stopListening();
    ChatManager::getInstance();
    waitFor([&] { return logged("reconnect interval: 1\\.000000") == 1; });
    EXPECT_EQ(logged("reconnect interval: 0\\.000000"), 1u);
    // The first refusal is followed by a pause of 0 and the second by one of 1 second. Each
    // attempt asks for the entry again, so there have been two requests so far.
    EXPECT_EQ(entryRequests(), 2u);

    // Earlier attempts are in the log already, so the following checks count from here.
    const std::size_t connects = logged("connectToServer");
    // The pause of 1 second must not end at 0.9 and must have ended at 1.1.
    engine::testing::runFor(0.9f);
    EXPECT_EQ(logged("connectToServer"), connects);
    engine::testing::runFor(0.2f);
    EXPECT_EQ(logged("connectToServer"), connects + 1);
    waitFor([&] { return logged("reconnect interval: 3\\.000000") == 1; });

    // The same for 3 seconds, checked at 2.8 and 3.1. Each pause is twice the last plus one: 0, 1,
    // 3, then 7.
    engine::testing::runFor(2.8f);
    EXPECT_EQ(logged("connectToServer"), connects + 1);
    engine::testing::runFor(0.3f);
    EXPECT_EQ(logged("connectToServer"), connects + 2);
    waitFor([&] { return logged("reconnect interval: 7\\.000000") == 1; });
    EXPECT_EQ(entryRequests(), 4u);
    EXPECT_EQ(ChatManager::getInstance()->getSocket(), nullptr);
}

TEST_F(ChatManagerTest, AFailedEntryRequestBacksOffAndThePausesStopGrowingAtFifteenSeconds) {
    // The body alone would look like a success, so the failure rests on the HTTP status.
    server.on(kEntryPath, SigningGameServer::Signing::AccountAndSession, {500, R"({"status":1})"});
    ChatManager::getInstance();
    // After 7 the rule would go on to 15 and then 31, but the pause stays at 15, so that value
    // appears twice.
    const std::vector<std::string> pauses = {"0", "1", "3", "7", "15", "15"};
    for (std::size_t i = 0; i < pauses.size(); ++i) {
        SCOPED_TRACE(pauses[i]);
        waitFor([&] { return logged("reconnect interval: ") == i + 1; });
        // Counts add up over the whole log. The first four pauses are distinct and occur once,
        // while 15 is logged once at index 4 and twice at index 5, which is i - 3.
        EXPECT_EQ(logged("reconnect interval: " + pauses[i] + "\\.000000"), i < 4 ? 1u : i - 3);
        // Runs just past the pause, so that the next attempt starts and can fail in turn.
        engine::testing::runFor(std::stof(pauses[i]) + 0.1f);
    }
}

TEST_F(ChatManagerTest, AServerCloseReconnectsAtOnceAndAnOpenStartsThePausesAgain) {
    int client = connect();
    ChatManager* chat = ChatManager::getInstance();
    // Two rounds are needed: only the second shows that the open in between set the pause back to
    // 0 instead of letting it grow to 1.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        chatServer.closeClient(client);
        // The command has to be posted when the socket is gone, since an open one would take it at
        // once and leave nothing in the queue.
        waitFor([&] { return chat->getSocket() == nullptr; });
        chat->postMessage("while away");  // waits for the next socket
        EXPECT_EQ(chat->getSendQueue().size(), 1u);
        client = waitForOpenClient();
        EXPECT_EQ(framesOf(client).front(), entryCommand());
        // Longer than the 0.2 seconds that the queue needs to give up a command.
        engine::testing::runFor(0.25f);
        waitForFrames(client, 2);
        EXPECT_EQ(framesOf(client)[1],
                  R"({"command":"post_message","user_id":6021,"team_id":77,"body":"while away"})");
    }
    EXPECT_EQ(logged("reconnect interval: 0\\.000000"), 2u);
    EXPECT_EQ(logged("reconnect interval: 1\\.000000"), 0u);
    // One request for the first connection and one for each of the two rounds; a reconnection does
    // not reuse the address it was given before.
    EXPECT_EQ(entryRequests(), 3u);
}

TEST_F(ChatManagerTest, AGuildTransferClosesTheSocketAndAnnouncesTheJoinOnTheNextOne) {
    const int first = connect();
    ChatManager* chat = ChatManager::getInstance();
    chatServer.send(first, R"({"event":"get_members","members":[{"id":10,"name":"Aki"}]})");
    waitFor([&] { return chat->getGuildMembers().size() == 1; });

    // The guild changes before clear() and reconnect(), because the new entry request and the
    // commands take their team id from the player.
    DataManager::getInstance()->getPlayer()->team->setTeamId(kTeamId + 1);
    chat->clear();
    chat->reconnect();
    // The old socket no longer takes commands after clear(), so the join waits and reaches the
    // server under the new guild only.
    chat->postJoinTeamActivity();
    EXPECT_TRUE(chat->getGuildMembers().empty());
    // 1000 is the WebSocket code for a normal closure, so the server sees a deliberate goodbye and
    // not a lost connection.
    EXPECT_EQ(chatServer.waitForClose(first, kRealSecondsToWait), 1000);

    const int second = waitForOpenClient();
    engine::testing::runFor(0.25f);
    waitForFrames(second, 2);
    const std::vector<std::string> frames = framesOf(second);
    EXPECT_EQ(frames[0], R"({"command":"entry","user_id":6021,"team_id":78,"avatar_kiv_id":0,"status":1})");
    EXPECT_EQ(frames[1], R"({"command":"post_team_activity","user_id":6021,"team_id":78,"type":1})");
    const std::vector<SigningGameServer::Received> requests = server.received();
    // One entry request for each guild; the size is asserted first because the next line reads the
    // second element.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[1].requestJson.find("\"team_id\":78"), std::string::npos);
}

TEST_F(ChatManagerTest, WithoutAGuildNothingConnectsAndCommandsWait) {
    // Set before the client is created, as it would otherwise start connecting for the fixture's
    // guild.
    DataManager::getInstance()->getPlayer()->team->setTeamId(0);
    ChatManager* chat = ChatManager::getInstance();
    chat->postMessage("anyone?");
    chat->reconnect();
    engine::testing::runFor(0.1f);
    settle();
    EXPECT_EQ(entryRequests(), 0u);
    EXPECT_EQ(chat->getSocket(), nullptr);
    // The command is kept and not thrown away, so it can still go out once there is a connection.
    EXPECT_EQ(chat->getSendQueue().size(), 1u);
}

TEST_F(ChatManagerTest, AChatServerAddressThatIsNoWebSocketUrlLeavesNoSocketAndNoRetry) {
    // The answer reports success but names no chat server, so the address the client builds ends
    // right after its scheme.
    server.on(kEntryPath, SigningGameServer::Signing::AccountAndSession, {200, R"({"status":1})"});
    ChatManager* chat = ChatManager::getInstance();
    waitFor([&] { return logged("WebSocket Initialize Error at ws://\\s*$") == 1; });
    // Even a pause of 0 would have led to a second attempt by now. A bad address is not treated
    // like a lost connection, so no pause is logged and the entry is not asked for again.
    engine::testing::runFor(1.0f);
    settle();
    EXPECT_EQ(chat->getSocket(), nullptr);
    EXPECT_EQ(logged("reconnect interval"), 0u);
    EXPECT_EQ(entryRequests(), 1u);
}

}  // namespace
