/*
 * Drives the guild info cell, the join, apply and withdraw popup and the guild detail popup with
 * simulated touches, against a sandbox that plays the server. A test first shapes the sandbox's
 * guild, then builds a Team from it, hands that to a cell or popup, presses buttons and runs the
 * clock until the answer shows. Results are read in three places: the node tree, the recording
 * delegates and the sandbox's own players, guilds and request log. The order matters, because a
 * Team is built from the guild as it stands and must outlive the nodes that show it. Timelines and
 * answers need clock time, so checks come after runFor, step or pumpFrames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/DataManager.h"
#include "Classes/Guild/TeamApplyPopupLayer.h"
#include "Classes/Guild/TeamApplyPopupLayerDelegate.h"
#include "Classes/Guild/TeamInfoCellNode.h"
#include "Classes/Guild/TeamInfoCellNodeDelegate.h"
#include "Classes/Guild/TeamInfoPopupLayer.h"
#include "Classes/Guild/TeamMemberCell.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/QVLayer.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/ScrollView.h"
#include "sandbox/StatusSwitch.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/GuildListsFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

// Keeps the statuses as a list rather than the last value, so a test can check both which status
// was handed on and that it was handed on exactly once.
struct RecordingApplyDelegate : TeamApplyPopupLayerDelegate {
    void onTeamApplyPopupResultInfoPushed(TeamApplyPopupLayer*, int status) override { infoStatuses.push_back(status); }
    void onTeamApplyPopupResultOKPushed(TeamApplyPopupLayer*) override { ++okPushed; }
    void onTeamApplyPopupClosed(TeamApplyPopupLayer*) override { ++closed; }
    std::vector<int> infoStatuses;
    int okPushed = 0;
    int closed = 0;
};

// Counts the cell's callbacks, which lets a test prove that a touch was dropped as well as that
// one arrived.
struct RecordingCellDelegate : TeamInfoCellNodeDelegate {
    void onTeamInfoDetailPushed(TeamInfoCellNode*) override { ++details; }
    void onTeamInfoRequestPushed(TeamInfoCellNode*) override { ++requests; }
    void onTeamInfoIconPushed(TeamInfoCellNode*) override { ++icons; }
    int details = 0;
    int requests = 0;
    int icons = 0;
};

// Adds the two recording delegates and the helpers that put a cell or popup into the running
// scene; the sandbox and the scene come from GuildListsFixture.
class TeamInfoPopupsTest : public GuildListsFixture {
protected:
    // Puts the popup on top of the scene and runs the clock for 0.25 s, so that a press that
    // follows comes after the opening. Returns null when create does. The team is passed as a raw
    // pointer, so the caller keeps it alive while the popup is open.
    TeamApplyPopupLayer* openApply(Team* team, TeamApplyPopupLayer::RequestType type) {
        TeamApplyPopupLayer* popup = TeamApplyPopupLayer::create(&applyDelegate, team, type);
        if (popup == nullptr) return nullptr;
        scene->addChild(popup, QVLayer::kTopmostZOrder);
        testing::runFor(0.25f);
        return popup;
    }
    // Builds the cell from its layout, and gives null if the layout's root is of another type.
    // Team and delegate are set before the cell enters the scene, and the one step lets it settle
    // before its labels or buttons are used. The caller owns the team.
    TeamInfoCellNode* cellFor(Team* team) {
        auto* cell = dynamic_cast<TeamInfoCellNode*>(kiv::createNodeFromCCB(LayoutNames::TeamInfoCellNode));
        if (cell == nullptr) return nullptr;
        cell->setTeamInfo(team);
        cell->setDelegate(&cellDelegate);
        scene->addChild(cell);
        testing::step();
        return cell;
    }
    // The confirmation and the result are two panels of the same popup, told apart by which one is
    // visible.
    static bool resultShown(engine::Node* popup) { return visible(popup, "resultPopup"); }
    static bool confirmShown(engine::Node* popup) { return visible(popup, "confirmPopup"); }
    // Confirms and waits for the result panel.
    bool confirm(TeamApplyPopupLayer* popup) {
        // Stops at the first part that fails. The comma expression runs another 0.25 s once the
        // result is visible and then yields true, so presses on the result's buttons come after it
        // has opened.
        return press(popup, "confirmOkButton") && pumpFrames([&] { return resultShown(popup); }) &&
               (testing::runFor(0.25f), true);
    }

    // Popups are given the address of this member, so a test that wants fresh counts assigns a new
    // value over it and the address stays valid.
    RecordingApplyDelegate applyDelegate;
    RecordingCellDelegate cellDelegate;
};

// --- The info cell ----------------------------------------------------------------------------

TEST_F(TeamInfoPopupsTest, TheCellShowsTheGuildWithThePolicysImageAndRequestButton) {
    // Set before teamOf builds the Team, because the expected row for kIronVow rests on these
    // values: the minimum level 30 reads "30〜" and atmosphere 2 reads "そこそこ". kMorningStar is left
    // as it is and shows "指定なし" in those places.
    guild(kIronVow).minLevel = 30;
    guild(kIronVow).atmosphere1 = 2;
    guild(kIronVow).tower["fire"].lv = 3;
    guild(kIronVow).tower["dark"].lv = 4;
    struct Case {
        int teamId;
        const char* policyImage;
        const char* buttonImage;
        const char* conditions[4];
        const char* level;
    };
    // One guild for each policy: the one that accepts automatically offers the join button, the
    // one that decides by hand offers the apply button.
    const std::vector<Case> cases = {
        {kMorningStar, "team/acceptPolicy_auto.png", "team/teamJoinButton.png",
         {"だれでも", "指定なし", "指定なし", "指定なし"}, "5"},
        {kIronVow, "team/acceptPolicy_manual.png", "team/teamApplyButton.png",
         {"30〜", "そこそこ", "指定なし", "指定なし"}, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.teamId);
        std::unique_ptr<Team> team = teamOf(c.teamId);
        TeamInfoCellNode* cell = cellFor(team.get());
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(text(cell, "nameLabel"), guild(c.teamId).name);
        EXPECT_EQ(text(cell, "teamLabel"), guild(c.teamId).introduction);
        EXPECT_EQ(text(cell, "memberLabel"), std::to_string(guild(c.teamId).memberIds.size()) + "/30");
        EXPECT_EQ(text(cell, "idLabel"), std::to_string(c.teamId));
        EXPECT_EQ(text(cell, "lvLabel"), c.level);
        auto* policy = dynamic_cast<engine::Sprite*>(testing::findByMember(cell, "acceptPolicy"));
        // Compares the end of the path only, so the folder the resources are loaded from does not
        // matter.
        EXPECT_TRUE(endsWith(policy->getTexture()->getPath(), c.policyImage)) << policy->getTexture()->getPath();
        EXPECT_TRUE(endsWith(normalImageOf(button(cell, "joinButton")), c.buttonImage));
        // The label names count from 1 and the array from 0, so conditions[0] is checked against
        // cond1 and conditions[3] against cond4.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(text(cell, "cond" + std::to_string(i + 1)), c.conditions[i]);
        // Takes the cell out before the loop body ends, since the Team it was given is freed
        // there.
        cell->removeFromParent();
    }
    // The withdrawal type, with the pressed image for the highlighted state.
    std::unique_ptr<Team> team = teamOf(kIronVow);
    TeamInfoCellNode* cell = cellFor(team.get());
    // The same guild showed the apply button above, so the image checked next comes from this call
    // and not from the policy.
    cell->setRequestButton(TeamInfoCellNode::Withdraw);
    EXPECT_TRUE(endsWith(normalImageOf(button(cell, "joinButton")), "team/teamJoinCancelButton.png"));
    auto* down = button(cell, "joinButton")->getBackgroundSpriteForState(engine::Control::State::HIGHLIGHTED);
    EXPECT_TRUE(endsWith(down->getSprite()->getTexture()->getPath(), "team/teamJoinCancelButton_down.png"));
}

// Guild names and introductions are player text. If one were used as a printf format, "%s" would
// read an argument that was never passed and "%n" would write through one, so the text has to come
// out unchanged in the cell and in the popup.
TEST_F(TeamInfoPopupsTest, AGuildNamedLikeAFormatIsShownAsItIs) {
    guild(kIronVow).name = "%s%n";
    guild(kIronVow).introduction = "%d%s";
    std::unique_ptr<Team> team = teamOf(kIronVow);
    TeamInfoCellNode* cell = cellFor(team.get());
    EXPECT_EQ(text(cell, "nameLabel"), "%s%n");
    EXPECT_EQ(text(cell, "teamLabel"), "%d%s");
    TeamApplyPopupLayer* popup = openApply(team.get(), TeamApplyPopupLayer::Apply);
    EXPECT_EQ(text(popup, "confirmTeamName"), "%s%n");
}

TEST_F(TeamInfoPopupsTest, TheCellsButtonsCountOnlyWhereTheyAreInViewAndTheIconOnlyWhenHeld) {
    std::unique_ptr<Team> team = teamOf(kMorningStar);
    TeamInfoCellNode* cell = cellFor(team.get());
    // Holds the cell while it has no parent. The matching release follows once the list's
    // container has taken it.
    cell->retain();
    cell->removeFromParent();
    // In a list whose view shows the upper half of the row only: the buttons along its bottom
    // are cut at the edge.
    engine::ScrollView* list = engine::ScrollView::create(engine::Size(640, 200));
    list->setPosition(engine::Vec2(0, 300));
    list->getContainer()->addChild(cell);
    cell->release();
    // Moves the row 164 units down inside a view 200 high, which puts the buttons at its bottom
    // across the lower edge.
    cell->setPosition(engine::Vec2(0, -164));
    scene->addChild(list);
    testing::step();
    EXPECT_FALSE(cell->isButtonContainedInView(button(cell, "joinButton")));
    // Calls the handlers directly, so the event does reach the cell and it is the cell's own check
    // of the view that must drop it.
    cell->onRequestPushed(button(cell, "joinButton"), engine::Control::EventType::TOUCH_UP_INSIDE);
    cell->onDetailPushed(button(cell, "infoButton"), engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(cellDelegate.requests, 0);
    EXPECT_EQ(cellDelegate.details, 0);
    // Scrolled into view, a real tap reaches the delegate.
    cell->setPosition(engine::Vec2(0, 0));
    // With the row back at 0 and the view grown from 200 to 400, the buttons lie wholly inside.
    list->setViewSize(engine::Size(640, 400));
    testing::step();
    EXPECT_TRUE(cell->isButtonContainedInView(button(cell, "joinButton")));
    ASSERT_TRUE(press(cell, "joinButton"));
    ASSERT_TRUE(press(cell, "infoButton"));
    EXPECT_EQ(cellDelegate.requests, 1);
    EXPECT_EQ(cellDelegate.details, 1);

    // The leader's icon: a short tap and a slide off open nothing; a hold of 0.2 s does.
    engine::Node* icon = testing::findByMember(cell, "faceIcon");
    ASSERT_TRUE(press(cell, "faceIcon"));
    // Waits longer than the 0.2 s hold time, so a hold timer left running after the short tap
    // would show itself.
    testing::runFor(0.3f);
    testing::press(centre(icon));
    // The finger is down for 0.1 + 0.2 = 0.3 s in all, longer than a hold needs, but it leaves the
    // icon after 0.1 s, so the hold must be given up.
    testing::runFor(0.1f);
    testing::moveTo(centre(icon) + engine::Vec2(300, 0));
    testing::runFor(0.2f);
    testing::release();
    EXPECT_EQ(cellDelegate.icons, 0);
    ASSERT_TRUE(testing::longPress(icon, 0.25f));
    EXPECT_EQ(cellDelegate.icons, 1);
}

// --- The join, apply and withdraw popup -------------------------------------------------------

TEST_F(TeamInfoPopupsTest, EachAnswerOfTheSandboxShowsItsResultAndTheInfoButtonHandsOnTheStatus) {
    // Each row is one request and the answer expected for it. The rows run in order against one
    // sandbox and build on each other.
    struct Case {
        const char* what;
        int teamId;
        TeamApplyPopupLayer::RequestType type;
        std::function<void()> arrange;
        int status;
        // True in the rows with a positive status. Their headings start with a particle, so the
        // guild's name has to stand before them; the headings of the refusals are complete
        // sentences and leave the name empty.
        bool nameShown;
        const char* heading;
    };
    // The order carries the state. The player leads a guild in the first row and leaves it in the
    // second. The third cuts kIronVow's members to 2, so the application goes through; the fourth
    // withdraws it, and the fifth therefore finds none. Having no guild since the second row, the
    // player can join in the last one.
    const std::vector<Case> cases = {
        {"a leader with members", kMorningStar, TeamApplyPopupLayer::Join, [] {}, -2, false,
         "すでにギルドに所属しています。"},
        {"a full guild", kIronVow, TeamApplyPopupLayer::Apply, [this] { leaveTheLodge(), fill(kIronVow); }, -4,
         false, "メンバーが満員のため加入できませんでした。"},
        {"an application", kIronVow, TeamApplyPopupLayer::Apply,
         [this] { guild(kIronVow).memberIds.resize(2); }, 2, true, "に加入申請しました!"},
        {"its withdrawal", kIronVow, TeamApplyPopupLayer::CancelApply, [] {}, 1, true, "の加入申請を取り消しました"},
        {"a withdrawal of no application", kIronVow, TeamApplyPopupLayer::CancelApply, [] {}, -1, false,
         "エラーが発生しました"},
        {"a guild that is gone", kIronVow, TeamApplyPopupLayer::Join, [] {}, -3, false, "エラーが発生しました"},
        {"joining at once", kMorningStar, TeamApplyPopupLayer::Join, [] {}, 1, true, "に加入しました!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Team> team = teamOf(c.teamId);
        // Runs after the Team is built, so a guild filled up here is full on the server by the
        // time the request arrives, as if others had joined while the player was looking.
        c.arrange();
        // Only the id is replaced, so the confirmation still shows the guild's name while the
        // sandbox is asked for a guild 404.
        if (c.status == -3) team->setTeamId(404);
        // Clears the counts of the previous row, so the single status and the single close
        // expected below belong to this popup.
        applyDelegate = RecordingApplyDelegate();
        TeamApplyPopupLayer* popup = openApply(team.get(), c.type);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(text(popup, "confirmTeamName"), guild(c.teamId).name);
        ASSERT_TRUE(confirm(popup)) << testing::dumpTree();
        EXPECT_EQ(popup->getStatus(), c.status);
        EXPECT_EQ(text(popup, "resultTeamName"), c.nameShown ? team->name : "");
        EXPECT_EQ(text(popup, "resultHeading"), c.heading);
        ASSERT_TRUE(press(popup, "resultInfoButton"));
        // Lets the closing play out, after which the popup must have left the tree.
        testing::runFor(0.3f);
        EXPECT_EQ(applyDelegate.infoStatuses, std::vector<int>{c.status});
        EXPECT_EQ(applyDelegate.closed, 1);
        EXPECT_TRUE(testing::findAll<TeamApplyPopupLayer>().empty());
    }
    // Checks the sandbox's record and the client's own player separately: a join that only one
    // side knew of would fail here.
    EXPECT_EQ(returning().teamId, kMorningStar);
    EXPECT_EQ(player()->team->getTeamId(), kMorningStar);
}

// Opens three popups in a row without resetting the delegate, so the closed count climbs 1, 2, 3
// while the info statuses stay empty until the last round.
TEST_F(TeamInfoPopupsTest, TouchesOutsideCloseTheConfirmationOrActAsTheResultsInfoButtonOnce) {
    // A player still in a guild would be refused with -2, so the application in the second round
    // needs this.
    leaveTheLodge();
    std::unique_ptr<Team> team = teamOf(kIronVow);
    TeamApplyPopupLayer* popup = openApply(team.get(), TeamApplyPopupLayer::Apply);
    testing::tap(engine::Vec2(320, 30));
    testing::runFor(0.3f);
    EXPECT_EQ(applyDelegate.closed, 1);
    EXPECT_TRUE(applyDelegate.infoStatuses.empty());
    EXPECT_TRUE(testing::findAll<TeamApplyPopupLayer>().empty());
    // Closing the confirmation from outside must not send the application.
    EXPECT_TRUE(requestsTo("/team/apply").empty());

    popup = openApply(team.get(), TeamApplyPopupLayer::Apply);
    ASSERT_TRUE(confirm(popup));
    ASSERT_TRUE(press(popup, "resultOkButton"));
    // Input waits while "ResultOut" plays.
    testing::tap(engine::Vec2(320, 30));
    testing::runFor(0.3f);
    // The OK press alone counts. Had the tap been taken as the info button, infoStatuses would
    // hold a value and the popup would have reported twice.
    EXPECT_EQ(applyDelegate.okPushed, 1);
    EXPECT_TRUE(applyDelegate.infoStatuses.empty());
    EXPECT_EQ(applyDelegate.closed, 2);

    // Withdraws the application made in the round before, which is why the status handed on is 1.
    popup = openApply(team.get(), TeamApplyPopupLayer::CancelApply);
    ASSERT_TRUE(confirm(popup));
    testing::tap(engine::Vec2(320, 30));
    testing::step();
    // The second tap falls into the closing started by the first; the list must hold one 1, not
    // two.
    testing::tap(engine::Vec2(320, 30));
    testing::runFor(0.3f);
    EXPECT_EQ(applyDelegate.infoStatuses, std::vector<int>{1});
    EXPECT_EQ(applyDelegate.closed, 3);
    EXPECT_EQ(kivtest::soundsPlayed("se/se_no.mp3"), 0u);
}

TEST_F(TeamInfoPopupsTest, AFailureKeepsTheConfirmationAndShowsTheConnectionErrorAndALateAnswerReachesNobody) {
    leaveTheLodge();
    std::unique_ptr<Team> team = teamOf(kMorningStar);
    // A server error and an unreadable body have to end the same way, so both go through the same
    // checks.
    for (const StatusSwitch::Failure& failure : {StatusSwitch::status(500), StatusSwitch::brokenBody()}) {
        world.statusSwitch().set("/team/apply", failure);
        TeamApplyPopupLayer* popup = openApply(team.get(), TeamApplyPopupLayer::Join);
        ASSERT_TRUE(press(popup, "confirmOkButton"));
        // While the request runs the player cannot cancel, so no popup closes with its answer
        // still on the way.
        EXPECT_FALSE(button(popup, "confirmCancelButton")->isEnabled());
        ASSERT_TRUE(pumpFrames([&] { return popup->getChildByTag(QVLayer::kPopupTagConnectionError) != nullptr; }));
        EXPECT_EQ(popup->getChildByTag(TeamApplyPopupLayer::kIndicatorTag), nullptr);
        EXPECT_TRUE(confirmShown(popup));
        EXPECT_FALSE(resultShown(popup));
        // The button is on again, which lets the player try once more from the same confirmation.
        EXPECT_TRUE(button(popup, "confirmOkButton")->isEnabled());
        EXPECT_EQ(returning().teamId, 0);
        popup->removeFromParent();
    }

    // The answer takes 0.5 s, which leaves time to remove the popup while the request is still
    // running.
    world.statusSwitch().set("/team/apply", StatusSwitch::slow(0.5));
    TeamApplyPopupLayer* popup = openApply(team.get(), TeamApplyPopupLayer::Join);
    ASSERT_TRUE(press(popup, "confirmOkButton"));
    popup->removeFromParent();
    // The sandbox carries out the join even though the popup is gone. The extra 0.5 s after it
    // gives the answer time to arrive and reach no delegate.
    ASSERT_TRUE(pumpFrames([&] { return returning().teamId == kMorningStar; }));
    testing::runFor(0.5f);
    EXPECT_TRUE(applyDelegate.infoStatuses.empty());
    EXPECT_EQ(applyDelegate.closed, 0);
}

// --- The detail popup -------------------------------------------------------------------------

TEST_F(TeamInfoPopupsTest, TheDetailPopupFetchesTheMembersAndListsThemTopDownInMemberOrder) {
    // Follows the popup from the bare list entry through the member fetch to an application made
    // from inside it.
    leaveTheLodge();
    guild(kIronVow).tower["water"].lv = 7;
    // A list entry comes without its members, unlike the Team used for the own guild's popup, so
    // the popup has to fetch them and shows its shade until then.
    std::unique_ptr<Team> team = listEntryOf(kIronVow);
    TeamInfoPopupLayer* popup = TeamInfoPopupLayer::create(nullptr, team.get());
    ASSERT_NE(popup, nullptr);
    scene->addChild(popup, QVLayer::kTopmostZOrder);
    testing::step();
    EXPECT_TRUE(visible(popup, "shade"));
    EXPECT_FALSE(visible(popup, "joinButton"));
    EXPECT_TRUE(visible(popup, "applyButton"));
    EXPECT_FALSE(button(popup, "applyButton")->isEnabled());
    // The guild's name and tower levels come with the entry and are readable before the members
    // arrive; water's level 7 belongs in towerLv2.
    EXPECT_EQ(text(popup, "towerLv2"), "7");
    EXPECT_EQ(text(popup, "teamName"), "Iron Vow");
    ASSERT_TRUE(pumpFrames([&] { return !visible(popup, "shade"); }));
    EXPECT_EQ(requestsTo("/team/members").size(), 1u);
    EXPECT_TRUE(button(popup, "applyButton")->isEnabled());
    const std::vector<TeamMemberCell*> rows = testing::findAll<TeamMemberCell>(popup);
    ASSERT_EQ(rows.size(), 2u);
    std::vector<std::string> names;
    // Sorts the rows by where they stand on the screen, since the order in which findAll meets
    // them in the tree need not be the order the player reads.
    for (engine::Node* row : testing::inReadingOrder({rows.begin(), rows.end()})) names.push_back(text(row, "name"));
    EXPECT_EQ(names, (std::vector<std::string>{"Dov", "Eira"}));

    // Applying from the popup: the applied answer closes it.
    ASSERT_TRUE(press(popup, "applyButton"));
    testing::runFor(0.25f);
    auto* apply = testing::findAll<TeamApplyPopupLayer>(popup).front();
    EXPECT_EQ(apply->getRequestType(), TeamApplyPopupLayer::Apply);
    ASSERT_TRUE(confirm(apply));
    ASSERT_TRUE(press(apply, "resultInfoButton"));
    // Long enough for the inner popup to close and then the detail popup, which closes itself
    // because the application was accepted.
    testing::runFor(0.5f);
    EXPECT_TRUE(testing::findAll<TeamInfoPopupLayer>().empty());
    EXPECT_TRUE(guild(kIronVow).applicantIds.count(returning().userId));
}

TEST_F(TeamInfoPopupsTest, TheOwnGuildsPopupKeepsItsButtonsOffAndClosingWaitsForTheIntro) {
    // This Team already holds its members, so no shade, no fetch and no waiting for an answer are
    // expected.
    std::unique_ptr<Team> team = teamOf(kLodge);
    TeamInfoPopupLayer* popup = TeamInfoPopupLayer::create(nullptr, team.get());
    scene->addChild(popup, QVLayer::kTopmostZOrder);
    testing::step();
    // The members came with the guild: nothing is fetched.
    EXPECT_FALSE(visible(popup, "shade"));
    // The Lodge asks for its leader's approval: its door is the application.
    EXPECT_TRUE(visible(popup, "applyButton"));
    // A touch outside during "Intro" changes nothing and keeps input on.
    testing::tap(engine::Vec2(320, 10));
    testing::step();
    EXPECT_TRUE(inputEnabled());
    EXPECT_TRUE(popup->isVisible());
    testing::runFor(0.3f);
    // The "Intro" is over by now, so the button is off because the guild is the player's own and
    // not because the popup is still opening.
    EXPECT_FALSE(button(popup, "applyButton")->isEnabled());
    // The Lodge's four members are listed; three rows fit the table.
    EXPECT_EQ(popup->numberOfCellsInTableView(nullptr), 4);
    EXPECT_EQ(testing::findAll<TeamMemberCell>(popup).size(), 3u);
    EXPECT_TRUE(requestsTo("/team/members").empty());
    testing::back();
    testing::step();
    // Back has started the closing. Input stays off while it plays and must be on again once the
    // popup has gone, or the screen below would be dead.
    EXPECT_FALSE(inputEnabled());
    testing::runFor(0.3f);
    EXPECT_TRUE(inputEnabled());
    EXPECT_TRUE(testing::findAll<TeamInfoPopupLayer>().empty());
    // Two matches the two attempts to close: the touch outside during "Intro" and the back key.
    EXPECT_EQ(kivtest::soundsPlayed("se/se_no.mp3"), 2u);
}

TEST_F(TeamInfoPopupsTest, JoiningFromThePopupMovesToTheGuildHomeAndBadMembersLeaveItUsable) {
    leaveTheLodge();
    std::unique_ptr<Team> team = listEntryOf(kMorningStar);
    // Answers with a status and no usable members. The shade must still go away, leaving an empty
    // table rather than a blocked popup.
    world.statusSwitch().set("/team/members", StatusSwitch::statusBody(1));
    TeamInfoPopupLayer* popup = TeamInfoPopupLayer::create(nullptr, team.get());
    scene->addChild(popup, QVLayer::kTopmostZOrder);
    ASSERT_TRUE(pumpFrames([&] { return !visible(popup, "shade"); }));
    EXPECT_TRUE(testing::findAll<TeamMemberCell>(popup).empty());
    world.statusSwitch().set("/team/members", StatusSwitch::status(500));
    // Asks for the members again, this time into a server error, which must show the connection
    // error and still leave the join button usable.
    popup->updateTeamMembers();
    ASSERT_TRUE(pumpFrames([&] { return popup->getChildByTag(QVLayer::kPopupTagConnectionError) != nullptr; }));
    EXPECT_FALSE(visible(popup, "shade"));
    EXPECT_TRUE(button(popup, "joinButton")->isEnabled());
    popup->getChildByTag(QVLayer::kPopupTagConnectionError)->removeFromParent();
    // The real sandbox rules have to answer again before the join below can succeed.
    world.statusSwitch().clearAll();

    testing::runFor(0.3f);
    ASSERT_TRUE(press(popup, "joinButton"));
    testing::runFor(0.25f);
    auto* join = testing::findAll<TeamApplyPopupLayer>(popup).front();
    ASSERT_TRUE(confirm(join));
    ASSERT_TRUE(press(join, "resultInfoButton"));
    // Joining changes the screen, so the popup pointers taken above are not used from here on.
    ASSERT_TRUE(pumpFrames([] { return showsLayout(LayoutNames::TeamHomeLayer); }));
    EXPECT_TRUE(inputEnabled());
    EXPECT_EQ(returning().teamId, kMorningStar);
}

}  // namespace
