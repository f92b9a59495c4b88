#pragma once

#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"
#include "Classes/API/Ranker.h"

namespace engine {
class Dictionary;
}  // namespace engine

namespace HomeApi {

// The guild ranking between two ranks on the device's local date. The server answers 1, 598
// (the ranking is being tallied) or -5 (no ranking for the request); the owner hears the status
// through requestCompleted and reads the rows in rankers.
class Ranking : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;
    using HomeApiAccessor::sendRequest;
    ~Ranking() override;

    // Sends "date", "start_rank" (1 for a start of 0 or below) and "end_rank", all as texts.
    void sendRequest(int startRank, int endRank);
    // Deletes every row.
    void clearData();

    std::string getPath() const override { return "/team/ranking"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

    // The rows of the last answer, owned by the endpoint; copy a row to keep it past the next one.
    std::vector<Ranker*> rankers;

protected:
    // A new request that holds the local date as "date", which is logged.
    static engine::Dictionary* newDatedRequest();
};

}  // namespace HomeApi
