/*
 * Answers the present, mission, present code and gift requests that addTo() binds to their paths.
 * What a player gains is gathered in a Grant, measured against the box by roomFor() and credited
 * by apply(); the answer is built last, so it shows the balances after the change. What has
 * already been given is remembered in the player record alone: received flags, mission states,
 * daily counters and, for codes, marker presents.
 */
#include "sandbox/RewardEndpoints.h"

#include <algorithm>
#include <map>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "sandbox/AnswerWriter.h"
#include "sandbox/EndpointSupport.h"
#include "sandbox/EndpointTable.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/Values.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

// Status numbers have a meaning only within their own path: -3 is a full box when a present is
// opened, but a sender of too low a level in thanks().
constexpr int kRefused = -1;
constexpr int kBoxFull = -3;
constexpr int kNotReceivable = -2;
constexpr long long kSecondsPerDay = 24 * 3600;
// A gratitude gift needs a sender past level 10, at most three sent and five received a day.
constexpr int kThanksHighestRefusedLevel = 10;
constexpr int kThanksSentPerDay = 3;
constexpr int kThanksReceivedPerDay = 5;
constexpr int kThanksSenderTooLow = -3;
constexpr int kThanksSenderLimit = -4;
constexpr int kThanksReceiverLimit = -5;

// Filled by position in this file, so the field order matters: Grant{0, 1000, 100, 20, {1, 4}} is
// 1000 coin, 100 friend points, 20 material and two units.
struct Grant {
    int vc = 0;
    int coin = 0;
    int friendPoint = 0;
    int material = 0;
    std::vector<int> unitIds;
};

// Does not test the box: callers ask roomFor() first. Stones go to the free balance, and an id
// listed twice adds two units.
void apply(World& world, PlayerRecord& player, const Grant& grant) {
    player.freeVc += grant.vc;
    player.coin += grant.coin;
    player.friendPoint += grant.friendPoint;
    player.material += grant.material;
    for (int unitId : grant.unitIds) world.addUnit(player, unitId);
}

// An exact fit passes: 48 units in a box of 50 leave room for two, not three. A box already over
// its capacity fails even for zero units, so a present of coin alone is then refused too.
bool roomFor(const PlayerRecord& player, std::size_t units) {
    return player.units.size() + units <= static_cast<std::size_t>(player.boxCapacity);
}

// The first match wins when several presents share a creation time. The pointer leads into
// player.presents, so it must be used before that list changes.
PresentRecord* findUnreceived(PlayerRecord& player, long long createdAt) {
    for (PresentRecord& present : player.presents) {
        if (!present.received && present.createdAt == createdAt) return &present;
    }
    return nullptr;
}

// Reads the player as it is now, so it has to run after apply(). Refusals call it as well and then
// report the unchanged box.
void addBoxAndBalances(EndpointCall& call, engine::Dictionary* answer) {
    const PlayerRecord& player = *call.player;
    AnswerWriter writer(call.world, call.now);
    answer->set(Values::number(player.vc()), "vc");
    answer->set(Values::number(player.friendPoint), "friend_point");
    answer->set(Values::number(player.coin), "coin");
    answer->set(writer.units(player), "kivs");
    writer.addDecks(answer, player);
    answer->set(writer.coupons(player, false), "coupons");
}

engine::Dictionary* unreceived(EndpointCall& call) {
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(AnswerWriter(call.world, call.now).coupons(*call.player, false), "coupons");
    return answer;
}

engine::Dictionary* received(EndpointCall& call) {
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(AnswerWriter(call.world, call.now).coupons(*call.player, true), "coupons");
    return answer;
}

// A foreign owner, a missing time and a present already received all end in the same refusal; only
// a full box has its own status, and the present then stays unreceived for a later try.
engine::Dictionary* receiveOne(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    // A present is named by its owner and its creation time; only the owner opens it.
    const bool owner = EndpointSupport::integer(call.request, "coupon_user_id") == player.userId;
    const engine::Number* createdAt = call.request->getNumber("created_at");
    PresentRecord* present = owner && createdAt != nullptr ? findUnreceived(player, createdAt->int64Value()) : nullptr;
    int status = kRefused;
    if (present != nullptr && roomFor(player, present->unitIds.size())) {
        // A present credits no material, hence the fixed 0.
        apply(call.world, player, Grant{present->vc, present->coin, present->friendPoint, 0, present->unitIds});
        present->received = true;
        status = 1;
    } else if (present != nullptr) {
        status = kBoxFull;
    }
    engine::Dictionary* answer = EndpointSupport::status(status);
    addBoxAndBalances(call, answer);
    return answer;
}

// The listed presents are received together or not at all: when their units do not fit the box
// the answer is a refusal and the box stays as it was.
engine::Dictionary* receiveMany(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    Grant total;
    std::vector<PresentRecord*> listed;
    const engine::Array* times = call.request->getArray("created_at_list");
    for (std::size_t i = 0; times != nullptr && i < times->count(); ++i) {
        const engine::Number* createdAt = times->getNumber(i);
        PresentRecord* present = createdAt != nullptr ? findUnreceived(player, createdAt->int64Value()) : nullptr;
        // The received flags are set only after the loop, so a time listed twice finds the same
        // present again. Without this test a present of 100 coin listed twice would pay 200.
        if (present == nullptr || std::find(listed.begin(), listed.end(), present) != listed.end()) continue;
        listed.push_back(present);
        total.vc += present->vc;
        total.coin += present->coin;
        total.friendPoint += present->friendPoint;
        total.unitIds.insert(total.unitIds.end(), present->unitIds.begin(), present->unitIds.end());
    }
    // Measures the units of all the presents at once, before any flag or balance changes.
    if (!roomFor(player, total.unitIds.size())) {
        engine::Dictionary* refusal = EndpointSupport::status(kBoxFull);
        addBoxAndBalances(call, refusal);
        return refusal;
    }
    for (PresentRecord* present : listed) present->received = true;
    apply(call.world, player, total);
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(Values::fill(Values::dictionary(), {{"vc", Values::number(total.vc)},
                                                    {"coin", Values::number(total.coin)},
                                                    {"friend_point", Values::number(total.friendPoint)},
                                                    {"kivs", Values::numbers(total.unitIds)}}),
                "reward");
    addBoxAndBalances(call, answer);
    return answer;
}

engine::Dictionary* missionList(EndpointCall& call) {
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(AnswerWriter(call.world, call.now).missions(*call.player), "missions");
    return answer;
}

// Collects the mission's reward when it is waiting; false otherwise.
bool collect(PlayerRecord& player, int missionId, Grant& total) {
    for (MissionRecord& mission : player.missions) {
        if (mission.id != missionId || mission.status != MissionRecord::kRewardWaiting) continue;
        // Counts the units already gathered but not yet in the box. With one free place and two
        // missions of one unit each, the first is collected and the second, at 1 + 1, stays
        // waiting.
        if (!roomFor(player, total.unitIds.size() + mission.unitIds.size())) return false;
        total.vc += mission.vc;
        total.coin += mission.coin;
        total.material += mission.material;
        total.unitIds.insert(total.unitIds.end(), mission.unitIds.begin(), mission.unitIds.end());
        // The mission is closed here, yet nothing is credited: the caller must apply the total, or
        // the reward is lost.
        mission.status = MissionRecord::kReceived;
        return true;
    }
    return false;
}

engine::Dictionary* userAndMissions(EndpointCall& call, int status) {
    AnswerWriter writer(call.world, call.now);
    engine::Dictionary* answer = EndpointSupport::status(status);
    answer->set(writer.fullUser(*call.player), "user");
    answer->set(writer.missions(*call.player), "missions");
    return answer;
}

// -1 for a mission the player does not have, -2 for one whose reward is not waiting or does not
// fit the box.
engine::Dictionary* missionReward(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    const int missionId = EndpointSupport::integer(call.request, "mission_id");
    const bool known = std::any_of(player.missions.begin(), player.missions.end(),
                                   [&](const MissionRecord& mission) { return mission.id == missionId; });
    // Looked up separately because collect() answers false both for an unknown mission and for one
    // that cannot be received.
    if (!known) return EndpointSupport::status(kRefused);
    Grant grant;
    if (!collect(player, missionId, grant)) return EndpointSupport::status(kNotReceivable);
    apply(call.world, player, grant);
    return userAndMissions(call, 1);
}

// Unlike receiveMany(), this takes what it can: missions that are not waiting or do not fit are
// passed over, and the status is 1 even when nothing was collected. A repeated id adds nothing,
// since the first pass has already marked the mission received.
engine::Dictionary* missionRewards(EndpointCall& call) {
    Grant total;
    for (int missionId : EndpointSupport::numbers(call.request, "mission_ids")) {
        collect(*call.player, missionId, total);
    }
    apply(call.world, *call.player, total);
    engine::Dictionary* answer = userAndMissions(call, 1);
    answer->set(Values::fill(Values::dictionary(), {{"coin", Values::number(total.coin)},
                                                    {"vc", Values::number(total.vc)},
                                                    {"material", Values::number(total.material)},
                                                    {"kiv_ids", Values::numbers(total.unitIds)}}),
                "reward");
    return answer;
}

// The refusals of a present code.
constexpr int kUnknownCode = -1;
constexpr int kCodeUsed = -2;
constexpr int kCodeExpired = -4;
constexpr int kCampaignAlreadyRewarded = -6;

// A present code of the sandbox: what it grants, the campaign it belongs to (a player redeems
// one code of a campaign) and the time after which it is refused (0: never).
struct PresentCode {
    Grant grant;
    std::string campaign;
    long long expiresAt = 0;
};

// The end of 2020: the winter campaign's codes have run out.
constexpr long long kWinterCampaignEnd = 1609459199;

// Built on the first call and kept until the program ends, so references to its entries stay
// valid.
const std::map<std::string, PresentCode>& presentCodes() {
    static const std::map<std::string, PresentCode> codes = {
        {"SANDBOX-STONES", {Grant{10, 0, 0, 0, {}}, "stones", 0}},
        {"SANDBOX-STARTER", {Grant{0, 1000, 100, 20, {1, 4}}, "starter", 0}},
        {"SPRING-ALPHA", {Grant{5, 0, 0, 0, {1, 4}}, "spring", 0}},
        {"SPRING-BETA", {Grant{0, 500, 0, 0, {}}, "spring", 0}},
        {"WINTER-2020", {Grant{20, 0, 0, 0, {}}, "winter", kWinterCampaignEnd}},
    };
    return codes;
}

// Redeeming SPRING-ALPHA leaves a present titled "code:SPRING-ALPHA", which is the only record
// that the code was used.
constexpr const char* kUsedCodeMark = "code:";

bool redeemed(const PlayerRecord& player, const std::string& code) {
    return std::any_of(player.presents.begin(), player.presents.end(),
                       [&](const PresentRecord& present) { return present.title == std::string(kUsedCodeMark) + code; });
}

// Covers every code of the campaign: after SPRING-ALPHA, SPRING-BETA is refused with -6.
bool redeemedInCampaign(const PlayerRecord& player, const std::string& campaign) {
    for (const auto& [code, entry] : presentCodes()) {
        if (entry.campaign == campaign && redeemed(player, code)) return true;
    }
    return false;
}

// 1 when the player may redeem the code now, else the refusal's status.
int codeVerdict(const PlayerRecord& player, const std::string& code, long long now) {
    const auto found = presentCodes().find(code);
    if (found == presentCodes().end()) return kUnknownCode;
    const PresentCode& entry = found->second;
    // Must come before the campaign test, because a used code also counts as its campaign's
    // redeemed one and would answer -6 instead of -2. It also precedes the expiry, so a used code
    // reports -2 even after its campaign has ended.
    if (redeemed(player, code)) return kCodeUsed;
    // The last second still counts: a code is refused only once now is past expiresAt.
    if (entry.expiresAt != 0 && now > entry.expiresAt) return kCodeExpired;
    if (redeemedInCampaign(player, entry.campaign)) return kCampaignAlreadyRewarded;
    // A full box answers -1, the same number as an unknown code.
    if (!roomFor(player, entry.grant.unitIds.size())) return kRefused;
    return 1;
}

// The kinds the grant carries, under the keys the client reads.
engine::Dictionary* rewardsOf(const Grant& grant) {
    engine::Dictionary* rewards = Values::dictionary();
    const std::pair<const char*, int> amounts[] = {
        {"vc", grant.vc}, {"coin", grant.coin}, {"friend_point", grant.friendPoint}, {"material", grant.material}};
    for (const auto& [key, amount] : amounts) {
        // Kinds of zero are left out: SPRING-BETA answers with "coin" alone.
        if (amount != 0) rewards->set(Values::number(amount), key);
    }
    if (!grant.unitIds.empty()) rewards->set(Values::numbers(grant.unitIds), "kivs");
    return rewards;
}

engine::Dictionary* serialCode(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    const std::string code = call.request->stringValue("serial_code");
    const int verdict = codeVerdict(player, code, call.now);
    if (verdict != 1) return EndpointSupport::status(verdict);
    // The verdict of 1 has proved that the code exists, so at() cannot throw.
    const Grant& grant = presentCodes().at(code).grant;
    apply(call.world, player, grant);
    // A marker, not a gift: it carries no amounts or units, as the grant is already applied, and
    // it is marked received so that it cannot be opened.
    PresentRecord record;
    record.title = std::string(kUsedCodeMark) + code;
    record.body = "Present code";
    record.received = true;
    call.world.sendPresent(player, record, call.now);
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(AnswerWriter(call.world, call.now).fullUser(player), "user");
    answer->set(rewardsOf(grant), "rewards");
    return answer;
}

// The day's count of a daily counter: nothing yet on a day other than the one it counts.
int countToday(long long countedDay, int count, long long today) { return countedDay == today ? count : 0; }

// The count must be worked out before the day is overwritten. With 3 counted on day 100, a gift on
// day 101 gives 0 + 1; in the other order it would give 4.
void countOne(long long& countedDay, int& count, long long today) {
    count = countToday(countedDay, count, today) + 1;
    countedDay = today;
}

// All refusals, including both daily limits, are decided before either counter moves, so a refused
// gift uses up nobody's allowance.
engine::Dictionary* thanks(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    if (player.lv <= kThanksHighestRefusedLevel) return EndpointSupport::status(kThanksSenderTooLow);
    PlayerRecord* target = call.world.findPlayer(EndpointSupport::integer(call.request, "target_user_id"));
    const int giftId = EndpointSupport::integer(call.request, "kiv_id");
    // Gifts are the catalog's gift units, to a guild mate only.
    if (target == nullptr || target == &player || player.teamId == 0 || target->teamId != player.teamId ||
        !call.world.catalog().isGiftUnit(giftId)) {
        return EndpointSupport::status(kRefused);
    }
    // Whole days since the epoch, so the counters start afresh at midnight UTC: 1609459199 is in
    // day 18627, the next second in day 18628.
    const long long today = call.now / kSecondsPerDay;
    if (countToday(player.thanksSentDay, player.thanksSent, today) >= kThanksSentPerDay) {
        return EndpointSupport::status(kThanksSenderLimit);
    }
    if (countToday(target->thanksReceivedDay, target->thanksReceived, today) >= kThanksReceivedPerDay) {
        return EndpointSupport::status(kThanksReceiverLimit);
    }
    countOne(player.thanksSentDay, player.thanksSent, today);
    countOne(target->thanksReceivedDay, target->thanksReceived, today);
    PresentRecord gift;
    gift.title = "Thanks";
    gift.body = "A thank-you from " + player.name;
    // The unit travels as a present, so the target's box is measured when it is opened, not here.
    gift.unitIds = {giftId};
    call.world.sendPresent(*target, gift, call.now);
    return EndpointSupport::status(1);
}

}  // namespace

// The handlers use call.player without a null test, so their paths need a signing that names a
// player; SecretOnly would not.
void RewardEndpoints::addTo(EndpointTable& table) {
    table.add("/mails", Signing::AccountAndSession, unreceived);
    table.add("/coupon/received", Signing::AccountAndSession, received);
    table.add("/coupon/receive", Signing::AccountAndSession, receiveOne);
    table.add("/coupon/receive_multi", Signing::AccountAndSession, receiveMany);
    table.add("/mission/list", Signing::AccountAndSession, missionList);
    table.add("/mission/reward/receive", Signing::AccountAndSession, missionReward);
    table.add("/mission/reward/receive_multi", Signing::AccountAndSession, missionRewards);
    table.add("/serial_code/receive_rewords", Signing::AccountAndSession, serialCode);
    table.add("/thanks", Signing::AccountAndSession, thanks);
}

}  // namespace sandbox
