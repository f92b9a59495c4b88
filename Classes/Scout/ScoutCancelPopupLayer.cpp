/*
 * Plugs the withdrawal request into the flow of ScoutPopupBaseLayer: init() creates it and
 * sendRequest() posts it for a player id.
 */
#include "Classes/Scout/ScoutCancelPopupLayer.h"

#include "Classes/API/TeamCancelScout.h"
#include "Classes/LayoutNames.h"
#include "engine/base/Create.h"

ScoutCancelPopupLayer* ScoutCancelPopupLayer::create() { return engine::create<ScoutCancelPopupLayer>(); }

ScoutCancelPopupLayer* ScoutCancelPopupLayer::create(Player* player, Callback callback) {
    return createFromLayout<ScoutCancelPopupLayer>(LayoutNames::ScoutCancelPopupLayer, player, std::move(callback));
}

bool ScoutCancelPopupLayer::init() {
    if (!ScoutPopupBaseLayer::init()) return false;
    cancelRequest_ = new HomeApi::TeamCancelScout(this);
    // The base takes over ownership; cancelRequest_ stays only for sending and must not be
    // released here.
    adoptRequest(cancelRequest_);
    return true;
}

void ScoutCancelPopupLayer::sendRequest(int playerId) { cancelRequest_->sendPostTeamCancelScout(playerId); }
