#pragma once

#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// Fetches the worlds and areas that hold the given stages into the adventure map. A refusal
// leaves the map untouched and reaches the owner through requestFailed.
class DungeonFind : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    void send(const std::vector<int>& stageIds);

    std::string getPath() const override { return "/battle/dungeons/find_by_stage_ids"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
