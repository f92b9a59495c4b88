/*
 * Checks the party invitation from its generated text, through the popup's edit box, to the chat
 * message another guild member receives. The fixture puts the popup on the home screen with a
 * fixed room, and pressing invite either raises a message popup inside it or queues a chat
 * command, tells the delegate and plays the closing outro. Delivery is watched from a second
 * socket on the sandbox's chat server, while the test without a delegate looks into the chat
 * manager's send queue. The word list has to be written before the validator loads it, and a
 * screen has to be up before a popup can be added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/ChatManager.h"
#include "Classes/Dungeon/PartyRoomData.h"
#include "Classes/Dungeon/PartyRoomInvitationPopup.h"
#include "Classes/Dungeon/PartyRoomInvitationPopupDelegate.h"
#include "Classes/LayoutNames.h"
#include "Classes/NGWordValidator.h"
#include "Classes/PopupLayer.h"
#include "engine/network/WebSocket.h"
#include "engine/testing/TextEntry.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "sandbox/ChatServer.h"
#include "sandbox/GuildRecord.h"
#include "tests/PlayedSounds.h"
#include "tests/TestWordList.h"
#include "tests/sandbox/UnitScreensFixture.h"
#include "tests/support/Held.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;

// Counts the popup's success calls, so a test can tell a posted invitation from a refused or
// closed one.
struct RecordingRoom : PartyRoomInvitationPopupDelegate {
    void onInvitationPostSuccess() override { ++posted; }
    int posted = 0;
};

// A guild member's own connection to the sandbox's chat server, keeping what it hears.
class MemberChat : public engine::network::WebSocket::Delegate {
public:
    // Waits for the connection to open before sending the entry command, which names the player
    // and team. If init fails the constructor returns early with opened still false, so the caller
    // has to check that flag.
    MemberChat(const std::string& url, int userId, int teamId) {
        if (!socket.init(*this, url)) return;
        testing::pumpUntil([&] { return opened; }, 10);
        socket.send(R"({"command":"entry","user_id":)" + std::to_string(userId) + R"(,"team_id":)" +
                    std::to_string(teamId) + R"(,"avatar_kiv_id":1,"status":1})");
    }
    ~MemberChat() override { socket.close(); }
    void onOpen(engine::network::WebSocket*) override { opened = true; }
    void onMessage(engine::network::WebSocket*, const engine::network::WebSocket::Data& data) override {
        // Frames are appended to one string, with the length taken from len and not from a
        // terminator. Tests search it for fragments and need not know which frame brought them.
        heard += std::string(data.bytes, static_cast<std::size_t>(data.len));
    }
    void onClose(engine::network::WebSocket*) override {}
    void onError(engine::network::WebSocket*, engine::network::WebSocket::ErrorCode) override {}

    engine::network::WebSocket socket;
    std::string heard;
    bool opened = false;
};

// The invitation popup over a screen, as the returning player, against the in-process sandbox
// (its chat server relays the invitation), on the manual clock and with real taps.
class PartyRoomInvitationPopupTest : public UnitScreensFixture {
protected:
    void SetUp() override {
        signInAsReturningPlayer();
        // The file must exist before the validator builds its collection on the next line.
        // "badword" is the entry the refusal test relies on.
        kivtest::writeWordList(harness.resourcePath(), "badword\n");
        NGWordValidator::initNGWordCollection();
        room.roomNumber = 7;
        room.stage.id = 1;
        room.stage.name = "Stage 1";
        room.stage.areaName = "Green Hollow";
        // openPopup adds the popup to the shown screen, so one has to be there. A fatal failure
        // here keeps the test body from running.
        ASSERT_NE(open(LayoutNames::HomeLayer), nullptr);
    }

    PartyRoomInvitationPopup* openPopup(PartyRoomInvitationPopupDelegate* delegate) {
        PartyRoomInvitationPopup* popup = PartyRoomInvitationPopup::createInvitationPopup(room, delegate);
        if (popup == nullptr) return nullptr;
        shownScreen()->addChild(popup);
        testing::step();
        return popup;
    }
    static std::string messageOf(PopupLayer* popup) {
        auto* label = dynamic_cast<engine::Label*>(testing::findByMember(popup, "bodyLabel"));
        return label != nullptr ? label->getString() : "<none>";
    }
    // Looks once, without running frames, so the refusal has to be up as soon as the press
    // returns.
    static PopupLayer* messagePopup(engine::Node* popup) {
        return dynamic_cast<PopupLayer*>(popup->getChildByTag(QVLayer::kPopupTagDefault));
    }
    static bool invitationQueued(const std::string& body) {
        for (const std::string& command : ChatManager::getInstance()->getSendQueue()) {
            // Both pieces must sit in the same command, so ordinary chat with the same words does
            // not count as an invitation.
            if (command.find("post_room_invitation") != std::string::npos && command.find(body) != std::string::npos) return true;
        }
        return false;
    }

    PartyRoomData room;
    RecordingRoom opener;
};

TEST_F(PartyRoomInvitationPopupTest, TheInvitationTextNamesTheStageWhenItIsKnown) {
    struct Case {
        const char* what;
        const char* stage;
        const char* area;
        bool hard;
        const char* text;
    };
    // The stage is named only when both names are known: the last case has a stage but no area and
    // falls back to the short text, losing the hard mark too. Room 7 is padded to six digits, the
    // form the pad takes.
    const std::vector<Case> cases = {
        {"hard", "B", "A", true, "ミルトアークで「A」の「B(ハード)」に冒険に行こうよ!パーティーNoは000007だよ!"},
        {"normal", "B", "A", false, "ミルトアークで「A」の「B」に冒険に行こうよ!パーティーNoは000007だよ!"},
        {"stage unknown", "", "", false, "ミルトアークで冒険に行こうよ!パーティーNoは000007だよ!"},
        {"area unknown", "B", "", true, "ミルトアークで冒険に行こうよ!パーティーNoは000007だよ!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PartyRoomData data;
        data.roomNumber = 7;
        data.stage.name = c.stage;
        data.stage.areaName = c.area;
        data.stage.isHard = c.hard;
        EXPECT_EQ(data.makeInvitaionMessage(), c.text);
    }
}

TEST_F(PartyRoomInvitationPopupTest, TheBoxStartsWithTheGreetingAndReturnsOneTrimmedLineOfSeventeenAtMost) {
    PartyRoomInvitationPopup* popup = openPopup(&opener);
    ASSERT_NE(popup, nullptr) << testing::dumpTree();
    EXPECT_EQ(dynamic_cast<engine::Label*>(testing::findByMember(popup, "bmNoLabel"))->getString(), "000007");
    engine::EditBox* box = popup->getEditBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), PartyRoomInvitationPopup::kDefaultMessage);
    // The greeting is cleared first, or it would take up part of the 17 characters.
    box->setText("");
    ASSERT_TRUE(testing::typeInto(box, "  come\nalong\twith us ", true));
    // The outer spaces are trimmed, and the line break and the tab vanish without leaving a space.
    // The one plain space inside stays, giving 16 characters, just under the limit.
    EXPECT_EQ(box->getText(), "comealongwith us");
    box->setText("");
    ASSERT_TRUE(testing::typeInto(box, "abcdefghijklmnopqrstuvwxyz", true));
    // Of 26 letters the first 17 stay, and q is the 17th.
    EXPECT_EQ(box->getText(), "abcdefghijklmnopq");
}

TEST_F(PartyRoomInvitationPopupTest, EmptyAndForbiddenMessagesAreRefusedAndThePopupStays) {
    struct Case {
        const char* text;
        const char* body;
        // How many yes sounds the press adds: none for an empty message, one for a forbidden word,
        // which is refused although the press sounds like a yes.
        std::size_t yeses;
    };
    for (const Case& c : {Case{"", PartyRoomInvitationPopup::kEmptyMessageBody, 0},
                          Case{"a badword here", PartyRoomInvitationPopup::kForbiddenMessageBody, 1}}) {
        SCOPED_TRACE(c.body);
        PartyRoomInvitationPopup* popup = openPopup(&opener);
        ASSERT_NE(popup, nullptr);
        popup->getEditBox()->setText("");
        if (*c.text != '\0') {
            ASSERT_TRUE(testing::typeInto(popup->getEditBox(), c.text, true));
        }
        // The counter runs on across both rounds, so the check compares against a fresh starting
        // value.
        const std::size_t yeses = kivtest::soundsPlayed("se/se_yes.mp3");
        ASSERT_TRUE(press(popup, "inviteButton"));
        EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yeses + c.yeses);
        PopupLayer* refused = messagePopup(popup);
        ASSERT_NE(refused, nullptr);
        EXPECT_EQ(messageOf(refused), c.body);
        // Half a second gives an outro time to take the popup away, had the refusal started one.
        testing::runFor(0.5f);
        EXPECT_NE(popup->getParent(), nullptr);
        EXPECT_EQ(opener.posted, 0);
        EXPECT_FALSE(invitationQueued("badword"));
        // A refused popup stays on the home screen, so it is taken off before the next round adds
        // its own.
        popup->removeFromParent();
    }
}

TEST_F(PartyRoomInvitationPopupTest, APostedInvitationReachesAnotherMemberWithItsRoomAndStage) {
    const sandbox::GuildRecord* lodge = world.world().findGuild(returning().teamId);
    ASSERT_NE(lodge, nullptr);
    int otherId = 0;
    for (int id : lodge->memberIds) {
        // Ends up with the last member who is not the player. Zero means the guild has nobody else
        // to listen.
        if (id != returning().userId) otherId = id;
    }
    ASSERT_NE(otherId, 0);
    // The chat server lets a connection speak for the player its one-use ticket names.
    MemberChat other("ws://" + world.directory().chatHost + sandbox::ChatServer::kTicketPath +
                         world.world().issueChatTicket(otherId, lodge->teamId),
                     otherId, lodge->teamId);
    // The listener must be connected before the invitation goes out, or it would miss the relay.
    ASSERT_TRUE(other.opened);
    ChatManager::getInstance()->reconnect();

    PartyRoomInvitationPopup* popup = openPopup(&opener);
    ASSERT_NE(popup, nullptr);
    popup->getEditBox()->setText("");
    ASSERT_TRUE(testing::typeInto(popup->getEditBox(), "join us", true));
    ASSERT_TRUE(press(popup, "inviteButton"));
    // The delegate hears of the post during the press itself, before the outro has run.
    EXPECT_EQ(opener.posted, 1);
    // The wait below asks the popup for its parent after the outro has taken it off the tree, so
    // the hold is taken before more frames run.
    const testsupport::Held<PartyRoomInvitationPopup> watched(popup);
    ASSERT_TRUE(pumpFrames([&] { return popup->getParent() == nullptr; })) << "closed by its outro";
    ASSERT_TRUE(pumpFrames([&] { return other.heard.find("join us") != std::string::npos; })) << other.heard;
    EXPECT_NE(other.heard.find(R"("body":"join us")"), std::string::npos) << other.heard;
    // Room 7 and stage 1 are the fixture's values, so the message carries the room as data beside
    // the typed text.
    EXPECT_NE(other.heard.find(R"("chat_type":2,"room":{"id":7,"stage":{"id":1,)"), std::string::npos) << other.heard;
}

TEST_F(PartyRoomInvitationPopupTest, AnInvitationWithoutADelegateAndTheCloseButtonBothJustClose) {
    PartyRoomInvitationPopup* posted = openPopup(nullptr);
    ASSERT_NE(posted, nullptr);
    ASSERT_TRUE(press(posted, "inviteButton"));
    const testsupport::Held<PartyRoomInvitationPopup> watchedPosted(posted);
    ASSERT_TRUE(pumpFrames([&] { return posted->getParent() == nullptr; }));
    // The untouched greeting is what gets sent. This test does not reconnect the chat and looks
    // for the invitation in the queue, not at a receiver.
    EXPECT_TRUE(invitationQueued(PartyRoomInvitationPopup::kDefaultMessage));

    PartyRoomInvitationPopup* closed = openPopup(&opener);
    ASSERT_NE(closed, nullptr);
    const std::size_t nos = kivtest::soundsPlayed("se/se_no.mp3");
    ASSERT_TRUE(press(closed, "closeButton"));
    EXPECT_EQ(kivtest::soundsPlayed("se/se_no.mp3"), nos + 1);
    const testsupport::Held<PartyRoomInvitationPopup> watchedClosed(closed);
    ASSERT_TRUE(pumpFrames([&] { return closed->getParent() == nullptr; }));
    // The popup with a delegate was closed by its button, and closing must not count as a post.
    EXPECT_EQ(opener.posted, 0);
}

}  // namespace
