#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// "/ver": the start of every session. A successful answer fills every master-data table and
// names the latest asset version and the asset server. Signed with the secret alone; the
// answer is read as a document.
class VersionCheck : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;
    using HomeApiAccessor::sendRequest;

    void sendRequest();
    std::string getPath() const override { return "/ver"; }
    bool isUseRapidJson() override { return true; }
    // Status 1: the masters and the asset facts are loaded, then completed(1); any other status
    // loads nothing and is failed(status).
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response,
                          const rapidjson::Document& document) override;

    // Fills every master-data table from a successful answer, in the order the tables build on
    // one another.
    static void loadMasterData(const rapidjson::Document& document);

private:
    static void loadAssetServer(const rapidjson::Document& document);
};

}  // namespace HomeApi
