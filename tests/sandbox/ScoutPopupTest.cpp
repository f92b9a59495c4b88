/*
 * Drives the scout offer and withdrawal popups with taps against an in-process server and checks
 * both ends: what the popup shows, and what the guild and player records hold afterwards. SetUp
 * signs in, founds a guild and picks a target without one; open() then puts a popup for that
 * target over the running scene. Time passes as the tests step it, so a request is followed by
 * pumping frames until its answer shows. The callback counter tells a closed result from a cancel,
 * a refusal or an answer that came too late. The last test turns to the card inside the popup and
 * its long press.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Classes/Guild/Team.h"
#include "Classes/Player.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVLayer.h"
#include "Classes/Scout/ScoutCancelPopupLayer.h"
#include "Classes/Scout/ScoutConfirmCell.h"
#include "Classes/Scout/ScoutConfirmCellDelegate.h"
#include "Classes/Scout/ScoutPopupLayer.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/Clock.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "sandbox/GuildRecord.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

// The scout popups over a screen, as the returning player who leads a guild of its own, against
// the in-process sandbox over HTTPS, on the manual clock and with real taps.
class ScoutPopupTest : public UnitScreensFixture {
protected:
    // The sign-in comes first because the guild is founded for the signed-in player. The popups'
    // player is then built by hand: name and id come from the target's record, so that requests
    // and headings agree with the server, while level, power and profile are fixed numbers for the
    // card to show.
    void SetUp() override {
        signInAsReturningPlayer();
        guild = &world.world().createGuild(returning(), "Our guild", engine::clock::nowUnixSeconds());
        // There is no break, so the last player with a teamId of 0 is taken. The returning player
        // is ruled out by id, whatever its own teamId says.
        for (sandbox::PlayerRecord* other : world.world().players()) {
            if (other->teamId == 0 && other->userId != returning().userId) target = other;
        }
        // The target is dereferenced just below. A fatal failure in SetUp also keeps the test body
        // from running.
        ASSERT_NE(target, nullptr);
        shownPlayer = Player::create();
        // Held until the fixture's destructor, because the player has to outlive the frames a test
        // steps through and is handed to several popups and cards.
        shownPlayer->retain();
        shownPlayer->setName(target->name);
        shownPlayer->setPlayerId(target->userId);
        shownPlayer->setLv(23);
        shownPlayer->setPower(4567);
        shownPlayer->setProfileTeamScale(3);
        shownPlayer->setProfileAtmosphere1(2);
        shownPlayer->setProfileAtmosphere2(4);
        shownPlayer->setProfilePlaytime(1);
    }
    // SetUp can stop at its assertion before the player is made, so a null shownPlayer has to be
    // expected here.
    ~ScoutPopupTest() override {
        if (shownPlayer != nullptr) shownPlayer->release();
    }

    // The popup added over the running scene, its "ConfirmIn" played.
    template <class Popup>
    Popup* open() {
        // Each popup a test opens gets the same counter, so callbacks is a total over the whole
        // test and not a count for one popup.
        Popup* popup = Popup::create(shownPlayer, [this] { ++callbacks; });
        if (popup == nullptr) return nullptr;
        scene->addChild(popup, QVLayer::kTopmostZOrder);
        testing::runFor(0.25f);
        return popup;
    }
    static engine::Node* member(engine::Node* popup, const std::string& name) {
        return testing::findByMember(popup, name);
    }
    static std::string text(engine::Node* root, const std::string& name) {
        auto* label = dynamic_cast<engine::Label*>(member(root, name));
        return label != nullptr ? label->getString() : "<none>";
    }
    // Gives false when the button is missing or not running, and true for a disabled one.
    // ASSERT_TRUE on it therefore says that the touch was sent, not that the popup acted on it;
    // the tests of blocked input depend on this and check the effect separately.
    static bool tapButton(engine::Node* popup, const std::string& name) {
        engine::Node* button = testing::findByName(popup, name);
        if (button == nullptr || !button->isRunning()) return false;
        testing::tap(centre(button));
        testing::step();
        return true;
    }
    // Both panels are members of the popup from its opening on, so the visible one tells the
    // stage: the confirmation until the server agrees, the result after that.
    static bool confirmShown(engine::Node* popup) { return member(popup, "confirmPopup")->isVisible(); }
    static bool resultShown(engine::Node* popup) { return member(popup, "resultPopup")->isVisible(); }
    static bool buttonEnabled(engine::Node* popup, const std::string& name) {
        // The name must belong to a ControlButton under the popup, since the result of the cast is
        // used at once.
        return dynamic_cast<engine::ControlButton*>(testing::findByName(popup, name))->isEnabled();
    }
    // Whether any node under the root shows a text containing the part.
    static bool showsText(engine::Node* root, const std::string& part) {
        for (engine::Node* node : testing::allNodes(root)) {
            if (node->getTestText().find(part) != std::string::npos) return true;
        }
        return false;
    }
    // Grows the member list until isFull() turns true, so the limit need not be known here. The
    // ids from 90000 up are mere list entries; no player records are made for them.
    void fillTheGuild() {
        for (int filler = 90000; !guild->isFull(); ++filler) guild->memberIds.push_back(filler);
    }
    // The first wait lets the message open before its button is tapped, the second lets it close
    // before the test goes on. A fatal assertion in here ends this helper alone, and the calling
    // test runs on.
    static void closeMessage(engine::Node* popup, int tag) {
        auto* message = dynamic_cast<PopupLayer*>(popup->getChildByTag(tag));
        ASSERT_NE(message, nullptr) << testing::dumpTree();
        testing::runFor(0.3f);
        ASSERT_TRUE(tapMember(message, "button"));
        testing::runFor(0.3f);
    }

    // The guild and the target are records of the sandbox's world and, unlike shownPlayer, are not
    // released here. Tests change them to prepare a case and read them to see what the server did.
    sandbox::GuildRecord* guild = nullptr;
    sandbox::PlayerRecord* target = nullptr;
    Player* shownPlayer = nullptr;
    int callbacks = 0;
};

TEST_F(ScoutPopupTest, TheConfirmationShowsTheHeadingInOneCentredLineAndThePlayersCard) {
    ScoutPopupLayer* popup = open<ScoutPopupLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(confirmShown(popup));
    EXPECT_FALSE(resultShown(popup));
    EXPECT_EQ(text(popup, "confirmHeadingName"), target->name);
    auto* name = dynamic_cast<engine::Label*>(member(popup, "confirmHeadingName"));
    auto* heading = dynamic_cast<engine::Label*>(member(popup, "confirmHeading"));
    engine::Node* line = member(popup, "confirmHeadingNode");
    const float nameWidth = name->getContentSize().width;
    EXPECT_GT(nameWidth, 0);
    EXPECT_FLOAT_EQ(heading->getPositionX(), nameWidth);
    // The name and the rest of the heading are two labels, the second beginning where the first
    // ends, and their common node is shifted so that the pair is centred. With a parent 600 wide,
    // a name of 100 and a heading of 300, the node would stand at (600 - 100 - 300) / 2 = 100.
    EXPECT_FLOAT_EQ(line->getPositionX(),
                    (line->getParent()->getContentSize().width - nameWidth - heading->getContentSize().width) / 2);

    engine::Node* card = member(popup, "userInfoNode");
    ASSERT_NE(dynamic_cast<ScoutConfirmCell*>(card), nullptr);
    EXPECT_EQ(text(card, "nameLabel"), target->name);
    EXPECT_EQ(text(card, "lvLabel"), "23");
    EXPECT_EQ(text(card, "powerLabel"), "4567");
    EXPECT_EQ(text(card, "cond1"), "メンバー10人以上");
    EXPECT_EQ(text(card, "cond2"), "そこそこ");
    EXPECT_EQ(text(card, "cond3"), "ヴォール少なめ");
    EXPECT_EQ(text(card, "cond4"), "朝・昼がにぎやか");
}

TEST_F(ScoutPopupTest, TheLastLoginShowsInDaysHoursOrMinutesAndANeverSeenPlayerStillGetsACard) {
    ScoutPopupLayer* popup = open<ScoutPopupLayer>();
    auto* card = dynamic_cast<ScoutConfirmCell*>(member(popup, "userInfoNode"));
    ASSERT_NE(card, nullptr);
    // Read once for the whole table. No frame is stepped in the loop, so the ages in the rows stay
    // exact.
    const long now = static_cast<long>(engine::clock::nowUnixSeconds());
    struct Case {
        const char* what;
        long lastLogin;
        std::string number;
        float imageWidth;  // of "team/days_ago.png", "team/hours_ago.png", "team/minutes_ago.png"
    };
    // The largest unit that fits is shown: 2 * 86400 + 5 = 172805 s gives 2 days, 3 * 3600 + 60 =
    // 10860 s gives 3 hours, 300 s gives 5 minutes. A last login of 0 is counted from the epoch,
    // which makes it now / 86400 days.
    const std::vector<Case> cases = {
        {"two days", now - 2 * 86400 - 5, "2", 72},
        {"three hours", now - 3 * 3600 - 60, "3", 84},
        {"five minutes", now - 5 * 60, "5", 48},
        {"never", 0, std::to_string(now / 86400), 72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shownPlayer->setLastLogin(c.lastLogin);
        // The same card is filled again for each row, so a row also shows that the image of the
        // previous unit has been replaced.
        card->setScoutInfo(shownPlayer, false);
        EXPECT_EQ(text(card, "lastLoginLabel"), c.number);
        auto* unit = dynamic_cast<engine::Sprite*>(member(card, "lastLoginSprite"));
        EXPECT_FLOAT_EQ(unit->getTextureRect().size.width, c.imageWidth);
        // The number keeps a gap of 5 to the unit's image, whose width varies. For hours it stands
        // 84 + 5 = 89 to the left of the sprite's position.
        EXPECT_FLOAT_EQ(member(card, "lastLoginLabel")->getPositionX(), unit->getPositionX() - c.imageWidth - 5);
    }
}

TEST_F(ScoutPopupTest, AnOfferIsSentBehindTheIndicatorAndClosingItsResultCallsTheCallbackOnce) {
    ScoutPopupLayer* popup = open<ScoutPopupLayer>();
    ASSERT_NE(popup, nullptr);
    // Held because the popup leaves its parent at the end, and its parent and visibility are still
    // read after that.
    popup->retain();
    // A touch inside the confirmation but on no button does nothing.
    engine::Node* panel = member(popup, "confirmPopup");
    testing::tap(panel->convertToWorldSpace(engine::Vec2(520, 560)));
    testing::runFor(0.3f);
    EXPECT_TRUE(confirmShown(popup));
    EXPECT_NE(popup->getParent(), nullptr);

    // Holds the answer back, so that the checks on the indicator and the disabled buttons run
    // while the request is still out.
    world.statusSwitch().set("/user/scout", StatusSwitch::slow(0.5));
    ASSERT_TRUE(tapButton(popup, "confirmOkButton"));
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), 1u);
    EXPECT_NE(popup->getChildByTag(ScoutPopupBaseLayer::kIndicatorTag), nullptr);
    EXPECT_FALSE(buttonEnabled(popup, "confirmCancelButton"));
    EXPECT_FALSE(buttonEnabled(popup, "resultOkButton"));
    // Touches during the request are swallowed and do nothing, outside the panel as well.
    testing::tap(engine::Vec2(320, 60));
    testing::step();
    // The tap is sent although the cancel button is disabled. What proves that it was ignored is
    // the confirmation still being shown, and later the single request.
    ASSERT_TRUE(tapButton(popup, "confirmCancelButton"));
    EXPECT_TRUE(confirmShown(popup));

    ASSERT_TRUE(pumpFrames([&] { return resultShown(popup); }));
    ASSERT_EQ(requestsTo("/user/scout").size(), 1u);
    EXPECT_EQ(popup->getChildByTag(ScoutPopupBaseLayer::kIndicatorTag), nullptr);
    EXPECT_FALSE(confirmShown(popup));
    EXPECT_EQ(text(popup, "resultHeading"), target->name + "をスカウトしました");
    EXPECT_EQ(requestsTo("/user/scout").front()->intValue("target_id"), target->userId);
    // An offer is recorded on both sides: the guild lists the player and the player lists the
    // guild.
    EXPECT_EQ(guild->scoutedUserIds.count(target->userId), 1u);
    EXPECT_EQ(target->scoutingTeamIds.count(guild->teamId), 1u);
    // The callback waits for the result to be closed; the server's answer alone does not call it.
    EXPECT_EQ(callbacks, 0);

    testing::runFor(0.25f);
    ASSERT_TRUE(tapButton(popup, "resultOkButton"));
    // The count is already 1 one frame after the tap, so the callback does not wait for the
    // closing timeline. That is why a second tap during the timeline has to be checked.
    EXPECT_EQ(callbacks, 1);
    // A second tap while "ResultOut" plays changes nothing.
    ASSERT_TRUE(tapButton(popup, "resultOkButton"));
    testing::runFor(0.3f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_FALSE(popup->isVisible());
    popup->release();
}

TEST_F(ScoutPopupTest, ATouchOutsideTheResultClosesItLikeItsButton) {
    ScoutPopupLayer* popup = open<ScoutPopupLayer>();
    ASSERT_TRUE(tapButton(popup, "confirmOkButton"));
    ASSERT_TRUE(pumpFrames([&] { return resultShown(popup); }));
    testing::runFor(0.25f);
    // This point lies outside the panel. On the result it counts as the OK button and calls the
    // callback, on the confirmation it closes the popup without one, and during a request it does
    // nothing.
    testing::tap(engine::Vec2(320, 60));
    testing::runFor(0.3f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(testing::findAll<ScoutPopupLayer>().empty());
}

TEST_F(ScoutPopupTest, AFullGuildIsToldAndTheConfirmationStaysOpenForTheCancel) {
    fillTheGuild();
    ScoutPopupLayer* popup = open<ScoutPopupLayer>();
    ASSERT_TRUE(tapButton(popup, "confirmOkButton"));
    // A full guild gets a message of its own under the default popup tag, which is how it is told
    // apart from the connection error used for other refusals.
    ASSERT_TRUE(pumpFrames([&] { return popup->getChildByTag(QVLayer::kPopupTagDefault) != nullptr; }));
    EXPECT_TRUE(showsText(popup->getChildByTag(QVLayer::kPopupTagDefault), "ギルドのメンバーがいっぱいです。"));
    EXPECT_EQ(popup->getChildByTag(QVLayer::kPopupTagConnectionError), nullptr);
    EXPECT_EQ(popup->getChildByTag(ScoutPopupBaseLayer::kIndicatorTag), nullptr);
    EXPECT_TRUE(buttonEnabled(popup, "confirmOkButton"));
    EXPECT_EQ(guild->scoutedUserIds.count(target->userId), 0u);
    closeMessage(popup, QVLayer::kPopupTagDefault);
    EXPECT_TRUE(confirmShown(popup));

    ASSERT_TRUE(tapButton(popup, "confirmCancelButton"));
    EXPECT_EQ(kivtest::soundsPlayed("se/se_no.mp3"), 1u);
    testing::runFor(0.3f);
    EXPECT_TRUE(testing::findAll<ScoutPopupLayer>().empty());
    // Cancelling closes the popup as the result's button does, but without the callback.
    EXPECT_EQ(callbacks, 0);
}

TEST_F(ScoutPopupTest, RefusalsAndFailuresShowTheConnectionErrorPopupAndLeaveTheConfirmationOpen) {
    struct Case {
        const char* what;
        bool scoutPopup;  // else the withdrawal
        bool leader;
        std::optional<StatusSwitch::Failure> failure;  // none: the server refuses by itself
        const char* code;
    };
    // The code is matched as a part of the text, so "コード：500-" leaves open what follows the dash.
    // Refusals by the server itself show as 0-0, while the injected failures carry their HTTP
    // status: 500, or 200 for a body that can't be read.
    const std::vector<Case> cases = {
        {"offer from a player who leads no guild", true, false, std::nullopt, "コード：0-0"},
        {"offer to a guild mate", true, true, std::nullopt, "コード：0-0"},
        {"offer, HTTP 500", true, true, StatusSwitch::status(500), "コード：500-"},
        {"withdrawal refused with -6", false, false, std::nullopt, "コード：0-0"},
        {"withdrawal, broken body", false, true, StatusSwitch::brokenBody(), "コード：200-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The world lives through all rows, so the failure of the row before has to be removed
        // first.
        world.statusSwitch().clearAll();
        if (c.failure) world.statusSwitch().set(c.scoutPopup ? "/user/scout" : "/team/scout/withdraw", *c.failure);
        // With a leader id of 0 the returning player no longer leads the guild, which is what the
        // two rows refused for lack of leadership need.
        guild->leaderUserId = c.leader ? returning().userId : 0;
        // True for the row "offer to a guild mate" alone: an offer, made by the leader, with no
        // injected failure.
        const bool mate = c.scoutPopup && c.leader && !c.failure;
        if (mate) world.world().joinGuild(*target, *guild);
        ScoutPopupBaseLayer* popup = nullptr;
        if (c.scoutPopup) {
            popup = open<ScoutPopupLayer>();
        } else {
            popup = open<ScoutCancelPopupLayer>();
        }
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(tapButton(popup, "confirmOkButton"));
        ASSERT_TRUE(pumpFrames([&] { return popup->getChildByTag(QVLayer::kPopupTagConnectionError) != nullptr; }));
        EXPECT_TRUE(showsText(popup->getChildByTag(QVLayer::kPopupTagConnectionError), c.code)) << testing::dumpTree();
        EXPECT_EQ(popup->getChildByTag(QVLayer::kPopupTagDefault), nullptr);
        EXPECT_EQ(popup->getChildByTag(ScoutPopupBaseLayer::kIndicatorTag), nullptr);
        EXPECT_TRUE(buttonEnabled(popup, "confirmOkButton"));
        closeMessage(popup, QVLayer::kPopupTagConnectionError);
        EXPECT_TRUE(confirmShown(popup));
        EXPECT_FALSE(resultShown(popup));
        // A touch outside the confirmation closes the popup without a callback; held so that
        // it can still be asked for its parent once it has gone.
        popup->retain();
        testing::tap(engine::Vec2(320, 60));
        testing::runFor(0.3f);
        EXPECT_EQ(popup->getParent(), nullptr);
        popup->release();
        // Takes the target out of the guild again, so that the following rows are not refused for
        // the membership.
        if (mate) world.world().leaveGuild(*target);
    }
    EXPECT_EQ(callbacks, 0);
}

TEST_F(ScoutPopupTest, AWithdrawalSendsTheTargetAndShowsItsOwnResult) {
    // Puts a pending offer straight into both records, the same state that a sent offer leaves
    // behind.
    guild->scoutedUserIds.insert(target->userId);
    target->scoutingTeamIds.insert(guild->teamId);
    ScoutCancelPopupLayer* popup = open<ScoutCancelPopupLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(text(popup, "confirmHeadingName"), target->name);
    ASSERT_TRUE(tapButton(popup, "confirmOkButton"));
    ASSERT_TRUE(pumpFrames([&] { return resultShown(popup); }));
    EXPECT_EQ(text(popup, "resultHeading"), target->name + "のスカウトを取り下げました");
    // The withdrawal calls its parameter "target_user_id", where the offer uses "target_id".
    EXPECT_EQ(requestsTo("/team/scout/withdraw").front()->intValue("target_user_id"), target->userId);
    EXPECT_EQ(guild->scoutedUserIds.count(target->userId), 0u);
    EXPECT_EQ(target->scoutingTeamIds.count(guild->teamId), 0u);
    testing::runFor(0.25f);
    ASSERT_TRUE(tapButton(popup, "resultOkButton"));
    testing::runFor(0.3f);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(ScoutPopupTest, AnAnswerAfterTheScreenHasGoneReachesNobody) {
    world.statusSwitch().set("/user/scout", StatusSwitch::slow(0.5));
    ScoutPopupLayer* popup = open<ScoutPopupLayer>();
    ASSERT_TRUE(tapButton(popup, "confirmOkButton"));
    // Leaves the screen while the delayed request is still out, so the popup is gone before its
    // answer arrives.
    kiv::transitionTo("DungeonCCB/DungeonAreaSelectLayer");
    testing::step();
    EXPECT_TRUE(testing::findAll<ScoutPopupLayer>().empty());
    // Waits for the server's record and not for the client. It shows that the offer was carried
    // out, so a callback count of 0 can't come from a request that never arrived.
    ASSERT_TRUE(pumpFrames([&] { return guild->scoutedUserIds.count(target->userId) == 1; }));
    // Leaves the answer time to come back to the client before the count is read.
    testing::runFor(0.5f);
    EXPECT_EQ(callbacks, 0);
}

// Records the long presses of a card.
struct LongPresses : ScoutConfirmCellDelegate {
    void onScoutConfirmCellLongPressed(ScoutConfirmCell*) override { ++count; }
    int count = 0;
};

TEST_F(ScoutPopupTest, AHoldOnTheFaceTellsTheCardsDelegateWhichThePopupsLeaveUnset) {
    ScoutPopupLayer* popup = open<ScoutPopupLayer>();
    auto* card = dynamic_cast<ScoutConfirmCell*>(member(popup, "userInfoNode"));
    ASSERT_NE(card, nullptr);
    // The popup sets no delegate, so the first hold below must pass with nobody to tell and leave
    // the card unpressed.
    EXPECT_EQ(card->getDelegate(), nullptr);
    engine::Node* face = member(card, "infoButton");
    ASSERT_TRUE(testing::longPress(face, 0.3f));
    EXPECT_FALSE(card->isPressed());
    EXPECT_TRUE(confirmShown(popup));

    LongPresses presses;
    card->setDelegate(&presses);
    ASSERT_TRUE(testing::longPress(face, 0.3f));
    EXPECT_EQ(presses.count, 1);
    // Released before 0.2 s, or moved off the face: no long press.
    ASSERT_TRUE(testing::longPress(face, 0.1f));
    testing::runFor(0.2f);
    testing::press(centre(face));
    // Moving 200 away straight after the press leaves the face before 0.2 s have passed. The 0.3 s
    // that follow would be enough for a long press if the touch were still on it.
    ASSERT_TRUE(testing::moveTo(centre(face) + engine::Vec2(0, -200)));
    testing::runFor(0.3f);
    ASSERT_TRUE(testing::release());
    EXPECT_EQ(presses.count, 1);
    // The face's own button takes no touch.
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), 0u);
    EXPECT_TRUE(confirmShown(popup));
    // The delegate is a local of this test, so the card must let go of it before the test returns.
    card->setDelegate(nullptr);
}

}  // namespace
