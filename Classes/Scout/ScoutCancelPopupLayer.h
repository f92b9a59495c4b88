#pragma once

#include "Classes/Scout/ScoutPopupBaseLayer.h"

namespace HomeApi {
class TeamCancelScout;
}

// The leader withdraws a scout offer already sent (layout "Scout/ScoutCancelPopupLayer",
// /team/scout/withdraw). Every refusal shows the connection-error popup. Main thread only.
class ScoutCancelPopupLayer : public ScoutPopupBaseLayer {
public:
    static constexpr const char* kResultFormat = "%sのスカウトを取り下げました";

    // For the loader.
    static ScoutCancelPopupLayer* create();
    // Reads the layout and shows the player; the callback runs when a successful withdrawal's
    // result is closed. Null when the layout cannot be read.
    static ScoutCancelPopupLayer* create(Player* player, Callback callback);

    bool init() override;

protected:
    void sendRequest(int playerId) override;
    const char* resultFormat() const override { return kResultFormat; }

private:
    HomeApi::TeamCancelScout* cancelRequest_ = nullptr;  // owned by the base
};
