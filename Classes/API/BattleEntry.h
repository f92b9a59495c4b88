#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"
#include "Classes/DungeonStage.h"

namespace HomeApi {

// Asks to enter a stage, or to join a battle of it; the answer describes the stage and names the
// battle server, which the owner hands to the battle screen with the stage.
class BattleEntry : public HomeApiAccessor {
public:
    // The host user id of a battle that is not a listed one.
    static constexpr int kNoHost = -1;

    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // The deck is an index 0 to 5; the battle id is empty unless the player joins a battle.
    void send(int stageId, int deckIndex, const std::string& battleId, int hostUserId);

    std::string getPath() const override { return "/battle/entry"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

    // Replaced by each answer that describes a stage; untouched by one that does not.
    Dungeon::Stage stage;
};

}  // namespace HomeApi
