#include "Classes/Dungeon/PartyRoomReadyLayer.h"

#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/QVLogger.h"
#include "engine/base/Create.h"

PartyRoomReadyLayer* PartyRoomReadyLayer::create() { return engine::create<PartyRoomReadyLayer>(); }

PartyRoomReadyLayer* PartyRoomReadyLayer::create(int roomNumber, const std::string& roomServer) {
    auto* screen = dynamic_cast<PartyRoomReadyLayer*>(kiv::createNodeFromCCB(LayoutNames::PartyRoomReadyLayer));
    if (screen == nullptr) return nullptr;
    screen->setPartyRoom(roomNumber, roomServer);
    return screen;
}

void PartyRoomReadyLayer::setPartyRoom(int roomNumber, const std::string& roomServer) {
    roomNumber_ = roomNumber;
    roomServer_ = roomServer;
}

void PartyRoomReadyLayer::setBackCCB(const std::string& layoutName) {
    backLayoutName_ = layoutName;
    QVLogger::log(QVLogger::Debug, "%s:%d back=%s", __PRETTY_FUNCTION__, __LINE__, layoutName.c_str());
}

void PartyRoomReadyLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {}
