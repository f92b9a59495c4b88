/*
 * Answers the client's account requests: version check, registration, login, account transfer,
 * profile and notification settings. Each handler reads the request from the call, changes the
 * player's record in the world where needed, and builds a dictionary whose status is 1 on success
 * or a negative code. The table at the end ties each path to a handler and to the kind of
 * signature it needs. Handlers that use call.player without a null check are registered with an
 * account signature, while those signed by the secret alone do not touch it.
 */
#include "sandbox/AccountEndpoints.h"

#include <array>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "sandbox/AnswerWriter.h"
#include "sandbox/EndpointSupport.h"
#include "sandbox/EndpointTable.h"
#include "sandbox/GuildRecord.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/ServerDirectory.h"
#include "sandbox/Values.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

// Sent when a required field is empty. The codes have a meaning per endpoint: reissueToken uses
// the same -1 for a second request on one day.
constexpr int kRefused = -1;
constexpr int kTransferPairUnknown = -3;
constexpr int kTransferTooSoon = -4;
// Day numbers are the time divided by this, so a new day starts at a fixed moment and not 24 hours
// after the last visit: 86399 is still day 0, 86400 is day 1.
constexpr long long kSecondsPerDay = 24 * 3600;
// The server's own list of words no name may hold, beside the client's word filter.
constexpr const char* kRefusedNameWords[] = {"運営", "admin"};
constexpr int kNameRefused = -2;
// A transfer token is reissued at most once a day.
constexpr int kReissuedToday = -1;
// 30 days, or 2,592,000 seconds, counted from the last transfer.
constexpr long long kTransferPauseSeconds = 30 * kSecondsPerDay;
constexpr int kLoginBonusCoin = 300;
constexpr int kLoginBonusFriendPoints = 20;

// The campaign that every first login of a day also brings: each reward kind, and a unit.
struct Campaign {
    // The amounts are shared by campaignBonus, which tells the client, and grantCampaign, which
    // books them, so the two cannot drift apart.
    static constexpr int kVc = 5;
    static constexpr int kCoin = 500;
    static constexpr int kFriendPoints = 50;
    static constexpr int kMaterial = 30;
    static constexpr int kUnitId = 4;
};

// Only describes the campaign for the answer; no balance changes here.
engine::Dictionary* campaignBonus() {
    engine::Array* units = Values::array();
    units->add(Values::fill(Values::dictionary(), {{"id", Values::number(Campaign::kUnitId)}}));
    return Values::fill(Values::dictionary(),
                        {{"title", Values::text("Sandbox Spring Campaign")},
                         {"start_at", Values::text("2024/01/01 00:00")},
                         {"end_at", Values::text("2030/12/31 23:59")},
                         {"vc", Values::number(Campaign::kVc)},
                         {"coin", Values::number(Campaign::kCoin)},
                         {"friend_point", Values::number(Campaign::kFriendPoints)},
                         {"material", Values::number(Campaign::kMaterial)},
                         {"kivs", units},
                         {"title_image_path", Values::text("images/specialLoginBonus/campaign_title.png")},
                         {"small_base_image_path", Values::text("images/specialLoginBonus/campaign_base_small.png")},
                         {"large_base_image_path", Values::text("images/specialLoginBonus/campaign_base_large.png")}});
}

// The currencies at once; the unit waits in the present box.
void grantCampaign(World& world, PlayerRecord& player, long long now) {
    player.freeVc += Campaign::kVc;
    player.coin += Campaign::kCoin;
    player.friendPoint += Campaign::kFriendPoints;
    player.material += Campaign::kMaterial;
    PresentRecord unit;
    // The title is written out here and in campaignBonus, so a change of name has to be made in
    // both.
    unit.title = "Sandbox Spring Campaign";
    unit.body = "A unit for logging in during the campaign.";
    unit.unitIds.push_back(Campaign::kUnitId);
    world.sendPresent(player, unit, now);
}
// The position of a key is its index in the player's notificationSwitches. A change of order would
// give stored switches to the wrong keys; index 5, after these, holds the sleep mode.
const std::array<const char*, 5> kSwitchKeys = {"send_battle", "receive_battle", "chat", "activity", "room_invitation"};

// Sends the catalogue's tables together with the asset version and the address to fetch assets
// from, before any account is needed.
engine::Dictionary* versionCheck(EndpointCall& call) {
    engine::Dictionary* answer = EndpointSupport::status(1);
    call.world.catalog().addTablesTo(answer);
    answer->set(Values::fill(Values::dictionary(), {{"version", Values::number(call.servers.assetVersion)},
                                                    {"server", Values::text(call.servers.assetBaseUrl)}}),
                "asset");
    return answer;
}

engine::Dictionary* registration(EndpointCall& call) {
    const std::string name = call.request->stringValue("name");
    if (name.empty()) return EndpointSupport::status(kRefused);
    PlayerRecord& player =
        call.world.registerPlayer(name, EndpointSupport::integer(call.request, "partner"), call.now);
    // The session has to be issued before the answer is built, since the answer carries it along
    // with the account id.
    call.world.issueSession(player);
    engine::Dictionary* answer = EndpointSupport::status(1);
    AnswerWriter(call.world, call.now).addFullUser(answer, player);
    answer->set(Values::text(player.accountId), "account_id");
    answer->set(Values::text(player.sessionId), "session");
    return answer;
}

engine::Dictionary* login(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    // Each login issues a session, not just the first of the day.
    call.world.issueSession(player);
    const long long today = call.now / kSecondsPerDay;
    // Worked out before lastLoginDay is overwritten, because the answer below needs it again for
    // the two bonus entries.
    const bool firstLoginToday = player.lastLoginDay != today;
    if (firstLoginToday) {
        player.lastLoginDay = today;
        // With the campaign, a first login brings 300 + 500 = 800 coins and 20 + 50 = 70 friend
        // points.
        player.coin += kLoginBonusCoin;
        player.friendPoint += kLoginBonusFriendPoints;
        grantCampaign(call.world, player, call.now);
        call.world.progressMissions(player, "login", 1);
    }
    AnswerWriter writer(call.world, call.now);
    engine::Dictionary* answer = EndpointSupport::status(1);
    // Written after the grants, so the balances the client receives already include them.
    writer.addFullUser(answer, player);
    answer->set(call.world.map().availableWorlds(player.clearedStageIds), "worlds");
    // A player whose team is not found gets no "team" entry at all.
    if (const GuildRecord* guild = call.world.findGuild(player.teamId)) answer->set(writer.team(*guild), "team");
    answer->set(Values::text(player.sessionId), "session");
    answer->set(Values::text(player.tutorial), "tutorial");
    if (firstLoginToday) {
        answer->set(Values::fill(Values::dictionary(), {{"coin", Values::number(kLoginBonusCoin)},
                                                        {"friend_point", Values::number(kLoginBonusFriendPoints)}}),
                    "login_bonus");
    }
    // Unlike "login_bonus", which is left out on later logins, this list is always sent and is
    // then empty.
    engine::Array* campaigns = Values::array();
    if (firstLoginToday) campaigns->add(campaignBonus());
    answer->set(campaigns, "special_login_bonus");
    answer->set(Values::number(static_cast<double>(player.registeredAt)), "registered_at");
    // Two above the first stage's id, so a first stage of 1 would give 3.
    answer->set(Values::number(call.world.map().firstStageId() + 2), "review_condition_stage_id");
    if (!player.inquiryToken.empty()) {
        answer->set(Values::fill(Values::dictionary(), {{"token", Values::text(player.inquiryToken)}}), "inquiry_token");
    }
    return answer;
}

engine::Dictionary* reissueToken(EndpointCall& call) {
    const long long today = call.now / kSecondsPerDay;
    // A refusal leaves the present token as it is. After a success the day is stored, and the next
    // reissue can come as soon as the day number changes.
    if (call.player->tokenReissueDay == today) return EndpointSupport::status(kReissuedToday);
    call.player->tokenReissueDay = today;
    call.player->inquiryToken = call.world.newInquiryToken();
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(Values::fill(Values::dictionary(), {{"token", Values::text(call.player->inquiryToken)}}),
                "inquiry_token");
    return answer;
}

engine::Dictionary* transferAccount(EndpointCall& call) {
    // The player is found by user id and token rather than taken from the call, because this
    // request is signed with the secret alone.
    PlayerRecord* player = call.world.findPlayerByInquiryToken(EndpointSupport::integer(call.request, "user_id"),
                                                               call.request->stringValue("token"));
    if (player == nullptr) return EndpointSupport::status(kTransferPairUnknown);
    // A takenOverAt of 0 means that no transfer has been made yet. After one, a request 29 days
    // later (2,505,600 seconds) is refused, while one at exactly 30 days goes through.
    if (player->takenOverAt > 0 && call.now - player->takenOverAt < kTransferPauseSeconds) {
        return EndpointSupport::status(kTransferTooSoon);
    }
    // The old device's session ends with the move.
    player->takenOverAt = call.now;
    // The answer gives the user id and account id but no session; the new device gets one from
    // login.
    player->sessionId.clear();
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(Values::fill(Values::dictionary(), {{"id", Values::number(player->userId)},
                                                    {"account_id", Values::text(player->accountId)}}),
                "user");
    return answer;
}

engine::Dictionary* registerPushToken(EndpointCall& call) {
    // Stores the token as given, even an empty one, whereas applyNotificationSetting keeps the old
    // token when none is sent.
    call.player->deviceToken = call.request->stringValue("token");
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(Values::text(call.player->deviceToken), "token");
    return answer;
}

engine::Dictionary* tutorial(EndpointCall& call) {
    const std::string step = call.request->stringValue("tutorial");
    if (step.empty()) return EndpointSupport::status(kRefused);
    // The world decides what the step changes; login later sends the player's tutorial value back
    // to the client.
    call.world.reportTutorialStep(*call.player, step);
    return EndpointSupport::status(1);
}

engine::Dictionary* myData(EndpointCall& call) {
    engine::Dictionary* answer = EndpointSupport::status(1);
    AnswerWriter(call.world, call.now).addFullUser(answer, *call.player);
    answer->set(Values::boolean(false), "new_event_stage_exist");
    return answer;
}

engine::Dictionary* badge(EndpointCall& call) {
    int unreceived = 0;
    // Counts the presents not yet received: three presents with one received give 2. The
    // campaign's unit raises this count until it is taken.
    for (const PresentRecord& present : call.player->presents) unreceived += present.received ? 0 : 1;
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(Values::number(unreceived), "coupon_unreceived");
    answer->set(Values::boolean(false), "new_event_stage_exist");
    return answer;
}

engine::Dictionary* notificationSetting(EndpointCall& call) {
    const PlayerRecord& player = *call.player;
    engine::Dictionary* answer = EndpointSupport::status(1);
    for (std::size_t i = 0; i < kSwitchKeys.size(); ++i) {
        answer->set(Values::number(player.notificationSwitches[i]), kSwitchKeys[i]);
    }
    // The sixth switch is sent under its own key, as it goes with the sleep times and is not in
    // kSwitchKeys.
    answer->set(Values::number(player.notificationSwitches[5]), "sleep_mode");
    answer->set(Values::text(player.sleepStart), "start_sleep");
    answer->set(Values::text(player.sleepEnd), "end_sleep");
    return answer;
}

engine::Dictionary* applyNotificationSetting(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    for (std::size_t i = 0; i < kSwitchKeys.size(); ++i) {
        // Only 1 turns a switch on; any other value is stored as 0. All the switches are rewritten
        // on each request, so the client has to send its full set.
        player.notificationSwitches[i] = call.request->intValue(kSwitchKeys[i]) == 1 ? 1 : 0;
    }
    player.notificationSwitches[5] = call.request->intValue("sleep_mode") == 1 ? 1 : 0;
    // The stored time is the fallback, so a request without sleep times keeps the old ones.
    player.sleepStart = call.request->stringValue("start_sleep", player.sleepStart);
    player.sleepEnd = call.request->stringValue("end_sleep", player.sleepEnd);
    const std::string token = call.request->stringValue("token");
    if (!token.empty()) player.deviceToken = token;
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(Values::number(player.notificationSwitches[5]), "sleep_mode");
    answer->set(Values::text(player.sleepStart), "start_sleep");
    answer->set(Values::text(player.sleepEnd), "end_sleep");
    return answer;
}

engine::Dictionary* updateName(EndpointCall& call) {
    const std::string name = call.request->stringValue("name");
    if (name.empty()) return EndpointSupport::status(kRefused);
    for (const char* word : kRefusedNameWords) {
        // The word may stand anywhere in the name, so "badminton" is refused for the "admin" in
        // it. The old name stays on a refusal.
        if (name.find(word) != std::string::npos) return EndpointSupport::status(kNameRefused);
    }
    call.player->name = name;
    return EndpointSupport::status(1);
}

engine::Dictionary* updateComment(EndpointCall& call) {
    // An empty comment is accepted and clears the old one.
    call.player->comment = call.request->stringValue("comment");
    engine::Dictionary* answer = EndpointSupport::status(1);
    AnswerWriter(call.world, call.now).addUserFields(answer, *call.player);
    return answer;
}

// Paid and free currency are kept and reported apart; the login campaign adds to the free part.
engine::Dictionary* deposit(EndpointCall& call) {
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(Values::number(call.player->paidVc), "paid");
    answer->set(Values::number(call.player->freeVc), "nonpaid");
    return answer;
}

}  // namespace

// The signature follows what the client can have at that point: the secret alone before it has an
// account, the account for login, which issues the session, and both account and session for the
// rest. A new handler that reads call.player must not be added as SecretOnly.
void AccountEndpoints::addTo(EndpointTable& table) {
    table.add("/ver", Signing::SecretOnly, versionCheck);
    table.add("/register", Signing::SecretOnly, registration);
    table.add("/login", Signing::AccountOnly, login);
    table.add("/inquiry_token/reissue", Signing::AccountAndSession, reissueToken);
    table.add("/inquiry_token/transfer", Signing::SecretOnly, transferAccount);
    table.add("/regist_token", Signing::AccountAndSession, registerPushToken);
    table.add("/tutorial", Signing::AccountAndSession, tutorial);
    table.add("/mydata", Signing::AccountAndSession, myData);
    table.add("/user/badge", Signing::AccountAndSession, badge);
    table.add("/get/notification/setting", Signing::AccountAndSession, notificationSetting);
    table.add("/setting/notification", Signing::AccountAndSession, applyNotificationSetting);
    table.add("/user/name/update", Signing::AccountAndSession, updateName);
    table.add("/user/comment/update", Signing::AccountAndSession, updateComment);
    table.add("/userinfo/deposit", Signing::AccountAndSession, deposit);
}

}  // namespace sandbox
