#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// "/user/name/update": renames the player; the answer is read as a document.
class UpdateName : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    void send(const std::string& newName);
    std::string getPath() const override { return "/user/name/update"; }
    bool isUseRapidJson() override { return true; }
    // Completed with the status (0 for an answer that did not parse).
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response,
                          const rapidjson::Document& document) override;

    // The name last sent.
    const std::string& getName() const { return name; }

private:
    std::string name;
};

}  // namespace HomeApi
