/*
 * Checks the bridge between the native classes and the Java side in both directions. Outgoing
 * calls are compared, name and arguments, with the record that javaCalls() hands over and empties
 * on reading. Answers coming back are played by the android_side helpers, which enter the natives
 * through the Java VM and end at a delegate, a banner queue or, for push tokens, a test game
 * server. The dialog tests share one idea: a request stays pending until it is answered, displaced
 * by another or withdrawn with its requester.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/AppPlatform.h"
#include "Classes/BannerQueue.h"
#include "Classes/GameServices.h"
#include "Classes/QVLocalNotification.h"
#include "Classes/QVNotification.h"
#include "Classes/QVPicker.h"
#include "Classes/QVPickerDelegate.h"
#include "Classes/QVPickerView.h"
#include "Classes/QVPickerViewDelegate.h"
#include "Classes/QVTextView.h"
#include "Classes/QVTextViewDelegate.h"
#include "Classes/SaveDataManager.h"
#include "android/KivHelperCalls.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/json/Json.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Frames.h"
#include "tests/support/SigningGameServer.h"
#include "tests/jvm/AndroidSide.h"

namespace {

using engine::testing::JavaCall;
using engine::testing::javaCalls;

// Releases an engine object made with new by the test.
struct RefReleaser {
    void operator()(engine::Ref* ref) const { ref->release(); }
};
template <typename T>
using Owned = std::unique_ptr<T, RefReleaser>;

engine::Array* stringArray(const std::vector<std::string>& texts) {
    auto* array = engine::Array::create();
    for (const auto& text : texts) array->add(engine::String::create(text));
    return array;
}

// Reads the text back from the view inside the callback, so comparing the pair also proves that
// the view held the new text before its delegate was told.
struct EndedEditing : QVTextViewDelegate {
    std::vector<std::pair<QVTextView*, std::string>> ended;
    void onDidEndEditing(QVTextView* view) override { ended.emplace_back(view, view->getText()); }
};

struct ChosenItem : QVPickerDelegate {
    std::vector<int> chosen;
    void onPickerSelected(int index) override { chosen.push_back(index); }
};

struct ChosenTime : QVPickerViewDelegate {
    struct Choice {
        QVPickerView* view;
        int hour;
        int minute;
        bool operator==(const Choice&) const = default;
    };
    std::vector<Choice> chosen;
    void onPickerSelected(QVPickerView* view, int hour, int minute) override { chosen.push_back({view, hour, minute}); }
};

class AndroidBridgeTest : public android_side::AndroidSideTest {};

// Arguments are recorded as text, so the number 12 is expected as "12". One action may cause
// several calls: cancelling all local notifications gives cancelLocalNotification with "1" and
// then cancelAllNotification. An argument that stays on the native side shows by its absence, as
// "STAMINA" does in the local notification case.
TEST_F(AndroidBridgeTest, CallsEveryMethodOfTheAndroidSideWithItsArguments) {
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<JavaCall> expected;
    };
    const std::vector<Case> cases = {
        {"text input",
         [] {
             // Lives only as long as the action, and a destroyed view withdraws its request, so no
             // later case finds this one pending.
             QVTextView view;
             view.setMaxLength(12);
             view.showTextView("名前 one");
         },
         {{"showEditText", {"名前 one", "12"}}}},
        {"user id", [] { AppPlatform::setUserIdToActivity("40213"); }, {{"setUserId", {"40213"}}}},
        {"installed app", [] { AppPlatform::isAppInstalled("line://"); }, {{"isAppInstalled", {"line://"}}}},
        {"open url", [] { openURL_JNI("https://example.com/a?b=c"); }, {{"openURL", {"https://example.com/a?b=c"}}}},
        {"free space", [] { AppPlatform::freeDiskspaceInMegs(); }, {{"getFreeDiskSpace", {writable}}}},
        {"clipboard", [] { AppPlatform::copyToClipboard("GUILD-77"); }, {{"copyToClipboard", {"GUILD-77"}}}},
        {"local notification",
         [] { QVLocalNotification::registerLocalNotification("Stamina is full", 1704067200L, 2, "STAMINA"); },
         {{"registerLocalNotification", {"Stamina is full", "1704067200", "2"}}}},
        {"cancel notifications",
         [] { QVLocalNotification::cancelAllLocalNotifications(); },
         {{"cancelLocalNotification", {"1"}}, {"cancelAllNotification", {}}}},
        {"push token", [] { QVNotification::registerDeviceToken(); }, {{"registerGCMToken", {}}}},
        {"version", [] { AppPlatform::versionString(); }, {{"getVersion", {}}}},
        {"os version", [] { AppPlatform::osVersionString(); }, {{"getOsVersion", {}}}},
        {"model", [] { AppPlatform::deviceName(); }, {{"getModel", {}}}},
        {"time picker",
         [] {
             QVPickerView view;
             view.showPickerView(21, 5);
         },
         {{"showTimePicker", {"21", "5"}}}},
        {"list picker",
         [] {
             QVPicker picker;
             picker.showPicker(stringArray({"Fire", "水", ""}), 1);
         },
         {{"showPicker", {"Fire", "水", "", "1"}}}},
        {"achievement", [] { GameServices::unlockAchievement("achievement_level_5"); },
         {{"unlockAchievement", {"achievement_level_5"}}}},
        {"signed in", [] { AppPlatform::isSignedInToGooglePlay(); }, {{"isSignedIn", {}}}},
        {"sign in", [] { AppPlatform::signInToGooglePlay(); }, {{"gameServicesSignIn", {}}}},
        {"sign out", [] { AppPlatform::signOutOfGooglePlay(); }, {{"signOut", {}}}},
    };
    // Reading the record empties it, so each comparison sees the calls of its own case only.
    for (const auto& c : cases) {
        c.act();
        EXPECT_EQ(javaCalls(), c.expected) << c.name;
    }
    EXPECT_EQ(engine::testing::logs().count("40213"), 0u) << "the user id reached the log";
}

// The time is narrowed to 32 bits on its way to Java: 4294967296 is 2 to the power of 32, so of
// 4294967296 + 60 only the low part, 60, arrives.
TEST_F(AndroidBridgeTest, TimeBeyondThirtyTwoBitsReachesTheAndroidSideAsThirtyTwoBitNumber) {
    QVLocalNotification::registerLocalNotification("Guerrilla", 4294967296L + 60, 7, "GUERRILLA");

    const std::vector<JavaCall> expected = {{"registerLocalNotification", {"Guerrilla", "60", "7"}}};
    EXPECT_EQ(javaCalls(), expected);
}

// The three native dialogs share one behaviour: only the latest requester hears back, once.
struct DialogKind {
    const char* name;
    const char* javaMethod;
    std::function<void(int requester)> open;
    // Takes no requester: the Java side's answer does not say who asked, so the native side must
    // remember it.
    std::function<void()> answer;
    // How many answers requester 0 and requester 1 heard.
    std::function<std::vector<int>()> heard;
    std::function<void(int requester)> destroy;
};

class DialogSlotTest : public android_side::AndroidSideTest {
protected:
    void SetUp() override {
        AndroidSideTest::SetUp();
        for (int i = 0; i < 2; ++i) {
            textViews[i].reset(new QVTextView());
            textViews[i]->setDelegate(&textDelegates[i]);
            pickers[i].reset(new QVPicker());
            pickers[i]->setDelegate(&pickerDelegates[i]);
            timeViews[i].reset(new QVPickerView());
            timeViews[i]->setDelegate(&timeDelegates[i]);
        }
    }

    // The functions capture the fixture and read it when called, so heard() gives the counts of
    // that moment. Each kind has its own delegates, which lets one test run all three in a row
    // with counts that start at zero.
    std::vector<DialogKind> kinds() {
        return {
            {"text input", "showEditText", [this](int i) { textViews[i]->showTextView("old"); },
             [] { android_side::finishEditText("typed"); },
             [this] { return std::vector<int>{int(textDelegates[0].ended.size()), int(textDelegates[1].ended.size())}; },
             [this](int i) { textViews[i].reset(); }},
            {"list picker", "showPicker", [this](int i) { pickers[i]->showPicker(stringArray({"a", "b"}), 0); },
             [] { android_side::selectPickerItem(1); },
             [this] { return std::vector<int>{int(pickerDelegates[0].chosen.size()), int(pickerDelegates[1].chosen.size())}; },
             [this](int i) { pickers[i].reset(); }},
            {"time picker", "showTimePicker", [this](int i) { timeViews[i]->showPickerView(7, 30); },
             [] { android_side::setTime(8, 15); },
             [this] { return std::vector<int>{int(timeDelegates[0].chosen.size()), int(timeDelegates[1].chosen.size())}; },
             [this](int i) { timeViews[i].reset(); }},
        };
    }

    Owned<QVTextView> textViews[2];
    Owned<QVPicker> pickers[2];
    Owned<QVPickerView> timeViews[2];
    EndedEditing textDelegates[2];
    ChosenItem pickerDelegates[2];
    ChosenTime timeDelegates[2];
};

// The second open() takes the place of the first request. The first answer goes to requester 1 and
// uses the request up, so the second answer reaches nobody and the counts are 0 and 1.
TEST_F(DialogSlotTest, OnlyTheLatestRequesterHearsTheAnswerAndOnlyOnce) {
    for (const auto& kind : kinds()) {
        kind.open(0);
        kind.open(1);
        kind.answer();
        kind.answer();
        EXPECT_EQ(kind.heard(), (std::vector<int>{0, 1})) << kind.name;
    }
}

// A request that cannot be shown still displaces the earlier one: requester 0 is pending, the
// failed open() of requester 1 clears that, and the answer reaches neither.
TEST_F(DialogSlotTest, AMissingMethodOpensNothingAndLeavesNothingPending) {
    for (const auto& kind : kinds()) {
        kind.open(0);
        engine::jni::testing::hideMethod(android_side::kBridgeClass, kind.javaMethod);
        kind.open(1);
        kind.answer();
        engine::jni::testing::unhideAll();
        EXPECT_EQ(kind.heard(), (std::vector<int>{0, 0})) << kind.name;
    }
    const auto calls = javaCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, "showEditText");
    EXPECT_EQ(calls[1].method, "showPicker");
    EXPECT_EQ(calls[2].method, "showTimePicker");
}

// The first answer raises the count of requester 1 to 1. Its second request is withdrawn when it
// is destroyed, so the second answer must not reach the delegate and the count stays there.
TEST_F(DialogSlotTest, AnAnswerAfterTheRequesterWentFindsNothingPending) {
    for (const auto& kind : kinds()) {
        kind.open(1);
        kind.destroy(0);  // a requester that is not pending leaves the other's request alone
        kind.answer();
        kind.open(1);
        kind.destroy(1);
        kind.answer();
        EXPECT_EQ(kind.heard(), (std::vector<int>{0, 1})) << kind.name;
    }
}

TEST_F(DialogSlotTest, AnswersAreDeliveredWithTheirValues) {
    textViews[1]->showTextView("");
    // The sword lies outside the Basic Multilingual Plane and takes two UTF-16 units in Java, so
    // this text also tests the string conversion in both directions.
    android_side::finishEditText("勇者🗡");
    ASSERT_EQ(textDelegates[1].ended.size(), 1u);
    EXPECT_EQ(textDelegates[1].ended[0].first, textViews[1].get());
    EXPECT_EQ(textDelegates[1].ended[0].second, "勇者🗡");
    EXPECT_EQ(textViews[1]->getText(), "勇者🗡");

    pickers[0]->showPicker(stringArray({"a", "b", "c", "d"}), 0);
    android_side::selectPickerItem(3);
    EXPECT_EQ(pickerDelegates[0].chosen, std::vector<int>{3});
    EXPECT_EQ(pickers[0]->getSelectedIndex(), 3);

    timeViews[0]->setTag(4);
    timeViews[0]->showPickerView(0, 0);
    android_side::setTime(23, 59);
    EXPECT_EQ(timeDelegates[0].chosen, (std::vector<ChosenTime::Choice>{{timeViews[0].get(), 23, 59}}));
    EXPECT_EQ(timeViews[0]->getTag(), 4);
}

// Without a delegate the answer is not stored in the view either, so the text stays "kept" instead
// of becoming "typed".
TEST_F(DialogSlotTest, TextForAViewWithoutDelegateIsDropped) {
    textViews[0]->setText("kept");
    textViews[0]->setDelegate(nullptr);
    textViews[0]->showTextView("kept");
    android_side::finishEditText("typed");

    EXPECT_EQ(textViews[0]->getText(), "kept");
    EXPECT_TRUE(textDelegates[0].ended.empty());
}

// Index -1 stands for the choice the picker remembers. The answer 3 is stored as the selected
// index, so the second call passes "3" to Java, not "-1".
TEST_F(DialogSlotTest, ANegativeIndexShowsTheListWithThePreviousChoice) {
    pickers[0]->showPicker(stringArray({"a", "b", "c", "d"}), 0);
    android_side::selectPickerItem(3);
    javaCalls();

    pickers[0]->showPicker(stringArray({"a", "b", "c", "d"}), -1);

    const std::vector<JavaCall> expected = {{"showPicker", {"a", "b", "c", "d", "3"}}};
    EXPECT_EQ(javaCalls(), expected);
    EXPECT_EQ(pickers[0]->getSelectedIndex(), 3);
}

// The pending request has to be cleared before the delegate is called. If it were cleared
// afterwards, the request made inside the callback would be lost and "two" would find nobody
// waiting.
TEST_F(DialogSlotTest, ACompletionThatAsksAgainKeepsItsNewRequestPending) {
    struct Reopening : QVTextViewDelegate {
        int ended = 0;
        void onDidEndEditing(QVTextView* view) override {
            if (++ended == 1) view->showTextView("again");
        }
    } reopening;
    textViews[0]->setDelegate(&reopening);

    textViews[0]->showTextView("first");
    android_side::finishEditText("one");
    android_side::finishEditText("two");

    EXPECT_EQ(reopening.ended, 2);
    EXPECT_EQ(textViews[0]->getText(), "two");
}

struct RecordingBannerQueue : BannerQueue {
    struct Banner {
        std::string type;
        std::string message;
        int id;
        bool operator==(const Banner&) const = default;
    };
    std::vector<Banner> banners;
    void queueNotification(const std::string& type, const std::string& message, int id) override {
        banners.push_back({type, message, id});
    }
};

// The native takes the message first and the type second, while the queue receives the type first.
// A banner announced while no queue is installed is dropped, not kept for the next one, so only
// number 42 arrives.
TEST_F(AndroidBridgeTest, AnnouncedBannersReachTheInstalledQueue) {
    android_side::announceBanner("dropped", "guild", 1);  // no queue yet

    RecordingBannerQueue queue;
    BannerQueue::setCurrent(&queue);
    android_side::announceBanner("Raid boss appeared!", "raid", 42);
    // The queue is a local of this test, so it is taken out before it goes out of scope.
    BannerQueue::setCurrent(nullptr);

    EXPECT_EQ(queue.banners, (std::vector<RecordingBannerQueue::Banner>{{"raid", "Raid boss appeared!", 42}}));
}

// The game server that ties a push token to the player: it accepts every token it is sent.
class PushTokenTest : public android_side::AndroidSideTest {
protected:
    // The settings and the server must hold the same user, account and session, because the server
    // checks each signed request against its own copy.
    static constexpr int kUserId = 3141;

    void SetUp() override {
        AndroidSideTest::SetUp();
        server = std::make_unique<testsupport::SigningGameServer>();
        kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
        settings->setUserId(kUserId);
        settings->setAccountId("acct-55e1");
        settings->setSessionId("sess-a90c");
        server->setCredentials(kUserId, "acct-55e1", "sess-a90c");
    }
    void TearDown() override {
        server.reset();
        AndroidSideTest::TearDown();
    }

    // Sets the reply for the token requests that follow; a second call in the same test changes
    // it. The HTTP status is 200 either way, and the body decides: with "status" 1 the token is
    // stored, with 3 it is not.
    void answerTokens(const std::string& body) {
        server->on("/regist_token", testsupport::SigningGameServer::Signing::AccountAndSession, {200, body});
    }
    // The tokens the server has received, once it has received `expected` requests.
    std::vector<std::string> sentTokens(std::size_t expected) {
        // Gives up after a limit without failing here; a missing request shows in the shorter list
        // the caller compares. The list holds all requests since the server was made, not the new
        // ones only.
        engine::testing::pumpUntil([&] { return server->received().size() >= expected; }, 10);
        std::vector<std::string> tokens;
        for (const auto& received : server->received()) {
            EXPECT_TRUE(received.accepted) << received.refusal;
            const engine::Dictionary* sent = engine::json::parseDictionary(received.requestJson);
            if (sent != nullptr && sent->getString("token") != nullptr) tokens.push_back(sent->stringValue("token"));
        }
        return tokens;
    }

    std::unique_ptr<testsupport::SigningGameServer> server;
};

// "tok-old" equals the stored token and is not sent, so the first request carries "tok-new-9f3a".
// The list then grows by one for each request: the refused token, the same token accepted, and
// last the shorter one.
TEST_F(PushTokenTest, ANewTokenIsSentAndStoredOnlyWhenTheServerAcceptsIt) {
    kiv::SaveDataManager::getInstance()->setDeviceToken("tok-old");
    answerTokens(R"({"status": 3})");

    android_side::deliverPushToken("tok-old");
    android_side::deliverPushToken("tok-new-9f3a");
    EXPECT_EQ(sentTokens(1), std::vector<std::string>{"tok-new-9f3a"});
    EXPECT_EQ(QVNotification::getDeviceToken(), "tok-old");  // refused

    // Not accepted yet: the next delivery sends again, and this time the server takes it.
    answerTokens(R"({"status": 1, "token": "tok-new-9f3a"})");
    android_side::deliverPushToken("tok-new-9f3a");
    EXPECT_EQ(sentTokens(2).size(), 2u);
    // The server counts a request before the client has handled the reply, so the test waits until
    // the token is stored; otherwise the next delivery could still be compared with "tok-old".
    EXPECT_TRUE(engine::testing::pumpUntil([] { return QVNotification::getDeviceToken() == "tok-new-9f3a"; }, 10));

    // Equal to the stored token by now, so no request follows; if one did, it would take third
    // place in the list below.
    android_side::deliverPushToken("tok-new-9f3a");
    // A token that only shares a prefix with the stored one is another token.
    android_side::deliverPushToken("tok-new-9f3");
    EXPECT_EQ(sentTokens(3), (std::vector<std::string>{"tok-new-9f3a", "tok-new-9f3a", "tok-new-9f3"}));

    // The tokens in this test share this prefix, so one search covers them all.
    EXPECT_EQ(engine::testing::logs().count("tok-"), 0u);
}

TEST_F(PushTokenTest, WithNothingStoredTheFirstTokenIsSent) {
    answerTokens(R"({"status": 1, "token": "first-token"})");
    android_side::deliverPushToken("first-token");

    EXPECT_EQ(sentTokens(1), std::vector<std::string>{"first-token"});
    EXPECT_TRUE(engine::testing::pumpUntil([] { return QVNotification::getDeviceToken() == "first-token"; }, 10));
}

}  // namespace
