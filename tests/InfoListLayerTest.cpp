/*
 * Follows notices from the server's JSON through the cache to the list and the detail page.
 * Entering the list fetches /informations, InfoDataManager keeps the records in static storage,
 * and the rows and the detail page are built from them. The name of the layer to go to next is
 * static on InfoListLayer and serves the detail page's close button too. The fetch takes real
 * time, so tests have to wait until the activity indicator is gone before they touch a row. The
 * detail page's fixture builds on the list's and opens its page through a row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Informations/Info.h"
#include "Classes/Informations/InfoCellNode.h"
#include "Classes/Informations/InfoDataManager.h"
#include "Classes/Informations/InfoDetailInfoLayer.h"
#include "Classes/Informations/InfoDetailLayer.h"
#include "Classes/Informations/InfoListLayer.h"
#include "Classes/Informations/InfoTableView.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVLayer.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/json/Json.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "tests/PlayedSounds.h"
#include "tests/ScreenFixture.h"
#include "tests/TouchableNames.h"
#include "tests/support/SignedInFixture.h"

namespace {

namespace testing = engine::testing;
using kivtest::soundsPlayed;
using testsupport::SigningGameServer;

constexpr int kUserId = 7100;
// Seconds to run after a press until the outro is over and the scene change has begun.
constexpr float kOutro = 0.25f;
constexpr int kNewYear = 1704067200;  // 2024-01-01 00:00 UTC, 09:00 at the harness's +09:00

const std::string kLongTitle = "A title that is long enough to wrap onto a second line";  // 54 ASCII
// 300 letters at 54 to a line make five full lines and a sixth with the remaining 30.
const std::string kLongBody = std::string(300, 'b');                                      // 6 lines of 54

// An important notice with a long title and a banner on disk, one whose banner is missing, one
// without banner and without title.
const std::string kNotices = R"({"status": 1, "informations": [
  {"id": 11, "type": 1, "start_at": 1704067200, "expire_at": 1704153600, "title": ")" + kLongTitle +
                             R"(", "body": ")" + kLongBody + R"(", "banner": "/InfoCCB/test_banner.png"},
  {"id": 12, "type": 0, "start_at": 1704070800, "title": "Short", "body": "Short body", "banner": "InfoCCB/missing.png"},
  {"id": 13, "start_at": 1704074400}
]})";

// The two screens the tests can leave for. Each gets a named layout, and shownTarget() looks for
// these two only.
const std::vector<std::string> kTargets = {LayoutNames::HomeLayer, "DungeonCCB/DungeonMenuLayer"};

class InfoListLayerTest : public testsupport::SignedInFixture {
protected:
    InfoListLayerTest() : SignedInFixture(kUserId, "acct-info", "sess-info") {
        scene = kivtest::ScreenFixture::startScreens(harness);
        const std::string root = harness.resourcePath();
        kivtest::writeFile(root, "se/se_yes.mp3", "sound");
        // The only banner put on disk. The first notice names it with a leading slash, while the
        // second names a file that is not there.
        kivtest::writeFile(root, "ccb/InfoCCB/test_banner.png", kivtest::pngHeader(540, 100));
        for (const std::string& target : kTargets) kivtest::writeNamedLayout(root, target);
        // Must be in place before a list is opened, since entering it sends the request. A test
        // that needs another answer sets it before calling openList.
        answer(kNotices);
        InfoListLayer::resetLoadedFlag();
    }
    // The flag is static and would carry over into the next test.
    ~InfoListLayerTest() override { InfoListLayer::resetLoadedFlag(); }

    void answer(const std::string& body, int httpStatus = 200) {
        server.on("/informations", SigningGameServer::Signing::AccountAndSession, {httpStatus, body});
    }

    // The list opened on its way to `next`, once its notices have arrived.
    InfoListLayer* openList(const std::string& next = LayoutNames::HomeLayer, bool fade = false) {
        // Passes the target on unchanged; an empty name opens a list that has nowhere to go when
        // closed.
        InfoListLayer* list = InfoListLayer::createInfoListLayer(next, fade);
        if (list == nullptr) return nullptr;
        kiv::transitionTo(list);
        testing::step();
        // The indicator goes away on success and on failure alike, so this wait also serves the
        // test of a failed fetch.
        const bool answered = testing::pumpUntil([list] { return list->getActivityIndicator() == nullptr; }, 10);
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
        // function that returns one.
        EXPECT_TRUE(answered);
        testing::step();
        return list;
    }
    static std::string shownTarget() { return kivtest::ScreenFixture::shownLayoutOf(kTargets); }
    static InfoCellNode* row(InfoListLayer* list, ssize_t index) {
        return dynamic_cast<InfoCellNode*>(list->getTableView()->cellAtIndex(index));
    }
    // Gives null if the member is missing or of another type.
    template <class T>
    static T* member(engine::Node* root, const char* name) {
        return dynamic_cast<T*>(testing::findByMember(root, name));
    }
    // Null while any other screen is shown, so a test can use the result itself to check that the
    // page opened.
    static InfoDetailLayer* shownDetail() {
        return dynamic_cast<InfoDetailLayer*>(kivtest::ScreenFixture::shownScreen());
    }

    QVScene* scene = nullptr;
};

TEST_F(InfoListLayerTest, ANoticeRecordTakesItsKeysAndDropsOneLeadingSlashOfItsBanner) {
    struct Case {
        const char* json;
        int id, type, startAt, expireAt;
        const char* title;
        const char* banner;
    };
    // A missing key gives zero or an empty text. So does a value of the wrong type, as in the last
    // case: the string "4" is not turned into a number, true not into 1, and 7 not into a text.
    // Only one slash is dropped, so "//a.png" keeps its second.
    const std::vector<Case> cases = {
        {"{}", 0, 0, 0, 0, "", ""},
        {R"({"id": 4, "type": 1, "start_at": 10, "expire_at": 20, "title": "T", "body": "B", "banner": "a/b.png"})", 4, 1,
         10, 20, "T", "a/b.png"},
        {R"({"banner": "/a.png"})", 0, 0, 0, 0, "", "a.png"},
        {R"({"banner": "//a.png"})", 0, 0, 0, 0, "", "/a.png"},
        {R"({"id": "4", "type": true, "title": 7, "banner": null})", 0, 0, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Info* info = Info::createFromDictionary(engine::json::parseDictionary(c.json));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->id, c.id);
        EXPECT_EQ(info->type, c.type);
        EXPECT_EQ(info->startAt, c.startAt);
        EXPECT_EQ(info->expireAt, c.expireAt);
        EXPECT_EQ(info->title, c.title);
        EXPECT_EQ(info->banner, c.banner);
    }
}

TEST_F(InfoListLayerTest, TheCacheHoldsTheNoticesInOrderAndAnAnswerWithoutAListEmptiesIt) {
    auto titles = [] {
        std::vector<std::string> found;
        for (Info* info : InfoDataManager::getInfos()) found.push_back(info->title);
        return found;
    };
    // The null entry ends the reading, so "c" after it is lost and only "a" and "b" remain.
    InfoDataManager::updateInfosFromDictionary(
        engine::json::parseDictionary(R"({"informations": [{"title": "a"}, {"title": "b"}, null, {"title": "c"}]})"));
    EXPECT_EQ(titles(), (std::vector<std::string>{"a", "b"}));
    for (const char* answer : {R"({"status": 1})", R"({"informations": {"title": "a"}})", R"({"informations": 3})"}) {
        SCOPED_TRACE(answer);
        // Puts one notice in first, so that the empty cache afterwards is the work of the answer
        // under test. An empty object counts as a notice.
        InfoDataManager::updateInfosFromDictionary(engine::json::parseDictionary(R"({"informations": [{}]})"));
        ASSERT_EQ(InfoDataManager::getInfos().size(), 1u);
        InfoDataManager::updateInfosFromDictionary(engine::json::parseDictionary(answer));
        EXPECT_TRUE(InfoDataManager::getInfos().empty());
    }
    // A null dictionary is accepted and treated like an answer without a list.
    InfoDataManager::updateInfosFromDictionary(nullptr);
    EXPECT_TRUE(InfoDataManager::getInfos().empty());
}

TEST_F(InfoListLayerTest, EnteringTheListFetchesTheNoticesBehindTheIndicatorAndShowsThemInOrder) {
    // Opened step by step and not with openList, because the state during the fetch has to be seen
    // before the answer arrives.
    InfoListLayer* list = InfoListLayer::createInfoListLayer(LayoutNames::HomeLayer, false);
    ASSERT_NE(list, nullptr);
    kiv::transitionTo(list);
    testing::step();
    EXPECT_NE(list->getActivityIndicator(), nullptr);
    // While the fetch runs, input as a whole is off and the table takes no touches; both must come
    // back once it ends.
    EXPECT_FALSE(kivtest::ScreenFixture::inputEnabled());
    EXPECT_FALSE(list->getTableView()->isTouchEnabled());
    ASSERT_TRUE(testing::pumpUntil([list] { return list->getActivityIndicator() == nullptr; }, 10));
    EXPECT_TRUE(kivtest::ScreenFixture::inputEnabled());
    EXPECT_TRUE(list->getTableView()->isTouchEnabled());
    EXPECT_EQ(acceptedRequestsTo("/informations"), 1u);
    ASSERT_EQ(list->numberOfCellsInTableView(list->getTableView()), 3);
    EXPECT_EQ(kivtest::unnamedTouchables(list), std::vector<std::string>{});  // a script taps them by name
    EXPECT_EQ(member<engine::Label>(row(list, 0), "titleLabel")->getString(), kLongTitle);
    EXPECT_EQ(member<engine::Label>(row(list, 1), "titleLabel")->getString(), "Short");
    // Shown in the harness's time zone, nine hours ahead of UTC, with no leading zeros. The second
    // notice starts 3600 seconds after the first, hence 10:00.
    EXPECT_EQ(member<engine::Label>(row(list, 0), "dateTimeLabel")->getString(), "2024/1/1 9:00");
    EXPECT_EQ(member<engine::Label>(row(list, 1), "dateTimeLabel")->getString(), "2024/1/1 10:00");
    EXPECT_EQ(member<engine::Label>(testing::findByMember(list, "titleHeader"), "titleLabel")->getString(), "お知らせ");
    auto* menu = member<MainMenuLayer>(list, "mainMenu");
    EXPECT_EQ(menu->getSelectedMenu(), MainMenuLayer::Home);
    // Home is marked as selected but can still be pressed, since this list is not the home screen
    // itself.
    EXPECT_TRUE(menu->isSelectedMenuEnabled());
    EXPECT_EQ(menu->getOutroDoer(), list);
}

TEST_F(InfoListLayerTest, RowHeightsFollowTheTitleAndTheBannerFile) {
    InfoListLayer* list = openList();
    ASSERT_NE(list, nullptr);
    // height is that of the card; the table's row is 20 taller.
    struct Case {
        ssize_t row;
        float height;
        bool banner;
    };
    // Template 240; a second title line adds 30; no banner on disk takes its 100 away; an empty
    // title keeps the laid-out line.
    const std::vector<Case> cases = {{0, 270, true}, {1, 140, false}, {2, 140, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        InfoCellNode* cell = row(list, c.row);
        ASSERT_NE(cell, nullptr);
        EXPECT_FLOAT_EQ(cell->getContentSize().height, c.height);
        EXPECT_FLOAT_EQ(member<engine::Scale9Sprite>(cell, "baseSprite")->getPreferredSize().height, c.height);
        // The 20 is added to the card's height, so the first row takes 290 and the other two 160
        // each.
        EXPECT_EQ(list->tableCellSizeForIndex(list->getTableView(), c.row), engine::Size(580, c.height + 20));
        EXPECT_EQ(cell->getBannerSprite()->isVisible(), c.banner);
    }
    // The texts move down with a missing banner; the ribbon moves up with a second title line.
    EXPECT_FLOAT_EQ(member<engine::Label>(row(list, 1), "titleLabel")->getPositionY(), 164 - 100);
    // This notice has no title, and its label keeps the height of one line instead of shrinking to
    // nothing.
    EXPECT_FLOAT_EQ(member<engine::Label>(row(list, 2), "titleLabel")->getContentSize().height, 30);
    EXPECT_FLOAT_EQ(member<engine::Sprite>(row(list, 0), "ribbonSprite")->getPositionY(), 214 + 30);
    EXPECT_TRUE(testing::logs().contains("Default content size : {420.000000, 30.000000}"));
}

TEST_F(InfoListLayerTest, AnImportantNoticeHasTheImportantRibbonAndARedTitle) {
    InfoListLayer* list = openList();
    ASSERT_NE(list, nullptr);
    // The texture's path may have directories in front, so the checks below look for the image's
    // name inside it.
    auto ribbonPath = [&](ssize_t index) {
        return member<engine::Sprite>(row(list, index), "ribbonSprite")->getTexture()->getPath();
    };
    // The first notice has type 1, which makes it important; the second has type 0.
    EXPECT_NE(ribbonPath(0).find("InfoCCB/images/infoImportantRibbon.png"), std::string::npos);
    EXPECT_NE(ribbonPath(1).find("InfoCCB/images/infoNormalRebbon.png"), std::string::npos);
    // The list sets the text colour, whereas the detail page's title is checked through the node's
    // colour.
    EXPECT_EQ(member<engine::Label>(row(list, 0), "titleLabel")->getTextColor(), engine::Color4B(255, 47, 47, 255));
    EXPECT_NE(member<engine::Label>(row(list, 1), "titleLabel")->getTextColor(), engine::Color4B(255, 47, 47, 255));
    EXPECT_TRUE(testing::logs().contains("Banner file path : "));
}

TEST_F(InfoListLayerTest, AFailedFetchShowsTheConnectionPopupWhoseButtonGoesHome) {
    // Set before the list is opened, as the request goes out on entering it.
    answer(R"({"status": 0})", 500);
    InfoListLayer* list = openList("DungeonCCB/DungeonMenuLayer");
    ASSERT_NE(list, nullptr);
    auto* popup = dynamic_cast<PopupLayer*>(list->getChildByTag(QVLayer::kPopupTagConnectionError));
    ASSERT_NE(popup, nullptr) << testing::dumpTree();
    // A failed fetch must also give the table its touches back, or the list would stay locked.
    EXPECT_TRUE(list->getTableView()->isTouchEnabled());
    // The 500 in the code is the HTTP status that the server answered with.
    EXPECT_NE(testing::findByText(popup, "インターネット接続を確認してください。\n\nコード：500-0"), nullptr);
    // Gives the popup time to open before its button is tapped.
    testing::runFor(0.3f);
    ASSERT_TRUE(testing::tap(testing::findByMember(popup, "button")));
    testing::runFor(1);
    // The popup leads home even though the list was opened on its way to the dungeon menu.
    EXPECT_EQ(shownTarget(), LayoutNames::HomeLayer);
}

TEST_F(InfoListLayerTest, TheBackKeyGoesHomeAndKeepsTheCache) {
    InfoListLayer* list = openList("DungeonCCB/DungeonMenuLayer");
    ASSERT_NE(list, nullptr);
    // The back key ignores the list's next layer, and unlike the close button it leaves the three
    // cached notices alone.
    testing::back();
    testing::runFor(kOutro);
    EXPECT_EQ(shownTarget(), LayoutNames::HomeLayer);
    EXPECT_EQ(InfoDataManager::getInfos().size(), 3u);
}

TEST_F(InfoListLayerTest, CloseGoesToTheNextLayerWithOrWithoutAFadeAndEmptiesTheCache) {
    for (bool fade : {false, true}) {
        SCOPED_TRACE(fade ? "with fade" : "without fade");
        InfoListLayer* list = openList("DungeonCCB/DungeonMenuLayer", fade);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(testing::tap(testing::findByMember(list, "closeButton")));
        testing::runFor(kOutro);
        // With a fade, the running scene at this moment is the transition; without one, the target
        // has already been put in place directly.
        EXPECT_EQ(dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene()) != nullptr,
                  fade);
        // Lets the fade finish, so that the target is the screen shown.
        testing::runFor(0.4f);
        EXPECT_EQ(shownTarget(), "DungeonCCB/DungeonMenuLayer");
        EXPECT_TRUE(InfoDataManager::getInfos().empty());
    }
}

TEST_F(InfoListLayerTest, CloseWithoutANextLayerOnlyPlaysTheSoundAndTheOutro) {
    InfoListLayer* list = openList("");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(testing::tap(testing::findByMember(list, "closeButton")));
    // The extra time would bring out a scene change that came late; none may come.
    testing::runFor(kOutro + 0.2f);
    EXPECT_EQ(kivtest::ScreenFixture::shownScreen(), list);
    EXPECT_EQ(soundsPlayed("se/se_no.mp3"), 1u);
    // The cache is emptied only when the list really moves on, so here the notices stay.
    EXPECT_EQ(InfoDataManager::getInfos().size(), 3u);
    // Input must be back on after the outro, or the screen that stayed would no longer respond.
    EXPECT_TRUE(kivtest::ScreenFixture::inputEnabled());
}

TEST_F(InfoListLayerTest, ANoticeOrItsDetailButtonOpensItsDetailPage) {
    // Each round opens a fresh list, since the first one has been replaced by the detail page.
    for (const char* how : {"row", "detailButton"}) {
        SCOPED_TRACE(how);
        InfoListLayer* list = openList();
        ASSERT_NE(list, nullptr);
        InfoCellNode* second = row(list, 1);
        if (std::string(how) == "row") {
            // The tap lands on the title label and still counts as a touch on the row.
            ASSERT_TRUE(testing::tap(member<engine::Label>(second, "titleLabel")));
        } else {
            ASSERT_TRUE(testing::tap(testing::findByMember(second, "detailButton")));
        }
        testing::runFor(kOutro);
        InfoDetailLayer* detail = shownDetail();
        ASSERT_NE(detail, nullptr) << testing::dumpTree();
        EXPECT_EQ(detail->getInfo()->id, 12);
        EXPECT_EQ(member<engine::Label>(detail, "bodyLabel")->getString(), "Short body");
    }
    // One sound for each way in: a press on the detail button must not also count as a touch on
    // its row.
    EXPECT_EQ(soundsPlayed("se/se_yes.mp3"), 2u);
}

// --- The detail page ----------------------------------------------------------------------------

class InfoDetailLayerTest : public InfoListLayerTest {
protected:
    // Calls the table's touch handler directly instead of tapping, then waits for the outro. The
    // row must exist, and the result is null if no detail page came up.
    InfoDetailLayer* openDetail(ssize_t index, const std::string& next = LayoutNames::HomeLayer) {
        InfoListLayer* list = openList(next);
        if (list == nullptr) return nullptr;
        list->tableCellTouched(list->getTableView(), row(list, index));
        testing::runFor(kOutro);
        return shownDetail();
    }
};

TEST_F(InfoDetailLayerTest, ALongBodyGrowsTheCardAndThePageOpensAtTheTopOfTheText) {
    InfoDetailLayer* detail = openDetail(0);
    ASSERT_NE(detail, nullptr);
    InfoDetailInfoLayer* card = detail->getInfoLayer();
    ASSERT_NE(card, nullptr);
    // 430 laid out; the second title line adds 30 and the body's 6 lines 50 more than its
    // laid-out 100.
    EXPECT_FLOAT_EQ(card->getContentSize().height, 430 + 30 + 50);
    EXPECT_TRUE(member<engine::Sprite>(card, "bannerSprite")->isVisible());
    // The title rises by the 50 that the body below it gained; the 30 of its own second line is
    // not part of this position.
    EXPECT_FLOAT_EQ(member<engine::Label>(card, "titleLabel")->getPositionY(), 355 + 50);
    EXPECT_EQ(member<engine::Label>(card, "titleLabel")->getColor(), engine::Color3B(247, 255, 10));
    engine::ScrollView* page = detail->getScrollView();
    EXPECT_EQ(page->getContentSize(), card->getContentSize());
    // The y axis points up, so the lowest offset is the one that shows the top of the card.
    EXPECT_FLOAT_EQ(page->getContentOffset().y, page->minContainerOffset().y);
    EXPECT_EQ(member<engine::Label>(card, "dateTimeLabel")->getString(), "2024/1/1 9:00");
}

TEST_F(InfoDetailLayerTest, WithoutABannerFileTheBannerAreaGoesAndTheTextsMoveDown) {
    InfoDetailLayer* detail = openDetail(1);
    ASSERT_NE(detail, nullptr);
    InfoDetailInfoLayer* card = detail->getInfoLayer();
    EXPECT_FALSE(member<engine::Sprite>(card, "bannerSprite")->isVisible());
    // Comes to 330: only the banner's 100 is taken away, as title and body both fit their laid-out
    // sizes.
    EXPECT_FLOAT_EQ(card->getContentSize().height, 430 - 100);
    EXPECT_FLOAT_EQ(member<engine::Label>(card, "titleLabel")->getPositionY(), 355 - 100);
    // A short body keeps its laid-out height; the label grows with its text but does not shrink
    // below 100.
    EXPECT_FLOAT_EQ(member<engine::Label>(card, "bodyLabel")->getContentSize().height, 100);
    card->setInfo(InfoDataManager::getInfos()[0]);  // a second notice is ignored
    EXPECT_EQ(card->getInfo()->id, 12);
}

TEST_F(InfoDetailLayerTest, CloseGoesToTheListsNextLayerOrStaysWithoutOne) {
    InfoDetailLayer* detail = openDetail(1, "DungeonCCB/DungeonMenuLayer");
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(testing::tap(testing::findByMember(detail, "closeButton")));
    testing::runFor(kOutro);
    EXPECT_EQ(shownTarget(), "DungeonCCB/DungeonMenuLayer");
    // Closing from the detail page empties the cache just as closing the list does.
    EXPECT_TRUE(InfoDataManager::getInfos().empty());

    // Opening again fetches the notices anew, so the emptied cache does not matter here.
    detail = openDetail(1, "");
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(testing::tap(testing::findByMember(detail, "closeButton")));
    testing::runFor(kOutro);
    // The very same page is still shown, so nothing was rebuilt, and the log tells that no next
    // layer was set.
    EXPECT_EQ(shownDetail(), detail);
    EXPECT_TRUE(testing::logs().contains("Set next layer name!"));
}

TEST_F(InfoDetailLayerTest, TheHeaderAndTheCardsButtonGoBackToTheList) {
    InfoDetailLayer* detail = openDetail(0);
    ASSERT_NE(detail, nullptr);
    auto* backToList = member<engine::ControlButton>(detail, "backToListButton");
    ASSERT_TRUE(testing::tap(backToList));
    testing::step();
    // The button is switched off as soon as the outro starts, so a second press cannot ask for the
    // list again.
    EXPECT_FALSE(backToList->isTouchEnabled());
    testing::runFor(kOutro);
    auto* list = dynamic_cast<InfoListLayer*>(kivtest::ScreenFixture::shownScreen());
    ASSERT_NE(list, nullptr);
    // The name is static and survives the trip to the detail page, so the list that opens still
    // knows where to go.
    EXPECT_EQ(InfoListLayer::getNextLayerName(), LayoutNames::HomeLayer);
    ASSERT_TRUE(testing::pumpUntil([list] { return list->getActivityIndicator() == nullptr; }, 10));
    // One request came from opening the first list and one from returning to it.
    EXPECT_EQ(acceptedRequestsTo("/informations"), 2u);  // every entry asks again

    testing::step();
    list->tableCellTouched(list->getTableView(), row(list, 0));
    testing::runFor(kOutro);
    ASSERT_NE(shownDetail(), nullptr);
    // On the detail page the back key returns to the list, whereas on the list itself it goes
    // home.
    testing::back();
    testing::runFor(kOutro);
    EXPECT_NE(dynamic_cast<InfoListLayer*>(kivtest::ScreenFixture::shownScreen()), nullptr);
}

}  // namespace
