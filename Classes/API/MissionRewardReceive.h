#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// Collects one mission's reward. On success the answer's "user" and "dungeon" are applied; the
// owner hears the status through requestCompleted and may then apply the answer's missions.
class MissionRewardReceive : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;
    using HomeApiAccessor::sendRequest;

    // Sends "mission_id".
    void sendRequest(int missionId);
    // Replaces the missions with those of the last answer.
    void updateMissionData();

    std::string getPath() const override { return "/mission/reward/receive"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
