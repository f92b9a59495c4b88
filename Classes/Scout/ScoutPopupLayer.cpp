/*
 * Supplies the scout offer's request, message and refusal to the shared popup. Reading the layout
 * leads to the plain create and init, so the request exists before any button can send it.
 */
#include "Classes/Scout/ScoutPopupLayer.h"

#include "Classes/API/UserScout.h"
#include "Classes/LayoutNames.h"
#include "engine/base/Create.h"

ScoutPopupLayer* ScoutPopupLayer::create() { return engine::create<ScoutPopupLayer>(); }

ScoutPopupLayer* ScoutPopupLayer::create(Player* player, Callback callback) {
    return createFromLayout<ScoutPopupLayer>(LayoutNames::ScoutPopupLayer, player, std::move(callback));
}

bool ScoutPopupLayer::init() {
    if (!ScoutPopupBaseLayer::init()) return false;
    scoutRequest_ = new HomeApi::UserScout(this);
    // The base releases the request; scoutRequest_ stays as a typed pointer to the same object,
    // needed for sendPostUserScout.
    adoptRequest(scoutRequest_);
    return true;
}

void ScoutPopupLayer::sendRequest(int playerId) { scoutRequest_->sendPostUserScout(playerId); }

bool ScoutPopupLayer::answerRefusal(int status) {
    if (status != kGuildFull) return false;
    addPopupLayerAsChild("", kGuildFullMessage, kPopupTagDefault);
    return true;
}
