/*
 * Taps through the list of received scout offers and compares what the screen shows, the badge
 * number in ScoutManager and the player and guild records inside the sandbox. SetUp writes two
 * offers straight into those records and sets the badge to match. A test then opens the list,
 * waits for it to load, and answers an offer through confirm, which presses the row's button and
 * the popup's OK. Confirm reports only that the exchange ended, so whether the server agreed is
 * read from the popup, the badge and the records afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/API/Login.h"
#include "Classes/Guild/TeamHomeLayer.h"
#include "Classes/Guild/TeamInfoPopupLayer.h"
#include "Classes/LayoutNames.h"
#include "Classes/Scout/ScoutAcceptCell.h"
#include "Classes/Scout/ScoutAcceptLayer.h"
#include "Classes/Scout/ScoutAcceptPopupLayer.h"
#include "Classes/ScoutManager.h"
#include "engine/testing/TreeDump.h"
#include "sandbox/GuildRecord.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/GuildScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

// The received scout offers as the sandbox's seeker, who has no guild, holding offers of the
// Lodge and of Morning Star, against the in-process sandbox with real taps.
class ScoutAcceptLayerTest : public GuildScreensFixture {
protected:
    void SetUp() override {
        const sandbox::PlayerRecord* account = world.world().seekerAccount();
        ASSERT_NE(account, nullptr);
        // seekerAccount gives a const record; looking the player up by id gives the one that tests
        // can change.
        seeker = world.world().findPlayer(account->userId);
        // An ASSERT inside the helper would only leave the helper, so this wrapper stops SetUp as
        // well.
        ASSERT_NO_FATAL_FAILURE(signInByTakeOver(*seeker));
        for (const char* name : {"Returners' Lodge", "Morning Star"}) offerFrom(guildNamed(name));
        // The offers were planted behind the client's back, so its badge number is set by hand.
        ScoutManager::getInstance()->setScoutsNumber(2);
    }

    // Returns the sandbox's own record, so a change made through it is what the server sees. An
    // unknown name throws, as a reference has no null to return.
    sandbox::GuildRecord& guildNamed(const std::string& name) {
        for (sandbox::GuildRecord* guild : world.world().guilds()) {
            if (guild->name == name) return *guild;
        }
        throw std::runtime_error("no guild " + name);
    }
    // An offer is held on both sides, in the guild's record and in the player's, and the two have
    // to change together.
    void offerFrom(sandbox::GuildRecord& guild) {
        guild.scoutedUserIds.insert(seeker->userId);
        seeker->scoutingTeamIds.insert(guild.teamId);
    }

    ScoutAcceptLayer* openList() {
        auto* screen = dynamic_cast<ScoutAcceptLayer*>(open(LayoutNames::ScoutAcceptLayer));
        if (screen == nullptr) return nullptr;
        // The activity indicator goes away once the list has loaded. Null means a different screen
        // opened or loading did not end in time.
        return pumpFrames([screen] { return screen->getActivityIndicator() == nullptr; }) ? screen : nullptr;
    }
    static std::vector<std::string> rowNames(ScoutAcceptLayer* screen) {
        std::vector<std::string> names;
        for (ScoutAcceptCell* row : testing::findAll<ScoutAcceptCell>(screen)) names.push_back(text(row, "nameLabel"));
        return names;
    }
    // Looks through the rows currently in the tree, so call it again after a reload and do not
    // keep an old row.
    static ScoutAcceptCell* rowOf(ScoutAcceptLayer* screen, const std::string& name) {
        for (ScoutAcceptCell* row : testing::findAll<ScoutAcceptCell>(screen)) {
            if (text(row, "nameLabel") == name) return row;
        }
        return nullptr;
    }
    // The confirmation or result popup shown over the screen, or null.
    static ScoutAcceptPopupLayer* popup(ScoutAcceptLayer* screen) {
        const std::vector<ScoutAcceptPopupLayer*> shown = testing::findAll<ScoutAcceptPopupLayer>(screen);
        // Confirmation and result are the same class, so the last one found is taken.
        return shown.empty() ? nullptr : shown.back();
    }
    // Pushes a row's button and the OK of the confirmation it opens, and waits for the answer.
    bool confirm(ScoutAcceptLayer* screen, const std::string& guild, const std::string& button) {
        ScoutAcceptCell* row = rowOf(screen, guild);
        // False here means that a tap or the popup failed. A request the server refuses still ends
        // in true, as the refused accept below relies on.
        if (row == nullptr || !pressAndSettle(row, button) || popup(screen) == nullptr) return false;
        if (!pressAndSettle(popup(screen), "okButton")) return false;
        return pumpFrames([screen] { return screen->getActivityIndicator() == nullptr; });
    }

    sandbox::PlayerRecord* seeker = nullptr;
};

TEST_F(ScoutAcceptLayerTest, AcceptingJoinsTheGuildClearsTheBadgeNamesTheGuildAndLeadsToItsHome) {
    ScoutAcceptLayer* screen = openList();
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    EXPECT_EQ(labelText(testing::findByMember(screen, "titleHeader"), "titleLabel"), "スカウト受け入れ");
    ASSERT_EQ(screen->getTeams().size(), 2u);
    EXPECT_EQ(rowNames(screen).size(), 2u);
    ScoutAcceptCell* lodgeRow = rowOf(screen, "Returners' Lodge");
    ASSERT_NE(lodgeRow, nullptr);
    EXPECT_EQ(text(lodgeRow, "idLabel"), std::to_string(guildNamed("Returners' Lodge").teamId));
    // With 3 members, for example, the label reads "3/30".
    EXPECT_EQ(text(lodgeRow, "memberLabel"), std::to_string(lodge().memberIds.size()) + "/30");
    // The Lodge asks for the leader's approval.
    EXPECT_FALSE(visible(lodgeRow, "acceptPolicyAuto"));
    EXPECT_TRUE(visible(lodgeRow, "acceptPolicyManual"));
    EXPECT_TRUE(visible(rowOf(screen, "Morning Star"), "acceptPolicyAuto"));

    // The details lie above everything.
    ASSERT_TRUE(pressAndSettle(lodgeRow, "infoButton"));
    const std::vector<TeamInfoPopupLayer*> details = testing::findAll<TeamInfoPopupLayer>(screen);
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0]->getLocalZOrder(), QVLayer::kTopmostZOrder);
    details[0]->removeFromParent();

    // Counted after the details popup, so the two extra sounds belong to the two taps inside
    // confirm: the row's button and the OK.
    const std::size_t yes = kivtest::soundsPlayed("se/se_yes.mp3");
    ASSERT_TRUE(confirm(screen, "Returners' Lodge", "acceptButton")) << testing::dumpTree();
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yes + 2);
    // The seeker is a member at once, although the Lodge's policy is manual approval: the scout
    // offer is enough.
    EXPECT_EQ(seeker->teamId, guildNamed("Returners' Lodge").teamId);
    // One accepted offer takes the badge from 2 to 0, not to 1.
    EXPECT_EQ(ScoutManager::getInstance()->getScoutsNumber(), 0) << "other offers were pending too";
    ScoutAcceptPopupLayer* result = popup(screen);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getLocalZOrder(), QVLayer::kTopmostZOrder);
    EXPECT_NE(testing::findByText(result, "ギルドに加入しました"), nullptr);
    EXPECT_EQ(text(result, "teamName"), "Returners' Lodge");
    // This tap leaves the list for the guild's home, so the screen pointer is not used after it.
    ASSERT_TRUE(pressAndSettle(result, "okButton"));
    EXPECT_TRUE(waitFor<TeamHomeLayer>()) << testing::dumpTree();
}

TEST_F(ScoutAcceptLayerTest, ARefusedAcceptIsAConnectionErrorAndKeepsTheBadgeAndTheList) {
    ScoutAcceptLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    // The Lodge withdraws its offer while the list is shown: the server refuses the accept.
    guildNamed("Returners' Lodge").scoutedUserIds.erase(seeker->userId);
    // Both halves that offerFrom wrote are removed, while the client still shows the row.
    seeker->scoutingTeamIds.erase(guildNamed("Returners' Lodge").teamId);
    ASSERT_TRUE(confirm(screen, "Returners' Lodge", "acceptButton"));
    // Exactly one request: the refusal is not followed by a silent retry.
    EXPECT_EQ(requestsTo("/user/scout/accept").size(), 1u);
    EXPECT_EQ(seeker->teamId, 0);
    EXPECT_NE(screen->getChildByTag(QVLayer::kPopupTagConnectionError), nullptr) << testing::dumpTree();
    EXPECT_EQ(testing::findByText(screen, "ギルドに加入しました"), nullptr);
    EXPECT_EQ(ScoutManager::getInstance()->getScoutsNumber(), 2);
    EXPECT_EQ(screen->getTeams().size(), 2u);
}

TEST_F(ScoutAcceptLayerTest, DenyingReloadsTheListWithoutTheGuildAndCancellingSendsNothing) {
    ScoutAcceptLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    ScoutAcceptCell* row = rowOf(screen, "Morning Star");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(pressAndSettle(row, "denyButton"));
    ASSERT_NE(popup(screen), nullptr);
    // Taken after the confirmation opened, so only the cancel tap is counted.
    const std::size_t no = kivtest::soundsPlayed("se/se_no.mp3");
    ASSERT_TRUE(pressAndSettle(popup(screen), "cancelButton"));
    EXPECT_EQ(kivtest::soundsPlayed("se/se_no.mp3"), no + 1);
    EXPECT_EQ(popup(screen), nullptr);
    EXPECT_TRUE(requestsTo("/user/scout/deny").empty());

    // Opening the list has already sent a request, so the reload is measured from this count.
    const std::size_t lists = requestsTo("/user/scout/list").size();
    ASSERT_TRUE(confirm(screen, "Morning Star", "denyButton"));
    // The indicator may be gone between the deny's answer and the reload, so the wait also asks
    // for one more list request.
    ASSERT_TRUE(pumpFrames([&] { return requestsTo("/user/scout/list").size() == lists + 1 &&
                                        screen->getActivityIndicator() == nullptr; }));
    EXPECT_EQ(rowNames(screen), (std::vector<std::string>{"Returners' Lodge"}));
    EXPECT_EQ(seeker->teamId, 0);
    // The badge is not counted down per denial: one offer is left and it still says 2. It is
    // cleared only when the reloaded list comes back empty, as the next step shows.
    EXPECT_EQ(ScoutManager::getInstance()->getScoutsNumber(), 2) << "the list is not empty";

    // Denying the last offer empties the list, and the badge with it.
    ASSERT_TRUE(confirm(screen, "Returners' Lodge", "denyButton"));
    ASSERT_TRUE(pumpFrames([&] { return screen->getTeams().empty() && screen->getActivityIndicator() == nullptr; }));
    EXPECT_TRUE(rowNames(screen).empty());
    EXPECT_EQ(ScoutManager::getInstance()->getScoutsNumber(), 0);
}

TEST_F(ScoutAcceptLayerTest, AFailedListKeepsWhatWasShownBehindTheConnectionError) {
    ScoutAcceptLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    // Set after the first load, and for the list's path alone, so the deny itself goes through and
    // only the reload after it fails.
    world.statusSwitch().set("/user/scout/list", StatusSwitch::status(500));
    ASSERT_TRUE(confirm(screen, "Morning Star", "denyButton"));
    ASSERT_TRUE(pumpFrames([screen] { return screen->getChildByTag(QVLayer::kPopupTagConnectionError) != nullptr; }));
    // Both rows stay, the denied guild's included, because no new list arrived to replace them.
    EXPECT_EQ(screen->getTeams().size(), 2u);
}

}  // namespace
