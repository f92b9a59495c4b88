/*
 * Reads the raid event answer from a JSON document into the object's own lists and maps. Each
 * answer first resets everything; on a success status the sections are then read one by one, and a
 * missing one leaves its part empty. Personal and guild rewards pass through the same grouping by
 * clear count. Reading is kept apart from the report to the owner, so that a subclass can read
 * more of the answer before it reports.
 */
#include "Classes/API/RaidAll.h"

#include "Classes/API/DomReader.h"
#include "Classes/API/EndpointSupport.h"

namespace HomeApi {

namespace {

constexpr int kSuccess = 1;
constexpr int kSuccessWithRewards = 2;

// Nothing for an element that is not an array; missing or mistyped entries read 0.
bool rewardFromJson(const rapidjson::Value& value, kiv::RaidReward& reward) {
    if (!value.IsArray()) return false;
    // The fields go by position: a short array such as [5, 2] gives {5, 2, 0, 0}, and elements
    // past the fourth are ignored.
    int fields[4] = {0, 0, 0, 0};
    for (rapidjson::SizeType i = 0; i < value.Size() && i < 4; ++i) fields[i] = DomReader::number(value[i]);
    reward = {fields[0], fields[1], fields[2], fields[3]};
    return true;
}

// The reward joins the first group of its clear count, or starts a group at the end.
void insertByClearCount(std::vector<RaidAll::RewardGroup>& groups, const kiv::RaidReward& reward) {
    for (RaidAll::RewardGroup& group : groups) {
        // front() needs a group that is not empty, which holds because each group is created with
        // its first reward. Clear counts 5, 10, 5 end as two groups, the first with two rewards.
        if (group.front().clearCount == reward.clearCount) {
            group.push_back(reward);
            return;
        }
    }
    groups.push_back({reward});
}

void insertRewards(std::vector<RaidAll::RewardGroup>& groups, const rapidjson::Value* rewards) {
    if (rewards == nullptr || !rewards->IsArray()) return;
    for (const rapidjson::Value& value : rewards->GetArray()) {
        kiv::RaidReward reward;
        if (rewardFromJson(value, reward)) insertByClearCount(groups, reward);
    }
}

}  // namespace

bool RaidAll::isSuccess(int status) { return status == kSuccess || status == kSuccessWithRewards; }

void RaidAll::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*,
                               const rapidjson::Document& document) {
    readRaidAnswer(document);
    tellCompleted(this, getStatusCode());
}

void RaidAll::readRaidAnswer(const rapidjson::Document& document) {
    // Comes before the status check so that a refused answer does not leave the previous event's
    // data readable.
    reset();
    if (!isSuccess(getStatusCode())) return;
    readEvent(DomReader::member(document, "event"));
    readRaids(DomReader::member(document, "raids"));
    readRaidBattles(DomReader::member(document, "battles"));
    readPersonalRewards(DomReader::member(document, "personal_rewards"));
    insertRewards(guildRewards, DomReader::member(document, "guild_rewards"));
    guildClearCount = DomReader::number(document, "guild_clear_count");
}

void RaidAll::reset() {
    event = kiv::RaidEvent();
    raids.clear();
    raidBattles.clear();
    personalRewards.clear();
    guildRewards.clear();
    clearCount.clear();
    guildClearCount = 0;
}

void RaidAll::readEvent(const rapidjson::Value* answered) {
    if (answered == nullptr) return;
    event.name = DomReader::text(*answered, "name");
    event.startAt = DomReader::number(*answered, "start_at");
    event.endAt = DomReader::number(*answered, "end_at");
    event.receiveEndAt = DomReader::number(*answered, "receive_end_at");
}

void RaidAll::readRaids(const rapidjson::Value* answered) {
    if (answered == nullptr || !answered->IsArray()) return;
    for (const rapidjson::Value& raid : answered->GetArray()) {
        raids.push_back({DomReader::number(raid, "id"), DomReader::text(raid, "name"), DomReader::number(raid, "boss")});
    }
}

void RaidAll::readRaidBattles(const rapidjson::Value* answered) {
    if (answered == nullptr || !answered->IsArray()) return;
    for (const rapidjson::Value& battle : answered->GetArray()) raidBattles.push_back(kiv::RaidBattle::fromJson(battle));
}

void RaidAll::readPersonalRewards(const rapidjson::Value* answered) {
    if (answered == nullptr || !answered->IsArray()) return;
    for (const rapidjson::Value& raid : answered->GetArray()) {
        int raidId = DomReader::number(raid, "raid_id");
        clearCount[raidId] = DomReader::number(raid, "clear_count");
        std::vector<RewardGroup>& groups = personalRewards[raidId];
        // The lookup above returns the existing groups when a raid id appears twice in one answer.
        // Emptying them lets the last entry win, as it does for the clear count, instead of
        // merging both.
        groups.clear();
        insertRewards(groups, DomReader::member(raid, "rewards"));
    }
}

}  // namespace HomeApi
