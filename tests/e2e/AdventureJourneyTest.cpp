#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/SandboxJourney.h"
#include "tests/support/DumpedTree.h"
#include "tests/support/HostProcess.h"

namespace {

using testsupport::DumpedTree;
using testsupport::HostProcess;
using Clock = std::chrono::steady_clock;

constexpr double kScreenSeconds = 30;
constexpr double kBattleSeconds = 150;
constexpr const char* kAlreadyFull = "すでに体力が満タンです。";

// The adventure as the returning player plays it at scripts/play: kiv_sandbox alone, the host
// taken over onto one data directory and talked to through pipes, the sandbox's failures set on
// its own standard input.
class AdventureJourneyTest : public e2etest::SandboxJourney {
protected:
    AdventureJourneyTest() : e2etest::SandboxJourney(280) {}

    void SetUp() override {
        // A host that gave up closes its input; the test then reads why instead of dying.
        std::signal(SIGPIPE, SIG_IGN);
        e2etest::SandboxJourney::SetUp();
        if (HasFatalFailure()) return;
        host = HostProcess::againstServers(e2etest::buildProgram("host", "kiv_host").string(), directory.path(),
                                           program.serversFile());
        ASSERT_TRUE(host && host->started());
    }

    void send(const std::string& lines) {
        std::istringstream each(lines);
        for (std::string line; std::getline(each, line);) ASSERT_TRUE(host->send(line)) << line;
    }
    bool reaches(const std::string& screen, double seconds = kScreenSeconds) {
        const std::string line = "screen: " + screen + "\n";
        if (!host->awaitOutput(line, seconds, searchedFrom)) return false;
        searchedFrom = host->outputSoFar().find(line, searchedFrom) + 1;
        return true;
    }
    // The tap, then the screen it leads to.
    void tapTo(const std::string& name, const std::string& screen) {
        send("tap " + name);
        ASSERT_TRUE(reaches(screen)) << name << " -> " << screen << "\n" << host->errorsSoFar();
    }
    DumpedTree look() { return DumpedTree::parse(host->dump()); }
    static bool shows(const DumpedTree::Node* node) { return node != nullptr && node->shown(); }
    static void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
    // A node of the battle screen that shows, its parents too, holds the fellow's name as its
    // text, within half a minute (the panels fill once the battle server has seated the player).
    bool showsFellow(const std::string& name) {
        const auto shownWithin = [](const DumpedTree::Node* node) {
            for (; node != nullptr; node = node->parent) {
                if (node->hidden) return false;
            }
            return true;
        };
        for (int attempt = 0; attempt < 60; ++attempt) {
            const DumpedTree tree = look();
            for (const char* member : {"nameLabel", "userNameLabel", "playerNameLabel"}) {
                for (const DumpedTree::Node* label : tree.findAll(member)) {
                    if (label->text == name && shownWithin(label)) return true;
                }
            }
            pause(0.5);
        }
        return false;
    }
    // The screen's wave counters, the wave banner's aside: only a wave's start plays the banner
    // and writes its label, so a battle joined again mid-wave leaves it as it was loaded.
    std::vector<std::string> waveCounters() {
        const auto inWaveBanner = [](const DumpedTree::Node* node) {
            for (; node != nullptr; node = node->parent) {
                if (node->member == "waveCountLayer") return true;
            }
            return false;
        };
        std::vector<std::string> waves;
        const DumpedTree tree = look();
        for (const DumpedTree::Node* label : tree.findAll("battleCount")) {
            if (!inWaveBanner(label)) waves.push_back(label->text);
        }
        return waves;
    }
    std::string lastScreen() const {
        const std::vector<std::string> screens = host->screens();
        return screens.empty() ? "" : screens.back();
    }
    // The earnings, each level-up popup's OK and a new unit's detail closed with the back key,
    // the earnings' next button once it shows, then the fellows' to the area selection.
    void collectTheRewards() {
        ASSERT_TRUE(reaches("DungeonEarnBonusLayer", 60)) << host->outputSoFar();
        tapTo("nextButton", "DungeonEarnLayer");
        if (HasFatalFailure()) return;
        bool onToTheFellows = false;
        for (int look = 0; look < 120 && !onToTheFellows; ++look) {
            if (lastScreen() == "MonsterInfoLayer") {
                send("wait MonsterInfoLayer 30\nback");
                ASSERT_TRUE(reaches("DungeonEarnLayer"));
                continue;
            }
            const DumpedTree tree = this->look();
            onToTheFellows = shows(tree.find("nextButton"));
            if (onToTheFellows) {
                send("tap nextButton");
            } else if (shows(tree.find("dungeonLevelUpInfoLayer"))) {
                send("tap okButton");
            }
            pause(0.5);
        }
        ASSERT_TRUE(onToTheFellows) << host->outputSoFar();
        ASSERT_TRUE(reaches("DungeonFellowsLayer")) << host->errorsSoFar();
        tapTo("nextButton", "DungeonAreaSelectLayer");
    }

    std::unique_ptr<HostProcess> host;
    std::size_t searchedFrom = 0;
};

TEST_F(AdventureJourneyTest, TheAdventureScreensLeadToAStageWhoseEntryIsRefusedThenPlayed) {
    send(e2etest::takeOverToHome(takeOverUserId, takeOverToken));
    ASSERT_TRUE(reaches("HomeLayer", 150)) << host->errorsSoFar();

    tapTo("dungeonMenuItem", "DungeonMenuLayer");
    tapTo("goButton", "DungeonAreaSelectLayer");
    ASSERT_TRUE(host->awaitOutput("popup: DungeonNewAreaPopup\n", kScreenSeconds, searchedFrom)) << host->outputSoFar();
    EXPECT_TRUE(shows(look().find("areaNameLabel")));
    send("tap okButton");
    tapTo("playModeButton", "DungeonSpecialAreaSelectLayer");
    tapTo("areaImageBack", "DungeonStageSelectLayer");
    send("wait DungeonStageSelectLayer");
    send("back");
    ASSERT_TRUE(reaches("DungeonSpecialAreaSelectLayer")) << host->errorsSoFar();

    // The walk goes home first and on through the menu to the first stage's entry.
    send("stage 1");
    for (const char* screen : {"HomeLayer", "DungeonMenuLayer", "DungeonAreaSelectLayer", "DungeonStageSelectLayer",
                               "DungeonEntryLayer"}) {
        ASSERT_TRUE(reaches(screen)) << screen << "\n" << host->errorsSoFar();
    }

    // Refused for stamina, and the refill refused as the stamina is full.
    ASSERT_TRUE(program.sendCommands("switch /battle/entry body -2\nswitch /stamina/recover body -3\n"));
    pause(1.0);
    send("wait DungeonEntryLayer\ntap entryButton\ntap okButton\ntap confirmOkButton");
    send(std::string("expect ") + kAlreadyFull);
    ASSERT_TRUE(host->awaitOutput(std::string("shown: ") + kAlreadyFull + "\n", kScreenSeconds, searchedFrom))
        << host->errorsSoFar();
    send("tap button");
    ASSERT_TRUE(program.sendCommands("switch /battle/entry off\nswitch /stamina/recover off\n"));
    pause(1.5);
    EXPECT_EQ(host->dump().find(kAlreadyFull), std::string::npos) << "the message popup closed";

    // Entered now, the battle plays out on its turns' time-outs and its rewards are collected.
    send("wait DungeonEntryLayer\ntap entryButton");
    ASSERT_TRUE(reaches("BattleLayer", 60)) << host->errorsSoFar();
    ASSERT_TRUE(reaches("DungeonTipsLayer", kBattleSeconds)) << host->outputSoFar();
    collectTheRewards();
    if (HasFatalFailure()) return;

    // A battle another player hosts, joined from the list: its host fights beside the player.
    tapTo("dungeonMenuItem", "DungeonMenuLayer");
    tapTo("joinButton", "DungeonBattleSelectLayer");
    send("wait DungeonBattleSelectLayer");
    std::string hostName;
    // The host of the row that `tap intrudeButton` takes: the front-most one, drawn last.
    for (int attempt = 0; attempt < 20 && hostName.empty(); ++attempt) {
        const DumpedTree tree = look();
        for (const DumpedTree::Node* name : tree.findAll("userNameLabel")) {
            if (shows(name)) hostName = name->text;
        }
        if (hostName.empty()) pause(0.5);
    }
    ASSERT_FALSE(hostName.empty()) << host->outputSoFar();
    tapTo("intrudeButton", "DungeonUniteEntryLayer");
    tapTo("decisionButton", "BattleLayer");
    EXPECT_TRUE(showsFellow(hostName)) << hostName;
    EXPECT_EQ(host->finish(), 0) << host->errorsSoFar();
}

// The game killed in a battle comes back to it: the next run's login is answered with the battle
// it left, whose return screen reconnects to the same battle, which then plays on to its end.
TEST_F(AdventureJourneyTest, AGameKilledInABattleReturnsToItOnTheNextRun) {
    send(e2etest::takeOverToHome(takeOverUserId, takeOverToken));
    ASSERT_TRUE(reaches("HomeLayer", 150)) << host->errorsSoFar();
    send("battle 1");
    ASSERT_TRUE(reaches("BattleLayer", 60)) << host->errorsSoFar();
    send("tap playerLayer/hand1\ntap skipButton\nsleep 2");
    ASSERT_TRUE(host->awaitError("body:skip,", 60)) << host->errorsSoFar();
    const std::vector<std::string> waves = waveCounters();
    ASSERT_TRUE(host->kill());

    host = HostProcess::againstServers(e2etest::buildProgram("host", "kiv_host").string(), directory.path(),
                                       program.serversFile());
    ASSERT_TRUE(host && host->started());
    searchedFrom = 0;
    send("tap nextButton");
    for (const char* screen : {"OpeningTitleLayer", "VersionCheckLayer", "LoginLayer", "DungeonReconnectLayer"}) {
        ASSERT_TRUE(reaches(screen, 60)) << screen << "\n" << host->outputSoFar() << host->errorsSoFar();
    }
    tapTo("button", "BattleLayer");
    ASSERT_TRUE(host->awaitError("Receive Event: reconnect", 60)) << host->errorsSoFar();
    // The same battle: its wave counters come back as the first run left them.
    std::vector<std::string> wavesAgain = waveCounters();
    for (int attempt = 0; attempt < 20 && wavesAgain != waves; ++attempt) {
        pause(0.5);
        wavesAgain = waveCounters();
    }
    EXPECT_EQ(wavesAgain, waves);
    ASSERT_TRUE(reaches("DungeonTipsLayer", kBattleSeconds)) << host->outputSoFar();
}

}  // namespace
