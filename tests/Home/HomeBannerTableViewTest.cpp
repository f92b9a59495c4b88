/*
 * Shows a banner carousel on the fixture's small screen and checks how it filters and repeats its
 * banners, maps offsets to indexes, settles, wraps and reacts to taps and drags. The usual path is
 * showWith, then settle until the marks appear, then a touch, then enough frames for the 0.2 s
 * outro. Where a tap led is read from the name of the layout shown, from the addresses the
 * application was asked to open, and from the sounds played. The player, the opened addresses and
 * the sounds carry over between cases, so tests reset them or compare with an earlier count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Campaign/EventDescriptionLayer.h"
#include "Classes/DataManager.h"
#include "Classes/Home/HomeBannerCellNode.h"
#include "Classes/Home/HomeBannerTableView.h"
#include "Classes/Kiv.h"
#include "Classes/LayoutNames.h"
#include "Classes/Player.h"
#include "engine/platform/Application.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "tests/Home/BannerFixture.h"
#include "tests/PlayedSounds.h"
#include "tests/ScreenFixture.h"

namespace {

namespace testing = engine::testing;
using kivtest::banner;
using kivtest::soundsPlayed;

constexpr const char* kGacha = "GachaCCB/GachaMenuLayer";
constexpr const char* kSpecialArea = "DungeonCCB/DungeonSpecialAreaSelectLayer";
// Not among the targets below, because the test for it opens the real event page and inspects it.
constexpr const char* kEventPage = "CampaignCCB/EventDescriptionLayer";

const std::vector<std::string> kTargets = {kGacha, kSpecialArea, LayoutNames::DungeonBoxIsFullLayer,
                                           "OthersCCB/FaqMenuLayer"};

class HomeBannerTableViewTest : public kivtest::ScreenFixture {
protected:
    HomeBannerTableViewTest() {
        kivtest::prepareCarouselScreen(harness.resourcePath());
        kivtest::writeFile(harness.resourcePath(), "se/se_yes.mp3", "sound");
        for (const std::string& target : kTargets) kivtest::writeNamedLayout(harness.resourcePath(), target);
        // The application is a single shared object, so addresses opened by an earlier test would
        // otherwise still be listed.
        engine::Application::getInstance()->clearOpenedURLs();
    }

    // Builds a new screen on every call, so a case does not inherit the offset or marks of the one
    // before. To change the banners of a carousel already shown, call setBanners on the returned
    // view.
    HomeBannerTableView* showWith(std::vector<BannerProperty> banners) {
        screen = kivtest::showCarouselScreen();
        if (screen == nullptr) return nullptr;
        screen->carousel->setBanners(std::move(banners));
        return screen->carousel;
    }
    static std::vector<BannerProperty> threeBanners() {
        // The middle banner has no target and no address. An empty target passes the white list,
        // so it is kept although it does nothing when tapped.
        return {banner("banners/b0.png", kGacha), banner("banners/b1.png", ""), banner("banners/b2.png", kSpecialArea)};
    }
    // Null when the table has no cell for the index at the moment, so tests assert before they
    // look inside.
    static HomeBannerCellNode* cell(HomeBannerTableView* view, ssize_t index) {
        return dynamic_cast<HomeBannerCellNode*>(view->cellAtIndex(index));
    }
    static std::string imageOf(HomeBannerCellNode* cell) { return cell->getBanner()->getTexture()->getPath(); }
    static std::string shownTarget() { return kivtest::ScreenFixture::shownLayoutOf(kTargets); }
    // Runs frames until the carousel has settled and shows its marks.
    static void settle() { testing::runFor(1.0f); }
    // Taps the centre of the centred banner.
    static void tapCentre(HomeBannerTableView* view) {
        // (320, 70) is the middle of the 640 by 140 view, where the current banner rests once
        // settled.
        testing::tap(view->convertToWorldSpace(engine::Vec2(320, 70)));
    }

    kivtest::CarouselScreen* screen = nullptr;
};

TEST_F(HomeBannerTableViewTest, OffsetsAndIndexesMapBothWays) {
    HomeBannerTableView* view = showWith(threeBanners());
    ASSERT_NE(view, nullptr);
    // A banner is 520 wide in a view of 640, which leaves 60 on either side when it is centred.
    // The offset is thus 60 - 520 * index: 60 - 1560 = -1500 for 3, and 60 + 520 = 580 for -1, as
    // the mapping also holds outside the list.
    const std::vector<std::pair<ssize_t, float>> pairs = {{0, 60}, {1, -460}, {3, -1500}, {-1, 580}};
    for (const auto& [index, x] : pairs) {
        EXPECT_FLOAT_EQ(view->contentOffsetXFromIndex(index), x) << index;
        EXPECT_EQ(view->indexFromContentOffsetX(x), index) << x;
    }
    // The border between two banners lies half a banner, 260 points, from each: 259 still belongs
    // to 3, 261 to 2.
    EXPECT_EQ(view->indexFromContentOffsetX(-1500 + 259), 3);  // nearest banner
    EXPECT_EQ(view->indexFromContentOffsetX(-1500 + 261), 2);
    // Without animation the index and the offset hold at once, with no frame in between: 60 - 4 *
    // 520 = -2020.
    view->moveToIndex(4, false);
    EXPECT_EQ(view->getCurrentIndex(), 4);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, -2020);
}

TEST_F(HomeBannerTableViewTest, BannersOutsideTheWhiteListAreDroppedAndTheListIsShownTwice) {
    struct Case {
        const char* name;
        std::vector<BannerProperty> banners;
        std::size_t kept;
        ssize_t cells;
    };
    // A lone banner gives one cell. From two on the list is repeated, so three kept banners give
    // six cells, and the one with a target outside the list is gone before the doubling.
    const std::vector<Case> cases = {
        {"none allowed", {banner("banners/b0.png", "ShopCCB/ShopMenuLayer")}, 0, 0},
        {"one", {banner("banners/b0.png", kGacha)}, 1, 1},
        {"three and one dropped", [] { auto b = threeBanners(); b.push_back(banner("banners/b3.png", "Battle/BattleLayer")); return b; }(), 3, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HomeBannerTableView* view = showWith(c.banners);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getBanners().size(), c.kept);
        EXPECT_EQ(view->numberOfCellsInTableView(view), c.cells);
        // The carousel stays visible even with no banner left.
        EXPECT_TRUE(view->isVisible());
        for (const BannerProperty& kept : view->getBanners()) {
            EXPECT_TRUE(HomeBannerCellNode::isPermittedTransitionPath(kept.transitionTo)) << kept.transitionTo;
        }
    }
}

TEST_F(HomeBannerTableViewTest, ThreeBannersStartOnTheFourthCellWhichShowsTheFirstBannerFadingIn) {
    HomeBannerTableView* view = showWith(threeBanners());
    ASSERT_NE(view, nullptr);
    // Cell 3 is where the second copy of the three banners begins, so there are banners on both
    // sides from the start: cell 2 shows the last one and cell 4 the second.
    EXPECT_EQ(view->getCurrentIndex(), 3);
    const std::vector<std::pair<ssize_t, const char*>> shown = {{2, "banners/b2.png"}, {3, "banners/b0.png"}, {4, "banners/b1.png"}};
    for (const auto& [index, image] : shown) {
        ASSERT_NE(cell(view, index), nullptr) << index;
        EXPECT_NE(imageOf(cell(view, index)).find(image), std::string::npos) << index;
        // No frame has run since the banners were set, so the fade still stands at its beginning.
        EXPECT_EQ(cell(view, index)->getBanner()->getOpacity(), 0) << index;
    }
    testing::runFor(0.55f);
    EXPECT_EQ(cell(view, 3)->getBanner()->getOpacity(), 255);
}

TEST_F(HomeBannerTableViewTest, AMissingBannerImageShowsTheUnknownBanner) {
    // Two banners fill four cells. Cell 1 shows the one with the empty path and cell 2 the one
    // whose file does not exist, so both kinds of missing image are covered.
    HomeBannerTableView* view = showWith({banner("banners/none.png", kGacha), banner("", kGacha)});
    ASSERT_NE(view, nullptr);
    for (ssize_t index : {1, 2}) {
        EXPECT_NE(imageOf(cell(view, index)).find("images/unknown_banner.png"), std::string::npos) << index;
    }
}

TEST_F(HomeBannerTableViewTest, ArrowsAndSparkleShowOnlyOnceSettledWithTwoOrMoreBanners) {
    HomeBannerTableView* view = showWith(threeBanners());
    ASSERT_NE(view, nullptr);
    settle();
    EXPECT_TRUE(view->getArrowNode()->isVisible());
    EXPECT_TRUE(view->getSparkleNode()->isVisible());
    // The arrows are placed in the coordinates of the scrolled content: at offset -1500 the middle
    // of the view is 320 + 1500 = 1820.
    EXPECT_EQ(view->getArrowNode()->getPosition(), engine::Vec2(320 + 1500, 70));
    EXPECT_EQ(view->getArrowNode()->getNumberOfRunningActions(), 1u);  // blinking

    // Let go 100 points short of banner 3: once it moves slower than 300 points a second (not in
    // the frame of the jump) the view creeps back 3 points a frame, its marks hidden.
    view->setContentOffset(engine::Vec2(-1500 + 100, 0));
    EXPECT_FALSE(view->getArrowNode()->isVisible());
    EXPECT_FALSE(view->getSparkleNode()->isVisible());
    testing::step();
    // 100 points within one frame are far above the 300 points a second, so nothing moves yet. The
    // two frames after it bring 3 points each, hence 94.
    EXPECT_FLOAT_EQ(view->getContentOffset().x, -1500 + 100);
    testing::step();
    testing::step();
    EXPECT_FLOAT_EQ(view->getContentOffset().x, -1500 + 94);
    EXPECT_FALSE(view->getArrowNode()->isVisible());
    settle();
    EXPECT_FLOAT_EQ(view->getContentOffset().x, -1500);
    EXPECT_TRUE(view->getArrowNode()->isVisible());

    // The arrows move by one banner each way.
    ASSERT_TRUE(testing::tap(view->getArrowNode()->getChildren()[1]->getChildren()[0]));
    settle();
    EXPECT_EQ(view->getCurrentIndex(), 4);
    ASSERT_TRUE(testing::tap(view->getArrowNode()->getChildren()[0]->getChildren()[0]));
    settle();
    EXPECT_EQ(view->getCurrentIndex(), 3);
}

TEST_F(HomeBannerTableViewTest, SwipingPastEitherEndShowsTheSameBannersAgain) {
    HomeBannerTableView* view = showWith(threeBanners());
    ASSERT_NE(view, nullptr);
    // Six cells of 520 make 3120, and half of that, 1560, is exactly one copy of the three
    // banners. The jump therefore shows the same picture, and the 10 points of overshoot are
    // dropped.
    view->setContentOffset(engine::Vec2(10, 0));  // past the start
    EXPECT_FLOAT_EQ(view->getContentOffset().x, -1560);
    // The lowest offset is 640 - 3120 = -2480. Past it the view goes to -2480 + 1560 = -920, again
    // without the overshoot.
    const float minX = 640 - 6 * 520;
    view->setContentOffset(engine::Vec2(minX - 5, 0));  // past the end
    EXPECT_FLOAT_EQ(view->getContentOffset().x, minX + 1560);
}

TEST_F(HomeBannerTableViewTest, FewerThanTwoBannersShowNoArrowsNoSparkleEvenAfterTwoWereShown) {
    const std::vector<BannerProperty> two = {banner("banners/b0.png", kGacha), banner("banners/b2.png", kSpecialArea)};
    struct Case {
        const char* name;
        std::vector<BannerProperty> before;  // shown and settled first when not empty
        std::vector<BannerProperty> banners;
        bool marks;
    };
    const std::vector<Case> cases = {
        {"zero", {}, {}, false},
        {"one", {}, {banner("banners/b0.png", kGacha)}, false},
        {"two", {}, two, true},
        {"two, then one", two, {banner("banners/b1.png", kGacha)}, false},
        {"two, then zero", two, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For the cases with a "before" list, the two banners are shown first and replaced later
        // on the same view.
        HomeBannerTableView* view = showWith(c.before.empty() ? c.banners : c.before);
        ASSERT_NE(view, nullptr);
        if (!c.before.empty()) {
            settle();
            // Makes sure the marks were really on, so that finding them off afterwards means the
            // new list has hidden them.
            ASSERT_TRUE(view->getSparkleNode()->isVisible());
            view->setBanners(c.banners);
        }
        settle();
        EXPECT_EQ(view->getArrowNode()->isVisible(), c.marks);
        EXPECT_EQ(view->getSparkleNode()->isVisible(), c.marks);
    }
}

TEST_F(HomeBannerTableViewTest, ASingleBannerCannotBeDraggedButActsOnATap) {
    HomeBannerTableView* view = showWith({banner("banners/b0.png", kGacha)});
    ASSERT_NE(view, nullptr);
    settle();
    // A drag of 300 points would carry two or more banners along. Here the offset must stay 60,
    // the resting place of index 0, and the tap after it must still work.
    testing::drag(view->convertToWorldSpace(engine::Vec2(400, 70)), view->convertToWorldSpace(engine::Vec2(100, 70)),
                  0.2f, 6);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, 60);
    tapCentre(view);
    // Longer than the 0.2 s outro, so the target is on screen by now.
    testing::runFor(0.3f);
    EXPECT_EQ(shownTarget(), kGacha);
}

TEST_F(HomeBannerTableViewTest, ATapOnTheCentredBannerPlaysTheOutroFirstAndAFullBoxRedirectsTheSpecialArea) {
    struct Case {
        bool fullBox;
        std::string target;
    };
    for (const Case& c : {Case{false, kSpecialArea}, Case{true, LayoutNames::DungeonBoxIsFullLayer}}) {
        SCOPED_TRACE(c.target);
        Player* player = DataManager::sharedDataManager()->getPlayer();
        // One unit is over a size of 0 but fits into 5.
        player->setBoxSize(c.fullBox ? 0 : 5);
        kiv::Kiv* unit = kiv::Kiv::createWithLv(1, 1, 1, 0, 0);
        // Takes a reference of the test's own, so the unit stays alive while the player's list
        // points at it.
        unit->retain();
        player->setKivs({unit});
        // The first banner of the list is the centred one at the start, so the tap below meets the
        // special area.
        HomeBannerTableView* view = showWith({banner("banners/b2.png", kSpecialArea), banner("banners/b0.png", kGacha)});
        ASSERT_NE(view, nullptr);
        settle();
        testing::press(view->convertToWorldSpace(engine::Vec2(320, 70)));
        // The press alone gives the cell its focus and enlarges the picture by a tenth; the action
        // waits for the release.
        EXPECT_TRUE(cell(view, view->getCurrentIndex())->isFocused());
        EXPECT_FLOAT_EQ(cell(view, view->getCurrentIndex())->getBanner()->getScale(), 1.1f);
        testing::release();
        EXPECT_EQ(shownTarget(), "");  // the outro first
        testing::runFor(0.25f);
        EXPECT_EQ(shownTarget(), c.target);
    }
    // One sound for each of the two taps, whether or not the box sends the player elsewhere.
    EXPECT_EQ(soundsPlayed("se/se_yes.mp3"), 2u);
}

TEST_F(HomeBannerTableViewTest, ASwipeThatEndsOnTheCentredBannerDoesNotOpenIt) {
    HomeBannerTableView* view = showWith(threeBanners());
    ASSERT_NE(view, nullptr);
    settle();
    // The finger moves just 30 points and stays on the centred banner from start to end, so only
    // having moved tells this apart from a tap.
    testing::drag(view->convertToWorldSpace(engine::Vec2(330, 70)), view->convertToWorldSpace(engine::Vec2(300, 70)),
                  0.1f, 4);
    testing::runFor(0.5f);
    EXPECT_EQ(shownTarget(), "");
    EXPECT_EQ(soundsPlayed("se/se_yes.mp3"), 0u);
}

TEST_F(HomeBannerTableViewTest, AnAppLinkWhoseAppIsMissingOpensItsAddressAndWinsOverATarget) {
    struct Case {
        const char* name;
        BannerProperty banner;
        std::vector<std::string> opened;
    };
    // The first address is the link to the app, the second the one to open when that app is
    // missing. With a target present as well, the link still wins. Without a second address
    // nothing is opened, but the tap still sounds.
    const std::vector<Case> cases = {
        {"with an address", banner("banners/b0.png", "", "kiv-other://open", "https://example.com/app"),
         {"https://example.com/app"}},
        {"with a target too", banner("banners/b0.png", kGacha, "kiv-other://open", "https://example.com/app"),
         {"https://example.com/app"}},
        {"without an address", banner("banners/b0.png", "", "kiv-other://open", ""), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Application::getInstance()->clearOpenedURLs();
        // The sounds of earlier cases remain counted, so the tap is measured as an increase of
        // one.
        const std::size_t soundsBefore = soundsPlayed("se/se_yes.mp3");
        HomeBannerTableView* view = showWith({c.banner});
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(cell(view, 0)->getTapActionType(), HomeBannerCellNode::OtherApp);
        settle();
        tapCentre(view);
        testing::runFor(0.3f);
        EXPECT_EQ(engine::Application::getInstance()->getOpenedURLs(), c.opened);
        EXPECT_EQ(soundsPlayed("se/se_yes.mp3"), soundsBefore + 1);
        // The carousel stays on screen after such a tap, so the cell also has to give up its focus
        // again.
        EXPECT_EQ(shownTarget(), "");
        EXPECT_FALSE(cell(view, 0)->isFocused());
    }
}

TEST_F(HomeBannerTableViewTest, ABannerWithoutActionIgnoresTaps) {
    // An empty target and no addresses: the banner is shown, but a tap neither plays a sound nor
    // leaves it focused.
    HomeBannerTableView* view = showWith({banner("banners/b1.png", "")});
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(cell(view, 0)->hasTapAction());
    settle();
    tapCentre(view);
    testing::runFor(0.3f);
    EXPECT_EQ(soundsPlayed("se/se_yes.mp3"), 0u);
    EXPECT_FALSE(cell(view, 0)->isFocused());
}

TEST_F(HomeBannerTableViewTest, AnEventBannerOpensItsEventPageWithTheBannersEventInformation) {
    BannerProperty event = banner("banners/b0.png", kEventPage);
    // In order title, image, text and type. The image differs from the banner's own, and type 1 is
    // the one that shows the mission button, which the end of the test looks for.
    event.eventInformation = {"Spring festival", "banners/b1.png", "Come and play.", 1};
    HomeBannerTableView* view = showWith({event});
    ASSERT_NE(view, nullptr);
    settle();
    tapCentre(view);
    testing::runFor(0.3f);
    // The page is recognised by its class and not by a layout name; on failure the scene tree is
    // printed to show what was there instead.
    auto* page = dynamic_cast<EventDescriptionLayer*>(shownScreen());
    ASSERT_NE(page, nullptr) << testing::dumpTree();
    EXPECT_EQ(page->getTitle(), "Spring festival");
    EXPECT_TRUE(testing::findByMember(page, "missionButton")->isVisible());
}

}  // namespace
