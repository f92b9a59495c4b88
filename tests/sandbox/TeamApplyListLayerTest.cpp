/*
 * Plays the guild's list of join applications and compares what it shows with the sandbox's
 * records. A reply takes several steps: press accept or deny on a row, confirm in one popup, wait
 * for the answer, then read and close a second popup. Each step works on what the step before made
 * visible, so the helpers wait for the request to end and let the timelines play in between.
 * Refusals are provoked by changing the guild's records before the confirmation, and transport
 * failures by switching the answer of a path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Classes/API/TeamMembers.h"
#include "Classes/BadgeNode.h"
#include "Classes/ChatManager.h"
#include "Classes/Guild/TeamApplyListLayer.h"
#include "Classes/Guild/TeamHomeLayer.h"
#include "Classes/Guild/TeamMemberCell.h"
#include "Classes/Guild/TeamMemberListLayer.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/QVPicker.h"
#include "Classes/SaveDataManager.h"
#include "Classes/UserInfoPopupLayer.h"
#include "engine/base/Dictionary.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "sandbox/StatusSwitch.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/GuildScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

// The applications to the Lodge (Ivo at level 8, Juno at level 15) against the sandbox's rules.
class TeamApplyListLayerTest : public GuildScreensFixture {
protected:
    // The returning player leads the Lodge, which the accept and deny buttons depend on; tests
    // that need someone without that right hand the lead to Kai.
    void SetUp() override { signInAsReturningPlayer(); }
    // Returns null when another screen is shown, so callers assert on the result before using it.
    // Otherwise it waits for the request that the list sends on opening.
    TeamApplyListLayer* openList() {
        open(LayoutNames::TeamApplyListLayer);
        auto* list = shown<TeamApplyListLayer>();
        if (list != nullptr) pumpFrames([list] { return !list->getIsRequestNow(); });
        return list;
    }
    // The order is that of the applicants' list, not of the rows from top to bottom: {"Ivo",
    // "Juno"} has Juno's row on top.
    static std::vector<std::string> names(TeamApplyListLayer* list) {
        std::vector<std::string> shownNames;
        for (Player* applicant : list->getApplicants()) shownNames.push_back(applicant->getName());
        return shownNames;
    }
    static TeamMemberCell* rowOf(TeamApplyListLayer* list, const std::string& name) {
        for (TeamMemberCell* cell : testing::findAll<TeamMemberCell>(list)) {
            // A cell without a parent isn't attached to the screen and is passed over. If no row
            // carries the name, the result is null.
            if (cell->getParent() != nullptr && text(cell, "name") == name) return cell;
        }
        return nullptr;
    }
    // Accepts or refuses the applicant's row and confirms; the result, its timeline played.
    void reply(TeamApplyListLayer* list, const std::string& name, bool accept,
               const std::function<void()>& beforeConfirming = [] {}) {
        // A failed ASSERT leaves only this helper, not the test that called it; GoogleTest also
        // requires the function to return void for that.
        TeamMemberCell* row = rowOf(list, name);
        ASSERT_NE(row, nullptr) << testing::dumpTree();
        ASSERT_TRUE(press(row, accept ? "acceptButton" : "denyButton"));
        letTimelinesPlay();
        ASSERT_TRUE(visible(list, "confirmPopup"));
        // Runs with the popup open and the request not yet sent, so a change made here reaches the
        // sandbox before the reply does, while the screen still shows the old state.
        beforeConfirming();
        ASSERT_TRUE(press(list, "confirmButton"));
        // The answer must be in before the timelines are played, since the result popup follows
        // from it.
        ASSERT_TRUE(pumpFrames([list] { return !list->getIsRequestNow(); }));
        letTimelinesPlay();
        ASSERT_TRUE(visible(list, "resultPopup"));
    }
    void closeResult(TeamApplyListLayer* list) {
        ASSERT_TRUE(press(list, "resultOkButton"));
        letTimelinesPlay();
        EXPECT_FALSE(visible(list, "resultPopup"));
    }
    static std::string confirmImage(TeamApplyListLayer* list) {
        auto* button = dynamic_cast<engine::ControlButton*>(testing::findByMember(list, "confirmButton"));
        engine::Scale9Sprite* background = button->getBackgroundSpriteForState(engine::Control::State::NORMAL);
        if (background == nullptr || background->getSprite() == nullptr) return "<none>";
        const std::string path = background->getSprite()->getTexture()->getPath();
        // Keeps the last folder and the file name. In "images/team/applyAcceptButton.png" the last
        // slash is at 11, the search from 10 finds the one at 6, and the text from 7 on is
        // "team/applyAcceptButton.png". With a single slash the outer search gives npos, which
        // plus 1 wraps to 0 and keeps the whole path.
        return path.substr(path.rfind('/', path.rfind('/') - 1) + 1);
    }
};

TEST_F(TeamApplyListLayerTest, TheLeaderSeesTheApplicationsBehindTheIndicatorStrongestOnTop) {
    // Opened without the helper, which would wait for the answer: the checks below need the moment
    // while the request is still out, with input off and the content hidden.
    open(LayoutNames::TeamApplyListLayer);
    auto* list = shown<TeamApplyListLayer>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->getIsRequestNow());
    EXPECT_FALSE(inputEnabled());
    EXPECT_FALSE(visible(list, "mainContent"));
    // A marker other than 0, so that the 0 expected below can only come from the arrival of the
    // applications.
    DataManager::sharedDataManager()->lastUpdateMyTeamTime = 55;
    ASSERT_TRUE(pumpFrames([list] { return !list->getIsRequestNow(); }));
    EXPECT_TRUE(inputEnabled());
    EXPECT_EQ(DataManager::sharedDataManager()->lastUpdateMyTeamTime, 0);
    EXPECT_EQ(names(list), (std::vector<std::string>{"Ivo", "Juno"}));
    ASSERT_NE(rowOf(list, "Juno"), nullptr) << testing::dumpTree();
    ASSERT_NE(rowOf(list, "Ivo"), nullptr);
    // Y grows upwards, so the larger value is the higher row: Juno at level 15 stands above Ivo at
    // level 8.
    EXPECT_GT(rowOf(list, "Juno")->getPositionY(), rowOf(list, "Ivo")->getPositionY());
    EXPECT_TRUE(visible(list, "mainContent"));
    EXPECT_TRUE(visible(list, "scrollViewNode"));
    EXPECT_FALSE(visible(list, "noMemberPopup"));
    EXPECT_EQ(text(rowOf(list, "Juno"), "lv"), "15");
    EXPECT_EQ(text(rowOf(list, "Juno"), "comment"), "Please let me in!");
    EXPECT_TRUE(enabled(rowOf(list, "Juno"), "acceptButton"));
    EXPECT_TRUE(enabled(rowOf(list, "Juno"), "denyButton"));
    EXPECT_EQ(text(testing::findByMember(list, "titleHeader"), "titleLabel"), "加入申請一覧");

    // With two applicants an order shows only in who comes first. Choice 1 puts Juno first, 3
    // keeps her there, and 9 brings Ivo back to the front, as on opening.
    list->getPicker()->onPickerSelected(1);
    EXPECT_EQ(names(list), (std::vector<std::string>{"Juno", "Ivo"}));
    list->getPicker()->onPickerSelected(3);
    EXPECT_EQ(names(list), (std::vector<std::string>{"Juno", "Ivo"}));
    list->getPicker()->onPickerSelected(9);
    EXPECT_EQ(names(list), (std::vector<std::string>{"Ivo", "Juno"}));
}

// Accepting: the applicant joins, the count is stored and announced to the bottom menu, and the
// chat server hears the leader's welcome; refusing the last leaves the empty look.
TEST_F(TeamApplyListLayerTest, AcceptingAndRefusingAnswerWithTheNameAndLeaveTheEmptyLookAfterTheLast) {
    TeamApplyListLayer* list = openList();
    ASSERT_NE(list, nullptr);
    TeamMemberCell* juno = rowOf(list, "Juno");
    // The first round is cancelled: the popup must name Juno and show the accept image, then
    // close. Her row is still there for the real reply that follows.
    ASSERT_TRUE(press(juno, "acceptButton"));
    letTimelinesPlay();
    EXPECT_EQ(text(list, "confirmUserName"), "Juno");
    EXPECT_EQ(text(list, "confirmLabel"), "からの加入申請を承認します");
    EXPECT_EQ(confirmImage(list), "team/applyAcceptButton.png");
    ASSERT_TRUE(press(list, "confirmCancelButton"));
    letTimelinesPlay();
    EXPECT_FALSE(visible(list, "confirmPopup"));

    reply(list, "Juno", true);
    EXPECT_EQ(text(list, "resultUserName"), "Juno");
    EXPECT_EQ(text(list, "resultLabel"), "からの加入申請を承認しました");
    EXPECT_EQ(names(list), std::vector<std::string>{"Ivo"});
    // Two applications less the accepted one leave 1, in the saved count as well as on the badge.
    EXPECT_EQ(kiv::SaveDataManager::getInstance()->getApplyUserCount(), 1);
    EXPECT_EQ(playerNamed("Juno").teamId, lodge().teamId);
    auto* badge = dynamic_cast<BadgeNode*>(testing::findByMember(list, "teamApplyBadge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_NE(testing::findByText(badge, "1"), nullptr);
    ChatManager* chat = ChatManager::getInstance();
    // The welcome comes back through the chat on its own time, after the reply has ended, so it is
    // awaited frame by frame.
    EXPECT_TRUE(pumpFrames([chat] {
        return std::any_of(chat->getActivities().begin(), chat->getActivities().end(),
                           [](const kiv::chat::Activity& activity) { return activity.body == "Returner welcomed Juno to the guild."; });
    }));
    closeResult(list);

    reply(list, "Ivo", false);
    // Read after the reply, when the button still carries the image it was given for the refusal.
    EXPECT_EQ(confirmImage(list), "team/applyDenyButton.png");
    EXPECT_EQ(text(list, "resultLabel"), "からの加入申請を拒否しました");
    EXPECT_EQ(kiv::SaveDataManager::getInstance()->getApplyUserCount(), 0);
    // A refused applicant gets no guild, and the application itself is gone from the records.
    EXPECT_EQ(playerNamed("Ivo").teamId, 0);
    EXPECT_TRUE(lodge().applicantIds.empty());
    EXPECT_FALSE(badge->isVisible());
    // The removed row stays until the result is closed.
    EXPECT_FALSE(visible(list, "noMemberPopup"));
    closeResult(list);
    EXPECT_TRUE(visible(list, "noMemberPopup"));
    EXPECT_FALSE(visible(list, "mainContent"));
    EXPECT_FALSE(visible(list, "scrollViewNode"));
}

// Refusals from the sandbox's own rules keep the applicant: a withdrawn application (-12), a full
// guild (-4), and a player who no longer leads the guild (-6).
TEST_F(TeamApplyListLayerTest, EachRefusedReplyShowsItsTextAndKeepsTheApplicant) {
    struct Case {
        const char* what;
        // The change made to the sandbox's records while the confirmation is open.
        std::function<void()> before;
        std::string text;
    };
    // The cases share one world and build on each other, so their order counts. The second puts
    // back the application that the first withdrew, so that the full guild is what refuses. The
    // third leaves the guild full and still expects the text about the missing right, which means
    // that the right is judged before the space.
    const std::vector<Case> cases = {
        {"withdrawn",
         [&] {
             lodge().applicantIds.erase(playerNamed("Ivo").userId);
             playerNamed("Ivo").appliedTeamIds.clear();
         },
         "既に取り消された加入申請です"},
        {"full",
         [&] {
             lodge().applicantIds.insert(playerNamed("Ivo").userId);
             // Invented member ids from 90000 upwards fill the places until the guild counts as
             // full, whatever its limit.
             for (int filler = 90000; !lodge().isFull(); ++filler) lodge().memberIds.push_back(filler);
         },
         "ギルドのメンバーがいっぱいです"},
        {"no right", [&] { lodge().leaderUserId = playerNamed("Kai").userId; }, "権限がありません"},
    };
    TeamApplyListLayer* list = openList();
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reply(list, "Ivo", true, c.before);
        // A refusal shows only its reason, so the name field must be empty, unlike after a
        // successful reply.
        EXPECT_EQ(text(list, "resultUserName"), "");
        EXPECT_EQ(text(list, "resultLabel"), c.text);
        EXPECT_EQ(names(list), (std::vector<std::string>{"Ivo", "Juno"}));
        closeResult(list);
    }
    EXPECT_EQ(playerNamed("Ivo").teamId, 0);
}

TEST_F(TeamApplyListLayerTest, AMemberReadsTheApplicationsButCannotAnswerThem) {
    lodge().leaderUserId = playerNamed("Kai").userId;
    // The lead has changed only in the sandbox so far. Fetching the members brings the change to
    // the client, and the assertion after it makes sure that the list really opens for a plain
    // member.
    auto* members = make<HomeApi::TeamMembers>();
    ASSERT_EQ(exchange([&] { members->sendPostTeamMembers(lodge().teamId); }), completedOne);
    ASSERT_FALSE(ownGuild().isLeader());
    TeamApplyListLayer* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(names(list), (std::vector<std::string>{"Ivo", "Juno"}));
    EXPECT_FALSE(enabled(rowOf(list, "Juno"), "acceptButton"));
    EXPECT_FALSE(enabled(rowOf(list, "Juno"), "denyButton"));
}

TEST_F(TeamApplyListLayerTest, WhileAReplyIsOutTheButtonsDoNothingAndAFailureKeepsTheConfirmation) {
    TeamApplyListLayer* list = openList();
    ASSERT_NE(list, nullptr);
    // Holds the answer back for half a second, which leaves time to call the handlers while the
    // request is out.
    world.statusSwitch().set("/team/reply", StatusSwitch::slow(0.5));
    ASSERT_TRUE(press(rowOf(list, "Juno"), "acceptButton"));
    letTimelinesPlay();
    ASSERT_TRUE(press(list, "confirmButton"));
    ASSERT_TRUE(list->getIsRequestNow());
    // Touches are off while the reply is out; the buttons ignore a call as well.
    const std::size_t yes = kivtest::soundsPlayed("se/se_yes.mp3");
    // Called directly, since a press would be stopped by the disabled touches. The sound still
    // plays, hence yes + 1, but the popup keeps its text about accepting Juno, although the row is
    // Ivo's.
    list->onApplyDenyPushed(rowOf(list, "Ivo"));
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yes + 1);
    EXPECT_EQ(text(list, "confirmLabel"), "からの加入申請を承認します");
    // Back and cancel stay silent altogether while the request is out: their sound must not have
    // been played once.
    list->onBackPushed();
    list->onConfirmCancelPushed(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(kivtest::soundsPlayed("se/se_no.mp3"), 0u);
    ASSERT_TRUE(pumpFrames([list] { return !list->getIsRequestNow(); }));
    // One request in all, for Juno and with status 1, the accepting answer: the calls made in
    // between sent nothing.
    EXPECT_EQ(requestsTo("/team/reply").size(), 1u);
    EXPECT_EQ(requestsTo("/team/reply").front()->intValue("status"), 1);
    EXPECT_EQ(requestsTo("/team/reply").front()->intValue("target_user_id"), playerNamed("Juno").userId);
    letTimelinesPlay();
    closeResult(list);

    world.statusSwitch().set("/team/reply", StatusSwitch::status(500));
    ASSERT_TRUE(press(rowOf(list, "Ivo"), "denyButton"));
    letTimelinesPlay();
    ASSERT_TRUE(press(list, "confirmButton"));
    ASSERT_TRUE(pumpFrames([list] { return !list->getIsRequestNow(); }));
    // The error popup comes on top, and the confirmation stays open beneath it with input back on,
    // so the player can try again. Only Ivo is left, because Juno was accepted in the first half.
    EXPECT_NE(list->getChildByTag(QVLayer::kPopupTagConnectionError), nullptr);
    EXPECT_TRUE(visible(list, "confirmPopup"));
    EXPECT_TRUE(inputEnabled());
    EXPECT_EQ(names(list), std::vector<std::string>{"Ivo"});
}

TEST_F(TeamApplyListLayerTest, AnEmptyAnswerShowsTheEmptyLookAndBackReturnsToTheGuildHome) {
    // Withdrawn before the list opens, so the very first answer is already empty.
    for (const char* name : {"Ivo", "Juno"}) lodge().applicantIds.erase(playerNamed(name).userId);
    TeamApplyListLayer* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(visible(list, "noMemberPopup"));
    EXPECT_FALSE(visible(list, "scrollViewNode"));
    testing::back();
    ASSERT_TRUE(pumpFrames([] { return shown<TeamHomeLayer>() != nullptr; }));
}

TEST_F(TeamApplyListLayerTest, ABrokenAnswerLeavesTheListUsableAndALateAnswerReachesNothing) {
    world.statusSwitch().set("/team/apply_users", StatusSwitch::brokenBody());
    TeamApplyListLayer* list = openList();
    ASSERT_NE(list, nullptr);
    // Even an answer that can't be read must end the request and give the input back, or the
    // player would be stuck behind the indicator.
    EXPECT_FALSE(list->getIsRequestNow());
    EXPECT_TRUE(inputEnabled());
    EXPECT_NE(list->getChildByTag(QVLayer::kPopupTagConnectionError), nullptr);
    EXPECT_TRUE(names(list).empty());

    world.statusSwitch().set("/team/apply_users", StatusSwitch::slow(0.3));
    open(LayoutNames::TeamApplyListLayer);
    // Leaves the list at once, while its answer is still held back for 0.3 seconds.
    open(LayoutNames::TeamMemberListLayer);
    // The first of the two requests was the broken one, so a count of 2 shows that the abandoned
    // list has really sent its own. Running on for 1 second then outlasts the delay, and the late
    // answer comes in with the member list on screen, which must stay.
    ASSERT_TRUE(pumpFrames([&] { return requestsTo("/team/apply_users").size() == 2u; }));
    testing::runFor(1);
    EXPECT_NE(shown<TeamMemberListLayer>(), nullptr);
}

TEST_F(TeamApplyListLayerTest, HoldingAnApplicantsFaceOpensTheProfile) {
    TeamApplyListLayer* list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(testing::longPress(testing::findByMember(rowOf(list, "Ivo"), "faceIconButton"), 0.25f));
    testing::step();
    // The profile opens as a child of the list, and one hold must open exactly one.
    EXPECT_EQ(testing::findAll<UserInfoPopupLayer>(list).size(), 1u);
}

}  // namespace
