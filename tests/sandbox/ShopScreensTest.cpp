/*
 * Walks through the shop's menu, the box expansion and the stamina refill with real taps, and
 * checks what each screen offers, sends and shows. The client's and the server's numbers are set
 * separately: the client's decide what a screen offers, the server's decide the answer, and
 * setting them apart brings out the refusals. Most tests follow a way out back to the menu, where
 * a counting loader shows that the move made the menu once and not twice. Such a test has to set
 * the shared counter to 0 after opening the menu itself and before taking the way out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Classes/ConnectionErrorLayer.h"
#include "Classes/GameSettings.h"
#include "Classes/Home/HomeLayer.h"
#include "Classes/Informations/InfoLayer.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/NewLoader.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVLayer.h"
#include "Classes/Shop/ShopExpandMonsterBoxLayer.h"
#include "Classes/Shop/ShopMenuLayer.h"
#include "Classes/Shop/ShopMenuLayerLoader.h"
#include "Classes/Shop/ShopStaminaRecoverLayer.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/platform/Clock.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/UnitScreensFixture.h"
#include "tests/support/MemberText.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

// The shop's menu as the game makes it, counting how often a move reads its layout.
int shopMenusMade = 0;
// Counts a making and leaves the real work to the base loader, so the menu under test is the same
// as without it.
class CountingShopMenuLoader : public ShopMenuLayerLoader {
public:
    ShopMenuLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override {
        ++shopMenusMade;
        return ShopMenuLayerLoader::createNode(parent, reader);
    }
};

// The shop's screens as the returning player sees them, against the in-process sandbox over
// HTTPS, on the manual clock and with real taps.
class ShopScreensTest : public UnitScreensFixture {
protected:
    // How long the tests let a screen's opening or closing timeline run before they go on.
    static constexpr float kTimelineSeconds = 0.25f;

    // The counter is a global and would carry over from the test before, so it starts again here.
    // Registering under "ShopMenuLayer" makes the menus created from then on pass through the
    // counting loader.
    void SetUp() override {
        signInAsReturningPlayer();
        shopMenusMade = 0;
        engine::LoaderLibrary::getShared()->registerLoader("ShopMenuLayer", kiv::newLoader<CountingShopMenuLoader>());
    }

    // The stones as the client and the server count them.
    void setStones(int client, int server) {
        // Two numbers, because some tests need a client that believes it can pay while the server
        // counts fewer stones.
        player()->setVirtualCurrency(client);
        returning().freeVc = server;
        returning().paidVc = 0;
    }
    // Gives both sides the same value and the same time. The time matters because stamina recovers
    // as time passes, and an old one would raise the value that was just set.
    void setStamina(int value) {
        returning().staminaValue = value;
        returning().staminaUpdatedAt = engine::clock::nowUnixSeconds();
        player()->setStaminaLastUpdatedValue(value);
        player()->setStaminaLastUpdatedAt(static_cast<int>(engine::clock::nowUnixSeconds()));
    }
    // The client's size decides whether an expansion is offered, the server's whether it is
    // granted.
    void setBox(int client, int server) {
        player()->setBoxSize(client);
        returning().boxCapacity = server;
    }

    static std::string text(engine::Node* root, const std::string& member) { return testsupport::memberText(root, member); }
    // Looks for a member of that name first and for a node's name second. The node counts as
    // visible when it and all its ancestors are, so a label inside a hidden layer is reported as
    // hidden; a name that isn't found gives false.
    static bool visible(engine::Node* root, const std::string& name) {
        engine::Node* node = testing::findByMember(root, name);
        if (node == nullptr) node = testing::findByName(root, name);
        for (engine::Node* up = node; up != nullptr; up = up->getParent()) {
            if (!up->isVisible()) return false;
        }
        return node != nullptr;
    }
    // Gives null when the screen has no child with the connection error's tag, which the tests
    // assert on before they use the popup.
    static PopupLayer* errorPopup(engine::Node* screen) {
        return dynamic_cast<PopupLayer*>(screen->getChildByTag(QVLayer::kPopupTagConnectionError));
    }
    static bool popupSays(PopupLayer* popup, const std::string& part) {
        for (engine::Node* node : testing::allNodes(popup)) {
            if (node->getTestText().find(part) != std::string::npos) return true;
        }
        return false;
    }
    // Taps the node of that name, then lets its timeline and the move it waits for run.
    void leaveBy(engine::Node* root, const std::string& name) {
        ASSERT_TRUE(press(root, name)) << name;
        // Input goes off with the tap and must stay off until the move is done, or a second tap
        // could start another move.
        EXPECT_FALSE(inputEnabled()) << "while the closing timeline plays";
        testing::runFor(kTimelineSeconds);
        testing::step();
    }
    // The shop's menu reached, made once, with input on.
    void expectBackAtTheMenu() {
        // The caller must have set shopMenusMade to 0 before leaving. The extra half second after
        // the arrival gives a second move time to show up in the count.
        ASSERT_TRUE(waitFor<ShopMenuLayer>()) << testing::dumpTree();
        testing::runFor(0.5f);
        EXPECT_EQ(shopMenusMade, 1);
        EXPECT_TRUE(inputEnabled());
    }
};

// --- The menu ---------------------------------------------------------------------------------

TEST_F(ShopScreensTest, TheMenuMarksTheOthersEntryAndItsHeaderLeadsBackToTheOthersMenu) {
    auto* menu = dynamic_cast<ShopMenuLayer*>(open(LayoutNames::ShopMenuLayer));
    ASSERT_NE(menu, nullptr) << testing::dumpTree();
    EXPECT_EQ(text(menu, "titleLabel"), "ショップ");
    auto* bottom = dynamic_cast<MainMenuLayer*>(testing::findByMember(menu, "mainMenu"));
    ASSERT_NE(bottom, nullptr);
    // The shop has no entry of its own in the bottom menu. The marked entry stays enabled, so it
    // can still be tapped to go to the others' menu.
    EXPECT_EQ(bottom->getSelectedMenu(), MainMenuLayer::Others);
    EXPECT_TRUE(bottom->isSelectedMenuEnabled());
    // The bottom menu is given the screen whose outro has to play before it moves on.
    EXPECT_EQ(bottom->getOutroDoer(), menu);

    leaveBy(menu, "backButton");
    EXPECT_TRUE(showsLayout(LayoutNames::OthersMenuLayer)) << testing::dumpTree();
    EXPECT_TRUE(inputEnabled());
}

TEST_F(ShopScreensTest, EachMenuEntryPlaysTheYesSoundAndTheOutroThenOpensItsScreenOrLegalPage) {
    const std::string appPages = GameSettings::serverHosts().staticPagesBase + "/app";
    struct Case {
        const char* button;
        std::function<bool()> arrived;
        const char* url;  // a legal page's, under the application pages
        const char* title;
    };
    // A null url marks the two screens that belong to the shop itself; the other three rows share
    // InfoLayer and are told apart by address and title.
    const std::vector<Case> cases = {
        {"staminaRecoverButton", [] { return shown<ShopStaminaRecoverLayer>() != nullptr; }, nullptr, nullptr},
        {"expandMonsterBoxButton", [] { return shown<ShopExpandMonsterBoxLayer>() != nullptr; }, nullptr, nullptr},
        {"serviceButton", [] { return shown<InfoLayer>() != nullptr; }, "/purchase-guideline.html",
         "サービス内通貨ガイドライン"},
        {"tokuteiButton", [] { return shown<InfoLayer>() != nullptr; }, "/tokushoho.html", "特定商取引法に基づく表記"},
        {"shikinButton", [] { return shown<InfoLayer>() != nullptr; }, "/shikinkessai.html", "資金決済法に基づく表示"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        engine::Node* menu = open(LayoutNames::ShopMenuLayer);
        ASSERT_NE(dynamic_cast<ShopMenuLayer*>(menu), nullptr);
        // The sounds add up over the rows, so the count is taken just before the tap and must then
        // be one higher.
        const std::size_t yeses = kivtest::soundsPlayed("se/se_yes.mp3");
        leaveBy(menu, c.button);
        EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yeses + 1);
        ASSERT_TRUE(pumpFrames(c.arrived)) << testing::dumpTree();
        EXPECT_TRUE(inputEnabled());
        // The rest applies to the legal pages, which have an address, a title and a back target to
        // check.
        if (c.url == nullptr) continue;
        auto* page = shown<InfoLayer>();
        EXPECT_EQ(page->getURL(), appPages + c.url);
        EXPECT_EQ(page->getTitle(), c.title);
        EXPECT_EQ(page->getBackTo(), LayoutNames::ShopMenuLayer);
        // The page's own back returns to the shop.
        shopMenusMade = 0;
        leaveBy(page, "backButton");
        expectBackAtTheMenu();
    }
}

// --- The box expansion ------------------------------------------------------------------------

TEST_F(ShopScreensTest, TheExpansionIsOfferedBelowTwoHundredFortyWithFiveStonesAndTheCountsHideOtherwise) {
    struct Case {
        const char* what;
        int capacity;
        int stones;
        std::optional<std::string> notice;  // none: hidden
        bool offered;
    };
    // An expansion needs a box below 240 and at least 5 stones. The rows sit on the limits: 235
    // with 5 is offered, 240 is refused despite 100 stones, and 4 stones are one too few for a box
    // that still has room.
    const std::vector<Case> cases = {
        {"235 places, 5 stones", 235, 5, std::nullopt, true},
        {"the largest box", 240, 100, "最大まで拡張されています。", false},
        {"4 stones", 100, 4, "レアストーンが足りません。", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Client and server agree here, since this test is about what the screen offers before
        // anything is sent.
        setBox(c.capacity, c.capacity);
        setStones(c.stones, c.stones);
        shopMenusMade = 0;
        auto* screen = dynamic_cast<ShopExpandMonsterBoxLayer*>(open(LayoutNames::ShopExpandMonsterBoxLayer));
        ASSERT_NE(screen, nullptr) << testing::dumpTree();
        EXPECT_EQ(text(screen, "titleLabel"), "ユニット枠の拡張");
        EXPECT_FALSE(visible(screen, "notifLayer"));
        EXPECT_EQ(visible(screen, "noticeLabel"), c.notice.has_value());
        if (c.notice) {
            EXPECT_EQ(text(screen, "noticeLabel"), *c.notice);
        }
        for (const char* count : {"maximumExpansivityLabel", "unitCountLabel", "currentMaxLabel", "currentUnitLabel"}) {
            EXPECT_EQ(visible(screen, count), c.offered) << count;
        }
        // The labels are filled even when they are hidden, so their texts can be checked in the
        // rows without an offer too.
        EXPECT_EQ(text(screen, "maximumExpansivityLabel"), std::to_string(c.capacity));
        EXPECT_EQ(text(screen, "unitCountLabel"), std::to_string(player()->getKivs().size()));

        // The expand button and OK share a place; the one that is offered takes the tap.
        const std::size_t sent = requestsTo("/box/expand").size();
        ASSERT_TRUE(press(screen, "actionButton"));
        if (c.offered) {
            EXPECT_NE(screen->getActivityIndicator(), nullptr);
            ASSERT_TRUE(pumpFrames([&] { return visible(screen, "notifLayer"); })) << testing::dumpTree();
            EXPECT_EQ(requestsTo("/box/expand").size(), sent + 1);
            // The offered row begins with 235 places and 5 stones, so 235 + 5 = 240 places and 5 -
            // 5 = 0 stones must be left on the server, and the client must take over the new size.
            EXPECT_EQ(text(screen, "newBoxNum"), "240");
            EXPECT_FALSE(visible(screen, "mainLayer"));
            EXPECT_EQ(returning().boxCapacity, 240);
            EXPECT_EQ(returning().vc(), 0);
            EXPECT_EQ(player()->getBoxSize(), 240);
            leaveBy(screen, "resultOkButton");
        } else {
            // Without an offer the same press is an OK that leaves the screen, so the closing
            // timeline runs and no request may have gone out.
            testing::runFor(kTimelineSeconds);
            EXPECT_EQ(requestsTo("/box/expand").size(), sent);
        }
        expectBackAtTheMenu();
    }
}

TEST_F(ShopScreensTest, EachAnswerToTheExpansionIsToldAndItsWayOutReachesTheMenuOnce) {
    struct Case {
        const char* what;
        int serverCapacity;
        int serverStones;
        std::optional<StatusSwitch::Failure> failure;
        const char* refusal;    // the confirmation's text, or null
        const char* errorCode;  // the error popup's code, or null
        const char* wayOut;
    };
    // The first two rows make the server disagree with a client that believes in 235 places and 5
    // stones. The other three leave the server able to grant the expansion and break the answer
    // instead.
    const std::vector<Case> cases = {
        {"-3: the server's box is at the largest", 240, 5, std::nullopt, "これ以上拡張できません。", nullptr,
         "confirmButton"},
        {"-2: the server counts four stones", 235, 4, std::nullopt, "レアストーンが足りません。", nullptr,
         "confirmButton"},
        {"HTTP 500", 235, 5, StatusSwitch::status(500), nullptr, "コード：500-", "button"},
        {"status 0", 235, 5, StatusSwitch::statusBody(0), nullptr, "コード：200-0", "button"},
        {"a body that is no JSON", 235, 5, StatusSwitch::brokenBody(), nullptr, "コード：200-", "button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.statusSwitch().clearAll();
        // The client's side is the same in each row and meets the conditions, so the expand button
        // is there to be pressed whatever the server is going to say.
        setBox(235, c.serverCapacity);
        setStones(5, c.serverStones);
        shopMenusMade = 0;
        auto* screen = dynamic_cast<ShopExpandMonsterBoxLayer*>(open(LayoutNames::ShopExpandMonsterBoxLayer));
        ASSERT_NE(screen, nullptr);
        if (c.failure) world.statusSwitch().set("/box/expand", *c.failure);
        ASSERT_TRUE(press(screen, "actionButton"));
        EXPECT_FALSE(inputEnabled()) << "while the expansion is out";
        // The indicator goes away for each kind of answer, which makes it the common sign that the
        // request is over.
        ASSERT_TRUE(pumpFrames([&] { return screen->getActivityIndicator() == nullptr; }));
        EXPECT_TRUE(inputEnabled());
        // A refusal is left by a button of the screen itself, an error by the button of the popup,
        // so the place to look for the button depends on the answer.
        engine::Node* wayOutRoot = screen;
        if (c.refusal != nullptr) {
            testing::runFor(kTimelineSeconds);
            EXPECT_TRUE(visible(screen, "confirmLabel"));
            EXPECT_EQ(text(screen, "confirmLabel"), c.refusal);
            EXPECT_FALSE(visible(screen, "notifLayer"));
        } else {
            PopupLayer* popup = errorPopup(screen);
            ASSERT_NE(popup, nullptr) << testing::dumpTree();
            EXPECT_TRUE(popupSays(popup, c.errorCode)) << testing::dumpTree();
            testing::runFor(0.3f);
            wayOutRoot = popup;
        }
        // Neither a refusal nor a failure may cost stones or change the box on the server.
        EXPECT_EQ(returning().boxCapacity, c.serverCapacity);
        EXPECT_EQ(returning().vc(), c.serverStones);
        ASSERT_TRUE(press(wayOutRoot, c.wayOut));
        ASSERT_TRUE(pumpFrames([] { return shown<ShopMenuLayer>() != nullptr; })) << testing::dumpTree();
        testing::runFor(0.5f);
        // A count of 2 here would mean that the way out had started the move twice.
        EXPECT_EQ(shopMenusMade, 1);
        EXPECT_TRUE(inputEnabled());
    }
}

TEST_F(ShopScreensTest, ALostConnectionDuringTheExpansionShowsTheConnectionErrorScreen) {
    setBox(235, 235);
    setStones(5, 5);
    auto* screen = dynamic_cast<ShopExpandMonsterBoxLayer*>(open(LayoutNames::ShopExpandMonsterBoxLayer));
    ASSERT_NE(screen, nullptr);
    // A connection that is dropped has no HTTP status to show. It brings up the separate
    // connection error screen, not the popup used for a status of 500 or an unreadable body.
    world.statusSwitch().set("/box/expand", StatusSwitch::drop());
    ASSERT_TRUE(press(screen, "actionButton"));
    // Exactly one such screen has to be there, so a second one laid over the first fails as well.
    ASSERT_TRUE(pumpFrames([] { return testing::findAll<ConnectionErrorLayer>().size() == 1; })) << testing::dumpTree();
    EXPECT_TRUE(inputEnabled());
}

TEST_F(ShopScreensTest, WhileTheExpansionIsOutNoWayOutIsTakenAndTheAnswerStillShows) {
    setBox(235, 235);
    setStones(5, 5);
    auto* screen = dynamic_cast<ShopExpandMonsterBoxLayer*>(open(LayoutNames::ShopExpandMonsterBoxLayer));
    ASSERT_NE(screen, nullptr);
    // The delay keeps the request out while both ways off the screen are tried.
    world.statusSwitch().set("/box/expand", StatusSwitch::slow(0.5));
    ASSERT_TRUE(press(screen, "actionButton"));
    // Both presses have to be delivered, on the back button and on an entry of the bottom menu,
    // and neither may start a move. If one did, the screen would be gone when the answer arrives.
    ASSERT_TRUE(press(screen, "backButton"));
    ASSERT_TRUE(press(screen, "friendMenuItem"));
    testing::runFor(kTimelineSeconds);
    // Compares the pointer and not just the type, so a screen that was left and made again would
    // not pass.
    EXPECT_EQ(shown<ShopExpandMonsterBoxLayer>(), screen);
    ASSERT_TRUE(pumpFrames([&] { return visible(screen, "notifLayer"); })) << testing::dumpTree();
    testing::runFor(kTimelineSeconds);
    EXPECT_TRUE(inputEnabled());
    EXPECT_EQ(shown<ShopExpandMonsterBoxLayer>(), screen);
    // The presses made in the meantime must not have sent a second expansion.
    EXPECT_EQ(requestsTo("/box/expand").size(), 1u);
    leaveBy(screen, "resultOkButton");
    expectBackAtTheMenu();
}

// --- The stamina refill -----------------------------------------------------------------------

TEST_F(ShopScreensTest, TheRefillIsOfferedWithMoreThanTwoStonesAndStaminaBelowTheMaximum) {
    struct Case {
        const char* what;
        int stones;
        bool full;
        std::optional<std::string> notice;  // none: hidden
        bool offered;
    };
    // A refill costs 3 stones, so 3 is the smallest balance with an offer and 2 the largest
    // without. With full stamina the notice speaks of the stamina, however many stones there are.
    const std::vector<Case> cases = {
        {"3 stones, stamina below the maximum", 3, false, std::nullopt, true},
        {"2 stones", 2, false, "レアストーンが足りません。", false},
        {"full stamina, many stones", 100, true, "スタミナが満タンです。", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setStones(c.stones, c.stones);
        // 10 is below the maximum, so the rows that are not full leave the stones to decide.
        setStamina(c.full ? returning().staminaMax : 10);
        shopMenusMade = 0;
        auto* screen = dynamic_cast<ShopStaminaRecoverLayer*>(open(LayoutNames::ShopStaminaRecoverLayer));
        ASSERT_NE(screen, nullptr) << testing::dumpTree();
        EXPECT_EQ(text(screen, "titleLabel"), "スタミナ回復");
        EXPECT_EQ(visible(screen, "emptyStoneLabel"), c.notice.has_value());
        if (c.notice) {
            EXPECT_EQ(text(screen, "emptyStoneLabel"), *c.notice);
        }

        const std::size_t sent = requestsTo("/stamina/recover").size();
        ASSERT_TRUE(press(screen, "recoverButton"));
        if (c.offered) {
            // While the refill is out, the back button and the bottom menu are both disabled, so
            // the screen can't be left before the answer has been shown. Both have to be enabled
            // again once the result is visible.
            EXPECT_NE(screen->getActivityIndicator(), nullptr);
            EXPECT_FALSE(dynamic_cast<MainMenuLayer*>(testing::findByMember(screen, "mainMenu"))->getMenu()->isEnabled());
            EXPECT_FALSE(dynamic_cast<engine::ControlButton*>(testing::findByMember(screen, "backButton"))->isEnabled());
            ASSERT_TRUE(pumpFrames([&] { return visible(screen, "resultLabel"); })) << testing::dumpTree();
            EXPECT_EQ(text(screen, "resultLabel"), "スタミナが全回復しました。");
            EXPECT_EQ(requestsTo("/stamina/recover").size(), sent + 1);
            // All 3 stones of the offered row have been spent.
            EXPECT_EQ(returning().vc(), 0);
            EXPECT_EQ(player()->getStamina(), player()->getStaminaMax());
            EXPECT_TRUE(dynamic_cast<MainMenuLayer*>(testing::findByMember(screen, "mainMenu"))->getMenu()->isEnabled());
            EXPECT_TRUE(dynamic_cast<engine::ControlButton*>(testing::findByMember(screen, "backButton"))->isEnabled());
            // The result's own timeline has to end before its OK button is pressed.
            testing::runFor(kTimelineSeconds);
            leaveBy(screen, "resultOkButton");
        } else {
            testing::runFor(kTimelineSeconds);
            // The press was an OK and not a refill, so the number of requests is the same as
            // before it.
            EXPECT_EQ(requestsTo("/stamina/recover").size(), sent);
        }
        expectBackAtTheMenu();
    }
}

TEST_F(ShopScreensTest, EachAnswerToTheRefillIsToldAndItsWayOutReachesTheMenuOnce) {
    struct Case {
        const char* what;
        bool serverFull;
        int serverStones;
        std::optional<StatusSwitch::Failure> failure;
        const char* result;     // the result's text, or null
        const char* errorCode;  // the error popup's code, or null
    };
    // The rows with a result text are refusals by the server, shown on the screen itself. The rows
    // with an error code are failures, shown in a popup; the code joins the HTTP status and the
    // status in the body, so a body status of 0 under HTTP 200 reads 200-0.
    const std::vector<Case> cases = {
        {"-3: the server's stamina is full", true, 5, std::nullopt, "すでに体力が満タンです。", nullptr},
        {"-2: the server counts two stones", false, 2, std::nullopt, "レアストーンが足りません。", nullptr},
        {"HTTP 500", false, 5, StatusSwitch::status(500), nullptr, "コード：500-"},
        {"status 0", false, 5, StatusSwitch::statusBody(0), nullptr, "コード：200-0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.statusSwitch().clearAll();
        // The client counts 5 stones and a stamina of 10 in each row, so it offers the refill even
        // where the server will refuse.
        setStones(5, c.serverStones);
        setStamina(10);
        shopMenusMade = 0;
        auto* screen = dynamic_cast<ShopStaminaRecoverLayer*>(open(LayoutNames::ShopStaminaRecoverLayer));
        ASSERT_NE(screen, nullptr);
        // Changed on the server after the screen has opened, so the client still goes by 10 and
        // sends a request that the server answers with -3.
        if (c.serverFull) returning().staminaValue = returning().staminaMax;
        if (c.failure) world.statusSwitch().set("/stamina/recover", *c.failure);
        ASSERT_TRUE(press(screen, "recoverButton"));
        ASSERT_TRUE(pumpFrames([&] { return screen->getActivityIndicator() == nullptr; }));
        EXPECT_TRUE(inputEnabled());
        EXPECT_TRUE(dynamic_cast<MainMenuLayer*>(testing::findByMember(screen, "mainMenu"))->getMenu()->isEnabled());
        engine::Node* wayOutRoot = screen;
        // The way out for a refusal, which the error branch below replaces with the popup and its
        // button.
        const char* wayOut = "resultOkButton";
        if (c.result != nullptr) {
            testing::runFor(kTimelineSeconds);
            EXPECT_TRUE(visible(screen, "resultLabel"));
            EXPECT_EQ(text(screen, "resultLabel"), c.result);
        } else {
            PopupLayer* popup = errorPopup(screen);
            ASSERT_NE(popup, nullptr) << testing::dumpTree();
            EXPECT_TRUE(popupSays(popup, c.errorCode)) << testing::dumpTree();
            // An error must not leave the screen claiming a result beneath the popup.
            EXPECT_FALSE(visible(screen, "resultLabel"));
            testing::runFor(0.3f);
            wayOutRoot = popup;
            wayOut = "button";
        }
        // No row of this table ends in a refill, so the server's stones must be untouched.
        EXPECT_EQ(returning().vc(), c.serverStones);
        ASSERT_TRUE(press(wayOutRoot, wayOut));
        ASSERT_TRUE(pumpFrames([] { return shown<ShopMenuLayer>() != nullptr; })) << testing::dumpTree();
        testing::runFor(0.5f);
        EXPECT_EQ(shopMenusMade, 1);
        EXPECT_TRUE(inputEnabled());
    }
}

TEST_F(ShopScreensTest, TheBottomMenuWaitsForTheRefillScreensOutro) {
    auto* screen = dynamic_cast<ShopStaminaRecoverLayer*>(open(LayoutNames::ShopStaminaRecoverLayer));
    ASSERT_NE(screen, nullptr);
    auto* bottom = dynamic_cast<MainMenuLayer*>(testing::findByMember(screen, "mainMenu"));
    ASSERT_NE(bottom, nullptr);
    // The bottom menu asks this screen to play its outro before it moves away.
    EXPECT_EQ(bottom->getOutroDoer(), screen);
    ASSERT_TRUE(press(screen, "friendMenuItem"));
    EXPECT_FALSE(inputEnabled());
    // Right after the press the input is already off but the screen is still the same one: the
    // move waits for the outro. Without that wait the screen would vanish in the middle of its
    // timeline.
    EXPECT_EQ(shown<ShopStaminaRecoverLayer>(), screen);
    ASSERT_TRUE(waitFor<HomeLayer>()) << testing::dumpTree();
    EXPECT_TRUE(inputEnabled());
}

}  // namespace
