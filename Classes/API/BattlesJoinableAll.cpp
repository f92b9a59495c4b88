/*
 * Replaces the battle list and the beginner level from the JSON document before completion is
 * told; without a "battles" array the list stays empty, and a missing threshold reads 0.
 */
#include "Classes/API/BattlesJoinableAll.h"

#include "Classes/API/DomReader.h"
#include "Classes/API/EndpointSupport.h"

namespace HomeApi {

void BattlesJoinableAll::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*,
                                          const rapidjson::Document& document) {
    battles.clear();
    beginnerModeThresholdLv = 0;
    if (const rapidjson::Value* listed = DomReader::array(document, "battles")) {
        for (const rapidjson::Value& battle : listed->GetArray()) battles.push_back(JoinableBattle::fromJson(battle));
    }
    beginnerModeThresholdLv = DomReader::number(document, "beginner_mode_threshold");
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
