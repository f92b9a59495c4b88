/*
 * Sends the account requests to a loopback game server and checks both directions: the path,
 * fields and signing of what goes out, then the callback the owner gets and what the answer
 * changed in the settings, the player and the endpoint object. Many tests are tables: a case sets
 * the server's reply with answer(), runs the request through exchange() and compares onlyCall()
 * and the state with its expectations. Settings, player and master data are shared objects that
 * outlive a case, so the loops put known values back first, and clear the recorded calls wherever
 * onlyCall() is read.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "Classes/API/Banners.h"
#include "Classes/API/InquiryTokenReissue.h"
#include "Classes/API/InquiryTokenTransfer.h"
#include "Classes/API/Informations.h"
#include "Classes/API/Login.h"
#include "Classes/API/MyData.h"
#include "Classes/API/Register.h"
#include "Classes/API/SettingNotification.h"
#include "Classes/API/SettingNotificationApply.h"
#include "Classes/API/TokenRegister.h"
#include "Classes/API/Tutorial.h"
#include "Classes/API/UpdateName.h"
#include "Classes/API/UserBadge.h"
#include "Classes/API/UserCommentUpdate.h"
#include "Classes/API/UserinfoDeposit.h"
#include "Classes/API/VersionCheck.h"
#include "Classes/ChatManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/QVDownloadManager.h"
#include "Classes/QVNotification.h"
#include "Classes/SkillMasterDataManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SecureStore.h"
#include "engine/testing/Captures.h"
#include "engine/testing/FileSizeLimit.h"
#include "engine/testing/LoopbackHttpServer.h"
#include "tests/API/EndpointRoundTrip.h"
#include "tests/MasterDataLoading.h"

namespace {

using namespace roundtrip;

class AccountEndpointsTest : public EndpointRoundTrip {
protected:
    // The masters are static and outlive the fixture. Left in place after a version check, they
    // would break a later test that expects none, such as the one for HTTP failures.
    ~AccountEndpointsTest() override { kivtest::clearMasterData(); }
};

// Sets only the hour and the minute and leaves the rest zero, so the result is no valid calendar
// date. That is enough here, because the notification settings carry times as hours and minutes.
std::tm timeOf(int hour, int minute) {
    std::tm time{};
    time.tm_hour = hour;
    time.tm_min = minute;
    return time;
}

// Checks only what is sent. A case names the path, the signing the server is to demand and the
// fields the endpoint adds itself, and every case gets the same bare answer with status 1, so an
// endpoint that complains about missing parts of the answer does not fail here.
TEST_F(AccountEndpointsTest, EachEndpointPostsItsFieldsToItsPathSignedAsItsAccountNeeds) {
    struct Case {
        const char* path;
        Signing signing;
        std::function<HomeApiAccessor*()> send;
        const char* ownFields;
    };
    // The notification settings send the stored push token along, hence "push-token-1" in that
    // case. The /regist_token case before it sends "push-token-2" but does not change the stored
    // one, because its answer names no token.
    kiv::SaveDataManager::getInstance()->setDeviceToken("push-token-1");
    // The cases hold functions, not endpoints, so each endpoint is made only when its turn comes,
    // after the session has been put back. Note that registration sends its partner number as
    // text: 2 goes out as "2".
    const std::vector<Case> cases = {
        {"/ver", Signing::SecretOnly, [&] { auto* e = make<HomeApi::VersionCheck>(); e->sendRequest(); return e; },
         "{}"},
        {"/register", Signing::SecretOnly,
         [&] { auto* e = make<HomeApi::Register>(); e->sendRequest("ユウ", 2); return e; },
         R"({"name":"ユウ","partner":"2"})"},
        {"/login", Signing::AccountOnly, [&] { auto* e = make<HomeApi::Login>(); e->sendRequest(); return e; }, "{}"},
        {"/inquiry_token/reissue", Signing::AccountAndSession,
         [&] { auto* e = make<HomeApi::InquiryTokenReissue>(); e->send(); return e; }, "{}"},
        {"/regist_token", Signing::AccountAndSession,
         [&] { auto* e = keep(HomeApi::TokenRegister::create()); e->sendRequest("push-token-2"); return e; },
         R"({"token":"push-token-2"})"},
        {"/tutorial", Signing::AccountAndSession,
         [&] { auto* e = make<HomeApi::Tutorial>(); e->send("name_entry"); return e; },
         R"({"tutorial":"name_entry"})"},
        {"/user/name/update", Signing::AccountAndSession,
         [&] { auto* e = make<HomeApi::UpdateName>(); e->send("Mika"); return e; }, R"({"name":"Mika"})"},
        {"/user/comment/update", Signing::AccountAndSession,
         [&] { auto* e = make<HomeApi::UserCommentUpdate>(); e->sendPostUserCommentUpdate("hi all"); return e; },
         R"({"comment":"hi all"})"},
        {"/setting/notification", Signing::AccountAndSession,
         [&] {
             auto* e = make<HomeApi::SettingNotificationApply>();
             // Switches go out as 1 or 0, not as true or false, and times as two digits each, so
             // timeOf(6, 30) has to arrive as "06:30".
             e->send(true, false, true, true, false, true, false, timeOf(22, 0), timeOf(6, 30));
             return e;
         },
         R"({"send_battle":1,"receive_battle":0,"sleep_mode":1,"chat":0,"activity":1,"room_invitation":0,
             "start_sleep":"22:00","end_sleep":"06:30","token":"push-token-1"})"},
        {"/mydata", Signing::AccountAndSession,
         [&] { auto* e = make<HomeApi::MyData>(); e->sendRequest(nullptr, true, true); return e; }, "{}"},
        {"/user/badge", Signing::AccountAndSession,
         [&] { auto* e = make<HomeApi::UserBadge>(); e->sendRequest(nullptr, true, true); return e; }, "{}"},
        {"/informations", Signing::AccountAndSession,
         [&] { auto* e = make<HomeApi::Informations>(); e->sendRequest(nullptr, true, true); return e; }, "{}"},
        {"/banners", Signing::AccountAndSession,
         [&] { auto* e = make<HomeApi::Banners>(); e->sendRequest(nullptr, true, true); return e; }, "{}"},
        {"/get/notification/setting", Signing::AccountAndSession,
         [&] { auto* e = make<HomeApi::SettingNotification>(); e->sendRequest(nullptr, true, true); return e; },
         "{}"},
        {"/userinfo/deposit", Signing::AccountAndSession,
         [&] { auto* e = make<HomeApi::UserinfoDeposit>(); e->sendRequest(nullptr, true, true); return e; }, "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The login replaces the session.
        kiv::SaveDataManager::getInstance()->setSessionId(kSessionId);
        answer(c.path, c.signing, R"({"status":1})");
        exchange(c.send);
        expectLastRequest(c.path, c.ownFields);
    }
}

// An answer counts only with the integer status 1. The refused answers carry the same masters and
// asset object as the successful one, so anything loaded from them would show. A status of 1.5 and
// a body that is no JSON both reach the owner as Failed with 0, while the server's own -5 is
// passed on.
TEST_F(AccountEndpointsTest, VersionCheckLoadsTheMastersAndTheAssetFactsOnlyOnSuccess) {
    engine::testing::LoopbackHttpServer assetServer(false);
    const std::string assetBase = assetServer.url() + "/cdn/";
    const std::string masters =
        R"("skills":{"100":{"id":100,"name":"Fang"}},"kivs":{"k1":{"id":1,"name":"Pup","skill_id":100}})";
    const std::string asset = R"("asset":{"version":42,"server":")" + assetBase + R"("})";
    struct Case {
        const char* name;
        std::string body;
        Call call;
        bool loaded;
        int assetVersion;
    };
    const std::vector<Case> cases = {
        {"success", "{\"status\":1," + masters + "," + asset + "}", {Callback::Completed, 1}, true, 42},
        {"success without asset", "{\"status\":1," + masters + "}", {Callback::Completed, 1}, true, 7},
        {"refused", "{\"status\":-5," + masters + "," + asset + "}", {Callback::Failed, -5}, false, 7},
        {"status that is no integer", "{\"status\":1.5," + masters + "," + asset + "}", {Callback::Failed, 0}, false,
         7},
        {"not json", "<html>", {Callback::Failed, 0}, false, 7},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that a kiv found afterwards can only come from this case's
        // answer.
        kivtest::clearMasterData();
        // 7 stands for "not touched". Only the first case, with status 1 and an asset object, may
        // replace it, with 42; a success without that object has to leave it alone.
        QVDownloadManager::getInstance()->assetVersion = 7;
        delegate.calls.clear();
        std::string path = "/ver";
        answer(path, Signing::SecretOnly, c.body);
        auto* check = make<HomeApi::VersionCheck>();

        exchange(check, [&] { check->sendRequest(); });

        EXPECT_EQ(onlyCall(), c.call);
        EXPECT_EQ(kiv::KivMasterDataManager::masters.count(1), c.loaded ? 1u : 0u);
        if (c.loaded) {
            // The kiv in the answer names its skill only by the id 100. Finding "Fang" on it shows
            // that the skill was looked up in the answer's other table.
            EXPECT_EQ(kiv::KivMasterDataManager::masters.at(1).skill.name, "Fang");
        }
        EXPECT_EQ(QVDownloadManager::getInstance()->assetVersion, c.assetVersion);
    }
    // The last successful answer with an asset object named the server that the download asks.
    QVDownloadManager::getInstance()->startDownload();
    // Only the logged address matters, so the manager is dropped without waiting for a file list.
    QVDownloadManager::deleteInstance();
    EXPECT_TRUE(engine::testing::logs().contains("get File list from " + assetBase + "assets/assets.json"));
}

// The account is stored when the status is 1, the account id is there and the user id is an
// integer. The session then becomes whatever the answer held, so the second case turns the old one
// into an empty string. Otherwise all four values stay as they were, and the owner still gets
// Completed: with 10000 if the status was 1, or with the server's own status, such as -2.
TEST_F(AccountEndpointsTest, RegistrationStoresTheAccountOnlyWithBothIds) {
    struct Case {
        const char* name;
        const char* body;
        Call call;
        int userId;
        std::string accountId;
        std::string sessionId;
        std::string playerName;
    };
    const std::vector<Case> cases = {
        {"complete",
         R"({"status":1,"account_id":"acct-new","user_id":31,"session":"sess-new","name":"Yuu","coin":500})",
         {Callback::Completed, 1}, 31, "acct-new", "sess-new", "Yuu"},
        {"without session", R"({"status":1,"account_id":"acct-new","user_id":31,"name":"Yuu"})",
         {Callback::Completed, 1}, 31, "acct-new", "", "Yuu"},
        {"without account id", R"({"status":1,"user_id":31,"name":"Yuu"})", {Callback::Completed, 10000}, kUserId,
         kAccountId, kSessionId, "before"},
        {"user id as text", R"({"status":1,"account_id":"acct-new","user_id":"31","name":"Yuu"})",
         {Callback::Completed, 10000}, kUserId, kAccountId, kSessionId, "before"},
        {"refused", R"({"status":-2})", {Callback::Completed, -2}, kUserId, kAccountId, kSessionId, "before"},
    };
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Known old values go in before each case, so that an answer which must not be stored can
        // be told from one that was.
        settings->setUserId(kUserId);
        settings->setAccountId(kAccountId);
        settings->setSessionId(kSessionId);
        player()->setName("before");
        delegate.calls.clear();
        answer("/register", Signing::SecretOnly, c.body);
        auto* registration = make<HomeApi::Register>();
        // Moves the clock on by a second, so the refresh time checked below has to be written in
        // this case; the value left by the case before would be a second behind.
        engine::clock::advanceMs(1000);

        exchange(registration, [&] { registration->sendRequest("Yuu", 1); });

        EXPECT_EQ(onlyCall(), c.call);
        EXPECT_EQ(settings->getUserId(), c.userId);
        EXPECT_EQ(settings->getAccountId(), c.accountId);
        EXPECT_EQ(settings->getSessionId(), c.sessionId);
        EXPECT_EQ(player()->getName(), c.playerName);
        // The present list is due for a refresh whatever the answer held.
        EXPECT_EQ(DataManager::getInstance()->getLastUpdateMailsTime(), engine::clock::nowUnixSeconds());
    }
}

// Covers an answer that is complete while the device cannot save it. Registration must then leave
// neither id behind, and login must keep the session it had. In both halves the owner is told
// 10000 although the server said 1.
TEST_F(AccountEndpointsTest, CredentialsThatCannotBeKeptMakeTheAnswerIncomplete) {
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    // The old account is removed first, so that an id found after the failed registration could
    // only be one that it stored.
    ASSERT_TRUE(engine::SecureStore::getInstance()->remove("__account_id__"));
    settings->setUserId(0);
    answer("/register", Signing::SecretOnly,
           R"({"status":1,"account_id":"acct-new","user_id":31,"session":"sess-new","name":"Yuu"})");
    auto* registration = make<HomeApi::Register>();
    {
        // A limit of zero bytes makes writing to a file fail, as on a full disk. The block ends
        // before the checks and the second half, whose own setup has to be able to save again.
        engine::testing::FileSizeLimit fullDisk(0);
        exchange(registration, [&] { registration->sendRequest("Yuu", 1); });
    }
    EXPECT_EQ(onlyCall(), (Call{Callback::Completed, 10000}));
    EXPECT_EQ(settings->getUserId(), 0) << "no half-registered player";
    EXPECT_EQ(settings->getAccountId(), "");

    delegate.calls.clear();
    settings->setUserId(kUserId);
    // The login is signed with the account, which the first half left empty, so it is stored
    // again. These are assertions because the rest means nothing without them.
    ASSERT_TRUE(settings->setAccountId(kAccountId));
    ASSERT_TRUE(settings->setSessionId(kSessionId));
    // The empty "worlds" object belongs here: a login answer without one is reported as 10000
    // anyway, which would hide whether the failed save was noticed.
    answer("/login", Signing::AccountOnly, R"({"status":1,"session":"sess-fresh","worlds":{}})");
    auto* login = make<HomeApi::Login>();
    {
        engine::testing::FileSizeLimit fullDisk(0);
        exchange(login, [&] { login->sendRequest(); });
    }
    EXPECT_EQ(onlyCall(), (Call{Callback::Completed, 10000}));
    EXPECT_EQ(settings->getSessionId(), kSessionId);
}

// The answer lists a cleared stage beside the flag. The /mydata case further down also has one in
// place before it asks existNewEventStage().
TEST_F(AccountEndpointsTest, RegistrationAnswerSetsTheNewEventStageFlag) {
    answer("/register", Signing::SecretOnly,
           R"({"status":1,"account_id":"a","user_id":3,"cleared_stage_ids":[1],"new_event_stage_exist":true})");
    auto* registration = make<HomeApi::Register>();
    exchange(registration, [&] { registration->sendRequest("Yuu", 3); });
    EXPECT_TRUE(DataManager::getInstance()->existNewEventStage());
}

// The login answer that the next test follows into the settings, the player and the endpoint. Some
// values must not come through as they stand: "needs_login" is true though the flag has to end up
// false, the deck is counted from 1, only the last of the three special bonuses is used, and its
// kivs mix integer ids with an id as text and a bare number.
const char* const kFullLogin = R"({
  "status": 1, "needs_login": true, "session": "sess-fresh", "registered_at": 1700000000,
  "name": "Rin", "coin": 1200, "vc": 30, "current_deck": 2, "cleared_stage_ids": [1, 2],
  "worlds": {"1": {"normal": true, "hard": false}, "2": {"normal": true, "hard": true}},
  "team": {"team_id": 88, "name": "Owls"},
  "tutorial": "finished",
  "login_bonus": {"coin": 300, "friend_point": 20},
  "special_login_bonus": [
    {"vc": 1, "title": "first"},
    {"vc": 2, "title": "second"},
    {"vc": 5, "title": "Spring", "coin": 1000, "friend_point": 50, "material": 3,
     "start_at": "2024-03-01", "end_at": "2024-03-31", "kivs": [{"id": 11}, {"id": "12"}, 7, {"id": 13}],
     "title_image_path": "t.png", "small_base_image_path": "s.png", "large_base_image_path": "l.png"}
  ],
  "inquiry_token": {"token": "transfer-secret-4f1"},
  "review_condition_stage_id": 12
})";

// Follows one full login. What the owner can already see is recorded inside its callback and the
// rest is checked afterwards, so the test fixes the order of the steps as well as their results.
TEST_F(AccountEndpointsTest, LoginAppliesItsAnswerInOrder) {
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    // Raised so that the login has something to clear. The answer itself says "needs_login": true,
    // yet the flag must be down by the time the owner is told.
    settings->setNeedsLogin(true);
    DataManager* data = DataManager::getInstance();
    // A mark that the answer's team has to reset to 0; without it, a login that never touched this
    // time could pass.
    data->lastUpdateMyTeamTime = 99;
    answer("/login", Signing::AccountOnly, kFullLogin);
    // The chat client's entry request is refused without a retry. The client exists before the
    // login, while the player has no guild, so only the login can make it ask again.
    answer("/chat/entry", Signing::AccountAndSession, R"({"status":1})", 503);
    ChatManager::getInstance();
    auto* login = make<HomeApi::Login>();
    // What the owner finds when it is told: everything but the present refresh time, which is last.
    std::string sessionAtCall;
    bool needsLoginAtCall = true;
    int mailsTimeAtCall = -1;
    delegate.onCall = [&] {
        sessionAtCall = settings->getSessionId();
        needsLoginAtCall = settings->isNeedsLogin();
        mailsTimeAtCall = data->getLastUpdateMailsTime();
    };

    // The chat client's request may follow within the same frame.
    login->sendRequest();
    // The status code stays 0 until the HTTP answer is in, so this waits for the login alone,
    // whatever the chat client sends after it.
    ASSERT_TRUE(engine::testing::pumpUntil([&] { return login->getHTTPResponseStatusCode() != 0; },
                                           kRealSecondsToWait));

    EXPECT_EQ(onlyCall(), (Call{Callback::Completed, 1}));
    EXPECT_EQ(sessionAtCall, "sess-fresh");
    EXPECT_FALSE(needsLoginAtCall);
    // Still 0 during the callback and the current second after it, which shows that the time is
    // set only once the owner has returned.
    EXPECT_EQ(mailsTimeAtCall, 0);
    EXPECT_EQ(data->getLastUpdateMailsTime(), engine::clock::nowUnixSeconds());

    EXPECT_EQ(player()->getName(), "Rin");
    EXPECT_EQ(player()->getCoin(), 1200);
    // The answer's current_deck of 2 counts from 1, the player's index from 0.
    EXPECT_EQ(player()->getCurrentDeckIndex(), 1);
    // World 2 has "hard": true and world 1 false, so the two checks together catch worlds that
    // were mixed up or all opened.
    EXPECT_TRUE(player()->isAvailableHardMode(2));
    EXPECT_FALSE(player()->isAvailableHardMode(1));
    EXPECT_EQ(player()->team->getTeamId(), 88);
    EXPECT_EQ(data->lastUpdateMyTeamTime, 0);

    EXPECT_EQ(settings->getSessionId(), "sess-fresh");
    EXPECT_EQ(settings->getRegisteredAt(), 1700000000);
    EXPECT_EQ(settings->getTransferToken(), "transfer-secret-4f1");
    EXPECT_EQ(settings->getReviewConditionStageId(), 12);
    EXPECT_TRUE(engine::testing::logs().contains("Review request if stage 12 cleared."));
    // The transfer token and the session give access to the account, so neither may show up in a
    // log line.
    EXPECT_EQ(engine::testing::logs().count("transfer-secret-4f1"), 0u);
    EXPECT_EQ(engine::testing::logs().count("sess-fresh"), 0u);

    EXPECT_EQ(login->tutorial, "finished");
    EXPECT_TRUE(login->loginBonus.present);
    EXPECT_EQ(login->loginBonus.coin, 300);
    EXPECT_EQ(login->loginBonus.friendPoint, 20);
    const HomeApi::SpecialLoginBonusData& special = login->specialLoginBonus;
    EXPECT_TRUE(special.present);
    // The values 1 and 2 belong to the earlier entries of the list; 5 shows that the last one was
    // taken.
    EXPECT_EQ(special.vc, 5);
    EXPECT_EQ(special.title, "Spring");
    EXPECT_EQ(special.coin, 1000);
    EXPECT_EQ(special.friendPoint, 50);
    EXPECT_EQ(special.material, 3);
    EXPECT_EQ(special.period, "2024-03-01 ~ 2024-03-31");
    // From {"id": 11}, {"id": "12"}, 7 and {"id": 13} only the objects with an integer id remain,
    // in their order.
    EXPECT_EQ(special.kivIds, (std::vector<int>{11, 13}));
    EXPECT_EQ(special.titleImagePath, "t.png");
    EXPECT_EQ(special.smallBaseImagePath, "s.png");
    EXPECT_EQ(special.largeBaseImagePath, "l.png");

    // The chat client starts over in the guild the answer named.
    EXPECT_TRUE(engine::testing::pumpUntil([&] { return server.received().back().path == "/chat/entry"; },
                                           kRealSecondsToWait));
    // The condition is never true, so this just keeps the loop running for 0.3 seconds. The
    // refused chat request gets time to finish within this test instead of reaching into the next
    // one.
    engine::testing::pumpUntil([] { return false; }, 0.3f);
}

// The session is stored in every case, even when the status is -1. An answer with status 1 is
// reported as 10000 when "worlds" is missing or is not an object; trouble in the special bonus
// list does not change the reported status.
TEST_F(AccountEndpointsTest, LoginReportsAnswersItCannotApplyFullyAndStillAppliesTheRest) {
    struct Case {
        const char* name;
        const char* body;
        Call call;
        bool specialPresent;
        std::string period;
    };
    // Only the last special bonus counts: with [{"vc":1},"x"] the last entry is no object, so none
    // is present, although the first would do. In the first case the bonus is present but its
    // period stays empty, because end_at is a number and a period needs both ends as text.
    const std::vector<Case> cases = {
        {"without worlds",
         R"({"status":1,"session":"s2","special_login_bonus":[{"vc":1,"start_at":"a","end_at":3}]})",
         {Callback::Completed, 10000}, true, ""},
        {"worlds that are a list", R"({"status":1,"session":"s2","worlds":[1]})", {Callback::Completed, 10000},
         false, ""},
        {"last special bonus not an object", R"({"status":1,"session":"s2","worlds":{},
             "special_login_bonus":[{"vc":1},"x"]})",
         {Callback::Completed, 1}, false, ""},
        {"empty special bonus list", R"({"status":1,"session":"s2","worlds":{},"special_login_bonus":[]})",
         {Callback::Completed, 1}, false, ""},
        {"refused", R"({"status":-1,"session":"s2","worlds":{}})", {Callback::Completed, -1}, false, ""},
    };
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings->setSessionId(kSessionId);
        // No answer in this table carries an inquiry token, so the old one has to survive each
        // login instead of being blanked.
        settings->setTransferToken("old-token");
        delegate.calls.clear();
        answer("/login", Signing::AccountOnly, c.body);
        auto* login = make<HomeApi::Login>();

        exchange(login, [&] { login->sendRequest(); });

        EXPECT_EQ(onlyCall(), c.call);
        EXPECT_EQ(settings->getSessionId(), "s2");
        EXPECT_EQ(settings->getTransferToken(), "old-token");
        EXPECT_EQ(settings->getRegisteredAt(), 0);
        EXPECT_FALSE(login->loginBonus.present);
        EXPECT_EQ(login->specialLoginBonus.present, c.specialPresent);
        EXPECT_EQ(login->specialLoginBonus.period, c.period);
        EXPECT_TRUE(login->tutorial.empty());
    }
}

// The new token stays on the endpoint for its owner to read. Both answers carry the same token, so
// the second case shows that a refused reissue leaves the field empty instead of copying what came
// along.
TEST_F(AccountEndpointsTest, ReissuedTokenIsKeptOnlyOnSuccess) {
    struct Case {
        const char* body;
        Call call;
        std::string token;
    };
    const std::vector<Case> reissues = {
        {R"({"status":1,"inquiry_token":{"token":"tok-new-77"}})", {Callback::Completed, 1}, "tok-new-77"},
        {R"({"status":-1,"inquiry_token":{"token":"tok-new-77"}})", {Callback::Failed, -1}, ""},
    };
    for (const Case& c : reissues) {
        SCOPED_TRACE(c.body);
        delegate.calls.clear();
        answer("/inquiry_token/reissue", Signing::AccountAndSession, c.body);
        auto* reissue = make<HomeApi::InquiryTokenReissue>();
        exchange(reissue, [&] { reissue->send(); });
        EXPECT_EQ(onlyCall(), c.call);
        EXPECT_EQ(reissue->token, c.token);
    }
    // Counted after both cases, so neither the accepted nor the refused answer may have put the
    // token into the log.
    EXPECT_EQ(engine::testing::logs().count("tok-new-77"), 0u);
}

// The request is signed without the stored account and names the user to take over in its own
// fields. The server's verdict on the signing comes back as received.accepted, with the refusal as
// the message of a failed check.
TEST_F(AccountEndpointsTest, TransferSendsTheAccountToTakeOverSignedWithTheSecretAlone) {
    answer("/inquiry_token/transfer", Signing::SecretOnlyNamingUser,
           R"({"status":1,"user":{"id":777,"account_id":"acct-moved"}})");
    auto* transfer = make<HomeApi::InquiryTokenTransfer>();

    exchange(transfer, [&] { transfer->send(777, "tok-9"); });

    SigningGameServer::Received received = lastReceived();
    EXPECT_EQ(received.path, "/inquiry_token/transfer");
    EXPECT_TRUE(received.accepted) << received.refusal;
    EXPECT_EQ(transfer->accountId, "acct-moved");
    engine::Dictionary* sent = engine::json::parseDictionary(received.requestJson);
    // An assertion, because the checks below read through this pointer.
    ASSERT_NE(sent, nullptr);
    // The order of the fields is checked as well as their values: user_id comes first and token
    // second.
    EXPECT_EQ(sent->keys().at(0), "user_id");
    EXPECT_EQ(sent->intValue("user_id"), 777);
    EXPECT_EQ(sent->keys().at(1), "token");
    EXPECT_EQ(sent->stringValue("token"), "tok-9");
}

// A transfer only reports. The account stays on the endpoint object, and the stored user and
// account ids keep their old values even after a success. A refused answer with the same account
// leaves 0 and an empty string on the endpoint.
TEST_F(AccountEndpointsTest, TransferKeepsTheAccountItTookOverAndStoresNothing) {
    struct Case {
        const char* body;
        Call call;
        int userId;
        std::string accountId;
    };
    const std::vector<Case> cases = {
        {R"({"status":1,"user":{"id":901,"account_id":"acct-moved"}})", {Callback::Completed, 1}, 901, "acct-moved"},
        {R"({"status":-4,"user":{"id":901,"account_id":"acct-moved"}})", {Callback::Failed, -4}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        delegate.calls.clear();
        answer("/inquiry_token/transfer", Signing::SecretOnlyNamingUser, c.body);
        auto* transfer = make<HomeApi::InquiryTokenTransfer>();

        exchange(transfer, [&] { transfer->send(901, "tok-9"); });

        EXPECT_EQ(onlyCall(), c.call);
        EXPECT_EQ(transfer->userId, c.userId);
        EXPECT_EQ(transfer->accountId, c.accountId);
        // The owner stores the account it took over.
        EXPECT_EQ(kiv::SaveDataManager::getInstance()->getUserId(), kUserId);
        EXPECT_EQ(kiv::SaveDataManager::getInstance()->getAccountId(), kAccountId);
    }
}

// What gets stored is the token that the answer repeats, not the one that was sent. In the second
// case the status is 1 but the answer names no token, so "push-old" stays although "push-new" went
// out.
TEST_F(AccountEndpointsTest, PushTokenIsStoredOnlyOnceTheServerAcceptedIt) {
    struct Case {
        const char* body;
        std::string stored;
    };
    const std::vector<Case> cases = {
        {R"({"status":-1,"token":"push-new"})", "push-old"},
        {R"({"status":1})", "push-old"},
        {R"({"status":1,"token":"push-new"})", "push-new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        kiv::SaveDataManager::getInstance()->setDeviceToken("push-old");
        answer("/regist_token", Signing::AccountAndSession, c.body);
        HomeApi::TokenRegister* request = keep(HomeApi::TokenRegister::create());
        // This endpoint has no owner to call back, so the test judges it by the stored token alone
        // and never reads onlyCall().
        EXPECT_EQ(request->getDelegate(), nullptr);

        exchange(request, [&] { request->sendRequest("push-new"); });

        EXPECT_EQ(QVNotification::getDeviceToken(), c.stored);
    }
    EXPECT_EQ(engine::testing::logs().count("push-new"), 0u);
}

// How an unsuccessful status reaches the owner depends on the endpoint. The badge reports its
// status 2 as Failed, while the tutorial, the deposit and the comment and name updates pass
// negative ones on as Completed, so their owners have to look at the number.
TEST_F(AccountEndpointsTest, PlainEndpointsPassTheStatusOnAndKeepWhatTheOwnerReads) {
    struct Case {
        const char* path;
        std::function<HomeApiAccessor*()> send;
        const char* body;
        Call call;
        std::function<void(HomeApiAccessor*)> check;
    };
    // A case without a check function is judged by its callback alone. Among the details fixed
    // here: the name update still returns the name it sent, "Aoi", after a refusal, and a body
    // that is no JSON arrives as Completed with 0.
    const std::vector<Case> cases = {
        {"/tutorial", [&] { auto* e = make<HomeApi::Tutorial>(); e->send("battle"); return e; },
         R"({"status":-3})", {Callback::Completed, -3}, nullptr},
        {"/mydata", [&] { auto* e = make<HomeApi::MyData>(); e->sendRequest(nullptr, true, true); return e; },
         R"({"status":1,"new_event_stage_exist":true})", {Callback::Completed, 1},
         [](HomeApiAccessor*) {
             // The answer brings the flag but no cleared stages, so one is put in by hand before
             // the question is asked.
             player()->clearedStageIds = {1};
             EXPECT_TRUE(DataManager::getInstance()->existNewEventStage());
         }},
        {"/user/badge", [&] { auto* e = make<HomeApi::UserBadge>(); e->sendRequest(nullptr, true, true); return e; },
         R"({"status":1,"coupon_unreceived":4})", {Callback::Completed, 1},
         [](HomeApiAccessor* e) { EXPECT_EQ(static_cast<HomeApi::UserBadge*>(e)->getCouponUnreceived(), 4); }},
        {"/user/badge", [&] { auto* e = make<HomeApi::UserBadge>(); e->sendRequest(nullptr, true, true); return e; },
         R"({"status":2,"coupon_unreceived":4})", {Callback::Failed, 2},
         [](HomeApiAccessor* e) { EXPECT_EQ(static_cast<HomeApi::UserBadge*>(e)->getCouponUnreceived(), 0); }},
        {"/informations",
         [&] { auto* e = make<HomeApi::Informations>(); e->sendRequest(nullptr, true, true); return e; },
         R"({"status":1,"informations":[{"title":"Hello"}]})", {Callback::Completed, 1},
         [](HomeApiAccessor* e) {
             engine::Dictionary* kept = static_cast<HomeApi::Informations*>(e)->getInformations();
             ASSERT_NE(kept, nullptr);
             EXPECT_EQ(kept->getArray("informations")->getDictionary(0)->stringValue("title"), "Hello");
         }},
        {"/userinfo/deposit",
         [&] { auto* e = make<HomeApi::UserinfoDeposit>(); e->sendRequest(nullptr, true, true); return e; },
         R"({"status":1,"paid":120,"nonpaid":35})", {Callback::Completed, 1},
         [](HomeApiAccessor* e) {
             auto* deposit = static_cast<HomeApi::UserinfoDeposit*>(e);
             EXPECT_EQ(deposit->getPaid(), 120);
             EXPECT_EQ(deposit->getNonpaid(), 35);
         }},
        {"/userinfo/deposit",
         [&] { auto* e = make<HomeApi::UserinfoDeposit>(); e->sendRequest(nullptr, true, true); return e; },
         R"({"status":-1,"paid":120})", {Callback::Completed, -1},
         [](HomeApiAccessor* e) {
             auto* deposit = static_cast<HomeApi::UserinfoDeposit*>(e);
             // The refused answer does carry "paid": 120; reading 0 shows that it was not taken
             // over.
             EXPECT_EQ(deposit->getPaid(), 0);
             EXPECT_EQ(deposit->getNonpaid(), 0);
         }},
        {"/user/comment/update",
         [&] { auto* e = make<HomeApi::UserCommentUpdate>(); e->sendPostUserCommentUpdate("new"); return e; },
         R"({"status":1,"name":"Rin","comment":"new"})", {Callback::Completed, 1},
         [](HomeApiAccessor*) { EXPECT_EQ(player()->getComment(), "new"); }},
        {"/user/comment/update",
         [&] { auto* e = make<HomeApi::UserCommentUpdate>(); e->sendPostUserCommentUpdate("new"); return e; },
         R"({"status":-2,"comment":"new"})", {Callback::Completed, -2},
         [](HomeApiAccessor*) { EXPECT_EQ(player()->getComment(), "old"); }},
        {"/setting/notification",
         [&] {
             auto* e = make<HomeApi::SettingNotificationApply>();
             // Sent as on from 01:02 to 03:04 but answered as off from 09:09 to 10:10, so the
             // checks below pass only with the answer's values and not with the ones sent.
             e->send(true, true, true, true, true, true, true, timeOf(1, 2), timeOf(3, 4));
             return e;
         },
         R"({"status":1,"sleep_mode":0,"start_sleep":"09:09","end_sleep":"10:10"})", {Callback::Completed, 1},
         [](HomeApiAccessor*) {
             // The answer's night mode is stored again, as the fetch stores it.
             kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
             EXPECT_FALSE(settings->isNightmodeEnabled());
             EXPECT_EQ(settings->getNightmodeStartTime().tm_hour, 9);
             EXPECT_EQ(settings->getNightmodeEndTime().tm_min, 10);
         }},
        {"/user/name/update", [&] { auto* e = make<HomeApi::UpdateName>(); e->send("Aoi"); return e; },
         R"({"status":-7})", {Callback::Completed, -7},
         [](HomeApiAccessor* e) { EXPECT_EQ(static_cast<HomeApi::UpdateName*>(e)->getName(), "Aoi"); }},
        {"/user/name/update", [&] { auto* e = make<HomeApi::UpdateName>(); e->send("Aoi"); return e; }, "not json",
         {Callback::Completed, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.body);
        // Starting from "old" shows both outcomes: the accepted update has to replace it with the
        // answer's comment, and the refused one has to leave it, although its answer says "new"
        // too.
        player()->setComment("old");
        delegate.calls.clear();
        answer(c.path, Signing::AccountAndSession, c.body);
        HomeApiAccessor* endpoint = nullptr;
        // The endpoint is made inside the exchange, so its pointer is kept here for the check that
        // reads its fields afterwards.
        exchange([&] { return endpoint = c.send(); });
        EXPECT_EQ(onlyCall(), c.call);
        if (c.check) c.check(endpoint);
    }
}

// An entry that is no object is skipped and the others keep their order. A text that is missing or
// of another type becomes empty, as with "transition_to": 7. The event page is taken whole or not
// at all: the second banner's page lacks a body, so its title, image and type 1 are dropped too,
// while the banner itself stays.
TEST_F(AccountEndpointsTest, BannersAreReadInOrderWithTheirEventPagesOnlyWhenComplete) {
    answer("/banners", Signing::AccountAndSession, R"({"status":1,"banner_properties":[
        {"image_path":"b1.png","transition_to":"CampaignCCB/EventDescriptionLayer","url_1":"app://x","url_2":"https://x",
         "event_information":{"event_type":2,"image_path":"e.png","title":"Fair","body":"Come"}},
        "not a banner",
        {"image_path":"b2.png","transition_to":7,"url_1":"app://y",
         "event_information":{"event_type":1,"image_path":"e2.png","title":"No body"}}
    ]})");
    auto* banners = make<HomeApi::Banners>();

    exchange(banners, [&] { banners->sendRequest(nullptr, true, true); });

    EXPECT_EQ(onlyCall(), (Call{Callback::Completed, 1}));
    const std::vector<BannerProperty>& list = banners->getBannerProperties();
    // An assertion, since list[0] and list[1] are read below without another check.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].imagePath, "b1.png");
    EXPECT_EQ(list[0].transitionTo, "CampaignCCB/EventDescriptionLayer");
    EXPECT_EQ(list[0].url1, "app://x");
    EXPECT_EQ(list[0].url2, "https://x");
    EXPECT_EQ(list[0].eventInformation.title, "Fair");
    EXPECT_EQ(list[0].eventInformation.imagePath, "e.png");
    EXPECT_EQ(list[0].eventInformation.body, "Come");
    EXPECT_EQ(list[0].eventInformation.eventType, 2);
    EXPECT_EQ(list[1].imagePath, "b2.png");
    EXPECT_EQ(list[1].transitionTo, "");
    EXPECT_EQ(list[1].url1, "app://y");
    EXPECT_EQ(list[1].url2, "");
    EXPECT_EQ(list[1].eventInformation.title, "");
    EXPECT_EQ(list[1].eventInformation.imagePath, "");
    EXPECT_EQ(list[1].eventInformation.eventType, 0);

    // A later answer replaces the list.
    answer("/banners", Signing::AccountAndSession, R"({"status":1})");
    // The same endpoint is asked again, and its answer has no "banner_properties" at all. That has
    // to count as an empty list, not as a reason to keep the two banners from before.
    exchange(banners, [&] { banners->sendRequest(nullptr, true, true); });
    EXPECT_TRUE(banners->getBannerProperties().empty());
}

TEST_F(AccountEndpointsTest, NotificationSettingsReadTheSwitchesAndStoreTheNightMode) {
    struct Case {
        const char* body;
        bool nightMode;
        int startHour, startMinute, endHour, endMinute;
        std::vector<bool> switches;  // battle send, battle receive, chat, activity, party
    };
    // Of these numbers only 1 turns a switch on: "chat": 2 reads as off. Times may be incomplete:
    // "7" becomes 7:00 and "6:3" becomes 6:03, while "x" becomes 0:00 and does not keep the
    // earlier 23:05.
    const std::vector<Case> cases = {
        {R"({"status":1,"send_battle":1,"receive_battle":0,"chat":2,"activity":1,"room_invitation":1,
             "sleep_mode":1,"start_sleep":"23:05","end_sleep":"7"})",
         true, 23, 5, 7, 0, {true, false, false, true, true}},
        // Absent switches keep their value; mistyped night mode keys leave the night mode alone.
        {R"({"status":1,"receive_battle":1,"chat":"1","sleep_mode":"1","start_sleep":"01:00","end_sleep":"02:00"})",
         true, 23, 5, 7, 0, {true, true, false, true, true}},
        {R"({"status":1,"send_battle":0,"sleep_mode":0,"start_sleep":"x","end_sleep":"6:3"})", false, 0, 0, 6, 3,
         {false, true, false, true, true}},
    };
    // One endpoint serves the whole table, and nothing is put back between the cases except the
    // recorded calls. Each case builds on what the one before it left, so they cannot be reordered
    // or run alone.
    auto* settings = make<HomeApi::SettingNotification>();
    kiv::SaveDataManager* saved = kiv::SaveDataManager::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        delegate.calls.clear();
        answer("/get/notification/setting", Signing::AccountAndSession, c.body);

        exchange(settings, [&] { settings->sendRequest(nullptr, true, true); });

        EXPECT_EQ(onlyCall(), (Call{Callback::Completed, 1}));
        EXPECT_EQ(saved->isNightmodeEnabled(), c.nightMode);
        EXPECT_EQ(saved->getNightmodeStartTime().tm_hour, c.startHour);
        EXPECT_EQ(saved->getNightmodeStartTime().tm_min, c.startMinute);
        EXPECT_EQ(saved->getNightmodeEndTime().tm_hour, c.endHour);
        EXPECT_EQ(saved->getNightmodeEndTime().tm_min, c.endMinute);
        // Has to follow the order noted at Case::switches, because the two lists are compared
        // position by position.
        std::vector<bool> switches = {settings->isBattleSendEnabled(), settings->isBattleReceiveEnabled(),
                                      settings->isChatNotificationEnabled(), settings->isActivityNotificationEnabled(),
                                      settings->isPartyNotificationEnabled()};
        EXPECT_EQ(switches, c.switches);
    }
}

// Login and version check hand the codes 503 and 499 on as Routed, while registration reports its
// 500 as Failed. In each case the owner gets the HTTP code and not the status 1 from the body.
TEST_F(AccountEndpointsTest, HttpFailuresReachTheOwnerWithoutTouchingTheState) {
    struct Case {
        const char* path;
        Signing signing;
        int httpStatus;
        std::function<HomeApiAccessor*()> send;
        Call call;
    };
    // Apart from the HTTP code this looks like a success, with another session and user id than
    // the stored ones. If an endpoint read the body all the same, the checks on the settings would
    // show it.
    const std::string body = R"({"status":1,"session":"sess-other","account_id":"a","user_id":9,"kivs":{}})";
    const std::vector<Case> cases = {
        {"/login", Signing::AccountOnly, 503, [&] { auto* e = make<HomeApi::Login>(); e->sendRequest(); return e; },
         {Callback::Routed, 503}},
        {"/ver", Signing::SecretOnly, 499, [&] { auto* e = make<HomeApi::VersionCheck>(); e->sendRequest(); return e; },
         {Callback::Routed, 499}},
        {"/register", Signing::SecretOnly, 500,
         [&] { auto* e = make<HomeApi::Register>(); e->sendRequest("Yuu", 1); return e; }, {Callback::Failed, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        delegate.calls.clear();
        answer(c.path, c.signing, body, c.httpStatus);
        exchange(c.send);
        EXPECT_EQ(onlyCall(), c.call);
        EXPECT_EQ(kiv::SaveDataManager::getInstance()->getSessionId(), kSessionId);
        EXPECT_EQ(kiv::SaveDataManager::getInstance()->getUserId(), kUserId);
        EXPECT_TRUE(kiv::KivMasterDataManager::masters.empty());
    }
}

}  // namespace
