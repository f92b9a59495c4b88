/*
 * Drives the guild member and activity tabs of the chat through their layouts, and checks what the
 * rows show, what is saved and which commands are queued. A test feeds JSON records into the
 * ChatManager singleton, builds a tab in the fixture's scene, steps frames and reads nodes back by
 * member name. Settings pass through the SaveDataManager singleton, so a filter or status that has
 * to show on opening is set before the tab is created. Outgoing commands are read from the
 * manager's send queue as JSON text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Chat/ChatActivityLayer.h"
#include "Classes/Chat/ChatGuildMemberCell.h"
#include "Classes/Chat/ChatGuildMemberLayer.h"
#include "Classes/Chat/ChatGuildMyCell.h"
#include "Classes/Chat/ChatTableView.h"
#include "Classes/ChatManager.h"
#include "Classes/KivScene.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/LogView.h"
#include "engine/testing/TextEntry.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/Texture.h"
#include "tests/ScreenFixture.h"

namespace {

namespace testing = engine::testing;

// Id of the signed-in user. The member record with this id is the player's own, and member() names
// it "P601".
constexpr int kMe = 601;

// Signs in before the test body runs; GoogleTest builds a new fixture object for each test, so the
// ids are set again each time.
class ChatTabsTest : public kivtest::ScreenFixture {
protected:
    ChatTabsTest() {
        kiv::SaveDataManager::getInstance()->setUserId(kMe);
        kiv::SaveDataManager::getInstance()->setAccountId("acct-tabs");
    }

    // The name is "P" plus the id, so 700 becomes "P700". The mood is pasted into the JSON
    // unescaped and must not hold quotes or backslashes.
    static void member(int id, int status, const std::string& mood) {
        ChatManager::getInstance()->updateGuildMember(engine::json::parseDictionary(
            R"({"id": )" + std::to_string(id) + R"(, "name": "P)" + std::to_string(id) + R"(", "status": )" +
            std::to_string(status) + R"(, "avatar_kiv_id": 2, "mood": ")" + mood + R"("})"));
    }
    // Activities differ in uuid and time alone. The uuid goes in unescaped, like the mood above.
    static void activity(const std::string& uuid, long long time) {
        ChatManager::getInstance()->updateActivity(engine::json::parseDictionary(
            R"({"uuid": ")" + uuid + R"(", "body": "joined", "user_id": 7, "user_name": "Gale", "avatar_kiv_id": 2, "timestamp": )" +
            std::to_string(time) + "}"));
    }
    // Gives null when the layout yields no Tab, and then nothing joins the scene, so callers
    // assert on the result. The step runs one frame before the test reads the nodes.
    template <class Tab>
    Tab* showTab(const std::string& layout) {
        auto* tab = dynamic_cast<Tab*>(kiv::createNodeFromCCB(layout));
        if (tab != nullptr) scene->addChild(tab);
        testing::step();
        return tab;
    }
    // Matches the compact text "command":"name", so a space after the colon would hide a command.
    // The queue is read and not emptied: results keep their order and add up over a test.
    static std::vector<std::string> sent(const std::string& name) {
        std::vector<std::string> found;
        for (const std::string& command : ChatManager::getInstance()->getSendQueue()) {
            if (command.find("\"command\":\"" + name + "\"") != std::string::npos) found.push_back(command);
        }
        return found;
    }
    // Cuts the texture path at its last "Chat/", so the resource folder in front doesn't matter:
    // "x/Chat/buttonFilter.png" gives "Chat/buttonFilter.png". A missing link on the way gives an
    // empty string instead of a null access.
    static std::string normalImageOf(engine::Node* root, const std::string& button) {
        auto* item = dynamic_cast<engine::MenuItemImage*>(testing::findByMember(root, button));
        auto* sprite = item != nullptr ? dynamic_cast<engine::Sprite*>(item->getNormalImage()) : nullptr;
        if (sprite == nullptr || sprite->getSpriteFrame() == nullptr || sprite->getSpriteFrame()->getTexture() == nullptr) return "";
        const std::string& path = sprite->getSpriteFrame()->getTexture()->getPath();
        const std::size_t folder = path.rfind("Chat/");
        return folder == std::string::npos ? path : path.substr(folder);
    }
};

TEST_F(ChatTabsTest, TheFilterListsAllOrOnlineMembersAndTheOwnRowStays) {
    struct Case {
        std::vector<int> statuses;
        int filter;
        int rows;
    };
    // The row counts leave out the player. With filter 1 just status 1 remains: two of {1, 2, 3,
    // 1} and none of {2, 3}.
    const std::vector<Case> cases = {{{1, 2, 3, 1}, 0, 4}, {{1, 2, 3, 1}, 1, 2}, {{2, 3}, 1, 0}};
    for (const Case& c : cases) {
        // The manager is shared between rounds; without this the four members of the first case
        // would still count in the second.
        ChatManager::getInstance()->clear();
        member(kMe, 2, "");
        for (std::size_t i = 0; i < c.statuses.size(); ++i) member(700 + static_cast<int>(i), c.statuses[i], "");
        kiv::SaveDataManager::getInstance()->setChatGuildMemberListFilter(c.filter);
        auto* tab = showTab<ChatGuildMemberLayer>("Chat/ChatGuildMemberLayer");
        ASSERT_NE(tab, nullptr);
        const int ownRow = c.filter == 0 ? 1 : 0;  // the player is busy: listed unfiltered only
        EXPECT_EQ(tab->numberOfCellsInTableView(tab->getTableView()), c.rows + ownRow) << c.filter;
        // 410 / 110 is about 3.7, so at most four rows have cells. The first case has 4 + 1 = 5
        // rows but 4 cells; the others have 2 and 0.
        const std::size_t inView = std::min<std::size_t>(static_cast<std::size_t>(c.rows + ownRow), 4);  // 410 of 110 each
        EXPECT_EQ(testing::findAll<ChatGuildMemberCell>(tab).size(), inView);
        // The player's info node sits apart from the table and is filled even when the filter
        // drops the player from the list.
        EXPECT_EQ(testing::findByMember(tab->getMyInfo(), "nameLabel")->getTestText(), "P601");
        tab->removeFromParent();
    }
}

TEST_F(ChatTabsTest, TheToggleTwiceRestoresTheFullListAndSavesZero) {
    // The player is online and the other member is not, so the two filter states give different
    // counts: 1 and 2.
    member(kMe, 1, "");
    member(700, 3, "");
    auto* tab = showTab<ChatGuildMemberLayer>("Chat/ChatGuildMemberLayer");
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(normalImageOf(tab->getMyInfo(), "toggleButton"), "Chat/buttonFilter.png");
    ASSERT_TRUE(testing::tap(testing::findByMember(tab, "toggleButton")));
    testing::step();
    EXPECT_EQ(kiv::SaveDataManager::getInstance()->getChatGuildMemberListFilter(), 1);
    EXPECT_EQ(tab->numberOfCellsInTableView(nullptr), 1);
    EXPECT_EQ(normalImageOf(tab->getMyInfo(), "toggleButton"), "Chat/buttonFilterHighlighted.png");
    ASSERT_TRUE(testing::tap(testing::findByMember(tab, "toggleButton")));
    testing::step();
    EXPECT_EQ(kiv::SaveDataManager::getInstance()->getChatGuildMemberListFilter(), 0);
    EXPECT_EQ(tab->numberOfCellsInTableView(nullptr), 2);
}

TEST_F(ChatTabsTest, StatusLightsAreGreenYellowOrRed) {
    // Statuses 1, 2 and 3 have their own expectation; 0 and 7 stand for values outside that range
    // and fall back to red.
    const std::vector<std::pair<int, engine::Color3B>> cases = {
        {1, {0, 255, 0}}, {2, {255, 255, 0}}, {3, {255, 0, 0}}, {0, {255, 0, 0}}, {7, {255, 0, 0}}};
    for (const auto& [status, colour] : cases) {
        auto* cell = dynamic_cast<ChatGuildMemberCell*>(kiv::createNodeFromCCB("Chat/ChatGuildMemberCell"));
        ASSERT_NE(cell, nullptr);
        kiv::chat::GuildMember record;
        record.status = status;
        record.mood = "calm";
        cell->setGuildMember(record);
        EXPECT_EQ(testing::findByMember(cell, "statusIcon")->getColor(), colour) << status;
        EXPECT_EQ(testing::findByMember(cell, "commentLabel")->getTestText(), "calm");
        // The own row is another cell class, so the same colours are checked there too.
        auto* own = dynamic_cast<ChatGuildMyCell*>(kiv::createNodeFromCCB("Chat/ChatGuildMyCell"));
        ASSERT_NE(own, nullptr);
        own->setGuildMember(record);
        EXPECT_EQ(testing::findByMember(own, "statusIcon")->getColor(), colour) << status;
    }
}

TEST_F(ChatTabsTest, TheOwnRowShowsTwentyCharactersOfTheMoodOrAPromptWhenThereIsNone) {
    // Exactly twenty kana of three UTF-8 bytes each, 60 bytes in all, so a limit counted in bytes
    // would fail here. Twenty-five characters are cut and get an ellipsis; exactly twenty stay
    // whole.
    const std::string twenty = "あいうえおかきくけこさしすせそたちつてと";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {twenty + "なにぬねの", twenty + "…"},
        {twenty, twenty},
        {"", "いまの気分を入力してみよう"},
    };
    for (const auto& [mood, shown] : cases) {
        auto* own = dynamic_cast<ChatGuildMyCell*>(kiv::createNodeFromCCB("Chat/ChatGuildMyCell"));
        ASSERT_NE(own, nullptr);
        kiv::chat::GuildMember record;
        record.mood = mood;
        // Typed before the record is set, to show that a record changes the placeholder and leaves
        // the player's text alone.
        own->getMoodBox()->setText("typed");
        own->setGuildMember(record);
        EXPECT_EQ(own->getMoodBox()->getPlaceHolder(), shown);
        EXPECT_EQ(own->getMoodBox()->getText(), "typed");
    }
}

TEST_F(ChatTabsTest, PresenceButtonsHighlightAtOnceAndSendTheStatusAfterTheSavedOneShowsFirst) {
    // The saved status (3) differs from the one in the member record (1), so the button lit on
    // opening shows which of them is used: the saved one.
    kiv::SaveDataManager::getInstance()->setChatConnectionStatus(3);
    member(kMe, 1, "");
    auto* tab = showTab<ChatGuildMemberLayer>("Chat/ChatGuildMemberLayer");
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(normalImageOf(tab, "awayButton"), "Chat/buttonAwayHighlighted.png");
    EXPECT_EQ(normalImageOf(tab, "onlineButton"), "Chat/buttonOnline.png");
    ASSERT_TRUE(testing::tap(testing::findByMember(tab, "busyButton")));
    testing::step();
    EXPECT_EQ(normalImageOf(tab, "busyButton"), "Chat/buttonBusyHighlighted.png");
    EXPECT_EQ(normalImageOf(tab, "awayButton"), "Chat/buttonAway.png");
    const std::vector<std::string> statuses = sent("update_status");
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(engine::json::parseDictionary(statuses[0])->intValue("status"), 2);
    EXPECT_EQ(kiv::SaveDataManager::getInstance()->getChatConnectionStatus(), 2);

    // Status 0 belongs to none of the three buttons, so the highlight has to go from the busy
    // button without moving to another.
    tab->getMyInfo()->setStatusButton(0);
    for (const char* button : {"onlineButton", "busyButton", "awayButton"}) {
        EXPECT_EQ(normalImageOf(tab, button).find("Highlighted"), std::string::npos) << button;
    }
}

TEST_F(ChatTabsTest, EveryReturnOfTheMoodBoxSendsTheMoodCutToThirtyWithoutTheWordFilter) {
    member(kMe, 1, "");
    auto* tab = showTab<ChatGuildMemberLayer>("Chat/ChatGuildMemberLayer");
    ASSERT_NE(tab, nullptr);
    engine::EditBox* box = tab->getMyInfo()->getMoodBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getPlaceHolder(), "いまの気分を入力してみよう");
    const testing::LogView log;
    // The space and line break are trimmed before the cut. Cutting first would spend one of the 30
    // places on the space and leave 29 letters.
    ASSERT_TRUE(testing::typeInto(box, " " + std::string(35, 'm') + "\n", true));
    // A second return with no new text still sends the same 30 letters again.
    ASSERT_TRUE(testing::typeInto(box, "", true));
    const std::vector<std::string> moods = sent("update_mood");
    ASSERT_EQ(moods.size(), 2u);
    EXPECT_EQ(engine::json::parseDictionary(moods[0])->stringValue("mood"), std::string(30, 'm'));
    EXPECT_EQ(engine::json::parseDictionary(moods[1])->stringValue("mood"), std::string(30, 'm'));
    // The mood is the player's own text and must not turn up in the log; the view was opened
    // before typing so that both returns are covered.
    EXPECT_EQ(log.count(std::string(30, 'm')), 0u);
}

TEST_F(ChatTabsTest, ANewActivitySlidesInAtTheBottomAndLeavesAScrolledListInPlace) {
    for (int i = 0; i < 10; ++i) activity("a" + std::to_string(i), 1704067200 + i);
    auto* tab = showTab<ChatActivityLayer>("Chat/ChatActivityLayer");
    ASSERT_NE(tab, nullptr);
    ChatTableView* table = tab->getTableView();
    EXPECT_FLOAT_EQ(table->getContentOffset().y, 0);
    activity("new", 1704067300);
    // The refresh has run by now and the new row is laid out, but the offset is still more than
    // half a row below zero. The further 0.25 s lets the slide end at 0, the bottom.
    testing::runFor(2.05f);
    EXPECT_LT(table->getContentOffset().y, -ChatActivityLayer::kRowHeight / 2);  // laid in place, sliding
    testing::runFor(0.25f);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, 0);

    // Away from the bottom, a new row underneath has to lower the offset by one row height, or the
    // rows in view would jump.
    table->setContentOffset(engine::Vec2(0, -300), false);
    activity("newer", 1704067400);
    testing::runFor(2.0f);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, -300 - ChatActivityLayer::kRowHeight);
    // Runs on for longer than the slide took above, to show that a scrolled list isn't pulled to
    // the bottom afterwards.
    testing::runFor(0.3f);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, -300 - ChatActivityLayer::kRowHeight);
}

}  // namespace
