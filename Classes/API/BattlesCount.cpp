#include "Classes/API/BattlesCount.h"

#include <algorithm>

#include "Classes/API/DomReader.h"
#include "Classes/API/EndpointSupport.h"

namespace HomeApi {

void BattlesCount::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*,
                                    const rapidjson::Document& document) {
    const rapidjson::Value* answeredCount = DomReader::member(document, "count");
    const rapidjson::Value* answeredRaid = DomReader::member(document, "raid");
    // A count below zero reads as none, so that no balloon or badge shows a negative number.
    count = answeredCount != nullptr && answeredCount->IsInt() ? std::max(answeredCount->GetInt(), 0) : 0;
    raidCount = answeredRaid != nullptr && answeredRaid->IsInt() ? answeredRaid->GetInt() : kNoRaidCount;
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
