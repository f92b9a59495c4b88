/*
 * Checks the help screen against a small set of topics and images written into the fixture's
 * resource directory. The fixture's constructor puts the loaders and files in place, open() brings
 * the screen up through its own transition, and the tests then tap, press back and let time run.
 * What the screen shows is read back from the table's cells and from nodes looked up by member
 * name. Popups and leaving run on timelines, so the tests look both while one is running and after
 * it has ended.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Classes/FaqCell.h"
#include "Classes/FaqCellLoader.h"
#include "Classes/FaqMenuLayer.h"
#include "Classes/FaqMenuLayerLoader.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/MainMenuLayerLoader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TableView.h"
#include "tests/PlayedSounds.h"
#include "tests/ScreenFixture.h"
#include "tests/TouchableNames.h"

namespace {

namespace testing = engine::testing;
using kivtest::soundsPlayed;

// Two battle topics (the first with the beginner mark), two unit topics and a guild topic.
constexpr const char* kTopics = R"([
  {"index": 0, "title": "First steps", "category": 1},
  {"index": 1, "title": "Turns", "category": 1},
  {"index": 1, "title": "Power-up", "category": 2},
  {"index": 2, "title": "Evolution", "category": 2},
  {"index": 1, "title": "Joining", "category": 3}
])";

// The wait that covers one timeline of the screen, such as "PopupIn", "PopupOut" or "Outro". Where
// a test adds 0.05, the extra time makes sure the end has passed and its follow-up has happened.
constexpr float kTimeline = 0.2f;

class FaqMenuLayerTest : public kivtest::ScreenFixture {
protected:
    // Everything a test relies on must be in place before open(), because the loaders are looked
    // up by class name and the images and topics are read from the resource path. MainMenuLayer is
    // registered too, since a test casts the "mainMenu" member to that type.
    FaqMenuLayerTest() {
        engine::LoaderLibrary* library = engine::LoaderLibrary::getShared();
        library->registerLoader("FaqMenuLayer", FaqMenuLayerLoader::loader());
        library->registerLoader("FaqCell", FaqCellLoader::loader());
        library->registerLoader("MainMenuLayer", MainMenuLayerLoader::loader());
        const std::string root = harness.resourcePath();
        kivtest::writeFile(root, "se/se_yes.mp3", "sound");
        for (const char* tab : {"all", "battle", "unit", "guild"}) {
            kivtest::writeFile(root, std::string("images/faq_tab_") + tab + ".png", kivtest::pngHeader(150, 70));
        }
        for (const char* image : {"images/title_header_back.png", "slider_back.png", "slider_back_top.png",
                                  "slider_back_bottom.png", "slider.png", "slider_top.png", "slider_bottom.png"}) {
            kivtest::writeFile(root, image, kivtest::pngHeader(8, 8));
        }
        // The names hold the category and then the index, so these are the pages of "Turns"
        // (category 1, index 1) and "Power-up" (category 2, index 1). Their sizes differ on
        // purpose: the size of the shown image tells which page was loaded. "Evolution" (category
        // 2, index 2) gets no page.
        kivtest::writeFile(root, "faq/faq_content_img_1_1.png", kivtest::pngHeader(500, 700));
        kivtest::writeFile(root, "faq/faq_content_img_2_1.png", kivtest::pngHeader(520, 720));
        for (const char* target : {"HomeCCB/HomeLayer", "DungeonCCB/DungeonMenuLayer"}) {
            kivtest::writeFile(root, std::string("ccb/") + target + ".layout",
                               std::string(R"({"format": 1, "root": {"class": "Node", "name": ")") + target + R"("}})");
        }
        writeTopics(kTopics);
    }

    // Replaces the whole topic file. A test that wants other topics calls it before open().
    void writeTopics(const std::string& text) { kivtest::writeFile(harness.resourcePath(), "faq/faq.json", text); }

    // Opens the help screen as a menu screen's guide button does.
    FaqMenuLayer* open(const std::string& backCCB, int category) {
        // The first step lets the transition put the screen up, and the second gives the new
        // screen a frame of its own. If another screen is showing, the cast yields null and the
        // caller's assertion reports it.
        FaqMenuLayer::transition(backCCB, category);
        testing::step();
        auto* screen = dynamic_cast<FaqMenuLayer*>(shownScreen());
        if (screen != nullptr) testing::step();
        return screen;
    }

    // Reads the titles from the cells rather than from the topic list, so the filter, the row
    // count and the cell contents are checked together. A row without a cell or a title label
    // becomes "?", which shows up as a difference in the comparison instead of a crash.
    static std::vector<std::string> rowTitles(FaqMenuLayer* screen) {
        std::vector<std::string> titles;
        engine::TableView* table = screen->getTableView();
        for (ssize_t i = 0; i < screen->numberOfCellsInTableView(table); ++i) {
            engine::TableViewCell* cell = table->cellAtIndex(i);
            engine::Label* title = cell != nullptr ? labelOf(cell, "titleLabel") : nullptr;
            titles.push_back(title != nullptr ? title->getString() : "?");
        }
        return titles;
    }

    // Gives null both when there is no such member and when the member is not a label.
    static engine::Label* labelOf(engine::Node* root, const std::string& member) {
        return dynamic_cast<engine::Label*>(testing::findByMember(root, member));
    }
    // The header, the popup and the rows each have a "titleLabel", so the search has to start at
    // the popup's own "layer" node to find the right one.
    static engine::Label* popupTitle(FaqMenuLayer* screen) {
        return labelOf(testing::findByMember(screen, "layer"), "titleLabel");
    }
    static bool popupVisible(FaqMenuLayer* screen) { return testing::findByMember(screen, "layer")->isVisible(); }
    // The result only says that the tap was delivered to the row. It is true even while the screen
    // ignores touches, so a test must look at the popup to learn whether the tap had an effect.
    static bool tapRow(FaqMenuLayer* screen, ssize_t row) {
        return testing::tap(screen->getTableView()->cellAtIndex(row));
    }
    // Returns void because ASSERT_TRUE needs that. A failed tap leaves only this helper, without
    // the step; the calling test goes on.
    static void tapAndWait(engine::Node* node) {
        ASSERT_TRUE(testing::tap(node));
        testing::step();
    }
    static bool isShown(const std::string& layoutName) { return testing::findByName(layoutName) != nullptr; }
};

TEST_F(FaqMenuLayerTest, TheFilterButtonsShowTheirCategoryInFileOrderAndShowThemselvesSelected) {
    FaqMenuLayer* screen = open("", FaqInfo::kCategoryAll);
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    const std::vector<std::string> all = {"First steps", "Turns", "Power-up", "Evolution", "Joining"};
    EXPECT_EQ(rowTitles(screen), all);

    struct Case {
        const char* button;
        std::vector<std::string> titles;
    };
    // The button of the current category is disabled, so no case may tap the category already
    // shown. That is why "allButton", the category the screen opens with, comes last.
    const std::vector<Case> cases = {
        {"unitButton", {"Power-up", "Evolution"}},
        {"battleButton", {"First steps", "Turns"}},
        {"guildButton", {"Joining"}},
        {"allButton", {"First steps", "Turns", "Power-up", "Evolution", "Joining"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        tapAndWait(testing::findByMember(screen, c.button));
        EXPECT_EQ(rowTitles(screen), c.titles);
        for (const char* button : {"allButton", "battleButton", "unitButton", "guildButton"}) {
            auto* item = dynamic_cast<engine::MenuItem*>(testing::findByMember(screen, button));
            // Being disabled is how a button shows as selected. After a tap on "unitButton", that
            // one must be disabled and the other three enabled.
            EXPECT_EQ(item->isEnabled(), std::string(button) != c.button) << button;
        }
    }
}

TEST_F(FaqMenuLayerTest, TheScreenSetsUpItsHeaderAndBottomMenu) {
    FaqMenuLayer* screen = open(LayoutNames::DungeonMenuLayer, FaqInfo::kCategoryBattle);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(labelOf(testing::findByMember(screen, "titleHeader"), "titleLabel")->getString(), "初心者ガイド");
    auto* menu = dynamic_cast<MainMenuLayer*>(testing::findByMember(screen, "mainMenu"));
    ASSERT_NE(menu, nullptr);
    // The comparison is made on the OutroDoer base of the screen, the type under which the menu
    // holds it.
    EXPECT_EQ(menu->getOutroDoer(), static_cast<OutroDoer*>(screen));
    EXPECT_TRUE(menu->isSelectedMenuEnabled());
    EXPECT_TRUE(menu->getMenu()->isEnabled());
    // No entry of the bottom menu may be disabled on this screen. The static cast relies on the
    // menu having nothing but menu items as children.
    for (engine::Node* item : menu->getMenu()->getChildren()) {
        EXPECT_TRUE(static_cast<engine::MenuItem*>(item)->isEnabled());
    }
    EXPECT_FALSE(popupVisible(screen));
    // Opened on the battle category.
    EXPECT_EQ(rowTitles(screen), (std::vector<std::string>{"First steps", "Turns"}));
}

TEST_F(FaqMenuLayerTest, RowsShowTheirNumberOrTheBeginnerMark) {
    FaqMenuLayer* screen = open("", FaqInfo::kCategoryBattle);
    ASSERT_NE(screen, nullptr);
    // In the battle category row 0 is "First steps" with index 0, which gets the mark, and row 1
    // is "Turns" with index 1, which gets its number.
    engine::TableViewCell* beginner = screen->getTableView()->cellAtIndex(0);
    engine::TableViewCell* numbered = screen->getTableView()->cellAtIndex(1);
    EXPECT_EQ(kivtest::unnamedTouchables(screen), std::vector<std::string>{});  // a script taps them by name

    EXPECT_EQ(labelOf(beginner, "indexLabel")->getString(), "🔰");
    EXPECT_FALSE(labelOf(beginner, "indexLabel")->isShadowEnabled());
    // The frame of a marked row sits 32 further left than that of a numbered one, at 288 against
    // 320.
    EXPECT_FLOAT_EQ(testing::findByMember(beginner, "frame")->getPositionX(), 288);

    engine::Label* number = labelOf(numbered, "indexLabel");
    EXPECT_EQ(number->getString(), "1");
    EXPECT_TRUE(number->isShadowEnabled());
    EXPECT_EQ(number->getShadowColor(), engine::Color4B::BLACK);
    EXPECT_EQ(number->getShadowOffset(), engine::Size(2, -2));
    EXPECT_FLOAT_EQ(testing::findByMember(numbered, "frame")->getPositionX(), 320);

    for (engine::TableViewCell* cell : {beginner, numbered}) {
        engine::Label* title = labelOf(cell, "titleLabel");
        EXPECT_TRUE(title->isOutlineEnabled());
        EXPECT_EQ(title->getOutlineColor(), engine::Color4B::WHITE);
        EXPECT_EQ(title->getOutlineSize(), 3);
    }

    // A recycled cell that showed a number and now shows the mark loses its shadow.
    FaqCell* loaded = dynamic_cast<FaqCell*>(kiv::createNodeFromCCB(LayoutNames::FaqCell));
    ASSERT_NE(loaded, nullptr);
    // The values are index, title and category. Only the index decides between the two looks: 4
    // shows a number, 0 shows the mark.
    loaded->updateCell({4, "Four", 2});
    loaded->updateCell({0, "Mark", 2});
    EXPECT_EQ(labelOf(loaded, "indexLabel")->getString(), "🔰");
    EXPECT_FALSE(labelOf(loaded, "indexLabel")->isShadowEnabled());
}

TEST_F(FaqMenuLayerTest, ATopicRowOpensItsPageAndABeginnerRowDoesNothing) {
    FaqMenuLayer* screen = open("", FaqInfo::kCategoryAll);
    ASSERT_NE(screen, nullptr);

    ASSERT_TRUE(tapRow(screen, 0));  // the beginner mark
    // Waits a whole timeline, so that a popup opened by mistake would have had time to appear.
    testing::runFor(kTimeline);
    EXPECT_FALSE(popupVisible(screen));
    EXPECT_EQ(soundsPlayed("se/se_yes.mp3"), 0u);

    ASSERT_TRUE(tapRow(screen, 2));  // unit topic 1
    // One step is enough here, because the popup becomes visible as soon as "PopupIn" starts.
    testing::step();
    EXPECT_TRUE(popupVisible(screen));
    EXPECT_EQ(soundsPlayed("se/se_yes.mp3"), 1u);
    engine::Label* title = popupTitle(screen);
    EXPECT_EQ(title->getString(), "Power-up");
    EXPECT_TRUE(title->isShadowEnabled());
    EXPECT_EQ(title->getShadowColor(), engine::Color4B(0, 0, 0, 128));
    EXPECT_EQ(title->getShadowOffset(), engine::Size(2, -2));
    // This is the size of the page for category 2, index 1. The battle page with the same index is
    // 500 by 700, so a lookup that ignored the category would fail here.
    EXPECT_EQ(testing::findByMember(screen, "faqContentImg")->getContentSize(), engine::Size(520, 720));
}

TEST_F(FaqMenuLayerTest, TouchesWhileThePopupIsShownOrATimelineRunsAreIgnored) {
    FaqMenuLayer* screen = open("", FaqInfo::kCategoryAll);
    ASSERT_NE(screen, nullptr);
    engine::Node* closeButton = testing::findByText(screen, "閉じる");
    ASSERT_NE(closeButton, nullptr);

    ASSERT_TRUE(tapRow(screen, 1));  // battle topic 1
    testing::step();
    ASSERT_TRUE(popupVisible(screen));
    // A second topic while "PopupIn" still runs.
    ASSERT_TRUE(tapRow(screen, 2));
    testing::step();
    // The tap on row 2 was delivered but not acted on, so the title is still that of row 1.
    EXPECT_EQ(popupTitle(screen)->getString(), "Turns");
    // The back key while "PopupIn" runs cannot start "PopupOut".
    testing::back();
    testing::runFor(kTimeline);
    EXPECT_TRUE(popupVisible(screen));
    // Still one: the ignored tap on the second topic made no sound.
    EXPECT_EQ(soundsPlayed("se/se_yes.mp3"), 1u);

    // Closing: the popup stays visible until "PopupOut" ends; rows stay ignored meanwhile.
    tapAndWait(closeButton);
    EXPECT_EQ(soundsPlayed("se/se_no.mp3"), 2u);  // the back key's and the close button's
    ASSERT_TRUE(tapRow(screen, 2));
    testing::step();
    EXPECT_TRUE(popupVisible(screen));
    testing::runFor(kTimeline);
    EXPECT_FALSE(popupVisible(screen));

    // A topic whose page image is missing keeps the image shown before.
    ASSERT_TRUE(tapRow(screen, 3));  // unit topic 2, no image
    testing::step();
    EXPECT_EQ(popupTitle(screen)->getString(), "Evolution");
    // 500 by 700 is the page of "Turns", opened earlier in this test. Only the image stays behind;
    // the title has already changed to "Evolution".
    EXPECT_EQ(testing::findByMember(screen, "faqContentImg")->getContentSize(), engine::Size(500, 700));
}

TEST_F(FaqMenuLayerTest, TheBackKeyClosesThePopupFirstThenLeavesToTheStoredScreen) {
    FaqMenuLayer* screen = open(LayoutNames::DungeonMenuLayer, FaqInfo::kCategoryBattle);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapRow(screen, 1));
    // "PopupIn" has to be over before the back key is pressed, since a press during it would be
    // ignored and the popup would stay.
    testing::runFor(kTimeline + 0.05f);
    ASSERT_TRUE(popupVisible(screen));

    testing::back();
    testing::runFor(kTimeline + 0.05f);
    EXPECT_FALSE(popupVisible(screen));
    // The first press is used up by the popup, so the help screen itself must still be there.
    EXPECT_EQ(shownScreen(), screen);

    // With the popup closed, the second press starts "Outro". The screen stays up with input off
    // until that ends, and only then does the stored screen appear and input come back.
    testing::back();
    testing::step();
    EXPECT_FALSE(inputEnabled());  // during "Outro"
    EXPECT_EQ(shownScreen(), screen);
    testing::runFor(kTimeline + 0.05f);
    EXPECT_TRUE(isShown(LayoutNames::DungeonMenuLayer));
    EXPECT_TRUE(inputEnabled());
}

TEST_F(FaqMenuLayerTest, LeavingWithNoStoredScreenGoesHome) {
    FaqMenuLayer* screen = open("", FaqInfo::kCategoryAll);
    ASSERT_NE(screen, nullptr);
    // Leaves by the header's button instead of the back key. The button is a member of the header,
    // so the header is looked up first.
    tapAndWait(testing::findByMember(testing::findByMember(screen, "titleHeader"), "backButton"));
    testing::runFor(kTimeline + 0.05f);
    EXPECT_TRUE(isShown(LayoutNames::HomeLayer));
}

TEST_F(FaqMenuLayerTest, TheTopicFileIsReadLenientlyAndABrokenOneGivesAnEmptyList) {
    // Nesting this deep would use up the stack of a parser that calls itself once per level, so
    // these two inputs check that depth alone does no harm.
    constexpr std::size_t kMillion = 1000000;
    struct Case {
        std::optional<std::string> file;  // nullopt: no file
        std::vector<std::string> titles;
        // Text the log must contain. When it is empty the log is not checked at all.
        std::string logged;
    };
    // The closed million of brackets is valid JSON: an array whose one element is an array, not an
    // object, so it is skipped and the list is empty. In the last case 3 and null are skipped, the
    // index "2" reads as 0, the title 7 as "", and the category 1.9 as 1. That case must stay
    // last, because the checks after the loop use its rows.
    const std::vector<Case> cases = {
        {std::nullopt, {}, "no faq/faq.json"},
        {"[{\"index\": 1, \"title\": ", {}, "PARSE ERROR: Invalid value."},
        {"{\"index\": 1}", {}, "PARSE ERROR: The document root is not an array."},
        {std::string(kMillion, '['), {}, "PARSE ERROR: "},
        {std::string(kMillion, '[') + std::string(kMillion, ']'), {}, ""},
        // Elements that are not objects are skipped; a missing or mistyped key reads as 0 or "".
        {R"([3, {"title": "No index", "category": 1}, {"index": "2", "title": 7, "category": 1.9}, null])",
         {"No index", ""}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // Without this, a message logged by an earlier case could satisfy the check of a later
        // one.
        testing::logs().clear();
        if (c.file) {
            writeTopics(*c.file);
        } else {
            std::filesystem::remove(std::filesystem::path(harness.resourcePath()) / "faq/faq.json");
        }
        FaqMenuLayer* screen = open("", FaqInfo::kCategoryAll);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(rowTitles(screen), c.titles);
        for (const FaqInfo& info : screen->getFaqList()) EXPECT_EQ(info.index, 0);
        if (!c.logged.empty()) {
            EXPECT_TRUE(testing::logs().contains(c.logged));
        }
    }
    // Topics that read as index 0 open nothing, and the screen can still be left.
    FaqMenuLayer* screen = dynamic_cast<FaqMenuLayer*>(shownScreen());
    ASSERT_TRUE(tapRow(screen, 0));
    testing::runFor(kTimeline);
    EXPECT_FALSE(popupVisible(screen));
    // The category given as 1.9 is cut to 1 rather than treated as mistyped.
    EXPECT_EQ(screen->getFaqList()[1].category, 1);
    testing::back();
    testing::runFor(kTimeline + 0.05f);
    EXPECT_TRUE(isShown(LayoutNames::HomeLayer));
}

}  // namespace
