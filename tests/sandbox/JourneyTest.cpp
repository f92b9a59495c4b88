#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/API/Deck.h"
#include "Classes/API/MissionList.h"
#include "Classes/API/MissionRewardReceive.h"
#include "Classes/API/MyData.h"
#include "Classes/API/PresentReceive.h"
#include "Classes/API/RareGacha.h"
#include "Classes/API/TeamCreate.h"
#include "Classes/API/TeamFind.h"
#include "Classes/API/TeamSearch.h"
#include "Classes/API/UnreceivedPresent.h"
#include "Classes/API/VersionCheck.h"
#include "Classes/ChatManager.h"
#include "Classes/Coupon.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "sandbox/OneLeaderGuilds.h"
#include "Classes/Kiv.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/Mission.h"
#include "Classes/Player.h"
#include "Classes/QVDownloadManager.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "tests/sandbox/SandboxFixture.h"

namespace {

using namespace sandboxtest;

constexpr std::chrono::milliseconds kFramePause{2};

// Frames of 1/60 s with short real pauses, so that timers run and answers from the network
// threads arrive; false after the real time-out.
bool settle(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        engine::testing::step();
        engine::MainThreadQueue::getInstance().waitForWork(kFramePause);
    }
    return condition();
}

class JourneyTest : public SandboxFixture {};

TEST_F(JourneyTest, ANewPlayerPlaysThroughTheSandboxOverRealSockets) {
    // As at every start: the version check loads the masters and names the asset server and its
    // latest version.
    auto* versionCheck = make<HomeApi::VersionCheck>();
    EXPECT_EQ(exchange([&] { versionCheck->sendRequest(); }), completedOne);
    EXPECT_EQ(kiv::KivMasterDataManager::masters.size(), world.world().catalog().unitKinds().size());
    QVDownloadManager* downloads = QVDownloadManager::getInstance();
    EXPECT_EQ(downloads->assetVersion, kSandboxAssetVersion);

    // The real resource tree comes down from the asset server.
    downloads->startDownload();
    ASSERT_TRUE(settle([&] { return downloads->isCompleted() || downloads->isFailed(); }));
    ASSERT_TRUE(downloads->isCompleted());
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    ASSERT_FALSE(world.assets().manifest().empty());
    for (const auto& [path, md5] : world.assets().manifest()) {
        EXPECT_EQ(sandbox::AssetServer::md5OfFile(writable + "assets/" + path), md5) << path;
    }

    // Register and log in: the account, the session and the player's state come from the server.
    registerAndLogin("Journey", 2);
    sandbox::PlayerRecord& record = signedInRecord();
    EXPECT_EQ(kiv::SaveDataManager::getInstance()->getSessionId(), record.sessionId);
    EXPECT_EQ(player()->getName(), "Journey");
    EXPECT_EQ(player()->getCoin(), record.coin);
    ASSERT_EQ(player()->getKivs().size(), record.units.size());
    EXPECT_EQ(player()->getKivs()[0]->getName(), "Sprout");  // the chosen partner leads, from the masters

    auto* myData = make<HomeApi::MyData>();
    EXPECT_EQ(exchange([&] { myData->sendRequest(nullptr, true, true); }), completedOne);

    // A deck saved: the server keeps what the client sent.
    Player::Deck deck = {4, 3, 2, 1, 0, -1};
    player()->setDeckAtIndex(deck, 1);
    auto* decks = make<HomeApi::Deck>();
    EXPECT_EQ(exchange([&] { decks->sendDecks(); }), completedOne);
    EXPECT_EQ(std::vector<int>(record.decks[1].begin(), record.decks[1].end()), deck);

    // A rare draw: one new unit at the end of the box, paid in stones.
    const int stonesBefore = player()->getVirtualCurrency();
    const std::size_t unitsBefore = player()->getKivs().size();
    auto* gacha = make<HomeApi::RareGacha>();
    EXPECT_EQ(exchange([&] { gacha->sendDrawOneRequest(); }), completedOne);
    ASSERT_EQ(gacha->resultKivs.size(), 1u);
    EXPECT_EQ(player()->getKivs().size(), unitsBefore + 1);
    EXPECT_EQ(gacha->resultKivs[0], player()->getKivs().back());
    EXPECT_EQ(gacha->resultKivs[0]->getId(), record.units.back().id);
    EXPECT_EQ(player()->getVirtualCurrency(), stonesBefore - 25);

    // The welcome present, received; the campaign's unit of the first login waits beside it.
    auto* presents = make<HomeApi::UnreceivedPresent>();
    EXPECT_EQ(exchange([&] { presents->sendRequest(nullptr, true, true); }), completedOne);
    const std::vector<Coupon*> waiting = player()->getCoupons(0);
    ASSERT_EQ(waiting.size(), 2u);
    const auto welcome = std::find_if(waiting.begin(), waiting.end(), [](Coupon* c) { return c->title == "Welcome"; });
    ASSERT_NE(welcome, waiting.end());
    const int coinBefore = player()->getCoin();
    auto* receive = make<HomeApi::PresentReceive>();
    EXPECT_EQ(exchange([&] { receive->send((*welcome)->userId, (*welcome)->createdAt); }), completedOne);
    EXPECT_EQ(player()->getCoin(), coinBefore + 1000);
    EXPECT_EQ(player()->getCoupons(0).size(), 1u);

    // The login mission's reward, received.
    auto* missions = make<HomeApi::MissionList>();
    EXPECT_EQ(exchange([&] { missions->sendRequest(nullptr, true, true); }), completedOne);
    const std::vector<Mission*> loginMissions = player()->getMissionsByType(Mission::kMissionTypeLogin, false);
    ASSERT_EQ(loginMissions.size(), 1u);
    EXPECT_EQ(loginMissions[0]->status, Mission::kMissionStatusUnreceived);
    const int stonesBeforeMission = player()->getVirtualCurrency();
    auto* reward = make<HomeApi::MissionRewardReceive>();
    EXPECT_EQ(exchange([&] { reward->sendRequest(loginMissions[0]->id); }), completedOne);
    EXPECT_EQ(player()->getVirtualCurrency(), stonesBeforeMission + 5);

    // A guild created, then found by id and by search.
    auto* create = make<HomeApi::TeamCreate>();
    EXPECT_EQ(exchange([&] { create->sendPostTeamCreate("Sandbox"); }), completedOne);
    ASSERT_TRUE(player()->team->isBelong());
    EXPECT_EQ(player()->team->getTeamId(), record.teamId);
    EXPECT_EQ(player()->team->name, "Sandbox");
    auto* search = make<HomeApi::TeamSearch>();
    EXPECT_EQ(exchange([&] { search->sendPostTeamSearch(record.teamId); }), completedOne);
    std::unique_ptr<Team> found(search->getTeam());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "Sandbox");
    auto* find = make<HomeApi::TeamFind>();
    EXPECT_EQ(exchange([&] { find->sendPostTeamFind(0, 0, false, 0, 0, 0, 0); }), completedOne);
    std::vector<Team*> teams = find->getTeams();
    EXPECT_EQ(teams.size(), 3u + sandbox::OneLeaderGuilds::kCount);  // the seeded guilds; never the player's own
    for (Team* team : teams) {
        EXPECT_NE(team->getTeamId(), record.teamId);
        delete team;
    }

    // The guild chat: creating the guild moved the chat client to it, where it announced the
    // player; a message comes back.
    ChatManager* chat = ChatManager::getInstance();
    ASSERT_TRUE(settle([&] { return !chat->getActivities().empty(); }));
    EXPECT_EQ(chat->getActivities().front().body, "Journey joined the guild.");
    chat->postMessage("hello from the sandbox");
    ASSERT_TRUE(settle([&] { return chat->getSizeOfChats() == 1; }));
    EXPECT_EQ(chat->getChat(0).body, "hello from the sandbox");
    EXPECT_EQ(chat->getChat(0).userId, record.userId);
    EXPECT_EQ(world.chat().messageCount(record.teamId), 1u);
}

}  // namespace
