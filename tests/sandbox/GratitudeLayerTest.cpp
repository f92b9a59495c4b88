/*
 * Runs the gratitude gift screen against the sandbox and checks both what it shows and what the
 * server's records hold afterwards. A test opens the screen, brings a mate to the centre of the
 * strip, may pick a gift, and sends through OK and the confirmation; the outcome is read from the
 * popup on the screen and from the receiver's presents. Levels, daily counts and guild membership
 * are changed directly in the server's records. The client's member list is reused while fresh,
 * and some tests depend on that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/DataManager.h"
#include "Classes/Guild/Member.h"
#include "Classes/Guild/TeamMembersTableView.h"
#include "Classes/LayoutNames.h"
#include "Classes/Other/GratitudeLayer.h"
#include "Classes/Other/OthersMenuLayer.h"
#include "Classes/PopupLayer.h"
#include "engine/platform/Clock.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "sandbox/GuildRecord.h"
#include "sandbox/StatusSwitch.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

constexpr const char* kMembersPath = "/team/members";
constexpr const char* kThanksPath = "/thanks";
constexpr float kTimeline = 0.3f;
// Dividing Unix seconds by this gives a day number, the form in which the records keep the day of
// a count.
constexpr long long kSecondsPerDay = 24 * 3600;

// The gratitude gifts as the returning player, who leads a guild of four, against the sandbox,
// which grants the gift and keeps the limits.
class GratitudeLayerTest : public UnitScreensFixture {
protected:
    // The time of the last member list is held by a shared manager and would carry over from an
    // earlier test. Zero makes the list stale, so that the first screen of each test fetches it.
    void SetUp() override {
        TeamMembersTableView::resetSharedMotion();
        DataManager::sharedDataManager()->lastUpdateMyTeamTime = 0;
        signInAsReturningPlayer();
    }

    GratitudeLayer* openScreen() {
        auto* screen = dynamic_cast<GratitudeLayer*>(open(LayoutNames::GratitudeLayer));
        if (screen == nullptr) return nullptr;
        // The activity indicator goes once the screen has its answer; the run after it lets the
        // opening animation pass before anything is tapped.
        pumpFrames([&] { return screen->getActivityIndicator() == nullptr; });
        testing::runFor(kTimeline);
        return screen;
    }
    sandbox::GuildRecord& guild() { return *world.world().findGuild(returning().teamId); }
    // Finds a player by name among the guild's present members. A miss is recorded as a failure
    // and the returning player is handed back, since a reference has to refer to someone. A mate
    // who has left is no longer found, so take the reference before he goes.
    sandbox::PlayerRecord& member(const std::string& name) {
        for (int id : guild().memberIds) {
            sandbox::PlayerRecord* player = world.world().findPlayer(id);
            if (player->name == name) return *player;
        }
        ADD_FAILURE() << name;
        return returning();
    }
    // The names of the strip's slots over one round, "" for an empty tile.
    static std::vector<std::string> round(GratitudeLayer* screen) {
        std::vector<std::string> names;
        for (int slot = 0; slot < screen->loopCount(); ++slot) {
            const Member* shown = screen->getTeamMember(slot);
            names.push_back(shown != nullptr ? shown->name : "");
        }
        return names;
    }
    // Moves the strip so that the slot is in the centre.
    static void centreOn(GratitudeLayer* screen, int slot) {
        auto* strip = dynamic_cast<TeamMembersTableView*>(testing::findByMember(screen, "scrollView"));
        ASSERT_NE(strip, nullptr);
        // The strip repeats the same slots round after round, so a slot is addressed within the
        // first round shown: with 5 slots, slot 3 is tile kFirstRoundShown * 5 + 3.
        const int shown = GratitudeLayer::kFirstRoundShown * screen->loopCount() + slot;
        // The content moves left to show later tiles, hence the minus sign. Taking off
        // kCentreOffset tiles puts the wanted one in the centre instead of at the edge.
        strip->setContentOffset(engine::Vec2(-static_cast<float>(shown - TeamMembersTableView::kCentreOffset) *
                                                 GratitudeLayer::CELL_SIZE_WIDTH, 0));
        testing::step();
        testing::step();
    }
    // OK, then the confirmation's send button, then frames until the server has answered.
    static void send(GratitudeLayer* screen) {
        // A failed ASSERT returns from this helper only; the calling test goes on with its next
        // line.
        ASSERT_TRUE(testing::tap(testing::findByMember(screen, "okButton")));
        testing::runFor(kTimeline);
        ASSERT_TRUE(testing::findByMember(screen, "confirmationPopup")->isVisible()) << testing::dumpTree();
        ASSERT_TRUE(testing::tap(testing::findByMember(screen, "confirmButton")));
        pumpFrames([&] { return screen->getActivityIndicator() == nullptr; });
    }
    static PopupLayer* messagePopup(GratitudeLayer* screen) {
        return dynamic_cast<PopupLayer*>(screen->getChildByTag(QVLayer::kPopupTagDefault));
    }
    long long today() const { return engine::clock::nowUnixSeconds() / kSecondsPerDay; }
};

TEST_F(GratitudeLayerTest, TheStripLeavesThePlayerOutAndFillsAShortGuildWithEmptyTiles) {
    GratitudeLayer* screen = openScreen();
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    EXPECT_EQ(requestsTo(kMembersPath).size(), 1u);
    EXPECT_EQ(screen->getMyIndex(), 0) << "the leader comes first";
    // The guild of four less the player leaves three mates, and the strip is filled up to five
    // slots with empty tiles.
    EXPECT_EQ(round(screen), (std::vector<std::string>{"Gale", "Hana", "Kai", "", ""}));
    EXPECT_EQ(screen->getSelectedMember()->name, "Gale");
    auto* title = dynamic_cast<engine::Label*>(testing::findByMember(screen, "titleLabel"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "感謝");

    // Again within 100 seconds: the member list is fresh enough.
    ASSERT_NE(openScreen(), nullptr);
    EXPECT_EQ(requestsTo(kMembersPath).size(), 1u);
}

TEST_F(GratitudeLayerTest, AGuildOfEightCyclesThroughTheSevenOthers) {
    for (const char* name : {"Lio", "Mika", "Nell", "Oto"}) {
        world.world().joinGuild(world.world().registerPlayer(name, 1, 0), guild());
    }
    GratitudeLayer* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->loopCount(), 7);
    EXPECT_EQ(round(screen), (std::vector<std::string>{"Gale", "Hana", "Kai", "Lio", "Mika", "Nell", "Oto"}));
    // Slots wrap at loopCount: 7 others, so slot 7 is slot 0 again.
    EXPECT_EQ(screen->getTeamMember(7)->name, "Gale") << "the next round";
}

TEST_F(GratitudeLayerTest, TouchingAGiftSelectsItAndDimsTheOthers) {
    GratitudeLayer* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getSelectedGift(), 0);
    engine::Sprite* third = screen->getGiftIcon(2);
    testing::tap(centre(third));
    testing::step();
    EXPECT_EQ(screen->getSelectedGift(), 2);
    for (int gift = 0; gift < GratitudeLayer::NUM_GIFTS; ++gift) {
        EXPECT_EQ(screen->getGiftIcon(gift)->getOpacity(), gift == 2 ? 255 : 128) << gift;
    }
}

TEST_F(GratitudeLayerTest, ASentGiftReachesTheMatesPresentsAndThePopupLeadsBack) {
    GratitudeLayer* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    testing::tap(centre(screen->getGiftIcon(1)));
    testing::step();
    centreOn(screen, 1);
    // This first confirmation is cancelled to show that it closes without losing the choice;
    // send() below opens it again for the same gift and mate.
    ASSERT_TRUE(testing::tap(testing::findByMember(screen, "okButton")));
    auto* message = dynamic_cast<engine::Label*>(testing::findByMember(screen, "confirmationMessage"));
    EXPECT_EQ(message->getString(), "Thanks Cakeを\nHanaさんに贈りますか？");
    ASSERT_TRUE(testing::tap(testing::findByMember(screen, "cancelButton")));
    EXPECT_FALSE(testing::findByMember(screen, "confirmationPopup")->isVisible());

    const std::size_t presents = member("Hana").presents.size();
    send(screen);
    PopupLayer* popup = messagePopup(screen);
    ASSERT_NE(popup, nullptr) << testing::dumpTree();
    EXPECT_NE(testing::findByText(popup, "感謝のプレゼントを贈りました！"), nullptr);
    ASSERT_EQ(member("Hana").presents.size(), presents + 1);
    EXPECT_EQ(member("Hana").presents.back().unitIds, std::vector<int>{289});
    testing::runFor(kTimeline);
    ASSERT_TRUE(testing::tap(testing::findByMember(popup, "button")));
    EXPECT_TRUE(pumpFrames([] { return shown<OthersMenuLayer>() != nullptr; })) << testing::dumpTree();
}

TEST_F(GratitudeLayerTest, TheServersRefusalsShowWhyAndCloseTheConfirmation) {
    // The reference is taken while Gale is in the guild, because the last case removes him and
    // member() could not find him afterwards.
    sandbox::PlayerRecord& gale = member("Gale");
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* text;
    };
    // In this order: the member list fetched for the first stays fresh for the others, so that
    // the last one's receiver is still in it when the server no longer has him in the guild.
    const std::vector<Case> cases = {
        {"a sender of level 10", [this] { returning().lv = 10; }, "感謝はレベル10を超えるまで贈れません。"},
        {"a sender past three today",
         [this] {
             // The day is set together with the count, so that the three gifts stand for today.
             returning().thanksSentDay = today();
             returning().thanksSent = 3;
         },
         "感謝の上限回数を超えています。"},
        {"a receiver past five today",
         [&] {
             gale.thanksReceivedDay = today();
             gale.thanksReceived = 5;
         },
         "Galeさんは感謝の受け取り上限を超えています。"},
        {"a receiver who has left the guild", [&] { world.world().leaveGuild(gale); },
         "エラーが発生したため、感謝のプレゼントを贈れませんでした。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t presents = gale.presents.size();
        c.arrange();
        GratitudeLayer* screen = openScreen();
        ASSERT_NE(screen, nullptr);
        // Holds in the last case too, although Gale has left by then, because the screen still
        // works from the member list fetched for the first case.
        ASSERT_EQ(screen->getSelectedMember()->name, "Gale");
        send(screen);
        PopupLayer* popup = messagePopup(screen);
        ASSERT_NE(popup, nullptr) << testing::dumpTree();
        EXPECT_NE(testing::findByText(popup, "エラー"), nullptr);
        EXPECT_NE(testing::findByText(popup, c.text), nullptr);
        EXPECT_FALSE(testing::findByMember(screen, "confirmationPopup")->isVisible());
        EXPECT_TRUE(inputEnabled());
        EXPECT_EQ(gale.presents.size(), presents);
        // Level 12 and zero counts take away the reason for this refusal, so that the next case
        // fails for its own. Leaving the guild is not undone, which is another reason for that
        // case to stand last.
        returning().lv = 12;
        returning().thanksSent = 0;
        gale.thanksReceived = 0;
    }
    EXPECT_EQ(requestsTo(kMembersPath).size(), 1u);
}

TEST_F(GratitudeLayerTest, AFourthGiftOfTheDayIsRefusedByTheServer) {
    std::vector<int> statuses;
    for (int gift = 0; gift < 4; ++gift) {
        GratitudeLayer* screen = openScreen();
        ASSERT_NE(screen, nullptr);
        // The receivers are slots 0, 1, 2 and 0: Gale, Hana, Kai and Gale again. Nobody gets more
        // than two, well under the five a receiver may have, so the fourth refusal comes from the
        // sender's limit of three.
        centreOn(screen, gift % 3);
        send(screen);
        PopupLayer* popup = messagePopup(screen);
        ASSERT_NE(popup, nullptr);
        statuses.push_back(testing::findByText(popup, "感謝のプレゼントを贈りました！") != nullptr ? 1 : 0);
    }
    EXPECT_EQ(statuses, (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(returning().thanksSent, 3);
}

TEST_F(GratitudeLayerTest, OkDoesNothingOnAnEmptyTileAndAFailureLeavesTheConfirmationOpen) {
    GratitudeLayer* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // Slot 3 is the first of the two empty tiles after Gale, Hana and Kai.
    centreOn(screen, 3);
    EXPECT_EQ(screen->getSelectedMember(), nullptr);
    ASSERT_TRUE(testing::tap(testing::findByMember(screen, "okButton")));
    testing::runFor(kTimeline);
    EXPECT_FALSE(testing::findByMember(screen, "confirmationPopup")->isVisible());

    centreOn(screen, 2);
    // An HTTP failure is handled differently from a refusal in a normal answer: no message popup
    // comes up under the default tag and the confirmation stays open, but input has to be given
    // back in both.
    world.statusSwitch().set(kThanksPath, StatusSwitch::status(500));
    send(screen);
    EXPECT_TRUE(inputEnabled());
    EXPECT_EQ(messagePopup(screen), nullptr);
    EXPECT_TRUE(testing::findByMember(screen, "confirmationPopup")->isVisible());
    // Kai may hold presents from elsewhere, so an empty list is not required, only that the newest
    // is not a thank-you gift.
    EXPECT_TRUE(member("Kai").presents.empty() || member("Kai").presents.back().title != "Thanks");
}

TEST_F(GratitudeLayerTest, AGuildOfOneHasNoOneToThankAndItsPopupLeadsBack) {
    const int teamId = returning().teamId;
    // Each name is looked up before that mate leaves, so member() finds all three.
    for (const std::string name : {"Gale", "Hana", "Kai"}) world.world().leaveGuild(member(name));
    ASSERT_EQ(world.world().findGuild(teamId)->memberIds.size(), 1u);
    GratitudeLayer* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // The popup is there without any tap, since the strip has nobody left to show once the player
    // is taken out.
    PopupLayer* popup = messagePopup(screen);
    ASSERT_NE(popup, nullptr) << testing::dumpTree();
    EXPECT_NE(testing::findByText(popup, "感謝を送る対象者がいません。"), nullptr);
    testing::runFor(kTimeline);
    ASSERT_TRUE(testing::tap(testing::findByMember(popup, "button")));
    EXPECT_TRUE(pumpFrames([] { return shown<OthersMenuLayer>() != nullptr; })) << testing::dumpTree();
}

}  // namespace
