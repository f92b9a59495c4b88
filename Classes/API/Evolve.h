#pragma once

#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// "/evolve": evolves a unit, consuming its materials, all named by box position.
class Evolve : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // The unit first, then its materials; positions outside the box are left out. The result
    // position is -1 until a successful answer.
    void send(const std::vector<int>& positions);
    std::string getPath() const override { return "/evolve"; }
    // Status 1: the gold, the units and the decks, then completed(1), or failed(10000) when the
    // answer lacks any of them. Any other status is a refusal: completed(status), nothing applied.
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

    // The box position of the evolved unit.
    virtual int getResultKivIndex() const { return resultKivIndex; }
    virtual void setResultKivIndex(int position) { resultKivIndex = position; }

private:
    int resultKivIndex = -1;
};

}  // namespace HomeApi
