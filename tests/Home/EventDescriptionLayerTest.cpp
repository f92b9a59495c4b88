/*
 * Opens the event description page with a given title, image, text and type, and checks the card's
 * buttons, its measured layout, the page's header and menu, and the screens its buttons lead to.
 * The fixture writes a tiny layout for each possible target, whose root node bears the target's
 * name, so finding that name in the scene tells where a tap has led. Tests open a page, touch a
 * button and run frames. The number of frames separates the card's immediate moves from the menu's
 * and header's, which wait for the outro.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Campaign/EventDescriptionInfoLayer.h"
#include "Classes/Campaign/EventDescriptionLayer.h"
#include "Classes/DataManager.h"
#include "Classes/EventUtils.h"
#include "Classes/Kiv.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "tests/PlayedSounds.h"
#include "tests/ScreenFixture.h"

namespace {

namespace testing = engine::testing;
using kivtest::soundsPlayed;

const std::vector<std::string> kTargets = {
    LayoutNames::HomeLayer,        LayoutNames::MissionSelectLayer,   LayoutNames::DungeonSpecialAreaSelectLayer,
    LayoutNames::GachaMenuLayer,   LayoutNames::DungeonMenuLayer,     LayoutNames::DungeonBoxIsFullLayer};
// Every button is looked at for every type, so that one which should be hidden is noticed too.
const char* const kButtons[] = {"closeButton", "missionButton", "challengeButton", "gachaButton", "dungeonButton"};

class EventDescriptionLayerTest : public kivtest::ScreenFixture {
protected:
    EventDescriptionLayerTest() {
        const std::string root = harness.resourcePath();
        kivtest::writeFile(root, "se/se_yes.mp3", "sound");
        kivtest::writeFile(root, "ccb/events/spring.png", kivtest::pngHeader(520, 160));
        for (const std::string& target : kTargets) {
            // The quotes around the name belong to the two raw strings: the first ends with one
            // and the second begins with one.
            kivtest::writeFile(root, "ccb/" + target + ".layout",
                               R"({"format": 1, "root": {"class": "Node", "name": ")" + target + R"("}})");
        }
    }

    // The braces fill the event information in the order title, image, body, type. Null means the
    // page could not be made; otherwise one frame is run so that it stands in the scene before a
    // test looks at it.
    static EventDescriptionLayer* open(const std::string& image, const std::string& body, int type) {
        EventDescriptionLayer* page = EventDescriptionLayer::createEventDescriptionLayer({"Spring festival", image, body, type});
        if (page == nullptr) return nullptr;
        kiv::transitionTo(page);
        testing::step();
        return page;
    }
    static std::string shownTarget() {
        for (const std::string& target : kTargets) {
            if (testing::findByName(target) != nullptr) return target;
        }
        // Empty while no target is in the scene, which is how a test sees that the page has not
        // been left yet.
        return "";
    }
    // One unit in a box of 0 (over its size) or of 1.
    static void setBoxFull(bool full) {
        Player* player = DataManager::sharedDataManager()->getPlayer();
        // One unit in a box of size 1 does not count as full: the adventure still starts then, and
        // only a count above the size diverts it.
        player->setBoxSize(full ? 0 : 1);
        kiv::Kiv* unit = kiv::Kiv::createWithLv(1, 1, 1, 0, 0);
        // Takes a reference of the test's own, so the unit stays alive while the player's list
        // points at it.
        unit->retain();
        player->setKivs({unit});
    }
};

TEST_F(EventDescriptionLayerTest, TheEventTypeChoosesTheButtonsAndWhereTheyStand) {
    struct Case {
        int type;
        std::vector<std::pair<const char*, float>> shown;  // button and y
    };
    // A single button stands at 105; for type 1 the second one stands 100 above the first. Types 4
    // and -1 lie outside the known 0 to 3 and show no button.
    const std::vector<Case> cases = {
        {0, {{"closeButton", 105}}},
        {1, {{"missionButton", 105}, {"challengeButton", 205}}},
        {2, {{"gachaButton", 105}}},
        {3, {{"dungeonButton", 105}}},
        {4, {}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EventDescriptionLayer* page = open("", "Come and play.", c.type);
        ASSERT_NE(page, nullptr);
        EventDescriptionInfoLayer* card = page->getInfoLayer();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getEventType(), c.type);
        for (const char* button : kButtons) {
            bool expected = false;
            for (const auto& [name, y] : c.shown) {
                if (std::string(name) != button) continue;
                expected = true;
                EXPECT_FLOAT_EQ(testing::findByMember(card, button)->getPositionY(), y) << button;
            }
            // Buttons not listed for the type keep expected false and must be hidden; the height
            // is checked for the listed ones alone.
            EXPECT_EQ(testing::findByMember(card, button)->isVisible(), expected) << button;
        }
    }
}

TEST_F(EventDescriptionLayerTest, TheCardGrowsWithItsBannerAndTextAndThePageOpensAtItsTop) {
    struct Case {
        const char* name;
        std::string image;
        std::string body;
        int type;
        bool banner;
        float background, bodyHeight, bodyY;
    };
    // The text lies 25 under the card's top edge, or 25 under the banner when there is one: 440 +
    // 75 - 18 - 160 - 25 = 312 against 400 + 75 - 25 = 450. The short text still gets 110, the
    // height of four lines of 27.5. Without a banner that needs 110 + 50 + 72 + 30 = 262 for type
    // 0, so the laid-out 400 stays. A path whose file is missing counts as no banner.
    const std::vector<Case> cases = {
        // 110 + 50 + 72 + 30 + 160 + 18 = 440 over the laid-out 400.
        {"a banner on disk", "events/spring.png", "Come and play.", 0, true, 440, 110, 440 + 75 - 18 - 160 - 25},
        {"no image path", "", "Come and play.", 0, false, 400, 110, 400 + 75 - 25},
        {"an image not on disk", "events/missing.png", "Come and play.", 1, false, 400, 110, 400 + 75 - 25},
        // Ten lines of 27.5: 275 + 50 + 82 + 30 = 437.
        {"a long text", "", std::string(450, 'x'), 2, false, 437, 275, 437 + 75 - 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventDescriptionLayer* page = open(c.image, c.body, c.type);
        ASSERT_NE(page, nullptr);
        EventDescriptionInfoLayer* card = page->getInfoLayer();
        EXPECT_EQ(testing::findByMember(card, "bannerSprite")->isVisible(), c.banner);
        auto* background = dynamic_cast<engine::Scale9Sprite*>(testing::findByMember(card, "backgroundSprite"));
        EXPECT_FLOAT_EQ(background->getPreferredSize().height, c.background);
        // The background begins 75 above the bottom of the card and is placed by its top edge, so
        // a height of 440 puts it at 515.
        EXPECT_FLOAT_EQ(background->getPositionY(), c.background + 75);
        auto* body = dynamic_cast<engine::Label*>(testing::findByMember(card, "bodyLabel"));
        EXPECT_EQ(body->getString(), c.body);
        EXPECT_FLOAT_EQ(body->getContentSize().height, c.bodyHeight);
        EXPECT_FLOAT_EQ(body->getPositionY(), c.bodyY);
        if (c.banner) {
            EXPECT_FLOAT_EQ(testing::findByMember(card, "bannerSprite")->getPositionY(), c.background + 75 - 18);
        }
        // Another 15 are left above the background: 440 + 75 + 15 = 530.
        EXPECT_FLOAT_EQ(card->getContentSize().height, c.background + 75 + 15);
        engine::ScrollView* view = page->getScrollView();
        EXPECT_EQ(view->getContentSize(), card->getContentSize());
        // Heights count upwards, so the smallest offset is the one that brings the top of the card
        // into view.
        EXPECT_FLOAT_EQ(view->getContentOffset().y, view->minContainerOffset().y);
    }
}

TEST_F(EventDescriptionLayerTest, ThePageShowsTheEventsTitleAndKeepsTheHomeEntryOfTheMenu) {
    EventDescriptionLayer* page = open("", "Come and play.", 0);
    ASSERT_NE(page, nullptr);
    // The label belongs to the header's own layout, so the header is found first and then
    // searched.
    auto* title = dynamic_cast<engine::Label*>(testing::findByMember(testing::findByMember(page, "titleHeader"), "titleLabel"));
    EXPECT_EQ(title->getString(), "Spring festival");
    auto* menu = dynamic_cast<MainMenuLayer*>(testing::findByMember(page, "mainMenu"));
    EXPECT_EQ(menu->getSelectedMenu(), MainMenuLayer::Home);
    // The entry is selected and yet enabled, so that the player can still leave for home from
    // here.
    EXPECT_TRUE(menu->isSelectedMenuEnabled());
    // With the page as its outro doer, the menu lets the page play its outro before the screen
    // changes.
    EXPECT_EQ(menu->getOutroDoer(), page);
}

TEST_F(EventDescriptionLayerTest, CardButtonsMoveAtOnceAndAFullBoxTurnsTheAdventureIntoTheBoxFullNotice) {
    struct Case {
        int type;
        const char* button;
        bool fullBox;
        std::string target;
    };
    // A full box matters for the two buttons that lead to adventures, so each of them is tried
    // both ways.
    const std::vector<Case> cases = {
        {1, "missionButton", false, LayoutNames::MissionSelectLayer},
        {1, "challengeButton", false, LayoutNames::DungeonSpecialAreaSelectLayer},
        {1, "challengeButton", true, LayoutNames::DungeonBoxIsFullLayer},
        {2, "gachaButton", false, LayoutNames::GachaMenuLayer},
        {3, "dungeonButton", false, LayoutNames::DungeonMenuLayer},
        {3, "dungeonButton", true, LayoutNames::DungeonBoxIsFullLayer},
        {0, "closeButton", false, LayoutNames::HomeLayer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.button << (c.fullBox ? " with a full box" : ""));
        // The player is shared and outlives the case, so the box is set anew each time, before the
        // page opens.
        setBoxFull(c.fullBox);
        EventDescriptionLayer* page = open("", "Come and play.", c.type);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(testing::tap(testing::findByMember(page->getInfoLayer(), c.button)));
        testing::runFrames(2);  // no outro first
        EXPECT_EQ(shownTarget(), c.target);
    }
    // One sound for each tap, the diverted ones included.
    EXPECT_EQ(soundsPlayed("se/se_yes.mp3"), cases.size());
}

TEST_F(EventDescriptionLayerTest, TheHomeButtonAndTheHeadersBackGoHomeAfterTheOutro) {
    for (const char* how : {"homeButton", "backButton"}) {
        SCOPED_TRACE(how);
        EventDescriptionLayer* page = open("", "Come and play.", 0);
        ASSERT_NE(page, nullptr);
        engine::Node* button = std::string(how) == "homeButton"
                                   ? testing::findByMember(page, "homeButton")
                                   : testing::findByMember(testing::findByMember(page, "titleHeader"), "backButton");
        ASSERT_TRUE(testing::tap(button));
        // Three frames are too short for the outro, so no target may be shown; the 0.25 s that
        // follow are enough to finish it.
        testing::runFrames(3);
        EXPECT_EQ(shownTarget(), "");
        testing::runFor(0.25f);
        EXPECT_EQ(shownTarget(), LayoutNames::HomeLayer);
    }
    // Both ways back play the other sound, once each.
    EXPECT_EQ(soundsPlayed("se/se_no.mp3"), 2u);
}

}  // namespace
