/*
 * Checks the gacha's recommended-unit cards and its pickup pages by opening the real screens,
 * tapping their buttons and reading members out of the node tree. The expected units come from the
 * sandbox's catalog, so cards are compared by position with that list. Helpers wait until a screen
 * stands with input on before a test touches it, since taps on a screen still loading would prove
 * nothing. Further tests cover the background image chosen by rank, a failed request for the
 * recommendations, and a pickup layout that is gone from the resources.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Action.h"
#include "Classes/Gacha/GachaMenuInfoLayer.h"
#include "Classes/Gacha/GachaMenuLayer.h"
#include "Classes/Gacha/GachaOsusumeRouletteCell.h"
#include "Classes/Gacha/GachaPickupUnitInfoLayer.h"
#include "Classes/Gacha/GachaRecommendationLayer.h"
#include "Classes/Gacha/GachaTopBannerPage.h"
#include "Classes/GachaOsusumeUnitCell.h"
#include "Classes/GachaTopBannerPagingNode.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/PagingLayer.h"
#include "Classes/UnitMenu/MonsterInfoLayer.h"
#include "engine/base/Array.h"
#include "engine/core/Director.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "tests/TouchableNames.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;

// The recommended units and the pickup pages of the gacha as the returning player, against the
// in-process sandbox over HTTPS, on the manual clock and with real taps.
class GachaRecommendationScreensTest : public UnitScreensFixture {
protected:
    // The two banner images go under the harness's resource path before a screen of the gacha is
    // opened.
    void SetUp() override {
        signInAsReturningPlayer();
        kivtest::writeFile(harness.resourcePath(), "banners/banner_gacha.png", kivtest::pngHeader(500, 120));
        kivtest::writeFile(harness.resourcePath(), "banners/banner_event.png", kivtest::pngHeader(500, 120));
    }

    // Takes the kinds of rarity 4 in the catalog's order. The order matters, because the card test
    // expects card i to show ids[i].
    std::vector<int> recommendedIds() {
        std::vector<int> ids;
        for (const auto& kind : world.world().catalog().unitKinds()) {
            if (kind.rarity == 4) ids.push_back(kind.id);
        }
        return ids;
    }

    GachaRecommendationLayer* openRecommendation() {
        open(LayoutNames::GachaRecommendationLayer);
        GachaRecommendationLayer* screen = nullptr;
        // The screen is looked up anew in each frame, because it may not stand yet when the wait
        // begins. Its request is taken as done once the activity indicator is gone and input is
        // back.
        pumpFrames([&] {
            screen = shown<GachaRecommendationLayer>();
            return screen != nullptr && screen->getActivityIndicator() == nullptr && inputEnabled();
        });
        testing::runFor(0.3f);
        return screen;
    }

    static GachaOsusumeUnitCell* card(PagingLayer* pager, std::size_t index) {
        return dynamic_cast<GachaOsusumeUnitCell*>(pager->getLayers()->at(index));
    }
    // Returns -1 when the member is missing or no sprite. That lies outside the opacity range of 0
    // to 255, so a missing arrow cannot pass for a transparent one.
    static int opacityOf(engine::Node* root, const std::string& member) {
        auto* sprite = dynamic_cast<engine::Sprite*>(testing::findByMember(root, member));
        return sprite != nullptr ? sprite->getOpacity() : -1;
    }
    // A missing member counts as not visible, so a check for false also holds where the layout
    // lacks the member.
    static bool visible(engine::Node* root, const std::string& member) {
        engine::Node* node = testing::findByMember(root, member);
        return node != nullptr && node->isVisible();
    }

    // The pickup pages of the ids once they stand with input on.
    static GachaPickupUnitInfoLayer* openPickup(const std::vector<int>& ids) {
        // The push is static and takes the ids directly, so a test can choose the number of pages
        // without going through a banner.
        GachaPickupUnitInfoLayer::pushPickupUnitInfoLayer(ids);
        GachaPickupUnitInfoLayer* pages = nullptr;
        pumpFrames([&] { return (pages = shown<GachaPickupUnitInfoLayer>()) != nullptr && inputEnabled(); });
        testing::runFor(0.1f);
        return pages;
    }
};

TEST(GachaOsusumeRouletteCellTest, TheBackgroundFollowsTheActionsRank) {
    struct Case {
        int rank;
        const char* image;
    };
    // The ranks stand on both sides of the steps: 4 is the last with the first image, 5 and 9
    // bound the second, and 10 begins the third.
    for (const Case& c : std::vector<Case>{{4, "GachaCCB/images/osusume_roulette_cell0.png"},
                                           {5, "GachaCCB/images/osusume_roulette_cell1.png"},
                                           {9, "GachaCCB/images/osusume_roulette_cell1.png"},
                                           {10, "GachaCCB/images/osusume_roulette_cell2.png"}}) {
        EXPECT_EQ(GachaOsusumeRouletteCell::backgroundFor(c.rank), c.image) << c.rank;
    }
}

TEST_F(GachaRecommendationScreensTest, EachRecommendedUnitIsACardAndTheArrowsFadeAtTheEnds) {
    const std::vector<int> ids = recommendedIds();
    // At least three units give a page in the middle, between the two ends where an arrow fades.
    ASSERT_GE(ids.size(), 3u);
    GachaRecommendationLayer* screen = openRecommendation();
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    PagingLayer* pager = screen->getPager();
    ASSERT_NE(pager, nullptr);
    // The count is asserted first, since card() reads the pager's array by index in the loop
    // below.
    ASSERT_EQ(pager->getLayers()->count(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto* name = dynamic_cast<engine::Label*>(testing::findByMember(card(pager, i), "nameLabel"));
        EXPECT_EQ(name->getString(), kiv::Kiv::createWithLv(ids[i], 0, 0, 0, 1)->getName().str()) << i;
    }
    EXPECT_TRUE(visible(screen, "rareGachaButton"));
    // On the first page there is nothing to the left, so that arrow is fully transparent and the
    // right one fully opaque.
    EXPECT_EQ(opacityOf(screen, "arrowSpriteL"), 0);
    EXPECT_EQ(opacityOf(screen, "arrowSpriteR"), 255);
    // One tap fewer than there are units reaches the last page: three units take two taps. The
    // second of running time lets a page turn finish before the next tap.
    for (std::size_t page = 1; page < ids.size(); ++page) {
        ASSERT_TRUE(press(screen, "arrowButtonR"));
        testing::runFor(1.0f);
    }
    EXPECT_EQ(pager->getPageIndex(), static_cast<int>(ids.size()) - 1);
    EXPECT_EQ(opacityOf(screen, "arrowSpriteL"), 255);
    EXPECT_EQ(opacityOf(screen, "arrowSpriteR"), 0);
    // An empty list means that each touchable node on the screen can be found by a name, which
    // tests that tap by name depend on.
    EXPECT_EQ(kivtest::unnamedTouchables(screen), std::vector<std::string>{});
}

TEST_F(GachaRecommendationScreensTest, ACardsButtonsSwitchBetweenTheRouletteAndTheSkills) {
    GachaRecommendationLayer* screen = openRecommendation();
    ASSERT_NE(screen, nullptr);
    GachaOsusumeUnitCell* first = card(screen->getPager(), 0);
    ASSERT_TRUE(visible(first, "rouletteNode"));
    ASSERT_FALSE(visible(first, "skillNode"));
    ASSERT_TRUE(press(first, "skillButton"));
    EXPECT_FALSE(visible(first, "rouletteNode"));
    EXPECT_TRUE(visible(first, "skillNode"));
    // The way back is a button looked up inside the same card, so a button of that name on another
    // card cannot be hit instead.
    engine::Node* back = testing::findByName(first, "rouletteButton");
    ASSERT_NE(back, nullptr);
    testing::tap(centre(back));
    testing::step();
    EXPECT_TRUE(visible(first, "rouletteNode"));
    EXPECT_FALSE(visible(first, "skillNode"));
}

TEST_F(GachaRecommendationScreensTest, AFailedRequestShowsTheConnectionErrorAndNoCards) {
    // The failure is set before the screen opens, because the screen sends its request on opening.
    world.statusSwitch().set("/gacha/monsters/recommended", sandbox::StatusSwitch::status(500));
    open(LayoutNames::GachaRecommendationLayer);
    ASSERT_TRUE(pumpFrames([] {
        auto* screen = shown<GachaRecommendationLayer>();
        return screen != nullptr && screen->getChildByTag(QVLayer::kPopupTagConnectionError) != nullptr;
    })) << testing::dumpTree();
    auto* screen = shown<GachaRecommendationLayer>();
    // Without an answer no pager is built and the draw button stays hidden, yet input and the menu
    // item below stay on, so the player can leave the screen.
    EXPECT_EQ(screen->getPager(), nullptr);
    EXPECT_FALSE(visible(screen, "rareGachaButton"));
    EXPECT_TRUE(inputEnabled());
    auto* menu = dynamic_cast<MainMenuLayer*>(testing::findByMember(screen, "mainMenu"));
    ASSERT_NE(menu, nullptr);
    auto* home = dynamic_cast<engine::MenuItem*>(testing::findByMember(menu, "friendMenuItem"));
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->isEnabled());
}

TEST_F(GachaRecommendationScreensTest, ThePickupPagesShowTheButtonsThePositionAllows) {
    const std::vector<int> ids = recommendedIds();
    ASSERT_GE(ids.size(), 3u);
    GachaPickupUnitInfoLayer* pages = openPickup({ids[0], ids[1], ids[2]});
    ASSERT_NE(pages, nullptr) << testing::dumpTree();
    struct Step {
        int index;
        bool next;
        bool prev;
        float nextX;
        float prevX;
    };
    // The x positions say where a shown button stands; the 0 beside a hidden button is not
    // checked. The loop taps next after the first and second steps, so it ends on index 2, where
    // next is hidden.
    const std::vector<Step> steps = {{0, true, false, 100, 0}, {1, true, true, 100, 0}, {2, false, true, 0, 100}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.index);
        EXPECT_EQ(pages->getIndex(), s.index);
        EXPECT_EQ(visible(pages, "nextButton"), s.next);
        EXPECT_EQ(visible(pages, "prevButton"), s.prev);
        if (s.next) {
            EXPECT_FLOAT_EQ(testing::findByMember(pages, "nextButton")->getPositionX(), s.nextX);
        }
        if (s.prev) {
            EXPECT_FLOAT_EQ(testing::findByMember(pages, "prevButton")->getPositionX(), s.prevX);
        }
        auto* cost = dynamic_cast<engine::Label*>(testing::findByMember(pages, "costLabel"));
        // The cost is computed from the id at the step's index, which shows that the page's
        // content turned along with its index.
        EXPECT_EQ(cost->getString(), std::to_string(kiv::Kiv::createWithLv(ids[static_cast<std::size_t>(s.index)], 1, 1, 0, 0)->getCost()));
        if (s.next) {
            ASSERT_TRUE(press(pages, "nextButton"));
        }
    }
    // The handler is called directly because the button is hidden on the last page and a tap could
    // not reach it.
    pages->onPushNext(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(pages->getIndex(), 2) << "next on the last page does nothing";

    // A single unit is first and last page at once, so neither button shows.
    GachaPickupUnitInfoLayer* single = openPickup({ids[0]});
    ASSERT_NE(single, nullptr);
    EXPECT_FALSE(visible(single, "nextButton"));
    EXPECT_FALSE(visible(single, "prevButton"));
}

TEST_F(GachaRecommendationScreensTest, ABannerTapPushesItsUnitsAndBackReturnsToTheMenu) {
    auto* menu = dynamic_cast<GachaMenuLayer*>(open(LayoutNames::GachaMenuLayer));
    ASSERT_NE(menu, nullptr);
    auto* panel = dynamic_cast<GachaMenuInfoLayer*>(menu->getScrollView()->getContainer());
    ASSERT_NE(panel, nullptr);
    GachaTopBannerPagingNode* banners = panel->getBannerPaging();
    // The banners become visible some frames after the menu opens, so the first page is read only
    // after this wait.
    ASSERT_TRUE(pumpFrames([&] { return banners->isVisible() && inputEnabled(); }));
    testing::runFor(0.3f);
    auto* page = dynamic_cast<GachaTopBannerPage*>(banners->getLayers()->at(0));
    ASSERT_NE(page, nullptr);
    const std::vector<int> ids = page->getKivIds();
    ASSERT_FALSE(ids.empty());
    const engine::Rect box = page->getPictureBox();
    // The picture box is given in the coordinates of the page's parent, so the parent converts its
    // middle to the world point to tap.
    testing::tap(page->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY())));
    GachaPickupUnitInfoLayer* pages = nullptr;
    ASSERT_TRUE(pumpFrames([&] { return (pages = shown<GachaPickupUnitInfoLayer>()) != nullptr && inputEnabled(); }))
        << testing::dumpTree();
    auto* info = dynamic_cast<MonsterInfoLayer*>(testing::findByMember(pages, "infoLayer"));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isSample());
    // Compared with the banner's own number of units, so the check holds for a banner of one unit
    // as well as for one of several.
    EXPECT_EQ(visible(pages, "nextButton"), ids.size() > 1);

    testing::runFor(0.5f);
    ASSERT_TRUE(press(pages, "backButton"));
    // The same pointer as before is expected: the pickup pages were pushed above the menu, and
    // going back uncovers that instance instead of building a new one.
    EXPECT_TRUE(pumpFrames([&] { return shownScreen() == menu; })) << "the menu below keeps its state";
}

TEST_F(GachaRecommendationScreensTest, APickupLayoutThatCannotBeReadPushesNothingAndLeavesInputOn) {
    auto* menu = dynamic_cast<GachaMenuLayer*>(open(LayoutNames::GachaMenuLayer));
    ASSERT_NE(menu, nullptr);
    // The layout is removed after the menu stands, so only the push of the pickup pages meets the
    // missing file.
    std::filesystem::remove(std::filesystem::path(harness.resourcePath()) / "ccb/GachaCCB/GachaPickupUnitInfoLayer.layout");
    engine::Scene* before = engine::Director::getInstance()->getRunningScene();
    EXPECT_EQ(GachaPickupUnitInfoLayer::pushPickupUnitInfoLayer({1, 2}), nullptr);
    // Half a second gives a delayed scene change or an input lock time to show before the checks.
    testing::runFor(0.5f);
    EXPECT_TRUE(inputEnabled());
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), before);
    EXPECT_EQ(shownScreen(), menu);
}

}  // namespace
