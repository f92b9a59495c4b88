#pragma once

#include "Classes/Scout/ScoutPopupBaseLayer.h"

namespace HomeApi {
class UserScout;
}

// The leader's scout offer to a player (layout "Scout/ScoutPopupLayer", /user/scout). A full
// guild is told in a message popup and leaves the confirmation open. Main thread only.
class ScoutPopupLayer : public ScoutPopupBaseLayer {
public:
    static constexpr const char* kResultFormat = "%sをスカウトしました";
    static constexpr const char* kGuildFullMessage = "ギルドのメンバーがいっぱいです。";
    static constexpr int kGuildFull = -6;

    // For the loader.
    static ScoutPopupLayer* create();
    // Reads the layout and shows the player; the callback runs when a successful offer's result is
    // closed. Null when the layout cannot be read.
    static ScoutPopupLayer* create(Player* player, Callback callback);

    bool init() override;

protected:
    void sendRequest(int playerId) override;
    const char* resultFormat() const override { return kResultFormat; }
    bool answerRefusal(int status) override;

private:
    HomeApi::UserScout* scoutRequest_ = nullptr;  // owned by the base
};
