/*
 * Plays the gacha's draws from the menu to the result and checks prices, balances and popups on
 * the way. Balances are set on the server's record and on the client's player together, because
 * screens show the client's numbers while the draw is charged on the server. A draw runs through
 * playTo(), which taps the button and waits for the animation, and then finish(), which taps the
 * animation through to the next screen. Failures are injected per request path and have to be set
 * before the request leaves. The remaining tests cover the turning banners, the web pages and an
 * answer that arrives after its screen was left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/API/GachaDetails.h"
#include "Classes/API/RareGacha.h"
#include "Classes/ChatManager.h"
#include "Classes/DataManager.h"
#include "Classes/Gacha/GachaAnimation.h"
#include "Classes/Gacha/GachaFriendGachaLayer.h"
#include "Classes/Gacha/GachaMenuInfoLayer.h"
#include "Classes/Gacha/GachaMenuLayer.h"
#include "Classes/Gacha/GachaRareGachaLayer.h"
#include "Classes/Gacha/GachaRareRenzokuGachaLayer.h"
#include "Classes/Gacha/GachaRenzokuResultLayer.h"
#include "Classes/GachaTopBannerPagingNode.h"
#include "Classes/Informations/InfoLayer.h"
#include "Classes/LayoutNames.h"
#include "Classes/Player.h"
#include "Classes/PopupLayer.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WebView.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

// The gacha's screens as the returning player, against the in-process sandbox over HTTPS, on the
// manual clock and with real taps. Without downloaded draw parts the animation runs its steps at
// once: a tap on the door, then the end.
class GachaScreensTest : public UnitScreensFixture {
protected:
    void SetUp() override {
        signInAsReturningPlayer();
        kivtest::writeFile(harness.resourcePath(), "banners/banner_gacha.png", kivtest::pngHeader(500, 120));
        kivtest::writeFile(harness.resourcePath(), "banners/banner_event.png", kivtest::pngHeader(500, 120));
    }

    // Casts the member to T, so despite its name it also finds buttons. The result is null when
    // the member is missing or of another type.
    template <class T>
    static T* label(engine::Node* root, const std::string& member) {
        return dynamic_cast<T*>(testing::findByMember(root, member));
    }
    // The text for a missing label differs from an empty string on purpose: some cases expect "",
    // and a missing label must not satisfy them.
    static std::string text(engine::Node* root, const std::string& member) {
        auto* found = label<engine::Label>(root, member);
        return found != nullptr ? found->getString() : "(none)";
    }
    static bool visible(engine::Node* root, const std::string& member) {
        engine::Node* node = testing::findByMember(root, member);
        return node != nullptr && node->isVisible();
    }
    // The balances as the server and the client both hold them, as a login leaves them.
    void setStones(int stones) {
        // With the paid part at zero the balance consists of free stones alone, so a draw's price
        // can be read straight off the total.
        returning().freeVc = stones;
        returning().paidVc = 0;
        player()->setVirtualCurrency(stones);
    }
    void setFriendPoints(int points) {
        returning().friendPoint = points;
        player()->setFriendPoint(points);
    }
    // A full box is made by shrinking its size to the number of units held, not by adding units.
    // Only the client's player changes; the server's record keeps its own state.
    void fillTheBox(bool full) { player()->setBoxSize(full ? static_cast<int>(player()->getKivs().size()) : 200); }

    // The popup is a direct child of the screen, found by tag. The screen must not be null.
    static engine::Node* errorPopup(engine::Node* screen) {
        return screen->getChildByTag(QVLayer::kPopupTagConnectionError);
    }
    // Gives back the references that playTo() took, one for each entry of the list.
    ~GachaScreensTest() override {
        for (engine::Node* screen : played) screen->release();
    }
    // Taps the member and lets the outro and the request run out until the animation shows. The
    // draw screen is kept, for its request's units, after the animation has replaced it.
    GachaAnimation* playTo(engine::Node* screen, const std::string& button) {
        // The reference is taken before the tap, because the animation replaces the screen and the
        // tests still read the request afterwards. It is recorded at once, so the early return
        // below leaves nothing unbalanced.
        screen->retain();
        played.push_back(screen);
        engine::Node* node = testing::findByName(screen, button);
        if (node == nullptr || !testing::tap(node)) return nullptr;
        // An error popup also ends the wait, so a failed draw returns null as soon as it is known
        // and the caller's assertion can print the tree.
        pumpFrames([&] { return shown<GachaAnimation>() != nullptr || errorPopup(screen) != nullptr; });
        return shown<GachaAnimation>();
    }
    // Returns whether the animation completed. It is held meanwhile, since completing it brings
    // the next screen and the lambda goes on asking the old object.
    static bool finish(GachaAnimation* animation) {
        animation->retain();
        testing::runFrames(3);
        testing::tap(engine::Vec2(320, 500));
        const bool ended = pumpFrames([&] { return animation->isCompleted(); });
        // These frames let the screen after the animation take its place, so that callers can look
        // for it directly.
        testing::runFrames(30);
        animation->release();
        return ended;
    }

    std::vector<engine::Node*> played;
};

TEST_F(GachaScreensTest, RareDrawsShowTheirPricesAndDrawElevenForTwoHundredFifty) {
    struct Case {
        const char* layout;
        int stones;
        bool playShown;
        const char* chance;
    };
    // A single draw costs 25 stones, so 24 are one short and 75 give 75 / 25 = 3 draws. Eleven in
    // a row cost 250, with 249 just below and 300 above; that screen leaves the chance label
    // empty.
    const std::vector<Case> cases = {
        {LayoutNames::GachaRareGachaLayer, 24, false, "レアストーンが足りません。"},
        {LayoutNames::GachaRareGachaLayer, 75, true, "あと3回引けます"},
        {LayoutNames::GachaRareRenzokuGachaLayer, 249, false, ""},
        {LayoutNames::GachaRareRenzokuGachaLayer, 300, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + std::to_string(c.stones));
        setStones(c.stones);
        engine::Node* screen = open(c.layout);
        ASSERT_NE(dynamic_cast<GachaRareGachaLayer*>(screen), nullptr);
        EXPECT_EQ(visible(screen, "playButton"), c.playShown);
        EXPECT_EQ(text(screen, "chanceEntityLabel"), c.chance);
        EXPECT_EQ(text(screen, "currentJewelLabel"), std::to_string(c.stones));
        // Only the text saying that the stones do not suffice is red.
        if (c.stones == 24) {
            EXPECT_EQ(label<engine::Label>(screen, "chanceEntityLabel")->getColor(), engine::Color3B(255, 0, 0));
        }
    }

    // 300 stones: eleven units, 250 stones fewer, each unit of a maximum rarity above 5 posted.
    ChatManager* chat = ChatManager::getInstance();
    // The activities are counted once the chat holds its 20 entries. Counted earlier, entries
    // still loading would be taken for posts of the draw.
    ASSERT_TRUE(pumpFrames([chat] { return chat->getSizeOfChats() == 20; }));
    const std::size_t activitiesBefore = chat->getActivities().size();
    const std::size_t boxBefore = returning().units.size();
    // This is the screen the last case of the table left open, with its 300 stones. Another case
    // in last place would take away both.
    auto* screen = shown<GachaRareRenzokuGachaLayer>();
    GachaAnimation* animation = playTo(screen, "playButton");
    ASSERT_NE(animation, nullptr) << testing::dumpTree();
    // 300 - 250 = 50, and the client's player must have taken over the same number.
    EXPECT_EQ(returning().vc(), 50);
    EXPECT_EQ(returning().units.size(), boxBefore + 11);
    EXPECT_EQ(player()->getVirtualCurrency(), 50);
    const std::vector<kiv::Kiv*> drawn = screen->getRequest()->resultKivs;
    ASSERT_EQ(drawn.size(), 11u);
    std::size_t worthy = 0;
    // The comparison adds 1 or 0, so the sum is the number of units that are to be posted.
    for (const kiv::Kiv* unit : drawn) worthy += unit->getMaxRarity() > 5;
    // The highest rarity among the eleven decides the animation: below 5 it is the rare one, from
    // 5 on the super rare one. The draw is random to the test, so both are allowed for.
    EXPECT_EQ(animation->getKind(), GachaAnimation::maxRarityForKivs(drawn) < 5 ? GachaAnimation::kRare
                                                                                : GachaAnimation::kSuperRare);
    ASSERT_TRUE(finish(animation));
    auto* grid = shown<GachaRenzokuResultLayer>();
    ASSERT_NE(grid, nullptr) << testing::dumpTree();
    EXPECT_EQ(grid->getIcons().size(), 11u);
    // The posts arrive after the grid is shown, so the count is waited for instead of read once.
    EXPECT_TRUE(pumpFrames([&] { return chat->getActivities().size() == activitiesBefore + worthy; }))
        << chat->getActivities().size() << " of " << activitiesBefore + worthy;

    // The grid closes back to the draw screen, which shows the new balance.
    ASSERT_TRUE(tapMember(grid, "closeButton"));
    ASSERT_TRUE(waitFor<GachaRareRenzokuGachaLayer>());
    EXPECT_EQ(text(shownScreen(), "currentJewelLabel"), "50");
    // The 50 stones left are fewer than the 250 needed, so the draw button is gone.
    EXPECT_FALSE(visible(shownScreen(), "playButton"));
}

TEST_F(GachaScreensTest, ASingleRareDrawPostsItsUnitAndEndsInItsDetail) {
    setStones(300);
    fillTheBox(false);
    ChatManager* chat = ChatManager::getInstance();
    // As with the eleven draws, the chat has to be loaded before its activities can serve as a
    // starting count.
    ASSERT_TRUE(pumpFrames([chat] { return chat->getSizeOfChats() == 20; }));
    const std::size_t activitiesBefore = chat->getActivities().size();
    auto* screen = dynamic_cast<GachaRareGachaLayer*>(open(LayoutNames::GachaRareGachaLayer));
    ASSERT_NE(screen, nullptr);
    GachaAnimation* animation = playTo(screen, "playButton");
    ASSERT_NE(animation, nullptr) << testing::dumpTree();
    ASSERT_EQ(screen->getRequest()->resultKivs.size(), 1u);
    // Whether a post is due is worked out from the unit actually drawn, since the draw's outcome
    // is not fixed here.
    const bool worthy = screen->getRequest()->resultKivs[0]->getMaxRarity() > 5;
    // One draw takes 25 of the 300 stones.
    EXPECT_EQ(returning().vc(), 275);
    ASSERT_TRUE(finish(animation));
    EXPECT_NE(shownScreen(), nullptr);
    EXPECT_TRUE(pumpFrames([&] { return chat->getActivities().size() == activitiesBefore + (worthy ? 1 : 0); }));
}

TEST_F(GachaScreensTest, TheFriendDrawOffersWhatThePointsAndTheBoxAllow) {
    struct Case {
        int points;
        bool full;
        bool onceShown;
        bool onceEnabled;
        bool inARow;
        bool expandShown;
        bool closeShown;
        const char* chance;
        const char* count;
        const char* cost;
    };
    // A draw costs 200 points: 199 give 0 draws, 400 give 2 and 2400 give 12. A row is capped at
    // 10 draws, hence 10 and 2000 in the last two cases. From 400 points on the single button is
    // hidden but stays enabled, and a full box shows the expand button in place of the row.
    const std::vector<Case> cases = {
        {199, false, true, false, false, false, true, "あと0回引けます", "0", "0"},
        {200, false, true, true, false, false, false, "あと1回引けます", "1", "200"},
        {400, false, false, true, true, false, false, "あと2回引けます", "2", "400"},
        {2400, false, false, true, true, false, false, "あと12回引けます", "10", "2000"},
        {2400, true, false, true, false, true, false, "あと12回引けます", "10", "2000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + (c.full ? " full" : ""));
        setFriendPoints(c.points);
        fillTheBox(c.full);
        engine::Node* screen = open(LayoutNames::GachaFriendGachaLayer);
        ASSERT_NE(dynamic_cast<GachaFriendGachaLayer*>(screen), nullptr);
        EXPECT_EQ(visible(screen, "centerOncePlayButton"), c.onceShown);
        EXPECT_EQ(label<engine::ControlButton>(screen, "centerOncePlayButton")->isEnabled(), c.onceEnabled);
        EXPECT_EQ(visible(screen, "renzokuContentNode"), c.inARow);
        EXPECT_EQ(visible(screen, "centerExpandButton"), c.expandShown);
        EXPECT_EQ(visible(screen, "notifyLackLabel"), c.full);
        EXPECT_EQ(visible(screen, "closeButton"), c.closeShown);
        // The label's text is set in each case, as the next check shows, but it is visible only
        // with points for one draw and room in the box.
        EXPECT_EQ(visible(screen, "chanceEntityLabel"), c.points >= 200 && !c.full);
        EXPECT_EQ(text(screen, "chanceEntityLabel"), c.chance);
        EXPECT_EQ(text(screen, "renzokuPlayCountLabel"), c.count);
        EXPECT_EQ(text(screen, "renzokuPlayPointLabel"), c.cost);
    }

    // Ten in a row from 2,400 points: ten units through the animation into the grid.
    fillTheBox(false);
    auto* screen = dynamic_cast<GachaFriendGachaLayer*>(open(LayoutNames::GachaFriendGachaLayer));
    ASSERT_NE(screen, nullptr);
    GachaAnimation* animation = playTo(screen, "playRenzokuButton");
    ASSERT_NE(animation, nullptr) << testing::dumpTree();
    EXPECT_EQ(animation->getKind(), GachaAnimation::kFriend);
    // The ten draws cost 10 * 200 = 2000 of the 2400 points.
    EXPECT_EQ(returning().friendPoint, 400);
    ASSERT_TRUE(finish(animation));
    auto* grid = shown<GachaRenzokuResultLayer>();
    ASSERT_NE(grid, nullptr) << testing::dumpTree();
    EXPECT_EQ(grid->getIcons().size(), 10u);
}

TEST_F(GachaScreensTest, AFailedOrRefusedDrawShowsThePopupWhoseButtonReloadsTheBalances) {
    struct Case {
        const char* layout;
        const char* button;
        StatusSwitch::Failure failure;
    };
    // The rows cover both ways a draw can fail: an HTTP error status, and an answer whose body
    // carries a negative status. The screen must treat them alike.
    const std::vector<Case> cases = {
        {LayoutNames::GachaRareGachaLayer, "playButton", StatusSwitch::status(500)},
        {LayoutNames::GachaRareGachaLayer, "playButton", StatusSwitch::statusBody(-2)},
        {LayoutNames::GachaRareRenzokuGachaLayer, "playButton", StatusSwitch::status(404)},
        {LayoutNames::GachaFriendGachaLayer, "centerOncePlayButton", StatusSwitch::statusBody(-3)},
        {LayoutNames::GachaFriendGachaLayer, "centerOncePlayButton", StatusSwitch::status(500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + std::to_string(c.failure.httpStatus) + "/" +
                     std::to_string(c.failure.bodyStatus));
        setStones(300);
        // Exactly one draw's worth of points is needed here, because from 400 on the screen hides
        // centerOncePlayButton, which the friend cases tap.
        setFriendPoints(200);
        fillTheBox(false);
        // The left side is a std::string, so this compares the text of the names and not their
        // addresses.
        const bool friendDraw = std::string(c.layout) == LayoutNames::GachaFriendGachaLayer;
        // Both rare layouts, single and in a row, send their draw to the same path.
        world.statusSwitch().set(friendDraw ? "/lot/normal" : "/lot/rare", c.failure);
        engine::Node* screen = open(c.layout);
        ASSERT_TRUE(testing::tap(testing::findByName(screen, c.button)));
        ASSERT_TRUE(pumpFrames([&] { return errorPopup(screen) != nullptr; })) << testing::dumpTree();
        // A draw that failed must not have started the animation.
        EXPECT_EQ(shown<GachaAnimation>(), nullptr);
        // The failure is lifted before the popup's button is tapped, so the reload meets a working
        // server and the next row starts without it.
        world.statusSwitch().clearAll();

        // The client's balance moved meanwhile (another screen's answer); the reload shows it.
        player()->setVirtualCurrency(120);
        testing::runFor(1);  // the popup's opening
        ASSERT_TRUE(tapMember(errorPopup(screen), "button"));
        // The screen was opened with 300 stones, so 120 can only appear when it takes the player's
        // balance anew. The friend screen is checked for the missing popup alone.
        EXPECT_TRUE(pumpFrames([&] {
            engine::Node* reloaded = shownScreen();
            return reloaded != nullptr && errorPopup(reloaded) == nullptr &&
                   (friendDraw || text(reloaded, "currentJewelLabel") == "120");
        })) << text(shownScreen(), "currentJewelLabel") << " popup " << (errorPopup(shownScreen()) != nullptr) << " same " << (shownScreen() == screen);
    }
}

TEST_F(GachaScreensTest, TheMenuShowsTheStonesAndTurnsTheTwoPromotionBanners) {
    setStones(300);
    auto* menu = dynamic_cast<GachaMenuLayer*>(open(LayoutNames::GachaMenuLayer));
    ASSERT_NE(menu, nullptr);
    auto* panel = dynamic_cast<GachaMenuInfoLayer*>(menu->getScrollView()->getContainer());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(text(panel, "rareStonesLabel"), "300個");
    GachaTopBannerPagingNode* pager = panel->getBannerPaging();
    // The time until the first turn is measured from here, so the banners have to be visible
    // before the clock is run on.
    ASSERT_TRUE(pumpFrames([&] { return pager->isVisible(); }));
    ASSERT_EQ(pager->getPageCount(), 2);
    EXPECT_TRUE(pager->isSliding());
    EXPECT_EQ(pager->getPageIndex(), 0);

    // A little over 3 s without a touch turns to the second, the next 3 s wrap to the first.
    testing::runFor(2.9f);
    EXPECT_EQ(pager->getPageIndex(), 0);
    // This short run crosses the three-second mark: the page still stands at 2.9 s in total and
    // has turned by 3.3 s.
    testing::runFor(0.4f);
    EXPECT_EQ(pager->getPageIndex(), 1);
    testing::runFor(3.3f);
    EXPECT_EQ(pager->getPageIndex(), 0);

    // A drag of 20 points or more on the panel between touch-down and release cancels the push;
    // the next plain tap goes.
    engine::Node* button = testing::findByName(panel, "friendGachaButton");
    ASSERT_NE(button, nullptr);
    const engine::Vec2 at = centre(button);
    testing::press(at);
    // The finger travels 12 points up, 10 back and 2 more to the start, 24 in total, though it is
    // never more than 12 away and ends where it began. So the length of the path counts, not the
    // distance between touch and release.
    testing::moveTo(at + engine::Vec2(0, 12));
    testing::moveTo(at + engine::Vec2(0, 2));
    testing::moveTo(at);
    testing::release();
    // Two seconds are enough for a push that was merely delayed to show itself.
    testing::runFor(2);
    EXPECT_EQ(shownScreen(), menu);
    // The same button works on the next touch, so the cancelled drag leaves no state behind.
    testing::tap(centre(button));
    EXPECT_TRUE(waitFor<GachaFriendGachaLayer>());
}

TEST_F(GachaScreensTest, TheRatesAndLegalPagesOpenTheirAddresses) {
    struct Case {
        const char* button;
        std::string url;
        const char* title;
    };
    const std::vector<Case> cases = {
        {"providedPercentageButton", GachaMenuInfoLayer::getRateURL(), "提供割合"},
        {"specifiedCommercialButton", GachaMenuInfoLayer::getCommercialTransactionsURL(), "特定商取引法に基づく表記"},
    };

    // The cases below compare the opened page with these same functions, which would hold for
    // whatever they return. The path is therefore checked separately here.
    EXPECT_NE(GachaMenuInfoLayer::getRateURL().find("/html/gacha_rate.html"), std::string::npos);
    EXPECT_NE(GachaMenuInfoLayer::getCommercialTransactionsURL().find("/app/tokushoho.html"), std::string::npos);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto* menu = dynamic_cast<GachaMenuLayer*>(open(LayoutNames::GachaMenuLayer));
        ASSERT_NE(menu, nullptr);
        // The button is tapped only after the menu's loading is over.
        ASSERT_TRUE(pumpFrames([&] { return menu->getActivityIndicator() == nullptr; }));
        ASSERT_TRUE(testing::tap(testing::findByName(menu, c.button)));
        ASSERT_TRUE(waitFor<InfoLayer>());
        auto* page = shown<InfoLayer>();
        EXPECT_EQ(page->getTitle(), c.title);
        // The page remembers the layout it returns to, which must be the menu it was opened from.
        EXPECT_EQ(page->getBackTo(), LayoutNames::GachaMenuLayer);
        // The web view is created some frames after the page shows, so its address can be read
        // only after this wait.
        ASSERT_TRUE(pumpFrames([&] { return page->getWebView() != nullptr; }));
        EXPECT_EQ(page->getWebView()->getURL(), c.url);
    }
}

TEST_F(GachaScreensTest, ALateDetailsAnswerAfterLeavingIsDropped) {
    // The delay keeps the request under way while the test leaves the menu.
    world.statusSwitch().set("/gacha/details", StatusSwitch::slow(0.5));
    auto* menu = dynamic_cast<GachaMenuLayer*>(open(LayoutNames::GachaMenuLayer));
    ASSERT_NE(menu, nullptr);
    HomeApi::GachaDetails* request = menu->getRequest();
    // Held by the test, because the menu that owns the request is about to be left and the request
    // is examined afterwards.
    request->retain();
    open(LayoutNames::GachaRareGachaLayer);
    // Leaving the menu clears the delegate, so the late answer finds no screen to call.
    EXPECT_EQ(request->getDelegate(), nullptr);
    // Runs well past the delay of 0.5, so the answer arrives while the other screen is shown.
    testing::runFor(1.5f);
    EXPECT_NE(shown<GachaRareGachaLayer>(), nullptr);
    request->release();

    // A failed details request shows the popup and leaves the banners hidden.
    world.statusSwitch().set("/gacha/details", StatusSwitch::status(500));
    menu = dynamic_cast<GachaMenuLayer*>(open(LayoutNames::GachaMenuLayer));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(pumpFrames([&] { return errorPopup(menu) != nullptr; }));
    auto* panel = dynamic_cast<GachaMenuInfoLayer*>(menu->getScrollView()->getContainer());
    // The banners appear only with an answered details request, so after a failure they stay
    // hidden behind the popup.
    EXPECT_FALSE(panel->getBannerPaging()->isVisible());
}

}  // namespace
