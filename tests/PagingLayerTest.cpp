/*
 * Exercises the pager and its looping variant: how a scroll's page, direction and speed become a
 * target page, and how drags and taps reach it. showPager builds a pager of window-sized pages and
 * clears the scrolls reported so far. The page index and the delegate's report change as soon as a
 * scroll starts, while the container needs time to arrive, so the tests call settle before they
 * compare resting positions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Classes/PagingContentLayer.h"
#include "Classes/PagingLayer.h"
#include "Classes/PagingLayerDelegate.h"
#include "Classes/PagingLoopLayer.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "tests/TestResourceFiles.h"

namespace {

namespace testing = engine::testing;

// A page that counts the taps the pager hands it.
class CountingPage : public PagingContentLayer {
public:
    static CountingPage* create() { return engine::create<CountingPage>(); }
    void onTouchEnded(engine::Touch*, engine::Event*) override { ++taps; }
    int taps = 0;
};

class RecordingDelegate : public PagingLayerDelegate {
public:
    // Keeps the index and the value only; the page object is not recorded.
    void onTouchPagingLayer(int pageIndex, PagingContentLayer*, int value) override {
        touched.push_back({pageIndex, value});
    }
    void onScrollTo(int pageIndex) override { scrolledTo.push_back(pageIndex); }

    std::vector<std::pair<int, int>> touched;
    std::vector<int> scrolledTo;
};

class PagingLayerTest : public ::testing::Test {
protected:
    // The images are written before any pager is created. The scene is run and stepped once before
    // the window size is read, and the expected positions are multiples of that width.
    PagingLayerTest() {
        for (const char* image : {"images/column.png", "images/column_selected_off.png", "images/column_selected_yellow.png"}) {
            kivtest::writeFile(harness.resourcePath(), image, kivtest::pngHeader(20, 20));
        }
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        testing::step();
        width = engine::Director::getInstance()->getWinSize().width;
        height = engine::Director::getInstance()->getWinSize().height;
    }

    // The pages must be set before jumpTo, which keeps its target within them. The jump itself is
    // reported to the delegate, so the record is cleared at the end and a test sees only its own
    // scrolls. Pages are added to the fixture's list on every call, so a test that builds several
    // pagers empties it first.
    template <class Pager = PagingLayer>
    Pager* showPager(int pageCount, int startPage) {
        auto* pager = Pager::create();
        auto* pages = engine::Array::create();
        for (int i = 0; i < pageCount; ++i) {
            CountingPage* page = CountingPage::create();
            page->setContentSize(engine::Director::getInstance()->getWinSize());
            pages->add(page);
            this->pages.push_back(page);
        }
        pager->setLayers(pages);
        pager->setDelegate(&delegate);
        pager->jumpTo(startPage);
        scene->addChild(pager);
        testing::step();
        delegate.scrolledTo.clear();
        return pager;
    }

    // Frames until every scroll and relocation has finished.
    void settle() { testing::runFor(4.0f); }
    // Page n is at rest when this is -width * n, as the content moves left to show later pages.
    float containerX(PagingLayer* pager) const { return pager->getContainer()->getPositionX(); }

    testing::Harness harness;
    engine::Scene* scene = nullptr;
    RecordingDelegate delegate;
    std::vector<CountingPage*> pages;
    float width = 0;
    float height = 0;
};

TEST_F(PagingLayerTest, ScrollToPageIndexTurnsDirectionAndSpeedIntoTheTargetPage) {
    struct Case {
        const char* what;
        int pages, start, index, direction, speed, expected;
    };
    // Speed 400 gives (400 - 250) / 50 = 3, capped at 2, so page 2 leads to 4. Speed 360 toward
    // the front gives 2.2, cut to 2, so 4 leads to 2. Speed 900 from page 1 of 3 would reach 3 and
    // is held at 2. With direction 0 the speed plays no part.
    const std::vector<Case> cases = {
        {"a fast flick adds (speed - 250) / 50 pages, at most 2", 5, 2, 2, 1, 400, 4},
        {"a flick of 300 adds one page", 5, 1, 1, 1, 300, 2},
        {"a fast flick toward the first page", 5, 4, 4, -1, 360, 2},
        {"a slow move from the same page still turns one page", 5, 0, 0, 1, 30, 1},
        {"speed 10 on the same page turns none", 5, 0, 0, 1, 10, 0},
        {"a release nearer another page goes there", 5, 0, 1, 1, 5, 1},
        {"the flick is clamped to the last page", 3, 1, 1, 1, 900, 2},
        {"at the last page moving on is an edge bounce", 3, 2, 3, 1, 400, 2},
        {"before the first page is an edge bounce", 3, 0, -1, -1, 400, 0},
        {"a plain scroll goes where it is told", 5, 3, 1, 0, 900, 1},
    };
    for (const Case& c : cases) {
        pages.clear();
        PagingLayer* pager = showPager(c.pages, c.start);
        pager->scrollToPageIndex(c.index, c.direction, c.speed, true, true);
        EXPECT_EQ(pager->getPageIndex(), c.expected) << c.what;
        // Stops here on an empty record, as the next line reads its last element.
        ASSERT_FALSE(delegate.scrolledTo.empty()) << c.what;
        EXPECT_EQ(delegate.scrolledTo.back(), c.expected) << c.what;
        settle();
        EXPECT_FLOAT_EQ(containerX(pager), -width * c.expected) << c.what;
        pager->removeFromParent();
    }
}

TEST_F(PagingLayerTest, JumpToAndPageButtonsStayInsideThePages) {
    PagingLayer* pager = showPager(3, 0);
    pager->jumpTo(9);
    EXPECT_EQ(pager->getPageIndex(), 2);
    // The delegate is told the page actually reached, not the 9 that was asked for.
    EXPECT_EQ(delegate.scrolledTo, std::vector<int>{2});
    EXPECT_FLOAT_EQ(containerX(pager), -width * 2);  // at once

    // Already on the last page, so this must leave both index and position as they are.
    pager->pageTo1Next();
    settle();
    EXPECT_EQ(pager->getPageIndex(), 2);
    EXPECT_FLOAT_EQ(containerX(pager), -width * 2);

    pager->pageTo1Prev();
    settle();
    EXPECT_EQ(pager->getPageIndex(), 1);
    pager->pageToFirst();
    settle();
    EXPECT_EQ(pager->getPageIndex(), 0);
    EXPECT_FLOAT_EQ(containerX(pager), 0);
}

TEST_F(PagingLayerTest, AFastDragFlicksUpToTwoPagesBeyondTheNearestPage) {
    PagingLayer* pager = showPager(5, 2);
    const float y = height * 0.5f;
    // The container ends 500 points further left, which makes page 3 the nearest. (400 - 250) / 50
    // = 3 is capped at 2, and 3 + 2 = 5 is held at the last index, 4.
    testing::drag(engine::Vec2(600, y), engine::Vec2(100, y), 5 * testing::kFrameTime, 5);
    // Released 500 points left of page 2 (nearest page 3) at speed 400: two pages beyond it,
    // clamped to the last.
    EXPECT_EQ(pager->getPageIndex(), 4);
    settle();
    EXPECT_FLOAT_EQ(containerX(pager), -width * 4);
}

TEST_F(PagingLayerTest, ASmallSlowDragTurnsOnePageAndATapReachesEveryPage) {
    PagingLayer* pager = showPager(3, 0);
    const float y = height * 0.5f;
    // 30 points are far too few to make page 1 the nearest. The page turns because a slow move
    // that ends nearest its starting page still counts as a turn.
    testing::drag(engine::Vec2(300, y), engine::Vec2(270, y), 0.1f, 3);
    EXPECT_EQ(pager->getPageIndex(), 1);
    settle();
    EXPECT_FLOAT_EQ(containerX(pager), -width);
    for (CountingPage* page : pages) EXPECT_EQ(page->taps, 0);

    testing::tap(engine::Vec2(300, y));
    testing::step();
    // A tap is handed to every page, not just the one in view, so a page has to decide for itself
    // whether the touch concerns it.
    for (CountingPage* page : pages) EXPECT_EQ(page->taps, 1);
    EXPECT_EQ(pager->getPageIndex(), 1);
}

TEST_F(PagingLayerTest, DraggingPastTheFirstPageMeetsResistanceAndBouncesBack) {
    PagingLayer* pager = showPager(3, 0);
    const float y = height * 0.5f;
    testing::press(engine::Vec2(100, y));
    testing::moveTo(engine::Vec2(124, y));
    EXPECT_FLOAT_EQ(containerX(pager), 24);  // not yet past the first page
    // The resistance applies to the whole distance, not just to the part after 24: 48 x (1 - 1 /
    // 2.4) = 28.
    testing::moveTo(engine::Vec2(148, y));
    // Past the first page the content follows at 1 - 1/2.4 of the finger's way.
    EXPECT_FLOAT_EQ(containerX(pager), 48 * (1 - 1 / 2.4f));
    // A slow finger at the end: the last ten samples span less than 10 points.
    for (int x = 149; x <= 160; ++x) testing::moveTo(engine::Vec2(static_cast<float>(x), y));
    testing::release();
    EXPECT_EQ(pager->getPageIndex(), 0);
    settle();
    EXPECT_FLOAT_EQ(containerX(pager), 0);
}

TEST_F(PagingLayerTest, OnlyTheLatestScrollRunsItsSettleCheck) {
    PagingLayer* pager = showPager(5, 0);
    pager->pageTo1Next();
    // The second scroll begins before the first one's check is due. At the next look 1.1 seconds
    // have passed since the first scroll but only 0.6 since the second, so only the first check
    // has come up.
    testing::runFor(0.5f);
    pager->pageTo1Next();
    testing::runFor(0.6f);
    // The first scroll's settle check has come and found a newer scroll.
    EXPECT_EQ(pager->getContainer()->getActionByTag(2), nullptr);
    testing::runFor(0.5f);
    // The second one's check relocates to its page.
    EXPECT_NE(pager->getContainer()->getActionByTag(2), nullptr);
    settle();
    EXPECT_EQ(pager->getPageIndex(), 2);
    EXPECT_FLOAT_EQ(containerX(pager), -width * 2);
}

TEST_F(PagingLayerTest, TheLoopPagerWrapsFromTheCopiesToTheRealPages) {
    // Copies of the last real page first and of the first real page last: 3 real pages.
    auto* pager = showPager<PagingLoopLayer>(5, 1);
    // Page 0 is the copy of the last real page, so the pager moves on to the real one at index 3.
    // Going forward from there reaches the copy at index 4 and ends at index 1.
    pager->pageTo1Prev();
    settle();
    EXPECT_EQ(pager->getPageIndex(), 3);
    EXPECT_NEAR(containerX(pager), -width * 3, 1.0f);

    pager->pageTo1Next();
    settle();
    EXPECT_EQ(pager->getPageIndex(), 1);
    EXPECT_NEAR(containerX(pager), -width, 1.0f);
}

TEST_F(PagingLayerTest, ATouchOnAPageReachesTheDelegateWithItsIndex) {
    PagingLayer* pager = showPager(3, 0);
    // The pager is showing page 0, so the reported 2 is the index of the touched page and not of
    // the current one. The 7 is passed on unchanged.
    pager->onTouchContent(pages[2], 7);
    ASSERT_EQ(delegate.touched.size(), 1u);
    EXPECT_EQ(delegate.touched[0], std::make_pair(2, 7));
}

}  // namespace
