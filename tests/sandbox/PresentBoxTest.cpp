/*
 * Drives the present box screens as a signed-in player against an in-process sandbox and checks
 * both ends after a tap: what the screen shows and what the sandbox's player record holds. A test
 * seeds presents or a failing answer first, then opens the screen, waits for its list, taps, and
 * pumps frames until the result appears. Waiting is done by polling a condition, so a test reads
 * the screen only after the poll has ended. The client's coupon list runs oldest to newest, while
 * the table draws the newest on top and the receive-all request names the newest first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Coupon.h"
#include "Classes/CouponCollection.h"
#include "Classes/DataManager.h"
#include "Classes/Home/HomeLayer.h"
#include "Classes/LayoutNames.h"
#include "Classes/OpenAllConfirmPopupLayer.h"
#include "Classes/OpenAllResultPopupLayer.h"
#include "Classes/Player.h"
#include "Classes/Present/PresentCellNode.h"
#include "Classes/Present/PresentTableView.h"
#include "Classes/Present/ReceivedPresentLayer.h"
#include "Classes/Present/UnreceivedPresentLayer.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/platform/Clock.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;

constexpr const char* kOpenAllPath = "/coupon/receive_multi";

// The present box as the returning player, against the in-process sandbox, with real taps.
class PresentBoxTest : public UnitScreensFixture {
protected:
    void SetUp() override { signInAsReturningPlayer(); }
    // The coupon collection is a single shared instance, so it is destroyed after each test;
    // otherwise one test's coupons would still be there for the next.
    ~PresentBoxTest() override { CouponCollection::destroyInstance(); }

    // Counts from the sandbox's own records, not from the client, so it can serve as the expected
    // value for what the screen lists. Each comparison adds 0 or 1.
    std::size_t worldUnreceived() {
        std::size_t n = 0;
        for (const sandbox::PresentRecord& present : returning().presents) n += !present.received;
        return n;
    }

    // The screen once its list has come and its input is on again.
    UnreceivedPresentLayer* openUnreceived() {
        // Taken before opening, since the list is complete only when the client holds as many
        // coupons as the world has unreceived presents. With an empty box the sizes match from the
        // start, and the input and activity checks are what make the wait meaningful. A timeout is
        // not reported here: the last screen seen is returned, or null if there was none, so
        // callers assert on it.
        const std::size_t expected = worldUnreceived();
        open(LayoutNames::UnreceivedPresentLayer);
        UnreceivedPresentLayer* screen = nullptr;
        pumpFrames([&] {
            screen = shown<UnreceivedPresentLayer>();
            return screen != nullptr && screen->getShownCoupons().size() == expected && inputEnabled() &&
                   screen->getActivityIndicator() == nullptr;
        });
        testing::runFor(0.3f);
        return screen;
    }

    // Numbering restarts at "Gift 0" with each call, so two calls in one test give repeated
    // titles. The unit ids go into each present: 24 presents with {1} bring 24 units.
    void sendPresents(int count, const std::vector<int>& unitIds = {}) {
        for (int i = 0; i < count; ++i) {
            sandbox::PresentRecord present;
            present.title = "Gift " + std::to_string(i);
            present.body = "A gift";
            present.coin = 10;
            present.unitIds = unitIds;
            world.world().sendPresent(returning(), present, engine::clock::nowUnixSeconds());
        }
    }

    static std::vector<std::string> titles(const std::vector<Coupon*>& coupons) {
        std::vector<std::string> out;
        for (const Coupon* coupon : coupons) out.push_back(coupon->title);
        return out;
    }

    // Reads the ids that a recorded request carried, in the order sent. A body without the list
    // gives an empty vector, which then fails the caller's size check instead of crashing.
    static std::vector<long long> createdAtSent(engine::Dictionary* body) {
        std::vector<long long> times;
        const engine::Array* list = body->getArray("created_at_list");
        for (std::size_t i = 0; list != nullptr && i < list->count(); ++i) times.push_back(list->getNumber(i)->int64Value());
        return times;
    }

    // The row of the present with that title.
    static engine::ControlButton* rowButton(engine::Node* screen, const std::string& title) {
        // Hidden cells are passed over, so a cell that still holds an old title does not count as
        // a row. Null therefore also means "no such row is shown", which the single-receive test
        // relies on.
        for (PresentCellNode* cell : testing::findAll<PresentCellNode>(screen)) {
            if (cell->isVisible() && testing::findByText(cell, title) != nullptr) return cell->getButton();
        }
        return nullptr;
    }

    // Looks only among the direct children of the current screen, by tag, and gives null both when
    // the screen is no QVLayer and when no such popup stands.
    static PopupLayer* connectionErrorPopup() {
        auto* screen = dynamic_cast<QVLayer*>(shownScreen());
        return screen != nullptr ? dynamic_cast<PopupLayer*>(screen->getChildByTag(QVLayer::kPopupTagConnectionError)) : nullptr;
    }

    // Opens the confirm popup and taps its OK once its intro has played.
    bool confirmOpenAll(UnreceivedPresentLayer* screen) {
        if (!press(screen, "openAllButton")) return false;
        testing::runFor(0.3f);

        // The popup may exist in the tree while hidden, so being found is not enough; it must be
        // visible before its button is pressed.
        auto popups = testing::findAll<OpenAllConfirmPopupLayer>(screen);
        if (popups.empty() || !popups.front()->isVisible()) return false;
        return press(popups.front(), "okButton");
    }
};

TEST_F(PresentBoxTest, TheRowsAreNewestAtTheTopUnderTheOpenAllRow) {
    UnreceivedPresentLayer* screen = openUnreceived();
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    const std::vector<Coupon*>& coupons = screen->getShownCoupons();
    ASSERT_GE(coupons.size(), 2u);
    // The box's order of arrival, the newest last.
    std::vector<std::string> arrival;
    for (const sandbox::PresentRecord& present : returning().presents) {
        if (!present.received) arrival.push_back(present.title);
    }
    EXPECT_EQ(titles(coupons), arrival);
    ASSERT_NE(testing::findByMember(screen, "openAllButton"), nullptr);
    // One row more than there are coupons: the open-all row takes the extra place, so 5 presents
    // make 6 rows.
    EXPECT_EQ(screen->numberOfCellsInTableView(screen->getTableView()), static_cast<ssize_t>(coupons.size() + 1));
    engine::Node* openAll = testing::findByMember(screen, "openAllButton");
    ASSERT_NE(openAll, nullptr);
    EXPECT_TRUE(openAll->isVisible());
    EXPECT_FALSE(testing::findByMember(screen, "PopUp")->isVisible());
    // The newest row is the highest one.
    const engine::ControlButton* newest = rowButton(screen, coupons.back()->title);
    // The list's front is the oldest coupon and its back the newest, the reverse of the drawn
    // order, and y grows upwards, so the newest must have the greater y.
    const engine::ControlButton* oldest = rowButton(screen, coupons.front()->title);
    ASSERT_NE(newest, nullptr);
    ASSERT_NE(oldest, nullptr);
    EXPECT_GT(centre(const_cast<engine::ControlButton*>(newest)).y, centre(const_cast<engine::ControlButton*>(oldest)).y);
}

TEST_F(PresentBoxTest, ASingleReceiveShowsThePresentAndGrantsItInTheWorld) {
    UnreceivedPresentLayer* screen = openUnreceived();
    ASSERT_NE(screen, nullptr);
    // The newest coupon, whose row stands at the top of the presents. Title and body are copied
    // before the tap because the coupon leaves the list once it is received.
    const Coupon* first = screen->getShownCoupons().back();
    const std::string title = first->title;
    const std::string body = first->body;
    const int friendPoints = returning().friendPoint;
    const std::size_t before = worldUnreceived();

    engine::ControlButton* button = rowButton(screen, title);
    ASSERT_NE(button, nullptr);
    testing::tap(centre(button));
    ASSERT_TRUE(pumpFrames([&] { return popupTitled(title) != nullptr; })) << testing::dumpTree();
    EXPECT_NE(testing::findByText(popupTitled(title), body), nullptr);
    EXPECT_EQ(worldUnreceived(), before - 1);
    EXPECT_EQ(screen->getShownCoupons().size(), before - 1);
    EXPECT_EQ(rowButton(screen, title), nullptr) << "the received present is gone";
    // Not every present need carry friend points, so the world's total may stay equal; the exact
    // check is the next one, that the client agrees with the world.
    EXPECT_GE(returning().friendPoint, friendPoints);
    EXPECT_EQ(player()->getFriendPoint(), returning().friendPoint);
    EXPECT_EQ(screen->getLastRequestKind(), PresentLayerBase::RequestKind::SingleReceive);
}

TEST_F(PresentBoxTest, AReceiveAllRefusalKeepsTheOrderAndARetrySendsTheSameTwenty) {
    sendPresents(24, {1});
    // Room for 19 more units while the twenty newest presents bring one unit each, so the request
    // is refused for want of a single place. Sending 24 ensures that those twenty are all unit
    // presents, whatever the box held before.
    returning().boxCapacity = static_cast<int>(returning().units.size()) + 19;
    UnreceivedPresentLayer* screen = openUnreceived();
    ASSERT_NE(screen, nullptr);
    ASSERT_GT(screen->getShownCoupons().size(), 20u);
    const std::vector<std::string> order = titles(screen->getShownCoupons());

    ASSERT_TRUE(confirmOpenAll(screen));
    ASSERT_TRUE(pumpFrames([] { return connectionErrorPopup() != nullptr; }));
    // A refusal must leave both sides as they were: same titles in the same order on the client,
    // nothing marked received in the world.
    EXPECT_EQ(titles(screen->getShownCoupons()), order);
    EXPECT_FALSE(testing::findAll<OpenAllResultPopupLayer>(screen).front()->isVisible());
    EXPECT_EQ(worldUnreceived(), order.size());

    // Again, now that the box has room: the same twenty, the newest.
    returning().boxCapacity += 1;
    // Calls the OK handler directly instead of going through the confirm popup a second time. The
    // screen must choose the same twenty again from its unchanged list.
    screen->openAllConfirmLayerOkButtonPushed();
    ASSERT_TRUE(pumpFrames([&] { return testing::findAll<OpenAllResultPopupLayer>(screen).front()->isVisible(); }));
    const std::vector<engine::Dictionary*> sent = requestsTo(kOpenAllPath);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(createdAtSent(sent[0]), createdAtSent(sent[1]));
    ASSERT_EQ(createdAtSent(sent[0]).size(), 20u);
    // The first id sent is that of the world's last present, so the request runs newest first
    // although the list is held oldest first.
    EXPECT_EQ(createdAtSent(sent[0]).front(), static_cast<long long>(returning().presents.back().createdAt));
    EXPECT_EQ(worldUnreceived(), order.size() - 20);
    EXPECT_EQ(screen->getShownCoupons().size(), order.size() - 20);
    // The client's units and coins are compared with the world's after the grant, which shows that
    // the answer was applied to the player and not merely displayed.
    EXPECT_EQ(player()->getKivs().size(), returning().units.size());
    EXPECT_EQ(player()->getCoin(), returning().coin);
    EXPECT_NE(testing::findByText(screen, "プレゼントを受け取りました"), nullptr);
}

TEST_F(PresentBoxTest, TheConfirmationCountsAtMostTwenty) {
    struct Case {
        int extra;
        const char* body;
        bool maxNote;
    };
    // The first case uses the box as seeded, so its count is read from the screen and put before
    // the text. The second adds 22, which exceeds the limit by itself, so its text already
    // contains the fixed 20 and the count stays empty.
    for (const Case& c : std::vector<Case>{{0, "個のプレゼントを受け取ります。", false}, {22, "20個のプレゼントを受け取ります。", true}}) {
        sendPresents(c.extra);
        UnreceivedPresentLayer* screen = openUnreceived();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(press(screen, "openAllButton"));
        testing::runFor(0.3f);
        auto* popup = testing::findAll<OpenAllConfirmPopupLayer>(screen).front();
        const std::string count = c.extra == 0 ? std::to_string(screen->getShownCoupons().size()) : "";
        EXPECT_NE(testing::findByText(popup, count + c.body + "\nよろしいですか？"), nullptr) << testing::dumpTree(popup);
        auto* maxLabel = dynamic_cast<engine::Label*>(testing::findByMember(popup, "maxLabel"));
        ASSERT_NE(maxLabel, nullptr);
        // The label exists in both cases; below the limit it must be empty, not absent.
        EXPECT_EQ(maxLabel->getString(), c.maxNote ? "＊最大20個のプレゼントを新着順に受け取ります。" : "");
    }
}

TEST_F(PresentBoxTest, TheToggleListsTheReceivedPresentsAndBackLeadsHome) {
    UnreceivedPresentLayer* screen = openUnreceived();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(confirmOpenAll(screen));
    ASSERT_TRUE(pumpFrames([&] { return testing::findAll<OpenAllResultPopupLayer>(screen).front()->isVisible(); }));
    ASSERT_TRUE(press(testing::findAll<OpenAllResultPopupLayer>(screen).front(), "okButton"));
    testing::runFor(0.3f);
    // The notice for an empty box is awaited after the result popup has been closed. It appears
    // here because one open-all takes the whole seeded box.
    ASSERT_TRUE(pumpFrames([&] { return testing::findByMember(screen, "PopUp")->isVisible(); })) << "the empty-box notice";

    ASSERT_TRUE(press(screen, "statusToggleButton"));
    ASSERT_TRUE(pumpFrames([] {
        auto* received = shown<ReceivedPresentLayer>();
        // The list cannot stay empty, as the open-all above has just marked presents as received;
        // a non-empty list thus means that the answer has come.
        return received != nullptr && !received->getShownCoupons().empty() && inputEnabled();
    }));
    auto* received = shown<ReceivedPresentLayer>();
    std::size_t worldReceived = 0;
    for (const sandbox::PresentRecord& present : returning().presents) worldReceived += present.received;
    EXPECT_EQ(received->getShownCoupons().size(), worldReceived);
    testing::runFor(0.3f);
    ASSERT_TRUE(press(received, "backButton"));
    EXPECT_TRUE(pumpFrames([] { return shown<HomeLayer>() != nullptr; }));
}

TEST_F(PresentBoxTest, AFailedListLeavesForHomeOnceThePopupCloses) {
    world.statusSwitch().set("/mails", sandbox::StatusSwitch::status(500));
    open(LayoutNames::UnreceivedPresentLayer);
    PopupLayer* error = nullptr;
    ASSERT_TRUE(pumpFrames([&] { return (error = connectionErrorPopup()) != nullptr; })) << testing::dumpTree();
    // The failure is lifted before the popup closes, so that a later request to this path on the
    // way home is not refused as well.
    world.statusSwitch().clear("/mails");
    testing::runFor(0.3f);
    ASSERT_TRUE(press(error, "button"));
    EXPECT_TRUE(pumpFrames([] { return shown<HomeLayer>() != nullptr; }));
}

}  // namespace
