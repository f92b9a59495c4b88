/*
 * Runs the game's chat client and chat window against the sandbox's chat server and checks that
 * lost connections and a closed window neither lose nor double messages. Each test first signs in,
 * which fills the client's history, and then opens the window through the chat bar. The client's
 * singleton holds the chats, the socket and the send queue, so the tests read its state there and
 * compare it with the server's count. Waiting runs frames until a condition holds.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/API/Login.h"
#include "Classes/Chat/ChatBar.h"
#include "Classes/Chat/ChatLayer.h"
#include "Classes/Chat/ChatMessagesLayer.h"
#include "Classes/ChatManager.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/KivScene.h"
#include "Classes/Player.h"
#include "Classes/SaveDataManager.h"
#include "engine/platform/Clock.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Input.h"
#include "engine/testing/LogView.h"
#include "engine/testing/TextEntry.h"
#include "engine/ui/EditBox.h"
#include "sandbox/PlayerRecord.h"
#include "tests/support/RecordingOwner.h"
#include "tests/sandbox/SandboxScreenFixture.h"

namespace {

namespace testing = engine::testing;

// The wall clock's step for each check during the down time, about one frame at 60 a second. At
// most 295 steps cover 5000 ms, as 294 × 17 is 4998.
constexpr std::int64_t kFrameMs = 17;

// The chat window of the returning player, the leader of a guild, fed by the sandbox's chat server
// over real sockets.
class ChatWindowSandboxTest : public sandboxtest::SandboxScreenFixture {
protected:
    // `returning` refers to the sandbox's own record, not a copy. The bar's message index is
    // static and would otherwise carry over from an earlier test.
    ChatWindowSandboxTest() : returning(world.world().returningPlayer()) { ChatBar::_messageIndex = 0; }
    // The login is null if a test never signed in. The delegate is cleared before the release
    // because `owner` dies with this fixture, while the login may still be held elsewhere.
    ~ChatWindowSandboxTest() override {
        if (login != nullptr) {
            login->setDelegate(nullptr);
            login->release();
        }
    }

    // Signs in; the login moves the chat client to the guild, whose entry sends 20 messages.
    void logIn() {
        kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
        // The saved ids are set before the login is made, so that it runs as the returning player.
        settings->setUserId(returning.userId);
        settings->setAccountId(returning.accountId);
        login = new HomeApi::Login(&owner);
        login->sendRequest();
        ASSERT_TRUE(settle([this] { return !owner.calls.empty(); }));
        ASSERT_TRUE(settle([] { return ChatManager::getInstance()->getSizeOfChats() == 20; }));
    }
    // The bar must be in the running scene before it opens the chat, and the window gets a quarter
    // of a second to appear. Returns null if the layout gives no chat bar or the bar has no chat
    // layer.
    ChatLayer* openWindow() {
        bar = dynamic_cast<ChatBar*>(kiv::createNodeFromCCB("ChatBar"));
        if (bar == nullptr) return nullptr;
        engine::Director::getInstance()->getRunningScene()->addChild(bar);
        bar->openChat();
        testing::runFor(0.25f);
        return dynamic_cast<ChatLayer*>(bar->getChatLayer());
    }
    static int copiesOf(const std::string& body) {
        int copies = 0;
        for (const kiv::chat::Chat& chat : ChatManager::getInstance()->getChats()) copies += chat.body == body ? 1 : 0;
        return copies;
    }
    static bool isOpen(const engine::network::WebSocket* socket) {
        return socket != nullptr && socket->getReadyState() == engine::network::WebSocket::State::OPEN;
    }
    // The chat client lost its socket and has a new one open.
    static bool reconnected(bool& lost) {
        // `lost` belongs to the caller and keeps its value between checks. Right after a drop the
        // old socket may still read as open, which must not count as a reconnection: open gives
        // false, closed sets `lost`, and only the next open gives true. Reset it before each new
        // loss.
        engine::network::WebSocket* socket = ChatManager::getInstance()->getSocket();
        if (!isOpen(socket)) lost = true;
        return lost && isOpen(socket);
    }
    int guild() const { return returning.teamId; }
    // Frames and answers for that many real seconds, whatever comes.
    static void keepRunning(double seconds) {
        settle([] { return false; }, seconds);
    }

    const sandbox::PlayerRecord& returning;
    testsupport::RecordingOwner owner;
    HomeApi::Login* login = nullptr;
    ChatBar* bar = nullptr;
};

TEST_F(ChatWindowSandboxTest, AfterADropAndADownTheHistoryComesAgainWithoutCopiesAndTheQueuedMessageGoesOnce) {
    const testing::LogView log;
    logIn();
    ChatLayer* window = openWindow();
    ASSERT_NE(window, nullptr);

    bool lost = false;
    world.chat().dropEveryConnection();
    ASSERT_TRUE(settle([&] { return reconnected(lost); }));
    // The history arrives again after the reconnection. The half second lets it come in whole
    // before the count is compared, which must still be 20.
    keepRunning(0.5);
    EXPECT_EQ(ChatManager::getInstance()->getSizeOfChats(), 20);
    EXPECT_EQ(copiesOf("history 42"), 1);

    lost = false;
    world.chat().cutNewConnectionsFor(5);
    const std::int64_t downAt = engine::clock::nowUnixMs();
    // Sent while the client has no open socket: the command waits in its queue.
    ASSERT_TRUE(settle([] { return !isOpen(ChatManager::getInstance()->getSocket()); }));
    window->getTextBox()->setText("queued while down");
    window->onSendButtonPushed(nullptr);
    ASSERT_EQ(ChatManager::getInstance()->getSendQueue().size(), 1u);
    // Taken while the message is still in the client's queue, so exactly one more is expected once
    // it has been sent.
    const std::size_t stored = world.chat().messageCount(guild());
    // The wall clock, which the server's down time reads, goes on with the frames.
    ASSERT_TRUE(settle([&] {
        // The condition itself moves the clock, so the down time passes only as it is checked. The
        // 60 is the limit for the wait, well above the five seconds to get through.
        engine::clock::advanceMs(kFrameMs);
        return reconnected(lost) && copiesOf("queued while down") == 1;
    }, 60));
    EXPECT_GE(engine::clock::nowUnixMs() - downAt, 5000);
    EXPECT_TRUE(lost);
    // A further second in which a repeated sending would show, either in the server's count or as
    // a second copy in the client.
    keepRunning(1);
    EXPECT_EQ(world.chat().messageCount(guild()), stored + 1);
    EXPECT_EQ(copiesOf("queued while down"), 1);
    EXPECT_EQ(copiesOf("Good to be back."), 1);
    testing::runFor(0.35f);
    auto* tab = dynamic_cast<ChatMessagesLayer*>(window->getContainer()->getChildren().front());
    ASSERT_NE(tab, nullptr);
    // The table has one cell more than there are chats.
    EXPECT_EQ(tab->numberOfCellsInTableView(nullptr), ChatManager::getInstance()->getSizeOfChats() + 1);
    EXPECT_FALSE(log.contains("queued while down"));
    EXPECT_FALSE(log.contains("history 42"));
}

TEST_F(ChatWindowSandboxTest, TheWindowClosedWithFramesInFlightLeavesTheClientWhole) {
    logIn();
    ChatLayer* window = openWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(testing::typeInto(window->getTextBox(), "while closing", false));
    ASSERT_TRUE(testing::tap(testing::findByMember(window, "sendButton")));
    // One frame lets the tap take effect. The request for older messages follows at once, so both
    // answers are still awaited when the window goes.
    testing::step();
    ChatManager::getInstance()->requestOldMessage();
    bar->removeFromParent();
    // Removal from the scene may destroy the bar, so the pointer is not kept.
    bar = nullptr;
    ASSERT_TRUE(settle([] { return copiesOf("while closing") == 1; }));
    // The 20 messages of the history and the one just sent make 21, so a larger number means that
    // the older page has arrived.
    ASSERT_TRUE(settle([] { return ChatManager::getInstance()->getSizeOfChats() > 21; }));
    EXPECT_EQ(copiesOf("history 06"), 1);  // the older page arrived with nobody to show it
}

}  // namespace
