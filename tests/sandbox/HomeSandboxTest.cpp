/*
 * Drives the home screen, the notice list and a web page against a sandbox on loopback, and
 * compares what they show with the seeded records. Most tests log in first, then open a screen and
 * wait for its answers. Those answers arrive separately, so each part of a screen is waited for
 * before it is read. Tests of failures set a switch for one path of the server before the screen
 * that asks for it opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/API/Banners.h"
#include "Classes/API/Login.h"
#include "Classes/BadgeNode.h"
#include "Classes/Chat/ChatBar.h"
#include "Classes/ChatManager.h"
#include "Classes/ConnectionErrorLayer.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Home/HomeBannerTableView.h"
#include "Classes/Home/HomeLayer.h"
#include "Classes/Informations/Info.h"
#include "Classes/Informations/InfoCellNode.h"
#include "Classes/Informations/InfoDataManager.h"
#include "Classes/Informations/InfoLayer.h"
#include "Classes/Informations/InfoListLayer.h"
#include "Classes/Informations/InfoTableView.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/Login/ReloginLayer.h"
#include "Classes/Maintenance/MaintenanceInfoLayer.h"
#include "Classes/PageUrls.h"
#include "Classes/Player.h"
#include "Classes/SaveDataManager.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Label.h"
#include "engine/ui/WebView.h"
#include "sandbox/SwitchCommand.h"
#include "tests/sandbox/SandboxScreenFixture.h"
#include "tests/support/RecordingOwner.h"

namespace {

namespace testing = engine::testing;
using sandbox::StatusSwitch;

// Home against the sandbox on loopback, as the seeded returning player finds it.
class HomeSandboxTest : public sandboxtest::SandboxScreenFixture {
protected:
    // Binds to the live record, so later reads see what the server has changed since. The chat
    // bar's index and the notice list's flag are static and outlive a test; without the reset, one
    // test would start from where another stopped.
    HomeSandboxTest() : returning(const_cast<sandbox::PlayerRecord&>(world.world().returningPlayer())) {
        ChatBar::_messageIndex = 0;
        InfoListLayer::resetLoadedFlag();
    }
    ~HomeSandboxTest() override {
        // A test that does not log in leaves this null. The delegate is cleared before the release
        // because the request reports to owner, a member of this fixture that is about to be
        // destroyed.
        if (login != nullptr) {
            login->setDelegate(nullptr);
            login->release();
        }
        InfoListLayer::resetLoadedFlag();
    }

    // Logs in with the returning player's ids, as the login screen does after a take-over.
    void logIn() {
        kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
        // The ids have to be saved before the request is sent, since sendRequest is given none.
        settings->setUserId(returning.userId);
        settings->setAccountId(returning.accountId);
        // Created with new, so the fixture holds a reference of its own until the destructor
        // releases it.
        login = new HomeApi::Login(&owner);
        login->sendRequest();
        // A failed ASSERT leaves just this function: the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(settle([this] { return !owner.calls.empty(); }));
        ASSERT_EQ(owner.calls.front(), (testsupport::OwnerCall{testsupport::OwnerCallback::Completed, 1}));
    }
    HomeLayer* openHome() {
        // Gives null when home does not come up. Otherwise it waits until the small activity
        // indicator has gone.
        kiv::transitionTo(LayoutNames::HomeLayer);
        HomeLayer* home = settleOn<HomeLayer>();
        if (home == nullptr) return nullptr;
        // A routed answer may move on from home while it waits: held, it stays readable.
        home->retain();
        // The result is ignored on purpose: when an answer leads away from home, the caller checks
        // which screen came next.
        settle([home] { return home->getSmallActivityIndicator() == nullptr; });
        // Balances the retain above, but later than release would, so the caller can still read
        // the returned pointer.
        home->autorelease();
        return home;
    }
    static Player* player() { return DataManager::sharedDataManager()->getPlayer(); }
    // Counted anew on each call, so the badge is compared with the record as it is then and not
    // with a fixed number.
    int unreceivedPresents() const {
        return static_cast<int>(std::count_if(returning.presents.begin(), returning.presents.end(),
                                              [](const sandbox::PresentRecord& present) { return !present.received; }));
    }
    template <class T>
    static T* member(engine::Node* root, const char* name) {
        // Null both when the layout has no such member and when the member is of another type.
        return dynamic_cast<T*>(testing::findByMember(root, name));
    }

    sandbox::PlayerRecord& returning;
    testsupport::RecordingOwner owner;
    HomeApi::Login* login = nullptr;
};

TEST_F(HomeSandboxTest, TheReturningPlayerLeadsAGuildHas450FriendPointsAndAnEmptySlotAndHasNotClearedStageOne) {
    EXPECT_EQ(returning.friendPoint, 450);
    const int waiting = unreceivedPresents();
    // Pins the seeded number, which the badge tests rely on being above zero for the badge to
    // show.
    EXPECT_EQ(waiting, 2);
    logIn();
    EXPECT_EQ(player()->getFriendPoint(), returning.friendPoint);
    EXPECT_TRUE(DataManager::sharedDataManager()->needTutorialGuideToBattle());
    const Player::Deck deck = player()->getDeckAtIndex(player()->getCurrentDeckIndex());
    // -1 marks an empty slot of the deck, so exactly one is free.
    EXPECT_EQ(std::count(deck.begin(), deck.end(), -1), 1);
    ASSERT_TRUE(player()->team->isBelong());
    EXPECT_TRUE(player()->team->isLeader());
    EXPECT_EQ(player()->team->name, "Returners' Lodge");
}

TEST_F(HomeSandboxTest, HomeAsksItsFourAnswersAndShowsThemWithTheGuildChatInTheBar) {
    logIn();
    HomeLayer* home = openHome();
    ASSERT_NE(home, nullptr) << testing::dumpTree();
    // Banners and badges become visible when their own answers arrive, in no fixed order, so each
    // gets its own wait.
    ASSERT_TRUE(settle([home] { return member<HomeBannerTableView>(home, "bannerScrollView")->isVisible(); }));
    ASSERT_TRUE(settle([home] { return member<BadgeNode>(home, "presentBadge")->isVisible(); }));
    const std::string presents = std::to_string(unreceivedPresents());
    EXPECT_NE(testing::findByText(member<BadgeNode>(home, "presentBadge"), presents), nullptr);
    // The chat and login missions' rewards.
    EXPECT_TRUE(settle([home] { return member<BadgeNode>(home, "missionBadge")->isVisible(); }));
    auto* banners = member<HomeBannerTableView>(home, "bannerScrollView");
    ASSERT_EQ(banners->getBanners().size(), 4u);  // the shop banner is not allowed
    EXPECT_EQ(banners->getBanners()[0].transitionTo, LayoutNames::EventDescriptionLayer);
    EXPECT_EQ(banners->getBanners()[0].eventInformation.eventType, 1);
    EXPECT_EQ(banners->getBanners()[2].url1, "kivcommunity://open");
    EXPECT_EQ(banners->getBanners()[3].transitionTo, LayoutNames::CampaignSerialCodeInputLayer);
    EXPECT_EQ(member<engine::Label>(home, "teamName")->getString(), "Returners' Lodge");
    // The leading space is part of the shown text.
    EXPECT_EQ(member<engine::Label>(home, "teamNumber")->getString(), " 4/30");
    EXPECT_NE(home->getGuideArrow(), nullptr);  // the first stage is still to be cleared

    // The login moved the chat client to the guild, whose chat holds three messages.
    ChatManager* chat = ChatManager::getInstance();
    // The messages come through the chat client and not with home's answers, so they may arrive
    // after everything checked above.
    ASSERT_TRUE(settle([chat] { return chat->getSizeOfChats() == 3; }));
    EXPECT_EQ(chat->getChat(0).body, "Good to be back.");
    engine::Node* headlines = testing::findByMember(home, "headlinePlaceHolder");
    ASSERT_TRUE(settle([headlines] { return headlines->getChildrenCount() > 0; }));
    // Relies on the last child being a label; the wait above makes sure there is a child at all.
    const std::string shown = static_cast<engine::Label*>(headlines->getChildren().back())->getString();
    // Looks just for the full-width colon, so the check does not depend on which message the bar
    // is showing.
    EXPECT_NE(shown.find("："), std::string::npos) << shown;
}

TEST_F(HomeSandboxTest, TheNoticeListShowsTheSandboxNoticesWithTheirRibbonsAndBanners) {
    logIn();
    kiv::transitionTo(InfoListLayer::createInfoListLayer(LayoutNames::HomeLayer, false));
    InfoListLayer* list = settleOn<InfoListLayer>();
    ASSERT_NE(list, nullptr);
    // The notices are kept in static data shared with the table. Their order is that of the cells,
    // so infos[1] belongs to the cell at index 1 below.
    ASSERT_TRUE(settle([] { return InfoDataManager::getInfos().size() == 3; }));
    // The list can be filled before the indicator goes; the cells are read after that.
    settle([list] { return list->getActivityIndicator() == nullptr; });
    const std::vector<Info*>& infos = InfoDataManager::getInfos();
    EXPECT_EQ(infos[0]->type, Info::Important);
    EXPECT_TRUE(infos[1]->hasBannerFile());
    EXPECT_EQ(infos[1]->banner, "InfoCCB/banners/info_banner_event.png");
    EXPECT_FALSE(infos[2]->hasBannerFile());
    // The cast gives null for a missing cell as well as for one of another type, so each is
    // asserted before use.
    auto* important = dynamic_cast<InfoCellNode*>(list->getTableView()->cellAtIndex(0));
    ASSERT_NE(important, nullptr);
    auto* missingBanner = dynamic_cast<InfoCellNode*>(list->getTableView()->cellAtIndex(2));
    ASSERT_NE(missingBanner, nullptr);
    // Neither shows a banner; the important notice's title takes more lines.
    EXPECT_GT(important->getContentSize().height, missingBanner->getContentSize().height);
    EXPECT_FALSE(missingBanner->getBannerSprite()->isVisible());
    auto* withBanner = dynamic_cast<InfoCellNode*>(list->getTableView()->cellAtIndex(1));
    ASSERT_NE(withBanner, nullptr);
    EXPECT_TRUE(withBanner->getBannerSprite()->isVisible());
}

TEST_F(HomeSandboxTest, RoutedStatusesOfHomesAnswersLeadToTheirScreens) {
    logIn();
    // Set after the login and before home opens, because home sends its requests as it opens.
    world.statusSwitch().set("/banners", StatusSwitch::status(503));
    // The 503 may already have led away from home by the time this returns, but home was shown and
    // held, so the pointer is not null.
    ASSERT_NE(openHome(), nullptr);
    EXPECT_NE(settleOn<MaintenanceInfoLayer>(), nullptr) << testing::dumpTree();

    // Without this, /banners would still answer 503 and the maintenance screen could come up
    // instead of the connection error.
    world.statusSwitch().clearAll();
    world.statusSwitch().set("/user/badge", StatusSwitch::drop());
    kiv::transitionTo(LayoutNames::HomeLayer);
    EXPECT_NE(settleOn<ConnectionErrorLayer>(), nullptr) << testing::dumpTree();
}

TEST_F(HomeSandboxTest, AnAnswerAskingForANewLoginSendsEveryMenuEntryToRelogin) {
    // The text is what follows the command's name, with its leading space. Parsing gives an empty
    // optional when the text is not understood, hence the check before it is dereferenced.
    const auto parsed = sandbox::SwitchCommand::parse(" /user/badge needs_login");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(sandbox::SwitchCommand::describe(*parsed), "switch: /user/badge answers normally and asks for a new login");
    logIn();
    sandbox::SwitchCommand::apply(*parsed, world.statusSwitch(), world.battle().switches(), world.room().switches(),
                                  sandbox::BattleSwitch::kEveryPlayer);
    HomeLayer* home = openHome();
    ASSERT_NE(home, nullptr);
    // The answer just sets this saved flag; home stays up, and the move to the relogin screen
    // happens when a menu entry is tapped.
    ASSERT_TRUE(settle([] { return kiv::SaveDataManager::getInstance()->isNeedsLogin(); }));
    // The badge is filled from the same answer, which shows that asking for a new login does not
    // replace its normal content.
    settle([home] { return member<BadgeNode>(home, "presentBadge")->isVisible(); });
    const std::string presents = std::to_string(unreceivedPresents());
    EXPECT_NE(testing::findByText(member<BadgeNode>(home, "presentBadge"), presents), nullptr);  // answered normally
    ASSERT_TRUE(testing::tap(testing::findByMember(home, "dungeonMenuItem")));
    EXPECT_NE(settleOn<ReloginLayer>(), nullptr) << testing::dumpTree();
}

TEST_F(HomeSandboxTest, AWebPageOfTheSandboxsStaticPagesIsWhatTheWebViewLoads) {
    const std::string page = PageUrls::terms();
    // rfind from position 0 can match nowhere but at the start, so this tests that the page's
    // address begins with the sandbox's base address.
    EXPECT_EQ(page.rfind(world.directory().pagesBaseUrl, 0), 0u) << page;
    InfoLayer* info = InfoLayer::create(page, "利用規約", LayoutNames::HomeLayer);
    ASSERT_NE(info, nullptr);
    kiv::transitionTo(info);
    // The web view may not exist yet right after the transition, so its address is read once it
    // does.
    ASSERT_TRUE(settle([info] { return info->getWebView() != nullptr; }));
    EXPECT_EQ(info->getWebView()->getURL(), page);
}

}  // namespace
