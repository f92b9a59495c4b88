/*
 * Checks navigation from the others menu and the policy menu, with real touches on the manual
 * clock. The usual path opens a menu, taps a button by name, lets the outro run and then
 * identifies what is shown, either by its layer class or by the layout name of the running scene.
 * Some targets have no layout file, so an empty scene that carries the requested name counts as
 * arrival. Rounds in a loop reopen their menu because a successful tap leaves it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Home/HomeLayer.h"
#include "Classes/Informations/InfoLayer.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Other/DataTransferLayer.h"
#include "Classes/Other/DepositLayer.h"
#include "Classes/Other/OthersMenuInfoLayer.h"
#include "Classes/Other/OthersMenuLayer.h"
#include "Classes/Other/PolicyMenuLayer.h"
#include "Classes/Other/UpdateNameLayer.h"
#include "Classes/PageUrls.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;

// Time the clock must run after a tap before the move to the next screen takes place.
constexpr float kOutro = 0.3f;

// The others menu and the policy menu as the returning player, on the manual clock with real taps.
class OthersMenuLayerTest : public UnitScreensFixture {
protected:
    void SetUp() override { signInAsReturningPlayer(); }

    // Gives null when something other than the others menu opened.
    OthersMenuLayer* openMenu() { return dynamic_cast<OthersMenuLayer*>(open(LayoutNames::OthersMenuLayer)); }

    // The layout the last move asked for: the screen's, or the name of a layout without a file.
    static std::string shownLayout() {
        // Screens with a class of their own here are recognised by it. Otherwise the running
        // scene's layout name answers, which also works for a scene that has no content.
        if (shown<DepositLayer>() != nullptr) return LayoutNames::DepositLayer;
        if (shown<DataTransferLayer>() != nullptr) return LayoutNames::DataTransferLayer;
        if (shown<UpdateNameLayer>() != nullptr) return LayoutNames::UpdateNameLayer;
        return engine::Director::getInstance()->getRunningScene()->getLayoutName();
    }
    static bool showsMissingLayout(const std::string& layoutName) {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        // Both conditions matter: no children shows that nothing was loaded, and the name shows
        // which layout was asked for.
        return running->getChildrenCount() == 0 && running->getLayoutName() == layoutName;
    }

    static engine::Node* button(engine::Node* screen, const std::string& name) {
        return testing::findByName(screen, name);
    }
    // A finger put on the node's centre, moved that far down in steps of 5 points, and lifted
    // there, still on the node.
    void dragOverAndLift(engine::Node* node, float distance) {
        // The start is taken once, before the press. Content that scrolls with the finger moves
        // the node, so measuring its centre again would shift the path.
        const engine::Vec2 start = centre(node);
        testing::press(start);
        testing::step();
        // A distance of 25 gives moves at 5, 10, 15, 20 and 25. One that is no multiple of 5 stops
        // short: 12 would end at 10.
        for (float moved = 5; moved <= distance; moved += 5) {
            // The y axis points up, so subtracting moves the finger down. Every position gets its
            // own frame in the next line.
            testing::moveTo(start - engine::Vec2(0, moved));
            testing::step();
        }
        testing::release();
        testing::step();
    }
};

TEST_F(OthersMenuLayerTest, OpensAtTheTopWithTheOthersEntrySelectedAndItsTitle) {
    OthersMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr) << testing::dumpTree();
    auto* mainMenu = dynamic_cast<MainMenuLayer*>(testing::findByMember(menu, "mainMenu"));
    ASSERT_NE(mainMenu, nullptr);
    EXPECT_EQ(mainMenu->getSelectedMenu(), MainMenuLayer::Others);
    // The menu is the outro doer for both the bottom menu and the info layer, so leaving through
    // either is tied to this screen's outro.
    EXPECT_EQ(mainMenu->getOutroDoer(), menu);
    ASSERT_NE(menu->getInfoLayer(), nullptr);
    EXPECT_EQ(menu->getInfoLayer()->getOutroDoer(), menu);
    auto* title = dynamic_cast<engine::Label*>(testing::findByMember(menu, "titleLabel"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "その他");
    // The top of the content shows: the shop button lies inside the view.
    engine::Node* view = testing::findByMember(menu, "scrollView");
    const engine::Vec2 shop = centre(button(menu, "shopButton"));
    const engine::Rect box = view->getBoundingBox();
    // A bounding box is given in the parent's space, so its origin goes through the parent to
    // world space, where it can be compared with the button's centre.
    const engine::Rect viewBox(view->getParent()->convertToWorldSpace(box.origin), box.size);
    EXPECT_TRUE(viewBox.containsPoint(shop)) << shop.x << "," << shop.y;
}

TEST_F(OthersMenuLayerTest, APressThatEndsADragOf20PointsOrMoreOpensNothing) {
    struct Case {
        float drag;
        bool opens;
    };
    // The two distances lie on either side of the 20 point limit: 25 counts as a scroll and opens
    // nothing, 10 still counts as a tap.
    for (const Case c : {Case{25, false}, Case{10, true}}) {
        SCOPED_TRACE(c.drag);
        OthersMenuLayer* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        dragOverAndLift(button(menu, "shopButton"), c.drag);
        // Run in both cases, so that a move wrongly started by the long drag would have time to
        // show.
        testing::runFor(kOutro);
        testing::step();
        EXPECT_EQ(showsMissingLayout(LayoutNames::ShopMenuLayer), c.opens) << testing::dumpTree();
        if (!c.opens) {
            // The same object, not merely another menu of the same class, shows that no move took
            // place.
            EXPECT_EQ(shown<OthersMenuLayer>(), menu);
        }
    }
}

TEST_F(OthersMenuLayerTest, TheButtonsMoveToTheirScreensAfterTheOutro) {
    // Button name and the layout it must lead to. The list mixes screens that load with layouts
    // known only by name, which shownLayout handles alike.
    const std::vector<std::pair<const char*, const char*>> moves = {
        {"shopButton", LayoutNames::ShopMenuLayer},
        {"vorlButton", LayoutNames::EditVorlMenuLayer},
        {"rareButton", LayoutNames::DepositLayer},
        {"dataTransferButton", LayoutNames::DataTransferLayer},
        {"gratitudeButton", LayoutNames::GratitudeLayer},
        {"optionsButton", LayoutNames::OptionLayer},
        {"updateNameButton", LayoutNames::UpdateNameLayer},
    };
    for (const auto& [name, layout] : moves) {
        SCOPED_TRACE(name);
        OthersMenuLayer* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        // The counter keeps running across rounds, so the test compares with the value before the
        // tap: exactly one more.
        const std::size_t yes = kivtest::soundsPlayed("se/se_yes.mp3");
        ASSERT_TRUE(testing::tap(button(menu, name)));
        testing::step();
        EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yes + 1);
        // Checked one frame after the tap, before the clock has run through the outro.
        EXPECT_EQ(shown<OthersMenuLayer>(), menu) << "the outro plays first";
        testing::runFor(kOutro);
        testing::step();
        testing::step();
        EXPECT_EQ(shownLayout(), layout);
        // A page that asks the server first turns touch off until it is answered.
        ASSERT_TRUE(pumpFrames([] { return engine::Director::getInstance()->getEventDispatcher()->isEnabled(); }));
    }
}

TEST_F(OthersMenuLayerTest, TheBackKeyGoesHomeThroughTheBottomMenu) {
    ASSERT_NE(openMenu(), nullptr);
    // Sends the back key rather than tapping a menu entry.
    testing::back();
    testing::step();
    EXPECT_TRUE(pumpFrames([] { return shown<HomeLayer>() != nullptr; })) << testing::dumpTree();
}

TEST_F(OthersMenuLayerTest, ThePolicyButtonsOpenTheirPagesThatReturnToThePolicyMenu) {
    struct Page {
        const char* button;
        // Held as a string because the address is put together at run time from the base and a
        // page path.
        std::string address;
        const char* title;
    };
    const std::vector<Page> pages = {
        {"userPolicyButton", PageUrls::staticPagesBase() + "/app/kiyaku.html", "利用規約"},
        {"privacyPolicyButton", PageUrls::staticPagesBase() + "/app/privacy-policy.html", "プライバシーポリシー"},
        {"moneyGuideButton", PageUrls::staticPagesBase() + "/app/purchase-guideline.html", "サービス内通貨ガイドライン"},
        {"copyrightsButton", PageUrls::staticPagesBase() + "/app/copyrights.html", "コピーライト"},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.button);
        auto* policy = dynamic_cast<PolicyMenuLayer*>(open(LayoutNames::PolicyMenuLayer));
        ASSERT_NE(policy, nullptr) << testing::dumpTree();
        auto* mainMenu = dynamic_cast<MainMenuLayer*>(testing::findByMember(policy, "mainMenu"));
        EXPECT_EQ(mainMenu->getSelectedMenu(), MainMenuLayer::Others);
        // The others entry is selected but stays enabled, so it can still be used from this menu
        // one level below.
        EXPECT_TRUE(mainMenu->isSelectedMenuEnabled());
        ASSERT_TRUE(testing::tap(button(policy, page.button)));
        ASSERT_TRUE(pumpFrames([] { return shown<InfoLayer>() != nullptr; })) << testing::dumpTree();
        // Fetched again by class, since the move has replaced the policy menu as the shown screen.
        InfoLayer* info = shown<InfoLayer>();
        EXPECT_EQ(info->getURL(), page.address);
        EXPECT_EQ(info->getTitle(), page.title);
        // Only the stored return target is checked; the page itself is not left by its back
        // button.
        EXPECT_EQ(info->getBackTo(), LayoutNames::PolicyMenuLayer);
    }
    // The loop ends on the last page, so the policy menu is opened once more to test its own back
    // button, which leads to the others menu.
    auto* policy = dynamic_cast<PolicyMenuLayer*>(open(LayoutNames::PolicyMenuLayer));
    ASSERT_NE(policy, nullptr);
    ASSERT_TRUE(testing::tap(testing::findByMember(policy, "backButton")));
    EXPECT_TRUE(pumpFrames([] { return shown<OthersMenuLayer>() != nullptr; })) << testing::dumpTree();
}

}  // namespace
