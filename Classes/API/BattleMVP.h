/*
 * Carries one fellow and one battle to the game server and adds no result fields of its own, so
 * the owner learns the outcome through its delegate.
 */
#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// Praises one fellow of a finished battle.
class BattleMVP : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    void send(int fellowUserId, const std::string& battleId);

    std::string getPath() const override { return "/battle/mvp"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
