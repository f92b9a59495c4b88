/*
 * Tests the chat window opened from the chat bar: bubbles and invitation cards, typing and
 * sending, refreshing and scrolling the message list, and joining a room from a card. Incoming
 * messages are put into the ChatManager singleton, and an open messages tab picks them up as time
 * passes, which is why a receive is followed by runFor before the list is checked. Outgoing
 * commands are read back from the manager's send queue. Bubble heights and the measuring counter
 * are static in ChatMessagesLayer, so they outlive a single window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Chat/ChatBar.h"
#include "Classes/Chat/ChatCellNode.h"
#include "Classes/Chat/ChatLayer.h"
#include "Classes/Chat/ChatMessagesLayer.h"
#include "Classes/Chat/ChatPartyInvitationNode.h"
#include "Classes/Chat/ChatTableView.h"
#include "Classes/ChatManager.h"
#include "Classes/DataManager.h"
#include "Classes/Dungeon/PartyRoomJoinLayer.h"
#include "Classes/Kiv.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/NGWordValidator.h"
#include "Classes/Player.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/json/Json.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/LogView.h"
#include "engine/testing/Seams.h"
#include "engine/testing/TextEntry.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TableViewCell.h"
#include "tests/ParsedJson.h"
#include "tests/ScreenFixture.h"
#include "tests/TestWordList.h"

namespace {

namespace testing = engine::testing;

// The signed-in user; messages with this sender id are drawn as the player's own.
constexpr int kMe = 501;
// Another sender, whose messages get a face and a name.
constexpr int kMate = 502;
constexpr long long kNewYear = 1704067200;  // 2024-01-01 00:00:00 UTC

// Signs in before the test body, because whether a message counts as the player's own is judged by
// the user id.
class ChatWindowTest : public kivtest::ScreenFixture {
protected:
    ChatWindowTest() {
        kivtest::writeFile(harness.resourcePath(), "se/se_yes.mp3", "sound");
        kiv::SaveDataManager::getInstance()->setUserId(kMe);
        kiv::SaveDataManager::getInstance()->setAccountId("acct-chat");
    }

    // Parses a fixed record and then overwrites four fields. The body is set as an object and not
    // pasted into JSON text, so line breaks or quotes in it need no escaping. Name and leader stay
    // the same for all senders.
    static void receive(const std::string& uuid, int userId, const std::string& body, long long time) {
        engine::Dictionary* message = engine::json::parseDictionary(
            R"({"user_id": 1, "user_name": "Aki", "leader_kiv_id": 3, "timestamp": 0})");
        message->set(engine::String::create(uuid), "uuid");
        message->set(engine::String::create(body), "body");
        message->set(engine::Number::create(userId), "user_id");
        // The time passes through a double, which holds whole seconds of this size exactly.
        message->set(engine::Number::create(static_cast<double>(time)), "timestamp");
        ChatManager::getInstance()->updateMessage(message);
    }
    // Message i gets the uuid prefix + i and the time firstTime + i, so the highest number is the
    // newest: a batch of 30 ends with "m29". Another prefix gives a second batch uuids of its own.
    static void receiveMany(int count, long long firstTime, const std::string& prefix = "m") {
        for (int i = 0; i < count; ++i) receive(prefix + std::to_string(i), kMate, "line " + std::to_string(i), firstTime + i);
    }
    // Chat type 2 together with a room that has a stage makes a card. The time is fixed at
    // kNewYear + 100, and the uuid is pasted in unescaped.
    static void receiveInvitation(const std::string& uuid, int userId, int roomId) {
        ChatManager::getInstance()->updateMessage(engine::json::parseDictionary(
            R"({"uuid": ")" + uuid + R"(", "user_id": )" + std::to_string(userId) +
            R"(, "user_name": "Aki", "body": "come", "timestamp": 1704067300, "chat_type": 2,
                "room": {"id": )" + std::to_string(roomId) +
            R"(, "stage": {"id": 1, "name": "Gate", "area_name": "Plains", "is_hard": true, "stamina": 9, "difficulty": 4}}})"));
    }

    // The bottom menu's chat bar with its window open.
    ChatLayer* openWindow() {
        bar = dynamic_cast<ChatBar*>(kiv::createNodeFromCCB("ChatBar"));
        if (bar == nullptr) return nullptr;
        scene->addChild(bar);
        bar->openChat();
        // Lets the opening finish before the tests tap inside the window. The result is null when
        // the bar's window is no ChatLayer.
        testing::runFor(0.25f);
        return dynamic_cast<ChatLayer*>(bar->getChatLayer());
    }
    // The container's first child is taken as the tab on show, or null when the container is
    // empty.
    static engine::Node* shownTab(ChatLayer* window) {
        const auto& children = window->getContainer()->getChildren();
        return children.empty() ? nullptr : children.front();
    }
    // Null while another tab is shown; the tests use that to tell that the tab has changed.
    static ChatMessagesLayer* messagesTab(ChatLayer* window) { return dynamic_cast<ChatMessagesLayer*>(shownTab(window)); }
    static engine::MenuItem* item(engine::Node* root, const std::string& member) {
        return dynamic_cast<engine::MenuItem*>(testing::findByMember(root, member));
    }
    // The queue is not emptied by reading, so counts grow over a test: a second request for older
    // messages makes the result 2, with the newer one at index 1.
    static std::vector<std::string> sentCommands(const std::string& name) {
        std::vector<std::string> found;
        for (const std::string& command : ChatManager::getInstance()->getSendQueue()) {
            if (command.find("\"command\":\"" + name + "\"") != std::string::npos) found.push_back(command);
        }
        return found;
    }
    static std::string bodyOf(const std::string& command) {
        return engine::json::parseDictionary(command)->stringValue("body");
    }
    // The world y of the row's cell that shows the message, or a sentinel when it is not in view.
    static float worldYOf(ChatMessagesLayer* tab, const std::string& uuid) {
        for (engine::Node* node : testing::allNodes(tab)) {
            auto* cell = dynamic_cast<ChatCellNode*>(node);
            // A cell without a parent is passed over, since its position would not be a place in
            // the list.
            if (cell != nullptr && cell->getUuid() == uuid && cell->getParent() != nullptr) {
                return cell->convertToWorldSpace(engine::Vec2::ZERO).y;
            }
        }
        // Far below any real position, so a caller can tell a missing row with a plain comparison.
        return -100000;
    }

    // Set by openWindow() and null before it, so tests that use the bar have to open the window
    // first.
    ChatBar* bar = nullptr;
};

// --- Bubbles ------------------------------------------------------------------------------------

TEST_F(ChatWindowTest, BubblesPlaceFaceNameTailAndTimeByWhoWroteAndHowLongTheyAre) {
    // Fixes the time zone; otherwise the expected "00:05" would depend on the machine that runs
    // the test.
    testing::setUtcOffset(0);
    struct Case {
        const char* what;
        int userId;
        std::string body;
        bool faceShown;
        float bubbleAnchorX;
        const char* time;
        const char* tail;
    };
    // The date and time take two lines beside a short bubble. Sixty wide letters fill the row and
    // leave no room there, so the time moves above the bubble on one line, split by a full-width
    // space.
    const std::vector<Case> cases = {
        {"mine", kMe, "hi", false, 1, "01/01\n00:05", "chat_triangle.png"},
        {"another's short", kMate, "hi", true, 0, "01/01\n00:05", "chat_triangle2.png"},
        {"another's long", kMate, std::string(60, 'w'), true, 0, "01/01　00:05", "chat_triangle2.png"},
    };
    for (const Case& c : cases) {
        auto* cell = dynamic_cast<ChatCellNode*>(kiv::createNodeFromCCB(LayoutNames::ChatCellNode));
        ASSERT_NE(cell, nullptr);
        kiv::chat::Chat chat;
        chat.uuid = std::string("u-") + c.what;
        chat.userId = c.userId;
        chat.userName = "Aki";
        chat.body = c.body;
        // 300 seconds after midnight UTC, shown as 00:05.
        chat.timestamp = kNewYear + 300;
        cell->setChat(chat, nullptr);

        auto* time = static_cast<engine::Label*>(testing::findByMember(cell, "timeLabel"));
        auto* bubble = static_cast<engine::Scale9Sprite*>(testing::findByMember(cell, "chatWindow"));
        engine::Node* box = testing::findByMember(cell, "boundingBox");
        // The width a bubble may take at most; the player's own bubbles are placed from its right
        // end.
        const float fullWidth = box->getContentSize().width;
        EXPECT_EQ(time->getString(), c.time) << c.what;
        EXPECT_EQ(testing::findByMember(cell, "avatarIcon")->isVisible(), c.faceShown) << c.what;
        EXPECT_EQ(testing::findByMember(cell, "nameLabel")->isVisible(), c.faceShown) << c.what;
        EXPECT_FLOAT_EQ(bubble->getAnchorPoint().x, c.bubbleAnchorX) << c.what;
        // Own bubbles hang from the right edge with anchor 1, others start at 0 with anchor 0, so
        // a bubble grows away from its writer's side whatever its width.
        EXPECT_FLOAT_EQ(bubble->getPositionX(), c.userId == kMe ? fullWidth : 0) << c.what;
        auto* tail = static_cast<engine::Sprite*>(testing::findByMember(cell, "chatTriangle"));
        EXPECT_FLOAT_EQ(tail->getRotation(), c.userId == kMe ? 45 : -45) << c.what;
        EXPECT_NE(tail->getSpriteFrame(), nullptr) << c.what;
        const float bubbleWidth = bubble->getPreferredSize().width;
        const float bubbleHeight = bubble->getPreferredSize().height;
        // A row is 50 taller than its bubble. The long case places its time at bubbleHeight + 25,
        // the middle of that strip.
        EXPECT_FLOAT_EQ(cell->getContentSize().height, bubbleHeight + 50) << c.what;
        EXPECT_FLOAT_EQ(cell->getContentSize().width, 640) << c.what;
        if (c.userId == kMe) {
            EXPECT_FLOAT_EQ(time->getPositionX(), fullWidth - bubbleWidth - 5);  // left of the bubble
        } else if (c.body.size() < 10) {
            EXPECT_GE(fullWidth - bubbleWidth, ChatCellNode::kTimeRoom);
            // Adding the label's own width leaves a gap of 5 after the bubble for a label placed
            // by its right edge, matching the gap on the left in the player's own case.
            EXPECT_FLOAT_EQ(time->getPositionX(), bubbleWidth + time->getContentSize().width + 5);  // to its right
        } else {
            EXPECT_FLOAT_EQ(bubbleWidth, fullWidth);
            EXPECT_FLOAT_EQ(time->getPosition().x, fullWidth - 15);  // above the bubble's right end
            EXPECT_FLOAT_EQ(time->getPosition().y, bubbleHeight + 25);
        }
    }
}

TEST_F(ChatWindowTest, InvitationCardsShowTheHostFrameToThePosterAndTheRoomInSixDigits) {
    // The same room is posted once by the player and once by another, so the differences come from
    // the poster alone.
    for (const int poster : {kMe, kMate}) {
        kiv::chat::Chat chat;
        chat.uuid = "inv-" + std::to_string(poster);
        chat.userId = poster;
        chat.chatType = kiv::chat::Chat::kTypeRoomInvitation;
        chat.roomId = 42;
        chat.stage.name = "Gate";
        chat.stage.areaName = "Plains";
        chat.stage.difficulty = 4;
        chat.stage.stamina = 9;
        chat.stage.isHard = true;
        auto* cell = dynamic_cast<ChatCellNode*>(kiv::createNodeFromCCB(LayoutNames::ChatCellNode));
        ASSERT_NE(cell, nullptr);
        cell->setChat(chat, nullptr);
        ChatPartyInvitationNode* card = cell->getInvitationCard();
        ASSERT_NE(card, nullptr);
        const bool host = poster == kMe;
        EXPECT_EQ(testing::findByMember(card, "hostFrame")->isVisible(), host);
        EXPECT_EQ(testing::findByMember(card, "guestNode")->isVisible(), !host);
        // The label pads 42 to six digits, while the join button's tag below keeps the plain
        // number.
        EXPECT_EQ(testing::findByMember(card, "ptRoomNoLabel")->getTestText(), "000042");
        // The lookup goes by the exact member name, so this spelling has to stay in step with the
        // card's.
        EXPECT_EQ(testing::findByMember(card, "diffculityLabel")->getTestText(), "4");
        EXPECT_EQ(testing::findByMember(card, "staminaLabel")->getTestText(), "9");
        EXPECT_EQ(testing::findByMember(card, "stageNameLabel")->getTestText(), "Gate");
        EXPECT_TRUE(testing::findByMember(card, "hardSprite")->isVisible());
        EXPECT_EQ(testing::findByMember(card, "joinButton")->getTag(), 42);
        // The card's reported size follows the part on show: the host frame for the poster, the
        // whole card for a guest.
        EXPECT_EQ(card->getSize(), host ? testing::findByMember(card, "hostFrame")->getContentSize() : card->getContentSize());
    }
}

// --- Typing and sending -------------------------------------------------------------------------

TEST_F(ChatWindowTest, TheSendButtonWaitsForTextAndReturnCutsTo140ButTypedTextGoesOutAsTyped) {
    ChatLayer* window = openWindow();
    ASSERT_NE(window, nullptr);
    engine::EditBox* box = window->getTextBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getPlaceHolder(), "140文字まで入力できます");
    engine::MenuItem* send = item(window, "sendButton");
    // With an empty box the button is disabled, and the tap below must leave the queue untouched.
    EXPECT_FALSE(send->isEnabled());
    testing::tap(send);
    testing::step();
    EXPECT_TRUE(sentCommands("post_message").empty());

    // One letter over the limit, entered with return: the cut to 140 happens in the box itself,
    // before anything is sent.
    ASSERT_TRUE(testing::typeInto(box, std::string(141, 'a'), true));
    EXPECT_EQ(box->getText(), std::string(140, 'a'));
    EXPECT_TRUE(send->isEnabled());
    box->setText("");

    ASSERT_TRUE(testing::typeInto(box, "  hi there  ", false));  // no return: nothing trimmed
    ASSERT_TRUE(testing::tap(send));
    testing::step();
    const std::vector<std::string> posted = sentCommands("post_message");
    ASSERT_EQ(posted.size(), 1u);
    // The spaces at both ends are still there, because trimming belongs to the return and this
    // text was sent by the button without one.
    EXPECT_EQ(bodyOf(posted[0]), "  hi there  ");
    // A successful send empties the box, and that disables the button again.
    EXPECT_EQ(box->getText(), "");
    EXPECT_FALSE(send->isEnabled());
    testing::runFor(0.5f);
    // The single row is the loading row; the message just sent has not been added to the list
    // locally.
    EXPECT_EQ(messagesTab(window)->numberOfCellsInTableView(nullptr), 1);  // shown only when echoed
}

TEST_F(ChatWindowTest, AForbiddenWordOpensTheMessageBoxAndKeepsTheTextUnsent) {
    // The list has to be on disk before initNGWordCollection() reads it, and both come before the
    // send that is to be refused.
    kivtest::writeWordList(harness.resourcePath(), "darn");
    NGWordValidator::initNGWordCollection();
    ChatLayer* window = openWindow();
    ASSERT_NE(window, nullptr);
    // Opened before typing, so the check at the end covers the whole path of the refused text.
    const testing::LogView log;
    ASSERT_TRUE(testing::typeInto(window->getTextBox(), "oh darn it", false));
    ASSERT_TRUE(testing::tap(item(window, "sendButton")));
    testing::step();
    const std::vector<engine::MessageBoxCall> boxes = testing::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].message, "コメントにNGワードが含まれています。");
    EXPECT_EQ(boxes[0].title, "");
    // The text stays and the button remains enabled, so the player can change the word and send
    // again.
    EXPECT_EQ(window->getTextBox()->getText(), "oh darn it");
    EXPECT_TRUE(sentCommands("post_message").empty());
    EXPECT_TRUE(item(window, "sendButton")->isEnabled());
    EXPECT_FALSE(log.contains("oh darn it"));
}

TEST_F(ChatWindowTest, BodiesOfTenThousandCharactersOrLineBreaksAreCutAndJoinedOnReturn) {
    ChatLayer* window = openWindow();
    ASSERT_NE(window, nullptr);
    engine::EditBox* box = window->getTextBox();
    ASSERT_TRUE(testing::typeInto(box, std::string(10000, 'x'), true));
    EXPECT_EQ(box->getText().size(), 140u);
    box->setText("");
    // Line breaks and the tab are removed with nothing put in their place, so the three words run
    // together.
    ASSERT_TRUE(testing::typeInto(box, "one\ntwo\r\n\tthree", true));
    EXPECT_EQ(box->getText(), "onetwothree");
}

// --- The messages tab ---------------------------------------------------------------------------

TEST_F(ChatWindowTest, WithoutMessagesOnlyTheLoadingRowShowsAndATapOnItSendsNothing) {
    ChatLayer* window = openWindow();
    ASSERT_NE(window, nullptr);
    ChatMessagesLayer* tab = messagesTab(window);
    ASSERT_NE(tab, nullptr);
    // The loading row counts as a row even when the store is empty.
    EXPECT_EQ(tab->numberOfCellsInTableView(nullptr), 1);
    engine::Node* loading = testing::findByName(tab, "loadingCell");
    ASSERT_NE(loading, nullptr);
    EXPECT_NE(testing::findByText(loading, "タップして読み込む"), nullptr);
    ASSERT_TRUE(testing::tap(loading));
    testing::step();
    // A request names the time of the oldest message, and with an empty store there is none to
    // name.
    EXPECT_TRUE(sentCommands("get_old_messages").empty());
}

TEST_F(ChatWindowTest, TheLoadingRowAsksForOlderMessagesOncePerOldestMessage) {
    receiveMany(3, kNewYear);
    ChatLayer* window = openWindow();
    ASSERT_NE(window, nullptr);
    ChatMessagesLayer* tab = messagesTab(window);
    // Looked up afresh on each use, because a refresh may have replaced the cell in between.
    auto loadingRow = [&] { return testing::findByName(tab, "loadingCell"); };
    ASSERT_NE(loadingRow(), nullptr);
    // Holds the touch inside the row without lifting it, so that the pressed colour can be read
    // before the release.
    testing::press(loadingRow()->convertToWorldSpace(engine::Vec2(10, 10)));
    EXPECT_EQ(static_cast<engine::Label*>(loadingRow()->getChildren().front())->getColor(), engine::Color3B::YELLOW);
    testing::release();
    testing::step();
    EXPECT_EQ(loadingRow()->getChildren().front()->getColor(), engine::Color3B::WHITE);
    ASSERT_TRUE(testing::tap(loadingRow()));
    testing::step();
    std::vector<std::string> asked = sentCommands("get_old_messages");
    // The press and release above and this tap together give one request, as the oldest message
    // did not change between them.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(engine::json::parseDictionary(asked[0])->intValue("last_timestamp"), kNewYear);

    // This message is 100 seconds older than the first batch and becomes the oldest. Once the
    // refresh has run, the row may ask again, now from kNewYear - 100.
    receive("older", kMate, "older", kNewYear - 100);
    testing::runFor(0.35f);
    ASSERT_TRUE(testing::tap(loadingRow()));
    testing::step();
    asked = sentCommands("get_old_messages");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(engine::json::parseDictionary(asked[1])->intValue("last_timestamp"), kNewYear - 100);
}

TEST_F(ChatWindowTest, TheRefreshKeepsWhatThePlayerLooksAtAndSlidesNewMessagesInAtTheBottom) {
    // Enough rows to overflow the view, so that the list can really be scrolled.
    receiveMany(30, kNewYear);
    ChatLayer* window = openWindow();
    ASSERT_NE(window, nullptr);
    ChatMessagesLayer* tab = messagesTab(window);
    ChatTableView* table = tab->getTableView();
    ASSERT_NE(table, nullptr);
    testing::runFor(0.35f);
    // Offset 0 is the bottom of the list, where the newest message lies.
    EXPECT_FLOAT_EQ(table->getContentOffset().y, 0);

    // Same count: no reload, the cell in view stays the same object.
    engine::TableViewCell* newest = table->cellAtIndex(0);
    testing::runFor(0.35f);
    // Compares the pointers: a reload with no change in the messages could have put another cell
    // here.
    EXPECT_EQ(table->cellAtIndex(0), newest);

    // At the bottom: the new message is laid in place, then slides into view over 0.2 s.
    const float before = worldYOf(tab, "m29");
    receive("new1", kMate, "new", kNewYear + 100);
    // Long enough for the refresh to lay out the row but too short for the slide to end; the next
    // 0.25 s brings the offset to 0.
    testing::runFor(0.3f);
    EXPECT_LT(table->getContentOffset().y, 0);
    testing::runFor(0.25f);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, 0);
    // The former newest message ends higher on the screen because the new row has come in beneath
    // it.
    EXPECT_GT(worldYOf(tab, "m29"), before);

    // Scrolled up: the rows in view stay where they are.
    table->setContentOffset(engine::Vec2(0, -400), false);
    // One frame at the new offset, so that the rows now in view have cells to be found.
    testing::step();
    const float lookedAt = worldYOf(tab, "m25");
    // Guards the comparisons below: if the row were not in view, both sides would be the sentinel
    // and would match without proving anything.
    ASSERT_GT(lookedAt, -100000);
    receive("new2", kMate, "new", kNewYear + 200);
    testing::runFor(0.6f);
    EXPECT_FLOAT_EQ(worldYOf(tab, "m25"), lookedAt);

    // Older messages at the top: no jump either.
    receive("old1", kMate, "old", kNewYear - 50);
    // A row added above the view must not move it either, so the position is compared with the one
    // noted before both arrivals.
    testing::runFor(0.6f);
    EXPECT_FLOAT_EQ(worldYOf(tab, "m25"), lookedAt);
}

TEST_F(ChatWindowTest, EveryRowKeepsItsOwnHeightWhereverAMessageLands) {
    receiveMany(10, kNewYear);
    ChatLayer* window = openWindow();
    ChatMessagesLayer* tab = messagesTab(window);
    // One arrival below the ten, one above and one among them; "middle" has the same time as m5,
    // kNewYear + 5.
    const std::vector<std::pair<std::string, long long>> arrivals = {
        {"newest", kNewYear + 100}, {"oldest", kNewYear - 100}, {"middle", kNewYear + 5}};
    for (const auto& [uuid, time] : arrivals) {
        receive(uuid, kMate, std::string(300, 'x'), time);  // a tall bubble
        testing::runFor(0.35f);
        const ChatManager* chats = ChatManager::getInstance();
        // Walks through the messages by index, which leaves out the loading row. Each arrival
        // moves rows to other indexes, and a height still tied to an old index would show here, as
        // tall and short bubbles differ.
        for (int i = 0; i < chats->getSizeOfChats(); ++i) {
            const float height = tab->tableCellSizeForIndex(tab->getTableView(), i).height;
            // Heights are stored by uuid. at() throws for a message without a stored height, which
            // fails the test as well.
            EXPECT_FLOAT_EQ(height, ChatMessagesLayer::_chatHeights.at(chats->getChat(i).uuid)) << uuid << " row " << i;
        }
    }
}

TEST_F(ChatWindowTest, AnEmptiedStoreLeavesTheLoadingRowAloneAtTheBottomAndForgetsTheOldest) {
    receiveMany(12, kNewYear);
    ChatLayer* window = openWindow();
    ChatMessagesLayer* tab = messagesTab(window);
    ChatTableView* table = tab->getTableView();
    testing::runFor(0.35f);
    // Scrolled up on purpose: once the store is empty, an offset of -300 would leave the loading
    // row out of place.
    table->setContentOffset(engine::Vec2(0, -300), false);
    ChatManager::getInstance()->clear();
    testing::runFor(0.35f);
    EXPECT_EQ(tab->numberOfCellsInTableView(table), 1);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, 0);
    // A new guild's first messages arrive as a first refresh: the offset stays at the bottom.
    receiveMany(12, kNewYear + 1000, "n");
    testing::runFor(0.6f);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, 0);
    // The bottom row has a cell, so the list really shows the new messages and is not scrolled off
    // to an empty stretch.
    EXPECT_NE(table->cellAtIndex(0), nullptr);
}

TEST_F(ChatWindowTest, ABubbleIsMeasuredOnceAcrossReloadsAndTabs) {
    // Heights are kept by uuid beyond a single test, so a uuid such as "m0" might already be
    // measured by an earlier one. This prefix keeps the count at five.
    receiveMany(5, kNewYear, "measure");
    // The counter runs on across tests, so the checks compare differences and not totals.
    const int before = ChatMessagesLayer::measuredBubbles();
    ChatLayer* window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ChatMessagesLayer::measuredBubbles() - before, 5);
    receive("measure-new", kMate, "one more", kNewYear + 50);
    testing::runFor(0.65f);
    // The refresh reloads the list but measures just the message that is new: 5 + 1 = 6.
    EXPECT_EQ(ChatMessagesLayer::measuredBubbles() - before, 6);
    ASSERT_TRUE(testing::tap(item(window, "activityButton")));
    testing::step();
    EXPECT_EQ(messagesTab(window), nullptr);
    ASSERT_TRUE(testing::tap(item(window, "messagesButton")));
    testing::step();
    ASSERT_NE(messagesTab(window), nullptr);
    testing::runFor(0.35f);
    // Coming back to the messages adds no measurement, since the stored heights are used again.
    EXPECT_EQ(ChatMessagesLayer::measuredBubbles() - before, 6);
    // The button of the tab on show is disabled and the other one enabled.
    EXPECT_FALSE(item(window, "messagesButton")->isEnabled());
    EXPECT_TRUE(item(window, "activityButton")->isEnabled());
}

TEST_F(ChatWindowTest, MessagesWithoutUuidsOrAnInvitationWithoutStageStillShow) {
    ChatManager* chat = ChatManager::getInstance();
    // Has no uuid at all, yet it must still get a row of its own.
    chat->updateMessage(engine::json::parseDictionary(R"({"user_id": 502, "body": "no uuid", "timestamp": 5})"));
    chat->updateMessage(engine::json::parseDictionary(
        R"({"uuid": "bare", "user_id": 502, "body": "room?", "timestamp": 6, "chat_type": 2, "room": {"id": 42}})"));
    ChatLayer* window = openWindow();
    ASSERT_NE(window, nullptr);
    // Index 0 is the newest message, here the invitation with time 6. Without a stage its type is
    // turned back to text, so its body shows in a bubble and no card is built.
    EXPECT_EQ(chat->getChat(0).chatType, kiv::chat::Chat::kTypeText);
    ChatMessagesLayer* tab = messagesTab(window);
    // Two messages and the loading row.
    EXPECT_EQ(tab->numberOfCellsInTableView(nullptr), 3);
    EXPECT_NE(testing::findByText(tab, "no uuid"), nullptr);
    EXPECT_NE(testing::findByText(tab, "room?"), nullptr);
    EXPECT_EQ(testing::findByName(tab, LayoutNames::ChatPartyInvitationNode), nullptr);
}

// --- Joining from an invitation -----------------------------------------------------------------

class ChatJoinTest : public ChatWindowTest {
protected:
    // The notice is recognised by its layout name, so a layout with that name has to exist before
    // the join is tapped.
    ChatJoinTest() {
        for (const char* layout : {LayoutNames::DungeonBoxIsFullLayer}) {
            kivtest::writeNamedLayout(harness.resourcePath(), layout);
        }
    }
    // Taps the card's join button and names the screen that follows. An empty result means the
    // scene did not change; a missing button gives a text of its own, so it can't pass for a join
    // that was ignored.
    std::string joinAndSee(ChatLayer* window) {
        ChatMessagesLayer* tab = messagesTab(window);
        engine::Node* join = testing::findByMember(tab, "joinButton");
        if (join == nullptr || !testing::tap(join)) return "no join button";
        // Gives the change of scene a few frames to take effect before the running scene is read.
        testing::runFrames(3);
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (running == scene) return "";
        // The name of the scene's first child is preferred; the scene's own name serves when there
        // is no child or the child has none.
        if (running->getChildrenCount() > 0 && !running->getChildren().front()->getLayoutName().empty()) {
            return running->getChildren().front()->getLayoutName();
        }
        return running->getLayoutName();
    }
};

TEST_F(ChatJoinTest, TheCardsJoinMovesToTheJoinScreenOrTheFullBoxNoticeAndNowhereWhileTheMenuIsOff) {
    receiveInvitation("inv", kMate, 42);
    ChatLayer* window = openWindow();
    ASSERT_NE(window, nullptr);
    bar->setTransitionToPartyRoomEnabled(false);
    // Because the scene stayed, the same window and card can be tapped again below.
    EXPECT_EQ(joinAndSee(window), "");

    bar->setTransitionToPartyRoomEnabled(true);
    Player* player = DataManager::sharedDataManager()->getPlayer();
    // Two units in a box of size 1: the box is over its limit, so the join leads to the notice and
    // not to the room.
    player->setBoxSize(1);
    player->setKivs({kiv::Kiv::createWithLv(1, 1, 1, 0, 0), kiv::Kiv::createWithLv(1, 1, 1, 0, 0)});
    // The extra reference keeps the units alive while the frames of the join run.
    for (kiv::Kiv* unit : player->getKivs()) unit->retain();
    EXPECT_EQ(joinAndSee(window), LayoutNames::DungeonBoxIsFullLayer);
}

TEST_F(ChatJoinTest, WithRoomInTheBoxTheJoinOpensThePartyRoomJoinScreenOnTheCardsRoom) {
    receiveInvitation("inv", kMate, 42);
    ChatLayer* window = openWindow();
    ASSERT_NE(window, nullptr);
    engine::Node* join = testing::findByMember(messagesTab(window), "joinButton");
    ASSERT_TRUE(join != nullptr && testing::tap(join));
    testing::runFrames(3);
    auto* screen = dynamic_cast<PartyRoomJoinLayer*>(shownScreen());
    ASSERT_NE(screen, nullptr);
    // The number from the invitation has to arrive on the join screen unchanged.
    EXPECT_EQ(screen->getRoomNumber(), 42);
}

TEST_F(ChatJoinTest, AWindowOutsideAChatBarIgnoresTheJoin) {
    receiveInvitation("inv", kMate, 42);
    // Built straight from its layout, with no chat bar around it. The join then has no bar to make
    // the move, and it has to leave the scene as it is.
    auto* window = dynamic_cast<ChatLayer*>(kiv::createNodeFromCCB("Chat/ChatLayer"));
    ASSERT_NE(window, nullptr);
    scene->addChild(window);
    testing::step();
    EXPECT_EQ(joinAndSee(window), "");
}

TEST_F(ChatJoinTest, TheBottomMenusItemSwitchGatesTheJoin) {
    auto* menu = dynamic_cast<MainMenuLayer*>(kiv::createNodeFromCCB("MainMenuLayer"));
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->getChatBar(), nullptr);
    // The bar starts with joining enabled; the menu's switch for its items then has to carry over
    // to the bar in both directions.
    EXPECT_TRUE(menu->getChatBar()->isTransitionToPartyRoomEnabled());
    menu->setEnableAllMenuItems(false);
    EXPECT_FALSE(menu->getChatBar()->isTransitionToPartyRoomEnabled());
    menu->setEnableAllMenuItems(true);
    EXPECT_TRUE(menu->getChatBar()->isTransitionToPartyRoomEnabled());
}

// --- The window over the screen -----------------------------------------------------------------

TEST_F(ChatWindowTest, TheOpenWindowTakesStrayTouchesAndTheBarsToggleStillClosesIt) {
    ChatLayer* window = openWindow();
    ASSERT_NE(window, nullptr);
    // The open window claims a touch wherever it falls, so that it doesn't reach the screen
    // beneath; the call gets by without a touch or an event.
    EXPECT_TRUE(window->onTouchBegan(nullptr, nullptr));
    auto* toggle = item(bar, "toggleButton");
    ASSERT_TRUE(testing::tap(toggle));
    // The window is still visible while it closes, so the check waits for the closing to end.
    testing::runFor(0.25f);
    EXPECT_FALSE(window->isVisible());
    // Once hidden, the window must let touches through, or the screen beneath it could not be
    // used.
    EXPECT_FALSE(window->onTouchBegan(nullptr, nullptr));
}

}  // namespace
