#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/e2e/HostWatch.h"
#include "tests/e2e/ResultScreens.h"
#include "tests/e2e/SandboxJourney.h"
#include "tests/support/DumpedTree.h"
#include "tests/support/HostProcess.h"

namespace {

using testsupport::DumpedTree;
using testsupport::HostProcess;

constexpr double kScreenSeconds = 30;
constexpr double kBattleSeconds = 180;
// The client logs each deal as the hand opens for the player's choice.
constexpr const char* kHandOpens = "BattlePlayerLayer::showPlayerSelectAnimation";

// One player's phone: kiv_host over a data directory of its own, talked to through pipes.
class Phone {
public:
    Phone(const std::filesystem::path& dataHome, const std::filesystem::path& serversFile) {
        std::filesystem::create_directories(dataHome);
        host = HostProcess::againstServers(e2etest::buildProgram("host", "kiv_host").string(), dataHome, serversFile);
    }
    bool send(const std::string& lines) {
        std::istringstream each(lines);
        for (std::string line; std::getline(each, line);) {
            if (!host->send(line)) return false;
        }
        return true;
    }
    bool reaches(const std::string& screen, double seconds = kScreenSeconds) {
        return e2etest::reachScreen(*host, searchedFrom, screen, seconds);
    }
    bool tapTo(const std::string& name, const std::string& screen) { return send("tap " + name) && reaches(screen); }
    bool showsPopupWith(const std::string& text) {
        return send("expect " + text) && host->awaitOutput("shown: " + text, kScreenSeconds, searchedFrom);
    }
    DumpedTree look() { return DumpedTree::parse(host->dump()); }
    bool lookUntil(const std::function<bool(const DumpedTree&)>& condition, double seconds = kScreenSeconds) {
        return e2etest::lookUntil(*host, condition, seconds);
    }
    std::string report() const { return host->outputSoFar() + host->errorsSoFar(); }

    // The name on the player's own panel of the battle screen, once the players are placed.
    std::string ownBattleName() {
        std::string name;
        lookUntil([&](const DumpedTree& tree) {
            name = nameOnPanel(tree, "playerLayer");
            return !name.empty();
        });
        return name;
    }
    // A fellow panel of the battle screen shows the name.
    bool seesAFellowPanelNaming(const std::string& name) {
        return lookUntil([&](const DumpedTree& tree) {
            for (const char* panel : {"fellowLayer1", "fellowLayer2", "fellowLayer3"}) {
                if (nameOnPanel(tree, panel) == name) return true;
            }
            return false;
        });
    }
    // The shown name of a battle screen's panel, or "".
    static std::string nameOnPanel(const DumpedTree& tree, const char* panelName) {
        const DumpedTree::Node* panel = tree.find(panelName);
        const DumpedTree::Node* label = panel != nullptr ? panel->find("nameLabel") : nullptr;
        return label != nullptr && label->shown() ? label->text : "";
    }
    // Plays the turns dealt since the last look: a hand and the skip button for the newest deal.
    // False once the battle screen has given way to the tips after it.
    bool playsOn() {
        if (e2etest::reachScreen(*host, searchedFrom, "DungeonTipsLayer", 0.2)) return false;
        const std::size_t deals = e2etest::occurrences(host->errorsSoFar(), kHandOpens);
        if (deals > turnsPlayed) {
            turnsPlayed = deals;
            send("tap playerLayer/hand" + std::to_string(deals % 3 + 1) + "\ntap skipButton");
        }
        return true;
    }

    std::unique_ptr<HostProcess> host;
    std::size_t searchedFrom = 0;
    std::size_t turnsPlayed = 0;
};

// Two players on kiv_sandbox gather in party rooms: the returning player (A) makes the rooms
// from the stage entry, the member of its guild (B) joins each by its number.
class PartyRoomJourneyTest : public e2etest::SandboxJourney {
protected:
    PartyRoomJourneyTest() : e2etest::SandboxJourney(280) {}

    void SetUp() override {
        std::signal(SIGPIPE, SIG_IGN);
        e2etest::SandboxJourney::SetUp();
        if (HasFatalFailure()) return;
        a = std::make_unique<Phone>(directory.path() / "a", program.serversFile());
        b = std::make_unique<Phone>(directory.path() / "b", program.serversFile());
        ASSERT_TRUE(a->host && a->host->started() && b->host && b->host->started());
    }

    // A makes a room of stage 1; its number as the room shows it.
    std::string aMakesARoom() {
        EXPECT_TRUE(a->send("stage 1") && a->reaches("DungeonEntryLayer", 90)) << a->report();
        EXPECT_TRUE(a->tapTo("makePartyButton", "PartyRoomReadyLayer")) << a->report();
        std::string number;
        for (int attempt = 0; attempt < 40 && number.empty(); ++attempt) {
            const DumpedTree tree = a->look();
            const DumpedTree::Node* label = tree.find("bmNoLabel");
            if (label != nullptr && label->text != "000000" && tree.find("roomNode1") != nullptr) number = label->text;
            if (number.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return number;
    }
    // B types the number on the pad and joins.
    void bJoins(const std::string& number, bool fromHome) {
        if (fromHome) {
            ASSERT_TRUE(b->tapTo("dungeonMenuItem", "DungeonMenuLayer")) << b->report();
            ASSERT_TRUE(b->tapTo("partyButton", "PartyNumberEntryLayer")) << b->report();
        }
        for (char digit : number) ASSERT_TRUE(b->send(std::string("tap numberPadButton") + digit));
        ASSERT_TRUE(b->tapTo("joinButton", "PartyRoomJoinLayer")) << b->report();
        ASSERT_TRUE(b->reaches("PartyRoomReadyLayer")) << b->report();
    }

    // A's second slot shows the guest's power, within ten seconds.
    bool aSeesTheGuest() {
        for (int attempt = 0; attempt < 40; ++attempt) {
            const DumpedTree tree = a->look();
            const DumpedTree::Node* slot = tree.find("roomNode2");
            const DumpedTree::Node* power = slot != nullptr ? slot->find("powerLabel") : nullptr;
            if (power != nullptr && !power->text.empty() && power->shown()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return false;
    }

    std::unique_ptr<Phone> a;
    std::unique_ptr<Phone> b;
};

TEST_F(PartyRoomJourneyTest, TwoPlayersGatherThroughDissolveAndACutConnectionIntoOneBattlePlayedToTheFellows) {
    ASSERT_TRUE(a->send(e2etest::takeOverToHome(takeOverUserId, takeOverToken)));
    ASSERT_TRUE(b->send(e2etest::takeOverToHome(memberTakeOverUserId, memberTakeOverToken)));
    ASSERT_TRUE(a->reaches("HomeLayer", 150)) << a->report();
    ASSERT_TRUE(b->reaches("HomeLayer", 150)) << b->report();

    // The first room: the host invites to the guild chat, then dissolves it under the guest.
    const std::string first = aMakesARoom();
    ASSERT_EQ(first.size(), 6u) << a->report();
    // The posted invitation opens the guild chat over the room, whose toggle closes it again.
    ASSERT_TRUE(a->send("tap slotInviteButton\nwait PartyRoomInvitationPopup\ntype textBackground come along\ntap inviteButton"));
    ASSERT_TRUE(a->showsPopupWith("come along")) << a->report();
    ASSERT_TRUE(a->send("tap toggleButton"));
    bJoins(first, true);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(a->send("wait PartyRoomReadyLayer\ntap hostCancelButton") && a->reaches("DungeonEntryLayer")) << a->report();
    ASSERT_TRUE(b->showsPopupWith("パーティーが解散されました")) << b->report();
    ASSERT_TRUE(b->tapTo("button", "PartyNumberEntryLayer")) << b->report();

    // The second room: the room server cuts both connections; each leaves where it came from.
    ASSERT_TRUE(a->tapTo("makePartyButton", "PartyRoomReadyLayer")) << a->report();
    const DumpedTree second = a->look();
    ASSERT_NE(second.find("bmNoLabel"), nullptr);
    bJoins(second.find("bmNoLabel")->text, false);
    if (HasFatalFailure()) return;
    // The cut must find the guest in the room: its screen shows before its join has been answered.
    ASSERT_TRUE(aSeesTheGuest()) << a->report();
    ASSERT_TRUE(program.sendCommands("switch room drop\n"));
    for (Phone* phone : {a.get(), b.get()}) {
        ASSERT_TRUE(phone->showsPopupWith("パーティーから退室します。")) << phone->report();
    }
    ASSERT_TRUE(a->tapTo("button", "DungeonEntryLayer")) << a->report();
    ASSERT_TRUE(b->tapTo("button", "PartyNumberEntryLayer")) << b->report();
    ASSERT_TRUE(program.sendCommands("switch room off\n"));

    // The third room: the guest changes its deck, declares ready, and the host starts.
    ASSERT_TRUE(a->tapTo("makePartyButton", "PartyRoomReadyLayer")) << a->report();
    const DumpedTree third = a->look();
    ASSERT_NE(third.find("bmNoLabel"), nullptr);
    bJoins(third.find("bmNoLabel")->text, false);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(b->tapTo("deckSelectButton", "PartyDeckSelectLayer")) << b->report();
    ASSERT_TRUE(b->send("tap arrowButtonR\nsleep 1"));
    ASSERT_TRUE(b->tapTo("decideButton", "PartyRoomReadyLayer")) << b->report();
    EXPECT_TRUE(aSeesTheGuest()) << "A's second slot shows the guest's power";
    ASSERT_TRUE(b->send("tap guestGoButton\nsleep 1"));
    ASSERT_TRUE(a->send("tap hostGoButton"));
    // A ready that has not reached the host yet leaves the start to the confirmation's centre.
    if (a->host->awaitOutput("popup: PartyRoomPopupLayer\n", 3, a->searchedFrom)) {
        ASSERT_TRUE(a->send("tap button"));
    }
    ASSERT_TRUE(a->reaches("BattleLayer", 60)) << a->report();
    ASSERT_TRUE(b->reaches("BattleLayer", 60)) << b->report();

    // One battle for both: each finds the other on a fellow panel, both play it to the end.
    const std::string aName = a->ownBattleName();
    const std::string bName = b->ownBattleName();
    ASSERT_FALSE(aName.empty() || bName.empty()) << a->report() << b->report();
    EXPECT_NE(aName, bName);
    EXPECT_TRUE(a->seesAFellowPanelNaming(bName)) << bName << "\n" << a->host->dump();
    EXPECT_TRUE(b->seesAFellowPanelNaming(aName)) << aName << "\n" << b->host->dump();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kBattleSeconds);
    bool aPlays = true;
    bool bPlays = true;
    while ((aPlays || bPlays) && std::chrono::steady_clock::now() < deadline) {
        aPlays = aPlays && a->playsOn();
        bPlays = bPlays && b->playsOn();
    }
    ASSERT_FALSE(aPlays) << a->report();
    ASSERT_FALSE(bPlays) << b->report();
    EXPECT_GE(a->turnsPlayed, 2u);
    EXPECT_GE(b->turnsPlayed, 2u);

    // The result screens to the fellows, where each is named among the other's.
    for (auto [phone, other] : {std::pair{a.get(), bName}, std::pair{b.get(), aName}}) {
        e2etest::EarningsWalk walk;
        e2etest::walkToTheFellows(*phone->host, phone->searchedFrom, walk);
        if (HasFatalFailure()) return;
        const std::vector<std::string> fellows = e2etest::fellowNamesOf(phone->look());
        EXPECT_NE(std::find(fellows.begin(), fellows.end(), other), fellows.end())
            << other << " among " << testing::PrintToString(fellows) << "\n" << phone->report();
    }
    EXPECT_EQ(a->host->finish(), 0) << a->report();
    EXPECT_EQ(b->host->finish(), 0) << b->report();
}

// The raid way: the seeded raid battle of A's guild opens its room with no community button,
// and the room's cancel returns to the raid screen.
TEST_F(PartyRoomJourneyTest, TheGuildsRaidBattleOpensItsRoomWhoseCancelReturnsToTheRaidScreen) {
    ASSERT_TRUE(a->send(e2etest::takeOverToHome(takeOverUserId, takeOverToken)));
    ASSERT_TRUE(a->reaches("HomeLayer", 150)) << a->report();
    ASSERT_TRUE(a->tapTo("dungeonMenuItem", "DungeonMenuLayer")) << a->report();
    ASSERT_TRUE(a->tapTo("raidButton", "RaidSelect")) << a->report();
    ASSERT_TRUE(a->tapTo("joinButton", "PartyRoomReadyLayer")) << a->report();
    const DumpedTree room = a->look();
    const DumpedTree::Node* lobi = room.find("lobiButton");
    EXPECT_TRUE(lobi == nullptr || !lobi->shown()) << "a raid room has no community button";
    ASSERT_TRUE(a->tapTo("raidCancelButton", "RaidSelect")) << a->report();
}

}  // namespace
