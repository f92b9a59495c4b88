/*
 * Walks a room number from the pad's digit buttons into the join screen, on to one join request,
 * and then to whatever the answer calls for: the party room, a popup or the stamina prompt. Most
 * tests skip the pad and open the join screen directly. The sandbox either answers from a room
 * made in its own world or gives a status forced on the join path, which has to be set before the
 * screen opens because the request goes out on its own. Waiting is done by pumping frames until a
 * condition holds, and the sandbox's record of requests shows how often the client really asked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Dungeon/DungeonMenuLayer.h"
#include "Classes/Dungeon/DungeonStaminaInfoLayer.h"
#include "Classes/Dungeon/PartyNumberEntryLayer.h"
#include "Classes/Dungeon/PartyRoomJoinLayer.h"
#include "Classes/Dungeon/PartyRoomReadyLayer.h"
#include "Classes/Home/HomeLayer.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/PopupLayer.h"
#include "Classes/Shop/ShopMenuLayer.h"
#include "engine/platform/Clock.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Label.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

constexpr const char* kJoinPath = "/rooms/join";
constexpr int kStageId = 1;

// The number pad and the join screen as the returning player, against the in-process sandbox
// over HTTPS, on the manual clock and with real taps.
class PartyJoinScreensTest : public UnitScreensFixture {
protected:
    void SetUp() override { signInAsReturningPlayer(); }

    PartyNumberEntryLayer* openPad() {
        return dynamic_cast<PartyNumberEntryLayer*>(open(LayoutNames::PartyNumberEntryLayer));
    }
    static std::string entered(engine::Node* pad) {
        auto* label = dynamic_cast<engine::Label*>(testing::findByMember(pad, "enteredNumberLabel"));
        return label != nullptr ? label->getString() : "<none>";
    }
    // The assertion inside returns from this helper alone. The calling test carries on after a
    // failed press, although the failure is recorded.
    static void typeDigits(engine::Node* pad, const std::string& digits) {
        for (char digit : digits) ASSERT_TRUE(press(pad, std::string("numberPadButton") + digit));
    }

    // The join screen opened as an opener opens it: the number (and the way back) set before it shows.
    PartyRoomJoinLayer* openJoin(int roomNumber, const std::string& back) {
        auto* join = dynamic_cast<PartyRoomJoinLayer*>(kiv::createNodeFromCCB(LayoutNames::PartyRoomJoinLayer));
        if (join == nullptr) return nullptr;
        // With kNoRoomNumber the setter is skipped altogether, which gives the screen of an opener
        // that did not set a number.
        if (roomNumber != PartyRoomJoinLayer::kNoRoomNumber) join->setRoomNumber(roomNumber);
        join->setBackCCB(back);
        kiv::transitionTo(join);
        // Callers look at the screen as these two steps leave it. The open-room test expects the
        // activity indicator and blocked input at that moment, before it waits for the answer.
        testing::step();
        testing::step();
        return join;
    }
    // The popup the screen shows once its answer is in, or null.
    static PopupLayer* popupOf(engine::Node* screen) {
        PopupLayer* popup = nullptr;
        // The condition stores its find in the captured pointer. Each child that is not a popup
        // sets it back to null, so a wait that runs out returns null and the result of pumpFrames
        // can be ignored. Only direct children are searched.
        pumpFrames([&] {
            for (engine::Node* child : screen->getChildren()) {
                if ((popup = dynamic_cast<PopupLayer*>(child)) != nullptr) return true;
            }
            return false;
        });
        return popup;
    }
    static std::string textOf(PopupLayer* popup, const std::string& member) {
        auto* label = dynamic_cast<engine::Label*>(testing::findByMember(popup, member));
        return label != nullptr ? label->getString() : "<none>";
    }
    static bool closePopup(PopupLayer* popup) {
        // Time runs for 0.3 s before the tap and again after it. The result tells whether the tap
        // landed, not whether a new screen came up, so callers wait for that themselves.
        testing::runFor(0.3f);
        const bool tapped = tapMember(popup, "button");
        testing::runFor(0.3f);
        return tapped;
    }
    static DungeonStaminaInfoLayer* prompt(engine::Node* screen) {
        // Null while no prompt is up, which lets the same call serve as a wait condition. Tests
        // look the prompt up again for each tap instead of keeping a pointer.
        const auto prompts = testing::findAll<DungeonStaminaInfoLayer>(screen);
        return prompts.empty() ? nullptr : prompts.front();
    }
};

TEST_F(PartyJoinScreensTest, DigitsFillFromTheLeftUpToSixAndClearEmptiesThem) {
    PartyNumberEntryLayer* pad = openPad();
    ASSERT_NE(pad, nullptr) << testing::dumpTree();
    EXPECT_EQ(entered(pad), "------");
    typeDigits(pad, "12");
    EXPECT_EQ(entered(pad), "12----");
    // Two places are taken, so 3, 4, 5 and 6 fill the rest and the last five presses change
    // nothing.
    typeDigits(pad, "345678901");
    EXPECT_EQ(entered(pad), "123456") << "eleven presses: the first six land";
    // Two presses plus nine make 11, so a digit that finds no free place still sounds. The count
    // is absolute: an earlier step that played this sound would break it.
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), 11u);
    ASSERT_TRUE(press(pad, "clearButton"));
    EXPECT_EQ(entered(pad), "------");
}

TEST_F(PartyJoinScreensTest, FiveDigitsAreRefusedAndSixHandTheNumberToTheJoinScreen) {
    PartyNumberEntryLayer* pad = openPad();
    ASSERT_NE(pad, nullptr);
    // Leading zeros count as typed places. 00012 is refused for having five digits, whatever its
    // value.
    typeDigits(pad, "00012");
    ASSERT_TRUE(press(pad, "joinButton"));
    PopupLayer* refused = popupTitled(PartyNumberEntryLayer::kIncompleteTitle);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(textOf(refused, "bodyLabel"), PartyNumberEntryLayer::kIncompleteBody);
    ASSERT_TRUE(closePopup(refused));
    // The refusal leaves the entry alone, so one more digit completes it as 000123 below.
    EXPECT_EQ(entered(pad), "00012-");
    EXPECT_TRUE(requestsTo(kJoinPath).empty());

    // A refused join leaves its screen up behind a popup instead of moving on to a party room, so
    // the number and the way back can still be read from it.
    world.statusSwitch().set(kJoinPath, StatusSwitch::statusBody(PartyRoomJoinLayer::kNoSuchRoom));
    typeDigits(pad, "3");
    ASSERT_TRUE(press(pad, "joinButton"));
    ASSERT_TRUE(waitFor<PartyRoomJoinLayer>()) << testing::dumpTree();
    // The six characters 000123 are read as a decimal number, which drops the zeros.
    EXPECT_EQ(shown<PartyRoomJoinLayer>()->getRoomNumber(), 123);
    EXPECT_EQ(shown<PartyRoomJoinLayer>()->getBackCCB(), LayoutNames::PartyNumberEntryLayer);
    ASSERT_TRUE(pumpFrames([&] { return requestsTo(kJoinPath).size() == 1; }));
    EXPECT_EQ(requestsTo(kJoinPath).front()->intValue("room_id"), 123);
}

TEST_F(PartyJoinScreensTest, CancelAndTheHeadersBackLeaveForTheAdventureMenuAfterTheOutro) {
    for (const char* way : {"cancelButton", "backButton"}) {
        SCOPED_TRACE(way);
        PartyNumberEntryLayer* pad = openPad();
        ASSERT_NE(pad, nullptr);
        ASSERT_TRUE(press(pad, way));
        EXPECT_FALSE(inputEnabled()) << "while the outro plays";
        ASSERT_TRUE(waitFor<DungeonMenuLayer>()) << testing::dumpTree();
    }
}

TEST_F(PartyJoinScreensTest, AnOpenRoomOpensThePartyRoomOnTheAnswersServerWithTheWayBack) {
    // The room is made directly in the sandbox's world, so the one request counted at the end is
    // the screen's own.
    const int room = world.world().createRoom(kStageId);
    PartyRoomJoinLayer* join = openJoin(room, LayoutNames::PartyNumberEntryLayer);
    ASSERT_NE(join, nullptr);
    EXPECT_NE(join->getActivityIndicator(), nullptr);
    EXPECT_FALSE(inputEnabled());
    ASSERT_TRUE(waitFor<PartyRoomReadyLayer>()) << testing::dumpTree();
    auto* ready = shown<PartyRoomReadyLayer>();
    EXPECT_EQ(ready->getRoomNumber(), room);
    // The test does not give the join screen a server, so this address can only have come through
    // the answer.
    EXPECT_EQ(ready->getRoomServer(), world.directory().roomHost);
    EXPECT_EQ(ready->getBackCCB(), LayoutNames::PartyNumberEntryLayer);
    EXPECT_EQ(requestsTo(kJoinPath).size(), 1u);
}

TEST_F(PartyJoinScreensTest, EachRefusalIsToldInAPopupWhoseButtonGoesBack) {
    // The -5 body carries combining voiced-sound marks after "か" and "て".
    struct Case {
        int status;
        const char* title;
        const char* body;
    };
    // Status 7 has no message of its own and shows the general communication error. An empty title
    // means the popup must have its title label, but with no text in it.
    const std::vector<Case> cases = {
        {-3, "", "パーティーが見つかりません。"},
        {-4, "乱入に失敗しました", "ボスバトル中です\nボスバトルは乱入できません。"},
        {-5, "", "冒険か\u3099終了しているため参加て\u3099きません。"},
        {-6, "スタミナが不足しています", "参加に必要なスタミナより最大スタミナが少ないため、参加できません。"},
        {7, "", "通信エラーが発生しました。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Set anew in each round, before the screen opens and sends its request.
        world.statusSwitch().set(kJoinPath, StatusSwitch::statusBody(c.status));
        PartyRoomJoinLayer* join = openJoin(123456, LayoutNames::PartyNumberEntryLayer);
        ASSERT_NE(join, nullptr);
        PopupLayer* popup = popupOf(join);
        ASSERT_NE(popup, nullptr) << testing::dumpTree();
        EXPECT_EQ(popup->getTag(), QVLayer::kPopupTagDefault);
        EXPECT_EQ(textOf(popup, "titleLabel"), c.title);
        EXPECT_EQ(textOf(popup, "bodyLabel"), c.body);
        // The indicator must be gone and input back on by the time the popup is up, or the player
        // could not tap its button.
        EXPECT_EQ(join->getActivityIndicator(), nullptr);
        EXPECT_TRUE(inputEnabled());
        ASSERT_TRUE(closePopup(popup));
        ASSERT_TRUE(waitFor<PartyNumberEntryLayer>()) << testing::dumpTree();
    }
}

TEST_F(PartyJoinScreensTest, AnHttpFailureShowsTheConnectionErrorAndAJoinWithoutNumberSaysNoRoom) {
    // Here the HTTP request itself fails. The refusals above arrive as a status inside an answer's
    // body, and the popup's tag tells the two kinds apart.
    world.statusSwitch().set(kJoinPath, StatusSwitch::status(500));
    PartyRoomJoinLayer* join = openJoin(123456, "");
    ASSERT_NE(join, nullptr);
    PopupLayer* failed = popupOf(join);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->getTag(), QVLayer::kPopupTagConnectionError);
    EXPECT_EQ(textOf(failed, "bodyLabel"), "インターネット接続を確認してください。\n\nコード：500-500");
    ASSERT_TRUE(closePopup(failed));
    ASSERT_TRUE(waitFor<HomeLayer>()) << "no way back set: home";

    // With the forced failure lifted and the count taken, the second half can show that a screen
    // without a number puts up its popup without asking the server.
    world.statusSwitch().clear(kJoinPath);
    const std::size_t sent = requestsTo(kJoinPath).size();
    join = openJoin(PartyRoomJoinLayer::kNoRoomNumber, "");
    ASSERT_NE(join, nullptr);
    PopupLayer* none = popupOf(join);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getTag(), PartyRoomJoinLayer::kNoRoomTag);
    EXPECT_EQ(textOf(none, "bodyLabel"), "パーティーは存在しません");
    ASSERT_TRUE(closePopup(none));
    ASSERT_TRUE(waitFor<HomeLayer>());
    EXPECT_EQ(requestsTo(kJoinPath).size(), sent);
}

TEST_F(PartyJoinScreensTest, AStaminaShortPlayerRefillsAndEntersTheRoomWithoutASecondJoin) {
    const int room = world.world().createRoom(kStageId);
    setStamina(0);
    // The stones are set both on the client's player and on the sandbox's record, because this
    // refill is carried through. The next test sets just the client's, since neither of its cases
    // completes one.
    player()->setVirtualCurrency(3);
    returning().freeVc = 3;
    PartyRoomJoinLayer* join = openJoin(room, LayoutNames::PartyNumberEntryLayer);
    ASSERT_NE(join, nullptr);
    ASSERT_TRUE(pumpFrames([&] { return prompt(join) != nullptr; })) << testing::dumpTree();
    EXPECT_EQ(prompt(join)->getLocalZOrder(), PartyRoomJoinLayer::kStaminaPromptZOrder);
    ASSERT_TRUE(press(prompt(join), "okButton"));
    // The prompt asks twice: okButton leads to a confirmation within the same layer, and 0.25 s
    // pass before its button is tapped.
    testing::runFor(0.25f);
    ASSERT_TRUE(press(prompt(join), "confirmOkButton"));
    PopupLayer* refilled = nullptr;
    ASSERT_TRUE(pumpFrames([&] { return (refilled = popupTitled(DungeonStaminaInfoLayer::kResultTitle)) != nullptr; }));
    ASSERT_TRUE(closePopup(refilled));
    ASSERT_TRUE(waitFor<PartyRoomReadyLayer>()) << testing::dumpTree();
    EXPECT_EQ(shown<PartyRoomReadyLayer>()->getRoomNumber(), room);
    EXPECT_EQ(shown<PartyRoomReadyLayer>()->getRoomServer(), world.directory().roomHost) << "the -2 answer's server";
    // The room is entered with what the first answer already supplied. A second join after the
    // refill would make this 2.
    EXPECT_EQ(requestsTo(kJoinPath).size(), 1u);
}

TEST_F(PartyJoinScreensTest, AStaminaShortPlayerWhoCancelsGoesBackAndOneWithoutStonesGoesToTheShop) {
    struct Case {
        const char* what;
        int stones;
        const char* button;
        // A plain function pointer, so the lambdas below must stay without captures.
        bool (*arrived)();
    };
    const std::vector<Case> cases = {
        {"cancelled", 3, "laterButton", [] { return shown<PartyNumberEntryLayer>() != nullptr; }},
        {"too few stones", 0, "okButton", [] { return shown<ShopMenuLayer>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The shortage is forced, so no room has to exist behind 123456.
        world.statusSwitch().set(kJoinPath, StatusSwitch::statusBody(PartyRoomJoinLayer::kStaminaShort));
        setStamina(0);
        player()->setVirtualCurrency(c.stones);
        PartyRoomJoinLayer* join = openJoin(123456, LayoutNames::PartyNumberEntryLayer);
        ASSERT_NE(join, nullptr);
        ASSERT_TRUE(pumpFrames([&] { return prompt(join) != nullptr; }));
        ASSERT_TRUE(press(prompt(join), c.button));
        ASSERT_TRUE(pumpFrames(c.arrived)) << testing::dumpTree();
    }
}

}  // namespace
