/*
 * Checks the page that reissues a player's transfer token and the page that shows the stone
 * balance, both on success and on failure. Each test signs in, sets the sandbox's answer where a
 * failure is wanted, opens the screen and runs frames until its activity indicator or a popup
 * tells that the answer is in. The results are compared in up to three places: the labels, the
 * saved settings and the server's record. Most paths also check that touch input, which is off
 * during a reissue, is on again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/ConnectionErrorLayer.h"
#include "Classes/LayoutNames.h"
#include "Classes/Other/DataTransferLayer.h"
#include "Classes/Other/DepositLayer.h"
#include "Classes/Other/OthersMenuLayer.h"
#include "Classes/PopupLayer.h"
#include "Classes/SaveDataManager.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Label.h"
#include "sandbox/StatusSwitch.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

constexpr const char* kReissuePath = "/inquiry_token/reissue";
constexpr const char* kDepositPath = "/userinfo/deposit";

// The transfer-token page and the stone balance as the returning player, against the sandbox.
class DataTransferAndDepositLayerTest : public UnitScreensFixture {
protected:
    void SetUp() override {
        signInAsReturningPlayer();
        // A known token to start from, so that a failed reissue can be seen to leave the saved one
        // alone.
        settings()->setTransferToken("old-token");
    }

    static kiv::SaveDataManager* settings() { return kiv::SaveDataManager::getInstance(); }
    // Reads the dispatcher's switch, which is shared by the whole game and not tied to one screen.
    // Left off, it would block the next screen as well.
    static bool inputOn() { return engine::Director::getInstance()->getEventDispatcher()->isEnabled(); }
    static std::string text(engine::Node* screen, const std::string& member) {
        auto* label = dynamic_cast<engine::Label*>(testing::findByMember(screen, member));
        // A missing label yields a text that no test expects, so the comparison fails with a
        // readable message where a null pointer would crash.
        return label != nullptr ? label->getString() : "(no label)";
    }
    // The message popup of the screen once it shows, null after the time-out.
    static PopupLayer* popupOf(engine::Node* screen, int tag) {
        PopupLayer* popup = nullptr;
        // The condition stores the popup as it looks for it. A child with the tag but of another
        // type casts to null and the wait goes on.
        pumpFrames([&] { return (popup = dynamic_cast<PopupLayer*>(screen->getChildByTag(tag))) != nullptr; });
        return popup;
    }
    // Taps the reissue and runs frames until its answer is in. A failure may move to another
    // screen meanwhile, so the screen is held while it is watched.
    bool reissueOn(DataTransferLayer* screen) {
        // False means that the button could not be tapped. After a tap it returns true whatever
        // the server answered, so the callers check the outcome themselves.
        if (!testing::tap(testing::findByMember(screen, "requestTokenButton"))) return false;
        testing::step();
        EXPECT_FALSE(inputOn()) << "the indicator keeps touch off while the request is out";
        screen->retain();
        // The indicator's disappearance is the sign that the answer was handled, for refusals and
        // dropped connections as well as for success.
        pumpFrames([&] { return screen->getActivityIndicator() == nullptr; });
        screen->release();
        return true;
    }
};

TEST_F(DataTransferAndDepositLayerTest, AReissueShowsAndKeepsTheNewTokenAndASecondOneTheSameDayIsRefused) {
    auto* screen = dynamic_cast<DataTransferLayer*>(open(LayoutNames::DataTransferLayer));
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    EXPECT_EQ(text(screen, "userId"), std::to_string(returning().userId));
    EXPECT_EQ(text(screen, "transferToken"), "old-token");

    ASSERT_TRUE(reissueOn(screen));
    // A copy of the token in the server's record. It is needed after the second attempt to show
    // that neither side has changed.
    const std::string issued = returning().inquiryToken;
    ASSERT_FALSE(issued.empty());
    EXPECT_NE(issued, "old-token");
    EXPECT_EQ(text(screen, "transferToken"), issued);
    EXPECT_EQ(settings()->getTransferToken(), issued);
    EXPECT_TRUE(inputOn());

    // The clock is not moved between the two attempts, so the second falls under the limit of one
    // reissue a day.
    ASSERT_TRUE(reissueOn(screen));
    PopupLayer* refused = popupOf(screen, QVLayer::kPopupTagDefault);
    ASSERT_NE(refused, nullptr) << testing::dumpTree();
    EXPECT_NE(testing::findByText(refused, "引き継ぎIDの再発行は1日1回までです"), nullptr);
    EXPECT_EQ(returning().inquiryToken, issued) << "the server keeps the first token of the day";
    EXPECT_EQ(text(screen, "transferToken"), issued);
    EXPECT_EQ(settings()->getTransferToken(), issued);
    EXPECT_TRUE(inputOn());
}

TEST_F(DataTransferAndDepositLayerTest, AnotherRefusalSaysTheReissueFailedAndADropGoesToTheConnectionError) {
    // A refusal other than the daily limit, which must lead to the general failure text and keep
    // the old token.
    world.statusSwitch().set(kReissuePath, StatusSwitch::statusBody(-9));
    auto* screen = dynamic_cast<DataTransferLayer*>(open(LayoutNames::DataTransferLayer));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(reissueOn(screen));
    PopupLayer* popup = popupOf(screen, QVLayer::kPopupTagDefault);
    ASSERT_NE(popup, nullptr) << testing::dumpTree();
    EXPECT_NE(testing::findByText(popup, "引き継ぎIDの取得に失敗しました"), nullptr);
    EXPECT_EQ(settings()->getTransferToken(), "old-token");
    EXPECT_TRUE(inputOn());

    // The screen is opened afresh for the dropped connection, and the pointer is replaced with it.
    // This failure leads to another screen, not to a popup on this one.
    world.statusSwitch().set(kReissuePath, StatusSwitch::drop());
    screen = dynamic_cast<DataTransferLayer*>(open(LayoutNames::DataTransferLayer));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(reissueOn(screen));
    EXPECT_TRUE(pumpFrames([] { return shown<ConnectionErrorLayer>() != nullptr; })) << testing::dumpTree();
    EXPECT_EQ(settings()->getTransferToken(), "old-token");
    EXPECT_TRUE(inputOn());
}

TEST_F(DataTransferAndDepositLayerTest, TheBalanceShowsPaidAndFreeStonesApart) {
    // The amounts are set before the screen opens, because it asks for them on opening. They
    // differ, so swapped labels would be noticed.
    returning().paidVc = 100;
    returning().freeVc = 200;
    auto* screen = dynamic_cast<DepositLayer*>(open(LayoutNames::DepositLayer));
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    ASSERT_TRUE(pumpFrames([&] { return screen->getActivityIndicator() == nullptr; }));
    EXPECT_EQ(text(screen, "paidVcLabel"), "100");
    EXPECT_EQ(text(screen, "nonpaidVcLabel"), "200");
    EXPECT_TRUE(inputOn());
}

TEST_F(DataTransferAndDepositLayerTest, ABalanceThatFailsOffersTheWayBackToTheOthersMenu) {
    world.statusSwitch().set(kDepositPath, StatusSwitch::status(500));
    auto* screen = dynamic_cast<DepositLayer*>(open(LayoutNames::DepositLayer));
    ASSERT_NE(screen, nullptr);
    // A failed balance has its own popup tag, unlike the refusals of a reissue, which use the
    // default one.
    PopupLayer* popup = popupOf(screen, QVLayer::kPopupTagConnectionError);
    ASSERT_NE(popup, nullptr) << testing::dumpTree();
    // Dashes stand where the amounts would be, so a failure cannot be mistaken for a balance of
    // zero.
    EXPECT_EQ(text(screen, "paidVcLabel"), "---");
    EXPECT_EQ(text(screen, "nonpaidVcLabel"), "---");
    // Gives the popup time to finish appearing before its button is tapped.
    testing::runFor(0.3f);
    ASSERT_TRUE(testing::tap(testing::findByMember(popup, "button")));
    EXPECT_TRUE(pumpFrames([] { return shown<OthersMenuLayer>() != nullptr; })) << testing::dumpTree();
}

}  // namespace
