/*
 * Checks the leader's player search: three tabs over the found and the already scouted players,
 * the popups that make or withdraw an offer, the limits of a full guild and the search conditions.
 * SetUp() signs in, openSearch() waits until the screen has loaded, and sendFromRow() takes one
 * row's button through its popup to an answer. The tests then compare the lists held by the screen
 * with the sandbox's scoutedUserIds, so both sides have to agree after an offer or a withdrawal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/API/Login.h"
#include "Classes/Guild/TeamScoutCellNode.h"
#include "Classes/Guild/TeamSearchMemberLayer.h"
#include "Classes/LayoutNames.h"
#include "Classes/Player.h"
#include "Classes/Scout/ScoutCancelPopupLayer.h"
#include "Classes/Scout/ScoutPopupLayer.h"
#include "Classes/UserInfoPopupLayer.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/TableView.h"
#include "engine/ui/SpriteFrameCache.h"
#include "sandbox/GuildRecord.h"
#include "tests/sandbox/GuildScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using Tab = TeamSearchMemberLayer::Tab;

// The leader's player search as the returning player, who leads the Lodge: the sandbox holds the
// long-registered Fen, Lumi (already offered a place by the Lodge) and Milo, and the new Sora,
// all without a guild and open to offers.
class TeamSearchMemberLayerTest : public GuildScreensFixture {
protected:
    // A fatal failure in SetUp() keeps googletest from running the test body, so the tests can
    // rely on being signed in.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(signInAsReturningPlayer()); }

    // Null covers both a screen that did not open and one whose activity indicator did not go away
    // in time, so callers need a single check.
    TeamSearchMemberLayer* openSearch() {
        auto* screen = openScreen<TeamSearchMemberLayer>(LayoutNames::TeamSearchMemberLayer);
        if (screen == nullptr) return nullptr;
        return pumpFrames([screen] { return screen->getActivityIndicator() == nullptr; }) ? screen : nullptr;
    }
    // The names the current tab lists; the first is shown by the table's first row.
    static std::vector<std::string> rowNames(TeamSearchMemberLayer* screen) {
        std::vector<std::string> names;
        for (Player* listed : screen->getListedUsers()) names.push_back(listed->getName());
        // With nothing listed there is no row to look for; the check is skipped and an empty
        // vector is returned, which some tests expect.
        if (!names.empty()) {
            EXPECT_NE(rowOf(screen, names.front()), nullptr) << "no row shows " << names.front();
        }
        return names;
    }
    // Uses the player's position in the listed users as the row index in the table. The name on
    // the row is compared as well, so a table out of step with the list gives null. An unknown
    // name or a missing table gives null too.
    static TeamScoutCellNode* rowOf(TeamSearchMemberLayer* screen, const std::string& name) {
        auto* table = dynamic_cast<engine::TableView*>(testing::findByMember(screen, "scrollView"));
        const std::vector<Player*> listed = screen->getListedUsers();
        for (std::size_t i = 0; table != nullptr && i < listed.size(); ++i) {
            auto* row = dynamic_cast<TeamScoutCellNode*>(table->cellAtIndex(static_cast<ssize_t>(i)));
            if (listed[i]->getName() != name) continue;
        return row != nullptr && text(row, "nameLabel") == name ? row : nullptr;
        }
        return nullptr;
    }
    static void showTab(TeamSearchMemberLayer* screen, const char* button) {
        ASSERT_TRUE(pressAndSettle(screen, button));
    }
    // The popup the row's join button opened, its OK pushed and its answer shown (the result, or
    // the message of a refusal).
    template <class Popup>
    static Popup* sendFromRow(TeamSearchMemberLayer* screen, const std::string& name) {
        // The same button leads to ScoutPopupLayer for a player without an offer and to
        // ScoutCancelPopupLayer for one who has it. Popup therefore states which of the two is
        // expected, and the other kind ends in null.
        TeamScoutCellNode* row = rowOf(screen, name);
        if (row == nullptr || !pressAndSettle(row, "joinButton")) return nullptr;
        const std::vector<Popup*> popups = testing::findAll<Popup>(screen);
        if (popups.size() != 1u || !pressAndSettle(popups[0], "confirmOkButton")) return nullptr;
        // Two endings count as an answer: the confirmation replaced by the result, or a further
        // popup hung below this one with the refusal. A non-null return therefore does not mean
        // that the offer went through.
        const bool answered = pumpFrames([&] {
            return (!isShown(popups[0], "confirmPopup") && isShown(popups[0], "resultPopup")) ||
                   !testing::findAll<PopupLayer>(popups[0]).empty();
        });
        letTimelinesPlay();
        return answered ? popups[0] : nullptr;
    }
    // Works on the sandbox alone, so a screen that is already open does not learn of it. Joining
    // has to lengthen memberIds for the loop to end; from 4 members, a limit of 30 would take 26
    // fillers.
    void fillTheLodge() {
        while (lodge().memberIds.size() < sandbox::GuildRecord::kMaxMembers) {
            world.world().joinGuild(world.world().registerPlayer("Filler", 0, 0), lodge());
        }
    }
};

TEST_F(TeamSearchMemberLayerTest, TheTabsListTheFoundPlayersWithoutTheScoutedAndTheOffersApart) {
    TeamSearchMemberLayer* screen = openSearch();
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    EXPECT_EQ(labelText(testing::findByMember(screen, "titleHeader"), "titleLabel"), "スカウト検索");
    EXPECT_EQ(text(screen, "memberNum"), std::to_string(lodge().memberIds.size()) + "/30");
    EXPECT_FALSE(visible(screen, "messageLabel"));
    struct Case {
        const char* button;
        Tab tab;
        std::vector<std::string> rows;
    };
    // The new players' tab shows first.
    const std::vector<Case> cases = {{nullptr, Tab::NewUsers, {"Sora"}},
                                     {"allUserSearchTabButton", Tab::AllUsers, {"Fen", "Milo"}},
                                     {"scoutListTabButton", Tab::Scouted, {"Lumi"}},
                                     {"newUserSearchTabButton", Tab::NewUsers, {"Sora"}}};
    // Indexed by the numeric value of Tab, so the names have to keep the enum's order.
    const char* const buttons[] = {"allUserSearchTabButton", "newUserSearchTabButton", "scoutListTabButton"};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tab));
        // The first case has no button because it checks the tab the screen opens with.
        if (c.button != nullptr) {
            ASSERT_NO_FATAL_FAILURE(showTab(screen, c.button));
        }
        EXPECT_EQ(screen->getTab(), c.tab);
        std::vector<std::string> rows = rowNames(screen);
        // Sorted because the test is about who is listed, not in which order.
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, c.rows);
        EXPECT_FALSE(visible(screen, "noTeamLabel"));
        // The current tab's button is off and the other two are on: on the tab with value 1,
        // buttons 0 and 2 must be enabled.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(enabled(screen, buttons[i]), i != c.tab) << buttons[i];
    }
    // A row shows the player's card; the offered one's button withdraws.
    TeamScoutCellNode* sora = rowOf(screen, "Sora");
    ASSERT_NE(sora, nullptr);
    EXPECT_EQ(text(sora, "lvLabel"), "7");
    EXPECT_EQ(text(sora, "commentLabel"), "New here, looking for a guild.");
    // The text says fewer than five members, the wish for a small guild that the conditions test
    // below relies on.
    EXPECT_EQ(text(sora, "cond1"), "メンバー5人未満");
    EXPECT_TRUE(enabled(sora, "joinButton"));
    const auto sent = requestsTo("/user/find");
    // Still one search after three tab presses: switching tabs works on lists that are already
    // loaded. The values checked next are those sent before the player has picked any condition.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->intValue("order_by"), 1);
    EXPECT_EQ(sent[0]->intValue("team_scale"), 0);
}

TEST_F(TeamSearchMemberLayerTest, AScoutedPlayerMovesToTheOffersTabAndAWithdrawnOneComesBack) {
    TeamSearchMemberLayer* screen = openSearch();
    ASSERT_NE(screen, nullptr);
    ScoutPopupLayer* offer = sendFromRow<ScoutPopupLayer>(screen, "Sora");
    ASSERT_NE(offer, nullptr) << testing::dumpTree();
    EXPECT_NE(testing::findByText(offer, "Soraをスカウトしました"), nullptr) << testing::dumpTree();
    ASSERT_TRUE(pressAndSettle(offer, "resultOkButton"));
    const int sora = playerNamed("Sora").userId;
    EXPECT_TRUE(lodge().scoutedUserIds.count(sora));
    // Sora was the one player on this tab, so the offer leaves it empty and brings up its label.
    EXPECT_TRUE(rowNames(screen).empty());
    EXPECT_TRUE(visible(screen, "noTeamLabel"));
    EXPECT_TRUE(screen->isScoutedUser(sora));

    ASSERT_NO_FATAL_FAILURE(showTab(screen, "scoutListTabButton"));
    std::vector<std::string> rows = rowNames(screen);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"Lumi", "Sora"}));
    ScoutCancelPopupLayer* withdrawal = sendFromRow<ScoutCancelPopupLayer>(screen, "Lumi");
    ASSERT_NE(withdrawal, nullptr);
    ASSERT_TRUE(pressAndSettle(withdrawal, "resultOkButton"));
    EXPECT_FALSE(lodge().scoutedUserIds.count(playerNamed("Lumi").userId));
    EXPECT_EQ(rowNames(screen), (std::vector<std::string>{"Sora"}));
    ASSERT_NO_FATAL_FAILURE(showTab(screen, "allUserSearchTabButton"));
    rows = rowNames(screen);
    std::sort(rows.begin(), rows.end());
    // Lumi returns among the long-registered players and not on the new players' tab, as
    // withdrawing an offer does not make a player new.
    EXPECT_EQ(rows, (std::vector<std::string>{"Fen", "Lumi", "Milo"}));
}

TEST_F(TeamSearchMemberLayerTest, WithdrawingTheLastOfferLeavesTheOffersTabEmptyThenGreyAndOff) {
    TeamSearchMemberLayer* screen = openSearch();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(showTab(screen, "scoutListTabButton"));
    ScoutCancelPopupLayer* withdrawal = sendFromRow<ScoutCancelPopupLayer>(screen, "Lumi");
    ASSERT_NE(withdrawal, nullptr);
    ASSERT_TRUE(pressAndSettle(withdrawal, "resultOkButton"));
    EXPECT_TRUE(rowNames(screen).empty());
    EXPECT_TRUE(visible(screen, "noTeamLabel"));
    EXPECT_FALSE(enabled(screen, "scoutListTabButton"));  // the current tab

    // The tab's button was off because it was the current one. After leaving it, the button has to
    // stay off for another reason: there are no offers left to show.
    ASSERT_NO_FATAL_FAILURE(showTab(screen, "newUserSearchTabButton"));
    auto* tab = dynamic_cast<engine::ControlButton*>(testing::findByMember(screen, "scoutListTabButton"));
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tab->isEnabled());
    engine::SpriteFrame* grey = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("tab_scout_grayout.png");
    ASSERT_NE(grey, nullptr) << "the tab sheet is loaded";
    engine::Scale9Sprite* shown = tab->getBackgroundSpriteForState(engine::Control::State::DISABLED);
    ASSERT_NE(shown, nullptr);
    // The sprite is recognised by the vertical position of its rectangle on the sheet, which must
    // be that of the grey frame.
    EXPECT_EQ(shown->getSprite()->getTextureRect().origin.y, grey->getRect().origin.y);
    // The touch is delivered to the disabled button, but the tab must not change.
    ASSERT_TRUE(press(screen, "scoutListTabButton"));
    EXPECT_EQ(screen->getTab(), Tab::NewUsers);
}

TEST_F(TeamSearchMemberLayerTest, AFullGuildScoutsNobodyButWithdrawsAndAGuildFilledMeanwhileIsRefused) {
    TeamSearchMemberLayer* screen = openSearch();
    ASSERT_NE(screen, nullptr);
    fillTheLodge();
    // Filled after the screen loaded: the server refuses with -6 and nothing moves.
    ScoutPopupLayer* offer = sendFromRow<ScoutPopupLayer>(screen, "Sora");
    ASSERT_NE(offer, nullptr);
    // sendFromRow() returned the popup because the refusal's message counts as an answer, so a
    // missing result box is what shows that no offer was made.
    EXPECT_FALSE(isShown(offer, "resultPopup"));
    EXPECT_FALSE(lodge().scoutedUserIds.count(playerNamed("Sora").userId));
    // The popup is taken down by hand, since the refusal did not lead to a result whose OK could
    // be pressed.
    offer->removeFromParent();
    EXPECT_EQ(rowNames(screen), (std::vector<std::string>{"Sora"}));
    EXPECT_FALSE(screen->isScoutedUser(playerNamed("Sora").userId));

    // The client learns that its guild is full from a new login, and the screen has to be opened
    // again to work from it.
    auto* login = make<HomeApi::Login>();
    ASSERT_EQ(exchange([&] { login->sendRequest(); }), completedOne);
    screen = openSearch();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->canScout());
    EXPECT_TRUE(visible(screen, "messageLabel"));
    EXPECT_FALSE(enabled(rowOf(screen, "Sora"), "joinButton"));
    ASSERT_NO_FATAL_FAILURE(showTab(screen, "scoutListTabButton"));
    // Withdrawing takes no place in the guild, so this button stays on while the offer buttons are
    // off.
    ASSERT_TRUE(enabled(rowOf(screen, "Lumi"), "joinButton"));
    ScoutCancelPopupLayer* withdrawal = sendFromRow<ScoutCancelPopupLayer>(screen, "Lumi");
    ASSERT_NE(withdrawal, nullptr);
    EXPECT_FALSE(lodge().scoutedUserIds.count(playerNamed("Lumi").userId));
}

TEST_F(TeamSearchMemberLayerTest, TheConditionsAreSentAsChosenAndHoldingAFaceOpensTheProfile) {
    TeamSearchMemberLayer* screen = openSearch();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(pressAndSettle(screen, "searchConditionButton"));
    ASSERT_TRUE(isShown(screen, "conditionPopup"));
    // Pressing a picker makes it the one that the next onPickerSelected() call answers, so the two
    // calls belong together.
    ASSERT_TRUE(press(screen, "picker0"));
    screen->onPickerSelected(1);  // the native list's answer
    ASSERT_TRUE(press(screen, "picker4"));
    screen->onPickerSelected(8);  // past the list: ignored
    EXPECT_EQ(screen->getSelectedIndex(0), 1);
    EXPECT_EQ(screen->getSelectedIndex(4), 0);
    ASSERT_TRUE(pressAndSettle(screen, "conditionOkButton"));
    ASSERT_TRUE(pumpFrames([screen] { return screen->getActivityIndicator() == nullptr; }));
    const auto sent = requestsTo("/user/find");
    // The first request came from opening the screen and the second from the condition popup's OK,
    // so the choices are looked for in sent[1].
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]->intValue("team_scale"), 1);
    EXPECT_EQ(sent[1]->intValue("order_by"), 1);
    EXPECT_EQ(rowNames(screen), (std::vector<std::string>{"Sora"}));  // Sora wants a small guild

    TeamScoutCellNode* row = rowOf(screen, "Sora");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(testing::longPress(testing::findByMember(row, "infoButton"), 0.25f));
    // Runs one more step after the hold before the tree is searched for the popup.
    testing::step();
    EXPECT_EQ(testing::findAll<UserInfoPopupLayer>(screen).size(), 1u) << testing::dumpTree();
}

}  // namespace
