/*
 * Requests a range of the guild ranking for the local date and turns the answer into rows that
 * this object owns. newDatedRequest builds the part of the request that subclasses can share, and
 * the answer handler serves them as well. Rows live until the next answer, a call of clearData or
 * destruction.
 */
#include "Classes/API/Ranking.h"

#include <cstdio>
#include <ctime>

#include "Classes/API/EndpointSupport.h"
#include "Classes/QVLogger.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/Clock.h"

namespace HomeApi {

namespace {

std::string localDate() {
    std::tm local = engine::clock::localTime(engine::clock::nowUnixSeconds());
    char date[32];
    // std::tm counts years from 1900 and months from 0, so tm_year 100 with tm_mon 0 prints
    // 2000-01.
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return date;
}

Ranker* newRanker(const engine::Dictionary* entry) {
    auto* row = new Ranker();
    row->setTeamId(entry->intValue("team_id"));
    row->setTeamName(entry->stringValue("name"));
    row->setMemberCount(entry->intValue("member_count"));
    row->setMemberMaxCount(entry->intValue("max_member_count"));
    row->setScore(entry->intValue("score"));
    row->setDisplayRank(entry->intValue("display_rank"));
    row->setDBRank(entry->intValue("rank"));
    // Without a leader the row keeps its defaults: user id -1, an empty name and icon 0.
    if (const engine::Dictionary* leader = entry->getDictionary("leader")) {
        row->setLeaderUserId(leader->intValue("id"));
        row->setLeaderName(leader->stringValue("name"));
        row->setIconId(leader->intValue("avatar_kiv_id"));
    }
    return row;
}

}  // namespace

Ranking::~Ranking() { clearData(); }

engine::Dictionary* Ranking::newDatedRequest() {
    std::string date = localDate();
    engine::Dictionary* request = newRequestDictionary();
    setText(request, "date", date);
    QVLogger::log(QVLogger::Debug, "%s:%d date:%s", __PRETTY_FUNCTION__, __LINE__, date.c_str());
    return request;
}

void Ranking::sendRequest(int startRank, int endRank) {
    engine::Dictionary* request = newDatedRequest();
    setText(request, "start_rank", std::to_string(startRank > 0 ? startRank : 1));
    setText(request, "end_rank", std::to_string(endRank));
    // Three arguments pick the inherited sendRequest, not this two-argument overload.
    sendRequest(request, true, true);
}

void Ranking::clearData() {
    for (Ranker* row : rankers) delete row;
    rankers.clear();
}

void Ranking::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    // Deletes the old rows whatever the status, so Ranker pointers taken from an earlier answer
    // are invalid from here on.
    clearData();
    if (const engine::Array* ranking = responseDictionary->getArray("ranking")) {
        const engine::Dictionary* nothing = engine::Dictionary::create();
        for (std::size_t i = 0; i < ranking->count(); ++i) {
            if (isEmptyElement(ranking, i)) continue;
            const engine::Dictionary* entry = ranking->getDictionary(i);
            // An element that is not a dictionary is read from an empty one, so newRanker does not
            // get null and the row still takes its place.
            rankers.push_back(newRanker(entry != nullptr ? entry : nothing));
        }
    }
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
