#include "Classes/API/BattlesCount.h"

#include "Classes/API/DomReader.h"
#include "Classes/API/EndpointSupport.h"

namespace HomeApi {

void BattlesCount::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*,
                                    const rapidjson::Document& document) {
    const rapidjson::Value* answeredCount = DomReader::member(document, "count");
    const rapidjson::Value* answeredRaid = DomReader::member(document, "raid");
    count = answeredCount != nullptr && answeredCount->IsInt() ? answeredCount->GetInt() : 0;
    raidCount = answeredRaid != nullptr && answeredRaid->IsInt() ? answeredRaid->GetInt() : kNoRaidCount;
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
