#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// "/informations": the notices. The owner sends it with a null dictionary and reads the notices
// from the answer this endpoint keeps.
class Informations : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    ~Informations() override;

    std::string getPath() const override { return "/informations"; }
    // Keeps the answer, then completed(status).
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

    // The last answer, retained; null before the first.
    engine::Dictionary* getInformations() const { return informations; }

private:
    engine::Dictionary* informations = nullptr;
};

}  // namespace HomeApi
